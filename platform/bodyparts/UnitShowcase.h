#pragma once
// A character of the "BodyParts" scene that shows one animation: an animation type in one direction, or a
// single animation, played forced from its start; a one-shot plays again after `replayDelay` seconds.

#include <memory>
#include <string>

#include "platform/bodyparts/KitObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace ms {

class UnitShowcase final : public Behaviour {
public:
    std::string animationType;  ///< e.g. "dBareHands_PunchQuick"
    std::string direction = "Down";
    std::string animation;  ///< a single animation, when `animationType` is empty
    float replayDelay = 0.5f;
    float frameRateFactor = 1.0f;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Play();

    std::shared_ptr<KitObject> object_;
    float wait_ = -1.0f;  ///< seconds until the replay; below 0 while playing
};

}  // namespace ms
