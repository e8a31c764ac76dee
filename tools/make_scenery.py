#!/usr/bin/env python3
"""Writes the battlefield's scenery: the backgrounds of every location, the props around the field, the
looks of the castle pieces, and their low-poly meshes.

    python3 tools/make_scenery.py            # writes the files below
    python3 tools/make_scenery.py --check    # exits 1 when the files on disk differ

What it writes (all JSON, two-space indent); the backgrounds, props and castle looks are visual only (no
collider, no agent, no spawn point) but for the covers of the backgrounds:
    Backgrounds/Background<n>.json   land and water to the horizon, hills, trees, rocks and props behind the
                                     field, themed by zone: green hills (0-6), desert (15, 18, 20-22, 28,
                                     29), alien (24, 25, 30-33), hell (35-41)
    Game/Props/<Name>.json           props placed by the backgrounds and the battlefield (trees, tents,
                                     houses, fences, the camp fire with its flickering light)
    Game/Castle/Looks/<Piece>.json   what a castle piece looks like: walls with battlements, towers with
                                     roofs, a gatehouse with its door, standing on the ground and covering
                                     the piece's collider; the pieces (Game/Castle/*.json) place them
    Assets/Meshes/Scenery/*.json     the meshes
    Game/ObstaclesCityZombiesA/*.json   the obstacles of the city battlefield: road items, fences, buildings
    Game/ObstaclesGeneratorCityZombiesA.json   the generator that scatters them in rows along the field
    Game/BattleScenery.json          what the battle scene adds to the field: the themed ground, the
                                     clearings that keep obstacles off the grid, the castles and the camp,
                                     the gold field beside the grid and the ambient battle sounds
Every background also carries six covers (Game/Covers/Barricade) on the pavements between the placement
grid and the enemy's spawn points, off the road band, where ranged units of both sides meet them.
Each background is drawn from a generator seeded by its index, so the same index always looks the same.
"""
import json
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402
from unit_bodies import Solid, rot_z  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

GREEN = [0, 1, 2, 3, 4, 5, 6]
DESERT = [15, 18, 20, 21, 22, 28, 29]
ALIEN = [24, 25, 30, 31, 32, 33]
HELL = [35, 36, 37, 38, 39, 40, 41]

THEMES = {
    "green": {"land": "LandGrass", "hill": "HillGrass", "water": "Water", "trees": ["PineTree", "RoundTree"],
              "props": ["House", "Fence", "Haystack"], "rock": "Rock"},
    "desert": {"land": "LandSand", "hill": "HillSand", "water": "Water", "trees": ["Palm", "Cactus"],
               "props": ["Tent", "Fence"], "rock": "Rock"},
    "alien": {"land": "LandAlien", "hill": "HillAlien", "water": "Slime", "trees": ["Mushroom", "Crystal"],
              "props": ["Crystal"], "rock": "Rock"},
    "hell": {"land": "LandHell", "hill": "HillHell", "water": "Lava", "trees": ["DeadTree", "Spire"],
             "props": ["Spire"], "rock": "Rock"},
}


def theme_of(index):
    if index in GREEN:
        return "green"
    if index in DESERT:
        return "desert"
    if index in ALIEN:
        return "alien"
    return "hell"


# ---------------------------------------------------------------- meshes

def B(*a, **k):
    return Solid().box(*a, **k)


def meshes():
    m = {}
    m["PineTrunk"] = Solid().prism('y', (0, 0), 0.0, 2.2, 0.35, 0.25, sides=6)
    m["PineCrown"] = (Solid().prism('y', (0, 0), 1.6, 4.6, 2.2, 0.0, sides=7).prism('y', (0, 0), 3.4, 6.2, 1.7, 0.0, sides=7)
                      .prism('y', (0, 0), 5.0, 7.6, 1.2, 0.0, sides=7))
    m["RoundTrunk"] = Solid().prism('y', (0, 0), 0.0, 3.0, 0.4, 0.3, sides=6)
    m["RoundCrown"] = (Solid().prism('y', (0, 0), 2.4, 4.2, 2.0, 2.6, sides=8).prism('y', (0, 0), 4.2, 6.0, 2.6, 1.6, sides=8)
                       .prism('y', (0, 0), 6.0, 6.8, 1.6, 0.0, sides=8))
    m["PalmTrunk"] = Solid().prism('y', (0, 0), 0.0, 6.0, 0.3, 0.2, sides=6, rot=rot_z(8))
    m["PalmLeaves"] = Solid()
    for k in range(6):
        a = 2 * math.pi * k / 6
        c, s = math.cos(a), math.sin(a)
        m["PalmLeaves"].face([(0.8 + c * 0.2, 6.1, s * 0.2), (0.8 + c * 2.6 - s * 0.5, 5.3, s * 2.6 + c * 0.5),
                              (0.8 + c * 2.6 + s * 0.5, 5.3, s * 2.6 - c * 0.5)], (0.8, 7.0, 0.0))
        m["PalmLeaves"].face([(0.8 + c * 0.2, 6.1, s * 0.2), (0.8 + c * 2.6 + s * 0.5, 5.3, s * 2.6 - c * 0.5),
                              (0.8 + c * 2.6 - s * 0.5, 5.3, s * 2.6 + c * 0.5)], (0.8, 5.0, 0.0))
    m["Cactus"] = (Solid().prism('y', (0, 0), 0.0, 3.2, 0.35, 0.3, sides=6).prism('y', (0.6, 0), 1.2, 2.4, 0.2, 0.2, sides=6)
                   .box(0.2, 0.6, 1.1, 1.35, -0.12, 0.12).prism('y', (-0.55, 0), 1.6, 2.6, 0.18, 0.18, sides=6)
                   .box(-0.55, -0.2, 1.5, 1.7, -0.1, 0.1))
    m["MushroomStem"] = Solid().prism('y', (0, 0), 0.0, 3.5, 0.5, 0.4, sides=6)
    m["MushroomCap"] = Solid().prism('y', (0, 0), 3.2, 4.0, 2.6, 2.4, sides=8).prism('y', (0, 0), 4.0, 5.0, 2.4, 0.6, sides=8)
    m["Crystal"] = (Solid().prism('y', (0, 0), 0.0, 4.5, 0.8, 0.0, sides=5).prism('y', (1.1, 0.3), 0.0, 2.6, 0.5, 0.0, sides=5)
                    .prism('y', (-0.9, -0.4), 0.0, 3.1, 0.55, 0.0, sides=5))
    m["DeadTree"] = (Solid().prism('y', (0, 0), 0.0, 4.5, 0.4, 0.15, sides=5).prism('y', (0.6, 0), 2.5, 4.0, 0.12, 0.0, sides=4, rot=rot_z(-35))
                     .prism('y', (-0.5, 0), 3.0, 4.6, 0.1, 0.0, sides=4, rot=rot_z(30)))
    m["Spire"] = Solid().prism('y', (0, 0), 0.0, 9.0, 1.4, 0.0, sides=5).prism('y', (1.5, 1.0), 0.0, 4.0, 0.7, 0.0, sides=5)
    m["HouseBody"] = B(-2.5, 2.5, 0.0, 2.6, -2.0, 2.0).box(-0.5, 0.5, 0.0, 1.6, 2.0, 2.05).box(1.2, 1.9, 1.2, 1.9, 2.0, 2.05)
    m["HouseRoof"] = Solid()
    for side in (-1, 1):
        m["HouseRoof"].face([(-2.8, 2.5, side * 2.3), (2.8, 2.5, side * 2.3), (2.8, 4.3, 0.0), (-2.8, 4.3, 0.0)], (0, 0, 0))
    m["HouseRoof"].face([(-2.8, 2.5, -2.3), (-2.8, 4.3, 0.0), (-2.8, 2.5, 2.3)], (0, 3, 0))
    m["HouseRoof"].face([(2.8, 2.5, -2.3), (2.8, 4.3, 0.0), (2.8, 2.5, 2.3)], (0, 3, 0))
    m["Tent"] = Solid().prism('y', (0, 0), 0.0, 2.8, 2.0, 0.0, sides=4, phase=math.pi / 4).box(-0.05, 0.05, 2.6, 3.3, -0.05, 0.05)
    m["Fence"] = (B(-0.08, 0.08, 0.0, 1.1, -0.08, 0.08).box(2.92, 3.08, 0.0, 1.1, -0.08, 0.08)
                  .box(-0.05, 3.05, 0.7, 0.85, -0.04, 0.04).box(-0.05, 3.05, 0.35, 0.5, -0.04, 0.04))
    m["Haystack"] = Solid().prism('y', (0, 0), 0.0, 1.2, 1.3, 1.1, sides=8).prism('y', (0, 0), 1.2, 2.0, 1.1, 0.0, sides=8)
    m["Logs"] = (B(-0.7, 0.7, 0.0, 0.22, -0.11, 0.11, rot=rot_z(0)).box(-0.11, 0.11, 0.0, 0.22, -0.7, 0.7)
                 .box(-0.5, 0.5, 0.22, 0.4, -0.1, 0.1, rot=lambda p: (p[0] * 0.7 - p[2] * 0.7, p[1], p[0] * 0.7 + p[2] * 0.7)))
    m["Stones"] = Solid()
    for k in range(8):
        a = 2 * math.pi * k / 8
        m["Stones"].box(math.cos(a) * 0.95 - 0.14, math.cos(a) * 0.95 + 0.14, 0.0, 0.22, math.sin(a) * 0.95 - 0.14,
                        math.sin(a) * 0.95 + 0.14, top=(0.7, 0.7))
    # Castle pieces, each standing on y = 0 and as big as its collider (x across the line, z along it).
    m["WallBody"] = B(-0.75, 0.75, 0.0, 4.0, -4.0, 4.0).box(-0.9, 0.9, 0.0, 0.5, -4.0, 4.0)
    m["Battlements"] = Solid()
    for k in range(5):
        z = -3.6 + 1.8 * k
        m["Battlements"].box(0.45, 0.85, 4.0, 4.7, z - 0.45, z + 0.45).box(-0.85, -0.45, 4.0, 4.7, z - 0.45, z + 0.45)
    m["TowerBody"] = Solid().prism('y', (0, 0), 0.0, 8.0, 1.75, 1.55, sides=8, phase=math.pi / 8)
    m["TowerTop"] = Solid().prism('y', (0, 0), 7.6, 8.6, 1.9, 1.9, sides=8, phase=math.pi / 8)
    m["TowerRoof"] = Solid().prism('y', (0, 0), 8.6, 11.8, 2.1, 0.0, sides=8, phase=math.pi / 8)
    m["GateBody"] = (B(-1.0, 1.0, 0.0, 5.0, -2.5, -1.4).box(-1.0, 1.0, 0.0, 5.0, 1.4, 2.5).box(-1.0, 1.0, 3.6, 5.0, -1.4, 1.4)
                     .box(-1.15, 1.15, 4.9, 5.6, -2.6, -1.6).box(-1.15, 1.15, 4.9, 5.6, 1.6, 2.6))
    m["GateDoor"] = B(-0.25, 0.25, 0.0, 3.6, -1.4, 1.4)
    m["Torch"] = B(-0.06, 0.06, 0.0, 1.2, -0.06, 0.06).box(-0.12, 0.12, 1.2, 1.45, -0.12, 0.12, top=(1.3, 1.3))
    return {k: v.mesh() for k, v in m.items()}


# ---------------------------------------------------------------- templates

def mesh_node(name, mesh, material, position=(0, 0, 0), rotation=None, scale=None, cast=True, children=None):
    n = {"name": name, "position": [round(v, 2) for v in position]}
    if rotation:
        n["rotation"] = [round(v, 1) for v in rotation]
    if scale:
        n["scale"] = [round(v, 3) for v in scale]
    renderer = {"type": "MeshRenderer", "sharedMaterial": {"asset": material}}
    if not cast:
        renderer["shadowCastingMode"] = "Off"
    n["components"] = [{"type": "MeshFilter", "sharedMesh": {"asset": mesh}}, renderer]
    if children:
        n["children"] = children
    return n


def sm(name):
    return "Meshes/Scenery/" + name


def mat(name):
    return "Materials/Scenery/" + name


def flame(name="Flame", position=(0, 0.3, 0), size=0.9):
    return {"name": name, "position": list(position), "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "loop": True, "duration": 1, "startLifetime": 0.7,
         "startSpeed": 1.2, "startSize": size, "startColor": [1, 0.62, 0.18, 0.85], "maxParticles": 40,
         "emission": {"enabled": True, "rateOverTime": 26, "burst": 0}, "shape": {"angle": 10, "radius": 0.25}}]}


def fire_light(range_, intensity):
    return [{"type": "Light", "lightType": "Point", "color": [1, 0.62, 0.3, 1], "intensity": intensity, "range": range_},
            {"type": "FireLightControl", "minIntensity": intensity * 0.75, "maxIntensity": intensity * 1.2}]


def props():
    p = {}
    p["PineTree"] = {"children": [mesh_node("Trunk", sm("PineTrunk"), mat("Bark")),
                                  mesh_node("Crown", sm("PineCrown"), mat("Leaves"))]}
    p["RoundTree"] = {"children": [mesh_node("Trunk", sm("RoundTrunk"), mat("Bark")),
                                   mesh_node("Crown", sm("RoundCrown"), mat("Leaves"))]}
    p["Palm"] = {"children": [mesh_node("Trunk", sm("PalmTrunk"), mat("Bark")),
                              mesh_node("Leaves", sm("PalmLeaves"), mat("Leaves"))]}
    # Props that look alike from every side take a random heading of their own when they appear, on top
    # of the one they are placed with (RotateOnStart), so two of a kind side by side do not look copied.
    p["Cactus"] = {"components": [{"type": "RotateOnStart"}],
                   "children": [mesh_node("Body", sm("Cactus"), "Materials/Units/GoblinGreen")]}
    p["Mushroom"] = {"components": [{"type": "RotateOnStart"}],
                     "children": [mesh_node("Stem", sm("MushroomStem"), "Materials/Units/Bone"),
                                  mesh_node("Cap", sm("MushroomCap"), "Materials/Units/Cyber")]}
    # Alien crystals turn slowly on the spot.
    p["Crystal"] = {"components": [{"type": "SimpleRotation", "speed": 12}],
                    "children": [mesh_node("Body", sm("Crystal"), "Materials/Units/Ice")]}
    p["DeadTree"] = {"children": [mesh_node("Body", sm("DeadTree"), "Materials/Units/Dark")]}
    p["Spire"] = {"children": [mesh_node("Body", sm("Spire"), "Materials/Units/Dark")]}
    p["House"] = {"children": [mesh_node("Walls", sm("HouseBody"), "Materials/Units/Cloth"),
                               mesh_node("Roof", sm("HouseRoof"), mat("RoofRed"))]}
    p["Tent"] = {"children": [mesh_node("Cloth", sm("Tent"), "Materials/Units/Desert")]}
    p["Fence"] = {"children": [mesh_node("Rails", sm("Fence"), "Materials/Weapons/Wood")]}
    p["Haystack"] = {"components": [{"type": "RotateOnStart"}],
                     "children": [mesh_node("Hay", sm("Haystack"), "Materials/Units/Desert")]}
    # The camp fire: logs in a ring of stones, flames, and a light that flickers like fire.
    p["Campfire"] = {"children": [mesh_node("Stones", sm("Stones"), mat("Rock"), cast=False),
                                  mesh_node("Logs", sm("Logs"), "Materials/Weapons/Wood", cast=False),
                                  flame(), {"name": "Light", "position": [0, 1.4, 0], "components": fire_light(16, 2.4)}]}
    p["Torch"] = {"children": [mesh_node("Pole", sm("Torch"), "Materials/Weapons/Wood", cast=False),
                               flame("Flame", (0, 1.45, 0), 0.45),
                               {"name": "Light", "position": [0, 1.9, 0], "components": fire_light(9, 1.4)}]}
    return p


def castle_looks():
    """The looks of the six castle pieces: the player's in pale stone with blue roofs, the enemy's in dark
    stone with red ones."""
    looks = {}
    for side, wall, roof in (("Player", "StoneWall", "RoofBlue"), ("Enemy", "DarkWall", "RoofRed")):
        looks[side + "Wall"] = {"children": [mesh_node("Wall", sm("WallBody"), mat(wall)),
                                             mesh_node("Battlements", sm("Battlements"), mat(wall))]}
        looks[side + "Tower"] = {"children": [mesh_node("Tower", sm("TowerBody"), mat(wall)),
                                              mesh_node("Top", sm("TowerTop"), mat(wall)),
                                              mesh_node("Roof", sm("TowerRoof"), mat(roof))]}
        looks[side + "Gate"] = {"children": [
            mesh_node("Gatehouse", sm("GateBody"), mat(wall)),
            mesh_node("Door", sm("GateDoor"), mat("GateWood")),
            {"name": "Torch front", "template": "Game/Props/Torch", "position": [-1.3, 0, -2.0]},
            {"name": "Torch back", "template": "Game/Props/Torch", "position": [-1.3, 0, 2.0]}]}
    return looks


# ---------------------------------------------------------------- backgrounds

def background(index):
    theme = theme_of(index)
    t = THEMES[theme]
    rng = random.Random(1000 + index)
    kids = []
    # Land to the horizon under the field (the field's own ground lies on it), water beyond the hills
    # and a stream on the near side.
    kids.append(mesh_node("Land", "Plane", mat(t["land"]), (-450, -0.06, 150), scale=(220, 1, 110), cast=False))
    kids.append(mesh_node("Lake", "Plane", mat(t["water"]), (-450, 0.02, 330), scale=(220, 1, 22), cast=False))
    kids.append(mesh_node("Stream", "Plane", mat(t["water"]), (-450, 0.02, -44), scale=(220, 1, 2.4), cast=False))
    # Hills between the field and the lake, low-poly mounds.
    x = -880.0
    k = 0
    while x < -20:
        w = rng.uniform(70, 120)
        kids.append(mesh_node(f"Hill {k}", "Rock", mat(t["hill"]), (x + w / 2, -2.0, rng.uniform(150, 205)),
                              rotation=(0, rng.uniform(0, 360), 0), scale=(w / 1.1, rng.uniform(28, 52), rng.uniform(45, 70)),
                              cast=False))
        x += w * rng.uniform(0.7, 0.95)
        k += 1
    # Trees, rocks and props on the land between the field and the hills (z 55..120) and beyond the
    # stream (z -90..-55); nothing stands in the water.
    places = []

    def free(px, pz, r):
        return all((px - qx) ** 2 + (pz - qz) ** 2 > (r + qr) ** 2 for qx, qz, qr in places)

    def scatter(count, zlo, zhi, radius, make):
        tries = 0
        made = 0
        while made < count and tries < count * 30:
            tries += 1
            px, pz = rng.uniform(-840, -60), rng.uniform(zlo, zhi)
            if not free(px, pz, radius):
                continue
            places.append((px, pz, radius))
            kids.append(make(made, px, pz))
            made += 1

    def tree(i, px, pz):
        s = rng.uniform(0.9, 1.6)
        return {"name": f"Tree {len(kids)}", "template": "Game/Props/" + rng.choice(t["trees"]), "position": [round(px, 2), 0, round(pz, 2)],
                "rotation": [0, round(rng.uniform(0, 360), 1), 0], "scale": [round(s, 2)] * 3}

    def rock(i, px, pz):
        s = rng.uniform(2.5, 7.0)
        return mesh_node(f"Rock {len(kids)}", "Rock", mat("Rock"), (px, 0, pz), rotation=(0, rng.uniform(0, 360), 0),
                         scale=(s, s * rng.uniform(0.6, 1.1), s))

    def prop(i, px, pz):
        name = rng.choice(t["props"])
        return {"name": f"{name} {len(kids)}", "template": "Game/Props/" + name, "position": [round(px, 2), 0, round(pz, 2)],
                "rotation": [0, round(rng.choice([0, 90, 180, 270]) + rng.uniform(-15, 15), 1), 0]}

    scatter(26, 56, 130, 5, tree)
    scatter(10, 56, 125, 5, rock)
    scatter(7, 60, 120, 7, prop)
    scatter(18, -140, -58, 5, tree)
    scatter(6, -130, -60, 5, rock)
    kids.extend(covers(index))
    return {"name": f"Background{index}", "children": kids}


# Covers on the two pavements between the placement grid (x -558 .. -506) and the enemy's spawn points
# (x -470 .. -404): near side centred at z -4.5 (the barricade's 4 m run along z ends at -2.5), far side at
# z 29 (from 27), both clear of the road band z 1.8 .. 23.3 and of the fence line (z 24.35 .. 26.65).
# A ranged unit on its way to the enemy runs to the nearest one once it is nearer than its target.
COVER_SPOTS = [(-494, -4.5), (-458, -4.5), (-422, -4.5), (-490, 29), (-454, 29), (-418, 29)]


def covers(index):
    rng = random.Random(7000 + index)
    out = []
    for k, (cx, cz) in enumerate(COVER_SPOTS):
        out.append({"name": f"Cover {k}", "template": "Game/Covers/Barricade",
                    "position": [round(cx + rng.uniform(-4, 4), 2), 0, cz]})
    return out


# ---------------------------------------------------------------- obstacles of the city battlefield

OBSTACLES = "Game/ObstaclesCityZombiesA/"


def obstacle(name, tag, size, mesh, cleanups=(), children=()):
    """An obstacle: scenery with a kinematic body and a trigger box (layer 2, so lines of sight pass it)
    for the overlap clean-ups, standing on its own origin. Every such body costs the physics a little at
    each step for the whole battle, hence no more of them than the camera shows."""
    w, h, d = size
    return {"name": name, "tag": tag, "layer": 2,
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "isTrigger": True, "size": [w, h, d], "center": [0, h / 2, 0]},
                           *cleanups],
            "children": [mesh_node("Body", mesh, "Materials/ObstaclesCityZombiesA/" + name, (0, h / 2, 0), scale=size),
                         *children]}


def obstacles():
    o = {}
    o["Barrel"] = obstacle("Barrel", "RoadItem", (0.8, 1.1, 0.8), "Cylinder", [{"type": "DestroyOverlappingForward"}])
    o["Crate"] = obstacle("Crate", "RoadItem", (1.2, 1.2, 1.2), "Crate", [{"type": "DestroyOverlappingForwardWExclusion"}])
    # Two crates: the small one leans on the front of the big one, inside the big one's forward clean-up
    # reach, so the big one names it among its exclusions; other road items still clear it.
    small = obstacle("Crate", "RoadItem", (0.7, 0.7, 0.7), "Crate")
    small["name"] = "Small crate"
    small["position"] = [0.25, 0, 0.85]
    small["rotation"] = [0, 20, 0]
    o["CrateStack"] = obstacle("Crate", "RoadItem", (1.2, 1.2, 1.2), "Crate",
                               [{"type": "DestroyOverlappingForwardWExclusion", "_exclusions": [{"node": "Small crate"}]}],
                               [small])
    o["CrateStack"]["name"] = "CrateStack"
    o["Car"] = obstacle("Car", "RoadItem", (4, 1.5, 2), "Cube", [{"type": "DestroyOverlappingForward", "_useMinDist": False}])
    o["Fence"] = obstacle("Fence", "Fence", (4, 1.2, 0.3), "Cube")
    o["Fence"]["components"] = o["Fence"]["components"][1:]
    walls = [{"type": "DestroyOnCollision"}, {"type": "DestroyOverlappingFence"}]
    o["Building"] = obstacle("Building", "Wall", (7, 6, 7), "Wall", walls)
    o["BuildingTall"] = obstacle("BuildingTall", "Wall", (7, 12, 7), "Tower", walls)
    return o


def generator_row(name, position, templates, **fields):
    return {"name": name, "position": list(position),
            "components": [{"type": "ObstaclesGenerator", **fields,
                            "_obstacleTemplates": [{"template": OBSTACLES + t} for t in templates]}]}


def obstacles_generator():
    """Rows under one root (a row's direct children are its obstacles), over the stretch the battle camera
    shows (x -650 .. -230; it stops at x -595 and -285): road items on the near pavement (z -7 .. -1, so a
    car turned along z still ends at -1), fences on the far pavement (z 24.5 .. 26.5) and buildings beyond
    the far edge of the ground (z 48 .. 62). The pavement rows stand at the pavement's height (0.25), as
    units do off the road band. Fences have no body of their own (a row of them is only scenery), so the
    static clearings cannot see them: their rows are laid between the player's castle, the grid and the
    enemy's castle instead (a fence is 4 long; a row's last fence lies at most x0 + (Count - 1) (spacing +
    factor) east of its first)."""
    fence = dict(ZDistMax=2, _usePavement=True, _backAlgo=False, _spacing=6, _spacingFactor=10)
    return {"name": "ObstaclesGeneratorCityZombiesA",
            "components": [{"type": "ObstacleGeneratorRoot", "BackgroundType": "CityZombies"}],
            "children": [
                generator_row("RoadItems", (-650, 0, -7), ["Barrel", "Crate", "CrateStack", "Car"], Count=28, ZDistMax=6,
                              _random90Degree=True, _usePavement=True, _backAlgo=False, _spacing=8, _spacingFactor=10),
                generator_row("Fences west", (-650, 0, 24.5), ["Fence"], Count=3, **fence),     # to x -616
                generator_row("Fences middle", (-498, 0, 24.5), ["Fence"], Count=12, **fence),  # to x -320
                generator_row("Fences east", (-283, 0, 24.5), ["Fence"], Count=6, **fence),     # to x -201
                generator_row("Walls", (-650, 0, 48), ["Building", "BuildingTall"], Count=24, ZDistMax=14,
                              _random90Degree=True, _translateSmallY=True, _spacing=10, _spacingFactor=8,
                              _backAlgo=False)]}


# Clearings: static trigger boxes (x0 .. x1, z0 .. z1) that remove the obstacles laid inside them: road
# items by tag and fences (DestroyOverlapping, DestroyOverlappingFence), buildings by the wall rule, which
# takes walls further along x, hence each clearing's origin on its west edge. Every cover
# (Game/Covers/Barricade) carries a clearing of its own.
CLEARINGS = [
    ("Grid", -562, -502, -14, 44),         # the placement grid (cells x -558 .. -506, z -10 .. 42)
    ("Player castle", -602, -577, -14, 40),
    ("Enemy castle", -303, -278, -14, 38),
    ("Enemy house", -316, -290, 34, 47),
    ("Camp", -522, -480, 44, 60),
]


def clearing(name, x0, x1, z0, z1):
    w, d = x1 - x0, z1 - z0
    return {"name": name, "layer": 2, "position": [x0, 0, (z0 + z1) / 2],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [w, 16, d], "center": [w / 2, 8, 0]},
                           {"type": "DestroyOverlapping"}, {"type": "DestroyOverlappingFence"}]}


def gold_cart(position):
    # The miners' cart beside the gold field: a wooden tub on two wheels whose gold fill is a gauge
    # (ResourceBucketVisuals), shown empty at the start of a battle. Node paths start at the template root.
    tub, gold = mat("GateWood"), "Materials/Effects/Gold"
    return {"name": "Gold cart", "position": list(position), "rotation": [0, 20, 0],
            "components": [{"type": "ResourceBucketVisuals", "_fill": {"node": "Gold cart/Tub/Fill"},
                            "_scaleEmpty": [0.85, 0.06, 0.85], "_scaleFull": [0.85, 0.8, 0.85],
                            "_posEmpty": [0, -0.38, 0], "_posFull": [0, 0.05, 0]}],
            "children": [
                mesh_node("Tub", "Cube", tub, (0, 0.75, 0), scale=(1.4, 0.7, 1.0), children=[
                    mesh_node("Fill", "Cube", gold, (0, -0.38, 0), scale=(0.85, 0.06, 0.85), cast=False)]),
                mesh_node("Wheel L", "Cube", tub, (0, 0.35, 0.56), scale=(0.7, 0.7, 0.12)),
                mesh_node("Wheel R", "Cube", tub, (0, 0.35, -0.56), scale=(0.7, 0.7, 0.12)),
                mesh_node("Handle", "Cube", tub, (-1.05, 0.9, 0), scale=(0.9, 0.08, 0.08))]}


def battle_scenery():
    return {"name": "BattleScenery", "children": [
        # The themed ground under the whole field, 3 cm below its surface (above the backgrounds' land); its
        # own turn from level 5 on is about the field's centre.
        {"template": "Game/Ground", "position": [-450, -0.02, 15]},
        {"name": "Obstacle clearings", "children": [clearing(*c) for c in CLEARINGS]},
        # On the far pavement just east of the grid (x -497 .. -491, z 35 .. 41), in the opening view, on the
        # way of the miners from the gate (x -580, z 12.5) to the enemy, clear of the covers' gold clearance.
        {"template": "Game/GoldField", "name": "Gold field", "position": [-494, 0, 38],
         "components": [{"type": "GoldField", "_spawnRadius": 3}]},
        gold_cart((-487.5, 0, 38.5)),
        {"template": "Game/AmbientBattleSounds", "name": "Ambient battle sounds"}]}


# ---------------------------------------------------------------- output

def dump(obj):
    text = json.dumps(obj, indent=2)
    text = re.sub(r"\[\s+([-0-9.eE]+(?:,\s+[-0-9.eE]+)*)\s+\]",
                  lambda mm: "[" + ", ".join(x.strip() for x in mm.group(1).split(",")) + "]", text)
    return text + "\n"


def outputs():
    files = {}
    for name, mesh in meshes().items():
        files[f"Assets/Meshes/Scenery/{name}.json"] = mesh
    for name, body in props().items():
        files[f"Game/Props/{name}.json"] = {"name": name, **body}
    for name, body in castle_looks().items():
        files[f"Game/Castle/Looks/{name}.json"] = {"name": "Look", **body}
    for index in GREEN + DESERT + ALIEN + HELL:
        files[f"Backgrounds/Background{index}.json"] = background(index)
    for name, body in obstacles().items():
        files[f"{OBSTACLES}{name}.json"] = body
    files["Game/ObstaclesGeneratorCityZombiesA.json"] = obstacles_generator()
    files["Game/BattleScenery.json"] = battle_scenery()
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
