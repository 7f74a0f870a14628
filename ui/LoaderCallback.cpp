/*
 * Calls the scene loader's GoOn from the first Update alone, guarded by a flag that Fields also
 * visits.
 */
#include "ui/LoaderCallback.h"

#include "platform/core/FieldVisitor.h"
#include "platform/kit/SceneLoader.h"

namespace ms {

void LoaderCallback::Update() {
    if (!isFirstUpdate) return;
    isFirstUpdate = false;
    kit::SceneLoader::Of(engine()).GoOn();
}

void LoaderCallback::Fields(FieldVisitor& v) { v.Field("isFirstUpdate", isFirstUpdate); }

}  // namespace ms
