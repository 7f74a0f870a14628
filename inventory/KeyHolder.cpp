#include "inventory/KeyHolder.h"

#include <algorithm>

#include "inventory/KeyDoor.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/physics2d/Collider2D.h"

namespace ms::inventory {

void KeyHolder::AddKey(Key::KeyType keyType) {
    engine().log().Write("Added Key: " + KeyTypeName(keyType));
    keyList_.push_back(keyType);
    OnKeysChanged.Raise(this, {});
}

void KeyHolder::RemoveKey(Key::KeyType keyType) {
    auto it = std::find(keyList_.begin(), keyList_.end(), keyType);
    if (it != keyList_.end()) keyList_.erase(it);
    OnKeysChanged.Raise(this, {});
}

bool KeyHolder::ContainsKey(Key::KeyType keyType) const {
    return std::find(keyList_.begin(), keyList_.end(), keyType) != keyList_.end();
}

void KeyHolder::Fields(FieldVisitor& v) { v.Field("keyList", keyList_); }

void KeyHolder::OnCreate() { keyList_.clear(); }

void KeyHolder::OnTriggerEnter(Collider2D& other) {
    Entity& touched = other.entity();
    // A key taken earlier in this step is only removed at the end of the frame; a second collider of
    // the holder touching it in the meantime must not take it again.
    Key* key = touched.GetComponent<Key>();
    if (key && !touched.IsDestroyRequested()) {
        AddKey(key->GetKeyType());
        touched.Destroy();
    }
    if (KeyDoor* door = touched.GetComponent<KeyDoor>()) {
        if (ContainsKey(door->GetKeyType())) {
            RemoveKey(door->GetKeyType());
            door->OpenDoor();
        } else {
            door->PlayOpenFailAnim();
        }
    }
}

}  // namespace ms::inventory
