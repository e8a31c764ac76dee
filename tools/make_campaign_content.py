#!/usr/bin/env python3
"""Writes the campaign's content: the map scene and its four zone templates, the outro scenes, the house
advert panels, the battle tutorial and the enemy house, with their sprites and materials.

    python3 tools/make_campaign_content.py            # writes the files below
    python3 tools/make_campaign_content.py --check    # exits 1 when the files on disk differ

What it writes (JSON, one-space indent as the other generated content):
    scenes/Map.json                      the campaign map screen (MapScreenController and its panels)
    MenuMap/ZonesNewUI/MapZone<z>.json   zone z: its ground in 3D and a world-space canvas of location buttons
    scenes/Outro0.json, Outro1.json      the two outro scenes
    Adverts/HouseInterstitial<n>.json    the house advert panels (engine/services HouseAdNetwork)
    Game/Tutorial.json                   the first mission's tutorial panel, arrows and castle icons
    Game/EnemyHouse.json                 the enemy's house with the mission image (SetEnemyHouseGameImage)
    Assets/Sprites/Map/*, Assets/Sprites/Promo/*, Assets/Materials/Map/*

The map camera looks down at 50 degrees; a zone's canvas stands square to its view at the distance where
1 canvas unit is 1 pixel of a 1280 x 720 window, so the buttons are laid out in screen pixels from the
centre. The ground under a button is found by casting the camera's ray through it onto y = 0, and
scenery is sized by that ray's length so that it looks the same size near and far.
"""
import json
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

# ---- location registry (model/MapModel.cpp) -------------------------------------------------------------

TITLES = [
    ["Destroy the Obrisal Dynasty", "The Ukhousian Dynasty must fall", "Obliterate the Hosha Kingdom",
     "Burn down the Oqaris Kingdom", "Vanquish the Midour Dynasty", "Destroy the Yiddearian Kingdom",
     "Capture the Chaiyurus Dynasty"],
    ["Defeat the Gaiyura Kingdom", "Obliterate the Daequca Dynasty", "The Elakrumor Kingdom must fall",
     "Vanquish the Pheadora Dynasty", "Defeat the Godel Kingdom", "The Situs Kingdom must be destroyed",
     "Destroy the Chaeris Empire"],
    ["Destroy the Ledel Dynasty", "Invade the Naemore Kingdom", "Capture the Auprodour Empire",
     "Destroy the Phira Empire", "The Crousinao Empire must fall", "Obliterate the Aslopotish Empire"],
    ["Destroy the Ivagary Kingdom", "The Doubbicuria Kingdom must fall", "The Qaesrisal Dynasty must end",
     "Destroy the Uvrusidel Kingdom", "The Xeyeagary Kingdom must fall!", "Obliterate the Ekraiccoburg Empire",
     "Vanquish the Okathen Kingdom"],
]
ZONE_NAMES = ["Northumbria", "The Levant", "Alpha Centauri", "Hell"]

# ---- colours --------------------------------------------------------------------------------------------

WHITE = "#FFFFFF"
TEXT = "#F2F4F7"
MUTED = "#B8C4D6"
GOLD = "#FFD23F"
PANEL = "#1B232E"
PANEL_DARK = "#121820"
GREEN = "#2E7D32"
RED = "#A8322D"
BLUE = "#2E6FD8"

# One colour per location's banner (its mission image), by zone.
BANNERS = [
    ["#C0392B", "#2E6FD8", "#8E44AD", "#E67E22", "#16A085", "#B03A6E", "#7F8C8D"],
    ["#B03A2E", "#1F618D", "#7D3C98", "#CA6F1E", "#117A65", "#6E2C00", "#5D6D7E"],
    ["#E74C3C", "#3498DB", "#9B59B6", "#27AE60", "#1ABC9C", "#D35400"],
    ["#922B21", "#1A5276", "#6C3483", "#AF601A", "#0E6655", "#5B2C6F", "#424949"],
]

# Where each location's button stands, in screen pixels from the centre (x right, y up).
LAYOUTS = [
    [(-400, -170), (-200, -60), (-390, 120), (-140, 170), (60, 40), (280, 160), (400, -110)],
    [(-420, 150), (-300, -140), (-120, 100), (40, -120), (170, 170), (330, -40), (470, 190)],
    [(-400, -120), (-260, 140), (-60, -40), (130, 170), (290, -130), (420, 90)],
    [(-420, -140), (-330, 150), (-160, -100), (0, 120), (170, -90), (320, 160), (420, -130)],
]

# ---- JSON helpers ---------------------------------------------------------------------------------------


def dump(obj):
    text = json.dumps(obj, indent=1, ensure_ascii=False)
    # Lists of numbers (positions, sizes, keys) on one line each.
    text = re.sub(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    return text + "\n"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


FULL = dict(anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0))


def node(name, components=(), children=(), active=True, **extra):
    n = {"name": name}
    if not active:
        n["active"] = False
    n.update(extra)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(color, sprite=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = {"asset": sprite}
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=TEXT, align="MiddleCenter", bold=False):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False,
         "color": color}
    if bold:
        c["fontStyle"] = "Bold"
    return c


def call(target, method, component=None, argument=None):
    t = {"node": target}
    if component:
        t["component"] = component
    c = {"target": t, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(*calls, interactable=True):
    b = {"type": "Button", "onClick": list(calls)}
    if not interactable:
        b["interactable"] = False
    return b


def label(name, value, size, r, color=TEXT, align="MiddleCenter", bold=False, active=True):
    return node(name, [r, text(value, size, color, align, bold)], active=active)


def screen_canvas(name, order, components=(), children=(), active=True):
    return node(name, [rect(**FULL), {"type": "Canvas", "sortingOrder": order},
                       {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                        "referenceResolution": [1280, 720]}] + list(components), children, active=active)


def text_button(name, caption, calls, r, color=GREEN, size=30, interactable=True, extra=()):
    return node(name, [r, image(color), button(*calls, interactable=interactable)] + list(extra),
                [label("Label", caption, size, rect(**FULL), bold=True)])


def sprite(shape, color, size=(1, 1)):
    return {"kind": "Sprite", "size": list(size), "color": color, "shape": shape}


def material(color):
    return {"kind": "Material", "color": color}


# ---- shapes drawn with images (pictures until textures are drawn) -------------------------------------


def castle_icon(name, pos, scale, color, r_anchor=(0.5, 0.5), flag=None):
    """A castle silhouette of quads: a wall, two towers with battlements and a gate."""
    s = scale
    parts = [
        node("Wall", [rect(pos=(0, -10 * s), size=(90 * s, 50 * s)), image(color, raycast=False)]),
        node("TowerL", [rect(pos=(-45 * s, 0), size=(30 * s, 80 * s)), image(color, raycast=False)]),
        node("TowerR", [rect(pos=(45 * s, 0), size=(30 * s, 80 * s)), image(color, raycast=False)]),
    ]
    for i, x in enumerate((-55, -35, 35, 55)):
        parts.append(node(f"Merlon{i}", [rect(pos=(x * s, 45 * s), size=(9 * s, 10 * s)), image(color, raycast=False)]))
    parts.append(node("Gate", [rect(pos=(0, -22 * s), size=(22 * s, 26 * s)), image("#101418", raycast=False)]))
    if flag:
        parts.append(node("Pole", [rect(pos=(45 * s, 58 * s), size=(3 * s, 36 * s)), image("#202020", raycast=False)]))
        parts.append(node("Flag", [rect(pos=(58 * s, 68 * s), size=(24 * s, 14 * s)), image(flag, raycast=False)]))
    return node(name, [rect(r_anchor, pos=pos, size=(140 * s, 120 * s))], parts)


# ---- sprites and materials ------------------------------------------------------------------------------


def sprite_assets():
    files = {}
    for z, row in enumerate(BANNERS):
        for i, c in enumerate(row):
            files[f"Assets/Sprites/Map/Mission{z}_{i}.json"] = sprite("circle", c)
    files["Assets/Sprites/Map/StarFull.json"] = sprite("star", GOLD)
    files["Assets/Sprites/Map/Circle.json"] = sprite("circle", WHITE)
    files["Assets/Sprites/Map/ArrowLeft.json"] = sprite("arrowLeft", WHITE)
    files["Assets/Sprites/Map/ArrowRight.json"] = sprite("arrow", WHITE)
    files["Assets/Sprites/Map/ArrowDown.json"] = sprite("arrowDown", WHITE)
    files["Assets/Sprites/Map/ArrowUp.json"] = sprite("arrowUp", WHITE)
    files["Assets/Sprites/Map/EnemyEmblem.json"] = sprite("circle", "#5B1A16")
    files["Assets/Sprites/Map/BannerCloth.json"] = sprite("quad", "#E8DCC0")
    # The keeps' pennants: three frames of one cloth streaming from its pole (pivot at the pole), played
    # back and forth by AnimatedSprite so that it ripples.
    for k, size in enumerate(PENNANT_FRAMES):
        files[f"Assets/Sprites/Map/Pennant{k}.json"] = {**sprite("quad", WHITE, size), "pivot": [0, 0.5]}
    files["Assets/Sprites/Outro/Disc.json"] = sprite("circle", WHITE)
    files["Assets/Sprites/Outro/Glint.json"] = sprite("quad", WHITE)
    # A disc whose edge fades out: glows and cloud puffs.
    files["Assets/Textures/Outro/SoftDisc.json"] = {"kind": "Texture", "width": 128, "height": 128, "recipe": "disc",
                                                   "color": WHITE}
    files["Assets/Sprites/Outro/Soft.json"] = {"kind": "Sprite", "size": [1, 1], "color": WHITE,
                                               "texture": {"asset": "Textures/Outro/SoftDisc"}}
    files["Assets/Sprites/Outro/Bird.json"] = sprite("arrow", WHITE, (1.4, 0.6))
    for key, (_, _, colour, _) in PROMOS.items():
        files[f"Assets/Sprites/Promo/{key}.json"] = sprite("quad", colour)
    return files


# name: (ground, [(feature name, colour)])
ZONE_MATERIALS = [
    {"Ground": "#5E8C3A", "Meadow": "#76A24A", "Forest": "#2F5E2A", "Trunk": "#6B4A2B", "Water": "#3B6FA8",
     "Rock": "#8A8F93", "Snow": "#E8EEF2", "Path": "#C9B27A", "Keep": "#A59E92", "Roof": "#7A2E24"},
    {"Ground": "#D9B46A", "Meadow": "#E6C483", "Forest": "#4E7A34", "Trunk": "#7A5633", "Water": "#3C8FB0",
     "Rock": "#A0643A", "Snow": "#C99E55", "Path": "#B08A4A", "Keep": "#D8C9A3", "Roof": "#3F6E8C"},
    {"Ground": "#4B3F6B", "Meadow": "#5D4F82", "Forest": "#3FD0C8", "Trunk": "#2E2645", "Water": "#3EBAC4",
     "Rock": "#2E2645", "Snow": "#C04FD0", "Path": "#8C7CC0", "Keep": "#9AA6B8", "Roof": "#3FD0C8"},
    {"Ground": "#3A1814", "Meadow": "#4E211A", "Forest": "#1E1412", "Trunk": "#140D0C", "Water": "#E8541C",
     "Rock": "#1E1412", "Snow": "#FF9A3C", "Path": "#6A3024", "Keep": "#2B2523", "Roof": "#B3261E"},
]


# The cloth of the keeps' pennants by zone, and the sizes of the three frames of its ripple.
PENNANT_COLOURS = ["#C0392B", "#1F618D", "#C04FD0", "#FF9A3C"]
PENNANT_FRAMES = [(2.6, 1.2), (2.3, 1.35), (2.0, 1.2)]


def material_assets():
    files = {}
    for z, mats in enumerate(ZONE_MATERIALS):
        for name, colour in mats.items():
            files[f"Assets/Materials/Map/Zone{z}{name}.json"] = material(colour)
        # Glints on the zone's lakes; the lakes' WaterFade pulses this material's opacity (its colour
        # stays white, so the texture's glints give the colour).
        files[f"Assets/Textures/Map/Zone{z}Glints.json"] = {
            "kind": "Texture", "width": 128, "height": 128, "recipe": "water", "color": "#FFFFFF00",
            "color2": "#FFFFFF00", "color3": "#FFFFFFD0", "scale": 6, "seed": 11 + z}
        files[f"Assets/Materials/Map/Zone{z}Glints.json"] = {
            "kind": "Material", "color": "#FFFFFF00", "transparent": True,
            "mainTexture": {"asset": f"Textures/Map/Zone{z}Glints"}}
    files["Assets/Materials/Map/HouseStone.json"] = material("#5E5650")
    files["Assets/Materials/Map/HouseRoof.json"] = material("#3A1410")
    files["Assets/Materials/Map/Pole.json"] = material("#2B2118")
    return files


# ---- the map camera and the ground under a screen point -------------------------------------------------

# A long lens from far away keeps trees and keeps upright across the screen.
CAMERA_PITCH = 50.0
FOV = 30.0
PX = 0.125  # world metres per canvas unit on the zone canvas
CANVAS_DISTANCE = 360 * PX / math.tan(math.radians(FOV / 2))

_s, _c = math.sin(math.radians(CAMERA_PITCH)), math.cos(math.radians(CAMERA_PITCH))
FORWARD = (0.0, -_s, _c)
UP = (0.0, _c, _s)
CANVAS_CENTRE = (0.0, 2.0, 0.0)
CAMERA_POS = tuple(round(CANVAS_CENTRE[k] - CANVAS_DISTANCE * FORWARD[k], 3) for k in range(3))


def canvas_point(sx, sy):
    return (CANVAS_CENTRE[0] + sx * PX, CANVAS_CENTRE[1] + sy * PX * UP[1], CANVAS_CENTRE[2] + sy * PX * UP[2])


def ground(sx, sy):
    """The ground point (y = 0) seen at screen point (sx, sy), and the ray's length relative to the canvas."""
    q = canvas_point(sx, sy)
    d = tuple(q[k] - CAMERA_POS[k] for k in range(3))
    t = CAMERA_POS[1] / -d[1]
    return (CAMERA_POS[0] + t * d[0], 0.0, CAMERA_POS[2] + t * d[2]), t


def r3(v):
    return [round(x, 2) for x in v]


def mesh(name, shape, mat, pos, scale, rotation=None):
    n = {"name": name, "position": r3(pos), "scale": r3(scale),
         "components": [{"type": "MeshFilter", "sharedMesh": {"asset": shape}},
                        {"type": "MeshRenderer", "sharedMaterial": {"asset": mat}}]}
    if rotation:
        n["rotation"] = r3(rotation)
    return n


# ---- zone scenery ---------------------------------------------------------------------------------------


def scenery(z, layout, rng):
    m = lambda n: f"Materials/Map/Zone{z}{n}"
    parts = [mesh("Ground", "Cube", m("Ground"), (0, -1, 30), (420, 2, 260))]

    def at(sx, sy, lift=0.0):
        g, t = ground(sx, sy)
        return (g[0], g[1] + lift * t, g[2]), t

    def clear(sx, sy, radius):
        if sy > 250:
            return False  # under the top bar
        return all((sx - x) ** 2 + ((sy - y) * 1.4) ** 2 > radius ** 2 for x, y in layout)

    # Large patches of the zone's second colours.
    for i in range(9):
        sx, sy = rng.uniform(-600, 600), rng.uniform(-330, 330)
        g, t = at(sx, sy)
        w = rng.uniform(160, 300) * PX * t
        parts.append(mesh(f"Patch{i}", "Cylinder", m("Meadow"), (g[0], 0.02, g[2]), (w, 0.05, w * 0.6)))

    # Water: a river or lava flow winding down the screen, a lake or pools.
    river = [(rng.uniform(-200, 200) + 240 * math.sin(k * 0.55), 380 - k * 46) for k in range(17)]
    for k in range(len(river) - 1):
        (ax, ay), (bx, by) = river[k], river[k + 1]
        ga, ta = at(ax, ay)
        gb, tb = at(bx, by)
        mid = ((ga[0] + gb[0]) / 2, 0.04, (ga[2] + gb[2]) / 2)
        length = math.hypot(gb[0] - ga[0], gb[2] - ga[2]) + 1.0
        yaw = math.degrees(math.atan2(gb[0] - ga[0], gb[2] - ga[2]))
        parts.append(mesh(f"River{k}", "Cube", m("Water"), mid, (5.5 * (ta + tb) / 2, 0.1, length), (0, yaw, 0)))
    for i in range(2):
        sx, sy = rng.choice([-1, 1]) * rng.uniform(380, 580), rng.uniform(-300, 220)
        g, t = at(sx, sy)
        w = rng.uniform(90, 150) * PX * t
        parts.append(mesh(f"Lake{i}", "Cylinder", m("Water"), (g[0], 0.05, g[2]), (w, 0.06, w * 0.7)))
        parts.append(mesh(f"LakeGlints{i}", "Cylinder", m("Glints"), (g[0], 0.09, g[2]), (w * 0.92, 0.02, w * 0.64)))

    # The campaign's road from the first location to the last, in dashes.
    for k in range(len(layout) - 1):
        (ax, ay), (bx, by) = layout[k], layout[k + 1]
        steps = int(math.hypot(bx - ax, by - ay) / 26)
        for j in range(1, steps):
            f = j / steps
            g, t = at(ax + (bx - ax) * f, ay + (by - ay) * f)
            parts.append(mesh(f"Road{k}_{j}", "Cube", m("Path"), (g[0], 0.08, g[2]), (1.6 * t, 0.12, 1.6 * t)))

    # The enemy's keep near each location, a little above its button.
    for i, (x, y) in enumerate(layout):
        g, t = at(x + 44, y + 40)
        parts.append(mesh(f"Keep{i}", "Tower", m("Keep"), g, (0.9 * t, 0.9 * t, 0.9 * t)))
        g2, _ = at(x + 44, y + 40)
        parts.append(mesh(f"KeepRoof{i}", "Sphere", m("Roof"), (g2[0], 7.0 * t, g2[2]), (2.6 * t, 1.6 * t, 2.6 * t)))

    # Scatter: trees (forests, palms, crystals, spires) and rocks on a jittered grid, clear of the buttons.
    idx = 0
    for gy in range(-340, 340, 44):
        for gx in range(-640, 660, 48):
            sx, sy = gx + rng.uniform(-18, 18), gy + rng.uniform(-14, 14)
            if not clear(sx, sy, 80) and sy < 250:
                continue
            roll = rng.random()
            g, t = at(sx, sy)
            idx += 1
            if roll < 0.42:
                h = rng.uniform(2.2, 3.6)
                if z == 2:  # crystals
                    parts.append(mesh(f"Crystal{idx}", "Cube", m("Forest") if roll < 0.3 else m("Snow"),
                                      (g[0], h * t * 0.5, g[2]), (0.9 * t, h * 2.2 * t, 0.9 * t),
                                      (rng.uniform(-15, 15), rng.uniform(0, 90), rng.uniform(-15, 15))))
                elif z == 3:  # spires of black rock
                    parts.append(mesh(f"Spire{idx}", "Rock", m("Forest"), g, (1.8 * t, h * 2.4 * t, 1.8 * t),
                                      (0, rng.uniform(0, 360), 0)))
                else:
                    parts.append(mesh(f"Trunk{idx}", "Cylinder", m("Trunk"), (g[0], 0.9 * t, g[2]),
                                      (0.35 * t, 0.9 * t, 0.35 * t)))
                    parts.append(mesh(f"Tree{idx}", "Sphere", m("Forest"), (g[0], (1.8 + h * 0.5) * t, g[2]),
                                      (2.2 * t, h * t, 2.2 * t)))
            elif roll < 0.56:
                s = rng.uniform(1.6, 3.2) * t
                parts.append(mesh(f"Rock{idx}", "Rock", m("Rock"), g, (s, s, s), (0, rng.uniform(0, 360), 0)))
            elif roll < 0.62 and sy > 120:
                s = rng.uniform(5, 9) * t
                parts.append(mesh(f"Mountain{idx}", "Rock", m("Rock"), g, (s * 1.4, s * 1.6, s * 1.2),
                                  (0, rng.uniform(0, 360), 0)))
                parts.append(mesh(f"Peak{idx}", "Rock", m("Snow"), (g[0], s * 0.62, g[2]), (s * 0.6, s * 0.7, s * 0.5),
                                  (0, rng.uniform(0, 360), 0)))
    parts += living_scenery(z, layout, at, clear)
    return node("Ground", children=parts)


def living_scenery(z, layout, at, clear):
    """What moves on a zone: a pennant rippling above each keep (streaming left or right at random), the
    sails of windmills turning in the green and desert zones, and glints pulsing on the lakes."""
    rng = random.Random(2000 + z)
    parts = []
    for i, (x, y) in enumerate(layout):
        g, t = at(x + 44, y + 40)
        parts.append(mesh(f"PennantPole{i}", "Cylinder", "Materials/Map/Pole", (g[0], 9.6 * t, g[2]),
                          (0.22 * t, 2.4 * t, 0.22 * t)))
        me = f"Ground/Pennant{i}"
        parts.append(node(f"Pennant{i}", [
            {"type": "SpriteRenderer", "sprite": {"asset": "Sprites/Map/Pennant0"}, "color": PENNANT_COLOURS[z]},
            {"type": "AnimatedSprite", "_spriteRenderer": {"node": me, "component": "SpriteRenderer"},
             "_sprites": [{"asset": f"Sprites/Map/Pennant{k}"} for k in range(len(PENNANT_FRAMES))],
             "_timePerFrame": round(rng.uniform(0.16, 0.22), 3), "_pingPong": True},
            {"type": "RandomFlipX"},
        ], position=r3((g[0], 11.0 * t, g[2])), rotation=[CAMERA_PITCH, 0, 0], scale=r3((1.6 * t, 1.6 * t, 1.6 * t))))
    if z in (0, 1):
        made = 0
        for sx, sy in ((-430, -10), (450, 60), (150, -220), (-60, -230)):
            if made == 2 or not clear(sx, sy, 110):
                continue
            made += 1
            g, t = at(sx, sy)
            parts.append(mesh(f"MillTower{made}", "Cylinder", m_of(z, "Keep"), (g[0], 4.4 * t, g[2]),
                              (2.4 * t, 4.4 * t, 2.4 * t)))
            parts.append(mesh(f"MillCap{made}", "Sphere", m_of(z, "Roof"), (g[0], 9.0 * t, g[2]), (3.0 * t, 2.2 * t, 3.0 * t)))
            # The sails stand on the tower's near side, nearly upright, and turn in their own plane.
            hub = (g[0], 8.4 * t, g[2] - 2.8 * t)
            parts.append(node(f"MillSails{made}", [{"type": "RotateTransformLocal", "_rotation": [0, 0, -50]}], [
                mesh(f"Sail{k}", "Cube", m_of(z, "Snow"), (0, 0, 0), (1.1, 13.0, 0.15), (0, 0, 90 * k + 20)) for k in range(2)
            ], position=r3(hub), rotation=[CAMERA_PITCH - 40, 0, 0], scale=r3((t, t, t))))
    return parts


def m_of(z, name):
    return f"Materials/Map/Zone{z}{name}"


# ---- zone templates -------------------------------------------------------------------------------------


def location_button(z, i, pos):
    title = TITLES[z][i]
    name = f"Location{i}"
    face = f"Mission{z}_{i}"
    me = f"Canvas/Buttons/{name}"
    return node(name, [
        rect(pos=pos, size=(84, 84)),
        image(WHITE, f"Sprites/Map/{face}"),
        button(call(me, "OnPress", "LocationButton"), call(me, "OnPress", "LocationButtonNew")),
        {"type": "LocationButton", "_zoneIndex": z, "_locationIndex": i, "_squareImage": {"node": me, "component": "Image"},
         "_starFull": {"asset": "Sprites/Map/StarFull"}},
        {"type": "LocationButtonNew", "_zoneIndex": z, "_locationIndex": i, "_lockImage": {"node": me + "/Lock"},
         "_stars": {"node": me + "/Title"}},
    ], [
        node("Number", [rect(**FULL), text(str(i + 1), 40, WHITE, bold=True),
                        {"type": "Outline", "effectColor": "#101418D0", "effectDistance": [2, -2]}]),
        node("Lock", [rect(pos=(30, 30), size=(30, 30)), image(PANEL_DARK, raycast=False)],
             [label("Mark", "L", 22, rect(**FULL), GOLD, bold=True)], active=False),
        node("Title", [rect(pos=(0, -72), size=(236, 52)), image(PANEL_DARK + "E6", raycast=False)],
             [label("Text", title, 18, rect((0, 0), (1, 1), size=(-16, -4)), TEXT)]),
    ])


def zone_template(z):
    rng = random.Random(1000 + z)
    layout = LAYOUTS[z]
    buttons = [location_button(z, i, pos) for i, pos in enumerate(layout)]
    canvas_children = [node("Buttons", [rect(**FULL)], buttons)]
    if z == 0:
        x, y = layout[0]
        canvas_children.append(node("FirstMissionArrow", [rect(pos=(x, y + 118), size=(170, 120)),
                                                          {"type": "TutorialArrowFirstMission"}], [
            node("Arrow", [rect(pos=(0, -22), size=(54, 54)), image(GOLD, "Sprites/Map/ArrowDown", raycast=False)]),
            node("Plate", [rect(pos=(0, 34), size=(170, 40)), image(PANEL_DARK, raycast=False)],
                 [label("Text", "Start here!", 24, rect(**FULL), GOLD, bold=True)]),
        ]))
    canvas = node("Canvas", [
        rect(size=(1280, 720)),
        {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 0},
    ], canvas_children, position=r3(CANVAS_CENTRE), rotation=[CAMERA_PITCH, 0, 0], scale=[PX, PX, PX])
    return node(f"MapZone{z}", [
        {"type": "MapZoneUI", "_canvas": {"node": "Canvas", "component": "Canvas"}, "_buttons": {"node": "Canvas/Buttons"}},
        {"type": "WaterFade", "_material": {"asset": f"Materials/Map/Zone{z}Glints"}, "_speed": 0.45},
        {"type": "MapZoneButtons", "_locationButtons": [
            {"node": f"Canvas/Buttons/Location{i}", "component": "LocationButton"} for i in range(len(layout))]},
    ], [scenery(z, layout, rng), canvas])


# ---- the map scene --------------------------------------------------------------------------------------

PROMOS = {
    # key: (title, tagline, colour, address)
    "Tidewarden": ("TIDEWARDEN", "Command a fleet across stormy seas.", "#1F5F8B",
                   "https://ostrevin.example/games/tidewarden"),
    "EmberfallKeep": ("EMBERFALL KEEP", "Hold the walls. Light the beacons.", "#A8432A",
                      "https://ostrevin.example/games/emberfall-keep"),
    "SkyforgeTactics": ("SKYFORGE TACTICS", "Turn-based battles above the clouds.", "#5B4A9E",
                        "https://ostrevin.example/games/skyforge-tactics"),
}


def top_bar():
    return node("TopBar", [rect((0, 1), (1, 1), pos=(0, -45), size=(0, 90)), image(PANEL_DARK + "E6")], [
        label("ZoneName", "Northumbria", 46, rect((0.5, 0.5), pos=(0, 4), size=(700, 70)), WHITE, bold=True),
        node("Stars", [rect((1, 0.5), pos=(-120, 0), size=(200, 70))], [
            node("Star", [rect((0, 0.5), pos=(36, 2), size=(56, 56)), image(GOLD, "Sprites/Map/StarFull", raycast=False)]),
            label("StarsText", "0/7", 40, rect((0, 0.5), pos=(124, 2), size=(120, 60)), WHITE, "MiddleLeft", True),
        ]),
        node("MoreApps", [rect((0, 0.5), pos=(120, 0), size=(210, 70)), image("#2B3543"),
                          button(call("MapUI/TopBar/MoreApps", "OnPressMoreApps", "MoreAppsButton")),
                          {"type": "MoreAppsButton", "_buttonGO": {"node": "MapUI/TopBar/MoreApps"},
                           "_image": {"node": "MapUI/TopBar/MoreApps/Picture", "component": "Image"},
                           "_sprites": [{"asset": f"Sprites/Promo/{k}"} for k in PROMOS],
                           "_urls": [v[3] for v in PROMOS.values()]}], [
            node("Picture", [rect((0, 0.5), pos=(36, 0), size=(56, 56)), image(WHITE, raycast=False)]),
            label("Label", "More games", 22, rect((0, 0.5), pos=(136, 0), size=(130, 60)), TEXT, "MiddleLeft", True),
        ]),
    ])


def zone_arrow(name, anchor_x, x, shape, method):
    return node(name, [rect((anchor_x, 0.5), pos=(x, 0), size=(84, 110)), image(PANEL_DARK + "CC"),
                       button(call("MapScreenController", method, "MapScreenController"))], [
        node("Arrow", [rect(size=(44, 56)), image(WHITE, f"Sprites/Map/{shape}", raycast=False)]),
    ])


def objective_text():
    """The mission card's objective line, from the battle's own mission settings (the campaign's
    Manager in Game/CampaignBattle.json), so the two cannot tell the player different things."""
    with open(os.path.join(CONTENT, "Game", "CampaignBattle.json"), encoding="utf-8") as f:
        battle = json.load(f)
    manager = next(c for c in battle["components"] if c["type"] == "Manager")
    return f"Kill {manager['killEnemies']} enemies and hold out {manager['timeSeconds']} seconds"


def objectives_panel():
    # The outer panel (LocationObjectivesUIOnMap) switches between the objectives and the need-more-stars
    # view and fades in and out on its animator; the mission card (LocationObjectivesUIOnMapNew) inside
    # the objectives view shows the title and image. Both play their states on the one animator.
    card = node("MissionCard", [rect((0.5, 0.5), pos=(0, 0), size=(1000, 240)),
                                {"type": "LocationObjectivesUIOnMapNew", "_UIAnimator": {"node": "MapUI/Objectives", "component": "Animator"},
                                 "_objectivesUI": {"node": "MapUI/Objectives/View/MissionCard/Details"},
                                 "_needMoreStarsUI": {"node": "MapUI/Objectives/NeedMoreStars"},
                                 "_objectivesText": {"node": "MapUI/Objectives/View/MissionCard/Details/Title", "component": "Text"},
                                 "_objectiveIcon": {"node": "MapUI/Objectives/View/MissionCard/Details/Icon", "component": "Image"}}], [
        node("Details", [rect(**FULL)], [
            node("Icon", [rect((0, 0.5), pos=(120, 0), size=(180, 180)), image(WHITE, raycast=False)], [
                castle_icon("Castle", (0, 0), 0.9, "#F2F4F7DD"),
            ]),
            label("Caption", "MISSION", 22, rect((0, 1), pos=(470, -32), size=(560, 30)), MUTED, "MiddleLeft", True),
            label("Title", "", 57, rect((0, 0.5), pos=(560, -6), size=(740, 132)), WHITE, "MiddleLeft", True),
            label("Objective", objective_text(), 22,
                  rect((0, 0), pos=(470, 30), size=(560, 30)), MUTED, "MiddleLeft"),
        ]),
    ])
    # Open, it dims the map below the top bar (the zone arrows are drawn over the dimming and stay in
    # reach); the card stands on an opaque panel at the bottom.
    card_rect = dict(anchor_min=(0.5, 0), pos=(0, 150), size=(1040, 270))
    return node("Objectives", [
        rect((0, 0), (1, 1), pos=(0, -45), size=(0, -90)),
        image("#0B0F14A6", raycast=False),
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "Animator", "controller": {"asset": "Animators/ObjectivesPanel"}},
        {"type": "AnimatedAlpha", "curves": [
            {"state": "ObjectivesUIAppear", "keys": [[0, 0], [0.2, 1]]},
            {"state": "ObjectivesUIClose", "keys": [[0, 1], [0.15, 0]]},
            {"state": "Hidden", "keys": [[0, 0]]}]},
        {"type": "LocationObjectivesUIOnMap", "_UIAnimator": {"node": "MapUI/Objectives", "component": "Animator"},
         "_objectivesUI": {"node": "MapUI/Objectives/View"}, "_needMoreStarsUI": {"node": "MapUI/Objectives/NeedMoreStars"}},
    ], [
        node("Backdrop", [rect(**card_rect), image(PANEL)]),
        node("View", [rect(**card_rect)], [
            card,
            text_button("StartButton", "START", [call("MapScreenController", "OnButtonStartMission", "MapScreenController")],
                        rect((1, 0), pos=(-110, 56), size=(180, 72)), GREEN, 34),
            text_button("CloseObjectives", "X", [call("MapScreenController", "CloseObjectivesUI", "MapScreenController")],
                        rect((1, 1), pos=(-30, -30), size=(44, 44)), "#3A4656", 26),
        ]),
        node("NeedMoreStars", [rect(**card_rect)], [
            label("Text", "Win more battles in this zone to open this mission.", 30, rect(**FULL), TEXT),
        ], active=False),
    ])


def zone_locked_panel():
    return node("ZoneLocked", [rect(pos=(0, 30), size=(760, 250)), image(PANEL)], [
        node("Padlock", [rect((0.5, 1), pos=(0, -62), size=(70, 70))], [
            node("Shackle", [rect(pos=(0, 16), size=(46, 46)), image(GOLD, "Sprites/Map/Circle", raycast=False)]),
            node("ShackleHole", [rect(pos=(0, 16), size=(26, 26)), image(PANEL, "Sprites/Map/Circle", raycast=False)]),
            node("Body", [rect(pos=(0, -10), size=(64, 44)), image(GOLD, raycast=False)]),
            node("Keyhole", [rect(pos=(0, -10), size=(10, 18)), image(PANEL, raycast=False)]),
        ]),
        label("Title", "Zone locked", 38, rect((0.5, 1), pos=(0, -128), size=(700, 46)), WHITE, bold=True),
        label("LockedText", "", 28, rect((0.5, 0), pos=(0, 50), size=(700, 80)), TEXT),
    ])


def privacy_policy():
    # One canvas for the banner, the consent dialog and the policy view (drawn in that order, so the view
    # opens above the dialog).
    links = [("OnButtonLinks", "Kestrune"), ("ButtonAdServicePrivacyPolicy", "Ad service"),
             ("ButtonApplovinPrivacyPolicy", "AppLovin"), ("ButtonChartboostPrivacyPolicy", "Chartboost"),
             ("ButtonGooglePrivacyPolicy", "Google"), ("ButtonVunglePrivacyPolicy", "Vungle"),
             ("ButtonFlurryPrivacyPolicy", "Flurry opt-out")]
    pp = lambda m: call("PrivacyPolicy", m, "PrivacyPolicy")
    link_buttons = []
    for k, (method, caption) in enumerate(links):
        col, row = k % 2, k // 2
        link_buttons.append(text_button(f"Link{k}", caption, [pp(method)],
                                        rect((0.5, 1), pos=(-170 + 340 * col, -40 - 64 * row), size=(320, 52)),
                                        "#2B4A73", 24))
    banner = node("Banner", [rect((0, 0), pos=(270, 40), size=(520, 60)), image(PANEL_DARK + "F0")], [
        label("Text", "We care about your privacy.", 22, rect((0, 0.5), pos=(175, 0), size=(330, 50)), TEXT, "MiddleLeft"),
        text_button("PolicyButton", "Privacy policy", [pp("ActivatePolicyGUI")],
                    rect((1, 0.5), pos=(-90, 0), size=(160, 44)), "#2B4A73", 20),
    ])
    dialog = node("ConsentDialog", [rect(**FULL), image("#000000B3")], [
        node("Panel", [rect(pos=(0, 10), size=(800, 470)), image(PANEL)], [
            label("Title", "Before you play", 42, rect((0.5, 1), pos=(0, -50), size=(740, 56)), WHITE, bold=True),
            label("Body", "Kestrune keeps your progress on this device. To show adverts between battles, our "
                          "partners may process data as our privacy policy explains. You can opt out of "
                          "tracking at any time.", 24, rect((0.5, 1), pos=(0, -150), size=(720, 120)), TEXT),
            text_button("ReadPolicy", "Read the privacy policy", [pp("ActivatePolicyGUI")],
                        rect((0.5, 1), pos=(0, -248), size=(360, 48)), "#2B4A73", 22),
            node("PolicyToggle", [rect((0.5, 0), pos=(-300, 150), size=(44, 44)), image("#E8ECF2"),
                                  {"type": "Toggle", "isOn": False, "graphic": {"node": "PrivacyPolicy/ConsentDialog/Panel/PolicyToggle/Check", "component": "Image"},
                                   "onValueChanged": [pp("UpdateStartPolicyUI")]}], [
                node("Check", [rect(size=(28, 28)), image(GREEN, raycast=False)]),
            ]),
            label("ToggleLabel", "I have read and agree to the privacy policy", 22,
                  rect((0.5, 0), pos=(40, 150), size=(620, 44)), TEXT, "MiddleLeft"),
            node("HintA", [rect((0.5, 0), pos=(-352, 150), size=(40, 36)), image(GOLD, "Sprites/Map/ArrowRight", raycast=False)]),
            node("HintB", [rect((0.5, 0), pos=(-140, 64), size=(40, 36)), image(GOLD, "Sprites/Map/ArrowRight", raycast=False)],
                 active=False),
            text_button("AcceptButton", "ACCEPT", [pp("OnClickAcceptStartPolicy")],
                        rect((0.5, 0), pos=(0, 64), size=(220, 64)), GREEN, 32,
                        extra=[{"type": "CanvasGroup", "alpha": 0.3}]),
        ]),
    ])
    view = node("PolicyView", [rect(**FULL), image("#000000CC")], [
        node("Panel", [rect(pos=(0, 0), size=(940, 600)), image(PANEL)], [
            label("Title", "Privacy policy", 40, rect((0.5, 1), pos=(0, -44), size=(860, 54)), WHITE, bold=True),
            node("MainText", [rect((0.5, 1), pos=(0, -210), size=(860, 250))], [
                label("Text", "Kestrune stores your progress, settings and choices on this device only. The game "
                              "itself collects nothing. Adverts between battles come from our partners, who may "
                              "use data to choose them; each partner's own policy says how. Tick the box below "
                              "to opt out of tracking.", 24, rect((0.5, 1), pos=(0, -80), size=(860, 160)), TEXT),
                text_button("ReadPolicy", "Our privacy policy", [pp("OnButtonLinks")],
                            rect((0.5, 0), pos=(-180, 30), size=(320, 52)), "#2B4A73", 24),
                text_button("Partners", "Our partners' policies", [pp("ShowPolicyLinks")],
                            rect((0.5, 0), pos=(180, 30), size=(320, 52)), "#2B4A73", 24),
            ]),
            node("PolicyLinks", [rect((0.5, 1), pos=(0, -210), size=(860, 250))], link_buttons + [
                text_button("Back", "Back", [pp("ActivatePolicyGUI")],
                            rect((0.5, 1), pos=(170, -232), size=(320, 52)), "#3A4656", 24)], active=False),
            node("OptOut", [rect((0.5, 0), pos=(-330, 120), size=(44, 44)), image("#E8ECF2"),
                            {"type": "Toggle", "isOn": False, "graphic": {"node": "PrivacyPolicy/PolicyView/Panel/OptOut/Check", "component": "Image"},
                             "onValueChanged": [pp("OnToggleTrackingOptOut")]}], [
                node("Check", [rect(size=(28, 28)), image(RED, raycast=False)]),
            ]),
            label("OptOutLabel", "Do not track me (adverts will not be personalised)", 22,
                  rect((0.5, 0), pos=(20, 120), size=(640, 44)), TEXT, "MiddleLeft"),
            text_button("OptOutQuit", "Opt out and quit", [pp("OnButtonOptOutQuit")],
                        rect((0.5, 0), pos=(-170, 46), size=(300, 60)), RED, 26),
            text_button("Close", "Close", [pp("ClosePolicyGUI")], rect((0.5, 0), pos=(170, 46), size=(300, 60)), GREEN, 26),
        ]),
    ], active=False)
    return screen_canvas("PrivacyPolicy", 40, [{
        "type": "PrivacyPolicy",
        "_UI": {"node": "PrivacyPolicy/PolicyView"},
        "_mainText": {"node": "PrivacyPolicy/PolicyView/Panel/MainText"},
        "_policyLinks": {"node": "PrivacyPolicy/PolicyView/Panel/PolicyLinks"},
        "_UIBanner": {"node": "PrivacyPolicy/Banner"},
        "_startPolicy": {"node": "PrivacyPolicy/ConsentDialog"},
        "_startPolicyToggle": {"node": "PrivacyPolicy/ConsentDialog/Panel/PolicyToggle", "component": "Toggle"},
        "_startPolicyArrowA": {"node": "PrivacyPolicy/ConsentDialog/Panel/HintA"},
        "_startPolicyArrowB": {"node": "PrivacyPolicy/ConsentDialog/Panel/HintB"},
        "_acceptStartPolicyButton": {"node": "PrivacyPolicy/ConsentDialog/Panel/AcceptButton", "component": "Button"},
        "_acceptStartPolicyButtonCanvasGroup": {"node": "PrivacyPolicy/ConsentDialog/Panel/AcceptButton", "component": "CanvasGroup"},
        "_optOutToggle": {"node": "PrivacyPolicy/PolicyView/Panel/OptOut", "component": "Toggle"},
    }], [banner, dialog, view])


def map_scene():
    ctrl = {
        "type": "MapScreenController",
        "_locationObjectivesUIOnMap": {"node": "MapUI/Objectives", "component": "LocationObjectivesUIOnMap"},
        "_locationObjectivesUIOnMapNew": {"node": "MapUI/Objectives/View/MissionCard", "component": "LocationObjectivesUIOnMapNew"},
        "_textCollectedStars": {"node": "MapUI/TopBar/Stars/StarsText", "component": "Text"},
        "_textZoneName": {"node": "MapUI/TopBar/ZoneName", "component": "Text"},
        "_textZoneLocked": {"node": "MapUI/ZoneLocked/LockedText", "component": "Text"},
        "_fadeToBlack": {"node": "Fade", "component": "Animator"},
        "_mapCamera": {"node": "Main Camera", "component": "Camera"},
        "_zoneLockedUI": {"node": "MapUI/ZoneLocked"},
        "_notificationWindow": {"node": "NotificationWindow", "component": "NotificationWindow"},
        "_selectZoneAudio": {"node": "MapScreenController/SelectSound", "component": "AudioSource"},
        "_zoneUnlockedAudio": {"node": "MapScreenController/UnlockSound", "component": "AudioSource"},
        "_privacyPolicy": {"node": "PrivacyPolicy", "component": "PrivacyPolicy"},
        "SelectCircle": {"node": "SelectCircle"},
    }
    objects = [
        node("Main Camera", [
            {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#10151C", "fieldOfView": FOV,
             "farClipPlane": 600},
            {"type": "AudioListener"},
        ], tag="MainCamera", position=list(CAMERA_POS), rotation=[CAMERA_PITCH, 0, 0]),
        node("Directional Light", [{"type": "Light", "lightType": "Directional", "range": 500, "intensity": 1}],
             rotation=[55, -35, 0]),
        node("Scene", [{"type": "AmbientLightSettings", "backgroundColor": "#10151C", "ambientIntensity": 1,
                        "lightDirectionalIntensity": 1.05}, {"type": "SceneVisuals"}, {"type": "SetFogNBackground"}]),
        node("MusicHolder", [{"type": "CreateMusic"}]),
        node("MapScreenController", [ctrl], [
            node("SelectSound", [{"type": "AudioSource", "clip": {"asset": "Sounds/MapSelect"}, "playOnAwake": False}]),
            node("UnlockSound", [{"type": "AudioSource", "clip": {"asset": "Sounds/ZoneUnlocked"}, "playOnAwake": False}]),
        ]),
        node("SelectCircle", [rect(size=(124, 124)), {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": -1},
                              image(GOLD + "B0", "Sprites/Map/Circle", raycast=False)],
             position=[1000, 1000, 1000], rotation=[CAMERA_PITCH, 0, 0], scale=[PX, PX, PX]),
        screen_canvas("MapUI", 10, children=[
            top_bar(),
            zone_locked_panel(),
            objectives_panel(),
            zone_arrow("PreviousZone", 0, 60, "ArrowLeft", "OnButtonPreviousZone"),
            zone_arrow("NextZone", 1, -60, "ArrowRight", "OnButtonNextZone"),
        ]),
        privacy_policy(),
        screen_canvas("NotificationWindow", 50, [
            {"type": "NotificationWindow", "_window": {"node": "NotificationWindow/Window"},
             "_notificationText": {"node": "NotificationWindow/Window/Panel/Text", "component": "Text"}}], [
            node("Window", [rect(**FULL), image("#000000A6")], [
                node("Panel", [rect(size=(640, 300)), image(PANEL)], [
                    node("Star", [rect((0.5, 1), pos=(0, -52), size=(70, 70)), image(GOLD, "Sprites/Map/StarFull", raycast=False)]),
                    label("Text", "", 34, rect((0.5, 0.5), pos=(0, 10), size=(580, 90)), WHITE, bold=True),
                    text_button("OkButton", "OK", [call("NotificationWindow", "OnButtonOk", "NotificationWindow")],
                                rect((0.5, 0), pos=(0, 56), size=(200, 64)), GREEN, 32),
                ]),
            ]),
        ]),
        screen_canvas("Fade", 60, [
            image("#000000"),
            {"type": "CanvasGroup", "alpha": 0},
            {"type": "Animator", "controller": {"asset": "Animators/MapFade"}},
            {"type": "AnimatedAlpha", "curves": [
                {"state": "FadeInBlack", "keys": [[0, 0], [0.1, 1], [0.4, 0]]},
                {"state": "FadeBlack", "keys": [[0, 0], [0.8, 1]]}]},
        ]),
        node("Adverts", [{"type": "InterstitialIntegration"}]),
        node("Review", [{"type": "Review"}]),
    ]
    return {"objects": objects}


# ---- outro scenes ---------------------------------------------------------------------------------------


def outro_fade():
    return node("Fade", [rect(**FULL), image("#000000"), {"type": "CanvasGroup", "alpha": 0},
                         {"type": "Animator", "controller": {"asset": "Animators/OutroFade"}},
                         {"type": "AnimatedAlpha", "curves": [{"state": "FadeOut", "keys": [[0, 0], [2.5, 1]]}]}])


def outro(name, world, lines, next_scene, fade_at, next_at):
    """An outro: a 3D scene (`world`: its camera, lights and scenery) under a band of text."""
    texts = [label(f"Line{k}", t, size, rect((0.5, 0), pos=(0, y), size=(1100, size + 16)), colour, bold=bold)
             for k, (t, size, y, colour, bold) in enumerate(lines)]
    canvas = screen_canvas("Canvas", 0, children=[
        node("TextBand", [rect((0, 0), (1, 0), pos=(0, 110), size=(0, 220)), image(PANEL_DARK + "D9")], texts),
        outro_fade()])
    return {"objects": world + [
        node("MusicHolder", [{"type": "CreateMusic"}]),
        node("OutroScene", [{"type": "OutroScene", "_fade": {"node": "Canvas/Fade"}, "_startFadeTime": fade_at,
                             "_startNextSceneTime": next_at, "_nextSceneName": next_scene}]),
        node("QuitDialog", [{"type": "GameQuitDialog"}]),
        canvas,
    ]}


# ---- outro worlds ---------------------------------------------------------------------------------------
# Both outros look at the player's castle on a green plain, with a village, woods and hills around it: at
# sunrise the camera circles the castle (SmoothCameraOrbit) while the sun climbs (SunControl); at night it
# glides slowly towards it (CameraControl) under the moon and the stars. Clouds drift over both
# (CloudsControl); flat pieces (sun, moon, clouds, birds, stars) are sprites turned to the camera.


def sprite_node(name, asset, colour, pos, size, extra=()):
    return node(name, [{"type": "SpriteRenderer", "sprite": {"asset": asset}, "color": colour}] + list(extra),
                position=r3(pos), scale=r3((size, size, size)))


def outro_castle(rng):
    """The player's castle: four towers, a wall on each side with the gate in front, a keep in the middle."""
    looks = "Game/Castle/Looks/Player"
    kids = []
    for k, (x, z) in enumerate(((-6, -6), (-6, 6), (6, -6), (6, 6))):
        kids.append({"name": f"Tower{k}", "template": looks + "Tower", "position": [x, 0, z]})
    kids.append({"name": "Gate", "template": looks + "Gate", "position": [-6, 0, 0]})
    kids += [{"name": "WallBack", "template": looks + "Wall", "position": [6, 0, 0], "scale": [1, 1, 1]},
             {"name": "WallLeft", "template": looks + "Wall", "position": [0, 0, 6], "rotation": [0, 90, 0]},
             {"name": "WallRight", "template": looks + "Wall", "position": [0, 0, -6], "rotation": [0, 90, 0]}]
    for k, z in enumerate((-3.6, 3.6)):
        kids.append({"name": f"GateWall{k}", "template": looks + "Wall", "position": [-6, 0, z], "scale": [1, 1, 0.2]})
    kids.append({"name": "Keep", "template": looks + "Tower", "position": [1.5, 0, 0], "scale": [1.5, 1.6, 1.5]})
    return node("Castle", children=kids)


def outro_land(rng, trees, houses):
    """Ground to the horizon, a ring of hills, a lake, woods and a village around the castle at the origin."""
    kids = [mesh("Land", "Plane", "Materials/Scenery/LandGrass", (0, -0.02, 0), (90, 1, 90)),
            mesh("Lake", "Plane", "Materials/Scenery/Water", (75, 0.02, 70), (6, 1, 3.5))]
    for k in range(16):
        a = 2 * math.pi * k / 16 + rng.uniform(-0.1, 0.1)
        r = rng.uniform(190, 260)
        w = rng.uniform(80, 130)
        kids.append(mesh(f"Hill{k}", "Rock", "Materials/Scenery/HillGrass", (r * math.sin(a), -2, r * math.cos(a)),
                         (w, rng.uniform(30, 60), w * 0.6), (0, math.degrees(a) + 90, 0)))
    places = [(0, 0, 14), (75, 70, 40)]

    def free(x, z, r):
        return all((x - px) ** 2 + (z - pz) ** 2 > (r + pr) ** 2 for px, pz, pr in places)

    def scatter(count, rmin, rmax, radius, make):
        made = tries = 0
        while made < count and tries < count * 40:
            tries += 1
            a, r = rng.uniform(0, 2 * math.pi), rng.uniform(rmin, rmax)
            x, z = r * math.sin(a), r * math.cos(a)
            if free(x, z, radius):
                places.append((x, z, radius))
                kids.append(make(made, x, z))
                made += 1

    scatter(houses, 18, 34, 4, lambda i, x, z: {"name": f"House{i}", "template": "Game/Props/House",
                                                "position": r3((x, 0, z)), "rotation": [0, round(rng.uniform(0, 360), 1), 0]})
    scatter(4, 18, 36, 2.5, lambda i, x, z: {"name": f"Haystack{i}", "template": "Game/Props/Haystack", "position": r3((x, 0, z))})
    scatter(2, 16, 30, 3, lambda i, x, z: {"name": f"Campfire{i}", "template": "Game/Props/Campfire", "position": r3((x, 0, z))})
    scatter(trees, 30, 150, 3.5, lambda i, x, z: {
        "name": f"Tree{i}", "template": "Game/Props/" + rng.choice(["PineTree", "RoundTree"]), "position": r3((x, 0, z)),
        "rotation": [0, round(rng.uniform(0, 360), 1), 0], "scale": [round(rng.uniform(0.9, 1.6), 2)] * 3})
    return node("Land", children=kids)


def outro_sky_body(name, rotation, spin, disc, glow, light_colour, light_intensity):
    """The sun or the moon: a pivot at the origin turned by SunControl, with its disc far along the pivot's
    forward axis and the scene's main light shining back from it."""
    kids = [sprite_node("Disc", "Sprites/Outro/Disc", disc[0], (0, 0, 500), disc[1], [{"type": "BillboardA"}]),
            sprite_node("Glow", "Sprites/Outro/Soft", glow[0], (0, 0, 505), glow[1], [{"type": "BillboardA"}]),
            node("Directional Light", [{"type": "Light", "lightType": "Directional", "color": light_colour,
                                        "intensity": light_intensity, "range": 500}], rotation=[0, 180, 0])]
    return node(name, [{"type": "SunControl", "sunRotationSpeed_x": spin[0], "sunRotationSpeed_y": spin[1]}], kids,
                rotation=list(rotation))


def outro_clouds(rng, colour, count, speed):
    """Clouds of three or four soft puffs each, drifting together; each cloud takes a height of its own."""
    clouds = []
    for k in range(count):
        a, r = rng.uniform(-1.2, 1.2), rng.uniform(140, 380)
        puffs = []
        for j in range(rng.randint(3, 4)):
            puffs.append(sprite_node(f"Puff{j}", "Sprites/Outro/Soft", colour,
                                     (rng.uniform(-18, 18), rng.uniform(-3, 3), rng.uniform(-6, 6)), rng.uniform(26, 44),
                                     [{"type": "BillboardA"}, {"type": "SortingOrderScript", "sortingOrder": 10}]))
        clouds.append(node(f"Cloud{k}", [{"type": "RandomTranslateY", "_min": 0, "_max": 24}], puffs,
                           position=r3((r * math.sin(a), 0, r * math.cos(a)))))
    return node("Clouds", [{"type": "CloudsControl", "cloudsMoveSpeed_x": speed[0], "cloudsMoveSpeed_z": speed[1]}],
                clouds, position=[0, 55, 0])


def outro_scene_node(background, ambient, ambient_intensity, light_colour, light_intensity):
    return node("Scene", [{"type": "AmbientLightSettings", "backgroundColor": background, "ambientLight": ambient,
                           "ambientIntensity": ambient_intensity, "lightDirectionalColor": light_colour,
                           "lightDirectionalIntensity": light_intensity},
                          {"type": "SceneVisuals"}, {"type": "SetFogNBackground"}])


def sunrise_world():
    rng = random.Random(31)
    sky, light = "#E9A27A", "#FFC992"
    focus = (0, 1, 0)
    pitch, distance = 10.0, 62.0
    cam = (focus[0], focus[1] + distance * math.sin(math.radians(pitch)), focus[2] - distance * math.cos(math.radians(pitch)))
    # A sprite turned to the camera shows its back, so the birds are drawn mirrored to point where they fly.
    birds = [sprite_node(f"Bird{k}", "Sprites/Outro/Bird", "#2A2F36", (k * 2.6 - (k % 2) * 1.2, 0, -k * 1.4), 1.0,
                         [{"type": "BillboardA"}, {"type": "RandomTranslateY", "_min": 0, "_max": 2.5}]) for k in range(7)]
    for b in birds:
        b["components"][0]["flipX"] = True
    return [
        node("Main Camera", [
            {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": sky, "fieldOfView": 40, "farClipPlane": 900},
            {"type": "AudioListener"},
            # Circles the castle by itself from its sixth frame; a drag with the mouse turns it, the wheel
            # brings it nearer or farther.
            {"type": "SmoothCameraOrbit", "target": {"node": "Focus"}, "distance": distance, "minDistance": 20,
             "maxDistance": 90, "xSpeed": 400, "ySpeed": 120, "yMinLimit": 4, "yMaxLimit": 40, "zoomRate": 20,
             "autoRotate": 0.1},
        ], tag="MainCamera", position=r3(cam), rotation=[pitch, 0, 0]),
        node("Focus", position=list(focus)),
        outro_scene_node(sky, "#7A6470", 1.0, light, 1.15),
        # The sun stands low ahead of the camera and climbs a degree a second while it swings to the right.
        outro_sky_body("Sun", (-7, 22, 0), (-1.0, 0.6), ("#FFF0B8", 40), ("#FFD27A70", 110), light, 1.15),
        outro_castle(rng),
        outro_land(rng, 60, 6),
        outro_clouds(rng, "#FFEDE0D0", 14, (2.5, 0.8)),
        # A flock crossing the sky; MoveTransformForward keeps the same speed for content that changes it.
        node("Birds", [{"type": "MoveTransform", "_direction": [6, 0.3, 1.5]},
                       {"type": "MoveTransformForward", "_direction": [6, 0.3, 1.5]}], birds, position=[-60, 22, 20]),
    ]


def night_world():
    rng = random.Random(47)
    sky, light = "#0E1630", "#A8B8FF"
    stars = []
    for k in range(90):
        a, e = math.radians(rng.uniform(-25, 80)), math.radians(rng.uniform(5, 24))
        d = 600
        stars.append(sprite_node(f"Star{k}", "Sprites/Outro/Glint", "#FFF4C2",
                                 (d * math.cos(e) * math.sin(a), d * math.sin(e), d * math.cos(e) * math.cos(a)),
                                 rng.uniform(2.2, 4.6), [{"type": "Billboard"}, {"type": "LateRotate", "_rotation": [0, 0, 45]}]))
    return [
        node("Main Camera", [
            {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": sky, "fieldOfView": 40, "farClipPlane": 900},
            {"type": "AudioListener"},
            # Glides slowly forward and to the right, towards the castle.
            {"type": "CameraControl", "cameraMoveSpeed_x": 1.2, "cameraMoveSpeed_y": 0, "cameraMoveSpeed_z": 1.8},
        ], tag="MainCamera", position=[-26, 9, -52], rotation=[5, 25, 0]),
        outro_scene_node(sky, "#46557F", 0.6, light, 0.5),
        outro_sky_body("Moon", (-13, 20, 0), (0, 0.5), ("#F4F1DE", 34), ("#C8D4FF40", 80), light, 0.5),
        # Stars: small squares turned to the camera, then a quarter of a turn further, so they read as glints.
        node("Stars", children=stars),
        outro_castle(rng),
        outro_land(rng, 60, 6),
        outro_clouds(rng, "#33416AB8", 10, (1.6, 0.4)),
    ]


# ---- house advert panels --------------------------------------------------------------------------------


def house_panel(k, key):
    title, tagline, colour, _ = PROMOS[key]
    picture = node("Picture", [rect((0.5, 1), pos=(0, -170), size=(760, 260)), image(colour, raycast=False)], [
        castle_icon("Castle", (-220, -10), 1.3, "#0E131ACC", flag=GOLD),
        node("Sun", [rect(pos=(240, 60), size=(110, 110)), image("#FFE39A", "Sprites/Map/Circle", raycast=False)]),
        node("Ground", [rect((0, 0), (1, 0), pos=(0, 30), size=(0, 60)), image("#0E131A99", raycast=False)]),
    ])
    panel = node("Panel", [rect(size=(840, 560)), image(PANEL)], [
        label("Caption", "ADVERTISEMENT", 18, rect((0, 1), pos=(110, -24), size=(200, 26)), MUTED, "MiddleLeft"),
        picture,
        label("Title", title, 50, rect((0.5, 0), pos=(0, 200), size=(780, 64)), WHITE, bold=True),
        label("Tagline", tagline, 28, rect((0.5, 0), pos=(0, 140), size=(780, 40)), TEXT),
        label("Studio", "by Ostrevin", 22, rect((0.5, 0), pos=(0, 96), size=(780, 30)), MUTED),
        text_button("Close", "X  Close", [call("", "Close", "HouseInterstitial")],
                    rect((0.5, 0), pos=(0, 44), size=(220, 52)), "#3A4656", 24),
    ])
    root = screen_canvas(f"HouseInterstitial{k}", 90, [{"type": "HouseInterstitial"}],
                         [node("Backdrop", [rect(**FULL), image("#0A0E14F5")]), panel])
    return root


# ---- battle scene: tutorial and enemy house -------------------------------------------------------------


def arrow(name, pos, size, shape, active=False):
    return node(name, [rect((0, 0), pos=pos, size=size), image(GOLD, f"Sprites/Map/{shape}", raycast=False)],
                active=active)


def tutorial_template():
    # Positions follow the deployment's layout (Game/Deployment.json): tabs at y 140 (Melee x 70, Misc
    # x 530), the first unit button's "+" at (109, 95), the attack button at (1110, 255).
    swipe_y = 400
    children = [
        node("TextPanel", [rect((0.5, 1), pos=(0, -170), size=(620, 84)), image(PANEL_DARK + "EB")], [
            label("Text", "", 44, rect(**FULL), GOLD, bold=True)], active=False),
        node("SwipeRight", [rect((0, 0), pos=(900, swipe_y), size=(1280, 1))], [
            node("Arrow", [rect(pos=(0, 0), size=(160, 110)), image(GOLD + "E6", "Sprites/Map/ArrowRight", raycast=False)]),
            node("Tail", [rect(pos=(-160, 0), size=(160, 30)), image(GOLD + "E6", raycast=False)]),
        ], active=False),
        node("SwipeLeft", [rect((0, 0), pos=(380, swipe_y), size=(1280, 1))], [
            node("Arrow", [rect(pos=(0, 0), size=(160, 110)), image(GOLD + "E6", "Sprites/Map/ArrowLeft", raycast=False)]),
            node("Tail", [rect(pos=(160, 0), size=(160, 30)), image(GOLD + "E6", raycast=False)]),
        ], active=False),
        node("CastleIcons", [rect(**FULL)], [
            node("PlayerCastle", [rect((0, 0.5), pos=(90, 30), size=(150, 150)), image(PANEL_DARK + "CC", raycast=False)], [
                castle_icon("Icon", (0, 10), 0.8, BLUE),
                label("Label", "Your castle", 20, rect((0.5, 0), pos=(0, 18), size=(150, 26)), TEXT, bold=True)]),
            node("EnemyCastle", [rect((1, 0.5), pos=(-90, 30), size=(150, 150)), image(PANEL_DARK + "CC", raycast=False)], [
                castle_icon("Icon", (0, 10), 0.8, "#C0392B"),
                label("Label", "Enemy castle", 20, rect((0.5, 0), pos=(0, 18), size=(150, 26)), TEXT, bold=True)]),
        ], active=False),
        node("GoldMinerArrows", [rect(**FULL)], [
            arrow("ToTab", (530, 196), (52, 52), "ArrowDown", True),
            arrow("ToTrain", (146, 95), (44, 36), "ArrowLeft", True),
        ], active=False),
        node("SoldierArrows", [rect(**FULL)], [
            arrow("ToTab", (70, 196), (52, 52), "ArrowDown", True),
            arrow("ToTrain", (146, 95), (44, 36), "ArrowLeft", True),
        ], active=False),
        arrow("AttackArrow", (1030, 255), (60, 52), "ArrowRight"),
    ]
    controller = {"type": "TutorialController",
                  "_tutorialText": {"node": "TextPanel/Text", "component": "Text"},
                  "_tutorialTextPanel": {"node": "TextPanel"}, "_castleIcons": {"node": "CastleIcons"},
                  "_arrowSwipeR": {"node": "SwipeRight"}, "_arrowSwipeL": {"node": "SwipeLeft"},
                  "_arrowGoldMiner": {"node": "GoldMinerArrows"}, "_arrowSoldier": {"node": "SoldierArrows"},
                  "_arrowAttack": {"node": "AttackArrow"}}
    return screen_canvas("Tutorial", 22, [controller], children)


def enemy_house():
    return node("EnemyHouse", [{"type": "SetEnemyHouseGameImage",
                                "_spriteRenderer": {"node": "Banner/Emblem", "component": "SpriteRenderer"}}], [
        mesh("House", "Cube", "Materials/Map/HouseStone", (0, 3.5, 0), (12, 7, 9)),
        mesh("Roof", "Cube", "Materials/Map/HouseRoof", (0, 7.2, 0), (5.5, 5.5, 9.2), (0, 0, 45)),
        mesh("Pole", "Cylinder", "Materials/Map/Pole", (-7.5, 6, -5), (0.4, 6, 0.4)),
        node("Banner", [{"type": "SpriteRenderer", "sprite": {"asset": "Sprites/Map/BannerCloth"}}], [
            node("Emblem", [{"type": "SpriteRenderer", "sprite": {"asset": "Sprites/Map/EnemyEmblem"}, "sortingOrder": 1}],
                 position=[0, 0, -0.05], scale=[0.75, 0.75 * 7 / 5, 1]),
        ], position=[-4.4, 9.5, -5.2], scale=[6, 4.3, 1]),
    ], position=[-303, 0, 40])


# ---- all files ------------------------------------------------------------------------------------------


def outputs():
    files = {}
    files.update(sprite_assets())
    files.update(material_assets())
    for z in range(4):
        files[f"MenuMap/ZonesNewUI/MapZone{z}.json"] = zone_template(z)
    files["scenes/Map.json"] = map_scene()
    files["scenes/Outro0.json"] = outro(
        "Outro0", sunrise_world(),
        [("The last kingdom has fallen", 52, 150, WHITE, True),
         ("From Northumbria to Hell, every banner now flies your colours.", 28, 90, TEXT, False),
         ("The realms are at peace.", 28, 50, GOLD, False)], "Outro1", 2.5, 7.0)
    files["scenes/Outro1.json"] = outro(
        "Outro1", night_world(),
        [("Thank you for playing Kestrune", 50, 150, WHITE, True),
         ("A game by Ostrevin", 28, 90, TEXT, False),
         ("Your army returns to the map. New battles await.", 26, 50, GOLD, False)], "Map", 5.0, 8.0)
    for k, key in enumerate(PROMOS):
        files[f"Adverts/HouseInterstitial{k}.json"] = house_panel(k, key)
    files["Game/Tutorial.json"] = tutorial_template()
    files["Game/EnemyHouse.json"] = enemy_house()
    return files


def main():
    check = "--check" in sys.argv[1:]
    differ = content_files.write_or_check(CONTENT, {rel: dump(obj) for rel, obj in outputs().items()}, check)
    if check and differ:
        return 1
    print(f"{'checked' if check else 'wrote'} {len(differ)} changed file(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
