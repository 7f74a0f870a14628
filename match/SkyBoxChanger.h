#pragma once
// Picks the scene's sky at random before the first frame: one of the first three `materials`, each
// equally likely, drawn from the engine's generator. Later entries are never used.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"

namespace ms::match {

class SkyBoxChanger : public Behaviour {
public:
    /// Sky materials; at least three.
    std::vector<Asset<Material>> materials;

    static constexpr int kSkyChoices = 3;

    void Fields(FieldVisitor& v) override;
    void Start() override;
};

}  // namespace ms::match
