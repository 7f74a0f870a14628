/*
 * Connects the names used in scene data to code: behaviours go into the type registry, button
 * actions into the action registry, and drawing functions into the render system's art library.
 * The engine must already have its render system and action registry, because both are looked up
 * here.
 */
#include "ui/UiGameModule.h"

#include "platform/core/Engine.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ActionRegistry.h"
#include "platform/ui/UiModule.h"
#include "ui/DragWindow.h"
#include "ui/GridSavesDemo.h"
#include "ui/LoaderCallback.h"
#include "ui/LoadingProgressBar.h"
#include "ui/LoadingTitle.h"
#include "ui/Tooltip.h"
#include "ui/UI_Blocker.h"
#include "ui/WebDemo.h"
#include "ui/WebRequestsHost.h"
#include "ui/Window.h"
#include "ui/Window_Items.h"
#include "ui/WindowsArt.h"

namespace ms {
namespace {

/// A white square with rounded corners, one world unit across; the cells tint it.
ArtPiece CellArt() {
    Image image(64, 64);
    image.FillRoundedRect(1, 1, 62, 62, 10, {1, 1, 1, 1});
    // 64 pixels at 64 pixels per unit give the one world unit.
    return {std::move(image), 64.0f};
}

}  // namespace

void InstallUiGame(Engine& engine) {
    TypeRegistry& types = engine.types();
    // The strings are what scene data refers to, so renaming a class is harmless but changing its
    // string breaks scenes that use it.
    types.Register<GridSavesDemo>("GridSavesDemo");
    types.Register<WebDemo>("WebDemo");
    types.Register<WebRequestsHost>("WebRequestsHost");
    types.Register<Tooltip>("Tooltip");
    types.Register<Window>("Window");
    types.Register<Window_Items>("Window_Items");
    types.Register<DragWindow>("DragWindow");
    types.Register<UI_Blocker>("UI_Blocker");
    types.Register<LoaderCallback>("LoaderCallback");
    types.Register<LoadingProgressBar>("LoadingProgressBar");
    types.Register<LoadingTitle>("LoadingTitle");

    ActionRegistry& actions = Actions(engine);
    actions.Register<GridSavesDemo>("SaveGrid", &GridSavesDemo::SaveGrid);
    actions.Register<GridSavesDemo>("LoadGrid", &GridSavesDemo::LoadGrid);
    actions.Register<WebDemo>("Reload", &WebDemo::Reload);
    actions.Register<WebDemo>("FetchTypedUrls", &WebDemo::FetchTypedUrls);
    // Member pointers are needed here, so these are the non-static wrappers, not Show_Static and
    // Hide_Static.
    actions.Register<UI_Blocker>("Show", &UI_Blocker::Show);
    actions.Register<UI_Blocker>("Hide", &UI_Blocker::Hide);

    engine.Get<RenderSystem>().art().Add("art/grid/cell", CellArt);
    AddWindowsArt(engine.Get<RenderSystem>().art());
}

}  // namespace ms
