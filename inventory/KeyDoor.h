#pragma once
// A door of one key colour. A KeyHolder with a key of its colour opens it (using the key up); without
// one the door plays its refusal. Needs a collider and DoorAnims on the same entity.

#include "inventory/Key.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms::inventory {

class DoorAnims;

class KeyDoor final : public Behaviour {
public:
    Key::KeyType keyType = Key::KeyType::Red;

    Key::KeyType GetKeyType() const { return keyType; }
    void OpenDoor();
    void PlayOpenFailAnim();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    Ref<DoorAnims> doorAnims_;
};

}  // namespace ms::inventory
