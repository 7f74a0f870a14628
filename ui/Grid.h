#pragma once
// A grid of width x height square cells on the world's XY plane; cell (0, 0) has its outer (lower-left)
// corner at originPosition. Each cell holds a shared object of the cell type, or none. World positions map
// to cells by rounding down, so a position on a border belongs to the cell to its right or above, and one
// left of or below the origin to negative coordinates. Every set of a cell inside the grid raises
// OnGridObjectChanged once, so visuals can follow; outside the grid sets do nothing and gets give none.

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace ms {

/// The cell whose object changed.
struct OnGridObjectChangedEventArgs {
    int x = 0;
    int y = 0;
};

template <class TGridObject>
class Grid {
public:
    using CreateGridObject = std::function<std::shared_ptr<TGridObject>(Grid& grid, int x, int y)>;

    /// Raised with the grid as sender by every set inside the grid and by TriggerGridObjectChanged.
    Event<OnGridObjectChangedEventArgs, Grid> OnGridObjectChanged{"OnGridObjectChanged"};

    /// Fills every cell from `createGridObject`, column by column ((0, 0), (0, 1), ..., (1, 0), ...),
    /// without change events. Throws std::invalid_argument for a negative size or a cell size that is
    /// not a positive number, and for an origin that is not finite.
    Grid(int width, int height, float cellSize, Vec3 originPosition, const CreateGridObject& createGridObject)
        : width_(width), height_(height), cellSize_(cellSize), originPosition_(originPosition) {
        if (width < 0 || height < 0)
            throw std::invalid_argument("Grid: the size " + std::to_string(width) + " x " + std::to_string(height) +
                                        " is negative");
        if (!std::isfinite(cellSize) || cellSize <= 0.0f)
            throw std::invalid_argument("Grid: the cell size must be a positive number");
        if (!std::isfinite(originPosition.x) || !std::isfinite(originPosition.y) || !std::isfinite(originPosition.z))
            throw std::invalid_argument("Grid: the origin must be a finite position");
        gridArray_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        if (!createGridObject) return;
        for (int x = 0; x < width_; ++x)
            for (int y = 0; y < height_; ++y) gridArray_[Index(x, y)] = createGridObject(*this, x, y);
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    float GetCellSize() const { return cellSize_; }

    /// The corner of cell (x, y) nearest the origin, for any integers (no range check).
    Vec3 GetWorldPosition(int x, int y) const {
        return Vec3{static_cast<float>(x), static_cast<float>(y), 0.0f} * cellSize_ + originPosition_;
    }
    /// The cell under a world position, rounded towards minus infinity; z is ignored, no range check.
    /// A position that is not finite, or too far for an int, gives INT_MIN or INT_MAX (outside the grid).
    void GetXY(Vec3 worldPosition, int& x, int& y) const {
        x = FloorToInt((worldPosition.x - originPosition_.x) / cellSize_);
        y = FloorToInt((worldPosition.y - originPosition_.y) / cellSize_);
    }

    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    /// Stores `value` in the cell and raises the change event; outside the grid nothing happens.
    void SetGridObject(int x, int y, std::shared_ptr<TGridObject> value) {
        if (!IsInside(x, y)) return;
        gridArray_[Index(x, y)] = std::move(value);
        TriggerGridObjectChanged(x, y);
    }
    void SetGridObject(Vec3 worldPosition, std::shared_ptr<TGridObject> value) {
        int x = 0, y = 0;
        GetXY(worldPosition, x, y);
        SetGridObject(x, y, std::move(value));
    }
    /// The cell's object; none outside the grid.
    std::shared_ptr<TGridObject> GetGridObject(int x, int y) const {
        return IsInside(x, y) ? gridArray_[Index(x, y)] : nullptr;
    }
    std::shared_ptr<TGridObject> GetGridObject(Vec3 worldPosition) const {
        int x = 0, y = 0;
        GetXY(worldPosition, x, y);
        return GetGridObject(x, y);
    }

    /// Raises the change event for a cell whose object was changed in place (no range check).
    void TriggerGridObjectChanged(int x, int y) {
        if (OnGridObjectChanged.HandlerCount() > 0) OnGridObjectChanged.Raise(this, OnGridObjectChangedEventArgs{x, y});
    }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
    }

    /// Converting a float outside int's range (or NaN) to int is undefined; outside data meets it here.
    static int FloorToInt(float value) {
        double f = std::floor(static_cast<double>(value));
        if (std::isnan(f) || f <= static_cast<double>(INT_MIN)) return INT_MIN;
        if (f >= static_cast<double>(INT_MAX)) return INT_MAX;
        return static_cast<int>(f);
    }

    int width_;
    int height_;
    float cellSize_;
    Vec3 originPosition_;
    /// Column by column: cell (x, y) at x * height + y.
    std::vector<std::shared_ptr<TGridObject>> gridArray_;
};

}  // namespace ms
