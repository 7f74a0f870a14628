#!/usr/bin/env python3
"""Writes assets/scenes/Platformer.json, the side-view level of the body-part platformer.

Eight grass-topped islands of earth with gaps between them, at heights the player's jump can reach (it runs at
40 units/s and jumps at 100 units/s under 196 units/s^2 of gravity: about 25 units high and 40 far), over a
spiked pit 260 units deep, deeper than the 229 units of free fall after which the player falls faster than
300 units/s and dies. The camera follows the player, down into the pit too, so a fall is seen to its end; a
death brings up the "You fell!" panel with a countdown, and the level loads again 1.5 s later.
Box2D moves a body at most 2 units per step, 100 units/s at the engine's 0.02 s step, so the scene asks for four
physics sub-steps: without them nothing could fall fast enough to die.
The end-to-end tests (tests/app/PlatformerScript*.txt) jump the first gap and fall into the second: move the
first two islands and their timing moves with them.
Run from the repository root: python3 tools/scenes/platformer_scene.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

TILE = 4.0                # world units per ground tile (64 pixels at the characters' 16 per unit)
ISLAND_ROWS = 3           # a grass row over two rows of earth: islands are 12 units thick
GROUND_LAYER, PLAYER_LAYER = 8, 9
GRAVITY_SCALE = 20.0      # times the scene's 9.81: 196.2 units/s^2
PIT_FLOOR = -262.0        # top of the pit's floor; the spikes stand on it
PIT_TOP = -30.0           # where the pit's shade starts to darken the sky
CLIFF_TOP, CLIFF_WIDTH = 40.0, 64.0  # the hills at the level's ends: higher than a jump, wider than the view's margin
CAMERA_SIZE = 70.0        # half the view's height: a 249 x 140 view
CAMERA_MIN_Y = PIT_FLOOR + CAMERA_SIZE - 16  # the lowest view still shows the spikes at its foot
CHARACTER_ORDER = 1000    # the body's sorting order at y = 0; it grows as the character goes down

# (name, left x, right x, top y); the player starts on the first island at x = 0.
ISLANDS = [
    ("Start", -48, 48, 0),
    ("Island2", 64, 112, 0),
    ("Island3", 132, 172, 12),
    ("Island4", 192, 232, 24),
    ("Island5", 256, 312, 8),
    ("Island6", 336, 360, 20),
    ("Island7", 380, 420, 8),
    ("Goal", 448, 544, 0),
]
LEVEL_MIN_X, LEVEL_MAX_X = ISLANDS[0][1], ISLANDS[-1][2]


def sprite(name, art, pos, scale=(1, 1), order=0, color=(1, 1, 1, 1)):
    return {"name": name, "position": [pos[0], pos[1], 0], "scale": [scale[0], scale[1], 1],
            "components": [{"type": "SpriteRenderer", "sprite": art, "sortingOrder": order, "color": list(color)}]}


def island(name, x0, x1, top):
    width = x1 - x0
    assert width % TILE == 0, name
    depth = ISLAND_ROWS * TILE
    tiles = []
    for i in range(int(width // TILE)):
        x = -width / 2 + TILE * (i + 0.5)
        for row in range(ISLAND_ROWS):
            art = "art/moves/ground_top" if row == 0 else "art/moves/ground_fill"
            tiles.append(sprite(f"Tile{i}_{row}", art, (x, -TILE * (row + 0.5)), order=10 - row))
    return {"name": name, "tag": "Ground", "layer": GROUND_LAYER, "position": [(x0 + x1) / 2, top, 0],
            "components": [
                {"type": "Body2D", "bodyType": "static"},
                {"type": "BoxCollider2D", "size": [width, depth], "offset": [0, -depth / 2], "friction": 0.0}],
            "children": tiles}


def cliff(name, inner_x, side):
    """A hill at one end of the level, too high to jump onto, of plain earth under a row of grass tiles; `side` is
    -1 for the left end, +1 for the right."""
    x0, x1 = sorted((inner_x, inner_x + side * CLIFF_WIDTH))
    height = CLIFF_TOP - PIT_FLOOR
    children = [sprite("Inside", "art/moves/earth", (0, -height / 2), (CLIFF_WIDTH, height), order=4)]
    children += [sprite(f"Grass{i}", "art/moves/ground_top", (-CLIFF_WIDTH / 2 + TILE * (i + 0.5), -TILE / 2), order=6)
                 for i in range(int(CLIFF_WIDTH // TILE))]
    return {"name": name, "tag": "Ground", "layer": GROUND_LAYER, "position": [(x0 + x1) / 2, CLIFF_TOP, 0],
            "components": [
                {"type": "Body2D", "bodyType": "static"},
                {"type": "BoxCollider2D", "size": [CLIFF_WIDTH, height], "offset": [0, -height / 2], "friction": 0.0}],
            "children": children}


def pit():
    width = LEVEL_MAX_X - LEVEL_MIN_X + 240
    centre = (LEVEL_MIN_X + LEVEL_MAX_X) / 2
    spikes = [sprite(f"Spikes{i}", "art/moves/spikes", (-width / 2 + 2 * TILE * (i + 0.5), 2.0), (2, 2), order=20)
              for i in range(int(width // (2 * TILE)))]
    return [
        # A shade below the islands, clear at the top and dark at the spikes: the deeper, the darker.
        sprite("PitShade", "art/moves/pit_shade", (centre, (PIT_TOP + PIT_FLOOR) / 2),
               (width * 128 / 8, PIT_TOP - PIT_FLOOR), order=-900),
        {"name": "PitFloor", "tag": "Ground", "layer": GROUND_LAYER, "position": [centre, PIT_FLOOR, 0],
         "components": [{"type": "Body2D", "bodyType": "static"},
                        {"type": "BoxCollider2D", "size": [width, 8], "offset": [0, -4], "friction": 1.0}],
         "children": spikes + [sprite("Bedrock", "art/bodyparts/panel", (0, -10), (width / 10, 2), order=19,
                                      color=(0.1, 0.08, 0.08, 1))]},
    ]


def label(name, text, x, y, size=5.0, color=(1, 1, 0.94, 1)):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": 2000},
        {"type": "TextLabel", "text": text, "fontSize": size, "worldUnitsPerPoint": 0.5, "alignment": 4,
         "color": list(color), "bold": True}]}


def player():
    return {"name": "Player", "tag": "Player", "layer": PLAYER_LAYER, "position": [0, 0.05, 0], "components": [
        {"type": "Body2D", "bodyType": "dynamic", "mass": 1, "gravityScale": GRAVITY_SCALE, "fixedRotation": True},
        # The feet are the character's origin; the box covers it from the feet to the top of the head.
        {"type": "BoxCollider2D", "size": [5, 11], "offset": [0, 5.5], "friction": 0.0},
        {"type": "Player_Base"},
        {"type": "PlayerPlatformer", "platformsLayerMask": 1 << GROUND_LAYER}],
        "children": [{"name": "Body", "components": [
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "material": "bodyparts/brawler.png", "sortingOrder": CHARACTER_ORDER}]}]}


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [30, 20, -10], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "clearFlags": 1,
         "backgroundColor": [0.45, 0.62, 0.88, 1]},
        {"type": "CameraFollow2D", "target": "Player", "offset": [30, 12], "smoothTime": 0.12,
         "minX": LEVEL_MIN_X + 80, "maxX": LEVEL_MAX_X - 80, "minY": CAMERA_MIN_Y}],
        "children": [sprite("Sky", "art/moves/sky", (0, 0), (2 * CAMERA_SIZE * 16 / 9 + 4, 2 * CAMERA_SIZE + 4),
                            order=-1000) | {"position": [0, 0, 10]}]}


def rect(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui(name, components, children=(), active=True):
    e = {"name": name, "layer": 5, "components": components, "children": list(children)}
    if not active:
        e["active"] = False
    return e


def text(value, size, alignment=4, bold=False, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "bold": bold,
            "color": list(color)}


def plate(color):
    return {"type": "UiImage", "sprite": "art/match/panel", "color": list(color), "raycastTarget": False,
            "sliceBorder": 40, "sliceScale": 0.5}


def hud():
    help_plate = ui("Help", [rect((1, 1), (-16, -16), (560, 64)), plate((0.08, 0.1, 0.16, 0.72))], [
        ui("Text", [rect((0.5, 0.5), (0, 0), (540, 56), (0.5, 0.5)),
                    text("A / D or arrows: run     Space / Up: jump\nMind the gaps: the pit is deep.", 20)])])
    fell = ui("FellPanel", [rect((0.5, 0.5), (0, 40), (520, 170), (0.5, 0.5)), plate((1.0, 0.45, 0.4, 0.92))], [
        ui("Title", [rect((0.5, 1), (0, -22), (500, 70), (0.5, 1)),
                     text("You fell!", 52, bold=True, color=(1, 0.5, 0.38, 1))]),
        ui("Countdown", [rect((0.5, 0), (0, 26), (500, 40), (0.5, 0)),
                         text("Back to the start in 1.5 s", 26, color=(1, 0.85, 0.75, 1))]),
    ], active=False)
    return ui("HUD", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5}], [help_plate, fell])


def scene():
    entities = [camera()]
    entities.append({"name": "Level", "children": [island(*i) for i in ISLANDS] + [
        cliff("CliffLeft", LEVEL_MIN_X, -1), cliff("CliffRight", LEVEL_MAX_X, 1)] + pit()})
    entities.append(label("StartSign", "Run right and jump the gaps", 0, 32, size=8.0))
    goal_x = (ISLANDS[-1][1] + ISLANDS[-1][2]) / 2
    entities.append(label("GoalSign", "You made it across!", goal_x, 32, size=9.0, color=(1, 0.95, 0.5, 1)))
    entities.append(player())
    entities.append({"name": "Game", "components": [
        {"type": "PlatformerRestart", "player": "Player#PlayerPlatformer", "panel": "HUD/FellPanel",
         "countdown": "HUD/FellPanel/Countdown#Text", "restartDelay": 1.5}]})
    entities.append(hud())
    return {"layers": {str(GROUND_LAYER): "Ground", str(PLAYER_LAYER): "Player"},
            "settings": {"substeps": 4}, "entities": entities}


def main():
    (ROOT / "assets/scenes/Platformer.json").write_text(json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
