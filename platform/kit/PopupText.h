#pragma once
// A popup text in the world: a label that appears at a position, swells in, drifts up and fades out over
// its last third; after `duration` game seconds (2 by default) its entity removes itself.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace ms {

class Engine;
class Entity;

namespace kit {

class PopupText final : public Behaviour {
public:
    static constexpr float kDefaultSeconds = 2.0f;

    float duration = kDefaultSeconds;
    float rise = 5.0f;  ///< world units it drifts up over its life

    /// The label `fontSize` points high (0.1 world units a point at effect scale 1), drawn over sprites.
    static Entity& Create(Engine& engine, std::string text, Vec3 position, Color color = Color::White(),
                          float fontSize = 40.0f, float seconds = kDefaultSeconds);

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void Apply();

    float age_ = 0.0f;
    Vec3 start_{};
    float alpha_ = 1.0f;
};

}  // namespace kit
}  // namespace ms
