#pragma once
// The start menu's attract mode: after `idleSeconds` without a key, a mouse movement or button or a
// touch, the bot starts playing a match on its own; the first real key, click or touch during that
// match brings the menu back (see AutoPlayer).

#include "platform/core/Behaviour.h"

namespace ms::match {

class AttractMode : public Behaviour {
public:
    float idleSeconds = 20.0f;

    void Fields(FieldVisitor& v) override;
    void Update() override;

    float idle() const { return idle_; }

private:
    float idle_ = 0.0f;  ///< seconds of real time without input
    bool started_ = false;
};

}  // namespace ms::match
