#pragma once
// The GridSaves scene: a grid of coloured cells on screen. A click (or tap) on a cell steps its colour;
// the cell sprites follow the grid's change event. S (or the Save button) saves the cells as a numbered
// save file, L (or Load) loads the most recent save back, and `listText` lists the save files, newest
// first.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "ui/Grid.h"

namespace ms {

class SpriteRenderer;
class Text;

/// What one cell of the GridSaves scene holds: a colour number from 0 to GridSavesDemo::kColours - 1.
struct GridCell {
    int value = 0;
};

/// The saved form of the grid: its size and the cells' values column by column (x * height + y).
struct GridSaveData {
    int width = 0;
    int height = 0;
    std::vector<int> values;

    void Fields(FieldVisitor& v) {
        v.Field("width", width);
        v.Field("height", height);
        v.Field("values", values);
    }
};

class GridSavesDemo final : public Behaviour {
public:
    static constexpr int kColours = 5;

    int width = 8;
    int height = 5;
    float cellSize = 1.1f;
    /// The lower-left corner of cell (0, 0) in world units.
    Vec3 originPosition{-5.5f, -3.3f, 0.0f};
    Ref<Text> listText;
    Ref<Text> statusText;

    /// Saves the cells through SaveSystem.SaveObject (save, save_2, ...).
    void SaveGrid();
    /// Loads the most recent save back into the cells.
    void LoadGrid();
    /// Steps the colour of the cell under a screen point (pixels); false when no cell is there.
    bool ClickAt(Vec2 screen);

    Grid<GridCell>* grid() const { return grid_.get(); }
    static Color CellColor(int value);

    void Start() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    void ShowCell(int x, int y);
    void RefreshList();
    void SetStatus(const std::string& text);

    std::unique_ptr<Grid<GridCell>> grid_;
    std::vector<Ref<SpriteRenderer>> cellSprites_;  ///< column by column, like the grid
};

}  // namespace ms
