#pragma once
// Layer masks now live in core, where the 3D physics shares them.
#include "platform/core/LayerMask.h"
