/*
 * Keeps a running count of fight events and shows it on a world label. Start subscribes to the
 * player's four events; kills, hits and attacks go through Increase, which restyles and shows the
 * label, while damage to the player zeroes the count and hides it. Hits also set a shake strength
 * that Update wears down frame by frame.
 */
#include "characters/HitCounter.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/HexColor.h"
#include "platform/kit/KitMath.h"

namespace ms::characters {

void HitCounter::Fields(FieldVisitor& v) {
    v.Field("player", player);
    // Only the player link is read from scene data; the rest is run-time state, written to dumps.
    if (v.IsReading()) return;
    v.Field("meshRenderer", meshRenderer_);
    v.Field("textLabel", textLabel_);
    v.Field("hitCount", hitCount_);
    v.Field("baseLocalPosition", baseLocalPosition_);
    v.Field("shakeIntensity", shakeIntensity_);
}

void HitCounter::OnCreate() {
    textLabel_ = &Require<TextLabel>();
    meshRenderer_ = &Require<MeshRenderer>();
    // Each jitter is offset from this resting place, not from the last shaken one, so the label
    // does not wander off.
    baseLocalPosition_ = transform().localPosition();
    Hide();
}

void HitCounter::Start() {
    BrawlerPlayer* source = player.Get();
    if (!source) return;
    source->OnEnemyKilled.Subscribe(*this, [this](Object*, const NoArgs&) { OnEnemyKilled(); });
    source->OnEnemyHit.Subscribe(*this, [this](Object*, const NoArgs&) { OnEnemyHit(); });
    source->OnPlayerDamaged.Subscribe(*this, [this](Object*, const NoArgs&) { OnPlayerDamaged(); });
    source->OnPlayerAttacked.Subscribe(*this, [this](Object*, const NoArgs&) { OnPlayerAttacked(); });
}

void HitCounter::Update() {
    if (!(shakeIntensity_ > 0.0f)) return;
    // Strength fades by 0.5 per second: a shake of 0.4 lasts about 0.8 s.
    shakeIntensity_ -= 0.5f * engine().time().deltaTime();
    Vec3 direction = kit::RandomDirectionXY(engine().random());
    transform().SetLocalPosition(baseLocalPosition_ + direction * shakeIntensity_);
}

Color HitCounter::CountColor(int n) {
    if (n < 10) return Color::White();
    if (n < 20) return kit::ColorFromHex("00A0FF");
    if (n < 30) return kit::ColorFromHex("24E100");
    if (n < 40) return kit::ColorFromHex("FFE300");
    if (n < 50) return kit::ColorFromHex("FF7F1C");
    return kit::ColorFromHex("FF3AF2");
}

float HitCounter::CountFontSize(int n) { return std::clamp(static_cast<float>(n) * 0.06f + 6.0f, 6.0f, 12.0f); }

void HitCounter::SetShownCount(int n) {
    TextLabel& label = *textLabel_;
    label.SetText(std::to_string(n));
    meshRenderer_->SetEnabled(true);
    label.color = CountColor(n);
    label.fontSize = CountFontSize(n);
}

void HitCounter::Hide() { meshRenderer_->SetEnabled(false); }

void HitCounter::Increase() {
    ++hitCount_;
    SetShownCount(hitCount_);
}

void HitCounter::OnEnemyKilled() {
    Increase();
    kit::CameraShake::Shake(engine(), 3.0f, 0.1f);
}

void HitCounter::OnEnemyHit() {
    Increase();
    // Uses the count already raised by this hit: the first gives 0.22, the tenth 0.4, and from the
    // fiftieth on it stays at 1.2.
    shakeIntensity_ = std::clamp(static_cast<float>(hitCount_) * 0.02f + 0.2f, 0.2f, 1.2f);
    kit::CameraShake::Shake(engine(), 0.3f, 0.1f);
}

void HitCounter::OnPlayerAttacked() { Increase(); }

void HitCounter::OnPlayerDamaged() {
    hitCount_ = 0;
    Hide();
}

}  // namespace ms::characters
