#pragma once
// Base of what a UI element draws (images, texts). A graphic fills its entity's rect; its colour is
// multiplied by a state tint that a button sets for its looks. An enabled graphic with `raycastTarget`
// catches pointers over its rect; the pointer's events then go to it or the nearest parent that listens.

#include <memory>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace ms {

class RectTransform;
class UiSystem;

/// Where one graphic draws this frame.
struct UiDrawContext {
    DrawList& list;
    const Mat4& localToScreen;  ///< the element's space to screen pixels
    Rect rect;                  ///< the element's rect in its own space
    float scaleFactor;          ///< screen pixels per UI unit
    UiSystem& system;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// Multiplied with `color` when drawing; buttons set it from their state. Not scene data.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    RectTransform* rectTransform() const;
    /// Appends this graphic's triangles (screen pixels) to the context's draw list.
    virtual void DrawUi(UiDrawContext& context) = 0;

    void Fields(FieldVisitor& v) override;

protected:
    /// The colour drawn: `color` times the state tint.
    Color DrawColor() const { return color * stateTint_; }
    /// Appends a quad covering `local` (a rect in the element's space) with the texture region
    /// `uvTopLeft`-`uvBottomRight` (v grows downwards, as in images).
    static void AddQuad(UiDrawContext& context, const Rect& local, const std::shared_ptr<const Texture>& texture,
                        Vec2 uvTopLeft, Vec2 uvBottomRight, Color color);

private:
    Color stateTint_ = Color::White();
};

}  // namespace ms
