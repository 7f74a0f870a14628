#pragma once
// How the bot aims and fires. From the gun's own shot it learns, per facing, what each stick gives: the
// gun's angle and muzzle for the eight directions of a snapped stick, the bend of the arm for a free one.
// It points the stick where a bullet meets the target's foreseen path and presses the shoot button when
// the shot would hit; the shot leaves on the release, a frame later (held, with the mega gun).

#include <array>

#include "match/BotHands.h"
#include "match/BotSteering.h"
#include "match/BotView.h"
#include "platform/core/Direction.h"
#include "platform/core/Math.h"

namespace ms::match {

class BotAim {
public:
    /// Aims by `view`, which must outlive it.
    explicit BotAim(const BotView& view);

    /// Forgets the stick held so far and any press; what was learnt stays, it holds for every match.
    void LetGo();
    /// Learns from the pose the stick of the last frame gave (when it had been held a frame already).
    void Learn();
    /// Sets the stick towards `target` in `hands` (straight down for a drop); after the steering's turn,
    /// whose plans it must not spoil. `dt` is the frame's scaled time in seconds.
    void Aim(const BotView::Seen* target, const BotSteering& steering, float dt, BotHands& hands);
    /// Presses the shoot button when the shot would hit, or holds last frame's stick for its release.
    void Trigger(float dt, BotHands& hands);
    /// Records the stick given to the marine this frame.
    void Held(Vec2 stick);

private:
    /// Gun angle (degrees) and muzzle (from the feet) observed for one of eight stick directions.
    struct AimSample {
        float angle;
        Vec2 muzzle;
    };

    /// How far a bullet leaving `muzzle` at `angleDegrees` passes from the enemy (below 1 it hits).
    float Miss(const BotView::Seen& enemy, Vec2 muzzle, float angleDegrees) const;
    /// Whether a bullet leaving `muzzle` at `angleDegrees` meets an enemy on its way.
    bool WouldHit(Vec2 muzzle, float angleDegrees) const;
    /// Where the target will be when a bullet from `from` reaches it.
    Vec2 Lead(const BotView::Seen& target, Vec2 from) const;

    const BotView& view_;
    bool holdingShot_ = false;  ///< J went down for a shot last frame
    Vec2 lastStick_{};
    int steadyFrames_ = 0;             ///< frames the stick has stayed as it is
    std::array<float, 2> aimError_{};  ///< stick minus gun angle, per facing (free aim)
    std::array<std::array<AimSample, kDirectionCount>, 2> fixedAim_{};  ///< per facing, per stick direction
    std::array<std::array<bool, kDirectionCount>, 2> fixedAimSeen_{};
};

}  // namespace ms::match
