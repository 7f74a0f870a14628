#pragma once
// The executable's frame loop: runs a number of frames (or until a quit) at a fixed or measured frame time,
// and readies the picture for `--screenshot`. Headless, only the last frame is drawn, so a long run costs
// no more than a short one; in a window every frame is drawn anyway and the one to keep is copied.

namespace ms {

class Engine;

struct FrameRun {
    long long frames = 600;    ///< -1: until the engine is asked to quit
    float dt = 1.0f / 60.0f;   ///< seconds per frame, unless measured
    bool measureTime = false;  ///< frame time from the clock (a window without --dt)
    bool screenshot = false;   ///< a picture of the last frame will be written
};

/// Runs the frames; returns how many ran.
long long RunFrames(Engine& engine, const FrameRun& run);

}  // namespace ms
