#pragma once
// The "Kit" scene's gallery: clicks on the ground shoot the turret (muzzle flash, a streak, a shell, a
// shake), spray blood, throw dirt or send a dummy flying, by the chosen mode; the right button always
// sprays blood. The panel's buttons pick the mode, shake the camera, flash the dummy, warn on the locked
// button, fill the ground's mesh particle system towards its cap (a counter shows how far), clear it,
// and reload the scene through the scene loader. Buttons show a tooltip on hover; the dummy takes left,
// right and middle clicks; the coin's animation pops a "+1" each loop.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

class Entity;
class RectTransform;
class Text;
class Transform;
class UiImage;

namespace kit {

class MeshParticleSystem;
class SpriteAnimator;
class TintFlash;

class KitGallery final : public Behaviour {
public:
    enum class Mode : int { Shoot = 0, Blood = 1, Dirt = 2, Bodies = 3 };

    Ref<Transform> turret;
    float gunLength = 11.0f;  ///< from the turret's centre to its muzzle, world units
    Ref<TintFlash> dummy;
    Ref<SpriteAnimator> coin;
    Ref<MeshParticleSystem> dirt;
    Ref<MeshParticleSystem> ground;
    Ref<Entity> bodyTemplate;
    Ref<Text> counterText;
    Ref<Text> modeText;
    Ref<RectTransform> tooltip;
    Ref<Text> tooltipText;
    Mode mode = Mode::Shoot;
    bool filling = false;
    int fillPerFrame = 300;
    Vec2 groundSize{200, 110};  ///< the area the fill covers, centred on the origin

    void SetMode(Mode m);
    void Shoot(Vec3 target);
    void SprayBlood(Vec3 at);
    void ThrowDirt(Vec3 at);
    void SendBodyFlying(Vec3 at);

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    struct Puff {
        int quad;
        Vec3 position;
        Vec3 direction;
        float speed;
        int frame = 0;
        float timer = 0.0f;
    };
    void BindButtons();
    void Bind(const std::string& name, std::function<void()> action, std::string tip);
    void ShowTooltip(const std::string& text);
    void HideTooltip();
    void PlaceTooltip();
    void AddPuff(Vec3 at, Vec3 direction);
    void UpdatePuffs(float dt);
    void Fill();
    void RefreshTexts();
    Vec3 Outward(Vec3 at) const;

    std::vector<Puff> puffs_;
    int coinLoops_ = 0;
    int shots_ = 0;
    bool tooltipShown_ = false;
};

}  // namespace kit
}  // namespace ms
