#!/usr/bin/env python3
"""Writes assets/scenes/BodyParts.json, the body-part kit's demo scene, and the templates its asset table names.

A labelled grid of characters plays every animation type of the kit in all eight directions; below it three
marines aim and fire the composite weapons, two characters jump, and in the arena a brawler that walks with the
keys and punches towards the mouse meets the kit's zombies. A grid of 136 characters is easier to keep as code.
Run from the repository root: python3 tools/scenes/bodyparts_scene.py
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from brawler_scene import ROOT, body, panel  # noqa: E402
from brawler_scene import label as world_label  # noqa: E402

DIRECTIONS = ["Right", "UpRight", "Up", "UpLeft", "Left", "DownLeft", "Down", "DownRight"]
# Two blocks of eight rows: the bare-handed and web-slinging player, then the marine, the sword and the zombie.
BLOCKS = [
    [("dBareHands_Idle", "brawler"), ("dBareHands_Walk", "brawler"), ("dBareHands_PunchQuick", "brawler"),
     ("dBareHands_KickQuick", "brawler"), ("Spiderman_ShootWebZip", "brawler"), ("Spiderman_WebZipFlying", "brawler"),
     ("Spiderman_Sliding", "brawler"), ("dMarine_Idle", "marine")],
    [("dMarine_Walk", "marine"), ("dMarine_Attack", "marine"), ("dSwordTwoHandedBack_Sword", "brawler"),
     ("dSwordTwoHandedBack_Sword2", "brawler"), ("dZombie_Idle", "zombie"), ("dZombie_Walk", "zombie"),
     ("dZombie_Attack", "zombie"), ("dZombie_Hit", "zombie")],
]

CAMERA_SIZE = 90.0           # half the view's height in world units; the view is 320 x 180
CELL_W, ROW_H = 15.0, 15.5    # a character is about 12 units tall and 7 wide
TOP_ROW_Y = 62.0             # feet of the first row
BLOCK_CELL_X = [-116.0, 44.0]  # centre of each block's first column
BACKGROUND = [0.42, 0.55, 0.38, 1]
TEXT = [1.0, 1.0, 0.94, 1]
DIM_TEXT = [0.86, 0.92, 0.8, 1]
ARENA_MIN, ARENA_MAX = [8.0, -88.0], [156.0, -58.0]


def label(name, text, x, y, size=5.0, alignment=4, color=TEXT, bold=True):
    return world_label(name, text, x, y, size=size, color=color, bold=bold, alignment=alignment, order=200)


def showcase(name, x, y, sheet, **fields):
    return {"name": name, "position": [x, y, 0], "components": [{"type": "UnitShowcase", **fields}],
            "children": [body(sheet)]}


def grid():
    entities = []
    for b, rows in enumerate(BLOCKS):
        x0 = BLOCK_CELL_X[b]
        entities.append(panel(f"Backdrop{b + 1}", [x0 - 42, TOP_ROW_Y - 7 * ROW_H - 3], [x0 + 7 * CELL_W + 8, TOP_ROW_Y + 20],
                              [0.3, 0.42, 0.27, 0.55]))
        for j, d in enumerate(DIRECTIONS):
            entities.append(label(f"Header{b + 1}{d}", d, x0 + j * CELL_W, TOP_ROW_Y + 16, size=4.4, color=DIM_TEXT))
        for i, (anim_type, sheet) in enumerate(rows):
            y = TOP_ROW_Y - i * ROW_H
            entities.append(label(f"Label_{anim_type}", anim_type, x0 - 7, y + 5, size=4.5, alignment=5))
            cells = [showcase(d, x0 + j * CELL_W, y, sheet, animationType=anim_type, direction=d,
                              replayDelay=0.45) for j, d in enumerate(DIRECTIONS)]
            entities.append({"name": anim_type, "children": cells})
    return [{"name": "Grid", "children": entities}]


def singles():
    y = -80.0
    out = [panel("SinglesBackdrop", [-158, -89], [2, -56], [0.3, 0.42, 0.27, 0.55])]
    for i, (weapon, x) in enumerate([("Pistol", -138.0), ("Shotgun", -106.0), ("Rifle", -74.0)]):
        out.append({"name": f"Weapon{weapon}", "position": [x, y, 0], "components": [
            {"type": "WeaponShowcase", "weapon": weapon, "orbitRadius": 14.0, "orbitSpeed": 55.0,
             "startAngle": 120.0 * i + 20.0, "shootInterval": 0.7 + 0.15 * i}], "children": [body("marine")]})
        out.append(label(f"WeaponLabel{weapon}", f"composite weapon: {weapon}", x, y - 6.5, size=3.8, color=DIM_TEXT))
    for name, x in [("dBareHands_JumpRight", -40.0), ("dBareHands_JumpLeft", -16.0)]:
        out.append(showcase(name, x, y, "brawler", animation=name, replayDelay=0.6))
        out.append(label(f"Label_{name}", name, x, y - 6.5, size=3.6, color=DIM_TEXT))
    out.append(label("SinglesTitle", "single animations and composite weapons", -78, -60, size=4.4, color=DIM_TEXT))
    return out


def arena():
    return [
        panel("ArenaFloor", [ARENA_MIN[0] - 4, ARENA_MIN[1] - 1], [ARENA_MAX[0] + 3, ARENA_MAX[1] + 3], [0.5, 0.44, 0.34, 0.7]),
        label("ArenaHelp", "WASD / arrows: walk    click: punch towards the mouse, again: kick", 82, -59, size=3.8,
              color=DIM_TEXT),
        {"name": "Player", "tag": "Player", "position": [40, -78, 0], "components": [
            {"type": "BrawlerDemo", "areaMin": [-155, -86], "areaMax": [155, 74]}], "children": [body("brawler")]},
        {"name": "Zombies", "components": [
            {"type": "KitEnemySpawner", "count": 3, "respawnDelay": 1.2, "areaMin": [70, -84], "areaMax": [150, -66],
             "target": "Player"}]},
    ]


def scene():
    return {
        "settings": {},
        "entities": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "clearFlags": 1,
                 "backgroundColor": BACKGROUND}]},
            {"name": "Assets", "components": [
                {"type": "GameAssets", "kitEnemyTemplate": "template:KitZombie",
                 "enemyFlyingBodyTemplate": "template:FlyingUnitBody", "flyingBodyTemplate": "template:FlyingUnitBody",
                 "impactEffectTemplate": "template:Impact", "swordSlashTemplate": "template:SwordSlash"}]},
            label("Title", "Body-part kit: every animation type in all eight directions", 0, 85, size=5.0, bold=True),
        ] + grid() + singles() + arena(),
    }


TEMPLATES = {
    "KitZombie": {"name": "KitZombie", "tag": "Enemy", "components": [
        {"type": "EnemyBase"}, {"type": "KitEnemy", "speed": 22, "maxHealth": 100}],
        "children": [body("zombie")]},
    "FlyingUnitBody": {"name": "FlyingUnitBody", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": 100}, {"type": "FlyingUnitBody"}]},
    "Impact": {"name": "Impact", "components": [
        {"type": "SpriteRenderer", "sprite": "art/bodyparts/impact", "sortingOrder": 150},
        {"type": "SpriteFade", "duration": 0.25, "scaleFrom": 0.5, "scaleTo": 1.3, "endAlpha": 0.0},
        {"type": "EffectLifetime", "seconds": 0.25}]},
    "SwordSlash": {"name": "SwordSlash", "components": [
        {"type": "SpriteRenderer", "sprite": "art/bodyparts/slash", "sortingOrder": 150},
        {"type": "SpriteFade", "duration": 0.3, "scaleFrom": 0.8, "scaleTo": 1.1, "endAlpha": 0.0},
        {"type": "EffectLifetime", "seconds": 0.3}]},
}


def main():
    (ROOT / "assets/scenes/BodyParts.json").write_text(json.dumps(scene(), indent=1) + "\n")
    for name, data in TEMPLATES.items():
        (ROOT / f"assets/templates/{name}.json").write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
