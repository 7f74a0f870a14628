#include "match/SkyBoxChanger.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms::match {

void SkyBoxChanger::Fields(FieldVisitor& v) { v.Field("materials", materials); }

void SkyBoxChanger::Start() {
    const int index = engine().random().Range(0, kSkyChoices);
    // at(): with fewer than three materials a missing index is reported and the sky stays as it was.
    engine().Get<RenderSystem>().SetSkyMaterial(materials.at(static_cast<size_t>(index)).ptr);
}

}  // namespace ms::match
