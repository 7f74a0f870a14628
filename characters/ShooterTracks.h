#pragma once
// The tracks of everyone walking in the Shooter arena: every `stepLength` world units a character walks it
// leaves a footprint of its left or right foot, in turn, facing the way it walks, and every other step
// kicks up a puff of dirt behind it, through the scene's footprint and dirt handlers. Footprints stay.

#include <unordered_set>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Transform;
}

namespace ms::characters {

class ShooterTracks : public Behaviour {
public:
    float stepLength = 6.0f;  ///< world units between two footprints
    float footApart = 1.35f;  ///< each foot's distance from the walking line
    float puffSpeed = 0.2f;   ///< length of a puff's direction: it drifts back at 20-30 times this

    int footprints = 0;
    int puffs = 0;

    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;

private:
    struct Walker {
        Ref<Transform> transform;
        Vec3 last;
        float travelled = 0.0f;
        bool leftFoot = false;
        bool puff = false;
    };
    void Track(Transform& transform);
    void Step(Walker& walker, Vec3 dir);

    std::vector<Walker> walkers_;
    std::unordered_set<const Transform*> known_;
};

}  // namespace ms::characters
