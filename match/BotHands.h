#pragma once
// What the bot holds in one frame: the stick, the walk keys, the jump and the shoot button. Its steering
// fills in the walk, the jump and the drop, its aim the stick and the shot; the AutoPlayer presses them.

#include "platform/core/Math.h"

namespace ms::match {

struct BotHands {
    Vec2 stick{};
    int walk = 0;  ///< +1 D, -1 A
    bool jump = false;
    bool drop = false;  ///< the stick held straight down for a drop through the deck
    bool shoot = false;
};

}  // namespace ms::match
