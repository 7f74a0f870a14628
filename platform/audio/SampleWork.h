#pragma once
// Samples made on a worker thread: the match's music takes tens of milliseconds to synthesise or read and
// as long again to put into the device's format, which would hold up the first frame. The worker does
// both; a clip over it starts playing once they are done. The worker is detached, so quitting never
// waits for it.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ms {

class SampleWork {
public:
    /// Starts a worker that runs `make` and then lays the samples out as interleaved stereo floats with
    /// the 16-bit steps of a WAV image (the device's usual format).
    static std::shared_ptr<SampleWork> Start(std::function<std::vector<float>()> make);
    SampleWork(const SampleWork&) = delete;
    SampleWork& operator=(const SampleWork&) = delete;

    /// True once the samples and frames are there (never blocks).
    bool Ready() const;
    /// The samples, waiting for the worker when it is not done.
    const std::vector<float>& Samples();
    /// The stereo frames (2 floats a sample); only after `Ready()`.
    const float* StereoFrames() const { return frames_.get(); }

private:
    SampleWork() = default;

    mutable std::mutex mutex_;
    std::condition_variable done_;
    bool ready_ = false;
    std::vector<float> samples_;
    std::unique_ptr<float[]> frames_;
};

/// A sample as the 16-bit value of a WAV image: clipped to [-1, 1], rounded half away from zero.
int Quantise16(float sample);
/// `samples` in the device's float format over `channels` interleaved channels, as the mixer's converter
/// would make them from the clip's 16-bit WAV image.
void FillDeviceFrames(const std::vector<float>& samples, int channels, float* out);

}  // namespace ms
