/*
 * Draws the held keys as a row of icons. OnCreate finds and hides the template, Start subscribes
 * to the holder, and each change event throws away the old icons and builds new ones from the live
 * key list. Because the row is rebuilt whole, it needs no record of which key came or went.
 */
#include "inventory/UI_KeyHolder.h"

#include <vector>

#include "inventory/KeyHolder.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace ms::inventory {

namespace {
// Throws with the parent's path, so a wrongly built panel fails at creation with the missing name.
Transform& RequireChild(Transform& parent, const char* name) {
    if (Transform* child = parent.Find(name)) return *child;
    throw MissingReference(parent.entity().Path() + " has no child \"" + name + "\"");
}

// Red also stands in for values outside the list.
Color KeyColor(Key::KeyType type) {
    switch (type) {
        case Key::KeyType::Green: return {0, 1, 0, 1};
        case Key::KeyType::Blue: return {0, 0, 1, 1};
        default: return {1, 0, 0, 1};
    }
}
}  // namespace

void UI_KeyHolder::Fields(FieldVisitor& v) {
    v.Field("keyHolder", keyHolder);
    v.Field("container", container_);
    v.Field("keyTemplate", keyTemplate_);
}

void UI_KeyHolder::OnCreate() {
    Transform& container = RequireChild(transform(), "container");
    container_ = container;
    keyTemplate_ = RequireChild(container, "keyTemplate");
    keyTemplate_->entity().SetActive(false);
}

void UI_KeyHolder::Start() {
    keyHolder->OnKeysChanged.Subscribe(
        *this, [this](KeyHolder* sender, const NoArgs& e) { KeyHolder_OnKeysChanged(sender, e); });
}

void UI_KeyHolder::KeyHolder_OnKeysChanged(KeyHolder*, const NoArgs&) { UpdateVisual(); }

void UI_KeyHolder::UpdateVisual() {
    Transform& container = *container_;
    Transform& keyTemplate = *keyTemplate_;
    // Copied first: destroying takes effect at the end of the frame, but new copies join the list now.
    std::vector<Transform*> old = container.children();
    for (Transform* child : old)
        if (child != &keyTemplate) child->entity().Destroy();

    const std::vector<Key::KeyType>& keys = keyHolder->GetKeyList();
    const int n = static_cast<int>(keys.size());
    // Shifts the container so that the row is centred: three keys give (80 - 240) / 2 = -80, and
    // icons at 0, 80 and 160 inside it end up at -80, 0 and 80. One key gives 0.
    container.entity().Require<RectTransform>().anchoredPosition = {static_cast<float>(kSpacing - n * kSpacing) * 0.5f,
                                                                    kRowY};
    for (int i = 0; i < n; ++i) {
        Entity& icon = scene().Instantiate(keyTemplate.entity(), &container);
        // The template is kept switched off, so its copy has to be switched on to show.
        icon.SetActive(true);
        icon.Require<RectTransform>().anchoredPosition = {static_cast<float>(i * kSpacing), 0.0f};
        Transform& image = RequireChild(icon.transform(), "image");
        image.entity().Require<UiImage>().color = KeyColor(keys[static_cast<size_t>(i)]);
    }
}

}  // namespace ms::inventory
