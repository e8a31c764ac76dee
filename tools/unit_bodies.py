"""Low-poly bodies of the units, for tools/make_unit_templates.py.

A body is a tree of parts under the unit's "Model" node: each part a node whose mesh is built around the
part's joint (a limb hangs down from its shoulder or hip at the node's origin), so that the clips can
swing it by turning the node. Meshes are flat-shaded boxes, wedges and prisms written to
content/Assets/Meshes/Body/; everything here is visual: no collider, agent or spawn point moves.

Body plans: "biped" (soldiers, zombies, goblins, giants, skeletons, wizards), "quadruped" (dogs, horses
with their riders, spiders, sharks, gargoyles), "mech" (bots) and "vehicle". What a unit holds and wears
is its look (headgear, weapon, shield, extras), chosen from its type and kind by look_of().
"""
import math

# ---------------------------------------------------------------- meshes


class Solid:
    """Faces of one mesh; every face gets its own corners, so the engine shades it flat."""

    def __init__(self):
        self.faces = []

    def face(self, pts, inside):
        self.faces.append((pts, inside))

    def box(self, x0, x1, y0, y1, z0, z1, top=(1.0, 1.0), shift=(0.0, 0.0), rot=None):
        """An axis box; `top` scales the top face about its middle (x, z), `shift` moves it (x, z)."""
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        hx, hz = (x1 - x0) / 2, (z1 - z0) / 2
        b = [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]
        t = [(cx + shift[0] + sx * hx * top[0], y1, cz + shift[1] + sz * hz * top[1])
             for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        pts = b + t
        if rot:
            pts = [rot(p) for p in pts]
        inside = tuple(sum(p[i] for p in pts) / 8 for i in range(3))
        for f in ((0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
            self.face([pts[i] for i in f], inside)
        return self

    def prism(self, axis, c, a0, a1, r0, r1, sides=6, phase=0.0, rot=None):
        """A capped prism (`sides` faces) along axis 'x', 'y' or 'z' from a0 to a1 about the point c
        (the two other coordinates); radius r0 at a0, r1 at a1 (0: a point, a pyramid)."""
        def at(a, r, k):
            ang = phase + 2 * math.pi * k / sides
            u, v = r * math.cos(ang), r * math.sin(ang)
            if axis == 'y':
                return (c[0] + u, a, c[1] + v)
            if axis == 'z':
                return (c[0] + u, c[1] + v, a)
            return (a, c[0] + u, c[1] + v)
        ring0 = [at(a0, r0, k) for k in range(sides)]
        ring1 = [at(a1, r1, k) for k in range(sides)]
        if rot:
            ring0, ring1 = [rot(p) for p in ring0], [rot(p) for p in ring1]
        pts = ring0 + ring1
        inside = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
        for k in range(sides):
            n = (k + 1) % sides
            if r1 > 0 and r0 > 0:
                self.face([ring0[k], ring0[n], ring1[n], ring1[k]], inside)
            elif r1 > 0:
                self.face([ring0[k], ring1[n], ring1[k]], inside)
            else:
                self.face([ring0[k], ring0[n], ring1[k]], inside)
        if r0 > 0:
            self.face(ring0, inside)
        if r1 > 0:
            self.face(ring1, inside)
        return self

    def mesh(self):
        verts, tris = [], []
        for pts, inside in self.faces:
            base = len(verts)
            verts.extend(pts)
            for k in range(1, len(pts) - 1):
                a, b, c = pts[0], pts[k], pts[k + 1]
                ab = [b[i] - a[i] for i in range(3)]
                ac = [c[i] - a[i] for i in range(3)]
                n = (ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0])
                centre = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
                out = sum(n[i] * (centre[i] - inside[i]) for i in range(3))
                # Clockwise from outside in the left-handed space: cross(b - a, c - a) points out.
                tris.extend([base, base + k, base + k + 1] if out > 0 else [base, base + k + 1, base + k])
        return {"kind": "Mesh", "vertices": [[round(v, 3) for v in p] for p in verts], "triangles": tris}


def rot_x(deg, about=(0.0, 0.0, 0.0)):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)

    def f(p):
        y, z = p[1] - about[1], p[2] - about[2]
        # Positive turns about +x tip +y towards +z... in the engine's left-handed space a positive angle
        # about x pitches forward (+z) downwards: y' = y cos - z sin, z' = y sin + z cos.
        return (p[0], about[1] + y * c - z * s, about[2] + y * s + z * c)
    return f


def rot_z(deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return lambda p: (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


def B(*args, **kw):
    return Solid().box(*args, **kw)


# Every mesh of the bodies, by name (content/Assets/Meshes/Body/<name>.json).
def meshes():
    m = {}
    # Biped, 1.8 m: hips at 0.95, shoulders at 1.51.
    m["Torso"] = B(-0.2, 0.2, 0.0, 0.6, -0.13, 0.13, top=(1.25, 1.1))
    m["TorsoRobe"] = B(-0.28, 0.28, -0.9, 0.6, -0.2, 0.2, top=(0.72, 0.66))
    m["TorsoBulky"] = B(-0.24, 0.24, 0.0, 0.62, -0.17, 0.17, top=(1.4, 1.25))
    m["Ribs"] = B(-0.14, 0.14, 0.1, 0.58, -0.07, 0.07, top=(1.3, 1.3)).box(-0.035, 0.035, 0.0, 0.12, -0.035, 0.035)
    m["Head"] = B(-0.13, 0.13, 0.04, 0.32, -0.12, 0.14, top=(0.9, 0.9)).box(-0.06, 0.06, 0.0, 0.05, -0.06, 0.06)
    m["HeadBig"] = B(-0.18, 0.18, 0.02, 0.36, -0.16, 0.18, top=(0.85, 0.85))
    m["Skull"] = B(-0.11, 0.11, 0.08, 0.33, -0.11, 0.13, top=(0.9, 0.9)).box(-0.07, 0.07, 0.0, 0.09, -0.03, 0.11)
    m["Arm"] = B(-0.07, 0.07, -0.62, 0.02, -0.07, 0.07, top=(1.15, 1.15))
    m["ArmThin"] = B(-0.035, 0.035, -0.62, 0.02, -0.035, 0.035)
    m["Leg"] = B(-0.09, 0.09, -0.95, 0.0, -0.1, 0.1, top=(1.15, 1.05)).box(-0.09, 0.09, -0.95, -0.85, -0.1, 0.2)
    m["LegThin"] = B(-0.04, 0.04, -0.95, 0.0, -0.04, 0.04).box(-0.05, 0.05, -0.95, -0.9, -0.05, 0.12)
    # Headgear, in the head's frame.
    m["Helmet"] = B(-0.15, 0.15, 0.2, 0.36, -0.14, 0.16, top=(0.8, 0.8)).box(-0.03, 0.03, 0.34, 0.44, -0.1, 0.1)
    m["Horns"] = (Solid().prism('x', (0.3, 0.0), 0.14, 0.32, 0.045, 0.0, sides=4)
                  .prism('x', (0.3, 0.0), -0.14, -0.32, 0.045, 0.0, sides=4)
                  .box(-0.15, 0.15, 0.22, 0.34, -0.14, 0.16, top=(0.85, 0.85)))
    m["Hood"] = B(-0.16, 0.16, 0.0, 0.38, -0.16, 0.1, top=(0.5, 0.5), shift=(0, -0.05))
    m["Cap"] = B(-0.145, 0.145, 0.24, 0.36, -0.14, 0.15, top=(0.9, 0.9)).box(-0.13, 0.13, 0.24, 0.27, 0.1, 0.27)
    m["Hat"] = Solid().prism('y', (0, 0), 0.26, 0.34, 0.28, 0.26, sides=8).prism('y', (0, 0), 0.34, 0.78, 0.15, 0.0, sides=8)
    m["StrawHat"] = Solid().prism('y', (0, 0), 0.28, 0.44, 0.36, 0.0, sides=8)
    m["Crown"] = Solid().prism('y', (0, 0), 0.3, 0.42, 0.15, 0.16, sides=6, phase=0.5)
    m["Antenna"] = B(-0.015, 0.015, 0.3, 0.55, -0.015, 0.015).box(-0.04, 0.04, 0.55, 0.6, -0.04, 0.04)
    m["Ears"] = (Solid().prism('x', (0.2, 0.0), 0.17, 0.34, 0.05, 0.0, sides=3)
                 .prism('x', (0.2, 0.0), -0.17, -0.34, 0.05, 0.0, sides=3))
    m["Visor"] = B(-0.12, 0.12, 0.16, 0.24, 0.12, 0.17)
    # A crest on top of a helmet, 0.1 m tall from its foot; its node is stretched up for variety.
    m["Plume"] = B(-0.02, 0.02, 0.0, 0.1, -0.1, 0.06, top=(0.6, 1.2), shift=(0, -0.03))
    # A zombie's lean head, beside Head and HeadBig for its random look.
    m["HeadGaunt"] = B(-0.1, 0.1, 0.02, 0.34, -0.1, 0.12, top=(1.15, 1.0)).box(-0.07, 0.07, -0.04, 0.04, -0.04, 0.1)
    # Torn cloth: a strip hanging from the belt and a sleeve round the upper arm.
    m["Rag"] = B(-0.12, 0.1, -0.34, 0.02, 0.13, 0.16, top=(1.2, 1)).box(-0.02, 0.06, -0.44, -0.3, 0.13, 0.16)
    m["Sleeve"] = B(-0.085, 0.085, -0.22, -0.06, -0.085, 0.085, top=(1.05, 1.05))
    # Weapons, in the hand's frame: the hand is at the origin, held things point along +z.
    m["Sword"] = B(-0.025, 0.025, -0.02, 0.02, -0.05, 0.85, top=(1, 1)).box(-0.1, 0.1, -0.03, 0.03, -0.02, 0.03)
    m["SwordBloody"] = B(-0.03, 0.03, -0.025, 0.025, -0.05, 0.85).box(-0.1, 0.1, -0.03, 0.03, -0.02, 0.03)
    m["Axe"] = B(-0.02, 0.02, -0.02, 0.02, -0.15, 0.75).box(-0.015, 0.015, -0.18, 0.05, 0.5, 0.78, top=(1, 0.7))
    m["Club"] = Solid().prism('z', (0, 0), -0.1, 0.8, 0.035, 0.09, sides=6)
    m["BigClub"] = Solid().prism('z', (0, 0), -0.2, 1.4, 0.07, 0.2, sides=6)
    m["Spear"] = Solid().prism('z', (0, 0), -0.6, 1.1, 0.02, 0.02, sides=4).prism('z', (0, 0), 1.1, 1.35, 0.05, 0.0, sides=4)
    m["Dagger"] = B(-0.02, 0.02, -0.015, 0.015, -0.03, 0.35).box(-0.06, 0.06, -0.02, 0.02, -0.02, 0.02)
    m["Pickaxe"] = B(-0.02, 0.02, -0.02, 0.02, -0.1, 0.75).box(-0.02, 0.02, -0.3, 0.3, 0.62, 0.7, top=(1, 1))
    m["Hammer"] = B(-0.02, 0.02, -0.02, 0.02, -0.1, 0.8).box(-0.12, 0.12, -0.1, 0.1, 0.62, 0.85)
    m["Staff"] = B(-0.025, 0.025, -0.025, 0.025, -0.5, 1.0).box(-0.06, 0.06, -0.06, 0.06, 1.0, 1.12)
    m["Bow"] = (B(-0.02, 0.02, -0.02, 0.02, -0.04, 0.04).box(-0.02, 0.02, 0.02, 0.55, 0.0, 0.05, top=(1, 1), shift=(0, -0.1))
                .box(-0.02, 0.02, -0.55, -0.02, -0.1, -0.05, top=(1, 1), shift=(0, 0.1)))
    m["Rifle"] = B(-0.03, 0.03, -0.05, 0.04, -0.25, 0.65).box(-0.025, 0.025, -0.16, -0.04, 0.05, 0.13).box(-0.02, 0.02, -0.01, 0.02, 0.65, 0.85)
    m["Smg"] = B(-0.03, 0.03, -0.05, 0.04, -0.12, 0.4).box(-0.025, 0.025, -0.2, -0.04, 0.08, 0.14)
    m["Shotgun"] = B(-0.035, 0.035, -0.05, 0.04, -0.25, 0.55).box(-0.03, 0.03, -0.06, -0.02, 0.2, 0.7)
    m["Sniper"] = B(-0.025, 0.025, -0.04, 0.035, -0.3, 0.75).box(-0.015, 0.015, -0.01, 0.015, 0.75, 1.15).box(-0.02, 0.02, 0.04, 0.09, 0.0, 0.3)
    m["Heavy"] = B(-0.05, 0.05, -0.07, 0.06, -0.25, 0.6).box(-0.04, 0.04, -0.2, -0.06, 0.0, 0.2).box(-0.03, 0.03, -0.02, 0.03, 0.6, 0.95)
    m["Pistol"] = B(-0.025, 0.025, -0.01, 0.04, -0.03, 0.25).box(-0.02, 0.02, -0.13, 0.0, -0.02, 0.06)
    m["Launcher"] = Solid().prism('z', (0, 0.05), -0.6, 0.7, 0.08, 0.08, sides=6)
    m["Flamer"] = B(-0.04, 0.04, -0.06, 0.05, -0.2, 0.45).box(-0.02, 0.02, -0.01, 0.03, 0.45, 0.7)
    m["Cannon"] = Solid().prism('z', (0, 0), -0.2, 0.9, 0.12, 0.1, sides=6)
    m["Claws"] = B(-0.08, 0.08, -0.03, 0.03, 0.0, 0.25, top=(0.3, 1))
    m["Shield"] = B(-0.25, 0.25, -0.32, 0.32, -0.03, 0.03, top=(1.0, 1.0))
    m["ShieldRound"] = Solid().prism('z', (0, 0), -0.03, 0.03, 0.3, 0.3, sides=8, phase=math.pi / 8)
    # On the back, in the torso's frame.
    m["Quiver"] = B(-0.07, 0.07, 0.1, 0.62, -0.22, -0.13, rot=rot_z(-20))
    m["Tank"] = Solid().prism('y', (-0.09, -0.23), 0.08, 0.55, 0.08, 0.08, sides=6).prism('y', (0.09, -0.23), 0.08, 0.55, 0.08, 0.08, sides=6)
    m["Vest"] = B(-0.21, 0.21, 0.05, 0.45, -0.15, 0.15, top=(1.15, 1.05)).box(-0.08, 0.08, 0.15, 0.3, 0.15, 0.2)
    m["Pack"] = B(-0.16, 0.16, 0.12, 0.55, -0.26, -0.13)
    m["Cape"] = B(-0.24, 0.24, -0.75, 0.6, -0.2, -0.16, top=(0.8, 1))
    m["CapeShort"] = B(-0.24, 0.24, -0.3, 0.6, -0.2, -0.16, top=(0.8, 1))
    m["CapeTorn"] = (B(-0.24, 0.24, -0.35, 0.6, -0.2, -0.16, top=(0.8, 1)).box(-0.22, -0.08, -0.7, -0.35, -0.2, -0.16, top=(1.0, 1))
                     .box(0.04, 0.2, -0.6, -0.35, -0.2, -0.16, top=(1.0, 1)))
    m["Spines"] = (Solid().prism('y', (0, -0.14), 0.1, 0.5, 0.07, 0.0, sides=4).prism('y', (0.14, -0.1), 0.2, 0.55, 0.06, 0.0, sides=4)
                   .prism('y', (-0.14, -0.1), 0.2, 0.55, 0.06, 0.0, sides=4))
    m["Wings"] = (B(0.1, 0.9, -0.02, 0.02, -0.1, 0.25, top=(1, 0.3), rot=rot_z(25))
                  .box(-0.9, -0.1, -0.02, 0.02, -0.1, 0.25, top=(1, 0.3), rot=rot_z(-25)))
    # Quadrupeds, along +z, the legs' tops at the origin of each leg node.
    m["HorseBody"] = B(-0.28, 0.28, -0.3, 0.3, -0.75, 0.75, top=(0.9, 0.95))
    m["HorseNeck"] = B(-0.13, 0.13, 0.0, 0.7, -0.15, 0.15, top=(0.8, 0.8), shift=(0, 0.25)).box(-0.12, 0.12, 0.55, 0.8, 0.2, 0.7, top=(0.8, 0.8))
    m["HorseLeg"] = B(-0.08, 0.08, -1.0, 0.0, -0.09, 0.09, top=(1.3, 1.4)).box(-0.09, 0.09, -1.0, -0.92, -0.1, 0.1)
    m["Tail"] = B(-0.04, 0.04, -0.6, 0.0, -0.05, 0.05, top=(1.8, 1.8), rot=rot_x(-30))
    m["Saddle"] = B(-0.3, 0.3, 0.25, 0.36, -0.3, 0.3, top=(0.9, 0.9)).box(-0.31, 0.31, -0.15, 0.3, -0.25, 0.25)
    m["DogBody"] = B(-0.18, 0.18, -0.18, 0.2, -0.45, 0.45, top=(0.9, 0.9))
    m["DogHead"] = B(-0.12, 0.12, -0.1, 0.14, -0.05, 0.2).box(-0.07, 0.07, -0.1, 0.04, 0.2, 0.4).box(-0.1, 0.1, 0.12, 0.24, -0.02, 0.06, top=(0.3, 0.5))
    m["DogLeg"] = B(-0.05, 0.05, -0.55, 0.0, -0.06, 0.06)
    m["SpiderBody"] = B(-0.3, 0.3, -0.22, 0.25, -0.6, 0.1, top=(0.7, 0.8)).box(-0.18, 0.18, -0.12, 0.12, 0.1, 0.45, top=(0.8, 0.8))
    m["SpiderLeg"] = (B(-0.035, 0.035, -0.03, 0.03, 0.0, 0.65, rot=rot_x(35)).box(-0.03, 0.03, 0.0, 0.06, 0.0, 0.06))
    m["SharkBody"] = (B(-0.3, 0.3, -0.28, 0.3, -0.9, 0.6, top=(0.8, 0.9)).box(-0.22, 0.22, -0.2, 0.2, 0.6, 1.05, top=(0.6, 0.7))
                      .box(-0.03, 0.03, 0.3, 0.75, -0.2, 0.2, top=(1, 0.2), shift=(0, -0.15))
                      .box(-0.04, 0.04, -0.1, 0.55, -1.3, -0.9, top=(1, 0.3), shift=(0, -0.15)))
    # A fin left in a shark's wake, lying along +x from its foot.
    m["WakeFin"] = B(0.0, 0.5, 0.0, 0.06, -0.03, 0.03, top=(0.2, 1), shift=(-0.2, 0)).box(0.0, 0.35, 0.0, 0.02, -0.12, 0.12)
    # A strand of silk left behind a spider, lying flat along +x from its foot.
    m["Silk"] = B(0.0, 0.8, 0.0, 0.02, -0.03, 0.03).box(0.2, 0.6, 0.0, 0.02, -0.16, 0.16, top=(1, 0.4))
    m["Jaw"] = B(-0.2, 0.2, -0.25, -0.12, 0.55, 1.0, top=(1, 1)).box(-0.16, 0.16, -0.14, -0.06, 0.95, 1.02)
    # Mechs and vehicles.
    m["MechTorso"] = B(-0.38, 0.38, 0.0, 0.75, -0.3, 0.3, top=(1.15, 1.1)).box(-0.2, 0.2, 0.2, 0.55, 0.3, 0.36)
    m["MechHead"] = B(-0.2, 0.2, 0.0, 0.3, -0.2, 0.22).box(-0.16, 0.16, 0.12, 0.2, 0.22, 0.25)
    m["MechArm"] = B(-0.13, 0.13, -0.7, 0.08, -0.14, 0.14, top=(1.2, 1.2)).box(-0.15, 0.15, -0.85, -0.6, -0.16, 0.16)
    m["MechLeg"] = B(-0.15, 0.15, -1.0, 0.0, -0.16, 0.16, top=(1.1, 1.1)).box(-0.18, 0.18, -1.0, -0.85, -0.2, 0.3)
    m["CarBody"] = B(-0.7, 0.7, 0.35, 0.9, -1.2, 1.2).box(-0.6, 0.6, 0.9, 1.35, -0.6, 0.5, top=(0.9, 0.8))
    m["Wheel"] = Solid().prism('x', (0, 0), -0.12, 0.12, 0.32, 0.32, sides=8, phase=math.pi / 8)
    m["Plow"] = B(-0.75, 0.75, 0.1, 0.7, 1.2, 1.35, top=(1, 1), shift=(0, -0.1))
    return {k: v.mesh() for k, v in m.items()}


# ---------------------------------------------------------------- looks

RANGED_WEAPONS = {"PistolA": "Pistol", "PistolB": "Pistol", "AK47": "Rifle", "ASKU": "Smg", "M249": "Heavy",
                  "MAC10": "Smg", "MP5K": "Smg", "ShotgunA": "Shotgun", "ShotgunB": "Shotgun", "SVD": "Sniper",
                  "M4": "Rifle"}


def look_of(unit, kind, weapon):
    """What a unit wears and holds: headgear, weapon, shield, back and extras, from its type and kind."""
    t = unit
    look = {"head": None, "weapon": None, "offhand": None, "back": None, "extra": None, "beast": None}
    if kind in ("Infantry", "Caster"):
        look["weapon"] = "Sword"
        look["head"] = "Helmet"
        if "Shield" in t:
            look["offhand"] = "Shield"
        if t == "UnarmedKnight":
            look["weapon"], look["head"] = None, "Cap"
        if "Viking" in t:
            look["weapon"], look["head"], look["offhand"] = "Axe", "Horns", "ShieldRound"
        if t == "FastRed":
            look["weapon"], look["head"] = "Dagger", None
        if t == "IkkoIkki":
            look["weapon"], look["head"] = "Spear", "StrawHat"
        if t.startswith("CircleEnemy") or t == "IceCircleEnemy":
            look["head"], look["back"] = "Hood", "Cape"
        if t in ("BadKnight", "DarkMelee"):
            look["head"], look["back"] = "Horns", "Cape"
        if t == "AlienKnight":
            look["head"] = "Antenna"
        if kind == "Caster":
            look["weapon"] = "Staff"
            if t == "GiantPrendle":
                look["head"] = "Hat"
    elif kind == "Miner":
        look.update(head="Cap", weapon="Pickaxe", back="Pack")
        if "Alien" in t:
            look["head"] = "Antenna"
    elif kind == "Archer":
        look.update(head="Hood", weapon="Bow", back="Quiver")
    elif kind in ("Rifleman", "Grenadier"):
        gun = RANGED_WEAPONS.get(weapon or "", "Rifle")
        look.update(weapon=gun, head="Helmet", back="Pack")
        if t == "CSRPG":
            look["weapon"] = "Launcher"
        if gun == "Pistol":
            look.update(head="Cap", back=None)
        if gun == "Sniper":
            look["head"] = "Hood"
        if "Scifi" in t or "Dark" in t:
            look["extra"] = "Visor"
        if "Alien" in t:
            look["head"] = "Antenna"
        if kind == "Grenadier":
            look["back"] = "Vest"
    elif kind == "Pyro":
        look.update(head="Helmet", weapon="Flamer", back="Tank", extra="Visor")
    elif kind == "Wizard":
        look.update(head="Hat", weapon="Staff", back="Cape")
    elif kind == "Goblin":
        # A flat blade picture, one of several, that turns bloody (BLADE_SPRITES).
        look.update(head="Ears", weapon="Blade")
        if "Alien" in t:
            look["extra"] = "Antenna"
    elif kind in ("Zombie", "Spiky", "Suicide"):
        if "Weapon" in t:
            # An empty hand that takes a weapon drawn at random when the unit is made (RANDOM_WEAPONS).
            look["weapon"] = "Slot"
        if "Shield" in t:
            look["offhand"] = "Shield"
        if "Armored" in t:
            look["head"] = "Helmet"
        if "Barbarian" in t:
            look.update(head="Horns", weapon="Slot")
        if kind == "Spiky":
            look["back"] = "Spines"
        if kind == "Suicide":
            look.update(back="Vest", extra="Wings")
    elif kind == "Giant":
        look["weapon"] = "BigClub"
        if t in ("Golem", "Giant", "GiantB", "GiantC", "GiantIce", "ZombieMutant") or "Zombie" in t and "Weapon" not in t:
            look["weapon"] = None
        if "Zombie" in t and "Weapon" in t:
            look["weapon"] = "Slot"
        if "Spiky" in t:
            look["back"] = "Spines"
        if "Armor" in t:
            look["head"] = "Helmet"
        if t in ("GiantRed", "GiantDemon", "ZombieTauren"):
            look["head"] = "Horns"
        if t == "ZombieTauren":
            look["weapon"] = "Axe"
        if "Ninja" in t:
            look.update(head="Hood", weapon="Sword")
        if "Alien" in t:
            look["head"] = "Antenna"
        if t == "GiantPyramid":
            look["head"] = "Crown"
        if t == "GiantIce":
            look["weapon"] = "Hammer"
    elif kind == "Skeleton":
        look["weapon"] = "Sword"
    elif kind == "Cavalry":
        look.update(head="Helmet", weapon="Spear", offhand="Shield", beast="Horse")
        if "Goblin" in t:
            look.update(head="Ears", weapon="Dagger", offhand=None)
        if t == "ZombieVehi":
            look.update(beast="Vehicle", head=None, weapon="Club", offhand=None)
    elif kind == "Beast":
        look["beast"] = "Dog"
        if "Spider" in t:
            look["beast"] = "Spider"
        if "Shark" in t:
            look["beast"] = "Shark"
            if "Armored" in t:
                look["head"] = "Helmet"
        if "Gargoyle" in t:
            look.update(beast="Dog", extra="Wings")
    elif kind == "Bot":
        look["weapon"] = "Cannon"
        if t.startswith("Cyber"):
            look["weapon"] = "Rifle"
    return look


# ---------------------------------------------------------------- body plans
# Materials: the unit's own (its table column) dresses the parts that are not in the side's colour.

SKIN = {"Zombie": None, "Spiky": None, "Suicide": None, "Goblin": "Materials/Units/GoblinGreen",
        "Skeleton": "Materials/Units/Bone"}
METAL = "Materials/Weapons/Blade"
WOOD = "Materials/Weapons/Wood"


def part(name, mesh, material, position=(0, 0, 0), rotation=None, scale=None, children=None):
    n = {"name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        n["rotation"] = [round(v, 2) for v in rotation]
    if scale:
        n["scale"] = [round(v, 3) for v in scale]
    n["components"] = [{"type": "MeshFilter", "sharedMesh": {"asset": "Meshes/Body/" + mesh}},
                       {"type": "MeshRenderer", "sharedMaterial": {"asset": material}}]
    if children is not None:
        n["children"] = children
    return n


def joint(name, position, children, rotation=None):
    n = {"name": name, "position": [round(v, 3) for v in position]}
    if rotation:
        n["rotation"] = rotation
    n["children"] = children
    return n


class Body:
    """The parts of one body and what the clips and the colouring need to know about them."""

    def __init__(self, plan):
        self.plan = plan
        self.nodes = []        # children of Model
        self.team = []         # paths (below the unit root) of renderers in the side's colour
        self.skin = []         # paths of renderers a zombie's random look repaints
        self.hip = 0.95
        self.aim = False       # ranged: arms held forward at rest
        self.muzzle = (0.2, 1.35, 0.75)


# The blades a goblin may hold, each with its bloody twin (Assets/Sprites/Units/, written by blade_sprites()).
BLADE_SPRITES = [("Sprites/Units/GoblinBlade%d" % i, "Sprites/Units/GoblinBladeBloody%d" % i) for i in range(3)]


def blade_sprites():
    """Sprite assets of the goblins' blades: a rusty knife, a bronze blade and a bone shiv, 0.3 to 0.42 m."""
    looks = [((0.06, 0.34), "#8C7A66"), ((0.08, 0.42), "#B08D57"), ((0.05, 0.3), "#E4DCC8")]
    out = {}
    for (clean, bloody), (size, colour) in zip(BLADE_SPRITES, looks):
        out[clean] = {"kind": "Sprite", "size": list(size), "pivot": [0.5, 0.0], "color": colour, "shape": "quad"}
        out[bloody] = {"kind": "Sprite", "size": list(size), "pivot": [0.5, 0.0], "color": "#8E1A14", "shape": "quad"}
    return out


def weapon_material(w):
    return WOOD if w in ("Club", "BigClub", "Bow", "Staff", "Spear") else "Materials/Units/Dark" if w in (
        "Rifle", "Smg", "Shotgun", "Sniper", "Heavy", "Pistol", "Launcher", "Flamer", "Cannon") else METAL


def biped(kind, unit_material, look, size=1.0, bulk=1.0, zombie=False, thin=False, robe=False, big_head=False):
    """Head, torso, two arms and two legs; `size` scales the whole body, `bulk` its width."""
    b = Body("biped")
    s, w = size, size * bulk
    b.hip = 0.95 * s
    skin = SKIN.get(kind, "Materials/Units/Skin") if not zombie else unit_material
    if kind in ("Goblin",) and "Alien" in unit_material:
        skin = unit_material
    cloth_team = kind not in ("Skeleton",)
    torso_mesh = "Ribs" if thin else "TorsoRobe" if robe else "TorsoBulky" if bulk > 1.15 else "Torso"
    head_mesh = "Skull" if thin else "HeadBig" if big_head else "Head"
    arm_mesh = "ArmThin" if thin else "Arm"
    leg_mesh = "LegThin" if thin else "Leg"
    torso_material = "Materials/Units/Bone" if thin else "Materials/Units/Cloth"
    legs_material = "Materials/Units/Bone" if thin else unit_material if not zombie else "Materials/Units/Dark"
    head_children = []
    if look["head"]:
        hm = {"Helmet": METAL, "Horns": "Materials/Units/Bone", "Hood": unit_material, "Cap": unit_material,
              "Hat": "Materials/Units/Purple", "StrawHat": "Materials/Weapons/Wood", "Crown": "Materials/Effects/Gold",
              "Antenna": METAL, "Ears": skin or unit_material}[look["head"]]
        head_children.append(part("Headgear", look["head"], hm))
    if look["extra"] in ("Visor", "Antenna"):
        head_children.append(part("Gear", look["extra"], "Materials/Units/Dark" if look["extra"] == "Visor" else METAL))
    arm_y = 0.56
    arm_x = 0.42 if torso_mesh == "TorsoBulky" else 0.22 if thin else 0.33
    hand = (0, -0.6, 0.03)
    right_children, left_children = [], []
    if look["weapon"]:
        wm = weapon_material(look["weapon"])
        weapon_rot = [90, 0, 0] if look["weapon"] in ("Rifle", "Smg", "Shotgun", "Sniper", "Heavy", "Pistol", "Launcher",
                                                      "Flamer", "Bow", "Staff", "Spear", "Cannon") else None
        if look["weapon"] == "Bow":
            left_children.append(part("Weapon", "Bow", wm, hand, rotation=[90, 0, 0]))
        elif look["weapon"] == "Slot":
            right_children.append(joint("WeaponSlot", hand, []))
        elif look["weapon"] == "Blade":
            # The picture's +y (its length) along the hand's +z.
            right_children.append({"name": "Weapon", "position": [round(v, 3) for v in hand], "rotation": [90, 0, 0],
                                   "components": [{"type": "SpriteRenderer", "sprite": {"asset": BLADE_SPRITES[0][0]}}]})
        else:
            right_children.append(part("Weapon", look["weapon"], wm, hand, rotation=weapon_rot))
    if look["offhand"]:
        left_children.append(part("Shield", look["offhand"], METAL if look["offhand"] == "ShieldRound" else unit_material,
                                  (-0.06, -0.38, 0.1), rotation=[0, -90, 0]))
    b.aim = kind in ("Rifleman", "Grenadier", "Pyro") or kind == "Bot"
    b.zombie = zombie
    b.bow = look["weapon"] == "Bow"
    b.plan = "biped"
    body_children = [part("Head", head_mesh, skin or "Materials/Units/Skin", (0, 0.6, 0), children=head_children or None),
                     part("ArmL", arm_mesh, torso_material, (-arm_x, arm_y, 0), rotation=[arm_rest(b, "L"), 0, 0],
                          children=left_children or None),
                     part("ArmR", arm_mesh, torso_material, (arm_x, arm_y, 0), rotation=[arm_rest(b, "R"), 0, 0],
                          children=right_children or None)]
    if look["back"]:
        bm = {"Quiver": "Materials/Units/Leather", "Tank": "Materials/Units/Red", "Vest": "Materials/Units/Dark",
              "Pack": "Materials/Units/Leather", "Cape": "Materials/Units/Red", "Spines": METAL}[look["back"]]
        body_children.append(part("Back", look["back"], bm))
    if look["extra"] == "Wings":
        body_children.append(part("Wings", "Wings", "Materials/Units/Dark", (0, 0.45, -0.2)))
    body_rotation = [14, 0, 0] if zombie else None
    b.nodes = [part("Body", torso_mesh, torso_material, (0, b.hip, 0), rotation=body_rotation,
                    scale=(w, s, w) if (s != 1 or w != 1) else None, children=body_children),
               part("LegL", leg_mesh, legs_material, (-0.11 * w, b.hip, 0), scale=(w, s, w) if (s != 1 or w != 1) else None),
               part("LegR", leg_mesh, legs_material, (0.11 * w, b.hip, 0), scale=(w, s, w) if (s != 1 or w != 1) else None)]
    if cloth_team:
        b.team = ["Model/Body", "Model/Body/ArmL", "Model/Body/ArmR"]
    b.skin = ["Model/Body/Head"] + (["Model/Body/ArmL", "Model/Body/ArmR"] if zombie else [])
    if zombie:
        b.team = ["Model/Body"]
    b.zombie = zombie
    b.size = s
    b.weapon = look["weapon"]
    b.bow = look["weapon"] == "Bow"
    return b


def quadruped(kind, unit_material, look):
    b = Body("quadruped")
    beast = look["beast"]
    if beast == "Horse":
        leg, hip, half, wide = "HorseLeg", 1.0, 0.55, 0.2
        body = part("Body", "HorseBody", "Materials/Units/Leather", (0, hip + 0.15, 0), children=[
            part("Neck", "HorseNeck", "Materials/Units/Leather", (0, 0.15, 0.6)),
            part("Saddle", "Saddle", unit_material, (0, 0.0, -0.05)),
            part("Tail", "Tail", "Materials/Units/Dark", (0, 0.2, -0.75))])
        rider = biped("Goblin" if "Ears" == look["head"] else "Infantry", unit_material, look,
                      size=0.8 if look["head"] == "Ears" else 1.0, big_head=look["head"] == "Ears")
        for n in rider.nodes:
            n["position"][1] = 0.15
            n["position"][2] = -0.05
        # The rider sits: legs forward and apart.
        rider.nodes[1]["rotation"] = [-70, 0, 12]
        rider.nodes[2]["rotation"] = [-70, 0, -12]
        body["children"].append(joint("Rider", (0, 0.3, -0.05), rider.nodes))
        b.team = ["Model/Body/Saddle"] + ["Model/Body/Rider/" + p[len("Model/"):] for p in rider.team]
        b.rider = True
    elif beast == "Spider":
        hip = 0.55
        body = part("Body", "SpiderBody", unit_material, (0, hip, 0), children=[])
        for i, z in enumerate((0.25, 0.05, -0.15, -0.35)):
            for side, sx in (("L", -1), ("R", 1)):
                body["children"].append(part(f"Leg{side}{i}", "SpiderLeg", "Materials/Units/Dark", (0.2 * sx, 0, z),
                                             rotation=[0, 90 * sx - 25 * sx * (i - 1.5) / 1.5, 0]))
        b.team = ["Model/Body"]
        leg = None
    elif beast == "Shark":
        leg, hip, half, wide = "DogLeg", 0.55, 0.35, 0.22
        body = part("Body", "SharkBody", unit_material, (0, hip + 0.3, 0), children=[
            part("Jaw", "Jaw", "Materials/Units/Bone", (0, 0, 0))])
        if look["head"]:
            body["children"].append(part("Headgear", "Helmet", METAL, (0, 0.05, 0.75), scale=(1.6, 1.2, 1.6)))
        b.team = ["Model/Body"]
    else:  # dog, gargoyle
        leg, hip, half, wide = "DogLeg", 0.55, 0.33, 0.13
        body = part("Body", "DogBody", unit_material, (0, hip + 0.15, 0), children=[
            part("Head", "DogHead", unit_material, (0, 0.12, 0.45)),
            part("Tail", "Tail", unit_material, (0, 0.1, -0.45), scale=(0.7, 0.7, 0.7))])
        if look["extra"] == "Wings":
            body["children"].append(part("Wings", "Wings", "Materials/Units/Dark", (0, 0.2, 0)))
        b.team = ["Model/Body"]
    b.nodes = [body]
    b.hip = hip
    b.beast = beast
    if leg:
        for name, x, z in (("LegFL", -wide, half), ("LegFR", wide, half), ("LegBL", -wide, -half), ("LegBR", wide, -half)):
            b.nodes.append(part(name, leg, "Materials/Units/Leather" if beast == "Horse" else "Materials/Units/Dark"
                                if beast == "Shark" else unit_material, (x, hip, z), scale=(1, hip, 1) if beast != "Horse" else None))
    b.skin = ["Model/Body"]
    b.weapon = look["weapon"]
    return b


def mech(kind, unit_material, look):
    b = Body("mech")
    b.hip = 1.05
    arm = lambda side, x: part("Arm" + side, "MechArm", unit_material, (x, 0.62, 0), children=[
        part("Weapon", look["weapon"], "Materials/Units/Dark", (0, -0.75, 0.05), rotation=[90, 0, 0])]
        if look["weapon"] == "Cannon" or side == "R" else None)
    b.nodes = [part("Body", "MechTorso", unit_material, (0, b.hip, 0), children=[
                   part("Head", "MechHead", "Materials/Units/Dark", (0, 0.76, 0.02)), arm("L", -0.53), arm("R", 0.53)]),
               part("LegL", "MechLeg", "Materials/Units/Dark", (-0.22, b.hip, 0)),
               part("LegR", "MechLeg", "Materials/Units/Dark", (0.22, b.hip, 0))]
    b.team = ["Model/Body", "Model/Body/ArmL", "Model/Body/ArmR"]
    b.skin = []
    b.weapon = look["weapon"]
    return b


def vehicle(kind, unit_material, look):
    b = Body("vehicle")
    b.hip = 0.0
    b.nodes = [part("Body", "CarBody", unit_material, (0, 0, 0), children=[
        part("Plow", "Plow", METAL, (0, 0, 0))])]
    for name, x, z in (("WheelFL", -0.72, 0.8), ("WheelFR", 0.72, 0.8), ("WheelBL", -0.72, -0.8), ("WheelBR", 0.72, -0.8)):
        b.nodes.append(part(name, "Wheel", "Materials/Units/Dark", (x, 0.32, z)))
    b.team = ["Model/Body"]
    b.skin = []
    b.weapon = None
    return b


def body_for(kind, unit, unit_material, weapon):
    look = look_of(unit, kind, weapon)
    if kind == "Cavalry":
        return vehicle(kind, unit_material, look) if look["beast"] == "Vehicle" else quadruped(kind, unit_material, look)
    if kind == "Beast":
        return quadruped(kind, unit_material, look)
    if kind == "Bot":
        if unit.startswith("Cyber"):
            return biped("Bot", unit_material, look, bulk=1.2)
        return mech(kind, unit_material, look)
    if kind == "Giant":
        return biped(kind, unit_material, look, size=2.0, bulk=1.3, zombie="Zombie" in unit or unit == "ZombieMutant")
    if kind == "Goblin":
        return biped(kind, unit_material, look, size=0.78, big_head=True)
    if kind == "Skeleton":
        return biped(kind, unit_material, look, thin=True)
    if kind == "Wizard":
        return biped(kind, unit_material, look, robe=True)
    zombie = kind in ("Zombie", "Spiky", "Suicide")
    bulk = 1.25 if "Muscle" in unit or "Barbarian" in unit else 1.0
    return biped(kind, unit_material, look, bulk=bulk, zombie=zombie)


# ---------------------------------------------------------------- clips

def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), round(v, 3)] for t, v in keys]}


def loop(length, values):
    """Keys spread evenly over one loop, the first value repeated at the end."""
    n = len(values)
    return [(length * i / n, v) for i, v in enumerate(values)] + [(length, values[0])]


def arm_rest(b, side):
    if b.plan == "mech":
        return -8
    if b.aim:
        return -82 if side == "R" else -70
    if getattr(b, "zombie", False):
        return -75
    if getattr(b, "bow", False):
        return -10 if side == "R" else -80
    return -8


def biped_curves(b, name, length, shot=None):
    """Curves of one clip of a biped (mechs move the same joints, stiffer)."""
    L = length
    hip = b.hip
    amp = 0.6 if b.plan == "mech" else 1.0
    rl, rr = arm_rest(b, "L"), arm_rest(b, "R")
    c = []
    if name == "Idle" or name == "CrouchIdle":
        crouch = name == "CrouchIdle"
        y = hip * (0.62 if crouch else 1.0)
        c += [curve("Body", "position.y", loop(L, [y, y + 0.012 * b_size(b), y]))]
        c += [curve("Body/ArmL", "rotation.x", loop(L, [rl, rl - 3, rl])), curve("Body/ArmR", "rotation.x", loop(L, [rr, rr - 3, rr]))]
        if crouch:
            c += crouch_legs(b)
    elif name == "Running":
        s = 34 * amp
        a = 0 if (b.aim or getattr(b, "zombie", False)) else 28 * amp
        c += [curve("LegL", "rotation.x", loop(L, [-s, 0, s, 0])), curve("LegR", "rotation.x", loop(L, [s, 0, -s, 0])),
              curve("Body/ArmL", "rotation.x", loop(L, [rl + a, rl, rl - a, rl])),
              curve("Body/ArmR", "rotation.x", loop(L, [rr - a, rr, rr + a, rr])),
              curve("Body", "position.y", loop(L, [hip, hip + 0.05 * b_size(b), hip, hip + 0.05 * b_size(b)])),
              curve("Body", "rotation.x", [(0, 9 + (14 if getattr(b, "zombie", False) else 0)), (L, 9 + (14 if getattr(b, "zombie", False) else 0))])]
    elif name in ("Attacking", "Attacking2", "CrouchShoot"):
        crouch = name == "CrouchShoot"
        if b.aim or getattr(b, "bow", False) or b.plan == "mech" and b.weapon == "Cannon":
            t = shot if shot is not None else L * 0.3
            c += [curve("Body/ArmR", "rotation.x", [(0, rr), (t, rr), (min(t + 0.06, L), rr - 12), (L, rr)]),
                  curve("Body", "rotation.x", [(0, 0), (t, 0), (min(t + 0.06, L), -6), (L, 0)])]
            if getattr(b, "bow", False):
                c += [curve("Body/ArmR", "rotation.x", [(0, -80), (t, -80), (min(t + 0.05, L), -40), (L, -80)])]
            if crouch:
                c += crouch_legs(b) + [curve("Body", "position.y", [(0, hip * 0.62), (L, hip * 0.62)])]
        elif name == "Attacking":
            c += [curve("Body/ArmR", "rotation.x", [(0, rr), (L * 0.35, -160), (L * 0.6, -15), (L, rr)]),
                  curve("Body", "rotation.y", [(0, 0), (L * 0.35, -18), (L * 0.6, 14), (L, 0)]),
                  curve("LegR", "rotation.x", [(0, 0), (L * 0.45, -22), (L, 0)])]
        else:
            c += [curve("Body/ArmR", "rotation.x", [(0, -90), (L, -90)]),
                  curve("Body/ArmR", "rotation.y", [(0, 60), (L * 0.3, 70), (L * 0.6, -50), (L, 0)]),
                  curve("Body", "rotation.y", [(0, 25), (L * 0.3, 30), (L * 0.6, -25), (L, 0)])]
    elif name in ("Reload", "CrouchReload"):
        c += [curve("Body/ArmL", "rotation.x", [(0, rl), (L * 0.3, -20), (L * 0.7, -20), (L, rl)]),
              curve("Body/ArmR", "rotation.x", [(0, rr), (L * 0.3, -45), (L * 0.7, -45), (L, rr)])]
        if name == "CrouchReload":
            c += crouch_legs(b) + [curve("Body", "position.y", [(0, hip * 0.62), (L, hip * 0.62)])]
    elif name == "ThrowGrenade":
        c += [curve("Body/ArmR", "rotation.x", [(0, rr), (L * 0.4, -200), (L * 0.6, -70), (L, rr)]),
              curve("Body", "rotation.x", [(0, 0), (L * 0.4, -10), (L * 0.6, 14), (L, 0)])]
    return c


def b_size(b):
    return getattr(b, "size", 1.0)


def crouch_legs(b):
    return [curve("LegL", "rotation.x", [(0, -80), (1, -80)]), curve("LegR", "rotation.x", [(0, -20), (1, -20)])]


def quadruped_curves(b, name, length, shot=None):
    L = length
    c = []
    if b.beast == "Spider":
        if name == "Running":
            for i in range(4):
                for side in ("L", "R"):
                    phase = (i + (0 if side == "L" else 1)) % 2
                    vals = [-18, 18] if phase else [18, -18]
                    c.append(curve(f"Body/Leg{side}{i}", "rotation.x", loop(L, vals)))
            c.append(curve("Body", "position.y", loop(L, [b.hip, b.hip + 0.04])))
        elif name.startswith("Attack"):
            c.append(curve("Body", "rotation.x", [(0, 0), (L * 0.4, -18), (L * 0.6, 12), (L, 0)]))
        return c
    if name == "Running":
        s = 30
        c += [curve("LegFL", "rotation.x", loop(L, [-s, s])), curve("LegBR", "rotation.x", loop(L, [-s, s])),
              curve("LegFR", "rotation.x", loop(L, [s, -s])), curve("LegBL", "rotation.x", loop(L, [s, -s])),
              curve("Body", "rotation.x", loop(L, [-3, 3]))]
        if getattr(b, "rider", False):
            c.append(curve("Body/Rider/Body/ArmR", "rotation.x", [(0, -40), (L, -40)]))
    elif name.startswith("Attack"):
        if getattr(b, "rider", False):
            c += [curve("Body/Rider/Body/ArmR", "rotation.x", [(0, -40), (L * 0.35, -150), (L * 0.6, -10), (L, -40)]),
                  curve("Body", "rotation.x", [(0, 0), (L * 0.4, -8), (L, 0)])]
        else:
            c += [curve("Body", "rotation.x", [(0, 0), (L * 0.35, -14), (L * 0.55, 12), (L, 0)]),
                  curve("LegFL", "rotation.x", [(0, 0), (L * 0.35, -40), (L * 0.55, 20), (L, 0)]),
                  curve("LegFR", "rotation.x", [(0, 0), (L * 0.35, -40), (L * 0.55, 20), (L, 0)])]
    elif name == "Idle":
        c.append(curve("Body", "rotation.x", loop(L, [0, -2])))
    return c


def vehicle_curves(b, name, length, shot=None):
    L = length
    if name == "Running":
        return [curve(w, "rotation.x", [(0, 0), (L, 720)]) for w in ("WheelFL", "WheelFR", "WheelBL", "WheelBR")] + [
            curve("Body", "rotation.x", loop(L, [0, -1.5]))]
    if name.startswith("Attack"):
        return [curve("Body", "position.z", [(0, 0), (L * 0.4, -0.3), (L * 0.55, 0.35), (L, 0)])]
    return []


def clip_curves(b, name, length, shot=None):
    if b.plan in ("biped", "mech"):
        return biped_curves(b, name, length, shot)
    if b.plan == "quadruped":
        return quadruped_curves(b, name, length, shot)
    return vehicle_curves(b, name, length, shot)


def death_clip(b):
    """The fall of a body: it topples backwards onto the ground over half a second and lies there."""
    drop = -b.hip if b.plan in ("biped", "mech") else 0.0
    c = [curve("Body", "rotation.x", [(0, 0), (0.55, -85)])] if b.plan != "quadruped" else [
        curve("Body", "rotation.z", [(0, 0), (0.55, 80)])]
    if b.plan in ("biped", "mech"):
        c += [curve("Body", "position.y", [(0, b.hip), (0.55, max(0.25, b.hip * 0.25))]),
              curve("LegL", "rotation.x", [(0, 0), (0.55, -70)]), curve("LegR", "rotation.x", [(0, 0), (0.55, -80)]),
              curve("LegL", "position.y", [(0, b.hip), (0.55, 0.2)]), curve("LegR", "position.y", [(0, b.hip), (0.55, 0.2)])]
    else:
        c += [curve("Body", "position.y", [(0, b.nodes[0]["position"][1]), (0.55, b.nodes[0]["position"][1] * 0.6)])]
    del drop
    return {"name": "Death", "length": 0.6, "wrapMode": "ClampForever", "curves": c}
