#pragma once
// A sound: decoded from a WAV or OGG file, or made from samples our synthesiser computed. Clips are shared
// (`std::shared_ptr`) by every source that plays them; the sound device converts them to its own format.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ms {

class SampleWork;

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// Mono samples in [-1, 1] at `sampleRate` per second; values outside are clipped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate = 44100);
    /// The same over samples shared with other clips (a long stock sound is held once per process).
    static std::shared_ptr<AudioClip> FromShared(std::string name, std::shared_ptr<const std::vector<float>> samples,
                                                 int sampleRate = 44100);
    /// Reads a WAV or OGG file. With the sound device open the file is decoded at once and a bad file gives
    /// nullptr with the reason in `error`; otherwise it is decoded at its first play.
    /// A synthesised clip whose samples a worker is still making: plays of it wait (silent) until they are
    /// done, and reading its samples or length waits for them.
    static std::shared_ptr<AudioClip> FromWork(std::string name, std::shared_ptr<SampleWork> work,
                                               int sampleRate = 44100);
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Length in seconds (0 for a file not yet decoded).
    float length() const;
    /// The samples of a synthesised clip (empty for a file).
    const std::vector<float>& samples() const;
    /// True while the worker of a `FromWork` clip is not done (the device cannot have it yet).
    bool Pending() const;
    /// Plays of this clip by any source since it was made.
    int playCount() const { return playCount_; }

    /// Writes the clip as a 16-bit WAV file (synthesised clips only); false with a reason otherwise.
    bool SaveWav(const std::string& path, std::string* error = nullptr) const;

    struct Decoded;
    /// The device's form of the clip, decoded on first use; null when it cannot be decoded (see `error`).
    Decoded* Prepare(std::string* error);
    void CountPlay() { ++playCount_; }

private:
    AudioClip() = default;
    static std::shared_ptr<const std::vector<float>> NoSamples();
    Decoded* PrepareDirect();

    std::string name_;
    std::shared_ptr<const std::vector<float>> samples_ = NoSamples();  // synthesised clips
    std::shared_ptr<SampleWork> work_;                                 // or samples still being made
    int sampleRate_ = 44100;
    std::vector<uint8_t> fileBytes_;  // file clips, kept to convert again for a reopened device
    std::unique_ptr<Decoded> decoded_;
    std::string decodeError_;
    int playCount_ = 0;
};

}  // namespace ms
