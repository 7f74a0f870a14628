#pragma once
// The demo scenes a person can open from the start menu's sandbox picker, in the order it lists them,
// each with the one line the picker shows beside its name. Scenes that are not in this build (their
// scene file or registration is missing) are left out of the list when it is built.

#include <span>
#include <string_view>

namespace ms::match {

struct SandboxScene {
    std::string_view name;         ///< the scene's name, as `--scene` takes it
    std::string_view description;  ///< one line for the picker
};

/// Every demo scene the game knows of.
std::span<const SandboxScene> SandboxScenes();

}  // namespace ms::match
