/*
 * Turns a death event into a timed scene reload, with `timeLeft_` as the whole state: below zero
 * it waits, from zero up it counts. Start has to run first, as it subscribes to the player's
 * OnDead; the handler then starts the clock, and Update runs it down until it asks the engine for
 * the current scene again.
 */
#include "characters/PlatformerRestart.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "characters/PlayerPlatformer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Format.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace ms::characters {

void PlatformerRestart::Fields(FieldVisitor& v) {
    v.Field("player", player);
    v.Field("panel", panel);
    v.Field("countdown", countdown);
    v.Field("restartDelay", restartDelay);
    v.Field("deadTint", deadTint);
    v.Field("timeLeft", timeLeft_);
}

void PlatformerRestart::Start() {
    panel->SetActive(false);
    subscription_ = player->OnDead.Subscribe(*this, [this](Object*, const NoArgs&) { OnPlayerDead(); });
}

void PlatformerRestart::OnPlayerDead() {
    // A further death during the countdown is ignored, so the clock does not start over.
    if (IsRestarting()) return;
    timeLeft_ = restartDelay;
    Vec3 at = player->GetPosition();
    engine().log().Write("Platformer: fell at x " + FormatFloat(std::round(at.x)) + ", restarting");
    panel->SetActive(true);
    ShowCountdown();
    // The body keeps its last pose as it drops onto the spikes; the tint says it is over.
    if (Transform* body = player->transform().Find("Body"))
        if (auto* renderer = body->entity().GetComponent<MeshRenderer>())
            renderer->material().SetColor("_Tint", deadTint);
}

void PlatformerRestart::Update() {
    if (!IsRestarting()) return;
    timeLeft_ -= engine().time().deltaTime();
    if (timeLeft_ > 0.0f) return ShowCountdown();
    // Nothing revives a fallen player, so the level starts again as it was
    // loaded.
    timeLeft_ = 0.0f;
    engine().LoadScene(scene().name());
}

void PlatformerRestart::ShowCountdown() {
    char seconds[16];
    // Rounds up to tenths: 1.42 s gives ceil(14.2) = 15 and shows 1.5, and 0.03 s shows 0.1, so
    // 0.0 does not appear while time remains.
    std::snprintf(seconds, sizeof seconds, "%.1f", std::ceil(timeLeft_ * 10.0f) / 10.0);
    countdown->SetText(std::string("Back to the start in ") + seconds + " s");
}

}  // namespace ms::characters
