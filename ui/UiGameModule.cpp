#include "ui/UiGameModule.h"

#include "platform/core/Engine.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ActionRegistry.h"
#include "platform/ui/UiModule.h"
#include "ui/GridSavesDemo.h"
#include "ui/WebDemo.h"
#include "ui/WebRequestsHost.h"

namespace ms {
namespace {

/// A white square with rounded corners, one world unit across; the cells tint it.
ArtPiece CellArt() {
    Image image(64, 64);
    image.FillRoundedRect(1, 1, 62, 62, 10, {1, 1, 1, 1});
    return {std::move(image), 64.0f};
}

}  // namespace

void InstallUiGame(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.Register<GridSavesDemo>("GridSavesDemo");
    types.Register<WebDemo>("WebDemo");
    types.Register<WebRequestsHost>("WebRequestsHost");

    ActionRegistry& actions = Actions(engine);
    actions.Register<GridSavesDemo>("SaveGrid", &GridSavesDemo::SaveGrid);
    actions.Register<GridSavesDemo>("LoadGrid", &GridSavesDemo::LoadGrid);
    actions.Register<WebDemo>("Reload", &WebDemo::Reload);
    actions.Register<WebDemo>("FetchTypedUrls", &WebDemo::FetchTypedUrls);

    engine.Get<RenderSystem>().art().Add("art/grid/cell", CellArt);
}

}  // namespace ms
