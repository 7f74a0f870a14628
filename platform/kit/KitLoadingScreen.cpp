/*
 * Connects a loading screen to SceneLoader: the first Update releases the loader, and each one
 * shows its progress.
 */
#include "platform/kit/KitLoadingScreen.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/SceneLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace ms::kit {

void KitLoadingScreen::Fields(FieldVisitor& v) {
    v.Field("bar", bar);
    v.Field("label", label);
    // Kept with the fields so that a restored screen does not call GoOn a second time.
    v.Field("isFirstUpdate", isFirstUpdate_);
}

void KitLoadingScreen::Update() {
    SceneLoader& loader = SceneLoader::Of(engine());
    if (isFirstUpdate_) {
        isFirstUpdate_ = false;
        loader.GoOn();
    }
    const float progress = loader.Progress();
    bar->SetFillAmount(progress);
    // Rounds to the nearest percent, so 0.996 already reads 100%.
    const int percent = static_cast<int>(std::lround(progress * 100.0f));
    label->text = (loader.target().empty() ? std::string("Loading") : "Loading " + loader.target()) + "  " +
                  std::to_string(percent) + "%";
}

}  // namespace ms::kit
