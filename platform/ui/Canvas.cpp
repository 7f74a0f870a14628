/*
 * Works out how many screen pixels one UI unit takes and converts between the two spaces. Sizes
 * and point conversions all go through scaleFactor(), which defers to the outermost canvas so that
 * nested canvases share one scale. Creation registers the canvas with the UI system and keeps the
 * index it returns.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/UiSystem.h"

namespace ms {

const Canvas& Canvas::rootCanvas() const {
    // The walk goes on to the top of the hierarchy, so the last canvas found wins, not the
    // nearest.
    const Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->entity().GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::IsRootCanvas() const { return &rootCanvas() == this; }

Vec2 Canvas::screenSize() const {
    // Without a linked UI system the configured window size stands in.
    if (system_) return system_->screenSize();
    return {static_cast<float>(engine().config().width), static_cast<float>(engine().config().height)};
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (&root != this) return root.scaleFactor();
    float s = 1.0f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        s = constantScaleFactor;
    } else {
        Vec2 screen = screenSize();
        if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
            // Blending the logarithms keeps the mix fair: a screen twice as wide and half as high as the
            // reference reads as scale 1 at a match of 0.5.
            float logW = std::log2(screen.x / referenceResolution.x);
            float logH = std::log2(screen.y / referenceResolution.y);
            // At a match of 0.5, a 2560x720 screen against 1280x720 gives logarithms 1 and 0, so
            // the scale is 2^0.5, about 1.41.
            s = std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
        }
    }
    // Callers divide by this, so zero, negative, tiny or non-finite results become 1.
    return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    float s = scaleFactor();
    // With a 1920x1080 screen at scale 1.5, the point (300, 180) becomes (200, 600).
    return {screen.x / s, (screenSize().y - screen.y) / s};
}

void Canvas::Fields(FieldVisitor& v) {
    v.Field("scaleMode", scaleMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", constantScaleFactor);
    v.Field("sortingOrder", sortingOrder);
    // Derived from the other values, so it is written for viewers and not read back.
    if (!v.IsReading()) {
        float current = scaleFactor();
        v.Field("currentScaleFactor", current);
    }
}

void Canvas::OnCreate() { creationIndex_ = system_.Register(*this); }

void Canvas::OnDestroy() { system_.Unregister(*this); }

}  // namespace ms
