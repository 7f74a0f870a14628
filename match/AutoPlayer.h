#pragma once
// A bot that plays the marine through the inputs a player has: the gamepad stick (which the on-screen
// joystick follows while no finger holds it), the keys D and A (walk), Space (the jump button) and J (the
// shoot button), and clicks on UI elements. Each frame, right after the platform's input, it looks at the
// match (the marine, enemies tagged "Enemy", pickups on layer 15, the platforms and the ships) and sets
// those inputs; it decides from engine state alone, so a seed replays a bot's match exactly. It acts only
// while `active`. In attract mode the first real key, click or touch returns to the start menu.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Input.h"

namespace ms {
class Canvas;
class Entity;
}  // namespace ms

namespace ms::match {

class Move;

class AutoPlayer final : public Subsystem {
public:
    /// Starts inactive: the executable's --autoplay and the start menu's attract mode switch it on.
    explicit AutoPlayer(Engine& engine);

    bool active() const { return active_; }
    /// Switching off lets go of every key and of the stick the bot holds.
    void SetActive(bool active);
    /// True while the bot plays a show started by StartAttract.
    bool attract() const { return attract_; }
    /// Switches the bot on and loads the match (at the end of this frame) as an attract show.
    void StartAttract();
    /// Ends an attract show: the bot stops and the start menu is loaded.
    void StopAttract();

    /// True when a person did something this frame: a key or mouse button went down or a finger touched.
    static bool PlayerActed(const Input& input);

    static constexpr const char* kMatchScene = "SampleScene";
    static constexpr const char* kMenuScene = "StartMenu";
    /// Seconds a result panel stays up before the bot clicks its PLAY AGAIN button.
    static constexpr float kPanelWait = 3.0f;

    void BeginFrame() override;
    void OnSceneLoaded() override;

private:
    /// What the bot holds in one frame.
    struct Hands {
        Vec2 stick{};
        int walk = 0;  ///< +1 D, -1 A
        bool jump = false;
        bool drop = false;  ///< the stick held straight down for a drop through the deck
        bool shoot = false;
    };
    struct Seen {
        Entity* entity;
        Vec2 center;  ///< of its solid collider
        Vec2 feet;
        Vec2 half;      ///< half the collider's size
        Vec2 velocity;  ///< world units per second
    };
    struct ResultPanel {
        Ref<Canvas> canvas;
        std::string restartPath;  ///< the button that starts a new match
    };
    /// Gun angle (degrees) and muzzle (from the feet) observed for one of eight stick directions.
    struct AimSample {
        float angle;
        Vec2 muzzle;
    };

    void Scan();
    bool HandlePanels();
    void Play(Hands& hands);
    void Look();
    const Seen* ChooseTarget() const;
    void Steer(const Seen* target, Hands& hands);
    void Aim(const Seen* target, Hands& hands);
    void Trigger(Hands& hands);
    void Learn();
    /// Sets the goal and asks for the jump that lands on `deck`; returns where to walk.
    float ClimbTowards(const Rect& deck, bool& wantJump);
    bool HasDeckBelow(const Rect& deck) const;
    /// The joystick snaps to eight directions.
    bool FixedAim() const;
    /// How far a bullet leaving `muzzle` at `angleDegrees` passes from the enemy (below 1 it hits).
    float Miss(const Seen& enemy, Vec2 muzzle, float angleDegrees) const;
    /// Whether a bullet leaving `muzzle` at `angleDegrees` meets an enemy on its way.
    bool WouldHit(Vec2 muzzle, float angleDegrees) const;
    /// Where the target will be when a bullet from `from` reaches it.
    Vec2 Lead(const Seen& target, Vec2 from) const;
    bool OnGround() const;
    bool JumpIsSafe(int direction) const;
    /// The platform (world rectangle) whose top the point stands on, or nullptr.
    const Rect* PlatformUnder(Vec2 feet) const;
    void Apply(const Hands& hands);
    void LetGo();

    bool active_ = false;
    bool attract_ = false;

    // What the scene offers, found once per load.
    bool scanned_ = false;
    Ref<Move> marine_;
    std::vector<ResultPanel> panels_;
    std::vector<Rect> platforms_;
    float worldLeft_ = -1e9f, worldRight_ = 1e9f;  ///< the inner sides of the outermost ships
    float bulletSpeed_ = 16.0f;
    float bulletRadius_ = 0.16f;

    // This frame's view of the match.
    Vec2 feet_{}, velocity_{};
    std::vector<Seen> enemies_;
    std::vector<Seen> pickups_;

    // Memory across frames.
    float panelTime_ = 0.0f;
    bool holdingShot_ = false;  ///< J went down for a shot last frame
    float jumpCooldown_ = 0.0f;
    int jumpFrames_ = 0;            ///< frames until an asked-for jump has happened
    int dropFrames_ = 0;            ///< frames left of a drop through the deck
    float airGoal_ = 0.0f;          ///< where a jump is steered to; NaN when none
    bool runUp_ = false;            ///< backing off for a run at a deck
    Ref<Entity> chased_, givenUp_;  ///< the pickup being fetched; one that stayed out of reach
    float chaseTime_ = 0.0f;
    float stuckTime_ = 0.0f;
    Vec2 lastStick_{};
    int steadyFrames_ = 0;                                ///< frames the stick has stayed as it is
    std::array<float, 2> aimError_{};                     ///< stick minus gun angle, per facing (free aim)
    std::array<std::array<AimSample, 8>, 2> fixedAim_{};  ///< per facing, per stick direction
    std::array<std::array<bool, 8>, 2> fixedAimSeen_{};
};

}  // namespace ms::match
