#pragma once
// Tells the player on screen what the log tells the developer: a 3D scene drawn by the 2D fallback device
// shows nothing of its level. Put it on a hidden text; it shows the text's entity when drawing happens on
// a device without 3D, and keeps it hidden otherwise (also when nothing is drawn at all).

#include "platform/core/Behaviour.h"

namespace ms::characters {

class OpenGLNotice : public Behaviour {
public:
    /// The entity shown on a 2D-only device (a child text), found by path from this entity.
    std::string notice = "Text";
    bool shown = false;

    void Fields(FieldVisitor& v) override;
    void Update() override;
};

}  // namespace ms::characters
