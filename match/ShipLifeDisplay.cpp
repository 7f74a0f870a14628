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
    // A row fits a few dozen pips; a larger life (a typing error, or a value that wrapped) is shown to
    // scale, not as a string of 2^31 squares built every frame.
    const long long most = std::max(0, maxLife);
    const long long shown = std::min<long long>(most, kMostPips);
    long long left = std::clamp<long long>(life, 0, most);
    if (most > shown) left = (left * shown + most - 1) / most;  // any life left shows at least one pip
    std::string out;
    for (long long i = 0; i < shown; ++i) out += i < left ? "\u25A0" : "\u25A1";
    return out;
}

void ShipLifeDisplay::Update() {
    // The row is made again only when the life changes; the label is put right whenever it differs.
    if (!pipsMade_ || ship->life != pipsLife_ || maxLife != pipsMax_) {
        pips_ = Pips(ship->life, maxLife);
        pipsLife_ = ship->life;
        pipsMax_ = maxLife;
        pipsMade_ = true;
    }
    if (label->text != pips_) label->SetText(pips_);
    label->color = ship->life > 1 ? Color{0.55f, 1.0f, 0.7f, 1.0f} : Color{1.0f, 0.4f, 0.3f, 1.0f};
}

}  // namespace ms::match
