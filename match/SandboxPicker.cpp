/*
 * Builds a grid of clickable rows for the demo scenes this build has, and runs it by mouse or
 * keyboard until a scene is opened or the list is closed. BuildRows fills scenes_ and rows_ in the
 * same order, so one index serves both; Start runs it before Open, whose Select dresses the first
 * row. Update moves the selection, and a click and the Enter key both end in OpenScene. The static
 * reopen_ carries a request over a scene load to the next picker's Start.
 */
#include "match/SandboxPicker.h"

#include <algorithm>

#include "match/SandboxReturn.h"
#include "match/SandboxScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/SceneLoader.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace ms::match {

// Static because the picker that reads it belongs to a scene loaded after the flag was set.
bool SandboxPicker::reopen_ = false;

namespace {

// Rows stay tall enough for a two-line description; more scenes than this add a column.
constexpr int kMaxRowsPerColumn = 10;
constexpr Color kRowColor{1.0f, 1.0f, 1.0f, 0.85f};

// Anchors are fractions of the row and offsets are insets from them: the name takes the left 36
// percent, the description the rest.
Text& AddLabel(Entity& row, const char* name, std::string text, float size, bool bold, Color color, Vec2 anchorMin,
               Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax) {
    Entity& e = row.scene().CreateEntity(name, &row.transform());
    auto& rt = e.AddComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.SetOffsets(offsetMin, offsetMax);
    auto& label = e.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.bold = bold;
    label.color = color;
    label.alignment = TextAlignment::MiddleLeft;
    return label;
}

}  // namespace

void SandboxPicker::Fields(FieldVisitor& v) {
    v.Field("panel", panel);
    v.Field("mainPanel", mainPanel);
    v.Field("list", list);
    v.Field("rowSprite", rowSprite);
    v.Field("selectedRowSprite", selectedRowSprite);
    v.Field("open", open_);
    v.Field("selected", selected_);
    v.Field("scenes", scenes_);
}

void SandboxPicker::Start() {
    BuildRows();
    if (reopen_) {
        // Cleared at once, so that a later visit to the menu starts with the list closed.
        reopen_ = false;
        Open();
    } else {
        panel->SetEnabled(false);
    }
}

void SandboxPicker::BuildRows() {
    scenes_.clear();
    // The names are gathered before any row is made, because the layout below needs their count.
    for (const SandboxScene& s : SandboxScenes())
        if (engine().SceneExists(std::string(s.name))) scenes_.emplace_back(s.name);

    RectTransform& area = *list;
    const Vec2 size = area.size();
    const int count = static_cast<int>(scenes_.size());
    // Both divisions round up: 19 scenes give (19 + 9) / 10 = 2 columns and (19 + 1) / 2 = 10 rows
    // in each. The lower bound of 1 keeps an empty list from leading to a division by zero.
    const int columns = std::max(1, (count + kMaxRowsPerColumn - 1) / kMaxRowsPerColumn);
    rowsPerColumn_ = std::max(1, (count + columns - 1) / columns);
    const float gap = 12.0f;
    const float rowWidth = (size.x - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // A short list is spaced as if it had nine rows, so that a few rows do not stretch over the
    // whole area.
    const float pitch = size.y / static_cast<float>(std::max(rowsPerColumn_, 9));
    const float rowHeight = pitch - 6.0f;
    auto sprite = engine().assets().Get<Sprite>(rowSprite);
    rowSprite_ = sprite;
    selectedSprite_ = engine().assets().Get<Sprite>(selectedRowSprite);

    int index = 0;
    for (const SandboxScene& s : SandboxScenes()) {
        // Skipped scenes do not advance `index`, which therefore stays equal to the position in
        // scenes_.
        if (std::find(scenes_.begin(), scenes_.end(), s.name) == scenes_.end()) continue;
        const int column = index / rowsPerColumn_;
        const int line = index % rowsPerColumn_;
        Entity& row = scene().CreateEntity(std::string(s.name), &area.entity().transform());
        auto& rt = row.AddComponent<RectTransform>();
        // Rows hang from the top-left corner of the area, hence the negative y for lower lines.
        rt.anchorMin = rt.anchorMax = {0.0f, 1.0f};
        rt.pivot = {0.0f, 1.0f};
        rt.anchoredPosition = {static_cast<float>(column) * (rowWidth + gap), -static_cast<float>(line) * pitch};
        rt.sizeDelta = {rowWidth, rowHeight};
        auto& image = row.AddComponent<UiImage>();
        image.SetSprite(sprite);
        image.sliceBorder = 36.0f;
        image.sliceScale = 0.45f;
        auto& button = row.AddComponent<Button>();
        button.normalColor = kRowColor;
        const std::string name(s.name);
        // The listener holds its own copy of the name, as the click comes after this loop has
        // ended.
        button.onClick.AddListener(*this, [this, name] { OpenScene(name); });
        AddLabel(row, "Name", name, 22.0f, true, {1.0f, 0.86f, 0.36f, 1.0f}, {0, 0}, {0.36f, 1}, {18, 0}, {0, 0});
        // A description longer than its half of the row wraps onto a second line instead of running into the
        // next column.
        Text& description = AddLabel(row, "Description", std::string(s.description), 15.0f, false,
                                     {0.85f, 0.93f, 1.0f, 1.0f}, {0.36f, 0}, {1, 1}, {0, 0}, {-12, 0});
        description.wrap = true;
        rows_.emplace_back(image);
        ++index;
    }
}

void SandboxPicker::Update() {
    if (!open_) return;
    const Input& input = engine().input();
    const int count = static_cast<int>(scenes_.size());
    if (input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::Back)) {
        Close();
        return;
    }
    // With no scenes the upper bound of the clamp would be -1, below its lower bound, and there
    // would be no row to open.
    if (count == 0) return;
    int next = selected_;
    if (input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::W)) next -= 1;
    if (input.GetKeyDown(Key::Down) || input.GetKeyDown(Key::S)) next += 1;
    if (input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::A)) next -= rowsPerColumn_;
    if (input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::D)) next += rowsPerColumn_;
    // Steps past either end stop at the first or last row: with 19 scenes in columns of 10, Right
    // from index 12 gives 22 and selects 18.
    if (next != selected_) Select(std::clamp(next, 0, count - 1));
    // Comes after the move, so an arrow and Enter pressed in the same frame open the newly
    // selected row.
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space))
        OpenScene(scenes_[static_cast<size_t>(selected_)]);
}

void SandboxPicker::Open() {
    open_ = true;
    panel->SetEnabled(true);
    if (Canvas* menu = mainPanel.Get()) menu->SetEnabled(false);
    Select(0);
}

void SandboxPicker::Close() {
    open_ = false;
    panel->SetEnabled(false);
    if (Canvas* menu = mainPanel.Get()) menu->SetEnabled(true);
}

// The old row gets its plain sprite back before the new one is dressed, so selecting the same row
// again leaves it highlighted. The size checks cover an empty list, where Open still selects index
// 0.
void SandboxPicker::Select(int index) {
    // The keyboard's choice wears the bright button art, so it reads apart from a mouse hover.
    if (UiImage* old =
            selected_ < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(selected_)].Get() : nullptr)
        old->SetSprite(rowSprite_);
    selected_ = index;
    if (UiImage* now = index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)].Get() : nullptr)
        now->SetSprite(selectedSprite_);
}

void SandboxPicker::OpenScene(const std::string& sceneName) {
    // Made before the load starts: SandboxReturn marks its entity to be kept across loads, and so
    // it goes along into the demo scene.
    Entity& back = scene().CreateEntity("SandboxReturn");
    back.AddComponent<SandboxReturn>();
    // Through the loading screen, whose bar fills while the scene's art is made; straight in only for a
    // build without one.
    kit::SceneLoader& loader = kit::SceneLoader::Of(engine());
    // If the loader's Load returns false, the scene is loaded directly as well.
    if (engine().SceneExists(loader.loadingScene) && loader.Load(sceneName)) return;
    engine().LoadScene(sceneName);
}

}  // namespace ms::match
