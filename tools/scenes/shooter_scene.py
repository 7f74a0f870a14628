#!/usr/bin/env python3
"""Writes assets/scenes/Shooter.json, the aiming player's arena, and the templates its asset table names.

The player (W A S D, mouse aim, hold the left button to fire) stands in a walled arena with four blocks of
cover; waves of chasing zombies and aiming gunmen come in through the gates in the middle of each wall.
Run from the repository root: python3 tools/scenes/shooter_scene.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

CAMERA_SIZE = 75.0              # half the view's height in world units; the view is about 267 x 150
ARENA_MIN, ARENA_MAX = [-116.0, -62.0], [116.0, 50.0]   # where characters' feet may stand
WALL = 6.0                      # thickness of the outer walls
GATE_HALF = 14.0                # half the width of a gate in the middle of each wall
FLOOR = [0.85, 0.8, 0.62, 1]   # tints the kit's grass towards a trodden yard
WALL_COLOR = [0.75, 0.72, 0.7, 1]
BRICK = 6.0                     # world units of one repeat of the brick tile
COVER_COLOR = [0.9, 0.85, 0.8, 1]
BACKGROUND = [0.1, 0.1, 0.11, 1]
COVERS = [(-60, 24, 20, 8), (60, 24, 20, 8), (-60, -36, 20, 8), (60, -36, 20, 8)]
# A character's solid collider: around its body, clear of its muzzle (7.5 units from the aim pivot).
COLLIDER = {"type": "CircleCollider", "radius": 3.6, "offset": [0, 5]}


def sprite_box(name, cx, cy, w, h, color, order, tag=None, solid=False):
    # The gallery's brick tile is one world unit at scale 1; it repeats every BRICK units of the wall.
    e = {"name": name, "position": [cx, cy, 0], "scale": [w, h, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "art/gallery/bricks", "color": color, "sortingOrder": order},
        {"type": "TextureRepeat", "scale": [max(1.0, w / BRICK), max(1.0, h / BRICK)]}]}
    if tag:
        e["tag"] = tag
    if solid:
        e["components"] += [{"type": "Body2D", "bodyType": "static"}, {"type": "BoxCollider", "size": [1, 1]}]
    return e


def body(sheet, order=0, color=None):
    renderer = {"type": "MeshRenderer", "material": f"bodyparts/{sheet}.png", "sortingOrder": order}
    if color:
        renderer["color"] = color
    return {"name": "Body", "components": [{"type": "MeshFilter"}, renderer]}


def floor():
    w, h = ARENA_MAX[0] - ARENA_MIN[0] + 8, ARENA_MAX[1] - ARENA_MIN[1] + 14
    # The kit's floor tile is 128 pixels, 8 world units at scale 1; repeated about every 24 units.
    return {"name": "Floor", "position": [(ARENA_MIN[0] + ARENA_MAX[0]) / 2, (ARENA_MIN[1] + ARENA_MAX[1] + 12.5) / 2, 0],
            "scale": [w / 8, h / 8, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "art/kit/floor", "color": FLOOR, "sortingOrder": -32000},
                {"type": "TextureRepeat", "scale": [w / 24, h / 24]}]}


def particles(name, material, frames, order, handler):
    table = [{"position": [64 * i, 0], "size": [64, 64]} for i in range(frames)]
    return {"name": name, "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": material, "sortingOrder": order},
        {"type": "MeshParticleSystem", "frames": table}, {"type": handler}]}


def walls():
    out = []
    x0, x1 = ARENA_MIN[0] - 3.6, ARENA_MAX[0] + 3.6
    y0, y1 = ARENA_MIN[1] - 1.5, ARENA_MAX[1] + 11.0   # feet stand low in a character's collider
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    t = WALL
    # Top and bottom walls, each in two pieces around its gate.
    for name, y in [("Top", y1 + t / 2), ("Bottom", y0 - t / 2)]:
        left_w = (cx - GATE_HALF) - (x0 - t)
        out.append(sprite_box(f"Wall{name}L", x0 - t + left_w / 2, y, left_w, t, WALL_COLOR, -400, "Wall", True))
        out.append(sprite_box(f"Wall{name}R", x1 + t - left_w / 2, y, left_w, t, WALL_COLOR, -400, "Wall", True))
    for name, x in [("Left", x0 - t / 2), ("Right", x1 + t / 2)]:
        low_h = (cy - GATE_HALF) - y0
        out.append(sprite_box(f"Wall{name}B", x, y0 + low_h / 2, t, low_h, WALL_COLOR, -400, "Wall", True))
        out.append(sprite_box(f"Wall{name}T", x, y1 - low_h / 2, t, low_h, WALL_COLOR, -400, "Wall", True))
    for i, (x, y, w, h) in enumerate(COVERS):
        out.append(sprite_box(f"Cover{i + 1}", x, y, w, h, COVER_COLOR, -400, "Wall", True))
    return out


def ui_rect(anchor, pivot, pos, size, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor_max or anchor, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def text(name, rect, value, size, color, alignment=4, bold=True):
    return {"name": name, "components": [rect, {"type": "Text", "text": value, "fontSize": size, "bold": bold,
                                                "alignment": alignment, "color": color}]}


def ui():
    stretch = lambda: ui_rect([0, 0], [0.5, 0.5], [0, 0], [0, 0], anchor_max=[1, 1])
    image = lambda color, extra=None: {"type": "UiImage", "color": color, "raycastTarget": False, **(extra or {})}
    # Right of the corner where a scene opened from the sandbox list shows its BACK button (150 wide).
    bar = {"name": "HealthBar", "components": [ui_rect([0, 1], [0, 1], [190, -22], [500, 26]),
                                               {"type": "PlayerHealthBar"}], "children": [
        {"name": "frame", "components": [ui_rect([0, 0], [0.5, 0.5], [0, 0], [10, 10], anchor_max=[1, 1]),
                                         image([0.02, 0.02, 0.04, 1], {"sprite": "ui/rounded", "sliceBorder": 24,
                                                                       "sliceScale": 0.3})]},
        {"name": "background", "components": [stretch(), image([0.28, 0.06, 0.08, 1])]},
        {"name": "bar", "components": [stretch(), image([0.86, 0.16, 0.2, 1])]},
        {"name": "damagedBarTemplate", "active": False,
         "components": [ui_rect([0, 0.5], [0, 0.5], [0, 0], [500, 26]), image([1, 0.93, 0.72, 1])]},
        text("Label", stretch(), "HEALTH", 16, [1, 1, 1, 0.9]),
    ]}
    return {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                          "matchWidthOrHeight": 0.5}], "children": [
        bar,
        text("WaveLabel", ui_rect([1, 1], [1, 1], [-28, -20], [600, 30]), "WAVE 0", 24, [1, 0.95, 0.8, 1], 5),
        {"name": "MessagePlate", "components": [
            ui_rect([0.5, 0.5], [0.5, 0.5], [0, 120], [1100, 72]),
            image([0.05, 0.06, 0.08, 0.72], {"sprite": "ui/rounded", "sliceBorder": 24, "sliceScale": 0.3,
                                             "enabled": False})], "children": [
            text("Message", stretch(), "", 40, [1, 0.9, 0.6, 1])]},
        text("Hint", ui_rect([0.5, 0], [0.5, 0], [0, 8], [1200, 26]),
             "W A S D: move     mouse: aim     hold the left button: fire     R (after a death): again", 16,
             [0.85, 0.85, 0.9, 0.85], 4, False),
    ]}


def character(name, x, y, components, sheet, tag=None, color=None):
    e = {"name": name, "position": [x, y, 0], "components": components + [
        {"type": "Body2D", "bodyType": "kinematic"}, COLLIDER], "children": [body(sheet, color=color)]}
    if tag:
        e["tag"] = tag
    return e


def scene():
    return {
        "settings": {"gravity": [0, 0]},
        "entities": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "clearFlags": 1,
                 "backgroundColor": BACKGROUND}]},
            {"name": "Assets", "components": [
                {"type": "GameAssets", "enemyTemplate": "template:ShooterZombie",
                 "enemyAimTemplate": "template:ShooterGunman",
                 "flyingBodyTemplate": "template:ShooterZombieBody",
                 "enemyFlyingBodyTemplate": "template:ShooterMarineBody",
                 "tracerMaterial": "art/effects/tracer"}]},
            floor(),
            particles("Footprints", "art/effects/footprint", 1, -31000, "FootprintParticleSystemHandler"),
            particles("Dirt", "art/kit/dirt", 9, -300, "DirtParticleSystemHandler"),
        ] + walls() + [
            character("Player", 0, -8, [
                {"type": "CharacterAim_Base"}, {"type": "PlayerAim"}, {"type": "ShooterGun"},
                {"type": "MeshParticleSystem_Testing", "characterAimHandler": "Player#CharacterAim_Base"},
                {"type": "AudioSource", "clip": "sound/shot", "volume": 0.5},
                {"type": "ShotSound", "audioSource": "Player#AudioSource"}],
                "marine", tag="Player"),
            {"name": "Game", "components": [
                {"type": "ShooterGame", "player": "Player#PlayerAim", "healthBar": "UI/HealthBar#PlayerHealthBar",
                 "waveLabel": "UI/WaveLabel#Text", "messageLabel": "UI/MessagePlate/Message#Text",
                 "arenaMin": ARENA_MIN, "arenaMax": ARENA_MAX, "gateHalfWidth": GATE_HALF - 4,
                 "chaseHitDamage": 2},
                {"type": "ShooterTracks"}]},
            ui(),
        ],
    }


def flying(name, sheet, anim_type, color=None):
    return {"name": name, "components": [
        {"type": "UnitShowcase", "animationType": anim_type, "direction": "Down", "replayDelay": 10}],
        "children": [body(sheet, order=50, color=color)]}


TEMPLATES = {
    "ShooterZombie": character("ShooterZombie", 0, 0, [{"type": "EnemyBase"}, {"type": "Enemy"}], "zombie",
                               tag="Enemy"),
    "ShooterGunman": character("ShooterGunman", 0, 0, [
        {"type": "CharacterAim_Base"}, {"type": "EnemyAim"},
        {"type": "MeshParticleSystem_Testing", "characterAimHandler": ".#CharacterAim_Base"},
        # Quieter than the player's gun: a wave may hold several gunmen firing at once.
        {"type": "AudioSource", "clip": "sound/shot", "volume": 0.25},
        {"type": "ShotSound", "audioSource": ".#AudioSource"}],
        "marine", tag="Enemy", color=[1, 0.62, 0.55, 1]),
    "ShooterZombieBody": flying("ShooterZombieBody", "zombie", "dZombie_Hit"),
    "ShooterMarineBody": flying("ShooterMarineBody", "marine", "dMarine_Attack"),
}


def main():
    (ROOT / "assets/scenes/Shooter.json").write_text(json.dumps(scene(), indent=1) + "\n")
    for name, data in TEMPLATES.items():
        (ROOT / f"assets/templates/{name}.json").write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
