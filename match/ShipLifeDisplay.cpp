#include "match/ShipLifeDisplay.h"

#include <algorithm>

#include "match/MotherShip.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Text.h"

namespace ms::match {

void ShipLifeDisplay::Fields(FieldVisitor& v) {
    v.Field("ship", ship);
    v.Field("label", label);
    v.Field("maxLife", maxLife);
}

void ShipLifeDisplay::Start() { maxLife = std::max(maxLife, ship->life); }

std::string ShipLifeDisplay::Pips(int life, int maxLife) {
    const int left = std::clamp(life, 0, maxLife);
    std::string out;
    for (int i = 0; i < maxLife; ++i) out += i < left ? "\u25A0" : "\u25A1";
    return out;
}

void ShipLifeDisplay::Update() {
    label->SetText(Pips(ship->life, maxLife));
    label->color = ship->life > 1 ? Color{0.55f, 1.0f, 0.7f, 1.0f} : Color{1.0f, 0.4f, 0.3f, 1.0f};
}

}  // namespace ms::match
