/*
 * Builds a grid of shared cells with one sprite entity for each, then turns clicks, touches and
 * keys into colour steps, saves and loads. After Start a change reaches the screen through the
 * grid: a cell is altered, the grid raises its change event, and the handler recolours that cell's
 * sprite. The grid, the sprite list and the saved values share one order, x * height + y, which
 * the loops keep by running y inside x. Until Start has made the grid, clicks, saves and loads
 * return without effect.
 */
#include "ui/GridSavesDemo.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/SaveSystem.h"

namespace ms {
namespace {

constexpr size_t kListedFiles = 12;

// The remainder takes the sign of the value, so kColours is added before a second remainder: -1
// gives -1 + 5 = 4, and 5 gives 0.
int Wrap(int value) { return ((value % GridSavesDemo::kColours) + GridSavesDemo::kColours) % GridSavesDemo::kColours; }

/// "14:02:11.532" in local time.
std::string ClockText(std::filesystem::file_time_type time) {
    auto sys = std::chrono::file_clock::to_sys(time);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count() % 1000;
    std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return text;
}

}  // namespace

Color GridSavesDemo::CellColor(int value) {
    static const Color kPalette[kColours] = {
        {0.22f, 0.25f, 0.33f, 1}, {0.2f, 0.7f, 0.65f, 1},  {0.98f, 0.72f, 0.2f, 1},
        {0.95f, 0.38f, 0.35f, 1}, {0.6f, 0.45f, 0.95f, 1},
    };
    return kPalette[Wrap(value)];
}

void GridSavesDemo::Start() {
    grid_ = std::make_unique<Grid<GridCell>>(width, height, cellSize, originPosition,
                                             [](Grid<GridCell>&, int, int) { return std::make_shared<GridCell>(); });
    auto sprite = engine().Get<RenderSystem>().art().GetSprite("art/grid/cell");
    cellSprites_.clear();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            Entity& cell = scene().CreateEntity("Cell " + std::to_string(x) + "," + std::to_string(y), &transform());
            // The sprite is one world unit across; centred in its cell with a small gap to the next.
            cell.transform().SetPosition(grid_->GetWorldPosition(x, y) + Vec3{cellSize, cellSize, 0.0f} * 0.5f);
            cell.transform().SetLocalScale({cellSize * 0.92f, cellSize * 0.92f, 1.0f});
            auto& renderer = cell.AddComponent<SpriteRenderer>();
            renderer.SetSprite(sprite);
            // Appended before ShowCell, which finds the sprite by index: with height 5, cell (1,
            // 0) is at 1 * 5 + 0 = 5.
            cellSprites_.emplace_back(renderer);
            ShowCell(x, y);
        }
    // Filling the grid raised no events, so the loop coloured the sprites itself; later changes
    // come through this handler.
    grid_->OnGridObjectChanged.Subscribe(
        *this, [this](Grid<GridCell>*, const OnGridObjectChangedEventArgs& e) { ShowCell(e.x, e.y); });
    RefreshList();
    SetStatus("Click a cell to change it. S saves, L loads the most recent save.");
}

void GridSavesDemo::Update() {
    Input& input = engine().input();
    if (input.GetKeyDown(Key::S)) SaveGrid();
    if (input.GetKeyDown(Key::L)) LoadGrid();
    UiSystem& ui = engine().Get<UiSystem>();
    // A click on the Save or Load button is not also a click on a cell.
    auto click = [&](Vec2 screen) {
        if (!ui.IsPointerOverUi(screen)) ClickAt(screen);
    };
    if (input.GetMouseButtonDown(0)) click(input.mousePosition());
    for (const Touch& t : input.touches())
        if (t.began) click(t.position);
}

bool GridSavesDemo::ClickAt(Vec2 screen) {
    Camera* camera = Camera::Main(engine());
    if (!camera || !grid_) return false;
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    int x = 0, y = 0;
    grid_->GetXY(world, x, y);
    auto cell = grid_->GetGridObject(x, y);
    if (!cell) return false;
    // The grid hands out the shared object itself, so this changes the cell in place and the event
    // has to be raised by hand. Colour 4 steps to 5, which wraps to 0.
    cell->value = Wrap(cell->value + 1);
    grid_->TriggerGridObjectChanged(x, y);
    return true;
}

void GridSavesDemo::SaveGrid() {
    if (!grid_) return;
    GridSaveData data{grid_->GetWidth(), grid_->GetHeight(), {}};
    for (int x = 0; x < data.width; ++x)
        for (int y = 0; y < data.height; ++y) {
            auto cell = grid_->GetGridObject(x, y);
            // A cell without an object is saved as 0, which keeps the count at width * height as
            // LoadGrid requires.
            data.values.push_back(cell ? cell->value : 0);
        }
    auto name = SaveSystem::SaveObject(data);
    SetStatus(name ? "Saved " + *name + ".txt" : "Not saved (see the log)");
    RefreshList();
}

void GridSavesDemo::LoadGrid() {
    if (!grid_) return;
    // Listed before loading, because a file that cannot be parsed is kept aside and would be gone
    // from a later list, while the messages depend on what was there.
    auto files = SaveSystem::ListSaveFiles();
    auto data = SaveSystem::LoadMostRecentObject<GridSaveData>();
    if (!data) {
        SetStatus(files.empty() ? "There is no save to load yet: press S first"
                                : "The most recent save could not be read (see the log)");
        RefreshList();
        return;
    }
    std::string from = files.empty() ? "the most recent save" : files.front().name + ".txt";
    // Checked before any cell is set, so a mismatch leaves the grid as it was. Negative sizes are
    // ruled out before the cast to size_t would make them huge. An 8 x 5 save must hold 40 values.
    if (data->width < 0 || data->height < 0 ||
        data->values.size() != static_cast<size_t>(data->width) * static_cast<size_t>(data->height)) {
        SetStatus(from + " does not hold the " + std::to_string(data->width) + " x " + std::to_string(data->height) +
                  " cells it claims; nothing loaded");
        return;
    }
    const int w = grid_->GetWidth(), h = grid_->GetHeight();
    // The index uses the saved height, not the grid's: in a 4 x 3 save, cell (2, 1) is value 2 * 3
    // + 1 = 7. Cells beyond the saved size keep their objects.
    for (int x = 0; x < std::min(w, data->width); ++x)
        for (int y = 0; y < std::min(h, data->height); ++y)
            grid_->SetGridObject(x, y, std::make_shared<GridCell>(GridCell{Wrap(data->values[x * data->height + y])}));
    bool sameSize = data->width == w && data->height == h;
    SetStatus("Loaded " + from +
              (sameSize ? ""
                        : " (a " + std::to_string(data->width) + " x " + std::to_string(data->height) +
                              " grid: the cells that fit)"));
}

void GridSavesDemo::ShowCell(int x, int y) {
    // The change event can carry coordinates that were not range checked, so they are tested
    // before they index the sprites.
    if (!grid_ || !grid_->IsInside(x, y)) return;
    auto cell = grid_->GetGridObject(x, y);
    cellSprites_[static_cast<size_t>(x) * grid_->GetHeight() + y]->color = CellColor(cell ? cell->value : 0);
}

void GridSavesDemo::RefreshList() {
    if (!listText) return;
    auto files = SaveSystem::ListSaveFiles();
    std::string text = "Save files, newest first (" + SaveSystem::SAVE_FOLDER() + ")";
    if (files.empty()) text += "\n(none yet)";
    // The arrow on the first row holds because this list and LoadMostRecentObject settle equal
    // times the same way.
    for (size_t i = 0; i < files.size() && i < kListedFiles; ++i)
        text += "\n" + files[i].name + ".txt   " + ClockText(files[i].writeTime) + (i == 0 ? "   <- L loads this" : "");
    if (files.size() > kListedFiles) text += "\n... and " + std::to_string(files.size() - kListedFiles) + " more";
    listText->SetText(text);
}

void GridSavesDemo::SetStatus(const std::string& text) {
    if (statusText) statusText->SetText(text);
}

// The grid and the sprites are left out: Start builds them from these values.
void GridSavesDemo::Fields(FieldVisitor& v) {
    v.Field("width", width);
    v.Field("height", height);
    v.Field("cellSize", cellSize);
    v.Field("originPosition", originPosition);
    v.Field("listText", listText);
    v.Field("statusText", statusText);
}

}  // namespace ms
