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


def item_world_template():
    # A loose item: a sprite, a pick-up area and a body that slides to a stop after a drop's push.
    return {"name": "ItemWorld", "components": [
        {"type": "SpriteRenderer", "sortingOrder": 5},
        {"type": "Body2D", "bodyType": "dynamic", "mass": 1, "gravityScale": 0, "fixedRotation": True,
         "linearDrag": 5},
        {"type": "CircleCollider", "radius": 3.0, "isTrigger": True},
        {"type": "ItemWorld"}],
        "children": [{"name": "Text", "position": [2.6, -2.4, 0], "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": 6},
            {"type": "TextLabel", "text": "", "fontSize": 5.0, "worldUnitsPerPoint": 0.5, "alignment": 4,
             "color": [1, 1, 1, 1], "bold": True}]}]}


def item_assets():
    return {"name": "ItemAssets", "components": [{"type": "ItemAssets", "pfItemWorld": "template:ItemWorld",
                                                  **ITEM_SPRITES}]}


TEMPLATES = {"ItemWorld": item_world_template}

def main():
    for name, build in TEMPLATES.items():
        (ROOT / f"assets/templates/{name}.json").write_text(json.dumps(build(), indent=1) + "\n")


if __name__ == "__main__":
    main()
