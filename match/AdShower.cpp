/*
 * Start drives the ad that Fields exposes by name, loading before showing.
 */
#include "match/AdShower.h"

#include "platform/core/FieldVisitor.h"

namespace ms::match {

void AdShower::Fields(FieldVisitor& v) { v.Field("adExample", adExample); }

void AdShower::Start() {
    adExample->Load();
    adExample->Show();
}

}  // namespace ms::match
