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
# Mass 2 turns the one-step jump force of 1010 into 10.1 units/s up: about 3.5 units of height at 1.5 g.
# Low friction against the decks (sqrt(0.12 * 1.0) = 0.35) lets the intro's push of 15 walk the marine,
# and a little drag stops him quickly once the stick is let go.
MARINE = dict(mass=2.0, gravityScale=1.5, finalVelocity=4.5, friction=0.12, linearDrag=1.0)
# The hand sits at 23.189 degrees on an arm that hangs off an upright torso (90 degrees): an offset of
# 23.19 points the gun exactly along the joystick; 113.19 holds it level while the stick rests.
ARMS = dict(notMovingDelay=113.19, movingDelayJump=23.19, runningDelay=4.0, delayAngle=23.19)
# The left arm aims while the skeleton is mirrored, which turns its chain of angles around: the same
# offsets with the opposite sign point its gun along the stick (facing left, the stick's 90 degrees
# must give the arm -(90 + 23.19), not -(90 - 23.19)).
ARMS_LEFT = {k: -v for k, v in ARMS.items()}
GUNS = dict(recharge=0.25, delayRight=0, delayLeft=0)
BULLET_SPEED = 16
SHIP_LIFE = 5

LAYERS = {"8": "Enemybb", "9": "Player", "10": "Ground", "12": "MotherShip", "13": "EnemyTrigger",
          "14": "Bullet", "15": "Pickup"}
# Bullets fly through decks and hulls and never hit their shooter or the pickups; walkers pass through
# pickups and each other (they turn away through their trigger areas); trigger areas only look for the
# marine and other walkers.
IGNORED_LAYER_PAIRS = [
    ["Bullet", "Bullet"], ["Bullet", "Player"], ["Bullet", "Ground"], ["Bullet", "MotherShip"],
    ["Bullet", "Pickup"], ["Bullet", "EnemyTrigger"],
    ["Enemybb", "Enemybb"], ["Enemybb", "Pickup"],
    ["EnemyTrigger", "EnemyTrigger"], ["EnemyTrigger", "Ground"], ["EnemyTrigger", "MotherShip"],
    ["EnemyTrigger", "Pickup"],
]

# Platforms: (name, centre x, top y, width). The floor runs under both ships and ends just past them:
# enemies that land on it always reach a ship, and a marine that jumps over a ship falls off the world.
FLOOR_Y = -3.0
SPAWN_Y = 7.5
# Enemies drop in between these x; none over the left ship's dock, where the intro leaves the marine.
SPAWN_LEFT_X = -11.0
SPAWN_RIGHT_X = 18.0
INTERVAL_CYCLE = 5.0  # seconds per difficulty step of the spawner
PLATFORMS = [
    ("Floor", 0.0, FLOOR_Y, 50.0),
    ("Dock", -16.95, 0.0, 9.9),  # from the left ship's hull to x = -12
    ("LedgeRight", 12.0, 0.0, 7.0),
    # A jump rises about 3.5: floor -> ledges (3) -> bridge (1.6 higher) -> the two tops (1.4 and 2.2).
    ("Bridge", 3.5, 1.6, 6.0),
    ("TopLeft", -2.5, 3.0, 4.0),
    ("TopRight", 6.5, 3.8, 4.0),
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
    # The hull stands on the floor and rises above the dock, so the marine on the dock stops against it.
    return {"name": name, "tag": "MotherShip", "layer": "MotherShip", "position": [x, FLOOR_Y + 2.0, 0],
            "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1},
                {"type": "Body2D", "bodyType": "static"},
                {"type": "BoxCollider2D", "size": [3.2, 3.6]},
                {"type": "MotherShip", "life": SHIP_LIFE, "gameEnder": "Match#GameEnder",
                 "scoreManager": "Match#ScoreManager"},
            ]}


def gun_point(name, bone):
    return {"name": name, "components": [
        {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": bone}]}


def arm(name, aim_bone, hand_bone, is_on, offsets):
    return {"name": name, "components": [
        {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": aim_bone},
        {"type": "PlayerAimWeapon", "aimBone": f"Marine/{name}#BoneFollower",
         "skeletonAnimation": "Marine#SkeletalAnimation", "isOn": is_on,
         "hand": f"Marine/{name}/Hand#BoneFollower", "joystick": "Controls/Joystick#Joystick", **offsets},
    ], "children": [
        {"name": "Hand", "components": [
            {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": hand_bone}]},
    ]}


def marine(x=6.0, y=FLOOR_Y, facing_left=False):
    return {"name": "Marine", "tag": "Player", "layer": "Player", "position": [x, y + 0.02, 0],
            "components": [
                {"type": "MeshRenderer", "sortingOrder": 5},
                {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json",
                 "initialSkinName": "RIGHT" if facing_left else "LEFT", "initialScaleX": -1 if facing_left else 1},
                {"type": "Body2D", "bodyType": "dynamic", "mass": MARINE["mass"],
                 "gravityScale": MARINE["gravityScale"], "linearDrag": MARINE["linearDrag"], "fixedRotation": True},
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
                arm("ArmRight", "armRight", "handRight", True, ARMS),
                arm("ArmLeft", "armLeft", "handLeft", False, ARMS_LEFT),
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
    # For touch screens without a back button; Escape and Back do the same.
    pause = ui("PauseButton", [
        rect((1, 1), (1, 1), (-300, -44), (64, 64)),
        image("art/match/button", (1, 1, 1, 0.85)),
        {"type": "Button", "onClick": [{"target": "PausePanel#PauseMenu", "action": "Pause"}]},
    ], [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("II", 28, bold=True)])])
    return ui("Controls", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 10}],
              [joystick, jump, shoot, pause])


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
        # Hidden from the start: the marine hides it too, but only once its controller runs.
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 20, "enabled": False},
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


def pause_panel():
    """Escape or a phone's back button stops the match and shows this above everything else."""
    def button(name, y, label, action):
        return ui(name, [rect((0.5, 0.5), (0.5, 0.5), (0, y), (300, 72)), image("art/match/button"),
                         {"type": "Button", "onClick": [{"target": "PausePanel#PauseMenu", "action": action}]}],
                  [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text(label, 28, bold=True)])])
    return ui("PausePanel", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 30, "enabled": False},
        {"type": "PauseMenu", "panel": "PausePanel#Canvas", "controls": "Controls", "move": "Marine#Move"},
    ], [
        ui("Shade", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(None, (0, 0, 0, 0.55))]),
        ui("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (460, 420)), image("art/match/panel")], [
            ui("Title", [rect((0.5, 1), (0.5, 1), (0, -36), (420, 70), (0.5, 1)),
                         text("PAUSED", 50, (0.55, 0.9, 1, 1), bold=True)]),
            button("Resume", 40, "RESUME", "Resume"),
            button("Restart", -50, "RESTART", "Restart"),
            button("Menu", -140, "MENU", "ToMenu"),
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
        # Nothing in the match outruns a deck in one step (a fall from the spawn line reaches ~14 units/s,
        # 0.3 units per step against decks 1 unit thick), so the sweeps against static bodies are saved.
        "settings": {"gravity": GRAVITY, "sky": "art/match/sky-0", "ignoreLayerCollisions": IGNORED_LAYER_PAIRS,
                     "continuousCollision": False},
        "entities": [
            {"name": "Match", "components": [{"type": "ScoreManager"}]},
            level(),
            marine(),
            sounds(),
            hud(),
            controls(),
            result_panel(),
            pause_panel(),  # the match (scene()) takes it from here too
        ],
    }


def arrows():
    # (name, anchor, position, rotation): around the screen's edges, clear of the controls and the HUD.
    specs = [("RightArrow", (1, 0.5), (-56, 0), 0), ("LeftArrow", (0, 0.5), (56, 0), 180),
             ("UpArrow", (0.5, 1), (0, -112), 90), ("DownArrow", (0.5, 0), (0, 56), 270),
             ("RightUpArrow", (1, 1), (-56, -120), 45), ("LeftUpArrow", (0, 1), (56, -120), 135),
             ("RightDownArrow", (1, 0), (-56, 330), 315), ("LeftDownArrow", (0, 0), (56, 330), 225)]
    children = []
    for name, anchor, pos, angle in specs:
        e = ui(name, [rect(anchor, anchor, pos, (64, 64)), image("art/match/arrow", (1, 0.55, 0.35, 1), raycast=False)])
        e["rotation"] = [0, 0, angle]
        children.append(e)
    return ui("Arrows", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 8}], children)


def interval_text():
    # The spawner writes the bare interval ("3", "2.9", "0.6000006"); the caption says what it is.
    return [ui("IntervalCaption", [rect((0.5, 1), (0.5, 1), (0, -14), (360, 24), (0.5, 1)),
                                   text("SECONDS PER ENEMY", 16, (0.75, 0.8, 0.95, 0.85), bold=True)]),
            ui("Interval", [rect((0.5, 1), (0.5, 1), (0, -36), (300, 40), (0.5, 1)),
                            text("3", 30, (1, 1, 1, 1), alignment=4, bold=True)])]


def end_panel():
    return ui("EndPanel", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 21, "enabled": False},
        {"type": "Reset"},
    ], [
        ui("Shade", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(None, (0, 0, 0, 0.45))]),
        ui("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 20), (600, 340)), image("art/match/panel")], [
            ui("Title", [rect((0.5, 1), (0.5, 1), (0, -40), (560, 70), (0.5, 1)),
                         text("MOTHER SHIP LOST", 44, (1, 0.6, 0.3, 1), bold=True)]),
            ui("Hint", [rect((0.5, 0.5), (0.5, 0.5), (0, 10), (560, 40)),
                        text("The aliens got through. Try again!", 22, (0.85, 0.9, 1, 1))]),
            ui("Restart", [rect((0.5, 0), (0.5, 0), (0, 40), (300, 80), (0.5, 0)), image("art/match/button"),
                           {"type": "Button", "onClick": [{"target": "EndPanel#Reset", "action": "Click"}]}],
               [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("PLAY AGAIN", 28, bold=True)])]),
        ]),
    ])


def ship_life(name):
    return {"name": "Life", "position": [0, 2.2, 0], "components": [
        {"type": "MeshRenderer", "sortingOrder": 9},
        {"type": "TextLabel", "text": "", "fontSize": 7, "worldUnitsPerPoint": 0.06, "color": [0.55, 1, 0.7, 1]},
        {"type": "ShipLifeDisplay", "ship": f"Level/{name}#MotherShip", "label": f"Level/{name}/Life#TextLabel",
         "maxLife": SHIP_LIFE},
    ]}


MATCH_PARTS = {"move": "Marine#Move", "spawner": "Match#Spawner",
               "playerAimWeaponRight": "Marine/ArmRight#PlayerAimWeapon",
               "playerAimWeaponLeft": "Marine/ArmLeft#PlayerAimWeapon", "shootingScript": "Marine#ShootingScript",
               "arrowCanvas": "Arrows#Canvas", "buttonCanvas": "Controls#Canvas"}


def match_entity():
    return {"name": "Match", "components": [
        {"type": "ScoreManager"},
        {"type": "AimStyleScript"},
        {"type": "Spawner", "enemyTemplate": "template:Enemy", "interpolationPeriod": 3,
         "left": "Match/SpawnLeft#Transform", "right": "Match/SpawnRight#Transform",
         **{a: f"Arrows/{a}#UiImage" for a in ["LeftArrow", "LeftUpArrow", "LeftDownArrow", "RightDownArrow",
                                              "RightUpArrow", "RightArrow", "UpArrow", "DownArrow"]},
         "mainCamera": "Marine/Main Camera#Camera", "scoreManager": "Match#ScoreManager",
         "shootingScript": "Marine#ShootingScript", "explosionManager": "Sounds#ExplosionManager",
         "timeCicleTime": INTERVAL_CYCLE, "text": "HUD/Interval#Text"},
        {"type": "GameEnder", "move": "Marine#Move", "spawner": "Match#Spawner", "camera": "Marine/Main Camera#Camera",
         "left": "Level/ShipLeft#MotherShip", "right": "Level/ShipRight#MotherShip",
         "buttonmove": "Controls/JumpButton", "buttonshot": "Controls/ShootButton", "joystick": "Controls/Joystick",
         "explosionTemplate": "template:Explosion", "explosionManager": "Sounds#ExplosionManager",
         "body2D": "Marine#Body2D", "shootingScript": "Marine#ShootingScript", "canvas": "EndPanel#Canvas"},
        {"type": "GameStart", **MATCH_PARTS},
        {"type": "SkyBoxChanger", "materials": ["art/match/sky-0", "art/match/sky-1", "art/match/sky-2"]},
        {"type": "InterstitialAd", "adUnit": "match-start"},
        {"type": "AdShower", "adExample": "Match#InterstitialAd"},
    ], "children": [
        {"name": "SpawnLeft", "position": [SPAWN_LEFT_X, SPAWN_Y, 0]},
        {"name": "SpawnRight", "position": [SPAWN_RIGHT_X, SPAWN_Y, 0]},
    ]}


def intro():
    # On the floor below the dock, walking to the left ship; the marine walks the dock above it and can
    # never catch it. Its collider is off layer 8, so its arrival costs the ship nothing.
    enemy = {"template": "Enemy", "name": "IntroEnemy", "layer": 0, "position": [-9, FLOOR_Y + 0.02, 0],
             "rotation": [0, -180, 0], "components": [
                 {"type": "EnemyStartGame", **MATCH_PARTS, "animation": "Marine#SkeletalAnimation",
                  "start": "Match#GameStart", "playerInitial": "Intro#PlayerInitialMove"}]}
    run = {"name": "Intro", "components": [
        {"type": "PlayerInitialMove", "animation": "Marine#SkeletalAnimation", "body2D": "Marine#Body2D",
         "enemy": "IntroEnemy#EnemyMove", "left": "Marine/ArmLeft#PlayerAimWeapon"}]}
    return [enemy, run]


def music():
    return {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "music/loop", "volume": 0.45},
        {"type": "GameMusicPlayer", "audioSource": "Music#AudioSource"}]}


def scene():
    """The match: held back while the intro runs, released when the intro's enemy reaches a ship."""
    data = range_scene()
    entities = data["entities"]
    entities[0] = match_entity()
    entities[1]["children"][-3]["children"] = [ship_life("ShipLeft")]
    entities[1]["children"][-2]["children"] = [ship_life("ShipRight")]
    entities[2] = marine(x=-13.0, y=0.0, facing_left=True)
    hud_entity = next(e for e in entities if e["name"] == "HUD")
    hud_entity["children"] += interval_text()
    controls_entity = next(e for e in entities if e["name"] == "Controls")
    controls_entity["children"][0]["components"].append(
        {"type": "JoyStickLoadStyle", "aimStyleScript": "Match#AimStyleScript", "joystick": "Controls/Joystick#Joystick"})
    # Fix the intro enemy's own references, which the spawner hands to the enemies it spawns.
    intro_parts = intro()
    intro_parts[0]["components"].insert(0, {"type": "EnemyMove", "speed": 2.4, "spawner": "Match#Spawner",
                                            "explosionManager": "Sounds#ExplosionManager",
                                            "scoreManager": "Match#ScoreManager",
                                            "shootingScript": "Marine#ShootingScript"})
    entities += intro_parts + [arrows(), end_panel(), music()]
    return data


def bullet_template():
    return {"name": "Bullet", "tag": "Bullet", "layer": 14, "scale": [0.9, 0.9, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "art/match/bullet", "sortingOrder": 6},
        {"type": "Body2D", "bodyType": "dynamic", "mass": 0.05, "gravityScale": 0, "fixedRotation": True},
        {"type": "CircleCollider2D", "radius": 0.18},
        {"type": "Bullet", "speed": BULLET_SPEED},
        {"type": "AutoDestroy"},
    ]}


def explosion_template():
    # Spawned where enemies and the marine stand, at their feet: the burst is drawn a little above.
    return {"name": "Explosion", "components": [{"type": "ExplosionScript"}], "children": [
        {"name": "Burst", "position": [0, 0.45, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "art/match/explosion", "sortingOrder": 8},
            {"type": "SpriteFade", "duration": 1.0, "scaleFrom": 0.55, "scaleTo": 1.35, "endAlpha": 0.0}]}]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    write(ROOT / "assets/scenes/SampleScene.json", scene())
    write(ROOT / "assets/scenes/FiringRange.json", range_scene())
    write(ROOT / "assets/templates/Bullet.json", bullet_template())
    write(ROOT / "assets/templates/Explosion.json", explosion_template())
