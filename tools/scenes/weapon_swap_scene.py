#!/usr/bin/env python3
"""Writes assets/scenes/WeaponSwap.json: one player that switches between punch, pistol, sword and shotgun.

T, Y, U and I pick punch, pistol, sword and shotgun; O flashes the player green. With a gun the player aims
at the mouse and fires while the button is held (flash, tracers, shake, shells; five pellets a shotgun shot);
the kit's zombies on the range are training dummies that the gun cannot hurt ("Cannot Damage!" in the log).
With the sword each click swings, the two swings alternating, each leaving a slash. W A S D walk.
Run from the repository root: python3 tools/scenes/weapon_swap_scene.py (after brawler_scene.py, whose melee
templates it uses).
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from brawler_scene import ROOT, body, camera, label, panel  # noqa: E402

FLOOR = [0.36, 0.42, 0.38, 1]
LEGEND = [
    ("T", "punch (click; click while punching: kick)"),
    ("Y", "pistol (aim with the mouse, hold to fire)"),
    ("U", "sword (click: swing, again: the other swing)"),
    ("I", "shotgun (five pellets a shot)"),
    ("O", "green flash"),
    ("W A S D", "walk"),
]
DUMMIES = [("Dummy1", 70, 20), ("Dummy2", 86, -14), ("Dummy3", 52, -38)]
# Where the player's feet may go: 4 units inside the floor's sides and bottom, and low enough that the head
# (about 13 units over the feet) stays on the floor under its top edge, so the player never walks out of sight.
WALK_MIN, WALK_MAX = [-114, -64], [114, 44]


def legend():
    out = [panel("LegendPanel", [-118, -6], [-38, 52], [0.1, 0.12, 0.14, 0.75], order=250)]
    for i, (key, what) in enumerate(LEGEND):
        y = 44 - i * 8.5
        out.append(label(f"LegendKey{i}", key, -114, y, size=4.4, bold=True, alignment=3, color=[1.0, 0.85, 0.3, 1]))
        out.append(label(f"LegendText{i}", what, -97, y, size=3.8, alignment=3))
    return out


def dummy(name, x, y):
    # A standing kit zombie with a collider, so that shots meet it.
    return {"name": name, "tag": "Enemy", "position": [x, y, 0], "components": [
        {"type": "Body2D", "bodyType": "kinematic"},
        {"type": "BoxCollider", "size": [7, 11], "offset": [0, 5.5]},
        {"type": "EnemyBase"}, {"type": "KitEnemy", "chaseRange": 0, "maxHealth": 100}],
        "children": [body("zombie")]}


def scene():
    return {
        "settings": {},
        "entities": [
            camera(),
            {"name": "Assets", "components": [
                {"type": "GameAssets", "kitEnemyTemplate": "template:BrawlerZombie",
                 "enemyFlyingBodyTemplate": "template:FlyingUnitBody", "flyingBodyTemplate": "template:FlyingUnitBody",
                 "impactEffectTemplate": "template:Impact", "swordSlashTemplate": "template:SwordSlashFrames",
                 "tracerMaterial": "art/effects/tracer"}]},
            panel("Floor", [-118, -68], [118, 58], FLOOR),
            label("Title", "Weapon swap", -86, 63, size=5.5, bold=True, alignment=3),
            label("Hint", "the zombies are training dummies: the guns cannot hurt them", 118, 63, size=3.4,
                  alignment=5),
            {"name": "Player", "tag": "Player", "position": [-10, -10, 0], "components": [
                {"type": "CharacterAim_Base"}, {"type": "PlayerAim"},
                {"type": "Player_Base"}, {"type": "PlayerPunch"}, {"type": "PlayerSword"},
                {"type": "TintFlash"}, {"type": "PlayerSwapAimNormal"},
                {"type": "StayInArea", "areaMin": WALK_MIN, "areaMax": WALK_MAX},
                # the pistol and the shotgun are heard, as the Shooter's guns are
                {"type": "AudioSource", "clip": "sound/shot", "volume": 0.5},
                {"type": "ShotSound", "audioSource": "Player#AudioSource"}],
             "children": [body("marine")]},
        ] + legend() + [dummy(*d) for d in DUMMIES],
    }


def main():
    (ROOT / "assets/scenes/WeaponSwap.json").write_text(json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
