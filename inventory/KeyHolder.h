#pragma once
// Carries keys: touching a Key takes it (the key leaves the level), touching a KeyDoor opens it with a
// key of its colour, which is used up, or plays the door's refusal. Keys are a list in the order taken;
// two red keys are two entries. Needs a trigger area (a collider with isTrigger).

#include <vector>

#include "inventory/Key.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace ms::inventory {

class KeyHolder final : public Behaviour {
public:
    using KeysEvent = Event<NoArgs, KeyHolder>;

    /// Raised after every add and every remove, even one that found no key.
    KeysEvent OnKeysChanged{"OnKeysChanged"};

    /// Logs "Added Key: " and the colour, appends the key, raises the event.
    void AddKey(Key::KeyType keyType);
    /// Removes the first key of that colour, if any, then raises the event.
    void RemoveKey(Key::KeyType keyType);
    bool ContainsKey(Key::KeyType keyType) const;
    /// The live list.
    const std::vector<Key::KeyType>& GetKeyList() const { return keyList_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnTriggerEnter(Collider2D& other) override;

private:
    std::vector<Key::KeyType> keyList_;
};

}  // namespace ms::inventory
