/*
 * Holds a sound as synthesised samples or as the bytes of a file, and converts it for the open
 * mixer. Prepare is the meeting point: samples are first wrapped as a WAV image, and both kinds
 * then go through the mixer's loader. The result is cached with the device generation it was made
 * for, while the source data stays so it can be converted again after a reopening.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedClip.h"

namespace ms {

namespace {

// Callers may pass null when they do not want the reason.
void Say(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}

// WAV numbers are little-endian, so the low byte goes first whatever the host's order: 0x1234
// becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV image: the mixer's loader converts it to the device's format and rate for us.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes less 8 is 36, plus the
    // data.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: mono at 2 bytes a sample, so 44100 Hz gives 88200.
    Put32(out, static_cast<uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping would let NaN through to lround, so non-finite samples become silence. Scaling
        // by 32767 maps -1 to -32767 and 1 to 32767, both within 16 bits.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace

// Defined here because unique_ptr needs the complete Decoded type to destroy it, and the header
// just declares it.
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = std::move(samples);
    // At least 1, so length() never divides by zero.
    clip->sampleRate_ = std::max(sampleRate, 1);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Say(error, "cannot read " + path + ": " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = path;
    Sint64 size = SDL_RWsize(file);
    if (size > 0) {
        clip->fileBytes_.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(file, clip->fileBytes_.data(), 1, clip->fileBytes_.size());
        // Trims to what was really read; a read that yields nothing is then reported as an empty
        // file.
        clip->fileBytes_.resize(got);
    }
    SDL_RWclose(file);
    if (clip->fileBytes_.empty()) {
        Say(error, "cannot read " + path + ": the file is empty");
        return nullptr;
    }
    // With the device closed, undecodable data passes here and is reported by the first Prepare
    // with a device open.
    if (AudioDevice::IsOpen() && !clip->Prepare(error)) return nullptr;
    return clip;
}

AudioClip::Decoded* AudioClip::Prepare(std::string* error) {
    if (decoded_ && decoded_->device == AudioDevice::Generation()) return decoded_.get();
    decoded_.reset();  // converted for an earlier opening of the device, whose format may differ
    // A decode failure is remembered and repeated without another try, even for a new device. The
    // closed-device case below is not stored, so a later call can still succeed.
    if (!decodeError_.empty()) {
        Say(error, decodeError_);
        return nullptr;
    }
    if (!AudioDevice::IsOpen()) {
        Say(error, "no sound device is open to play " + name_);
        return nullptr;
    }
    std::vector<uint8_t> wav;
    const std::vector<uint8_t>* bytes = &fileBytes_;
    if (fileBytes_.empty()) {
        wav = EncodeWav(samples_, sampleRate_);
        bytes = &wav;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes the mixer close rw itself. The chunk holds its own converted audio, so the local
    // wav may go away afterwards.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        decodeError_ = "cannot decode sound " + name_ + ": " + Mix_GetError();
        Say(error, decodeError_);
        return nullptr;
    }
    decoded_ = std::make_unique<Decoded>();
    decoded_->chunk = chunk;
    decoded_->device = AudioDevice::Generation();
    return decoded_.get();
}

float AudioClip::length() const {
    if (!samples_.empty()) return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
    if (!decoded_) return 0.0f;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0.0f;
    // The chunk is in the device's format: 32-bit stereo takes 8 bytes a frame, so at 44100 Hz
    // 705600 bytes last 2 s.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return static_cast<float>(decoded_->chunk->alen) / static_cast<float>(bytesPerFrame * freq);
}

bool AudioClip::SaveWav(const std::string& path, std::string* error) const {
    if (samples_.empty()) {
        Say(error, "only synthesised clips can be saved (" + name_ + ")");
        return false;
    }
    std::vector<uint8_t> wav = EncodeWav(samples_, sampleRate_);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) {
        Say(error, "cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = SDL_RWwrite(file, wav.data(), 1, wav.size()) == wav.size();
    // The close comes first in the expression so it runs even after a failed write. Its result
    // counts because buffered data may not reach the disk until then.
    ok = SDL_RWclose(file) == 0 && ok;
    if (!ok) Say(error, "cannot write " + path);
    return ok;
}

}  // namespace ms
