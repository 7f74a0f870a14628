/*
 * Finds the image once in OnCreate, then copies the loader's progress into it on each Update.
 */
#include "ui/LoadingProgressBar.h"

#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/SceneLoader.h"
#include "platform/ui/UiImage.h"

namespace ms {

void LoadingProgressBar::OnCreate() { image_ = Require<UiImage>(); }

void LoadingProgressBar::Update() { image_->SetFillAmount(kit::SceneLoader::Of(engine()).Progress()); }

void LoadingProgressBar::Fields(FieldVisitor& v) {
    // Not read back, since OnCreate sets it.
    if (!v.IsReading()) v.Field("image", image_);
}

}  // namespace ms
