#pragma once
// A bot that plays the marine through the inputs a player has: the gamepad stick (which the on-screen
// joystick follows while no finger holds it), the keys D and A (walk), Space (the jump button) and J (the
// shoot button), and clicks on UI elements. Each frame, right after the platform's input, it looks at the
// match (the marine, enemies tagged "Enemy", pickups on layer 15, the platforms and the ships) and sets
// those inputs; it decides from engine state alone, so a seed replays a bot's match exactly. It acts only
// while `active`. In attract mode the first real key, click or touch returns to the start menu. What it
// sees is BotView, how it moves BotSteering, how it aims and fires BotAim; it clicks the result panels.

#include <string>
#include <vector>

#include "match/BotAim.h"
#include "match/BotHands.h"
#include "match/BotSteering.h"
#include "match/BotView.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace ms {
class Canvas;
}

namespace ms::match {

class AutoPlayer final : public Subsystem {
public:
    /// Starts inactive: the executable's --autoplay and the start menu's attract mode switch it on.
    explicit AutoPlayer(Engine& engine);

    bool active() const { return active_; }
    /// Switching off lets go of every key and of the stick the bot holds.
    void SetActive(bool active);
    /// True while the bot plays a show started by StartAttract.
    bool attract() const { return attract_; }
    /// Switches the bot on and loads the match (at the end of this frame) as an attract show, whose
    /// scores and settings stay in a scratch session of the preference store.
    void StartAttract();
    /// Ends an attract show: the bot stops, the scratch session is dropped and the start menu is loaded.
    void StopAttract();

    /// True when a person did something this frame: a key or mouse button went down or a finger touched.
    static bool PlayerActed(const Input& input);

    static constexpr const char* kMatchScene = "SampleScene";
    static constexpr const char* kMenuScene = "StartMenu";
    /// Seconds a result panel stays up before the bot clicks its PLAY AGAIN button.
    static constexpr float kPanelWait = 3.0f;
    static constexpr float kCensusSeconds = 5.0f;

    void BeginFrame() override;
    void OnSceneLoaded() override;

private:
    struct ResultPanel {
        Ref<Canvas> canvas;
        std::string restartPath;  ///< the button that starts a new match
    };

    void Scan();
    bool HandlePanels();
    /// Log lines a developer reads a bot's match by: each deck the marine reaches first in a match, and
    /// every kCensusSeconds where the walkers are.
    void Report(float dt);
    void Play(BotHands& hands);
    void Apply(const BotHands& hands);
    void LetGo();

    bool active_ = false;
    bool attract_ = false;
    bool endScratchOnLoad_ = false;  ///< a show ended: the store's scratch session goes with its scene

    std::vector<ResultPanel> panels_;  ///< found with the scene's layout
    std::vector<bool> reached_;        ///< per deck of the view, reached in this match
    float census_ = 0.0f;              ///< seconds since the last census of the walkers
    float panelTime_ = 0.0f;
    BotView view_;
    BotSteering steering_{view_};
    BotAim aim_{view_};
};

}  // namespace ms::match
