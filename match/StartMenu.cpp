/*
 * Swaps two canvases by their enabled flags; Start only disables otherCanvas, so canvas has to be
 * enabled beforehand.
 */
#include "match/StartMenu.h"

#include "platform/core/FieldVisitor.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

void StartMenu::Fields(FieldVisitor& v) {
    v.Field("canvas", canvas);
    v.Field("otherCanvas", otherCanvas);
}

void StartMenu::Start() { otherCanvas->SetEnabled(false); }

void StartMenu::ButtonClick() {
    otherCanvas->SetEnabled(true);
    canvas->SetEnabled(false);
}

}  // namespace ms::match
