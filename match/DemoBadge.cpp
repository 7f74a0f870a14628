/*
 * Compares the badge's active state each frame with whether an AutoPlayer in attract mode exists,
 * and switches it only when the two differ.
 */
#include "match/DemoBadge.h"

#include "match/AutoPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void DemoBadge::Fields(FieldVisitor& v) { v.Field("badge", badge); }

void DemoBadge::Start() { Show(); }

void DemoBadge::Update() { Show(); }

void DemoBadge::Show() {
    const AutoPlayer* bot = engine().Find<AutoPlayer>();
    const bool demo = bot && bot->attract();
    if (badge->activeSelf() != demo) badge->SetActive(demo);
}

}  // namespace ms::match
