/*
 * Assembles the UI in an engine: the subsystem first, then component types by name, the named
 * actions, and last the drawn sprites. Actions looks the same UiSystem up again, so it is for use
 * after InstallUi.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiArt.h"
#include "platform/ui/UiDemo.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace ms {

void InstallUi(Engine& engine) {
    // UiSystem's constructor asks the engine for the RenderSystem, and the action registry filled
    // below lives in the new subsystem.
    UiSystem& ui = engine.AddSubsystem<UiSystem>();
    TypeRegistry& types = engine.types();
    types.Register<RectTransform>("RectTransform");
    types.Register<Canvas>("Canvas");
    types.Register<UiImage>("UiImage");
    types.Register<Text>("Text");
    types.Register<TextField>("TextField");
    types.Register<TextLabel>("TextLabel");
    types.Register<Button>("Button");
    types.Register<ButtonHotkey>("ButtonHotkey");
    types.Register<DragHandle>("DragHandle");
    types.Register<UiDemo>("UiDemo");
    // The strings are what a scene's bindings store as `action`, so renaming one breaks the scenes
    // that use it.
    ui.actions().Register<Button>("Click", &Button::Click);
    ui.actions().Register<UiDemo>("CountClick", &UiDemo::CountClick);
    AddUiArt(engine.assets());
}

ActionRegistry& Actions(Engine& engine) { return engine.Get<UiSystem>().actions(); }

}  // namespace ms
