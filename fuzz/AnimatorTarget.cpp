// An animation controller as scene data gives it: the input is the component, on a door with a child,
// both drawn; the scene is loaded through the game's loader and played with the parameters switched, then
// left alone for a few seconds.

#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzShared.h"
#include "fuzz/LoaderTargets.h"
#include "platform/animator/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace ms::fuzz {

namespace {

constexpr std::string_view kBefore = R"({"entities": [{"name": "Door", "components": [
  {"type": "SpriteRenderer", "sprite": "art/inventory/door"}, {"type": "BoxCollider", "size": [6.4, 12.8]},
  )";
constexpr std::string_view kAfter = R"(],
  "children": [{"name": "Leaf", "position": [1, 0, 0],
    "components": [{"type": "SpriteRenderer", "sprite": "art/inventory/door"}]}]}]}
)";

}  // namespace

void PlayAnimator(std::string_view input) {
    Engine& engine = SharedEngine();
    static const auto file = Scratch("animator.json");
    std::string scene(kBefore);
    scene.append(input).append(kAfter);
    if (!WriteScratch(file, scene)) return;
    std::string error;
    if (!engine.LoadSceneFile(file, &error)) return;
    for (int frame = 0; frame < 24; ++frame) {
        // Every few frames each parameter flips (booleans) or fires (triggers), as a behaviour would.
        if (frame % 4 == 0)
            for (Animator* animator : engine.scene().FindAll<Animator>())
                for (const AnimatorParameter& p : std::vector<AnimatorParameter>(animator->parameters)) try {
                        if (p.type == AnimatorParameterType::Trigger)
                            animator->SetTrigger(p.name);
                        else if (p.type == AnimatorParameterType::Bool)
                            animator->SetBool(p.name, !p.value);
                    } catch (const std::invalid_argument&) {
                        // A name given twice with both types: a behaviour's call would be reported so.
                    }
        engine.RunFrame(1.0f / 60.0f);
    }
    // Then the state reached is held for a while, as a door left alone is.
    for (Animator* animator : engine.scene().FindAll<Animator>()) try {
            animator->Advance(5.0f);
        } catch (const std::exception&) {
            // A target gone or without a renderer: the dispatcher reports it when Update meets it.
        }
}

}  // namespace ms::fuzz
