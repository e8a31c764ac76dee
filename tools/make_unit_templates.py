#!/usr/bin/env python3
"""Writes the unit templates of content/Units/ from tools/units.csv.

    python3 tools/make_unit_templates.py            # writes content/Units/**
    python3 tools/make_unit_templates.py --check    # exits 1 when the files on disk differ

Layout of what it writes (all JSON, two-space indent):
    Units/Base/Unit.json        the engine parts every unit has (agent, collider, clip player, health bar,
                                children)
    Units/Kinds/<Kind>.json     one variant per kind (Infantry, Giant, Archer, Rifleman, ...): sizes, clips
                                and the game components of the kind
    Units/<Type>.json           one variant per catalogued unit type: stats, factors, and its body (the
                                parts under "Model", with the clips' curves that move them; tools/unit_bodies.py)
    Game/Ragdolls/<Kind>.json   the bodies a unit leaves when it dies, which fall over and lie still
    Assets/Meshes/Body/*.json   the low-poly meshes of the bodies

Game components are written only once their class is registered by the game's sources (a scan of
`Register<...>("Name")` in units/ view/ meta/ battle/), so the content stays loadable while the classes
are being written. Fields that refer to a component of an unregistered class are left out likewise.
"""
import csv
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402
import unit_bodies  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
TABLE = os.path.join(ROOT, "tools", "units.csv")

ENGINE_CLASSES = {
    "NavMeshAgent", "NavMeshObstacle", "CapsuleCollider", "BoxCollider", "SphereCollider", "Rigidbody",
    "Animation", "Animator", "MeshFilter", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
    "ParticleSystem", "AudioSource", "Canvas", "RectTransform", "Slider", "Image", "Light",
}


def registered_game_classes():
    names = set()
    pattern = re.compile(r'Register<[^;]*?>\(\s*"(\w+)"')
    for folder in ("units", "view", "meta", "battle"):
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path):
            continue
        for dirpath, _, files in os.walk(path):
            for f in files:
                if f.endswith(".cpp") or f.endswith(".h"):
                    with open(os.path.join(dirpath, f), encoding="utf-8") as fh:
                        names.update(pattern.findall(fh.read()))
    return names


AVAILABLE = ENGINE_CLASSES | registered_game_classes()


def refs_ok(value):
    if isinstance(value, dict):
        if "component" in value and value["component"] not in AVAILABLE:
            return False
        return all(refs_ok(v) for v in value.values())
    if isinstance(value, list):
        return all(refs_ok(v) for v in value)
    return True


def comp(type_, **fields):
    """A component entry, or None when its class is not registered yet."""
    if type_ not in AVAILABLE:
        return None
    entry = {"type": type_}
    for k, v in fields.items():
        if refs_ok(v):
            entry[k] = v
    return entry


def comps(*entries):
    return [e for e in entries if e is not None]


def node(path, component=None):
    r = {"node": path}
    if component:
        r["component"] = component
    return r


def asset(name):
    return {"asset": name}


def template(path):
    return {"template": path}


def clip(name, length, wrap="Once", events=None):
    c = {"name": name, "length": length, "wrapMode": wrap}
    if events:
        c["events"] = [{"time": t, "function": f} for t, f in events]
    return c


# ---------------------------------------------------------------- the base unit

def base_unit():
    return {
        "tag": "Knight",
        "layer": "Units",
        "components": comps(
            comp("NavMeshAgent", speed=3.5, acceleration=14, angularSpeed=540, stoppingDistance=0.2,
                 radius=0.5, height=1.8, avoidancePriority=50),
            comp("CapsuleCollider", radius=0.45, height=1.8, center=[0, 0.9, 0]),
            # Paints the body in its side's colour from the scene's MaterialsSettings (each unit lists its parts).
            comp("UnitColors"),
            comp("UnitHealthBar", _health=node("Health"),
                 _slider=node("Health/Healthbar", "Slider"), _fill=node("Health/Healthbar/Fill Area/Fill", "Image")),
        ),
        "children": [
            {"name": "Model", "components": comps(
                comp("Animation", playAutomatically=False, clip="Idle", clips=[
                    clip("Idle", 1.0, "Loop"), clip("Running", 0.8, "Loop"), clip("Attacking", 0.8),
                    clip("ThrowGrenade", 1.2), clip("Reload", 1.0), clip("CrouchReload", 1.2)]))},
            {"name": "Health", "position": [0, 2.4, 0], "components": comps(
                comp("Canvas", renderMode="WorldSpace"),
                comp("RectTransform", sizeDelta=[1.2, 0.16])),
             "children": [{"name": "Healthbar", "components": comps(
                 comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                 comp("Image", color="#101418D0", raycastTarget=False),
                 comp("Slider", minValue=0, maxValue=100, value=100, interactable=False, transition="None",
                      fillRect=node("Health/Healthbar/Fill Area/Fill", "RectTransform"))),
                 "children": [{"name": "Fill Area", "components": comps(
                     comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-0.04, -0.04])),
                     "children": [{"name": "Fill", "components": comps(
                         comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                         comp("Image", color="#4CD964", raycastTarget=False))}]}]}]},
            {"name": "selected object", "position": [0, 0.05, 0], "rotation": [90, 0, 0], "components": comps(
                comp("SpriteRenderer", sprite=asset("Sprites/SelectionRing")))},
            # Above the head, outside the unit's own capsule: the line-of-sight test starts here.
            {"name": "RaycastPoint", "position": [0, 2.0, 0]},
            {"name": "BloodPoint", "position": [0, 1.2, 0]},
        ],
    }


def character(**fields):
    base = dict(
        UnitType="Knight", lives=100, damage=10, minAttackDistance=2.2,
        agent=node(""), _animation=node("Model"),
        _enemyMaterial=asset("Materials/Units/Enemy"), _raycastPoint=node("RaycastPoint"),
        _bloodPoints=[node("BloodPoint")], _ragdollTemplate=template("Game/Ragdolls/Humanoid"),
        _attackSoundsGroupA=0, _attackSoundsPitch=1.0,
    )
    base.update(fields)
    return comp("Character", **base)


def dust():
    return {"name": "dust", "position": [0, 0.1, -0.4], "components": comps(
        comp("ParticleSystem", playOnAwake=False, loop=True, duration=1, startLifetime=0.8, startSpeed=0.6,
             startSize=0.6, startColor=[0.55, 0.48, 0.38, 0.6], maxParticles=40,
             emission={"enabled": True, "rateOverTime": 12, "burst": 0}))}


def melee_clips(attack_length, idle=1.0, run=0.8, extra=None):
    clips = [clip("Idle", idle, "Loop"), clip("Running", run, "Loop"), clip("Attacking", attack_length),
             clip("Attacking2", attack_length), clip("ThrowGrenade", 1.2), clip("Reload", 1.0),
             clip("CrouchReload", 1.2)]
    return clips + (extra or [])


def model(mesh, clips, material=None, children=None, extra_components=None):
    """The clip player's node. Its body parts come with each unit (unit_variant); `mesh` and `material`
    name the kind's usual shape for the record only."""
    del mesh, material
    m = {"name": "Model", "components": comps(
        comp("Animation", playAutomatically=False, clip="Idle", clips=clips),
        *(extra_components or []))}
    if children:
        m["children"] = children
    return m


def agent(radius, height=1.8):
    return comp("NavMeshAgent", radius=radius, height=height)


def capsule(radius, height):
    return comp("CapsuleCollider", radius=radius, height=height, center=[0, height / 2, 0])


def muzzle(weapon, flame=False):
    if flame:
        ps = comp("ParticleSystem", playOnAwake=True, loop=False, duration=0.3, startLifetime=0.4,
                  startSpeed=9, startSize=0.5, startColor=[1, 0.55, 0.1, 0.9], maxParticles=60,
                  emission={"enabled": True, "rateOverTime": 120, "burst": 6}, shape={"angle": 12, "radius": 0.05})
        sound = comp("PlayPlayAttackSoundGroup", _soundsGroup=6)
    else:
        ps = comp("ParticleSystem", playOnAwake=True, loop=False, duration=0.05, startLifetime=0.06,
                  startSpeed=1, startSize=0.35, startColor=[1, 0.85, 0.4, 1], maxParticles=4,
                  emission={"enabled": True, "rateOverTime": 0, "burst": 2})
        sound = comp("PlayRifleSound", _weaponType=weapon)
    return {"name": "MuzzleFlash", "active": False, "position": [0.2, 1.35, 0.75], "components": comps(
        ps, sound, comp("DeactivateAfterTime", _deactivateTime=0.1))}


def ranged_children(weapon=None, flame=False):
    kids = [{"name": "ArrowSpawner", "position": [0.2, 1.4, 0.7]},
            {"name": "GrenadePos", "position": [0.3, 1.8, 0.4]}]
    if weapon or flame:
        kids.append(muzzle(weapon, flame))
    return kids


def archer_comp(arrow, with_muzzle):
    fields = dict(arrow=template(arrow) if arrow else None, arrowSpawner=node("Model/ArrowSpawner"),
                  _animation=node("Model"), _character=node("", "Character"), _grenadePos=node("Model/GrenadePos"),
                  _minMuzzleInterval=0.25, _activateShootOverride=True)
    if with_muzzle:
        fields["_muzzleFlash"] = node("Model/MuzzleFlash")
    if arrow is None:
        del fields["arrow"]
    return comp("archer", **fields)


def ranged_model(mesh, attack_length, shot_time, reload_length, crouch=True, material="Materials/Units/Camo",
                 weapon=None, flame=False):
    clips = [clip("Idle", 1.0, "Loop"), clip("Running", 0.75, "Loop"),
             clip("Attacking", attack_length, events=[(shot_time, "OnShoot")]),
             clip("ThrowGrenade", 1.1), clip("Reload", reload_length), clip("CrouchReload", reload_length + 0.2)]
    if crouch:
        clips += [clip("CrouchIdle", 1.0, "Loop"), clip("CrouchShoot", attack_length, events=[(shot_time, "OnShoot")])]
    return model(mesh, clips, material, children=ranged_children(weapon, flame),
                 extra_components=[comp("ShootArrowAnimationEvent", _archer=node("", "archer"))])


# ---------------------------------------------------------------- the kinds
# Each returns the variant's JSON (extends Units/Base/Unit).

def kind_infantry():
    # Soldiers of one kind differ a little in size: the body only (Model), never the capsule or the agent.
    size = comp("SetRandomScale", _minScale=0.94, _maxScale=1.06)
    return {"components": comps(character(_attackingAnimNames=["Attacking", "Attacking2"])),
            "children": [model("Humanoid", melee_clips(0.8), extra_components=[size]), dust()]}


def kind_goblin():
    return {"components": comps(agent(0.4, 1.4), capsule(0.38, 1.4),
                                character(UnitType="Goblin", _attackSoundsGroupA=2, _attackSoundsPitch=1.3)),
            "children": [model("Humanoid", melee_clips(0.6, run=0.6), "Materials/Units/GoblinGreen"),
                         {"name": "Health", "position": [0, 1.9, 0]}, dust()]}


def kind_miner():
    mining = {"name": "MiningSounds", "components": comps(
        comp("SoundsGroup", _soundClips=[asset("Sounds/Mining1"), asset("Sounds/Mining2")],
             _audioSource=[node("MiningSounds")]),
        comp("AudioSource", playOnAwake=False, spatialBlend=1, volume=0.6))}
    return {"components": comps(character(UnitType="GoldMiner", _attackSoundsGroupA=1,
                                          _goldMiningSounds=node("MiningSounds", "SoundsGroup"))),
            "children": [model("Humanoid", melee_clips(0.9), "Materials/Units/Leather"), mining, dust()]}


def kind_giant():
    return {"components": comps(
                agent(1.1, 3.6), capsule(1.0, 3.6),
                character(UnitType="Giant", _attackSoundsGroupA=5, _attackSoundsPitch=0.8,
                          _ragdollTemplate=template("Game/Ragdolls/Giant")),
                comp("SetAgentRadiusOnAttack", _agent=node(""), _character=node("", "Character"),
                     _radiusNormal=1.1, _radiusAttack=1.6, _delay=0.5)),
            "children": [model("Giant", melee_clips(1.5, idle=1.6, run=1.2), "Materials/Units/Stone"),
                         {"name": "Health", "position": [0, 4.4, 0]},
                         {"name": "RaycastPoint", "position": [0, 3.9, 0]},
                         {"name": "BloodPoint", "position": [0, 2.6, 0]}, dust()]}


def kind_cavalry():
    return {"components": comps(agent(0.8, 2.2), capsule(0.7, 2.2),
                                character(UnitType="Cavalry", _ragdollTemplate=template("Game/Ragdolls/Quadruped"))),
            "children": [model("Quadruped", melee_clips(0.9, run=0.5), "Materials/Units/Steel"),
                         {"name": "Health", "position": [0, 2.8, 0]}, dust()]}


def kind_beast():
    # The unit growls as an attack starts (Character); the bite itself sounds at the clip's lunge, which
    # the quadruped's curves put at 0.3 of the clip.
    clips = melee_clips(0.6, run=0.5)
    for c in clips:
        if c["name"] in ("Attacking", "Attacking2"):
            c["events"] = [{"time": round(0.3 * c["length"], 3), "function": "OnShoot"}]
    bite = comp("AttackSoundAnimationEvent", _character=node("", "Character"))
    return {"components": comps(agent(0.6, 1.2), capsule(0.55, 1.2),
                                character(UnitType="Spider", _attackSoundsGroupA=2,
                                          _ragdollTemplate=template("Game/Ragdolls/Quadruped"))),
            "children": [model("Quadruped", clips, "Materials/Units/Dark", extra_components=[bite]),
                         {"name": "Health", "position": [0, 1.8, 0]}, dust()]}


def kind_bot():
    return {"components": comps(agent(0.9, 2.6), capsule(0.85, 2.6),
                                character(UnitType="Bot", _attackSoundsGroupA=7, _useBlood=False,
                                          _ragdollTemplate=template("Game/Ragdolls/Bot")),
                                comp("SetAgentRadiusOnAttack", _agent=node(""), _character=node("", "Character"),
                                     _radiusNormal=0.9, _radiusAttack=1.3, _delay=0.5)),
            "children": [model("Bot", melee_clips(1.2, run=1.0), "Materials/Units/Steel"),
                         {"name": "Health", "position": [0, 3.2, 0]}]}


def kind_wizard():
    spawn = {"name": "SpawnEffect", "position": [0, 0.2, 2], "components": comps(
        comp("ParticleSystem", playOnAwake=False, loop=True, duration=1, startLifetime=1, startSpeed=1.5,
             startSize=0.5, startColor=[0.6, 0.3, 1, 0.8], maxParticles=80,
             emission={"enabled": True, "rateOverTime": 40, "burst": 0}))}
    return {"components": comps(character(
                UnitType="Wizard", wizard=True, skeleton=template("Units/Skeleton"), skeletonAmount=4,
                newSkeletonsWaitTime=9, spawnEffect=node("SpawnEffect"), _skeletonSpawnPos=node("SkeletonSpawnPos"),
                _attackSoundsGroupA=6)),
            "children": [model("Humanoid", melee_clips(1.0), "Materials/Units/Purple",
                               extra_components=[comp("Animator", controller=asset("Animators/Wizard")),
                                                 comp("SetAnimatorAnimationSpeed", _animator=node("Model", "Animator"),
                                                      _animationName="Idle", _speed=0.85)]),
                         spawn, {"name": "SkeletonSpawnPos", "position": [0, 0, 2]}]}


def kind_archer():
    return {"components": comps(
                character(UnitType="Archer", minAttackDistance=34, _attackSoundsGroupA=3, _archer=node("", "archer"),
                          _canCrouch=True, _canCrouchAttack=True, CROUCH_IDLE="CrouchIdle", CROUCH_SHOOT="CrouchShoot",
                          AmmoMaxCount=6, castleAttackPosition=[0, 2, 0]),
                archer_comp("Game/Arrow", False)),
            "children": [ranged_model("Humanoid", 1.0, 0.55, 0.8, material="Materials/Units/Leather"), dust()]}


def kind_rifleman(grenades=False):
    fields = dict(UnitType="Rifleman", minAttackDistance=38, _attackSoundsGroupA=4, _archer=node("", "archer"),
                  _canCrouch=True, _canCrouchAttack=True, CROUCH_IDLE="CrouchIdle", CROUCH_SHOOT="CrouchShoot",
                  AmmoMaxCount=10, castleAttackPosition=[0, 2, 0], _particlesDelay=0.05)
    if grenades:
        fields["_canThrowGrenade"] = True
    return {"components": comps(character(**fields), archer_comp("Game/Bullet", True)),
            "children": [ranged_model("Humanoid", 0.45, 0.1, 1.6, weapon="M4"), dust()]}


def flame_sound():
    """The flame's roar: a looping voice (child "Loop", off until 0.05 s after the unit is made, so that it
    starts from the random clip and offset given at the unit's start) whose volume follows the emission
    of the muzzle flame."""
    loop = {"name": "Loop", "active": False, "components": comps(
        comp("AudioSource", loop=True, playOnAwake=True, volume=0, spatialBlend=1, minDistance=4, maxDistance=80))}
    return {"name": "FlameSound", "position": [0.2, 1.35, 0.75], "components": comps(
        comp("ActivateAfterTime", _time=0.05, _objectToActivate=node("FlameSound/Loop")),
        comp("SetRandomAudioAndOffset", _audioClips=[asset("Sounds/FlameRoar1"), asset("Sounds/FlameRoar2")],
             _audioSource=node("FlameSound/Loop", "AudioSource")),
        comp("SoundsWhenParticlesEmitting", _particleSystem=node("Model/MuzzleFlash", "ParticleSystem"),
             _audioSource=node("FlameSound/Loop", "AudioSource"), _maxVolume=0.7)),
        "children": [loop]}


def kind_pyro():
    return {"components": comps(
                character(UnitType="Pyro", minAttackDistance=8, _attackSoundsGroupA=6, _archer=node("", "archer"),
                          AmmoMaxCount=20, _needsReload=False, _alwaysStopsWhenShoots=True,
                          _particles=[node("Model/MuzzleFlash", "ParticleSystem")], _particlesDelay=0.1),
                archer_comp(None, True)),
            "children": [ranged_model("Humanoid", 0.6, 0.1, 1.0, crouch=False, material="Materials/Units/Red",
                                      flame=True), dust(), flame_sound()]}


def kind_zombie():
    looks = comp("SetRandomMaterial", _materialsToSet=[asset("Materials/Units/ZombieGreen"), asset("Materials/Units/ZombieGrey"),
                                  asset("Materials/Units/ZombieBlue")])
    fields = dict(UnitType="Zombie0", _attackSoundsGroupA=2, _attackSoundsPitch=0.9, _useEnemyMaterials=False)
    if looks is not None:
        fields["_setRandomMaterials"] = node("", "SetRandomMaterial")
    return {"components": comps(character(**fields), looks),
            "children": [model("Humanoid", melee_clips(0.9, run=0.9), "Materials/Units/ZombieGreen")]}


def kind_spiky():
    spikes = {"name": "Spikes", "position": [0, 1.1, 0.5], "components": comps(
        comp("MeshFilter", sharedMesh=asset("Meshes/Spikes")),
        comp("MeshRenderer", sharedMaterial=asset("Materials/Weapons/Blade")),
        comp("AudioSource", clip=asset("Sounds/Whirr"), loop=True, playOnAwake=True, volume=0, spatialBlend=1),
        comp("SpikesRotateOnAttack", _direction=[0, 720, 0], _character=node("", "Character"),
             _audioSource=node("Spikes", "AudioSource"), _maxVolme=1))}
    return {"extends": "Units/Kinds/Zombie", "components": comps(character(UnitType="SpikyZombie")),
            "children": [spikes]}


def kind_suicide():
    return {"extends": "Units/Kinds/Zombie", "components": comps(
        character(UnitType="ZombieWasp"),
        comp("ExplodeNearEnemy", _character=node("", "Character"), _explosion=template("Game/Explosion")))}


def kind_caster():
    hand = {"name": "Hand", "position": [0, 2.0, 0.6], "components": comps(
        comp("ShootEnergyBall", _character=node("", "Character"), _name="EnergyBall"))}
    return {"extends": "Units/Kinds/Infantry", "components": comps(character(UnitType="IceCircleEnemy",
                                                                             _attackSoundsGroupA=6)),
            "children": [hand]}


def kind_skeleton():
    return {"components": comps(character(UnitType="Skeleton", _attackSoundsGroupA=1, _useBlood=False,
                                          _ragdollTemplate=template("Game/Ragdolls/Bones"))),
            "children": [model("Humanoid", melee_clips(0.7), "Materials/Units/Bone")]}


KINDS = {
    "Infantry": kind_infantry, "Goblin": kind_goblin, "Miner": kind_miner, "Giant": kind_giant,
    "Cavalry": kind_cavalry, "Beast": kind_beast, "Bot": kind_bot, "Wizard": kind_wizard,
    "Archer": kind_archer, "Rifleman": kind_rifleman, "Grenadier": lambda: kind_rifleman(True),
    "Pyro": kind_pyro, "Zombie": kind_zombie, "Spiky": kind_spiky, "Suicide": kind_suicide,
    "Caster": kind_caster, "Skeleton": kind_skeleton,
}

# Agent radius of each kind at scale 1 (the agent is not scaled with its object).
KIND_RADIUS = {"Goblin": 0.4, "Giant": 1.1, "Cavalry": 0.8, "Beast": 0.6, "Bot": 0.9}

WEAPONS = {"PistolA", "PistolB", "AK47", "ASKU", "M249", "MAC10", "MP5K", "ShotgunA", "ShotgunB", "SVD", "M4"}


# ---------------------------------------------------------------- the units

def read_table():
    rows = []
    with open(TABLE, encoding="utf-8") as fh:
        lines = [l for l in fh if not l.startswith("#")]
    for row in csv.DictReader(lines):
        rows.append(row)
    return rows


def parse_factors(text):
    keys, values = [], []
    for item in text.split():
        k, v = item.split(":")
        keys.append(k)
        values.append(float(v))
    return keys, values


def number(text):
    f = float(text)
    return int(f) if f == int(f) and "." not in text else f


def unit_variant(row):
    kind = row["kind"]
    if kind not in KINDS:
        raise SystemExit(f"tools/units.csv: {row['type']}: unknown kind '{kind}'")
    extra = dict(item.split("=", 1) for item in row["extra"].split()) if row["extra"] else {}
    scale = float(row["scale"])
    fields = dict(UnitType=row["type"], lives=number(row["lives"]), damage=number(row["damage"]),
                  minAttackDistance=number(row["range"]), _attackSoundsGroupA=int(row["sound"]))
    if row["factors"]:
        keys, values = parse_factors(row["factors"])
        fields["_unitDamageFactors"] = {"keys": keys, "values": values}
    if "ammo" in extra:
        fields["AmmoMaxCount"] = int(extra.pop("ammo"))
    for key in ("skeletonAmount",):
        if key in extra:
            fields[key] = int(extra.pop(key))
    for key in ("newSkeletonsWaitTime",):
        if key in extra:
            fields[key] = float(extra.pop(key))
    weapon = extra.pop("weapon", None)
    laser = extra.pop("laser", None) == "yes"
    arrow = extra.pop("arrow", None)
    radius = float(extra.pop("agentRadius", KIND_RADIUS.get(kind, 0.5) * scale))
    if extra:
        raise SystemExit(f"tools/units.csv: {row['type']}: unknown extra {sorted(extra)}")

    v = {"extends": f"Units/Kinds/{kind}"}
    if scale != 1:
        v["scale"] = [scale, scale, scale]
    components = comps(comp("NavMeshAgent", speed=number(row["speed"]), radius=round(radius, 3)), character(**fields))
    if arrow:
        if not os.path.exists(os.path.join(CONTENT, arrow + ".json")):
            raise SystemExit(f"tools/units.csv: {row['type']}: no template '{arrow}'")
        components += comps(comp("archer", arrow=template(arrow)))
    # The kind's character() defaults are repeated by character(); keep only what this unit sets.
    for c in components:
        if c["type"] == "Character":
            for k in list(c):
                if k not in fields and k != "type":
                    del c[k]
    v["components"] = components
    if weapon and weapon not in WEAPONS:
        raise SystemExit(f"tools/units.csv: {row['type']}: unknown weapon '{weapon}'")
    dress(v, kind, row["type"], f"Materials/Units/{row['material']}", weapon, fields, laser)
    return v


# ---------------------------------------------------------------- bodies

GUN_LENGTH = {"Rifle": 0.85, "Smg": 0.4, "Shotgun": 0.7, "Sniper": 1.15, "Heavy": 0.95, "Pistol": 0.25,
              "Launcher": 0.7, "Flamer": 0.7}


def kind_clips(kind):
    """The clips of a kind's clip player (names, lengths, events), following its `extends`."""
    body = KINDS[kind]()
    for c in body.get("children", []):
        if c.get("name") == "Model":
            for k in c.get("components", []):
                if k["type"] == "Animation" and "clips" in k:
                    return k["clips"]
    base = body.get("extends", "")
    if base.startswith("Units/Kinds/"):
        return kind_clips(base[len("Units/Kinds/"):])
    return base_unit()["children"][0]["components"][0]["clips"]


def posed_clips(kind, body):
    clips = []
    for c in kind_clips(kind):
        c = dict(c)
        shot = next((e["time"] for e in c.get("events", []) if e["function"] == "OnShoot"), None)
        curves = unit_bodies.clip_curves(body, c["name"], c["length"], shot)
        if curves:
            c["curves"] = curves
        clips.append(c)
    return clips


def dress(v, kind, unit, material, weapon, fields, laser=False):
    """Writes the unit's body: the parts under Model, the clips that move them, the renderers that take
    the side's colour (and a zombie's random look), the muzzle flash at the gun's mouth."""
    body = unit_bodies.body_for(kind, unit, material, weapon)
    team = [node(p) for p in body.team]
    by_type = {c["type"]: c for c in v["components"]}
    character = by_type.get("Character")
    if character is not None and team:
        character["_renderers"] = team
        fields["_renderers"] = team
    v["components"] += comps(comp("UnitColors", _renderers=team))
    if kind in ("Zombie", "Spiky", "Suicide") and body.skin:
        v["components"] += comps(comp("SetRandomMaterial", _meshRenderers=[node(p, "MeshRenderer") for p in body.skin]))
    children = list(body.nodes)
    if body.weapon == "Sword" and "BloodyMesh" in AVAILABLE and body.plan == "biped" and kind != "Skeleton":
        weapon_node = children[0]["children"][2]["children"][0]
        path = "Model/Body/ArmR/Weapon"
        weapon_node["components"] += comps(comp("BloodyMesh", _meshFilter=node(path), _mesh=asset("Meshes/Body/Sword"),
                                                _meshBloody=asset("Meshes/Body/SwordBloody")))
        if character is not None and "BloodyMesh" in AVAILABLE:
            character["_bloodyMeleeMeshes"] = [node(path, "BloodyMesh")]
    gun = body.weapon if body.weapon in GUN_LENGTH else None
    if gun and body.aim:
        # The arm (0.6 m) is held 82 degrees up from hanging; the mouth is a gun's length past the hand.
        a = math.radians(82)
        reach = (0.6 + GUN_LENGTH[gun]) * body_size(body)
        shoulder = body.hip + 0.56 * body_size(body)
        flash = {"name": "MuzzleFlash", "position": [0.29, round(shoulder - math.cos(a) * reach, 3),
                                                     round(math.sin(a) * reach, 3)]}
        if laser:
            # The kind's rifle sound gives way to the laser's.
            flash["components"] = comps(comp("PlayLazerRifleSound"))
            if flash["components"]:
                flash["components"].insert(0, {"type": "PlayRifleSound", "remove": True})
        elif weapon:
            flash["components"] = comps(comp("PlayRifleSound", _weaponType=weapon))
        children.append(flash)
    elif weapon:
        flash = {"name": "MuzzleFlash", "components": comps(comp("PlayRifleSound", _weaponType=weapon))}
        if flash["components"]:
            children.append(flash)
    model_node = {"name": "Model", "components": [{"type": "Animation", "clips": posed_clips(kind, body)}],
                  "children": children}
    v["children"] = [model_node]
    vary(v, kind, unit, material, body, children, character)


def body_size(body):
    return getattr(body, "size", 1.0)


# ---------------------------------------------------------------- variety
# What makes units of one kind differ, and the small scripts that give them life; none of it touches the
# fight (lives, damage, ranges, colliders and agents stay as the table writes them).

# Weapons a zombie with an empty hand may get: (template, mesh, material); written to Game/Weapons/.
RANDOM_WEAPONS = [("Game/Weapons/ZombieClub", "Club", "Materials/Weapons/Wood"),
                  ("Game/Weapons/ZombieAxe", "Axe", "Materials/Weapons/Blade"),
                  ("Game/Weapons/ZombieHammer", "Hammer", "Materials/Weapons/Blade")]

# Trails left behind by some beasts: unit -> (segments, spacing, kind of segment).
TRAILS = {"LandShark": (3, 1.6, "fin"), "LandSharkArmored": (3, 1.6, "fin"),
          "Spider": (3, 1.2, "silk"), "SpiderIce": (3, 1.2, "silk"),
          "ZombieDog": (2, 1.2, "dust"), "Cavalry": (2, 1.8, "hoof"), "GoblinCavalry": (2, 1.8, "hoof"),
          "ZombieGargoyle": (2, 1.4, "shadow")}

TRAIL_SPRITES = {
    # Streaks pointing +x (the scene's arrow shape); the shadow is drawn turned over, pointing -x.
    "Sprites/Units/DustStreak": {"kind": "Sprite", "size": [1.0, 0.4], "color": "#E6DCC8B0", "shape": "arrow"},
    "Sprites/Units/ShadowStreak": {"kind": "Sprite", "size": [1.1, 0.45], "color": "#1A141C80", "shape": "arrow"},
}


def find(children, path):
    """The node at `path` ("Body/Head") among `children` (the nodes under Model), or None."""
    name, _, rest = path.partition("/")
    for c in children:
        if c.get("name") == name:
            return find(c.get("children", []), rest) if rest else c
    return None


def add_components(n, *entries):
    n.setdefault("components", [])
    n["components"] += comps(*entries)


def trail(unit, material):
    count, spacing, look = TRAILS[unit]
    nodes = []
    for i in range(count):
        head = node("") if i == 0 else node(f"Trail{i - 1}")
        seg = {"name": f"Trail{i}", "layer": 2, "position": [0, 0.04, -spacing * (i + 1)],
               "components": comps(comp("EnemyTail", _head=head, _tailMain=node("", "EnemyTailMain")))}
        if look in ("fin", "silk"):
            # The fin or strand lies along +x: facing (1, 1, 1) while the unit heads for a smaller x, so it
            # trails behind.
            mesh, mat = ("WakeFin", material) if look == "fin" else ("Silk", "Materials/Units/Bone")
            seg["components"] += comps(comp("MeshFilter", sharedMesh=asset("Meshes/Body/" + mesh)),
                                       comp("MeshRenderer", sharedMaterial=asset(mat)),
                                       comp("ObjectLookLR", _agent=node("", "NavMeshAgent")))
        else:
            # A flat streak on the ground, flipped so that it always points back along the walk: the dog's
            # points +x as drawn (HeadLook), the hooves' dust and the gargoyle's shadow are drawn turned
            # over, pointing -x (HeadLookA).
            sprite = "Sprites/Units/ShadowStreak" if look == "shadow" else "Sprites/Units/DustStreak"
            seg["rotation"] = [90, 0, 0] if look == "dust" else [90, 0, 180]
            seg["components"] += comps(
                comp("SpriteRenderer", sprite=asset(sprite)),
                comp("HeadLook" if look == "dust" else "HeadLookA", _agent=node("", "NavMeshAgent"),
                     _spriteRenderer=node(f"Trail{i}", "SpriteRenderer")))
        nodes.append(seg)
    return nodes


def vary(v, kind, unit, material, body, children, character):
    extra_children = []
    if body.plan == "biped":
        headgear = find(children, "Body/Head/Headgear")
        if kind == "Infantry" and headgear is not None and headgear["components"][0]["sharedMesh"]["asset"].endswith("/Helmet"):
            # A knight's crest, 0.1 to 0.4 m tall.
            crest = unit_bodies.part("Plume", "Plume", "Materials/Units/Red", (0, 0.44, -0.02))
            add_components(crest, comp("SetRandomHeight"))
            headgear.setdefault("children", []).append(crest)
        if getattr(body, "zombie", False) and kind in ("Zombie", "Spiky", "Suicide"):
            head = find(children, "Body/Head")
            add_components(head, comp("SetRandomMesh", _meshFilter=node("Model/Body/Head", "MeshFilter"),
                                      _meshes=[asset("Meshes/Body/Head"), asset("Meshes/Body/HeadBig"),
                                               asset("Meshes/Body/HeadGaunt")]),
                           comp("SetRandomScale", _minScale=0.9, _maxScale=1.15))
            # Half the zombies still wear the rags of their clothes: the strip at the belt and the sleeve go
            # together or not at all.
            rag = unit_bodies.part("Rag", "Rag", "Materials/Units/Cloth", (0, 0.05, 0))
            add_components(rag, comp("DestroyRandom", _additional=[node("Model/Body/ArmL/Sleeve")]))
            find(children, "Body")["children"].append(rag)
            arm = find(children, "Body/ArmL")
            arm.setdefault("children", []).append(unit_bodies.part("Sleeve", "Sleeve", "Materials/Units/Cloth"))
        slot = find(children, "Body/ArmR/WeaponSlot")
        if slot is not None:
            # The weapon comes out at the unit's own size (its scale times the body's).
            root_scale = v.get("scale", [1, 1, 1])[0]
            add_components(slot, comp("AddRandomMeleeWeapons", _scaleMultiplier=round(root_scale * body_size(body), 3),
                                      _weaponTemplates=[template(t) for t, _, _ in RANDOM_WEAPONS]))
        back = find(children, "Body/Back")
        if back is not None and back["components"][0]["sharedMesh"]["asset"].endswith("/Cape") and \
                "SetRandomSkinnedMesh" in AVAILABLE:
            mesh, renderer = back["components"]
            back["components"] = comps(
                comp("SkinnedMeshRenderer", sharedMesh=mesh["sharedMesh"], sharedMaterial=renderer["sharedMaterial"]),
                comp("SetRandomSkinnedMesh", _meshFilter=node("Model/Body/Back", "SkinnedMeshRenderer"),
                     _meshes=[asset("Meshes/Body/Cape"), asset("Meshes/Body/CapeShort"), asset("Meshes/Body/CapeTorn")]))
            if character is not None:
                character["_setRandomSkinnedMesh"] = node("Model/Body/Back", "SetRandomSkinnedMesh")
        blade = find(children, "Body/ArmR/Weapon")
        if blade is not None and blade["components"][0]["type"] == "SpriteRenderer" and "RandomSprite" in AVAILABLE:
            add_components(blade, comp("RandomSprite", _spriteRenderer=node("Model/Body/ArmR/Weapon", "SpriteRenderer"),
                                       _sprites=[asset(a) for a, _ in unit_bodies.BLADE_SPRITES],
                                       _spritesBloody=[asset(b) for _, b in unit_bodies.BLADE_SPRITES]))
            if character is not None:
                character["_randomMeleeWeapon"] = node("Model/Body/ArmR/Weapon", "RandomSprite")
    if unit in TRAILS and "EnemyTail" in AVAILABLE:
        v["components"] += comps(comp("EnemyTailMain"))
        extra_children += trail(unit, material)
    v["children"] += extra_children


def weapon_templates():
    return {f"{t}.json": {"layer": 2, "components": [
        {"type": "MeshFilter", "sharedMesh": asset("Meshes/Body/" + mesh)},
        {"type": "MeshRenderer", "sharedMaterial": asset(mat)}]} for t, mesh, mat in RANDOM_WEAPONS}


# What each ragdoll looks like: a representative body of its kind, with the physics of the file as it was.
RAGDOLLS = {
    "Humanoid": ("Infantry", "Knight", "Materials/Units/Cloth", 40, [0.5, 1.6, 0.35], [0, 0.8, 0]),
    "Giant": ("Giant", "Giant", "Materials/Units/Stone", 200, [1.6, 3.4, 1.0], [0, 1.7, 0]),
    "Quadruped": ("Beast", "ZombieDog", "Materials/Units/Dark", 120, [0.9, 1.2, 1.8], [0, 0.6, 0]),
    "Bot": ("Bot", "Bot", "Materials/Units/Steel", 300, [1.4, 2.4, 1.0], [0, 1.2, 0]),
    "Bones": ("Skeleton", "Skeleton", "Materials/Units/Bone", 10, [0.4, 0.6, 0.4], [0, 0.3, 0]),
}


def ragdoll(name):
    kind, unit, material, mass, size, centre = RAGDOLLS[name]
    body = unit_bodies.body_for(kind, unit, material, None)
    # The body of a biped without what it held.
    skin = [node(p.replace("Model/", "Model/", 1), "MeshRenderer") for p in body.skin] or [node("Model/Body", "MeshRenderer")]
    return {
        "layer": 2,
        "components": comps(
            comp("Rigidbody", mass=mass, drag=0.2, angularDrag=1),
            comp("BoxCollider", size=size, center=centre),
            comp("RagdollController", _forceAddPoint=node(""), force=10000),
            comp("SetRandomMaterial", _meshRenderers=skin,
                 _materialsToSet=[asset("Materials/Units/ZombieGreen"), asset("Materials/Units/ZombieGrey"),
                                  asset("Materials/Units/ZombieBlue")], _setRandomOnStart=False),
            comp("DestroyAfterTime", TimerMax=4),
            comp("UnitColors", _renderers=[node(p) for p in body.team]),
        ),
        "children": [{"name": "Model", "components": [
            {"type": "Animation", "playAutomatically": True, "clip": "Death", "clips": [unit_bodies.death_clip(body)]}],
            "children": body.nodes}],
    }


# ---------------------------------------------------------------- output

def dump(obj):
    text = json.dumps(obj, indent=2)
    # Short numeric arrays on one line.
    text = re.sub(r"\[\s+([-0-9.eE]+(?:,\s+[-0-9.eE]+)*)\s+\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    return text + "\n"


def outputs():
    files = {"Units/Base/Unit.json": base_unit()}
    for name, fn in KINDS.items():
        body = fn()
        body.setdefault("extends", "Units/Base/Unit")
        ordered = {"extends": body.pop("extends")}
        ordered.update(body)
        files[f"Units/Kinds/{name}.json"] = ordered
    for row in read_table():
        files[f"Units/{row['type']}.json"] = unit_variant(row)
    for name in RAGDOLLS:
        files[f"Game/Ragdolls/{name}.json"] = ragdoll(name)
    for name, mesh in unit_bodies.meshes().items():
        files[f"Assets/Meshes/Body/{name}.json"] = mesh
    files.update(weapon_templates())
    for name, sprite in list(unit_bodies.blade_sprites().items()) + list(TRAIL_SPRITES.items()):
        files[f"Assets/{name}.json"] = sprite
    return files


def main():
    check = "--check" in sys.argv[1:]
    differ = content_files.write_or_check(CONTENT, {rel: dump(obj) for rel, obj in outputs().items()}, check)
    if check and differ:
        return 1
    print(f"{'checked' if check else 'wrote'} {len(differ)} changed file(s); game classes seen: "
          f"{len(AVAILABLE - ENGINE_CLASSES)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
