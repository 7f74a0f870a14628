#pragma once
// The behaviour that owns the web requests in flight, on an entity named "WebRequests" that WebRequests
// makes on first use. It is an ordinary scene entity: a scene change destroys it, which cancels its
// requests without calling any of their callbacks.

#include "platform/core/Behaviour.h"

namespace ms {

class WebRequestsHost final : public Behaviour {};

}  // namespace ms
