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
# The shot leaves along the hand, which sits at 23.189 degrees on the arm, on an arm that hangs off the
# torso (90 degrees, upright), so a shot flies at 113.19 + torso + aim - offset, with the aim 0 for the
# stick up and -90 for the stick right. Standing, the torso sways about 0; on the run it leans by -11
# ("running" in the marine's skeleton). So: 23.19 points the gun along the stick while standing, 12.19
# while running; 113.19 holds it level with the stick let go, and 113.19 - 11 on the run (the walking keys).
TORSO_LEAN_RUNNING = -11.0
ARMS = dict(notMovingDelay=113.19, movingDelayJump=23.19, runningDelay=TORSO_LEAN_RUNNING,
            delayAngle=23.19 + TORSO_LEAN_RUNNING)
# The left arm aims while the skeleton is mirrored, which turns its chain of angles around: the same
# offsets with the opposite sign point its gun along the stick.
ARMS_LEFT = {k: -v for k, v in ARMS.items()}
GUNS = dict(recharge=0.25, delayRight=0, delayLeft=0)
BULLET_SPEED = 16
SHIP_LIFE = 10
PLATE_COLOR = (0.03, 0.05, 0.12, 0.72)
# The camera looks from a little above the marine: its feet stand about 250 pixels (of 720) over the
# screen's bottom edge, above the touch controls in the corners, so nothing on its own deck hides under
# them, with a tier and a walker above it still in view.
CAMERA = dict(orthographicSize=5.0, height=1.5)
# Walkers are drawn and collide 1.3 tall, so that a level shot from the marine's guns (about 1.15 above
# its feet standing, 1.25 on the run) meets one on the same deck. Their ground probe looks from just ahead
# of their front, 0.29 above their feet, down past the floor under a first-tier deck (1.85) and well short
# of two tiers (3.5).
ENEMY_SCALE = 1.9
ENEMY_PROBE_DISTANCE = 2.25

LAYERS = {"8": "Enemybb", "9": "Player", "10": "Ground", "11": "Floor", "12": "MotherShip", "13": "EnemyTrigger",
          "14": "Bullet", "15": "Pickup"}
# Bullets fly through decks and hulls and never hit their shooter or the pickups; walkers pass through
# pickups and each other (they turn away through their trigger areas); trigger areas only look for the
# marine and other walkers.
IGNORED_LAYER_PAIRS = [
    ["Bullet", "Bullet"], ["Bullet", "Player"], ["Bullet", "Ground"], ["Bullet", "Floor"], ["Bullet", "MotherShip"],
    ["Bullet", "Pickup"], ["Bullet", "EnemyTrigger"],
    ["Enemybb", "Enemybb"], ["Enemybb", "Pickup"],
    ["EnemyTrigger", "EnemyTrigger"], ["EnemyTrigger", "Ground"], ["EnemyTrigger", "Floor"],
    ["EnemyTrigger", "MotherShip"], ["EnemyTrigger", "Pickup"],
]

# The level: a floor under both ships and decks in tiers that climb from the ships' docks to a crown in
# the middle. A jump lifts the marine's feet about 2.3 units, so each tier stands 1.75 above the one below
# (the first 1.85 above the floor): a sure jump from a run or from standing with the stick held. Where a
# deck hangs over a lower one the gap under its collider (1.65) still fits the marine (1.5 tall), and over
# the floor its art clears the marine's helmet. The floor is a layer of its own, so a drop-through never
# drops the marine out of the world; past the ships' hulls it ends.
FLOOR_Y = -3.0
TIER = 1.75
FIRST_TIER = 1.85
SHIP_X = 23.5
HULL_HALF_WIDTH = 1.6
HULL_INNER_X = SHIP_X - HULL_HALF_WIDTH
SHIP_Y = FLOOR_Y + 2.0
HULL_BOTTOM = FLOOR_Y + 0.2
HULL_HEIGHT = FLOOR_Y + FIRST_TIER + TIER - HULL_BOTTOM
# Platforms: (name, left x, right x, tier). A docks stands by each ship; between them a pyramid of decks
# climbs to the crown, each deck reaching 0.5 over the next lower one on the side that faces its ship, so
# walkers step down there (their ground probe sees a deck one tier below) and turn where the drop is
# deeper: from wherever they land they wander down and out to the ships. The marine climbs the pyramid
# from the ship's side, where nothing hangs over the deck it jumps from.
PLATFORMS = [
    ("DockLeft", -HULL_INNER_X, -17.0, 1),
    ("LowLeft", -15.0, -10.5, 1),
    ("StepLeft", -11.0, -6.5, 2),
    ("TopLeft", -7.0, -2.0, 3),
    ("Crown", -2.5, 2.5, 4),
    ("TopRight", 2.0, 7.0, 3),
    ("StepRight", 6.5, 11.0, 2),
    ("LowRight", 10.5, 15.0, 1),
    ("DockRight", 17.0, HULL_INNER_X, 1),
]
FLOOR_HALF_WIDTH = 25.0
# Decks are drawn 0.34 thick (the deck tile, 2 units wide) but collide only in their top 0.1, and only
# with what comes down onto them (one-way colliders): a drop-through (collisions off for 0.2 s) sinks the
# marine about 0.29 units, clear of the collider, and it falls on instead of being pushed back up; and a
# jump from under a deck goes up through it. The floor is the deeper platform tile and is solid.
DECK_TILE = ("art/match/deck", 2.0, 22 / 64)
FLOOR_TILE = ("art/match/platform", 2.0, 1.0)
DECK_COLLIDER_HEIGHT = 0.1
# Enemies drop in over the whole level between the hulls, from above the highest deck and out of view.
SPAWN_Y = FLOOR_Y + FIRST_TIER + 3 * TIER + 7.5
SPAWN_LEFT_X = -HULL_INNER_X + 1.5
SPAWN_RIGHT_X = HULL_INNER_X - 1.5
INTERVAL_CYCLE = 5.0  # seconds per difficulty step of the spawner


def deck_top(tier):
    return FLOOR_Y + FIRST_TIER + (tier - 1) * TIER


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


def plate(name, anchor, pos, size, children, pivot=None):
    """A dark backing plate that keeps what is written on it readable over any sky and deck."""
    pivot = pivot or anchor
    return ui(name, [rect(anchor, anchor, pos, size, pivot),
                     image("art/match/panel", PLATE_COLOR, raycast=False) | {"sliceBorder": 40, "sliceScale": 0.5}],
              children)


def button(name, anchor, pos, size, label, target, action, label_size=28):
    return ui(name, [rect(anchor, anchor, pos, size), image("art/match/button") | {"sliceBorder": 40},
                     {"type": "Button", "onClick": [{"target": target, "action": action}]}],
              [ui("Label", [rect((0, 0), (1, 1), (0, 2), (0, 0)), text(label, label_size, bold=True)])])


def platform(name, x0, x1, top, layer="Ground"):
    # The entity is scaled so that its tile, repeated along it by the Platform behaviour (once per unit
    # of local width), covers the deck's width at the tile's own height; the collider keeps to the top of
    # the art (local units, x scaled by the same factor).
    sprite, tile_width, height = FLOOR_TILE if layer == "Floor" else DECK_TILE
    collider = height if layer == "Floor" else DECK_COLLIDER_HEIGHT
    return {"name": name, "tag": "Ground", "layer": layer,
            "position": [round((x0 + x1) / 2, 4), round(top - height / 2, 4), 0],
            "scale": [round((x1 - x0) / tile_width, 4), 1, 1], "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 0},
                {"type": "Platform", "scaleFactor": 1},
                {"type": "BoxCollider2D", "size": [tile_width, round(collider, 4)],
                 "offset": [0, round(height / 2 - collider / 2, 4)], "friction": 1.0,
                 "oneWay": layer != "Floor"},
            ]}


def ship(name, x, sprite, match):
    # The hull stands on the floor and rises one tier above the dock: the marine on the dock stops against
    # it, and can jump onto it, from where the outer side drops off the end of the world. Only the match
    # has a GameEnder for a lost ship to call.
    ship_parts = {"life": SHIP_LIFE, "scoreManager": "Match#ScoreManager"}
    if match:
        ship_parts["gameEnder"] = "Match#GameEnder"
    return {"name": name, "tag": "MotherShip", "layer": "MotherShip", "position": [x, SHIP_Y, 0],
            "components": [
                {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1},
                {"type": "Body2D", "bodyType": "static"},
                {"type": "BoxCollider2D", "size": [2 * HULL_HALF_WIDTH, HULL_HEIGHT],
                 "offset": [0, round(HULL_BOTTOM + HULL_HEIGHT / 2 - SHIP_Y, 4)]},
                {"type": "MotherShip", **ship_parts},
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


def marine(x=6.0, y=FLOOR_Y):
    # The marine's controller starts with the left gun active (until the first input to either side), so
    # the marine starts facing left with its left arm aiming: the first shot flies where the stick points.
    return {"name": "Marine", "tag": "Player", "layer": "Player", "position": [x, y + 0.02, 0],
            "components": [
                {"type": "MeshRenderer", "sortingOrder": 5},
                {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json",
                 "initialSkinName": "RIGHT", "initialScaleX": -1},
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
                {"name": "Main Camera", "tag": "MainCamera", "position": [0, CAMERA["height"], -10], "components": [
                    {"type": "Camera", "orthographic": True, "orthographicSize": CAMERA["orthographicSize"],
                     "backgroundColor": [0.04, 0.04, 0.1, 1]}]},
                arm("ArmRight", "armRight", "handRight", False, ARMS),
                arm("ArmLeft", "armLeft", "handLeft", True, ARMS_LEFT),
                gun_point("BarrelBackRight", "barrelBackRight"),
                gun_point("MuzzleRight", "muzzleRight"),
                gun_point("BarrelBackLeft", "barrelBackLeft"),
                gun_point("MuzzleLeft", "muzzleLeft"),
            ]}


def controls():
    # Tucked into the bottom corners, no higher than about 240 pixels (see CAMERA).
    joystick = ui("Joystick", [
        rect((0, 0), (0, 0), (150, 138), (200, 200)),
        image("art/match/joystick-base", (1, 1, 1, 0.85)),
        {"type": "Joystick", "handle": "Controls/Joystick/Handle#RectTransform", "handleRange": 0.9},
    ], [ui("Handle", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (96, 96)),
                      image("art/match/joystick-handle", raycast=False)])])
    jump = ui("JumpButton", [
        rect((1, 0), (1, 0), (-300, 96), (130, 130)),
        image("art/match/button-jump"),
        {"type": "Button", "onPress": [{"target": "Marine#Move", "action": "Jump"}]},
        {"type": "ButtonHotkey", "key": "Space"},
    ])
    shoot = ui("ShootButton", [
        rect((1, 0), (1, 0), (-130, 150), (150, 150)),
        image("art/match/button-shoot"),
        {"type": "Button", "onClick": [{"target": "Marine#ShootingScript", "action": "Action"}],
         "onPress": [{"target": "Marine#ShootingScript", "action": "MegaGunDown"}],
         "onRelease": [{"target": "Marine#ShootingScript", "action": "MegaGunUp"}]},
        {"type": "ButtonHotkey", "key": "J", "mouseOutsideUi": True},
    ])
    # For touch screens without a back button; Escape and Back do the same.
    pause = ui("PauseButton", [
        rect((1, 1), (1, 1), (-290, -54), (64, 64)),
        image("art/match/button", (1, 1, 1, 0.85)),
        {"type": "Button", "onClick": [{"target": "PausePanel#PauseMenu", "action": "Pause"}]},
    ], [ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("II", 28, bold=True)])])
    return ui("Controls", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 10}],
              [joystick, jump, shoot, pause])


def hud():
    caption = dict(size=18, bold=True)
    score = plate("ScorePlate", (0, 1), (16, -12), (230, 84), [
        ui("ScoreCaption", [rect((0, 1), (0, 1), (18, -8), (200, 24), (0, 1)),
                            text("SCORE", 18, (0.7, 0.85, 1, 0.95), alignment=0, bold=True)]),
        ui("Score", [rect((0, 1), (0, 1), (18, -30), (200, 46), (0, 1)), text("0", 36, alignment=0, bold=True)]),
    ])
    best = plate("BestPlate", (1, 1), (-16, -12), (230, 84), [
        ui("HighScoreCaption", [rect((1, 1), (1, 1), (-18, -8), (200, 24), (1, 1)),
                                text("BEST", 18, (1, 0.85, 0.5, 0.95), alignment=2, bold=True)]),
        ui("HighScore", [rect((1, 1), (1, 1), (-18, -30), (200, 46), (1, 1)),
                         text("0", 36, (1, 0.92, 0.7, 1), alignment=2, bold=True)]),
    ])
    # The active gun mode and its shots left, under the score; hidden with the plain single shot.
    gun = plate("GunMode", (0, 1), (16, -106), (230, 56), [
        ui("Icon", [rect((0, 0.5), (0, 0.5), (10, 0), (44, 44), (0, 0.5)), image("art/match/pickup-spread", raycast=False)]),
        ui("Label", [rect((0, 0.5), (0, 0.5), (64, 0), (160, 40), (0, 0.5)),
                     text("", 26, (1, 0.95, 0.6, 1), alignment=3, bold=True)]),
    ])
    del caption
    return ui("HUD", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 5},
        {"type": "DisplayScore", "scoreManager": "Match#ScoreManager", "score": "HUD/ScorePlate/Score#Text",
         "highscore": "HUD/BestPlate/HighScore#Text"},
        {"type": "GunModeDisplay", "shootingScript": "Marine#ShootingScript", "panel": "HUD/GunMode",
         "icon": "HUD/GunMode/Icon#UiImage", "label": "HUD/GunMode/Label#Text",
         "spreadIcon": "art/match/pickup-spread", "megaIcon": "art/match/pickup-mega", "bigIcon": "art/match/pickup-big"},
    ], [score, best, gun])


def summary_panel(name, sorting, title, title_color, hint):
    """The panel at the end of a match: what happened, the score, the best, NEW BEST when it was beaten,
    PLAY AGAIN and MENU."""
    path = name
    return ui(name, [
        # Hidden from the start: the marine hides its panel too, but only once its controller runs.
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": sorting, "enabled": False},
        {"type": "Reset"},
        {"type": "ResultSummary", "canvas": f"{path}#Canvas", "scoreManager": "Match#ScoreManager",
         "score": f"{path}/Panel/Score#Text", "best": f"{path}/Panel/Best#Text", "newBest": f"{path}/Panel/NewBest"},
    ], [
        ui("Shade", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(None, (0, 0, 0, 0.5))]),
        ui("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 10), (620, 430)), image("art/match/panel") | {"sliceBorder": 40}], [
            ui("Title", [rect((0.5, 1), (0.5, 1), (0, -30), (580, 64), (0.5, 1)),
                         text(title, 44, title_color, bold=True)]),
            ui("Hint", [rect((0.5, 1), (0.5, 1), (0, -94), (580, 32), (0.5, 1)), text(hint, 22, (0.85, 0.9, 1, 1))]),
            ui("ScoreCaption", [rect((0.5, 0.5), (0.5, 0.5), (-140, 40), (240, 26)),
                                text("SCORE", 20, (0.7, 0.85, 1, 0.95), bold=True)]),
            ui("Score", [rect((0.5, 0.5), (0.5, 0.5), (-140, 0), (240, 52)), text("0", 46, bold=True)]),
            ui("BestCaption", [rect((0.5, 0.5), (0.5, 0.5), (140, 40), (240, 26)),
                               text("BEST", 20, (1, 0.85, 0.5, 0.95), bold=True)]),
            ui("Best", [rect((0.5, 0.5), (0.5, 0.5), (140, 0), (240, 52)), text("0", 46, (1, 0.92, 0.7, 1), bold=True)]),
            ui("NewBest", [rect((0.5, 0.5), (0.5, 0.5), (0, -52), (300, 40)),
                           text("NEW BEST!", 32, (1, 0.85, 0.25, 1), bold=True)]),
            button("Restart", (0.5, 0), (-140, 62), (250, 76), "PLAY AGAIN", f"{path}#Reset", "Click"),
            button("Menu", (0.5, 0), (140, 62), (250, 76), "MENU", f"{path}#ResultSummary", "ToMenu"),
        ]),
    ])


def result_panel():
    return summary_panel("ResultPanel", 20, "MARINE DOWN", (1, 0.45, 0.35, 1), "The mother ships are on their own.")


def pause_panel(match):
    """Escape or a phone's back button stops the match and shows this above everything else."""
    end_panels = ["ResultPanel#Canvas"] + (["EndPanel#Canvas"] if match else [])
    def pause_button(name, y, label, action, target="PausePanel#PauseMenu"):
        return ui(name, [rect((0.5, 0.5), (0.5, 0.5), (0, y), (300, 64)), image("art/match/button") | {"sliceBorder": 40},
                         {"type": "Button", "onClick": [{"target": target, "action": action}]}],
                  [ui("Label", [rect((0, 0), (1, 1), (0, 2), (0, 0)), text(label, 26, bold=True)])])
    return ui("PausePanel", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 30, "enabled": False},
        {"type": "PauseMenu", "panel": "PausePanel#Canvas", "controls": "Controls", "move": "Marine#Move",
         "endPanels": end_panels},
        {"type": "SoundSettings", "musicLabel": "PausePanel/Panel/Music/Label#Text",
         "soundLabel": "PausePanel/Panel/Sound/Label#Text"},
    ], [
        ui("Shade", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(None, (0, 0, 0, 0.55))]),
        ui("Panel", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (460, 560)), image("art/match/panel") | {"sliceBorder": 40}], [
            ui("Title", [rect((0.5, 1), (0.5, 1), (0, -30), (420, 64), (0.5, 1)),
                         text("PAUSED", 48, (0.55, 0.9, 1, 1), bold=True)]),
            pause_button("Resume", 110, "RESUME", "Resume"),
            pause_button("Restart", 36, "RESTART", "Restart"),
            pause_button("Menu", -38, "MENU", "ToMenu"),
            pause_button("Music", -130, "MUSIC ON", "ToggleMusic", "PausePanel#SoundSettings"),
            pause_button("Sound", -204, "SOUND ON", "ToggleSound", "PausePanel#SoundSettings"),
        ]),
    ])


def level(match):
    children = [platform("Floor", -FLOOR_HALF_WIDTH, FLOOR_HALF_WIDTH, FLOOR_Y, layer="Floor")]
    children += [platform(name, x0, x1, deck_top(tier)) for name, x0, x1, tier in PLATFORMS]
    children += [ship("ShipLeft", -SHIP_X, "art/match/mothership-left", match),
                 ship("ShipRight", SHIP_X, "art/match/mothership-right", match),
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


def shot_effects(data):
    """The firing range shows the gun arms' shot effects: a relay raises the active arm's shoot event for
    every bullet, and each arm's Testing answers with a shake, a tracer, a muzzle flash and a shell. The
    kit's effects are drawn at a tenth of their sandbox size, the marine's scale, and the tracer with the
    fine strip, whose streak is a fraction of the 6-unit quad."""
    data["settings"]["kitEffectScale"] = 0.1
    marine_entity = next(e for e in data["entities"] if e["name"] == "Marine")
    for child in marine_entity["children"]:
        if child["name"] in ("ArmLeft", "ArmRight"):
            child["components"].append({"type": "Testing", "playerAimWeapon": f"Marine/{child['name']}#PlayerAimWeapon"})
    # Seen from the side, the spent shells arc down and fade instead of sliding to rest in the air.
    data["entities"].append({"name": "Shells", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "material": "art/kit/shell", "sortingOrder": 4},
        {"type": "MeshParticleSystem"}, {"type": "ShellSpawner", "gravity": 30, "lifetime": 1.2}]})
    data["entities"].append({"name": "ShotEffects", "components": [
        {"type": "GameAssets", "tracerMaterial": "art/effects/tracer-fine"},
        {"type": "ShootEventRelay", "shootingScript": "Marine#ShootingScript",
         "left": "Marine/ArmLeft#PlayerAimWeapon", "right": "Marine/ArmRight#PlayerAimWeapon", "range": 12}]})
    return data


def range_scene(match=False):
    """The marine on the match's level with nothing else: for trying the controls and for tests."""
    return {
        "layers": LAYERS,
        # A walker falling from the spawn line reaches about 17 units/s, 0.34 units per step, more than a
        # deck's collider is thick: the sweeps against static bodies keep it from falling through.
        "settings": {"gravity": GRAVITY, "sky": "art/match/sky-0", "ignoreLayerCollisions": IGNORED_LAYER_PAIRS,
                     "continuousCollision": True},
        "entities": [
            {"name": "Match", "components": [{"type": "ScoreManager"}]},
            level(match),
            marine(),
            sounds(),
            hud(),
            controls(),
            result_panel(),
            pause_panel(match),  # the match (scene()) takes it from here too
        ],
    }


def arrows():
    # (name, anchor, position, rotation): along the screen's edges, apart from each other, clear of the HUD's
    # plates along the top and of the controls in the bottom corners.
    specs = [("RightArrow", (1, 0.5), (-48, 40), 0), ("LeftArrow", (0, 0.5), (48, 40), 180),
             ("UpArrow", (0.5, 1), (0, -140), 90), ("DownArrow", (0.5, 0), (0, 48), 270),
             ("RightUpArrow", (1, 1), (-48, -150), 45), ("LeftUpArrow", (0, 1), (48, -230), 135),
             ("RightDownArrow", (1, 0), (-48, 290), 315), ("LeftDownArrow", (0, 0), (48, 290), 225)]
    children = []
    for name, anchor, pos, angle in specs:
        e = ui(name, [rect(anchor, anchor, pos, (64, 64)), image("art/match/arrow", (1, 0.55, 0.35, 1), raycast=False)])
        e["rotation"] = [0, 0, angle]
        children.append(e)
    return ui("Arrows", [{"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 8}], children)


def interval_text():
    # The spawner writes the bare interval ("3", "2.9", "0.6000006"); the caption says what it is.
    return [plate("IntervalPlate", (0.5, 1), (0, -12), (300, 84), [
        ui("IntervalCaption", [rect((0.5, 1), (0.5, 1), (0, -8), (280, 24), (0.5, 1)),
                               text("SECONDS PER ENEMY", 16, (0.75, 0.8, 0.95, 0.9), bold=True)]),
        ui("Interval", [rect((0.5, 1), (0.5, 1), (0, -30), (280, 46), (0.5, 1)),
                        text("3", 32, (1, 1, 1, 1), alignment=4, bold=True)])], pivot=(0.5, 1)),
        # Shown only while the bot plays an attract show.
        plate("Demo", (0.5, 1), (-300, -12), (170, 84), [
            ui("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("DEMO", 40, (1, 0.55, 0.3, 1), bold=True)])],
            pivot=(0.5, 1))]


def end_panel():
    return summary_panel("EndPanel", 21, "MOTHER SHIP LOST", (1, 0.6, 0.3, 1), "The aliens got through. Try again!")


def ship_life(name):
    # A label in the world draws its text into its mesh filter's mesh. It floats a marine's height over
    # the hull's top, so a marine standing on the hull stands under it, not in it.
    return {"name": "Life", "position": [0, 3.5, 0], "components": [
        {"type": "MeshFilter"},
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
         "timeCicleTime": INTERVAL_CYCLE, "text": "HUD/IntervalPlate/Interval#Text"},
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
    # On the floor below the dock, walking to the left ship under it; the marine walks the dock above it
    # and cannot catch it. Its collider is off layer 8, so its arrival costs the ship nothing.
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
        {"type": "AudioSource", "clip": "music/loop", "volume": 0.45, "music": True},
        {"type": "GameMusicPlayer", "audioSource": "Music#AudioSource"}]}


def scene():
    """The match: held back while the intro runs, released when the intro's enemy reaches a ship."""
    data = range_scene(match=True)
    entities = data["entities"]
    entities[0] = match_entity()
    entities[1]["children"][-3]["children"] = [ship_life("ShipLeft")]
    entities[1]["children"][-2]["children"] = [ship_life("ShipRight")]
    entities[2] = marine(x=-18.5, y=deck_top(1))
    hud_entity = next(e for e in entities if e["name"] == "HUD")
    hud_entity["children"] += interval_text()
    hud_entity["components"].append({"type": "DemoBadge", "badge": "HUD/Demo"})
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
    # Drawn and collides at half scale; a big bullet is drawn at scale 1 (by its own rule) with the big
    # gun's shell instead of the tracer, so it looks twice as big and hits as wide.
    return {"name": "Bullet", "tag": "Bullet", "layer": 14, "scale": [0.5, 0.5, 1], "components": [
        {"type": "Body2D", "bodyType": "dynamic", "mass": 0.05, "gravityScale": 0, "fixedRotation": True},
        {"type": "CircleCollider2D", "radius": 0.36},
        {"type": "Bullet", "speed": BULLET_SPEED},
        {"type": "BulletLook", "bullet": ".#Bullet", "normalArt": "./Art", "bigArt": "./BigArt"},
        {"type": "AutoDestroy"},
    ], "children": [
        {"name": "Art", "scale": [1.8, 1.8, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "art/match/bullet", "sortingOrder": 6}]},
        {"name": "BigArt", "active": False, "scale": [1.6, 1.6, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "art/match/bullet-big", "sortingOrder": 6}]},
    ]}


def enemy_template():
    # The ground probe looks from just ahead of the walker's front down past its feet, deep enough to see
    # a deck one tier below (so walkers step down from a deck that hangs over another) but not two, so
    # they turn where the drop is deeper.
    probe = dict(x=0.5, y=0.15)
    return {"name": "Enemy", "tag": "Enemy", "layer": 8, "scale": [ENEMY_SCALE, ENEMY_SCALE, 1], "components": [
        {"type": "MeshRenderer", "sortingOrder": 3},
        {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/alien.json", "animationName": "walk"},
        {"type": "Body2D", "bodyType": "dynamic", "mass": 1, "gravityScale": 1, "fixedRotation": True},
        {"type": "BoxCollider2D", "size": [0.9, 0.66], "offset": [0, 0.36], "friction": 0},
        {"type": "EnemyMove", "speed": 1.6, "distance": ENEMY_PROBE_DISTANCE, "groundDetection": "./GroundProbe",
         "explosion": "template:Explosion", "spreaderTemplate": "template:SpreaderItem",
         "megaGunTemplate": "template:MegaGunItem", "bigGunTemplate": "template:BigGun"},
    ], "children": [
        {"name": "TriggerArea", "layer": 13, "components": [
            {"type": "BoxCollider2D", "size": [1.1, 0.7], "offset": [0, 0.47], "isTrigger": True}]},
        {"name": "GroundProbe", "position": [probe["x"], probe["y"], 0]},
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
    write(ROOT / "assets/scenes/FiringRange.json", shot_effects(range_scene()))
    write(ROOT / "assets/templates/Bullet.json", bullet_template())
    write(ROOT / "assets/templates/Enemy.json", enemy_template())
    write(ROOT / "assets/templates/Explosion.json", explosion_template())
