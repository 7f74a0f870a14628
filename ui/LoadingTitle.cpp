/*
 * Finds the text once in OnCreate, then rewrites it on each Update while a load is pending or
 * running.
 */
#include "ui/LoadingTitle.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/SceneLoader.h"
#include "platform/ui/Text.h"

namespace ms {

void LoadingTitle::OnCreate() { text_ = Require<Text>(); }

void LoadingTitle::Update() {
    const kit::SceneLoader& loader = kit::SceneLoader::Of(engine());
    if (!loader.IsPending() && !loader.IsLoading()) return;
    text_->text = prefix + loader.target();
}

void LoadingTitle::Fields(FieldVisitor& v) {
    v.Field("prefix", prefix);
    // Shown to writing visitors but not read back, since OnCreate sets it.
    if (!v.IsReading()) v.Field("text", text_);
}

}  // namespace ms
