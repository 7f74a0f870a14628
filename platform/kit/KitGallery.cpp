/*
 * Turns mouse input into a showcase of the kit's effects. Start wires callbacks into the panel
 * buttons, the dummy and the coin; those callbacks change state such as `mode` and `filling`,
 * which Update acts on. Update aims the turret, sends a ground click to the effect of the chosen
 * mode, then advances the puffs, adds fill quads and rewrites the texts. Dirt puffs are simulated
 * here in `puffs_`, each holding one quad of the dirt mesh, while shells, blood and flying bodies
 * are handed to their own classes. Start and Update rely on the Ref fields being set.
 */
#include "platform/kit/KitGallery.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/BloodSpawner.h"
#include "platform/kit/CameraShake.h"
#include "platform/kit/ClickHandler.h"
#include "platform/kit/FlyingBody.h"
#include "platform/kit/KitArt.h"
#include "platform/kit/KitMath.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/MeshParticleSystem.h"
#include "platform/kit/MouseWorld.h"
#include "platform/kit/MuzzleFlash.h"
#include "platform/kit/PopupText.h"
#include "platform/kit/SceneLoader.h"
#include "platform/kit/ShellSpawner.h"
#include "platform/kit/SpriteAnimator.h"
#include "platform/kit/TimedUpdater.h"
#include "platform/kit/TintFlash.h"
#include "platform/kit/WarningTooltip.h"
#include "platform/kit/WorldMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace ms::kit {

namespace {
constexpr const char* kPanel = "UI/Panel/";
// This array and the next are indexed by the value of Mode, so their order must follow the enum:
// Mode::Dirt is 2 and picks "DirtBtn" and "Dirt".
constexpr const char* kModeButtons[] = {"ShootBtn", "BloodBtn", "DirtBtn", "BodiesBtn"};
constexpr const char* kModeNames[] = {"Shoot", "Blood", "Dirt", "Bodies"};
constexpr Color kButton{0.16f, 0.2f, 0.32f, 0.95f};
constexpr Color kButtonChosen{0.95f, 0.62f, 0.18f, 1.0f};
// Dirt puffs as the mesh particle handlers throw them: 20-30 units a second, slowing by 3.5 per second of
// their own speed, a frame every 0.1 s, gone after the eighth.
constexpr float kPuffFrameSeconds = 0.1f;
}  // namespace

void KitGallery::Fields(FieldVisitor& v) {
    v.Field("turret", turret);
    v.Field("gunLength", gunLength);
    v.Field("dummy", dummy);
    v.Field("coin", coin);
    v.Field("dirt", dirt);
    v.Field("ground", ground);
    v.Field("bodyTemplate", bodyTemplate);
    v.Field("counterText", counterText);
    v.Field("modeText", modeText);
    v.Field("tooltip", tooltip);
    v.Field("tooltipText", tooltipText);
    v.Field("mode", mode);
    v.Field("filling", filling);
    v.Field("fillPerFrame", fillPerFrame);
    v.Field("groundSize", groundSize);
    v.Field("shots", shots_);
    v.Field("coinLoops", coinLoops_);
    // The puff count is derived from the vector, so it is offered only when writing; reading it
    // back could not recreate the puffs.
    if (!v.IsReading()) {
        int puffs = static_cast<int>(puffs_.size());
        v.Field("puffCount", puffs);
    }
}

void KitGallery::Start() {
    BindButtons();
    HideTooltip();
    // Applies the mode the fields hold, so the button colours and the mode text agree with it
    // before the first click.
    SetMode(mode);
    coin->loopCallback = [this] {
        ++coinLoops_;
        PopupText::Create(engine(), "+1", coin->transform().position() + Vec3{0, 5, 0}, {1, 0.86f, 0.3f, 1}, 32, 0.8f);
    };
    auto* handler = dummy->GetComponent<ClickHandler>();
    if (!handler) throw MissingReference("the dummy needs a ClickHandler");
    // Each click handler below keeps its own copy of this lambda, since the local one is gone once
    // Start returns.
    auto flash = [this](Color c, const char* what) {
        dummy->Flash(c);
        PopupText::Create(engine(), what, dummy->transform().position() + Vec3{0, 24, 0}, {c.r, c.g, c.b, 1}, 36, 1.0f);
    };
    handler->leftClickAction = [flash] { flash({1, 0.15f, 0.1f, 1}, "Left"); };
    handler->rightClickAction = [flash] { flash({0.2f, 1, 0.3f, 1}, "Right"); };
    handler->middleClickAction = [flash] { flash({0.3f, 0.5f, 1, 1}, "Middle"); };
    handler->hoverEnterAction = [this] { ShowTooltip("The dummy: left, right or middle click flashes it"); };
    handler->hoverExitAction = [this] { HideTooltip(); };
    RefreshTexts();
}

// Attaches a click action and a hover tooltip to one panel button. A missing button, or one
// without a ClickHandler, throws, so a misnamed button shows up in Start and not as a dead click
// later.
void KitGallery::Bind(const std::string& name, std::function<void()> action, std::string tip) {
    Entity* button = scene().Find(kPanel + name);
    ClickHandler* handler = button ? button->GetComponent<ClickHandler>() : nullptr;
    if (!handler) throw MissingReference("the panel has no button \"" + name + "\" with a ClickHandler");
    handler->leftClickAction = std::move(action);
    handler->pointerEnterTooltipAction = [this, tip = std::move(tip)] { ShowTooltip(tip); };
    handler->pointerExitTooltipAction = [this] { HideTooltip(); };
}

void KitGallery::BindButtons() {
    // In the order of kModeButtons, as the loop below pairs them by index.
    const char* tips[] = {"Click the ground: the turret fires (flash, shell, shake)",
                          "Click the ground: blood sprays away from the middle", "Click the ground: puffs of dirt",
                          "Click the ground: a dummy flies off"};
    // `i` is captured by value, so each button keeps its own mode after the loop has moved on.
    for (int i = 0; i < 4; ++i)
        Bind(
            kModeButtons[i], [this, i] { SetMode(static_cast<Mode>(i)); }, tips[i]);
    Bind(
        "ShakeBtn", [this] { CameraShake::Shake(engine(), 2.5f, 0.6f); }, "Shakes the camera; it comes back exactly");
    Bind(
        "FlashBtn",
        [this] {
            dummy->Flash({1, 0.15f, 0.1f, 1});
        },
        "Flashes the dummy red through its \"_Tint\"");
    Bind(
        "LockedBtn", [this] { WarningTooltip::Show(engine(), "This button is locked!"); },
        "Locked: clicking shows a warning for 2 seconds");
    Bind(
        "FillBtn", [this] { filling = !filling; }, "Fills the ground's mesh towards 15000 quads");
    Bind(
        "ClearBtn",
        [this] {
            // Filling stops first; left on, the next Update would start adding quads to the
            // emptied mesh.
            filling = false;
            ground->DestroyAll();
        },
        "Destroys every quad of the ground's mesh");
    Bind(
        "LoadBtn", [this] { SceneLoader::Of(engine()).Load("Kit", "KitLoading"); },
        "Loads this scene again through the loading screen");
}

// Stores the mode and recolours all four mode buttons, so exactly one index gets the chosen
// colour. Unlike Bind, it skips a button or image that is not found.
void KitGallery::SetMode(Mode m) {
    mode = m;
    for (int i = 0; i < 4; ++i)
        if (Entity* b = scene().Find(std::string(kPanel) + kModeButtons[i]))
            if (auto* image = b->GetComponent<UiImage>())
                image->color = i == static_cast<int>(m) ? kButtonChosen : kButton;
    RefreshTexts();
}

// The text is set before PlaceTooltip runs because the box is sized from it. `tooltipShown_` then
// makes Update place it again each frame, so it follows the pointer.
void KitGallery::ShowTooltip(const std::string& text) {
    tooltipText->text = text;
    tooltip->entity().SetActive(true);
    tooltipShown_ = true;
    PlaceTooltip();
}

void KitGallery::HideTooltip() {
    tooltip->entity().SetActive(false);
    tooltipShown_ = false;
}

void KitGallery::PlaceTooltip() {
    RectTransform& rect = *tooltip;
    // The text's own size plus a margin: text 276 wide gives a box 300 wide.
    const Vec2 size{tooltipText->preferredWidth() + 24, tooltipText->preferredHeight() + 14};
    rect.sizeDelta = size;
    const Canvas* canvas = rect.canvas();
    if (!canvas) return;
    // Beside the pointer, to its right and centred on it, so it covers neither the pointer nor the button.
    Vec2 at = canvas->ScreenToCanvas(engine().input().mousePosition()) + Vec2{22, size.y * 0.5f};
    const Vec2 room = canvas->size();
    // Keeps the whole box on the canvas: on one 1280 wide, a box 300 wide starts at 980 at most.
    // The inner max stops the upper bound falling below the lower one when the box is larger than
    // the canvas, which std::clamp does not allow.
    at.x = std::clamp(at.x, 0.0f, std::max(0.0f, room.x - size.x));
    // `at.y` is the box's top edge, so its lowest allowed value is the box's own height.
    at.y = std::clamp(at.y, size.y, std::max(size.y, room.y));
    rect.anchoredPosition = at;
}

// The flat direction from the world origin to `at`, with z ignored: (3, 4) gives (0.6, 0.8). At
// the origin there is no direction, so +x stands in and callers get a usable vector.
Vec3 KitGallery::Outward(Vec3 at) const {
    Vec3 d = Vec3{at.x, at.y, 0}.Normalized();
    return d == Vec3{} ? Vec3{1, 0, 0} : d;
}

// Fires once at `target`, whatever the mode. The flash and streak start at the muzzle, `gunLength`
// along the aim, while the shell leaves nearer the centre. The streak's art runs along y, so it is
// turned 90 degrees less than the aim.
void KitGallery::Shoot(Vec3 target) {
    Transform& gun = *turret;
    const Vec3 base = gun.position();
    Vec3 dir = (target - base).Normalized();
    // A target on the turret itself gives no direction; firing along +x keeps the later steps
    // defined.
    if (dir == Vec3{}) dir = {1, 0, 0};
    gun.SetLocalEulerAngles({0, 0, AngleOfVector(dir)});
    const Vec3 muzzle = base + dir * gunLength;
    ++shots_;
    MuzzleFlash::Show(engine(), muzzle, dir);
    CameraShake::Shake(engine(), 0.8f, 0.08f);
    // A shell out of the side, thrown up and back as the weapon swapper throws them.
    float angle = engine().random().Range(95.0f, 130.0f) * (dir.x < 0.0f ? -1.0f : 1.0f);
    // The sign of the angle follows the side fired at, so shells go up both ways: firing right, 0
    // + 110 gives 110 degrees; firing left, 180 - 110 gives 70.
    ShellSpawner::Spawn(engine(), base + dir * 3.0f, RotateAboutZ(dir, angle));
    // The shot's streak: a world mesh from the muzzle to the target, fading over a few frames.
    const float length = std::max(Distance(muzzle, target), 1.0f);
    // The streak fades through its renderer's own copy of the shared material.
    WorldMesh& streak = WorldMesh::Create(engine(), muzzle + dir * (length * 0.5f), AngleOfVector(dir) - 90.0f, 2.2f,
                                          length, engine().assets().Get<Material>(art::kStreak), 10000);
    Ref<WorldMesh> streakRef(streak);
    // The elapsed time is shared through a pointer because the lambda's own captures are const
    // between calls.
    auto life = std::make_shared<float>(0.0f);
    TimedUpdater::Until(
        engine(),
        [this, streakRef, life, dir] {
            WorldMesh& s = *streakRef;
            *life += engine().time().deltaTime();
            s.Move(dir * 1.5f);
            if (auto* r = s.GetComponent<Renderer>())
                r->material().SetColor("_Color", {1, 1, 1, std::max(0.0f, 1.0f - *life / 0.09f)});
            // The same 0.09 s as in the fade: alpha is 0.5 at 0.045 s and 0 when the streak is
            // destroyed.
            if (*life < 0.09f) return false;
            s.DestroySelf();
            return true;
        },
        this);
    for (int i = 0; i < 3; ++i) AddPuff(target, RandomDirectionXY(engine().random()));
}

void KitGallery::SprayBlood(Vec3 at) { BloodSpawner::Spawn(engine(), at, Outward(at)); }

void KitGallery::ThrowDirt(Vec3 at) {
    for (int i = 0; i < 7; ++i) {
        // The scale multiplies the 20-30 speed AddPuff draws, so these puffs start at 10 to 36
        // units a second.
        const Vec3 direction = RandomDirectionXY(engine().random());  // before the speed, on every compiler
        AddPuff(at, direction * engine().random().Range(0.5f, 1.2f));
    }
}

// Blood and body share one direction, so the spray goes the way the body flies.
void KitGallery::SendBodyFlying(Vec3 at) {
    const Vec3 dir = Outward(at);
    BloodSpawner::Spawn(engine(), at, dir);
    FlyingBody::Create(engine(), *bodyTemplate, at, dir);
}

// Adds a puff only if the dirt mesh gave it a quad; otherwise it is dropped. Every entry in
// `puffs_` therefore has a quad, which UpdatePuffs relies on.
void KitGallery::AddPuff(Vec3 at, Vec3 direction) {
    Puff p{MeshParticleSystem::kNoQuad, at, direction, engine().random().Range(20.0f, 30.0f)};
    p.quad = dirt->AddQuad(at, 0, {9, 9, 0}, false, 0);
    if (p.quad != MeshParticleSystem::kNoQuad) puffs_.push_back(p);
}

void KitGallery::UpdatePuffs(float dt) {
    MeshParticleSystem& system = *dirt;
    for (size_t i = 0; i < puffs_.size();) {
        Puff& p = puffs_[i];
        p.timer += dt;
        if (p.timer >= kPuffFrameSeconds) {
            ++p.frame;
            // Subtracting keeps the remainder, so the rate holds: 0.09 + 0.016 leaves 0.006 for
            // the next frame. One call advances one frame at most, and a long step is caught up
            // over later calls.
            p.timer -= kPuffFrameSeconds;
        }
        p.position += p.direction * (p.speed * dt);
        system.UpdateQuad(p.quad, p.position, 0, {9, 9, 0}, false, p.frame);
        // Drag for the next step: at 30 with dt 0.02 the speed becomes 27.9. A step above 2/7 s
        // turns it negative, which ends the puff below.
        p.speed += p.speed * -3.5f * dt;
        // At ordinary frame rates the frame count ends a puff, after about 0.8 s. The quad is
        // released before the erase, because `p` refers to the element being removed.
        if (p.frame > 7 || p.speed < 0.1f) {
            system.DestroyQuad(p.quad);
            puffs_.erase(puffs_.begin() + static_cast<long>(i));
            continue;  // the next puff has moved into this index
        }
        ++i;
    }
}

// Scatters `fillPerFrame` quads evenly over `groundSize`. At 300 a call, an empty mesh reaches
// 15000 after 50 calls.
void KitGallery::Fill() {
    MeshParticleSystem& system = *ground;
    Random& random = engine().random();
    // Keeps adding at the cap too: the system drops those adds, which the counter shows.
    for (int i = 0; i < fillPerFrame; ++i) {
        Vec3 at{random.Range(-groundSize.x * 0.5f, groundSize.x * 0.5f),
                random.Range(-groundSize.y * 0.5f, groundSize.y * 0.5f), 0};
        float size = random.Range(0.9f, 1.8f);
        // Mostly pebbles and tufts, a few leaves and flowers.
        float pick = random.Value();
        // Cumulative shares: cells 0 and 1 get 42% each, cell 2 gets 11% and cell 3 gets 5%. A
        // pick of 0.9 gives cell 2.
        int frame = pick < 0.42f ? 0 : pick < 0.84f ? 1 : pick < 0.95f ? 2 : 3;
        system.AddQuad(at, random.Range(0.0f, 360.0f), {size, size, 0}, false, frame);
    }
}

void KitGallery::RefreshTexts() {
    const MeshParticleSystem& system = *ground;
    std::string counter =
        "Mesh particles: " + std::to_string(system.quadCount()) + " / " + std::to_string(MeshParticleSystem::kMaxQuads);
    // Full is tested first, since `filling` stays on at the cap and would hide it.
    if (system.IsFull())
        counter += "  (full: adds are dropped)";
    else if (filling)
        counter += "  (filling)";
    counterText->text = counter;
    modeText->text = std::string("Click mode: ") + kModeNames[static_cast<int>(mode)] + "   (right click: blood)";
}

void KitGallery::Update() {
    const Input& in = engine().input();
    Transform& gun = *turret;
    const Vec3 mouse = MouseWorldPosition(engine());
    Vec3 aim = mouse - gun.position();
    // With the mouse within 0.01 units of the turret's centre the direction is unreliable, so the
    // gun keeps its last angle.
    if (aim.xy().LengthSquared() > 1e-4f) gun.SetLocalEulerAngles({0, 0, AngleOfVector(aim)});

    const bool overUi = engine().Get<UiSystem>().IsPointerOverUi(in.mousePosition());
    const bool overWorldHandler = KitSystem::Of(engine()).worldPointer().hovered() != nullptr;
    // A click on the panel or on a hovered world handler belongs to that target; without this
    // test, clicking the dummy would also fire at it.
    if (!overUi && !overWorldHandler) {
        if (in.GetMouseButtonDown(0)) {
            switch (mode) {
                case Mode::Shoot: Shoot(mouse); break;
                case Mode::Blood: SprayBlood(mouse); break;
                case Mode::Dirt: ThrowDirt(mouse); break;
                case Mode::Bodies: SendBodyFlying(mouse); break;
            }
        }
        if (in.GetMouseButtonDown(1)) SprayBlood(mouse);
    }
    // Runs after the clicks, so a new puff takes its first step in the frame it was thrown. The
    // fill likewise comes before RefreshTexts, so the counter includes it.
    UpdatePuffs(engine().time().deltaTime());
    if (filling) Fill();
    if (tooltipShown_) PlaceTooltip();
    RefreshTexts();
}

}  // namespace ms::kit
