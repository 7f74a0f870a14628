#include "match/PauseMenu.h"

#include <algorithm>

#include "match/AutoPlayer.h"
#include "match/Move.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void PauseMenu::Fields(FieldVisitor& v) {
    v.Field("panel", panel);
    v.Field("controls", controls);
    v.Field("move", move);
    v.Field("endPanels", endPanels);
    v.Field("paused", paused_);
}

void PauseMenu::Start() {
    paused_ = false;
    panel->SetEnabled(false);
}

void PauseMenu::Update() {
    // Frames go on at time scale 0, so this still hears the keys while paused.
    const Input& input = engine().input();
    if (!input.GetKeyDown(Key::Escape) && !input.GetKeyDown(Key::Back)) return;
    if (paused_)
        Resume();
    else
        Pause();
}

bool PauseMenu::IsMatchOver() const {
    return std::any_of(endPanels.begin(), endPanels.end(), [](const Ref<Canvas>& c) {
        const Canvas* canvas = c.Get();
        return canvas && canvas->enabled() && canvas->entity().IsActiveInHierarchy();
    });
}

void PauseMenu::Pause() {
    if (paused_ || IsMatchOver()) return;
    paused_ = true;
    engine().time().timeScale = 0.0f;
    panel->SetEnabled(true);
    // Hiding the controls lets go of a held button or stick; the marine reads D and A itself and would
    // turn on the spot.
    if (Entity* c = controls.Get()) {
        controlsWereShown_ = c->activeSelf();
        c->SetActive(false);
    }
    if (Move* m = move.Get()) {
        moveWasEnabled_ = m->enabled();
        m->SetEnabled(false);
    }
}

void PauseMenu::Resume() {
    if (!paused_) return;
    paused_ = false;
    engine().time().timeScale = 1.0f;
    panel->SetEnabled(false);
    if (Entity* c = controls.Get()) c->SetActive(controlsWereShown_);
    if (Move* m = move.Get()) m->SetEnabled(moveWasEnabled_);
}

void PauseMenu::Restart() { Leave(AutoPlayer::kMatchScene); }

void PauseMenu::ToMenu() { Leave(AutoPlayer::kMenuScene); }

void PauseMenu::Leave(const char* scene) {
    engine().time().timeScale = 1.0f;
    engine().LoadScene(scene);
}

void PauseMenu::OnDestroy() {
    // A scene load while paused (a button, or the end of an attract show) must not leave time stopped.
    if (paused_) engine().time().timeScale = 1.0f;
}

}  // namespace ms::match
