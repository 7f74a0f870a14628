#pragma once
// In the loading scene, on a UI image: every frame the image's fill amount is the kit's scene loader's
// progress, from empty when a load starts to full when it is done (and full when no load is running).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class UiImage;

class LoadingProgressBar final : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    Ref<UiImage> image_;
};

}  // namespace ms
