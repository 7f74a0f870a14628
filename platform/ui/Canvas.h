#pragma once
// A UI panel over the whole screen. Its entity's children are its elements, laid out in UI units: the
// canvas's own space has its origin at the screen's lower-left corner, y up, and is the screen's size
// divided by the scale factor. Canvases are drawn in order of `sortingOrder` (higher on top; equal ones
// in the order they were created). A disabled canvas, or one on an inactive entity, is neither drawn nor
// hit. A canvas inside another canvas is a plain element of the outer one (its scale and order unused),
// which can still be switched off as a whole.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SubsystemLink.h"

namespace ms {

class UiSystem;

enum class CanvasScaleMode : int {
    ConstantPixelSize = 0,    ///< `scaleFactor` pixels per UI unit
    ScaleWithScreenSize = 1,  ///< the reference resolution fills the screen, blended by `matchWidthOrHeight`
};

class Canvas final : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// The screen size, in UI units, that the layout was made for.
    Vec2 referenceResolution{1280.0f, 720.0f};
    /// 0 follows the screen's width, 1 its height, between blends the two (geometrically).
    float matchWidthOrHeight = 0.5f;
    /// Pixels per UI unit in ConstantPixelSize mode.
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    /// Screen pixels per UI unit (of the outermost canvas).
    float scaleFactor() const;
    /// The canvas in UI units (the screen's size over the scale factor).
    Vec2 size() const;
    /// The screen in pixels.
    Vec2 screenSize() const;
    /// True unless another canvas encloses this one.
    bool IsRootCanvas() const;
    /// The outermost canvas at or above this one.
    const Canvas& rootCanvas() const;
    /// Converts a screen point (pixels, top-left origin) into canvas space (UI units, lower-left origin).
    Vec2 ScreenToCanvas(Vec2 screen) const;
    uint64_t creationIndex() const { return creationIndex_; }

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    SubsystemLink<UiSystem> system_;
    uint64_t creationIndex_ = 0;
};

}  // namespace ms
