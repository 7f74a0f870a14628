#include "ui/Tooltip.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/kit/ClickHandler.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ms {

Ref<Tooltip> Tooltip::instance;

namespace {

Tooltip::StringFunc Always(std::string text) {
    return [text = std::move(text)] { return text; };
}

Entity& ChildNamed(const Component& owner, const char* name) {
    Transform* child = owner.transform().Find(name);
    if (!child) throw MissingReference("Tooltip on \"" + owner.entity().Path() + "\" has no child \"" + name + "\"");
    return child->entity();
}

}  // namespace

void Tooltip::ShowTooltip_Static(const std::string& tooltipString) { instance->ShowTooltip(tooltipString); }

void Tooltip::ShowTooltip_Static(StringFunc getTooltipStringFunc) {
    instance->ShowTooltip(std::move(getTooltipStringFunc));
}

void Tooltip::HideTooltip_Static() { instance->HideTooltip(); }

void Tooltip::AddTooltip(Transform& transform, const std::string& tooltipString) {
    AddTooltip(transform, Always(tooltipString));
}

void Tooltip::AddTooltip(Transform& transform, StringFunc getTooltipStringFunc) {
    auto* handler = transform.entity().GetComponent<kit::ClickHandler>();
    if (!handler) return;
    handler->pointerEnterTooltipAction = [func = std::move(getTooltipStringFunc), element = Ref(*handler)] {
        ShowTooltip_Static(func);
        instance->shownBy_ = element;
    };
    handler->pointerExitTooltipAction = [] { HideTooltip_Static(); };
}

void Tooltip::OnCreate() {
    instance = *this;
    backgroundRectTransform_ = ChildNamed(*this, "background").Require<RectTransform>();
    tooltipText_ = ChildNamed(*this, "text").Require<Text>();
    HideTooltip();
}

void Tooltip::ShowTooltip(const std::string& tooltipString) { ShowTooltip(Always(tooltipString)); }

void Tooltip::ShowTooltip(StringFunc getTooltipStringFunc) {
    entity().SetActive(true);
    transform().SetAsLastSibling();
    getTooltipStringFunc_ = std::move(getTooltipStringFunc);
    shownBy_.Reset();
    // At once, so the first frame shown already has the right text, size and place.
    Update();
}

void Tooltip::HideTooltip() { entity().SetActive(false); }

void Tooltip::SetText(const std::string& tooltipString) {
    Text& label = *tooltipText_;
    label.text = tooltipString;
    const Vec2 textSize{label.preferredWidth(), label.preferredHeight()};
    backgroundRectTransform_->sizeDelta = textSize + Vec2{kPadding, kPadding};
    // The text's own box is its content, so whatever its alignment it sits inside the padding.
    if (auto* textRect = label.GetComponent<RectTransform>()) textRect->sizeDelta = textSize;
}

void Tooltip::Update() {
    // An element destroyed or hidden under the pointer never hears it leave; its text may read a
    // behaviour that is gone with it, so stop before asking.
    if (shownBy_.WasSet() && !(shownBy_ && shownBy_->IsActiveAndEnabled())) {
        HideTooltip();
        return;
    }
    FollowMouse();
    std::string shown;
    try {
        if (getTooltipStringFunc_) shown = getTooltipStringFunc_();
    } catch (...) {
        // Reported once by the dispatcher, not again every frame, and no stale text stays up.
        HideTooltip();
        throw;
    }
    SetText(shown);
    RectTransform& self = rectTransform();
    const Vec2 panel = canvasRectTransform->size();
    const Vec2 background = backgroundRectTransform_->size();
    Vec2 at = self.anchoredPosition;
    if (at.x + background.x > panel.x) at.x = panel.x - background.x;
    if (at.y + background.y > panel.y) at.y = panel.y - background.y;
    self.anchoredPosition = at;
}

void Tooltip::FollowMouse() {
    RectTransform& self = rectTransform();
    Transform* parent = transform().parent();
    auto* parentRect = parent ? parent->entity().GetComponent<RectTransform>() : nullptr;
    if (!parentRect)
        throw MissingReference("Tooltip on \"" + entity().Path() + "\" needs a parent with a RectTransform");
    Vec2 local;
    if (!parentRect->ScreenPointToLocalPoint(engine().input().pointerPosition(), local)) return;
    // The point in the parent's space is where the pivot goes; the anchored position counts from the
    // anchors' reference point, so take that off.
    const Rect room = parentRect->rect();
    const Vec2 blend{self.anchorMin.x + (self.anchorMax.x - self.anchorMin.x) * self.pivot.x,
                     self.anchorMin.y + (self.anchorMax.y - self.anchorMin.y) * self.pivot.y};
    self.anchoredPosition = local - Vec2{room.x + blend.x * room.width, room.y + blend.y * room.height};
}

RectTransform& Tooltip::backgroundRectTransform() const { return *backgroundRectTransform_; }

RectTransform& Tooltip::rectTransform() const { return Require<RectTransform>(); }

bool Tooltip::IsShown() const { return entity().activeSelf(); }

const std::string& Tooltip::text() const { return tooltipText_->text; }

void Tooltip::Fields(FieldVisitor& v) {
    v.Field("uiCamera", uiCamera);
    v.Field("canvasRectTransform", canvasRectTransform);
    if (v.IsReading()) return;
    v.Field("tooltipText", tooltipText_);
    v.Field("shownBy", shownBy_);
    v.Field("backgroundRectTransform", backgroundRectTransform_);
    bool shown = IsShown();
    v.Field("isShown", shown);
    std::string shownText = tooltipText_ ? tooltipText_->text : std::string{};
    v.Field("text", shownText);
}

}  // namespace ms
