#pragma once
// Scene data as a whole: what scene files, templates and copies build (SceneBuilder.h) and the state dump
// (StateDump.h). New code includes the one it needs.

#include "platform/core/SceneBuilder.h"
#include "platform/core/StateDump.h"
