#pragma once
// In the loading scene: after the scene's first frame update it tells the kit's scene loader to go on
// with the pending load, so the loading screen has been drawn once before the target starts loading.

#include "platform/core/Behaviour.h"

namespace ms {

class LoaderCallback final : public Behaviour {
public:
    bool isFirstUpdate = true;

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

}  // namespace ms
