#!/usr/bin/env python3
"""Writes assets/scenes/ClickToMove.json, the click-to-move square.

A paved square seen from above at the body-part characters' usual slant. A left click marks the point with a
pulsing gold ring; the marine (CharacterPositionMovementHandler, 40 units/s) walks to the point itself and the
bare-handed player (Player_Base with PlayerPositionMovement, 50 units/s) to a spot 10 units beside it, so the two
never stand in each other. The ring fades once the marine has arrived. A click near the screen's edge or on the
help plate sends them only as far as they stay in sight. Both start near the world's origin, where
their targets start.
The end-to-end test clicks at screen pixels; the view is 213 x 120 world units on a 1280 x 720 screen, 6 pixels per
unit around the centre (640, 360).
Run from the repository root: python3 tools/scenes/click_to_move_scene.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

CAMERA_SIZE = 60.0        # half the view's height: 213 x 120 world units
TILE = 24.0               # a paving tile (64 pixels at 16 per unit, scaled 6 times)
SQUARE = (-120.0, -72.0, 120.0, 72.0)  # covers the view with whole tiles
CHARACTER_ORDER = 1000    # the kit sorts characters by height: lower ones are drawn over higher ones
# The ground the characters' feet may stand on: a click beyond it counts at its nearest point, so that a character
# is never sent where it would be out of sight. A character is about 13 units tall over its feet and 7 wide; the
# help plate covers the top 80 pixels (13 units) of the screen.
WALK_MIN, WALK_MAX = [-102.0, -58.0], [102.0, 34.0]


def sprite(name, art, pos, scale=(1, 1), order=0, color=(1, 1, 1, 1)):
    return {"name": name, "position": [pos[0], pos[1], 0], "scale": [scale[0], scale[1], 1],
            "components": [{"type": "SpriteRenderer", "sprite": art, "sortingOrder": order, "color": list(color)}]}


def body(sheet):
    return {"name": "Body", "components": [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "material": f"bodyparts/{sheet}.png", "sortingOrder": CHARACTER_ORDER}]}


def square():
    x0, y0, x1, y1 = SQUARE
    tiles = []
    for i in range(int((x1 - x0) // TILE)):
        for j in range(int((y1 - y0) // TILE)):
            tiles.append(sprite(f"Tile{i}_{j}", "art/moves/paving", (x0 + TILE * (i + 0.5), y0 + TILE * (j + 0.5)),
                                (TILE / 4, TILE / 4), order=-100))
    return {"name": "Square", "children": tiles}


def marker():
    return {"name": "ClickMarker", "position": [0, 0, 0], "scale": [2, 2, 1], "components": [
        {"type": "ClickMarker", "walkers": ["Marine"],
         "sprites": ["ClickMarker/Ring#SpriteRenderer", "ClickMarker/Dot#SpriteRenderer"],
         "pulseTime": 0.3, "pulseScale": 1.8, "arrivalRadius": 1.5, "fadeTime": 0.4,
         "areaMin": WALK_MIN, "areaMax": WALK_MAX}],
        "children": [sprite("Ring", "art/moves/marker_ring", (0, 0), order=-50),
                     sprite("Dot", "art/moves/marker_dot", (0, 0), (0.8, 0.8), order=-49)]}


def rect(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def hud():
    plate = {"type": "UiImage", "sprite": "art/match/panel", "color": [0.08, 0.1, 0.16, 0.72], "raycastTarget": False,
             "sliceBorder": 40, "sliceScale": 0.5}
    words = {"type": "Text", "fontSize": 20, "alignment": 4, "color": [1, 1, 1, 1],
             "text": "Left click: walk there. The marine goes to the ring,\nthe brawler stands beside it."}
    return {"name": "HUD", "layer": 5, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5}], "children": [
        {"name": "Help", "layer": 5, "components": [rect((1, 1), (-16, -16), (560, 64)), plate], "children": [
            {"name": "Text", "layer": 5, "components": [rect((0.5, 0.5), (0, 0), (540, 56), (0.5, 0.5)), words]}]}]}


def scene():
    return {"settings": {}, "entities": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "clearFlags": 1,
             "backgroundColor": [0.3, 0.34, 0.3, 1]}]},
        square(),
        marker(),
        {"name": "Marine", "position": [0, 0, 0], "components": [{"type": "CharacterPositionMovementHandler"}],
         "children": [body("marine")]},
        {"name": "Player", "tag": "Player", "position": [10, -1, 0], "components": [
            {"type": "Player_Base"}, {"type": "PlayerPositionMovement"}], "children": [body("brawler")]},
        {"name": "Escort", "components": [
            {"type": "EscortTarget", "walker": "Player#PlayerPositionMovement", "leader": "Marine", "spacing": 10,
             "marker": "ClickMarker#ClickMarker", "leaderWalker": "Marine#CharacterPositionMovementHandler"}]},
        hud(),
    ]}


def main():
    (ROOT / "assets/scenes/ClickToMove.json").write_text(json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
