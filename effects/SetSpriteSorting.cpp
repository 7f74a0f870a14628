/*
 * Copies the two sorting fields into the entity's renderer. A later change to the fields reaches
 * the renderer only through another Refresh.
 */
#include "effects/SetSpriteSorting.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Renderer.h"

namespace ms::effects {

void SetSpriteSorting::OnCreate() { Refresh(); }

void SetSpriteSorting::Refresh() {
    Renderer& renderer = Require<Renderer>();
    renderer.sortingLayer = sortingLayerName;
    renderer.sortingOrder = sortingOrder;
}

void SetSpriteSorting::Fields(FieldVisitor& v) {
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace ms::effects
