#include "platform/audio/SampleWork.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

namespace ms {

int Quantise16(float sample) {
    // As std::lround, whose library call cost more than the rest of the conversion; in double the sum is
    // exact.
    const float c = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    const double scaled = static_cast<double>(c * 32767.0f);
    return static_cast<int>(scaled + (scaled < 0.0 ? -0.5 : 0.5));
}

void FillDeviceFrames(const std::vector<float>& samples, int channels, float* out) {
    // The mixer's converter turns a 16-bit value v into v / 32768 and copies it to every channel.
    for (float s : samples) {
        const float level = static_cast<float>(Quantise16(s)) * (1.0f / 32768.0f);
        for (int c = 0; c < channels; ++c) *out++ = level;
    }
}

std::shared_ptr<SampleWork> SampleWork::Start(std::function<std::vector<float>()> make) {
    std::shared_ptr<SampleWork> work(new SampleWork());
    // The thread holds the work itself: it only touches the work and what `make` captured.
    std::thread([work, make = std::move(make)]() {
        std::vector<float> samples = make();
        auto frames = std::make_unique_for_overwrite<float[]>(samples.size() * 2);
        FillDeviceFrames(samples, 2, frames.get());
        {
            std::lock_guard<std::mutex> lock(work->mutex_);
            work->samples_ = std::move(samples);
            work->frames_ = std::move(frames);
            work->ready_ = true;
        }
        work->done_.notify_all();
    }).detach();
    return work;
}

bool SampleWork::Ready() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_;
}

const std::vector<float>& SampleWork::Samples() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return ready_; });
    return samples_;
}

}  // namespace ms
