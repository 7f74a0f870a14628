#pragma once
// Pauses the match on Escape or a phone's back button: game time stops (time scale 0), the pause panel
// shows and the on-screen controls and the marine's controller are switched off until the match goes
// on. The panel's buttons resume, start a new match or go to the start menu; Escape again resumes. Time
// runs at scale 1 again after any of these, and when the scene goes while paused. Once a result or end
// panel shows, neither the pause button nor Escape pause.

#include <vector>

#include "platform/core/Behaviour.h"

namespace ms {
class Canvas;
}

namespace ms::match {

class Move;

class PauseMenu : public Behaviour {
public:
    Ref<Canvas> panel;     ///< the pause panel; hidden while the match runs
    Ref<Entity> controls;  ///< the on-screen controls, hidden while paused
    Ref<Move> move;        ///< the marine's controller, which reads the walking keys itself
    /// The match's result and end panels: while one shows the match is over and nothing pauses it.
    std::vector<Ref<Canvas>> endPanels;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Pause();
    /// Bound to RESUME: time runs again, the panel goes and the controls come back as they were.
    void Resume();
    /// Bound to RESTART: a new match.
    void Restart();
    /// Bound to MENU: the start menu.
    void ToMenu();

    bool paused() const { return paused_; }
    /// A result or end panel shows.
    bool IsMatchOver() const;

private:
    void Leave(const char* scene);

    bool paused_ = false;
    bool controlsWereShown_ = false;
    bool moveWasEnabled_ = false;
};

}  // namespace ms::match
