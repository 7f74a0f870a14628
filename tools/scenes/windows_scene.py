#!/usr/bin/env python3
"""Writes assets/scenes/Windows.json, the tooltip and windows demo.

Two windows on one panel, dragged by their title bars (a press brings one to the front): the unit-command
window, whose stat and order buttons have tooltips and whose attack button shows its 5-second cooldown
live (a second attack within it says "Cannot attack!"), and the item window, whose six buttons show their
item's description as a tooltip. A button in the corner shows the blocker, which catches every click
until its LET GO button is pressed. The end-to-end test (tests/ui/WindowsSceneTest.cpp) drags and clicks at the
pixels this layout gives: move a window, and move the test's points with it.
Run from the repository root: python3 tools/scenes/windows_scene.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

TEXT = [0.93, 0.95, 1, 1]
DIM = [0.75, 0.8, 0.9, 1]
GOLD = [1, 0.86, 0.36, 1]
WINDOW = [0.12, 0.14, 0.22, 0.97]
TITLE = [0.22, 0.33, 0.58, 1]
BUTTON = [0.2, 0.23, 0.34, 1]
SLOT = [0.17, 0.19, 0.28, 1]

# (name, item name, description, STR, DEX, CON, icon)
ITEMS = [
    ("Iron Sword", "A plain blade, sharp and true.", 6, 1, 0, "item-sword"),
    ("Oak Shield", "Takes the blows meant for you.", 1, 0, 5, "item-shield"),
    ("Swift Boots", "Light leather for quick feet.", 0, 5, 1, "item-boots"),
    ("Health Potion", "Drink to close your wounds.", 0, 0, 3, "item-potion"),
    ("Ruby Ring", "Warm to the touch, it steadies the hand.", 2, 3, 2, "item-ring"),
    ("Hunter's Bow", "Strikes from afar.", 2, 6, 0, "item-bow"),
]


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def stretch():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def panel_image(color, raycast=True, scale=0.35):
    image = {"type": "UiImage", "sprite": "ui/rounded", "sliceBorder": 24, "sliceScale": scale, "color": color}
    if not raycast:
        image["raycastTarget"] = False
    return image


def text(name, value, pos, size, font, color=TEXT, alignment=4, bold=False, anchors=([0.5, 0.5], [0.5, 0.5])):
    t = {"type": "Text", "text": value, "fontSize": font, "alignment": alignment, "color": color}
    if bold:
        t["bold"] = True
    return {"name": name, "components": [rect(anchors[0], anchors[1], [0.5, 0.5], pos, size), t]}


def icon(sprite, pos, size):
    return {"name": "Icon", "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, [size, size]),
        {"type": "UiImage", "sprite": sprite, "raycastTarget": False}]}


def title_bar(label):
    return {"name": "titleBar", "components": [
        rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 48]), panel_image(TITLE), {"type": "DragWindow"}],
        "children": [text("Label", label, [0, 0], [0, 0], 21, alignment=4, bold=True,
                          anchors=([0, 0], [1, 1]))]}


def stat_button(name, sprite, value, x):
    return {"name": name, "components": [
        rect([0.5, 1], [0.5, 1], [0.5, 0.5], [x, -95], [118, 60]), panel_image(SLOT), {"type": "ClickHandler"}],
        "children": [icon(sprite, [-32, 0], 40), text("Value", value, [22, 0], [64, 40], 22, bold=True)]}


def order_button(name, sprite, label, x):
    return {"name": name, "components": [
        rect([0.5, 1], [0.5, 1], [0.5, 0.5], [x, -200], [118, 84]), panel_image(BUTTON), {"type": "ClickHandler"}],
        "children": [icon(sprite, [0, 12], 44), text("Label", label, [0, -26], [110, 26], 18, bold=True)]}


def unit_window():
    return {"name": "UnitWindow", "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [-260, -10], [420, 340]), panel_image(WINDOW),
        {"type": "Window", "orderText": "UI/Windows/UnitWindow/Order#Text"}],
        "children": [
            title_bar("Unit commands"),
            stat_button("attackTooltipBtn", "art/windows/attack", "12", -130),
            stat_button("speedTooltipBtn", "art/windows/speed", "5.5", 0),
            stat_button("healthTooltipBtn", "art/windows/health", "100", 130),
            order_button("patrolBtn", "art/windows/patrol", "Patrol", -130),
            order_button("defendBtn", "art/windows/defend", "Defend", 0),
            order_button("attackBtn", "art/windows/strike", "Attack", 130),
            text("Order", "Idle", [0, -290], [380, 30], 20, color=GOLD, bold=True, anchors=([0.5, 1], [0.5, 1])),
        ]}


def item_button(index, item):
    name, description, strength, dexterity, constitution, sprite = item
    column, row = (index - 1) % 3, (index - 1) // 3
    return {"name": f"itemBtn_{index}", "components": [
        rect([0.5, 1], [0.5, 1], [0.5, 0.5], [-122 + 122 * column, -115 - 120 * row], [104, 104]),
        panel_image(SLOT), {"type": "ClickHandler"},
        {"type": "ItemInfo", "sprite": f"art/windows/{sprite}", "itemName": name, "itemDescription": description,
         "STR": strength, "DEX": dexterity, "CON": constitution}],
        "children": [{"name": "Icon", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [72, 72]),
            {"type": "UiImage", "raycastTarget": False}]}]}


def items_window():
    return {"name": "ItemsWindow", "components": [
        rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [260, -10], [400, 340]), panel_image(WINDOW),
        {"type": "Window_Items"}],
        "children": [title_bar("Items")] + [item_button(i, item) for i, item in enumerate(ITEMS, start=1)]}


tooltip = {"name": "Tooltip", "components": [
    rect([0, 0], [0, 0], [0, 0], [0, 0], [10, 10]),
    {"type": "Tooltip", "uiCamera": "Main Camera#Camera", "canvasRectTransform": "UI#RectTransform"}],
    "children": [
        {"name": "background", "components": [
            rect([0, 0], [0, 0], [0, 0], [0, 0], [10, 10]),
            panel_image([0.04, 0.05, 0.09, 0.94], raycast=False, scale=0.2)]},
        {"name": "text", "components": [
            rect([0, 0], [0, 0], [0, 0], [4, 4], [10, 10]),
            {"type": "Text", "text": "", "fontSize": 17, "alignment": 0, "color": TEXT}]}]}

blocker = {"name": "Blocker", "components": [
    stretch(), {"type": "UiImage", "color": [0.02, 0.02, 0.05, 0.72]}, {"type": "UI_Blocker"}],
    "children": [
        text("Label", "The blocker catches every click meant for the windows.", [0, 40], [900, 40], 24, bold=True),
        {"name": "LetGo", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -30], [220, 56]), panel_image([0.2, 0.7, 0.65, 1], scale=0.5),
            {"type": "Button", "onClick": [{"target": "UI/Blocker#UI_Blocker", "action": "Hide"}]}],
         "children": [text("Label", "LET GO", [0, 0], [0, 0], 22, color=[0.03, 0.1, 0.1, 1], bold=True,
                           anchors=([0, 0], [1, 1]))]}]}

block_button = {"name": "BlockButton", "components": [
    rect([1, 0], [1, 0], [1, 0], [-24, 24], [250, 56]), panel_image([0.85, 0.42, 0.2, 1], scale=0.5),
    {"type": "Button", "onClick": [{"target": "UI/Blocker#UI_Blocker", "action": "Show"}]}],
    "children": [text("Label", "BLOCK THE UI", [0, 0], [0, 0], 22, bold=True, anchors=([0, 0], [1, 1]))]}

ents = [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": 5, "backgroundColor": [0.07, 0.09, 0.13, 1]}]},
    {"name": "UI", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}, {"type": "RectTransform"}],
     "children": [
         {"name": "Title", "components": [
             rect([0, 1], [0, 1], [0, 1], [190, -22], [700, 40]),
             {"type": "Text", "text": "Windows", "fontSize": 30, "bold": True, "color": TEXT}]},
         {"name": "Help", "components": [
             rect([0, 1], [0, 1], [0, 1], [190, -62], [1060, 50]),
             {"type": "Text", "text": "Drag a window by its title bar; a press brings it to the front. Hover a button "
                                      "for its tooltip.\nAttack starts a 5-second cooldown; its tooltip counts it down.",
              "fontSize": 17, "color": DIM}]},
         {"name": "Windows", "components": [stretch()], "children": [unit_window(), items_window()]},
         block_button,
         blocker,
         tooltip,
     ]},
]
out = '{\n  "entities": [\n' + ',\n'.join('    ' + json.dumps(e) for e in ents) + '\n  ]\n}\n'
(ROOT / 'assets' / 'scenes' / 'Windows.json').write_text(out)
