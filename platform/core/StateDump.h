#pragma once
// The state dump that headless runs write and tests compare: {"frame", "time", "scene", "entities": [{path,
// name, tag, layer, active, activeInHierarchy, position, localPosition, rotation, scale, components: [{type,
// enabled, fields}]}]}.

#include <string>

namespace ms {

class Engine;
class Entity;

/// Every entity of the live scene, pretty-printed.
std::string DumpState(Engine& engine);
/// One entity in the dump's format, on one line (tests read it).
std::string DumpEntity(const Entity& entity);

}  // namespace ms
