#pragma once
// The engine's seedable uniform generator. All game randomness goes through it so that a seed, an input
// script and a fixed frame time replay a run exactly.

#include <cstdint>
#include <random>

namespace ms {

class Random {
public:
    explicit Random(uint32_t seed = 12345u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    /// Uniform in [min, max]: both ends can be drawn.
    float Range(float min, float max) {
        float u = static_cast<float>(static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max()));
        return min + (max - min) * u;
    }
    /// Uniform in [min, max): the upper end is never drawn; gives min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(engine_()) * span) >> 32));
    }
    /// Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace ms
