#!/usr/bin/env python3
"""Writes the item and key scenes, assets/scenes/Inventory.json and assets/scenes/KeysAndDoors.json, and the
item entity's template assets/templates/ItemWorld.json.

Inventory: a walking player among items placed by markers; it picks them up by walking over them, and the panel
in the lower right uses (left click) or drops (right click) them. KeysAndDoors: a walled maze of three rooms
behind red, green and blue doors; the keys lie in front of them in an order that makes the player try a door
without its key first.
Run from the repository root: python3 tools/scenes/inventory_scenes.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

ITEM_SPRITES = {"swordSprite": "art/inventory/sword", "healthPotionSprite": "art/inventory/health-potion",
                "manaPotionSprite": "art/inventory/mana-potion", "coinSprite": "art/inventory/coin",
                "medkitSprite": "art/inventory/medkit"}
SWORD, HEALTH_POTION, MANA_POTION, COIN, MEDKIT = range(5)
ITEM_CORE = 1.5  # radius of a loose item's solid core


def item_world_template():
    # A loose item: a sprite, a pick-up area and a body that slides to a stop after a drop's push. Its small
    # solid core stops it at walls (inside the pick-up area, so the player takes it before bumping into it).
    return {"name": "ItemWorld", "components": [
        {"type": "SpriteRenderer", "sortingOrder": 5},
        {"type": "Body2D", "bodyType": "dynamic", "mass": 1, "gravityScale": 0, "fixedRotation": True,
         "linearDrag": 5},
        {"type": "CircleCollider", "radius": 3.0, "isTrigger": True},
        {"type": "CircleCollider", "radius": ITEM_CORE},
        {"type": "ItemWorld"}],
        "children": [{"name": "Text", "position": [2.6, -2.4, 0], "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": 6},
            {"type": "TextLabel", "text": "", "fontSize": 5.0, "worldUnitsPerPoint": 0.5, "alignment": 4,
             "color": [1, 1, 1, 1], "bold": True}]}]}


def item_assets():
    return {"name": "ItemAssets", "components": [{"type": "ItemAssets", "pfItemWorld": "template:ItemWorld",
                                                  **ITEM_SPRITES}]}


TEMPLATES = {"ItemWorld": item_world_template}

# ---- shared pieces -------------------------------------------------------------------------------------

CAMERA_SIZE = 60.0  # half the view's height in world units: the view is about 213 x 120
TILE = 8.0          # walls and floor are laid in tiles of 8 units
TEXT = [1.0, 1.0, 0.94, 1]
DIM_TEXT = [0.82, 0.86, 0.8, 1]
RED, GREEN, BLUE = 0, 1, 2
KEY_COLORS = {RED: [1, 0.25, 0.25, 1], GREEN: [0.3, 1, 0.35, 1], BLUE: [0.35, 0.55, 1, 1]}
KEY_NAMES = {RED: "Red", GREEN: "Green", BLUE: "Blue"}


def camera(background):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "clearFlags": 1,
         "backgroundColor": background}]}


def label(name, text, x, y, size=4.0, color=TEXT, bold=False, order=300):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": order},
        {"type": "TextLabel", "text": text, "fontSize": size, "worldUnitsPerPoint": 0.5, "alignment": 4,
         "color": color, "bold": bold}]}


def floor(lo, hi):
    tiles = []
    y = lo[1]
    while y < hi[1] - 1e-6:
        x = lo[0]
        while x < hi[0] - 1e-6:
            tiles.append({"name": f"Tile{len(tiles)}", "position": [x + TILE / 2, y + TILE / 2, 0],
                          "scale": [TILE / 6.4, TILE / 6.4, 1], "components": [
                              {"type": "SpriteRenderer", "sprite": "art/inventory/floor", "sortingOrder": -1000}]})
            x += TILE
        y += TILE
    return {"name": "Floor", "children": tiles}


def wall(name, lo, hi, solid=None):
    """A solid block from lo to hi, drawn as stone tiles over the doors that slide into it. `solid` (lo, hi)
    makes the collider larger than what is drawn."""
    w, h = hi[0] - lo[0], hi[1] - lo[1]
    cx, cy = (lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2
    tiles = []
    nx, ny = max(1, round(w / TILE)), max(1, round(h / TILE))
    tw, th = w / nx, h / ny
    for j in range(ny):
        for i in range(nx):
            tiles.append({"name": f"Stone{j * nx + i}",
                          "position": [lo[0] + (i + 0.5) * tw - cx, lo[1] + (j + 0.5) * th - cy, 0],
                          "scale": [tw / 6.4, th / 6.4, 1], "components": [
                              {"type": "SpriteRenderer", "sprite": "art/inventory/wall", "sortingOrder": 50}]})
    collider = {"type": "BoxCollider", "size": [w, h]}
    if solid:
        (slo, shi) = solid
        collider = {"type": "BoxCollider", "size": [shi[0] - slo[0], shi[1] - slo[1]],
                    "offset": [(slo[0] + shi[0]) / 2 - cx, (slo[1] + shi[1]) / 2 - cy]}
    return {"name": name, "position": [cx, cy, 0], "components": [collider], "children": tiles}


def body(sheet="brawler", order=100):
    return {"name": "Body", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": f"bodyparts/{sheet}.png", "sortingOrder": order}]}


def canvas(children, order=0):
    return {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                          "matchWidthOrHeight": 0.5, "sortingOrder": order}], "children": children}


def rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui_text(name, text, size, rect_fields, color=TEXT, bold=False, alignment=4):
    return {"name": name, "components": [rect(**rect_fields), {
        "type": "Text", "text": text, "fontSize": size, "bold": bold, "alignment": alignment, "color": color}]}


# ---- KeysAndDoors --------------------------------------------------------------------------------------

ROOM_LO, ROOM_HI = [-104.0, -48.0], [104.0, 48.0]
WALL = 4.0           # thickness of the walls between the rooms
GAP = 16.0           # height of a doorway
DOORS = [("RedDoor", RED, -32.0), ("GreenDoor", GREEN, 20.0), ("BlueDoor", BLUE, 64.0)]
KEYS = [("RedKey", RED, [-72.0, 0.0]), ("BlueKey", BLUE, [-54.0, 0.0]), ("GreenKey", GREEN, [14.0, 30.0])]
DOOR_SPRITE = (6.4, 12.8)  # the door art's size in world units


def door(name, key_type, x):
    """A door in its doorway: shut it blocks the way; "Open" slides it up into the wall above and it stays
    there; "OpenFail" rattles it for 0.4 s."""
    shut = [x, 0.0, 0.0]
    up = [x, GAP, 0.0]

    def keys(*points):
        return [{"time": t, "value": v} for t, v in points]

    rattle = keys((0.0, shut), (0.05, [x + 0.8, 0, 0]), (0.1, [x - 0.8, 0, 0]), (0.15, [x + 0.7, 0, 0]),
                  (0.2, [x - 0.7, 0, 0]), (0.25, [x + 0.5, 0, 0]), (0.3, [x - 0.5, 0, 0]), (0.4, shut))
    return {"name": name, "position": shut, "scale": [WALL / DOOR_SPRITE[0], GAP / DOOR_SPRITE[1], 1],
            "components": [
                {"type": "SpriteRenderer", "sprite": "art/inventory/door", "color": KEY_COLORS[key_type],
                 "sortingOrder": 40},
                {"type": "BoxCollider", "size": list(DOOR_SPRITE)},
                {"type": "Animator", "defaultState": "Closed",
                 "parameters": [{"name": "Open", "type": 0}, {"name": "OpenFail", "type": 1}],
                 "states": [
                     {"name": "Closed", "clip": {"positionKeys": keys((0.0, shut))}},
                     {"name": "Open", "clip": {"positionKeys": keys((0.0, shut), (0.6, up))}},
                     {"name": "Closing", "clip": {"positionKeys": keys((0.0, up), (0.6, shut))}},
                     {"name": "OpenFail", "clip": {"positionKeys": rattle}}],
                 "transitions": [
                     {"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open", "value": True}]},
                     {"from": "Open", "to": "Closing", "conditions": [{"parameter": "Open", "value": False}]},
                     {"from": "Closing", "to": "Open", "conditions": [{"parameter": "Open", "value": True}]},
                     {"from": "Closing", "to": "Closed", "hasExitTime": True, "exitTime": 1},
                     {"from": "Closed", "to": "OpenFail", "conditions": [{"parameter": "OpenFail"}]},
                     {"from": "OpenFail", "to": "Closed", "hasExitTime": True, "exitTime": 1}]},
                {"type": "DoorAnims"},
                {"type": "KeyDoor", "keyType": key_type}]}


def key(name, key_type, pos):
    return {"name": name, "position": [pos[0], pos[1], 0], "scale": [1.2, 1.2, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "art/inventory/key", "color": KEY_COLORS[key_type], "sortingOrder": 60},
        {"type": "CircleCollider", "radius": 2.5, "isTrigger": True},
        {"type": "Key", "keyType": key_type}]}


def key_walls():
    walls = [wall("WallTop", [ROOM_LO[0] - WALL, ROOM_HI[1]], [ROOM_HI[0] + WALL, ROOM_HI[1] + WALL]),
             wall("WallBottom", [ROOM_LO[0] - WALL, ROOM_LO[1] - WALL], [ROOM_HI[0] + WALL, ROOM_LO[1]]),
             wall("WallLeft", [ROOM_LO[0] - WALL, ROOM_LO[1]], [ROOM_LO[0], ROOM_HI[1]]),
             wall("WallRight", [ROOM_HI[0], ROOM_LO[1]], [ROOM_HI[0] + WALL, ROOM_HI[1]])]
    for name, _, x in DOORS:
        walls.append(wall(name + "WallUp", [x - WALL / 2, GAP / 2], [x + WALL / 2, ROOM_HI[1]]))
        walls.append(wall(name + "WallDown", [x - WALL / 2, ROOM_LO[1]], [x + WALL / 2, -GAP / 2]))
    return walls


def key_panel():
    icon = {"name": "keyTemplate", "components": [rect(size=(64, 64))], "children": [
        {"name": "image", "components": [rect(size=(64, 64)), {"type": "UiImage", "sprite": "art/inventory/key",
                                                               "color": [1, 1, 1, 1], "raycastTarget": False}]}]}
    backing = {"name": "backing", "components": [rect(pos=(0, -234), size=(300, 84)), {
        "type": "UiImage", "sprite": "ui/rounded", "sliceBorder": 24, "sliceScale": 0.5, "color": [0, 0, 0, 0.45],
        "raycastTarget": False}]}
    return {"name": "KeyPanel", "components": [rect(anchor=(0.5, 0.5), size=(600, 400)),
                                               {"type": "UI_KeyHolder", "keyHolder": "Player#KeyHolder"}],
            "children": [backing, {"name": "container", "components": [rect(size=(0, 0))], "children": [icon]}]}


def keys_and_doors():
    # The walker's feet have no friction: pushed into a wall's corner beside a doorway they slide around it
    # and through, instead of sticking there.
    player = {"name": "Player", "tag": "Player", "position": [-92, 0, 0], "components": [
        {"type": "Body2D", "bodyType": "dynamic", "mass": 1, "gravityScale": 0, "fixedRotation": True},
        {"type": "CircleCollider", "radius": 2.5, "offset": [0, 1.5], "friction": 0},
        {"type": "CircleCollider", "radius": 4.5, "offset": [0, 2.5], "isTrigger": True},
        {"type": "KeyHolder"}, {"type": "Player_Base"}, {"type": "TopDownWalker", "speed": 30}], "children": [body()]}
    ui = canvas([
        ui_text("Title", "Keys and doors", 34, {"anchor": (0.5, 1), "pivot": (0.5, 1), "pos": (0, -14),
                                                "size": (800, 44)}, bold=True),
        ui_text("Hint", "WASD / arrows: walk. Walk over a key to take it; a door of its colour opens and uses it up.",
                18, {"anchor": (0.5, 1), "pivot": (0.5, 1), "pos": (0, -58), "size": (1100, 28)}, color=DIM_TEXT),
        key_panel()])
    labels = [label(name + "Label", KEY_NAMES[t].upper(), x, GAP / 2 + 4, size=5, color=TEXT, bold=True)
              for name, t, x in DOORS]
    labels.append(label("GoalLabel", "EXIT", 86, 0, size=6, bold=True))
    return {"settings": {}, "entities": [
        camera([0.1, 0.12, 0.1, 1]),
        floor(ROOM_LO, ROOM_HI),
        {"name": "Walls", "children": key_walls()},
        {"name": "Doors", "children": [door(n, t, x) for n, t, x in DOORS]},
        {"name": "Keys", "children": [key(n, t, p) for n, t, p in KEYS]},
        player, ui] + labels}


# ---- Inventory ---------------------------------------------------------------------------------------

FIELD_LO, FIELD_HI = [-104.0, -56.0], [104.0, 40.0]
# A stack is dropped 8 units from the player, which is past a thin wall: the walls' colliders reach DEEP
# units out of sight, so that a drop landing inside one is pushed back out on the field's side. Where two
# meet, each covers the whole corner, so both push the same way.
DEEP = 28.0
# The floor under the two panels is walled off, so nothing is walked or dropped out of sight beneath them
# (world units from the 1280 x 720 layout: 6 pixels a unit, the camera at the origin); their colliders
# reach into the outer walls.
UNDER_PANELS = [("UnderInventoryPanel", [46.0, FIELD_LO[1]], [FIELD_HI[0], -10.0]),
                ("UnderStatusPanel", [FIELD_LO[0], FIELD_LO[1]], [-8.0, -41.0])]
# Markers: (name, type, amount, position). The first three lie on the player's way to the right.
PLACED = [("HealthPotions", HEALTH_POTION, 3, [-40, -10]), ("Coins", COIN, 5, [-20, -10]),
          ("Medkit", MEDKIT, 1, [0, -10]), ("ManaPotions", MANA_POTION, 2, [-30, 24]), ("Sword", SWORD, 1, [30, 22]),
          ("MoreCoins", COIN, 3, [-75, 24]), ("HealthPotion", HEALTH_POTION, 1, [70, 22]),
          ("SecondMedkit", MEDKIT, 1, [-86, -26])]
SLOT = 70  # the 75-unit cell less a gap


def marker(name, item_type, amount, pos):
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [
        {"type": "ItemWorldSpawner", "item": {"itemType": item_type, "amount": amount}}]}


def inventory_panel():
    slot = {"name": "itemSlotTemplate", "components": [
        rect(anchor=(0, 1), pivot=(0, 1), size=(SLOT, SLOT)),
        {"type": "UiImage", "sprite": "art/inventory/slot", "color": [1, 1, 1, 1]},
        {"type": "ClickHandler"}], "children": [
        {"name": "image", "components": [rect(size=(52, 52)), {"type": "UiImage", "raycastTarget": False}]},
        {"name": "amountText", "components": [
            rect(anchor=(1, 0), pivot=(1, 0), pos=(-5, 3), size=(50, 26)),
            {"type": "TextLabel", "text": "", "fontSize": 22, "bold": True, "alignment": 8, "color": [1, 1, 1, 1]}]}]}
    return {"name": "InventoryPanel", "components": [
        rect(anchor=(1, 0), pivot=(1, 0), pos=(-20, 20), size=(330, 270)),
        {"type": "UiImage", "sprite": "ui/rounded", "sliceBorder": 24, "sliceScale": 0.5, "color": [0.08, 0.09, 0.13, 0.88]},
        {"type": "UI_Inventory"}], "children": [
        ui_text("caption", "INVENTORY", 20, {"anchor": (0.5, 1), "pivot": (0.5, 1), "pos": (0, -10), "size": (300, 28)},
                bold=True),
        {"name": "itemSlotContainer", "components": [rect(anchor=(0, 1), pivot=(0, 1), pos=(15, -50), size=(300, 200))],
         "children": [slot]}]}


def status_panel():
    return {"name": "StatusPanel", "components": [
        rect(anchor=(0, 0), pivot=(0, 0), pos=(20, 20), size=(560, 84)),
        {"type": "UiImage", "sprite": "ui/rounded", "sliceBorder": 24, "sliceScale": 0.5, "color": [0.08, 0.09, 0.13, 0.88],
         "raycastTarget": False}], "children": [
        {"name": "healthBack", "components": [rect(anchor=(0, 1), pivot=(0, 1), pos=(16, -14), size=(528, 22)),
                                              {"type": "UiImage", "color": [0.3, 0.06, 0.08, 1], "raycastTarget": False}]},
        {"name": "healthBar", "components": [rect(anchor=(0, 1), pivot=(0, 1), pos=(16, -14), size=(528, 22)),
                                             {"type": "UiImage", "color": [0.86, 0.16, 0.2, 1], "raycastTarget": False}]},
        ui_text("status", "", 18, {"anchor": (0, 0), "pivot": (0, 0), "pos": (16, 12), "size": (528, 30)}, alignment=3)]}


def inventory_scene():
    player = {"name": "Player", "tag": "Player", "position": [-60, -10, 0], "components": [
        {"type": "Body2D", "bodyType": "dynamic", "mass": 1, "gravityScale": 0, "fixedRotation": True},
        {"type": "CircleCollider", "radius": 2.5, "offset": [0, 1.5], "friction": 0},
        {"type": "CircleCollider", "radius": 3.0, "offset": [0, 1.5], "isTrigger": True},
        {"type": "Player_Base"}, {"type": "TopDownWalker", "speed": 30}, {"type": "TintFlash", "fadePerSecond": 2.5},
        {"type": "PlayerInventory", "uiInventory": "UI/InventoryPanel#UI_Inventory",
         "statusText": "UI/StatusPanel/status#Text", "healthBar": "UI/StatusPanel/healthBar#UiImage",
         "healthMax": 100, "startHealth": 40, "potionHeal": 25, "manaMax": 100, "potionMana": 25}],
        "children": [body()]}
    (x0, y0), (x1, y1) = FIELD_LO, FIELD_HI
    far_x0, far_y0, far_x1, far_y1 = x0 - WALL - DEEP, y0 - WALL - DEEP, x1 + WALL + DEEP, y1 + WALL + DEEP
    walls = [wall("WallTop", [x0 - WALL, y1], [x1 + WALL, y1 + WALL], solid=([far_x0, y1], [far_x1, far_y1])),
             wall("WallBottom", [x0 - WALL, y0 - WALL], [x1 + WALL, y0], solid=([far_x0, far_y0], [far_x1, y0])),
             wall("WallLeft", [x0 - WALL, y0], [x0, y1], solid=([far_x0, far_y0], [x0, far_y1])),
             wall("WallRight", [x1, y0], [x1 + WALL, y1], solid=([x1, far_y0], [far_x1, far_y1]))]
    for name, lo, hi in UNDER_PANELS:
        solid_lo = [far_x0 if lo[0] <= x0 else lo[0], far_y0]
        solid_hi = [far_x1 if hi[0] >= x1 else hi[0], hi[1]]
        walls.append(wall(name, lo, hi, solid=(solid_lo, solid_hi)))
    ui = canvas([
        ui_text("Title", "Inventory", 34, {"anchor": (0.5, 1), "pivot": (0.5, 1), "pos": (0, -10), "size": (800, 44)},
                bold=True),
        ui_text("Hint", "WASD / arrows: walk over items to pick them up.  Left click a slot: use.  "
                        "Right click: drop the stack.", 18,
                {"anchor": (0.5, 1), "pivot": (0.5, 1), "pos": (0, -54), "size": (1200, 28)}, color=DIM_TEXT),
        status_panel(), inventory_panel()])
    # The item table first: the markers spawn their items as they are created.
    return {"settings": {}, "entities": [
        item_assets(),
        camera([0.1, 0.12, 0.1, 1]),
        floor(FIELD_LO, FIELD_HI),
        {"name": "Walls", "children": walls},
        player, ui,
        {"name": "Markers", "children": [marker(*m) for m in PLACED]}]}


SCENES = {"KeysAndDoors": keys_and_doors, "Inventory": inventory_scene}


def main():
    for name, build in TEMPLATES.items():
        (ROOT / f"assets/templates/{name}.json").write_text(json.dumps(build(), indent=1) + "\n")
    for name, build in SCENES.items():
        (ROOT / f"assets/scenes/{name}.json").write_text(json.dumps(build(), indent=1) + "\n")


if __name__ == "__main__":
    main()
