#!/usr/bin/env python3
"""Writes assets/scenes/MeshParticles.json, the demo of the mesh particle handlers.

An aiming marine walks with W A S D and fires at the mouse while the left button is held. Walking kicks up
dirt puffs and leaves footprints that stay; every shot draws a tracer and a muzzle flash and throws a spent
shell. Puffs, footprints and shells are each one quad of a shared mesh, however many there are.
Run from the repository root: python3 tools/scenes/mesh_particles.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

CAMERA_SIZE = 32.0  # half the view's height in world units; the marine is about 12 units tall
SOIL = [0.36, 0.29, 0.2, 1]
DIRT_FRAMES = 9     # eight shown, and the ninth the last update of a puff asks for


def frames(count, size):
    return [{"position": [size * i, 0], "size": [size, size]} for i in range(count)]


def particles(name, material, frame_count, frame_size, order, handler):
    return {"name": name, "components": [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "material": material, "sortingOrder": order},
        {"type": "MeshParticleSystem", "frames": frames(frame_count, frame_size)},
        handler]}


def text(name, y, size, content, color, bold=False):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, y], "sizeDelta": [1100, size * 1.6]},
        {"type": "Text", "text": content, "fontSize": size, "bold": bold, "alignment": 4, "color": color}]}


def scene():
    player = {"name": "Player", "position": [0, -6, 0], "components": [
        {"type": "CharacterAim_Base"},
        {"type": "PlayerAim"},
    ], "children": [
        {"name": "Body", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": "bodyparts/marine.png", "sortingOrder": 0}]},
        # The camera follows the marine, so the trail of footprints shows where it has been.
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -10], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "backgroundColor": SOIL}]},
    ]}
    return {"entities": [
        {"name": "Assets", "components": [{"type": "GameAssets", "tracerMaterial": "art/effects/tracer"}]},
        particles("Footprints", "art/effects/footprint", 1, 64, -30000, {"type": "FootprintParticleSystemHandler"}),
        particles("Dirt", "art/kit/dirt", DIRT_FRAMES, 64, 15000, {"type": "DirtParticleSystemHandler"}),
        {"name": "Shells", "components": [
            {"type": "MeshParticleSystem_Testing", "characterAimHandler": "Player#CharacterAim_Base"}]},
        player,
        {"name": "Walker", "components": [{"type": "MeshParticlesDemo", "character": "Player#CharacterAim_Base"}]},
        {"name": "UI", "components": [
            {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], "children": [
            text("Title", -20, 30, "Mesh particles", [1, 1, 1, 1], bold=True),
            text("Hint", -62, 18, "W A S D walk: dirt and footprints.  Aim with the mouse, hold the left button "
                 "to fire: tracers, flashes and shells.", [1, 0.93, 0.8, 1]),
        ]},
    ]}


if __name__ == "__main__":
    path = ROOT / "assets/scenes/MeshParticles.json"
    path.write_text(json.dumps(scene(), indent=1) + "\n")
