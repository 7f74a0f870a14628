#pragma once
// The loading screen's title: while the scene loader has a load pending or running it reads `prefix`
// followed by the name of the scene being loaded ("Loading Windows"); with none it keeps its own text.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class Text;

class LoadingTitle final : public Behaviour {
public:
    std::string prefix = "Loading ";

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Update() override;

private:
    Ref<Text> text_;
};

}  // namespace ms
