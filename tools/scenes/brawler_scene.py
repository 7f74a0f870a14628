#!/usr/bin/env python3
"""Writes assets/scenes/Brawler.json, the top-down brawl, and the melee templates it and WeaponSwap use.

The body-part player walks with W A S D or the arrow keys and punches (a click during a punch kicks) towards
the mouse; kit zombies spawn around the arena, close in and strike. The fight's rules are BrawlerPlayer's:
a zombie's strike knocks the player back and resets the hit counter over its head, each click is an attack
that counts, and the impact of a landed strike hurts the zombie it lands on (three strikes kill one).
Run from the repository root: python3 tools/scenes/brawler_scene.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

CAMERA_SIZE = 70.0  # half the view's height in world units; the view is about 249 x 140
BACKGROUND = [0.2, 0.22, 0.26, 1]
FLOOR = [0.47, 0.42, 0.35, 1]
TEXT = [1.0, 1.0, 0.94, 1]
# The player's feet stay in the arena; its top is low enough that the hit counter over the head (17 units up,
# up to 11 units tall, shaking by a unit) stays under the score line at the top of the view.
ARENA_MIN, ARENA_MAX = [-114.0, -64.0], [114.0, 36.0]
SLASH_FRAMES = 5


def label(name, text, x, y, size=4.0, color=TEXT, bold=False, alignment=4, order=300):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": order},
        {"type": "TextLabel", "text": text, "fontSize": size, "worldUnitsPerPoint": 0.5, "alignment": alignment,
         "color": color, "bold": bold}]}


def panel(name, lo, hi, color, order=-500):
    w, h = hi[0] - lo[0], hi[1] - lo[1]
    return {"name": name, "position": [(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, 0], "scale": [w / 10, h / 10, 1],
            "components": [{"type": "SpriteRenderer", "sprite": "art/bodyparts/panel", "color": color,
                            "sortingOrder": order}]}


def body(sheet, order=0):
    return {"name": "Body", "components": [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "material": f"bodyparts/{sheet}.png", "sortingOrder": order}]}


def hit_counter(player_path):
    """The combo count over the player's head; it follows the player as its child."""
    return {"name": "HitCounter", "position": [0, 17, 0], "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": 400},
        {"type": "TextLabel", "text": "0", "fontSize": 6, "worldUnitsPerPoint": 0.9, "alignment": 4, "bold": True},
        {"type": "HitCounter", "player": player_path}]}


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA_SIZE, "clearFlags": 1,
         "backgroundColor": BACKGROUND}]}


def assets():
    return {"name": "Assets", "components": [
        {"type": "GameAssets", "kitEnemyTemplate": "template:BrawlerZombie",
         "enemyFlyingBodyTemplate": "template:FlyingUnitBody", "flyingBodyTemplate": "template:FlyingUnitBody",
         "impactEffectTemplate": "template:BrawlerImpact", "swordSlashTemplate": "template:SwordSlashFrames"}]}


def scene():
    return {
        "settings": {},
        "entities": [
            camera(),
            assets(),
            panel("Floor", [ARENA_MIN[0] - 4, ARENA_MIN[1] - 5], [ARENA_MAX[0] + 4, ARENA_MAX[1] + 14], FLOOR),
            label("Title", "Brawler", -86, 63, size=5.5, bold=True, alignment=3),
            label("Score", "", 0, 63, size=4.4, bold=True, color=[1.0, 0.85, 0.3, 1]),
            label("Help", "W A S D / arrows: walk    click: punch towards the mouse    click while punching: kick",
                  118, 63, size=3.6, alignment=5),
            {"name": "Player", "tag": "Player", "position": [0, -10, 0], "components": [
                {"type": "Player_Base"}, {"type": "PlayerPunch"},
                {"type": "BrawlerPlayer", "knockbackDistance": 6, "areaMin": ARENA_MIN, "areaMax": ARENA_MAX,
                 "scoreLabel": "Score"}],
             "children": [body("brawler"), hit_counter("Player")]},
            {"name": "Zombies", "components": [
                {"type": "KitEnemySpawner", "count": 3, "respawnDelay": 1.5, "areaMin": [-110, -60],
                 "areaMax": [110, 32], "target": "Player"}]},
        ],
    }


TEMPLATES = {
    "BrawlerZombie": {"name": "BrawlerZombie", "tag": "Enemy", "components": [
        {"type": "EnemyBase"},
        {"type": "KitEnemy", "speed": 24, "maxHealth": 100, "attackRange": 14, "hitRange": 19, "chaseRange": 400,
         "knockback": 5}],
        "children": [body("zombie")]},
    # The kit's impact, made to hurt what it lands on.
    "BrawlerImpact": {"name": "BrawlerImpact", "components": [
        {"type": "SpriteRenderer", "sprite": "art/bodyparts/impact", "sortingOrder": 150},
        {"type": "SpriteFade", "duration": 0.25, "scaleFrom": 0.5, "scaleTo": 1.3, "endAlpha": 0.0},
        {"type": "EffectLifetime", "seconds": 0.25},
        {"type": "ImpactDamage", "damage": 34, "radius": 12},
        {"type": "AudioSource", "clip": "sound/punch", "volume": 0.6, "playOnAwake": True}]},
    # The sword's slash: its frames play once, and the sword removes it at the loop.
    "SwordSlashFrames": {"name": "SwordSlashFrames", "components": [
        {"type": "SpriteRenderer", "sprite": "art/characters/slash0", "sortingOrder": 150},
        {"type": "SpriteAnimator", "frames": [f"art/characters/slash{k}" for k in range(SLASH_FRAMES)],
         "framesPerSecond": 20, "loop": True}]},
}


def write_templates():
    for name, data in TEMPLATES.items():
        (ROOT / f"assets/templates/{name}.json").write_text(json.dumps(data, indent=1) + "\n")


def main():
    (ROOT / "assets/scenes/Brawler.json").write_text(json.dumps(scene(), indent=1) + "\n")
    write_templates()


if __name__ == "__main__":
    main()
