#pragma once
// Shows a mother ship's remaining life to the player as a row of pips on a label ("■■■□□"), and hides
// the label once the ship is gone.

#include <string>

#include "platform/core/Behaviour.h"

namespace ms {
class Text;
}

namespace ms::match {

class MotherShip;

class ShipLifeDisplay : public Behaviour {
public:
    Ref<MotherShip> ship;
    Ref<Text> label;
    int maxLife = 5;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// The most pips a row shows; a larger maxLife is shown to scale.
    static constexpr int kMostPips = 40;

    /// The pips for a life out of `maxLife`: filled squares for what is left, hollow ones for what is lost.
    static std::string Pips(int life, int maxLife);

private:
    std::string pips_;
    int pipsLife_ = 0;
    int pipsMax_ = 0;
    bool pipsMade_ = false;
};

}  // namespace ms::match
