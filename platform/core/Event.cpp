/*
 * Passes an event's handler call to the owner's scene, so that Event.h can do without Scene.h.
 */
#include "platform/core/Event.h"

#include "platform/core/Scene.h"

namespace ms::detail {

void InvokeAsOwner(Component& owner, const char* callback, void (*call)(void*), void* context) {
    owner.scene().Invoke(owner, callback, [&] { call(context); });
}

}  // namespace ms::detail
