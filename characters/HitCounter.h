#pragma once
// A combo counter drawn as a rich-text label in the world: the count grows with the player's kills, hits and
// attacks, turns from white through blue, green, yellow and orange to pink every ten, grows from font size 6
// to 12 (at 100), jitters around its place after a hit, and hides when the player is damaged. It reacts to
// the events of `player`, the brawler's fight rules.

#include "characters/BrawlerPlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TextLabel.h"

namespace ms::characters {

class HitCounter final : public Behaviour {
public:
    /// Whose events feed the counter; empty: nothing does.
    Ref<BrawlerPlayer> player;

    int hitCount() const { return hitCount_; }
    float shakeIntensity() const { return shakeIntensity_; }
    /// The colour of the count `n` by the table of tens.
    static Color CountColor(int n);
    /// The font size of the count `n`: 6 + 0.06 n, within [6, 12].
    static float CountFontSize(int n);

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    void OnEnemyKilled();
    void OnEnemyHit();
    void OnPlayerDamaged();
    void OnPlayerAttacked();
    void Increase();
    void SetShownCount(int n);
    void Hide();

    Ref<MeshRenderer> meshRenderer_;
    Ref<TextLabel> textLabel_;
    int hitCount_ = 0;
    Vec3 baseLocalPosition_;
    float shakeIntensity_ = 0.0f;
};

}  // namespace ms::characters
