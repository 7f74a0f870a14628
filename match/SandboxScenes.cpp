/*
 * Holds the fixed table of demo scenes and hands out a view of it. Each name has to match the
 * engine's scene name exactly, since the picker both checks for the scene and loads it by that
 * string.
 */
#include "match/SandboxScenes.h"

#include <array>

namespace ms::match {

// The table has static storage, so the span and the string views in it stay valid after the call
// and callers need not copy them.
std::span<const SandboxScene> SandboxScenes() {
    // The array takes its length from the entries, so a new scene needs just a line here. The
    // picker's grid follows the count: a 21st available scene would give it a third column.
    static constexpr std::array kScenes{
        SandboxScene{"Gallery", "Sprites, meshes, text, sound and buttons of the engine"},
        SandboxScene{"Skeletons", "The marine and the walker with every skeletal animation"},
        SandboxScene{"FiringRange", "The marine alone on the match's level: run, jump, shoot"},
        SandboxScene{"PhysicsDrop", "Boxes and balls falling onto the ground"},
        SandboxScene{"BodyParts", "Body-part characters in every animation and direction"},
        SandboxScene{"Kit", "Shells, blood, particles, shakes, tooltips: click to try"},
        SandboxScene{"HealthBar", "A health bar whose lost pieces fall away"},
        SandboxScene{"Shooter", "Aim with the mouse and hold to fire against waves"},
        SandboxScene{"Brawler", "Punch and kick the zombies that close in"},
        SandboxScene{"WeaponSwap", "Punch, pistol, sword and shotgun on T, Y, U and I"},
        SandboxScene{"Platformer", "Jump across the gaps; fall and start again"},
        SandboxScene{"ClickToMove", "The marine walks to where you click"},
        SandboxScene{"Inventory", "Pick items up, use them and drop them"},
        SandboxScene{"KeysAndDoors", "Collect coloured keys to open their doors"},
        SandboxScene{"Windows", "Windows with buttons, tooltips and dragging"},
        SandboxScene{"GridSaves", "Click cells of a grid, save with S, load with L"},
        SandboxScene{"Web", "A text and a picture fetched over HTTP"},
        SandboxScene{"FirstPerson", "A 3D level to walk and hookshot through"},
        SandboxScene{"MeshParticles", "Walk to leave dirt and footprints, fire to throw shells"},
    };
    return kScenes;
}

}  // namespace ms::match
