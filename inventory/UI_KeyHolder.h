#pragma once
// The row of held keys on a UI panel: one icon per key, coloured by its type, 80 UI units apart and
// centred on the child "container", which stands 234 units below the panel's anchor. It rebuilds the row
// from the hidden "keyTemplate" whenever the holder's keys change; nothing is shown before that.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ms::inventory {

class KeyHolder;

class UI_KeyHolder final : public Behaviour {
public:
    static constexpr int kSpacing = 80;
    static constexpr float kRowY = -234.0f;

    Ref<KeyHolder> keyHolder;

    void KeyHolder_OnKeysChanged(KeyHolder* sender, const NoArgs& e);
    void UpdateVisual();

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;

private:
    Ref<Transform> container_;
    Ref<Transform> keyTemplate_;
};

}  // namespace ms::inventory
