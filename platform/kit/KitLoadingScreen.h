#pragma once
// The Kit gallery's loading screen: after its first frame it tells the scene loader to go on, and every
// frame it fills `bar` and writes the percentage into `label` from the loader's progress.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class Text;
class UiImage;

namespace kit {

class KitLoadingScreen final : public Behaviour {
public:
    Ref<UiImage> bar;
    Ref<Text> label;

    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    bool isFirstUpdate_ = true;
};

}  // namespace kit
}  // namespace ms
