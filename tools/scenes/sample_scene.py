#!/usr/bin/env python3
"""Writes assets/scenes/SampleScene.json, the match, and the templates the match copies.

The level is easier to keep consistent as code: platform rows, the ships at the ends of the floor, the
marine and the UI reference each other by path, and tuning numbers live in one place.
Run from the repository root: python3 tools/scenes/sample_scene.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

# --- tuning -------------------------------------------------------------------------------------------
GRAVITY = [0, -9.81]
MARINE = dict(mass=2.0, gravityScale=1.5, finalVelocity=4.5, friction=0.6)
# The hand sits at 23.189 degrees on an arm that hangs off an upright torso (90 degrees): an offset of
# 23.19 points the gun exactly along the joystick; 113.19 holds it level while the stick rests.
ARMS = dict(notMovingDelay=113.19, movingDelayJump=23.19, runningDelay=4.0, delayAngle=23.19)
GUNS = dict(recharge=0.25, delayRight=0, delayLeft=0)
BULLET_SPEED = 16
SHIP_LIFE = 5

LAYERS = {"8": "Enemybb", "9": "Player", "10": "Ground", "12": "MotherShip", "13": "EnemyTrigger",
          "14": "Bullet", "15": "Pickup"}

# Platforms: (name, centre x, top y, width). The floor runs from ship to ship with one pit to jump.
FLOOR_Y = -3.0
PLATFORMS = [
    ("FloorLeft", -13.0, FLOOR_Y, 24.0),
    ("FloorRight", 13.5, FLOOR_Y, 21.0),
    ("LedgeLeft", -12.0, 0.0, 7.0),
    ("LedgeRight", 12.0, 0.0, 7.0),
    ("Bridge", 0.0, 1.6, 6.0),
    ("TopLeft", -5.5, 3.6, 4.0),
    ("TopRight", 6.0, 3.8, 4.0),
]
PLATFORM_HEIGHT = 1.0


def rect(anchor_min, anchor_max, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def text(value, size, color=(1, 1, 1, 1), alignment=4, bold=False):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "bold": bold,
            "color": list(color)}


def image(sprite=None, color=(1, 1, 1, 1), raycast=True):
    c = {"type": "UiImage", "color": list(color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def ui(name, components, children=()):
    return {"name": name, "layer": 5, "components": components, "children": list(children)}


def platform(name, x, top, width):
    return {"name": name, "tag": "Ground", "layer": "Ground", "position": [x, top - PLATFORM_HEIGHT / 2, 0],
            "scale": [width, PLATFORM_HEIGHT, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "art/match/platform", "sortingOrder": 0},
                {"type": "Platform", "scaleFactor": 2},
                {"type": "BoxCollider2D", "size": [1, 1], "friction": 1.0},
            ]}


def ship(name, x, sprite):
    return {"name": name, "tag": "MotherShip", "layer": "MotherShip", "position": [x, FLOOR_Y + 1.7, 0],
            "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1},
                {"type": "Body2D", "bodyType": "static"},
                {"type": "BoxCollider2D", "size": [3.2, 3.2]},
                {"type": "MotherShip", "life": SHIP_LIFE, "gameEnder": "Match#GameEnder",
                 "scoreManager": "Match#ScoreManager"},
            ]}


def gun_point(name, bone):
    return {"name": name, "components": [
        {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": bone}]}


def arm(name, aim_bone, hand_bone, is_on):
    return {"name": name, "components": [
        {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": aim_bone},
        {"type": "PlayerAimWeapon", "aimBone": f"Marine/{name}#BoneFollower",
         "skeletonAnimation": "Marine#SkeletalAnimation", "isOn": is_on,
         "hand": f"Marine/{name}/Hand#BoneFollower", "joystick": "Controls/Joystick#Joystick", **ARMS},
    ], "children": [
        {"name": "Hand", "components": [
            {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": hand_bone}]},
    ]}


def marine():
    return {"name": "Marine", "tag": "Player", "layer": "Player", "position": [6, FLOOR_Y + 0.02, 0],
            "components": [
                {"type": "MeshRenderer", "sortingOrder": 5},
                {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json",
                 "initialSkinName": "LEFT"},
                {"type": "Body2D", "bodyType": "dynamic", "mass": MARINE["mass"],
                 "gravityScale": MARINE["gravityScale"], "fixedRotation": True},
                {"type": "BoxCollider2D", "size": [0.62, 1.5], "offset": [0, 0.76],
                 "friction": MARINE["friction"]},
                {"type": "Move", "rb2d": "Marine#Body2D", "animation": "Marine#SkeletalAnimation",
                 "right": "Marine/ArmRight#PlayerAimWeapon", "left": "Marine/ArmLeft#PlayerAimWeapon",
                 "finalVelocity": MARINE["finalVelocity"], "shoot": "Marine#ShootingScript",
                 "joystick": "Controls/Joystick#Joystick", "camera": "Marine/Main Camera#Camera",
                 "button1": "Controls/JumpButton", "button2": "Controls/ShootButton",
                 "joystickEntity": "Controls/Joystick", "scoreManager": "Match#ScoreManager",
                 "lowPoint": "Level/LowPoint#Transform", "explosion": "template:Explosion",
                 "bc": "Marine#BoxCollider2D", "itemAudioSource": "Sounds/Pickup#AudioSource",
                 "meshRenderer": "Marine#MeshRenderer", "canvas": "ResultPanel#Canvas",
                 "motherShip1": "Level/ShipLeft#MotherShip", "motherShip2": "Level/ShipRight#MotherShip"},
                {"type": "ShootingScript", "leftBackGun": "Marine/BarrelBackLeft#Transform",
                 "leftFrontGun": "Marine/MuzzleLeft#Transform", "rightBackGun": "Marine/BarrelBackRight#Transform",
                 "rightFrontGun": "Marine/MuzzleRight#Transform", "bullet": "template:Bullet",
                 "pucanj": "Sounds/Shot#AudioSource", "megaGunTime": 0.1, **GUNS},
            ],
            "children": [
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.2, -10], "components": [
                    {"type": "Camera", "orthographic": True, "orthographicSize": 4.6,
                     "backgroundColor": [0.04, 0.04, 0.1, 1]}]},
                arm("ArmRight", "armRight", "handRight", True),
                arm("ArmLeft", "armLeft", "handLeft", False),
                gun_point("BarrelBackRight", "barrelBackRight"),
                gun_point("MuzzleRight", "muzzleRight"),
                gun_point("BarrelBackLeft", "barrelBackLeft"),
                gun_point("MuzzleLeft", "muzzleLeft"),
            ]}


def controls():
    joystick = ui("Joystick", [
        rect((0, 0), (0, 0), (175, 170), (230, 230)),
        image("art/match/joystick-base", (1, 1, 1, 0.85)),
        {"type": "Joystick", "handle": "Controls/Joystick/Handle#RectTransform", "handleRange": 0.9},
    ], [ui("Handle", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110)),
                      image("art/match/joystick-handle", raycast=False)])])
    jump = ui("JumpButton", [
        rect((1, 0), (1, 0), (-330, 120), (150, 150)),
        image("art/match/button-jump"),
        {"type": "Button", "onPress": [{"target": "Marine#Move", "action": "Jump"}]},
        {"type": "ButtonHotkey", "key": "Space"},
    ])
    shoot = ui("ShootButton", [
        rect((1, 0), (1, 0), (-150, 190), (170, 170)),
        image("art/match/button-shoot"),
        {"type": "Button", "onClick": [{"target": "Marine#ShootingScript", "action": "Action"}],
         "onPress": [{"target": "Marine#ShootingScript", "action": "MegaGunDown"}],
         "onRelease": [{"target": "Marine#ShootingScript", "action": "MegaGunUp"}]},
        {"type": "ButtonHotkey", "key": "J", "mouseOutsideUi": True},
    ])
    return ui("Controls", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 10}],
              [joystick, jump, shoot])


def hud():
    return ui("HUD", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5},
        {"type": "DisplayScore", "scoreManager": "Match#ScoreManager", "score": "HUD/Score#Text",
         "highscore": "HUD/HighScore#Text"},
    ], [
        ui("ScoreCaption", [rect((0, 1), (0, 1), (28, -16), (200, 26), (0, 1)),
                            text("SCORE", 18, (0.7, 0.85, 1, 0.9), alignment=0, bold=True)]),
        ui("Score", [rect((0, 1), (0, 1), (28, -40), (260, 46), (0, 1)), text("0", 36, alignment=0, bold=True)]),
        ui("HighScoreCaption", [rect((1, 1), (1, 1), (-28, -16), (240, 26), (1, 1)),
                                text("HIGH SCORE", 18, (1, 0.85, 0.5, 0.9), alignment=2, bold=True)]),
        ui("HighScore", [rect((1, 1), (1, 1), (-28, -40), (260, 46), (1, 1)),
                         text("0", 36, (1, 0.92, 0.7, 1), alignment=2, bold=True)]),
    ])


def result_panel():
    return ui("ResultPanel", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 20},
        {"type": "Reset"},
    ], [
        ui("Shade", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(None, (0, 0, 0, 0.45))]),
        ui("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 20), (560, 340)), image("art/match/panel")], [
            ui("Title", [rect((0.5, 1), (0.5, 1), (0, -40), (520, 70), (0.5, 1)),
                         text("MARINE DOWN", 46, (1, 0.45, 0.35, 1), bold=True)]),
            ui("Hint", [rect((0.5, 0.5), (0.5, 0.5), (0, 10), (520, 40)),
                        text("The mother ships are on their own.", 22, (0.85, 0.9, 1, 1))]),
            ui("Restart", [rect((0.5, 0), (0.5, 0), (0, 40), (300, 80), (0.5, 0)), image("art/match/button"),
                           {"type": "Button", "onClick": [{"target": "ResultPanel#Reset", "action": "Click"}]}],
               [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("PLAY AGAIN", 28, bold=True)])]),
        ]),
    ])


def level():
    children = [platform(*p) for p in PLATFORMS]
    children += [ship("ShipLeft", -23.5, "art/match/mothership-left"),
                 ship("ShipRight", 23.5, "art/match/mothership-right"),
                 {"name": "LowPoint", "position": [0, -9, 0]}]
    return {"name": "Level", "children": children}


def sounds():
    def source(name, clip, volume=1.0):
        return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "volume": volume}]}
    return {"name": "Sounds", "components": [
        {"type": "ExplosionManager", "small": "Sounds/ExplosionSmall#AudioSource",
         "large": "Sounds/ExplosionLarge#AudioSource"}],
        "children": [source("Shot", "sound/shot", 0.6), source("ExplosionSmall", "sound/explosion-small", 0.8),
                     source("ExplosionLarge", "sound/explosion-large"), source("Pickup", "sound/pickup")]}


def range_scene():
    """The marine on the match's level with nothing else: for trying the controls and for tests."""
    return {
        "layers": LAYERS,
        "settings": {"gravity": GRAVITY, "sky": "art/match/sky-0"},
        "entities": [
            {"name": "Match", "components": [{"type": "ScoreManager"}]},
            level(),
            marine(),
            sounds(),
            hud(),
            controls(),
            result_panel(),
        ],
    }


def scene():
    return range_scene()


def bullet_template():
    return {"name": "Bullet", "tag": "Bullet", "layer": 14, "scale": [0.9, 0.9, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "art/match/bullet", "sortingOrder": 6},
        {"type": "Body2D", "bodyType": "dynamic", "mass": 0.05, "gravityScale": 0, "fixedRotation": True},
        {"type": "CircleCollider2D", "radius": 0.18},
        {"type": "Bullet", "speed": BULLET_SPEED},
        {"type": "AutoDestroy"},
    ]}


def explosion_template():
    return {"name": "Explosion", "components": [
        {"type": "SpriteRenderer", "sprite": "art/match/explosion", "sortingOrder": 8},
        {"type": "ExplosionScript"},
    ]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    write(ROOT / "assets/scenes/SampleScene.json", scene())
    write(ROOT / "assets/scenes/FiringRange.json", range_scene())
    write(ROOT / "assets/templates/Bullet.json", bullet_template())
    write(ROOT / "assets/templates/Explosion.json", explosion_template())
