#!/usr/bin/env python3
"""Creature prefabs: the 12 dinosaurs, 5 gorillas and 4 snakes, built from primitives.

    python3 tools/gen_creatures.py            # writes data/prefabs/creatures/*.json
    python3 tools/gen_creatures.py --check    # fails if a committed prefab differs from what it makes,
                                              # is missing, or lies there although nothing makes it
    python3 tools/gen_creatures.py --lineup /tmp/lineup.json dino 0-5   # a scene to look at them (below)

The committed prefabs are what the game loads; this script makes them reproducible. Edit a creature
here, run the script, and commit both.

Roster, in carousel order (the selection screens and the level scenes list them in this order):

  dino 0   TRex                dino_00_trex.json                 olive-green tyrant, huge boxy head, tiny arms
  dino 1   Raptor              dino_01_raptor.json               small sandy sprinter, head crest feathers, sickle claws
  dino 2   Triceratops         dino_02_triceratops.json          slate-blue four-legger, orange frill, three horns
  dino 3   Stegosaurus         dino_03_stegosaurus.json          green, two rows of red back plates, spiked tail
  dino 4   Brachiosaurus       dino_04_brachiosaurus.json        tall tan long-neck, front legs longer than back
  dino 5   Ankylosaurus        dino_05_ankylosaurus.json         low, wide, brown armour studs, bone tail club
  dino 6   Spinosaurus         dino_06_spinosaurus.json          rust biped with a tall red sail, crocodile snout
  dino 7   Parasaurolophus     dino_07_parasaurolophus.json      yellow-green duckbill with a long backward crest
  dino 8   Pteranodon          dino_08_pteranodon.json           pale flyer with spread wings and a long crest
  dino 9   AllosaurusVer1.2    dino_09_allosaurus_ver1_2.json    red-brown striped hunter, brow horns; modelled 6x
                                                                 (its level scale is 0.5..0.8 against 3..5)
  dino 10  Dilophosaurus       dino_10_dilophosaurus.json        yellow with twin red head crests and a neck frill
  dino 11  Pachycephalosaurus  dino_11_pachycephalosaurus.json   purple biped with a domed, knobbed skull
  gorilla 0  Silverback        gorilla_00_silverback.json        black with a silver back saddle
  gorilla 1  GoldenGorilla     gorilla_01_golden.json            golden fur, cream chest and face
  gorilla 2  DarkGorilla       gorilla_02_dark.json              hunched charcoal brute, huge arms, glowing red eyes
  gorilla 3  Yeti              gorilla_03_yeti.json              tall shaggy white, pointed head, blue face, horns
  gorilla 4  CyberGorilla      gorilla_04_cyber.json             steel armour, cyan visor and core, shoulder pads
  snake 0  Python              snake_00_python.json              thick green with dark blotches
  snake 1  Cobra               snake_01_cobra.json               raised front with a wide patterned hood
  snake 2  CoralSnake          snake_02_coral.json               slender, red, black and yellow bands
  snake 3  SeaSerpent          snake_03_sea_serpent.json         teal with a finned crest and side fins, horns

A line-up scene places one kind's creatures side by side at their largest level size under a camera:
    colossal --offscreen --script - <<< $'load-file /tmp/lineup.json\nframes 2\nscreenshot /tmp/dino.png'

Every prefab: the root (named as the creature, tag "Player") carries the components of root_components();
its children are, in order: "Body" (the whole model, under its "Flight" pivot at mid-height that the
flight pose leans; the animation clips of anim/creature.json move its parts by name: LegFL/FR/BL/BR, LegL/R, ArmL/R, Head, Jaw, Tail, Tail2, WingL/R, Seg1..Seg3), the inactive
"SuccessEffect", "AttackVolume" (a disabled trigger box before the mouth), "FirePoint" (at the mouth,
+Z forward) with the inactive "FireEffect", and "CameraTarget". "Head" (tag "Head") and "Tail" (tag
"Tail") are animated parts inside Body, each with its own collider. Creatures face +Z with the feet at
y = 0: dinosaurs ~3 units tall, gorillas ~6, snakes ~1 thick, so the level scales give similar sizes.
"""

import json
import math
import os
import sys

import generated

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "data", "prefabs", "creatures")

# Level scales by kind (level 1, 2, 3, 4+); the models are sized so that height x scale reads alike.
LEVEL_SCALES = {"dino": (3, 3.5, 4, 5), "gorilla": (1.3, 1.6, 1.8, 2), "snake": (6, 6.3, 6.5, 7)}
ALLOSAURUS_SCALES = (0.5, 0.6, 0.7, 0.8)
ALLOSAURUS_FACTOR = 6.0  # modelled this much larger, so that 0.5..0.8 matches the others' 3..5
# Every model is built this much larger than its sketch below, so that at each level's scale the creature
# towers over people, cars, trees and houses and reaches a third of the towers: about 20 units tall at
# level 1, 30 and more from level 4.
SIZE = {"dino": 2.2, "gorilla": 2.6, "snake": 1.6}
# The body collider is an upright capsule (it turns on the spot and slides along walls without a corner
# to catch); at level 4 and above it is at most this wide, so that the creature fits the streets.
MAX_BODY_WIDTH = 15.0

# ----------------------------------------------------------------------------------------------------
# Maths: Euler degrees applied Z, then X, then Y (the engine's order); Y up, +Z forward.


def q_axis(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def q_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz,
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw)


def q_euler(e):
    return q_mul(q_mul(q_axis((0, 1, 0), e[1]), q_axis((1, 0, 0), e[0])), q_axis((0, 0, 1), e[2]))


def q_rotate(q, v):
    w, x, y, z = q
    # v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    cx = y * v[2] - z * v[1]
    cy = z * v[0] - x * v[2]
    cz = x * v[1] - y * v[0]
    ccx = y * cz - z * cy
    ccy = z * cx - x * cz
    ccz = x * cy - y * cx
    return (v[0] + 2 * (w * cx + ccx), v[1] + 2 * (w * cy + ccy), v[2] + 2 * (w * cz + ccz))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def length(a):
    return math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])


def align_y(d):
    """Euler angles that turn +Y along direction d (no roll)."""
    n = length(d)
    x, y, z = d[0] / n, d[1] / n, d[2] / n
    ax = math.degrees(math.acos(max(-1.0, min(1.0, y))))
    ay = math.degrees(math.atan2(x, z)) if abs(x) + abs(z) > 1e-9 else 0.0
    return (ax, ay, 0.0)


# ----------------------------------------------------------------------------------------------------
# Scene nodes. Pivots (animated parts, groups) keep scale 1; meshes are leaves, so a whole model can be
# resized by scaling positions and mesh sizes alone.


class Node:
    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, tag=None, active=True,
                 components=None, children=None, layer=None):
        self.name = name
        self.layer = layer
        self.pos = tuple(pos)
        self.rot = tuple(rot)
        self.scale = scale
        self.tag = tag
        self.active = active
        self.components = components or []
        self.children = children or []
        self.prim = None  # mesh primitive of a leaf mesh

    def add(self, *nodes):
        for n in nodes:
            if isinstance(n, (list, tuple)):
                self.add(*n)
            elif n is not None:
                self.children.append(n)
        return self

    def find(self, name):
        if self.name == name:
            return self
        for c in self.children:
            f = c.find(name)
            if f:
                return f
        return None


def mesh(name, prim, pos, size, color, rot=(0, 0, 0), unlit=False):
    size = (size, size, size) if isinstance(size, (int, float)) else tuple(size)
    comp = {"type": "MeshRenderer", "mesh": prim, "color": color}
    if unlit:
        comp["material"] = "unlit"
    n = Node(name, pos, rot, size, components=[comp])
    n.prim = prim
    return n


def box(name, pos, size, color, rot=(0, 0, 0), unlit=False):
    return mesh(name, "box", pos, size, color, rot, unlit)


def ball(name, pos, size, color, rot=(0, 0, 0), unlit=False):
    """An ellipsoid of the given diameters."""
    return mesh(name, "sphere", pos, size, color, rot, unlit)


def seg(name, a, b, d, color, prim="capsule", unlit=False):
    """A primitive stretched from point a to point b, d across (a number or (dx, dz))."""
    dx, dz = (d, d) if isinstance(d, (int, float)) else d
    L = length(sub(b, a))
    mid = mul(add(a, b), 0.5)
    if prim in ("capsule", "cylinder"):
        size = (dx, L / 2, dz)
    else:  # box, cone (base at a, apex at b), sphere
        size = (dx, L, dz)
    return mesh(name, prim, mid, size, color, align_y(sub(b, a)), unlit)


def horn(name, base, tip, d, color):
    return seg(name, base, tip, d, color, prim="cone")


def pivot(name, pos, children=(), rot=(0, 0, 0), tag=None, components=None):
    n = Node(name, pos, rot, tag=tag, components=components)
    n.add(list(children))
    return n


def mirror(fn):
    """Both sides of a part: fn(side, suffix) with side -1 on the left (-X)."""
    return [fn(-1, "L"), fn(1, "R")]


# ----------------------------------------------------------------------------------------------------
# Matrices for the generator's own checks (model bounds, mouth position).


def mat_trs(pos, rot, scale):
    s = scale or (1, 1, 1)
    q = q_euler(rot)
    cols = [mul(q_rotate(q, (1, 0, 0)), s[0]), mul(q_rotate(q, (0, 1, 0)), s[1]), mul(q_rotate(q, (0, 0, 1)), s[2])]
    return [[cols[0][r], cols[1][r], cols[2][r], pos[r]] for r in range(3)]


def mat_mul(a, b):
    out = []
    for r in range(3):
        row = []
        for c in range(4):
            v = sum(a[r][k] * b[k][c] for k in range(3))
            if c == 3:
                v += a[r][3]
            row.append(v)
        out.append(row)
    return out


def mat_point(m, p):
    return tuple(m[r][0] * p[0] + m[r][1] * p[1] + m[r][2] * p[2] + m[r][3] for r in range(3))


IDENTITY = [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0]]


def _prim_points(prim):
    ring = [(0.5 * math.cos(a * math.pi / 4), 0.5 * math.sin(a * math.pi / 4)) for a in range(8)]
    if prim == "box":
        return [(x, y, z) for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]
    if prim == "sphere":
        pts = [(0, 0.5, 0), (0, -0.5, 0)]
        for y in (-0.35, 0, 0.35):
            r = math.sqrt(0.25 - y * y) * 2
            pts += [(c * r, y, s * r) for c, s in ring]
        return pts
    if prim == "cylinder":
        return [(c, y, s) for y in (-1, 1) for c, s in ring]
    if prim == "capsule":
        return [(c, y, s) for y in (-0.5, 0.5) for c, s in ring] + [(0, 1, 0), (0, -1, 0)]
    if prim == "cone":
        return [(c, -0.5, s) for c, s in ring] + [(0, 0.5, 0)]
    return [(0, 0, 0)]


def walk(node, m=IDENTITY):
    """(node, matrix to the root) for every node below and including this one."""
    here = mat_mul(m, mat_trs(node.pos, node.rot, node.scale if node.prim else None))
    yield node, here
    for c in node.children:
        yield from walk(c, here)


def bounds(node, m=IDENTITY):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for n, mm in walk(node, m):
        if not n.prim:
            continue
        for p in _prim_points(n.prim):
            w = mat_point(mm, p)
            for i in range(3):
                lo[i], hi[i] = min(lo[i], w[i]), max(hi[i], w[i])
    return tuple(lo), tuple(hi)


def point_in_root(root, name, local):
    for n, m in walk(root):
        if n.name == name:
            return mat_point(m, local)
    raise KeyError(name)


def resize(node, k):
    """Scales a model by k: positions, mesh sizes and collider dimensions."""
    node.pos = mul(node.pos, k)
    if node.prim:
        node.scale = mul(node.scale, k)
    for comp in node.components:
        for key in ("center", "size"):
            if key in comp:
                comp[key] = [v * k for v in comp[key]]
        for key in ("radius", "height"):
            if key in comp:
                comp[key] = comp[key] * k
    for c in node.children:
        resize(c, k)


# ----------------------------------------------------------------------------------------------------
# Shared parts.

EYE_BLACK = "#111111"
TOOTH = "#f2efe2"
CLAW = "#2b2622"


def eyes(x, y, z, d, color, pupil=EYE_BLACK, unlit=False):
    """A pair of eyes on the sides of a head, looking out and forward."""
    out = []
    for s, sfx in ((-1, "L"), (1, "R")):
        out.append(ball("Eye" + sfx, (s * x, y, z), d, color, unlit=unlit))
        if pupil:
            out.append(ball("Pupil" + sfx, (s * (x + d * 0.3), y, z + d * 0.2), d * 0.5, pupil))
    return out


def teeth(prefix, x, y, z0, z1, n, size, down=True, color=TOOTH):
    """Two rows of small cones along a jaw edge, pointing down (upper jaw) or up (lower jaw)."""
    out = []
    for i in range(n):
        z = z0 + (z1 - z0) * (i / max(1, n - 1))
        for s, sfx in ((-1, "L"), (1, "R")):
            out.append(mesh("%sTooth%s%d" % (prefix, sfx, i), "cone", (s * x, y, z), (size, size * 1.6, size),
                            color, rot=(180, 0, 0) if down else (0, 0, 0)))
    return out


def biped_leg(side, sfx, hip, p, colors):
    """A bird-like hind leg on a hip pivot: thigh forward-down, shin back, foot on the ground."""
    main, dark = colors
    h = hip[1]
    k = p.get("leg_bend", 1.0)
    knee = (0, -h * 0.45, 0.28 * h * k)
    ankle = (0, -h * 0.85, -0.12 * h * k)
    foot_y = -h + 0.06
    thigh = p.get("thigh", 0.55)
    shin = p.get("shin", thigh * 0.6)
    parts = [
        seg("Thigh" + sfx, (0, 0.1, 0), knee, (thigh * 0.85, thigh), main),
        seg("Shin" + sfx, knee, ankle, shin, main),
        seg("Ankle" + sfx, ankle, (0, foot_y + 0.04, 0.05), shin * 0.8, dark),
        box("Foot" + sfx, (0, foot_y, 0.18 * h), (shin * 1.3, 0.12, 0.38 * h), dark),
    ]
    for i, dx in enumerate((-0.12, 0, 0.12)):
        parts.append(horn("Toe%s%d" % (sfx, i), (dx * shin * 3, foot_y, 0.35 * h), (dx * shin * 4, foot_y - 0.03, 0.5 * h),
                          0.09, CLAW))
    if p.get("sickle"):
        parts.append(horn("Sickle" + sfx, (side * 0.03, foot_y + 0.08, 0.2 * h), (side * 0.03, foot_y + 0.25, 0.42 * h), 0.1, CLAW))
    return pivot("Leg" + sfx, (side * hip[0], h, hip[2]), parts)


def column_leg(name, pos, length_, d, color, foot_color, bend=0.0, toe=True):
    """A pillar leg hanging from its pivot (shoulder or hip) to the ground: a heavy thigh that merges
    into the body, a straight shin and a round foot; bend moves the knee forward (+) or back (-)."""
    knee = (0, -length_ * 0.5, bend)
    parts = [
        ball(name + "Thigh", (0, -length_ * 0.15, bend * 0.4), (d * 1.15, length_ * 0.8, d * 1.3), color),
        seg(name + "Shin", knee, (0, -length_ + d * 0.3, 0), d * 0.95, color, prim="cylinder"),
        ball(name + "Knee", knee, (d * 0.98, d * 0.7, d * 1.02), color),
        mesh(name + "Foot", "cylinder", (0, -length_ + d * 0.15, d * 0.06), (d * 1.1, d * 0.15, d * 1.2), foot_color),
    ]
    if toe:
        for i, dx in enumerate((-0.32, 0, 0.32)):
            parts.append(ball("%sToe%d" % (name, i), (dx * d, -length_ + d * 0.1, d * 0.52), (d * 0.3, d * 0.2, d * 0.3), CLAW))
    return pivot(name, pos, parts)


def tail(root, len1, len2, d, color, tip_color=None, droop=6, rot_y=0):
    """Tail on its root pivot, along -Z, in two tapering parts (Tail and Tail2)."""
    t2 = pivot("Tail2", (0, 0, -len1 * 0.92), [
        horn("TailTip", (0, 0, len2 * 0.1), (0, 0, -len2), d * 0.5, tip_color or color),
    ])
    t1 = pivot("Tail", root, [
        horn("TailBase", (0, 0, 0.3 * d), (0, 0, -len1 * 1.7), d, color),
        t2,
    ], rot=(-droop, rot_y, 0), tag="Tail",
        # A volume that meets what it sweeps (a brick wall falls to it) but pushes nothing: a long tail
        # swung into a tower as the creature turns beside it would hold the creature there.
        components=[{"type": "CapsuleCollider", "center": [0, 0, -(len1 + len2) * 0.4], "radius": d * 0.45,
                     "height": (len1 + len2) * 0.8, "direction": 2, "isTrigger": True}])
    return t1, t2


def head_pivot(pos, children, collider_center, radius, rot=(0, 0, 0)):
    return pivot("Head", pos, children, rot=rot, tag="Head",
                 components=[{"type": "SphereCollider", "center": list(collider_center), "radius": radius}])


class Creature:
    """A model and what the standard children need: where the mouth is and how big the body is."""

    def __init__(self, kind, name, body, mouth):
        self.kind = kind  # "dino", "gorilla", "snake"
        self.name = name  # the root object's name
        self.body = body  # the "Body" node: the whole model
        self.mouth = mouth  # (node name, point in that node) at rest
        self.scale_factor = 1.0  # the model is built this much larger (AllosaurusVer1.2)


# ----------------------------------------------------------------------------------------------------
# Dinosaurs. Bipeds: hips ~1.5 up, heads ~3 up. Quadrupeds: backs ~2..2.5 up, long necks higher.


def theropod(p):
    """A two-legged dinosaur from a table of proportions; returns (body, head, jaw, tail, tail2)."""
    c = p["colors"]
    main, belly, dark = c["main"], c["belly"], c["dark"]
    hh = p["hip_h"]
    tl, tw, th = p["torso"]
    pitch = p.get("pitch", -10)
    body = pivot("Body", (0, 0, 0))
    torso_c = (0, hh + th * 0.18, tl * 0.12)
    body.add(
        ball("Torso", torso_c, (tw, th, tl), main, rot=(pitch, 0, 0)),
        ball("Belly", add(torso_c, (0, -th * 0.16, tl * 0.08)), (tw * 0.82, th * 0.8, tl * 0.8), belly, rot=(pitch, 0, 0)),
        ball("Chest", (0, hh + th * 0.32, tl * 0.42), (tw * 0.9, th * 0.9, tl * 0.5), main, rot=(pitch * 2, 0, 0)),
        ball("Hips", (0, hh + 0.05, -tl * 0.1), (tw * 0.95, th * 0.8, tl * 0.45), main),
    )
    for i in range(p.get("stripes", 0)):
        z = tl * (0.32 - i * 0.16)
        body.add(box("Stripe%d" % i, (0, hh + th * 0.6 + math.tan(math.radians(-pitch)) * z * 0.6, z),
                     (tw * 0.8, th * 0.12, tl * 0.06), dark, rot=(pitch, 0, 0)))
    body.add(mirror(lambda s, sfx: biped_leg(s, sfx, (tw * 0.42, hh, -tl * 0.08), p, (main, dark))))

    # Arms: shoulder pivots hang the arm down and forward.
    al = p.get("arm", 0.5)
    ad = p.get("arm_d", 0.16)
    shoulder_y = hh + th * 0.28
    def arm(s, sfx):
        elbow = (0, -al * 0.5, al * 0.2)
        hand = (0, -al * 0.8, al * 0.65)
        parts = [seg("UpperArm" + sfx, (0, 0, 0), elbow, ad, main), seg("Forearm" + sfx, elbow, hand, ad * 0.85, main)]
        for i, dx in enumerate((-0.04, 0.04) if al < 0.6 else (-0.06, 0, 0.06)):
            parts.append(horn("Finger%s%d" % (sfx, i), hand, add(hand, (dx, -al * 0.12, al * 0.18)), ad * 0.5, CLAW))
        return pivot("Arm" + sfx, (s * tw * 0.4, shoulder_y, tl * 0.48), parts)
    body.add(mirror(arm))

    # Neck and head on the neck pivot: the whole neck nods.
    neck_base = (0, hh + th * 0.42, tl * 0.5)
    nl = p.get("neck", (0, 0.45, 0.45))
    nd = p.get("neck_d", 0.55)
    hl, hw, hhgt = p["head"]
    skull_c = add(nl, (0, hhgt * 0.2, hl * 0.3))
    head_children = [
        seg("Neck", (0, -0.1, -0.1), nl, nd, main),
        box("Skull", skull_c, (hw, hhgt * 0.75, hl * 0.7), main),
        box("Snout", add(skull_c, (0, -hhgt * 0.08, hl * 0.5)), (hw * p.get("snout_w", 0.75), hhgt * 0.5, hl * 0.5), main),
        box("Nose", add(skull_c, (0, hhgt * 0.2, hl * 0.62)), (hw * 0.5, hhgt * 0.14, hl * 0.2), dark),
    ]
    for s, sfx in ((-1, "L"), (1, "R")):
        head_children.append(box("Brow" + sfx, add(skull_c, (s * hw * 0.33, hhgt * 0.42, -hl * 0.02)),
                                 (hw * 0.3, hhgt * 0.14, hl * 0.3), dark, rot=(0, 0, -s * 12)))
    head_children += eyes(hw * 0.48, skull_c[1] + hhgt * 0.18, skull_c[2] - hl * 0.05, hhgt * 0.22, c.get("eye", "#ffcf2e"))
    head_children += teeth("Upper", hw * 0.3, skull_c[1] - hhgt * 0.36, skull_c[2] - hl * 0.05, skull_c[2] + hl * 0.65,
                           p.get("teeth", 4), hhgt * 0.14, down=True)
    hinge = add(skull_c, (0, -hhgt * 0.38, -hl * 0.25))
    # Resting a little open, so that the teeth show.
    jaw = pivot("Jaw", hinge, [
        box("LowerJaw", (0, -hhgt * 0.1, hl * 0.47), (hw * 0.72, hhgt * 0.2, hl * 0.95), belly),
        box("Chin", (0, -hhgt * 0.14, hl * 0.05), (hw * 0.8, hhgt * 0.24, hl * 0.3), main),
        box("Tongue", (0, -hhgt * 0.02, hl * 0.35), (hw * 0.4, hhgt * 0.06, hl * 0.5), "#b8404a"),
    ], rot=(p.get("jaw_open", 7), 0, 0))
    jaw.add(teeth("Lower", hw * 0.27, -hhgt * 0.0, hl * 0.2, hl * 0.85, max(2, p.get("teeth", 4) - 1), hhgt * 0.12, down=False))
    head_children.append(jaw)
    # The head's collider covers skull and snout: mission targets count the hits it makes.
    head = head_pivot(neck_base, head_children, add(skull_c, (0, -hhgt * 0.1, hl * 0.3)), max(hw * 0.6, hhgt * 0.6, hl * 0.45),
                      rot=(p.get("head_tilt", 0), 0, 0))
    body.add(head)
    mouth = add(skull_c, (0, -hhgt * 0.3, hl * 0.8))

    tail_root = (0, hh + th * 0.15, -tl * 0.32)
    t1, t2 = tail(tail_root, p["tail"][0], p["tail"][1], p.get("tail_d", th * 0.6), main, droop=p.get("droop", 6))
    body.add(t1)
    return body, head, jaw, t1, t2, mouth


def trex():
    p = {"hip_h": 1.45, "torso": (2.1, 1.1, 1.25), "head": (1.3, 0.78, 0.85), "neck": (0, 0.45, 0.42), "neck_d": 0.7,
         "arm": 0.42, "arm_d": 0.14, "tail": (1.7, 1.6), "tail_d": 0.8, "thigh": 0.62, "stripes": 4, "teeth": 5,
         "colors": {"main": "#587a36", "belly": "#cdbf8c", "dark": "#34501f", "eye": "#ffcf2e"}}
    body, head, jaw, t1, t2, mouth = theropod(p)
    return Creature("dino", "TRex", body, ("Head", mouth))


def raptor():
    p = {"hip_h": 1.35, "torso": (1.6, 0.72, 0.8), "head": (0.95, 0.5, 0.5), "neck": (0, 0.55, 0.38), "neck_d": 0.34,
         "arm": 0.85, "arm_d": 0.13, "tail": (1.8, 1.9), "tail_d": 0.44, "thigh": 0.42, "shin": 0.22, "sickle": True,
         "snout_w": 0.6, "stripes": 5, "teeth": 5, "pitch": -6, "droop": -4,
         "colors": {"main": "#c98a3e", "belly": "#ecd6a8", "dark": "#6a3d1a", "eye": "#e8f05a"}}
    body, head, jaw, t1, t2, mouth = theropod(p)
    # Feather crest along the back of the head and neck, a feather fan at the arms, a long stiff tail.
    for i in range(4):
        head.add(horn("Feather%d" % i, (0, 0.55 + i * 0.09, 0.2 - i * 0.12), (0, 0.95 + i * 0.05, -0.22 - i * 0.15),
                      0.12, "#2f6f8f" if i % 2 == 0 else "#c9442c"))
    for s, sfx in ((-1, "L"), (1, "R")):
        arm = body.find("Arm" + sfx)
        for i in range(3):
            arm.add(box("ArmFeather%s%d" % (sfx, i), (s * 0.06, -0.3 - i * 0.14, 0.05 + i * 0.12), (0.04, 0.3, 0.12),
                        "#2f6f8f", rot=(-35, 0, 0)))
    t2.add(box("TailFan", (0, 0, -1.7), (0.45, 0.06, 0.5), "#2f6f8f"))
    return Creature("dino", "Raptor", body, ("Head", mouth))


def spinosaurus():
    p = {"hip_h": 1.4, "torso": (2.4, 1.0, 1.15), "head": (1.5, 0.55, 0.5), "neck": (0, 0.55, 0.55), "neck_d": 0.5,
         "arm": 0.8, "arm_d": 0.2, "tail": (1.8, 1.8), "tail_d": 0.7, "thigh": 0.55, "snout_w": 0.5, "teeth": 7,
         "pitch": -8,
         "colors": {"main": "#4f6a78", "belly": "#c9d3c8", "dark": "#2c3e48", "eye": "#ffdd55"}}
    body, head, jaw, t1, t2, mouth = theropod(p)
    # The sail: a fan of spines joined by a red membrane, tallest above the hips.
    sail_y = p["hip_h"] + 0.55
    for i in range(9):
        z = 1.05 - i * 0.27
        h = 1.6 * math.sin(math.pi * (i + 0.6) / 9.6) + 0.15
        body.add(seg("Spine%d" % i, (0, sail_y - 0.1, z), (0, sail_y + h, z - 0.05), 0.07, "#5a2a18", prim="cylinder"))
        body.add(box("Sail%d" % i, (0, sail_y + h * 0.48, z - 0.13), (0.07, h * 0.95, 0.3), "#d8442c" if i % 2 else "#b8321f"))
    head.add(box("SnoutCrest", (0, 0.8, 0.9), (0.12, 0.14, 0.5), "#d8442c"))
    return Creature("dino", "Spinosaurus", body, ("Head", mouth))


def allosaurus():
    p = {"hip_h": 1.5, "torso": (2.0, 0.95, 1.1), "head": (1.25, 0.66, 0.72), "neck": (0, 0.5, 0.45), "neck_d": 0.58,
         "arm": 0.7, "arm_d": 0.17, "tail": (1.9, 1.8), "tail_d": 0.72, "thigh": 0.56, "stripes": 6, "teeth": 6,
         "colors": {"main": "#a4482c", "belly": "#e3c29a", "dark": "#4b1c12", "eye": "#f4e04d"}}
    body, head, jaw, t1, t2, mouth = theropod(p)
    skull = head.find("Skull").pos
    for s, sfx in ((-1, "L"), (1, "R")):
        head.add(horn("BrowHorn" + sfx, (s * 0.22, skull[1] + 0.3, skull[2] - 0.1), (s * 0.26, skull[1] + 0.58, skull[2] - 0.2), 0.2,
                      "#3a1710"))
        head.add(box("SnoutRidge" + sfx, (s * 0.14, skull[1] + 0.26, skull[2] + 0.45), (0.06, 0.1, 0.55), "#3a1710"))
    for i in range(7):
        body.add(horn("BackSpike%d" % i, (0, 2.2 - i * 0.02, 0.9 - i * 0.33), (0, 2.42 - i * 0.03, 0.86 - i * 0.33), 0.16, "#3a1710"))
    c = Creature("dino", "AllosaurusVer1.2", body, ("Head", mouth))
    c.scale_factor = ALLOSAURUS_FACTOR
    return c


def dilophosaurus():
    p = {"hip_h": 1.4, "torso": (1.7, 0.82, 0.92), "head": (1.0, 0.5, 0.55), "neck": (0, 0.7, 0.4), "neck_d": 0.4,
         "arm": 0.75, "arm_d": 0.15, "tail": (1.8, 1.7), "tail_d": 0.55, "thigh": 0.48, "snout_w": 0.62, "teeth": 5,
         "stripes": 3,
         "colors": {"main": "#b5b53a", "belly": "#efe7b0", "dark": "#4f6b1f", "eye": "#ff8c1a"}}
    body, head, jaw, t1, t2, mouth = theropod(p)
    skull = head.find("Skull").pos
    # Twin crests along the top of the head, and the neck frill spread round the neck like a collar.
    for s, sfx in ((-1, "L"), (1, "R")):
        head.add(ball("Crest" + sfx, (s * 0.17, skull[1] + 0.38, skull[2] + 0.05), (0.05, 0.7, 0.9), "#d6302a",
                      rot=(-8, 0, s * -24)))
    for i in range(9):
        a = -110 + i * 220 / 8.0
        ra = math.radians(a)
        mid = (math.sin(ra) * 0.55, 0.25 + math.cos(ra) * 0.55, 0.05)
        head.add(mesh("Frill%d" % i, "cone", mid, (0.5, 0.8, 0.04), "#f08a22" if i % 2 else "#e6c22a", rot=(-12, 0, 180 - a)))
    head.add(ball("FrillSpotL", (-0.55, 0.55, 0.0), (0.18, 0.18, 0.08), "#c02a2a"),
             ball("FrillSpotR", (0.55, 0.55, 0.0), (0.18, 0.18, 0.08), "#c02a2a"))
    return Creature("dino", "Dilophosaurus", body, ("Head", mouth))


def pachycephalosaurus():
    p = {"hip_h": 1.4, "torso": (1.8, 1.05, 1.15), "head": (0.8, 0.7, 0.62), "neck": (0, 0.5, 0.35), "neck_d": 0.5,
         "arm": 0.55, "arm_d": 0.14, "tail": (1.6, 1.5), "tail_d": 0.65, "thigh": 0.55, "snout_w": 0.55, "teeth": 3,
         "pitch": -4, "head_tilt": 12,
         "colors": {"main": "#6d5a92", "belly": "#d8cde6", "dark": "#3b2f55", "eye": "#ffd84a"}}
    body, head, jaw, t1, t2, mouth = theropod(p)
    skull = head.find("Skull").pos
    # The dome, ringed with knobs.
    head.add(ball("Dome", add(skull, (0, 0.38, -0.05)), (0.78, 0.72, 0.78), "#efe0c0"))
    for i in range(8):
        a = math.radians(i * 45)
        head.add(horn("Knob%d" % i, add(skull, (math.sin(a) * 0.36, 0.22, -0.05 + math.cos(a) * 0.36)),
                      add(skull, (math.sin(a) * 0.5, 0.2, -0.05 + math.cos(a) * 0.5)), 0.12, "#5a4a3a"))
    return Creature("dino", "Pachycephalosaurus", body, ("Head", mouth))


def parasaurolophus():
    p = {"hip_h": 1.5, "torso": (2.0, 1.1, 1.3), "head": (0.95, 0.5, 0.5), "neck": (0, 0.7, 0.45), "neck_d": 0.5,
         "arm": 1.1, "arm_d": 0.2, "tail": (1.7, 1.5), "tail_d": 0.75, "thigh": 0.62, "snout_w": 0.95, "teeth": 0,
         "pitch": -14, "stripes": 5,
         "colors": {"main": "#8fb24a", "belly": "#f1e7b6", "dark": "#4f7a2a", "eye": "#2a2a2a"}}
    body, head, jaw, t1, t2, mouth = theropod(p)
    skull = head.find("Skull").pos
    # Duck bill and the long crest sweeping back from the skull.
    head.add(box("Bill", add(skull, (0, -0.08, 0.72)), (0.62, 0.16, 0.42), "#e0a040"))
    head.add(seg("Crest", add(skull, (0, 0.2, 0.1)), add(skull, (0, 0.95, -1.1)), (0.2, 0.3), "#e0662a"))
    head.add(ball("CrestTip", add(skull, (0, 0.95, -1.1)), (0.2, 0.3, 0.3), "#c4461f"))
    return Creature("dino", "Parasaurolophus", body, ("Head", mouth))


def quad_body(name_colors, size, back_h, front_h=None):
    """Torso of a four-legged dinosaur; the body pivot holds everything."""
    main, belly = name_colors
    l, w, h = size
    front_h = back_h if front_h is None else front_h
    pitch = -math.degrees(math.atan2(front_h - back_h, l * 0.6))
    c = (0, (back_h + front_h) / 2 + h * 0.12, 0)
    body = pivot("Body", (0, 0, 0))
    body.add(ball("Torso", c, (w, h, l), main, rot=(pitch, 0, 0)),
             ball("Belly", add(c, (0, -h * 0.2, 0)), (w * 0.85, h * 0.75, l * 0.85), belly, rot=(pitch, 0, 0)))
    return body, c, pitch


def triceratops():
    main, belly, dark = "#5f7290", "#c8c4b0", "#394863"
    body, c, pitch = quad_body((main, belly), (2.9, 1.55, 1.45), 1.15)
    top = c[1] + 0.7
    for nm, x, z in (("LegFL", -0.52, 0.9), ("LegFR", 0.52, 0.9), ("LegBL", -0.55, -0.85), ("LegBR", 0.55, -0.85)):
        body.add(column_leg(nm, (x, 1.15, z), 1.15, 0.55, main, dark, bend=0.08 if nm[3] == "F" else -0.1))
    frill = "#e0702a"
    head = head_pivot((0, c[1] + 0.1, 1.3), [
        seg("Neck", (0, 0, -0.2), (0, 0.05, 0.35), 0.85, main),
        box("Skull", (0, 0.05, 0.75), (0.85, 0.75, 0.9), main),
        box("Snout", (0, -0.1, 1.3), (0.55, 0.55, 0.5), main, rot=(20, 0, 0)),
        horn("Beak", (0, -0.15, 1.45), (0, -0.35, 1.75), 0.4, "#2b2b2b"),
        horn("NoseHorn", (0, 0.2, 1.3), (0, 0.55, 1.5), 0.22, "#efe6cc"),
        horn("BrowHornL", (-0.25, 0.35, 0.8), (-0.35, 1.15, 1.6), 0.2, "#efe6cc"),
        horn("BrowHornR", (0.25, 0.35, 0.8), (0.35, 1.15, 1.6), 0.2, "#efe6cc"),
        mesh("Frill", "cylinder", (0, 0.62, 0.22), (2.2, 0.06, 1.55), frill, rot=(-70, 0, 0)),
        mesh("FrillRim", "cylinder", (0, 0.6, 0.17), (2.35, 0.04, 1.68), dark, rot=(-70, 0, 0)),
    ] + [horn("FrillSpike%d" % i, (math.sin(a) * 0.95, 0.55 + math.cos(a) * 0.62 * 0.9, 0.2 - math.cos(a) * 0.3),
                  (math.sin(a) * 1.2, 0.55 + math.cos(a) * 0.85 * 0.9, 0.08 - math.cos(a) * 0.4), 0.16, "#efe6cc")
         for i, a in enumerate([math.radians(x) for x in (-80, -50, -20, 20, 50, 80)])]
      + eyes(0.42, 0.2, 0.95, 0.16, "#ffcf2e"), (0, 0.1, 0.8), 0.55)
    head.add(pivot("Jaw", (0, -0.25, 0.7), [box("LowerJaw", (0, -0.08, 0.35), (0.5, 0.2, 0.7), belly)]))
    body.add(head)
    t1, t2 = tail((0, c[1] + 0.1, -1.35), 1.0, 0.9, 0.8, main, droop=12)
    body.add(t1)
    return Creature("dino", "Triceratops", body, ("Head", (0, -0.3, 1.75)))


def stegosaurus():
    main, belly, dark = "#6f8f3e", "#d9d3a4", "#3f5a22"
    plate = ("#d9572b", "#efa03a")
    body, c, pitch = quad_body((main, belly), (3.0, 1.3, 1.5), 1.35, 0.95)
    for nm, x, z, L in (("LegFL", -0.5, 0.95, 0.95), ("LegFR", 0.5, 0.95, 0.95), ("LegBL", -0.58, -0.75, 1.35),
                        ("LegBR", 0.58, -0.75, 1.35)):
        body.add(column_leg(nm, (x, L, z), L, 0.45 if nm[3] == "F" else 0.55, main, dark))
    # Two staggered rows of plates following the arched back.
    for i in range(7):
        z = 1.05 - i * 0.38
        arch = math.cos((z + 0.1) / 1.6) * 0.5
        h = 0.45 + 0.5 * math.sin(math.pi * (i + 0.5) / 7)
        s = -1 if i % 2 else 1
        body.add(mesh("Plate%d" % i, "cone", (s * 0.12, c[1] + 0.55 + arch * 0.6 + h * 0.5 - 0.1, z), (0.1, h * 1.05, 0.55),
                      plate[i % 2], rot=(0, 0, -s * 8)))
    head = head_pivot((0, c[1] - 0.15, 1.35), [
        seg("Neck", (0, 0, -0.2), (0, -0.2, 0.5), 0.5, main),
        box("Skull", (0, -0.25, 0.7), (0.38, 0.35, 0.6), main),
        box("Snout", (0, -0.32, 1.05), (0.28, 0.25, 0.35), main),
    ] + eyes(0.19, -0.18, 0.72, 0.1, "#ffcf2e"), (0, -0.25, 0.75), 0.32)
    head.add(pivot("Jaw", (0, -0.42, 0.6), [box("LowerJaw", (0, -0.04, 0.3), (0.26, 0.1, 0.55), belly)]))
    body.add(head)
    t1, t2 = tail((0, c[1] + 0.15, -1.35), 1.5, 1.3, 0.7, main, droop=-4)
    for s in (-1, 1):
        for j, z in enumerate((-0.75, -1.05)):
            t2.add(horn("Thagomizer%d%d" % (s + 1, j), (s * 0.08, 0.05, z), (s * 0.6, 0.35, z - 0.25), 0.11, "#efe6cc"))
    body.add(t1)
    return Creature("dino", "Stegosaurus", body, ("Head", (0, -0.35, 1.25)))


def brachiosaurus():
    main, belly, dark = "#b89a5c", "#e8dcb8", "#7a6133"
    body, c, pitch = quad_body((main, belly), (2.6, 1.35, 1.45), 1.3, 1.7)
    for nm, x, z, L in (("LegFL", -0.5, 0.75, 1.7), ("LegFR", 0.5, 0.75, 1.7), ("LegBL", -0.52, -0.75, 1.3),
                        ("LegBR", 0.52, -0.75, 1.3)):
        body.add(column_leg(nm, (x, L, z), L, 0.5, main, dark, toe=False))
    for i in range(5):
        body.add(ball("Spot%d" % i, (0.3 * (i % 2 * 2 - 1), c[1] + 0.5 - i * 0.08, 0.7 - i * 0.35), (0.35, 0.2, 0.3), dark))
    # The long neck rises steeply from the shoulders; the head sits at its top, looking ahead.
    top = (0, 2.05, 0.62)
    neck = [seg("NeckLow", (0, -0.1, -0.05), (0, 1.3, 0.42), 0.66, main),
            seg("NeckHigh", (0, 0.9, 0.33), add(top, (0, 0.1, 0)), 0.46, main)]
    neck += [box("NeckStripe%d" % i, (0, 0.5 + i * 0.5, 0.05 + i * 0.15), (0.12, 0.3, 0.5 - i * 0.08), dark,
                 rot=(-15, 0, 0)) for i in range(3)]
    head = head_pivot((0, c[1] + 0.4, 1.0), neck + [
        box("Skull", add(top, (0, 0.12, 0.15)), (0.42, 0.36, 0.55), main),
        box("Snout", add(top, (0, 0.02, 0.5)), (0.34, 0.24, 0.4), main),
        box("NoseBump", add(top, (0, 0.34, 0.2)), (0.3, 0.2, 0.32), dark),
    ] + eyes(0.21, top[1] + 0.16, top[2] + 0.18, 0.1, "#3a3a3a"), add(top, (0, 0.1, 0.25)), 0.35)
    head.add(pivot("Jaw", add(top, (0, -0.1, 0.2)), [box("LowerJaw", (0, -0.03, 0.22), (0.3, 0.1, 0.45), belly)]))
    body.add(head)
    t1, t2 = tail((0, c[1] - 0.1, -1.25), 1.6, 1.6, 0.75, main, droop=14)
    body.add(t1)
    return Creature("dino", "Brachiosaurus", body, ("Head", add(top, (0, -0.05, 0.75))))


def ankylosaurus():
    main, belly, shell, stud = "#7a5a3a", "#c9b08a", "#5a4028", "#e6d6b0"
    body, c, pitch = quad_body((main, belly), (2.9, 2.0, 1.0), 0.75)
    body.add(ball("Shell", add(c, (0, 0.2, 0)), (2.1, 0.8, 2.8), shell))
    for row, x in enumerate((-0.75, -0.4, 0, 0.4, 0.75)):
        for j in range(5):
            z = 1.0 - j * 0.5
            y = c[1] + 0.55 - abs(x) * 0.35 - abs(z) * 0.12
            body.add(horn("Stud%d%d" % (row, j), (x, y - 0.05, z), (x * 1.08, y + 0.18, z), 0.2, stud))
    for s, sfx in ((-1, "L"), (1, "R")):
        for j in range(4):
            z = 0.9 - j * 0.55
            body.add(horn("SideSpike%s%d" % (sfx, j), (s * 0.95, c[1] - 0.05, z), (s * 1.35, c[1] - 0.12, z - 0.1), 0.22, stud))
    for nm, x, z in (("LegFL", -0.7, 0.9), ("LegFR", 0.7, 0.9), ("LegBL", -0.72, -0.85), ("LegBR", 0.72, -0.85)):
        body.add(column_leg(nm, (x, 0.75, z), 0.75, 0.42, main, "#3e2c1c", toe=True))
    head = head_pivot((0, c[1] - 0.05, 1.35), [
        box("Skull", (0, 0.0, 0.35), (0.75, 0.45, 0.6), shell),
        box("Snout", (0, -0.05, 0.72), (0.55, 0.35, 0.3), main),
        horn("HeadHornL", (-0.35, 0.15, 0.2), (-0.55, 0.3, -0.05), 0.16, stud),
        horn("HeadHornR", (0.35, 0.15, 0.2), (0.55, 0.3, -0.05), 0.16, stud),
    ] + eyes(0.35, 0.05, 0.55, 0.1, "#ffcf2e"), (0, 0, 0.4), 0.4)
    head.add(pivot("Jaw", (0, -0.2, 0.3), [box("LowerJaw", (0, -0.04, 0.3), (0.5, 0.12, 0.55), belly)]))
    body.add(head)
    t1, t2 = tail((0, c[1] - 0.05, -1.35), 1.3, 1.0, 0.55, main, droop=4)
    t2.add(ball("Club", (0, 0, -0.95), (0.85, 0.45, 0.6), stud), ball("ClubKnobL", (-0.35, 0, -0.95), 0.35, shell),
           ball("ClubKnobR", (0.35, 0, -0.95), 0.35, shell))
    body.add(t1)
    resize(body, 1.3)  # drawn at a low tank's size; the level scales want it a bit bigger
    return Creature("dino", "Ankylosaurus", body, ("Head", mul((0, -0.1, 0.9), 1.3)))


def pteranodon():
    main, belly, wing, crest = "#d8d4c8", "#f4f1e8", "#9a6a4a", "#cf3a2a"
    body = pivot("Body", (0, 0, 0))
    hh = 1.3
    body.add(ball("Torso", (0, hh + 0.4, 0), (0.75, 0.8, 1.4), main, rot=(-20, 0, 0)),
             ball("Belly", (0, hh + 0.3, 0.05), (0.6, 0.6, 1.05), belly, rot=(-20, 0, 0)))
    for s, sfx in ((-1, "L"), (1, "R")):
        body.add(pivot("Leg" + sfx, (s * 0.2, hh, -0.2), [
            seg("Thigh" + sfx, (0, 0, 0), (0, -0.6, 0.1), 0.22, main),
            seg("Shin" + sfx, (0, -0.6, 0.1), (0, -hh + 0.05, 0), 0.14, main),
            box("Foot" + sfx, (0, -hh + 0.04, 0.12), (0.22, 0.08, 0.32), "#444038"),
        ]))
        # Spread wings: arm and long finger along the leading edge, a triangle of skin behind them.
        wrist = (s * 1.3, 0.25, 0.3)
        tip = (s * 3.6, 0.1, -0.5)
        body.add(pivot("Wing" + sfx, (s * 0.3, hh + 0.65, 0.3), [
            seg("WingArm" + sfx, (0, 0, 0), wrist, 0.2, main),
            seg("WingFinger" + sfx, wrist, tip, 0.12, main),
            horn("WingClaw" + sfx, wrist, add(wrist, (0, 0.05, 0.3)), 0.08, CLAW),
            seg("Membrane" + sfx, (0, 0, -0.35), tip, (1.5, 0.05), wing, prim="cone"),
            seg("MembraneEdge" + sfx, (s * 0.1, -0.02, -0.2), (s * 2.2, -0.02, -0.45), (1.0, 0.04), "#7a4e34", prim="cone"),
        ], rot=(0, 0, s * -14)))
    head = head_pivot((0, hh + 0.8, 0.55), [
        seg("Neck", (0, 0, 0), (0, 0.55, 0.25), 0.24, main),
        ball("Skull", (0, 0.65, 0.35), (0.32, 0.32, 0.5), main),
        horn("Beak", (0, 0.6, 0.5), (0, 0.48, 1.75), (0.24, 0.26), "#e6b84a"),
        seg("Crest", (0, 0.7, 0.35), (0, 1.05, -0.9), (0.06, 0.35), crest, prim="cone"),
    ] + eyes(0.15, 0.7, 0.42, 0.08, "#111111", pupil=None), (0, 0.6, 0.9), 0.45)
    head.add(pivot("Jaw", (0, 0.55, 0.45), [horn("LowerBeak", (0, -0.02, 0.0), (0, -0.08, 1.1), (0.2, 0.12), "#d9a43a")],
                   rot=(6, 0, 0)))
    body.add(head)
    t1, t2 = tail((0, hh + 0.35, -0.6), 0.3, 0.25, 0.3, main, droop=20)
    body.add(t1)
    resize(body, 1.1)
    return Creature("dino", "Pteranodon", body, ("Head", mul((0, 0.48, 1.75), 1.1)))


# ----------------------------------------------------------------------------------------------------
# Gorillas: ~6 units tall standing, knuckles near the knees.


def ape(p):
    """A standing ape: short legs, a huge chest leaning forward, long arms with the fists near the
    ground, a low head. Returns (body, head, mouth, anchors) where anchors name a few points for extras."""
    c = p["colors"]
    fur, skin, chest, dark = c["fur"], c["skin"], c["chest"], c["dark"]
    k = p.get("size", 1.0) * 1.1
    w = k * p.get("width", 1.0)
    hip_h = 1.7 * k * p.get("leg", 1.0)
    hunch = p.get("hunch", 30)
    body = pivot("Body", (0, 0, 0))
    # The chest leans forward over the hips, so that the shoulders stand well ahead of them.
    torso_c = (0, hip_h + 1.55 * k, 0.45 * k)
    body.add(
        ball("Pelvis", (0, hip_h + 0.3 * k, -0.3 * k), (1.9 * w, 1.5 * k, 1.5 * k), fur),
        ball("Torso", torso_c, (2.7 * w, 2.6 * k, 2.0 * k), fur, rot=(hunch, 0, 0)),
        ball("Chest", add(torso_c, (0, -0.2 * k, 0.75 * k)), (1.8 * w, 1.8 * k, 0.7 * k), chest, rot=(hunch, 0, 0)),
        ball("Belly", (0, hip_h + 0.55 * k, 0.35 * k), (1.35 * w, 1.1 * k, 0.7 * k), chest),
    )
    if c.get("saddle"):
        body.add(ball("Saddle", add(torso_c, (0, 0.1 * k, -0.55 * k)), (2.3 * w, 2.1 * k, 1.1 * k), c["saddle"],
                      rot=(hunch, 0, 0)))

    def leg(s, sfx):
        L = hip_h
        knee = (s * 0.15 * k, -L * 0.5, 0.3 * k)
        return pivot("Leg" + sfx, (s * 0.6 * w, hip_h, -0.3 * k), [
            seg("Thigh" + sfx, (0, 0.15 * k, 0), knee, 1.0 * k, fur),
            seg("Shin" + sfx, knee, (0, -L + 0.3 * k, 0.05 * k), 0.8 * k, fur),
            box("Foot" + sfx, (0, -L + 0.15 * k, 0.3 * k), (0.8 * k, 0.3 * k, 1.15 * k), skin),
        ])

    shoulder = (1.3 * w, hip_h + 2.3 * k, 0.95 * k)
    ad = p.get("arm_d", 1.0) * 0.85 * k
    fist_h = ad * 0.95
    reach = min((shoulder[1] - 0.45 * k) * p.get("arm", 1.0), shoulder[1] - fist_h * 0.55)

    def arm(s, sfx):
        elbow = (s * 0.3 * k, -reach * 0.5, 0.1 * k)
        hand = (s * 0.3 * k, -reach, 0.75 * k)
        return pivot("Arm" + sfx, (s * shoulder[0], shoulder[1], shoulder[2]), [
            ball("Shoulder" + sfx, (0, 0, 0), ad * 1.4, fur),
            seg("UpperArm" + sfx, (0, 0, 0), elbow, ad, fur),
            seg("Forearm" + sfx, elbow, hand, ad * 1.2, fur),
            ball("Fist" + sfx, hand, (ad * 1.15, fist_h, ad * 1.2), skin),
        ])

    body.add(mirror(leg), mirror(arm))
    hs = p.get("head", 1.0) * k
    skull = (0, 0.35 * hs, 0.3 * hs)
    head_children = [
        ball("Skull", skull, (1.2 * hs, 1.2 * hs, 1.15 * hs), fur),
        ball("Crown", add(skull, (0, 0.5 * hs, -0.3 * hs)), (0.6 * hs, 0.8 * hs, 0.9 * hs), c.get("crown", fur)),
        box("Face", add(skull, (0, -0.1 * hs, 0.48 * hs)), (0.85 * hs, 0.8 * hs, 0.25 * hs), skin),
        box("BrowRidge", add(skull, (0, 0.2 * hs, 0.56 * hs)), (1.0 * hs, 0.2 * hs, 0.3 * hs), dark),
        ball("Muzzle", add(skull, (0, -0.35 * hs, 0.56 * hs)), (0.75 * hs, 0.5 * hs, 0.45 * hs), skin),
        box("Nostrils", add(skull, (0, -0.2 * hs, 0.8 * hs)), (0.3 * hs, 0.08 * hs, 0.05 * hs), dark),
        ball("EarL", add(skull, (-0.6 * hs, 0, -0.05 * hs)), (0.2 * hs, 0.3 * hs, 0.25 * hs), skin),
        ball("EarR", add(skull, (0.6 * hs, 0, -0.05 * hs)), (0.2 * hs, 0.3 * hs, 0.25 * hs), skin),
    ]
    head_children += eyes(0.22 * hs, skull[1] + 0.05 * hs, skull[2] + 0.6 * hs, 0.15 * hs, c.get("eye", "#2a1a10"),
                          pupil=None, unlit=c.get("eye_glow", False))
    jaw = pivot("Jaw", add(skull, (0, -0.45 * hs, 0.3 * hs)), [
        box("LowerJaw", (0, -0.08 * hs, 0.2 * hs), (0.6 * hs, 0.22 * hs, 0.4 * hs), skin),
    ] + teeth("Fang", 0.18 * hs, 0.06 * hs, 0.32 * hs, 0.32 * hs, 1, 0.09 * hs, down=False))
    head_children.append(jaw)
    head = head_pivot((0, shoulder[1] + 0.1 * k, 1.5 * k), head_children, skull, 0.7 * hs)
    body.add(head)
    mouth = add(skull, (0, -0.45 * hs, 0.75 * hs))
    # A rump stub for a tail: walls and props react to a hit from behind as to a tail.
    body.add(pivot("Tail", (0, hip_h + 0.35 * k, -0.95 * k), [ball("Rump", (0, 0, 0.1 * k), (1.2 * w, 0.8 * k, 0.45 * k), fur)],
                   tag="Tail", components=[{"type": "SphereCollider", "center": [0, 0, -0.1 * k], "radius": 0.6 * k,
                                            "isTrigger": True}]))
    anchors = {"shoulder": shoulder, "torso": torso_c, "hip_h": hip_h, "reach": reach, "k": k, "w": w}
    return body, head, mouth, anchors


def silverback():
    body, head, mouth, _ = ape({"colors": {"fur": "#45454e", "skin": "#6a605a", "chest": "#575560", "dark": "#24242a",
                                           "saddle": "#c8ccd4", "crown": "#504c56"}})
    return Creature("gorilla", "Silverback", body, ("Head", mouth))


def golden():
    body, head, mouth, _ = ape({"size": 0.96, "width": 0.88, "hunch": 22, "arm": 1.0,
                                "colors": {"fur": "#d99a2b", "skin": "#f1d7a6", "chest": "#f3cd7e", "dark": "#8a5a16",
                                           "crown": "#e8b048", "eye": "#3a2410"}})
    # A mane of tufts round the face.
    for i in range(11):
        a = math.radians(-125 + i * 25)
        head.add(horn("Mane%d" % i, (math.sin(a) * 0.5, 0.4 + math.cos(a) * 0.5, 0.2),
                      (math.sin(a) * 1.25, 0.4 + math.cos(a) * 1.15, -0.15), 0.4, "#b0601a" if i % 2 else "#e8a838"))
    return Creature("gorilla", "GoldenGorilla", body, ("Head", mouth))


def dark():
    body, head, mouth, an = ape({"width": 1.15, "hunch": 42, "leg": 0.85, "arm": 1.02, "arm_d": 1.3, "head": 0.85,
                                 "colors": {"fur": "#363a62", "skin": "#54486a", "chest": "#454a78", "dark": "#181a30",
                                            "eye": "#ff2a1a", "eye_glow": True, "crown": "#22223a"}})
    # Bony spikes along the shoulders and back, and at the elbows.
    top = an["torso"][1] + 0.9
    for i in range(5):
        x = -1.0 + i * 0.5
        body.add(horn("BackSpike%d" % i, (x, top - abs(x) * 0.35, -0.2), (x * 1.25, top + 0.75 - abs(x) * 0.45, -0.55), 0.32,
                      "#b03434"))
    for s, sfx in ((-1, "L"), (1, "R")):
        body.find("Arm" + sfx).add(horn("ElbowSpike" + sfx, (s * 0.3, -an["reach"] * 0.5, 0.0),
                                        (s * 0.5, -an["reach"] * 0.5 - 0.2, -0.65), 0.28, "#b03434"))
    return Creature("gorilla", "DarkGorilla", body, ("Head", mouth))


def yeti():
    body, head, mouth, an = ape({"size": 1.02, "width": 0.95, "hunch": 14, "leg": 1.2, "arm": 1.0,
                                 "colors": {"fur": "#eef2f6", "skin": "#7fa6c8", "chest": "#dfe8f0", "dark": "#4e6f8f",
                                            "crown": "#ffffff", "eye": "#1a2a44"}})
    # Pointed shaggy crown, curled horns, fur tufts on elbows, shins and shoulders.
    head.add(horn("Peak", (0, 0.95, 0.05), (0, 1.8, -0.25), 0.75, "#ffffff"))
    for s, sfx in ((-1, "L"), (1, "R")):
        head.add(horn("Horn" + sfx, (s * 0.45, 0.75, 0.15), (s * 1.0, 1.25, 0.4), 0.24, "#c8b898"))
        arm = body.find("Arm" + sfx)
        arm.add(horn("Tuft" + sfx, (s * 0.3, -an["reach"] * 0.5, 0.0), (s * 0.6, -an["reach"] * 0.5 - 0.5, -0.45), 0.55,
                     "#ffffff"),
                horn("ShoulderTuft" + sfx, (s * 0.2, 0.3, -0.1), (s * 0.75, 0.7, -0.5), 0.6, "#ffffff"))
        body.find("Leg" + sfx).add(horn("ShinTuft" + sfx, (s * 0.25, -an["hip_h"] * 0.65, 0.0),
                                        (s * 0.55, -an["hip_h"] * 0.85, -0.35), 0.5, "#ffffff"))
    return Creature("gorilla", "Yeti", body, ("Head", mouth))


def cyber():
    steel, plate, glow = "#9aa4b2", "#4b5563", "#27e3ff"
    body, head, mouth, an = ape({"width": 1.05, "hunch": 25, "head": 0.95,
                                 "colors": {"fur": steel, "skin": "#3a414c", "chest": plate, "dark": "#20252c",
                                            "eye": glow, "eye_glow": True, "crown": plate}})
    t = an["torso"]
    body.add(box("ChestPlate", add(t, (0, -0.1, 1.0)), (1.6, 1.3, 0.3), plate, rot=(15, 0, 0)),
             ball("Core", add(t, (0, -0.1, 1.2)), (0.5, 0.5, 0.2), glow, unlit=True),
             box("BackPack", add(t, (0, 0.1, -0.95)), (1.5, 1.6, 0.5), plate, rot=(15, 0, 0)),
             mesh("ExhaustL", "cylinder", add(t, (-0.45, 1.0, -1.0)), (0.25, 0.35, 0.25), "#20252c"),
             mesh("ExhaustR", "cylinder", add(t, (0.45, 1.0, -1.0)), (0.25, 0.35, 0.25), "#20252c"))
    for s, sfx in ((-1, "L"), (1, "R")):
        arm = body.find("Arm" + sfx)
        arm.add(box("ShoulderPad" + sfx, (s * 0.2, 0.5, 0.0), (1.4, 0.5, 1.4), plate, rot=(0, 0, s * -18)),
                box("Gauntlet" + sfx, (s * 0.28, -an["reach"] * 0.78, 0.42), (1.05, 1.0, 1.05), plate),
                ball("GauntletLight" + sfx, (s * 0.28, -an["reach"] * 0.78, 0.97), (0.25, 0.25, 0.08), glow, unlit=True))
        body.find("Leg" + sfx).add(box("KneePad" + sfx, (0, -an["hip_h"] * 0.5, 0.7), (0.8, 0.65, 0.25), plate))
    head.add(box("Visor", (0, 0.45, 0.9), (0.95, 0.2, 0.12), glow, unlit=True),
             mesh("Antenna", "cylinder", (0.4, 1.3, 0.0), (0.06, 0.35, 0.06), "#20252c"),
             ball("AntennaTip", (0.4, 1.67, 0.0), 0.14, "#ff3b3b", unlit=True))
    return Creature("gorilla", "CyberGorilla", body, ("Head", mouth))


# ----------------------------------------------------------------------------------------------------
# Snakes: ~1 unit thick, ~6 long. Seg1..Seg3 chain back from the front of the body, the tail last.


def serpent(p):
    c = p["colors"]
    d = p.get("thick", 1.0)
    seg_len = p.get("seg_len", 1.35)
    body = pivot("Body", (0, 0, 0))
    y = d * 0.5
    bands = p.get("bands")  # list of colours repeated along the body

    def segment_meshes(i, length_, dd):
        out = [mesh("Segment%d" % i, "capsule", (0, 0, -length_ * 0.5), (dd, length_ * 0.5 + dd * 0.5, dd * 0.92),
                    c["main"], rot=(90, 0, 0)),
               box("BellyScales%d" % i, (0, -dd * 0.38, -length_ * 0.5), (dd * 0.6, dd * 0.12, length_ * 0.95), c["belly"])]
        if bands:
            n = p.get("bands_per_segment", 2)
            for j in range(n):
                col = bands[(i * n + j) % len(bands)]
                if col:
                    out.append(mesh("Band%d_%d" % (i, j), "cylinder", (0, 0.0, -length_ * (j + 0.5) / n),
                                    (dd * 1.04, length_ * 0.24 / n, dd * 0.96), col, rot=(90, 0, 0)))
        for j, (x, z) in enumerate(p.get("blotches", [])):
            out.append(ball("Blotch%d_%d" % (i, j), (x * dd * 0.35, dd * 0.35, -length_ * z), (dd * 0.4, dd * 0.2, dd * 0.5),
                            c["dark"]))
        for j in range(p.get("fins", 0)):
            out.append(horn("Fin%d_%d" % (i, j), (0, dd * 0.35, -length_ * (0.2 + 0.5 * j)),
                            (0, dd * 0.95, -length_ * (0.45 + 0.5 * j)), (0.08, length_ * 0.35), c["fin"]))
        return out

    # The front of the body rests on the ground and the neck rises to the head (the cobra's straight up).
    rise = p.get("rise", 0.7)
    front = (0, y, 0.8)
    neck_top = (0, y + rise, 0.8 + p.get("neck_reach", 0.7))
    body.add(seg("FrontBody", front, neck_top, d * 0.95, c["main"]))
    body.add(ball("Throat", add(front, (0, -d * 0.05, 0.05)), (d * 0.95, d * 0.9, d * 1.1), c["main"]))
    body.add(seg("NeckBelly", add(front, (0, -d * 0.1, d * 0.25)), add(neck_top, (0, -d * 0.05, d * 0.3)), d * 0.55, c["belly"]))
    # At rest the body lies in an S curve (yaw per segment) or in humps (pitch), which the clips sway.
    curve = p.get("curve", [(0, 20), (0, -40), (0, 40), (0, -35)])
    s3 = pivot("Seg3", (0, 0, -seg_len * 0.95), segment_meshes(3, seg_len, d * 0.84), rot=(curve[2][0], curve[2][1], 0))
    s2 = pivot("Seg2", (0, 0, -seg_len * 0.95), segment_meshes(2, seg_len, d * 0.92), rot=(curve[1][0], curve[1][1], 0))
    s1 = pivot("Seg1", front, segment_meshes(1, seg_len, d), rot=(curve[0][0], curve[0][1], 0))
    s1.add(s2)
    s2.add(s3)
    t1, t2 = tail((0, 0, -seg_len * 0.95), 1.3, 1.1, d * 0.8, c["main"], droop=-curve[3][0], rot_y=curve[3][1])
    s3.add(t1)
    if p.get("rattle"):
        t2.add(ball("Rattle", (0, 0, -1.1), 0.3, p["rattle"]))
    if p.get("fins"):
        t2.add(box("TailFin", (0, 0, -1.1), (0.08, 0.9, 0.7), c["fin"]))
    body.add(s1)

    hl = p.get("head_len", 1.0) * d
    skull = (0, d * 0.1, hl * 0.45)
    head_children = [
        ball("Skull", skull, (d * 1.1, d * 0.62, hl * 1.05), c["main"]),
        box("Snout", add(skull, (0, -d * 0.02, hl * 0.4)), (d * 0.7, d * 0.34, hl * 0.4), c["main"]),
        ball("HeadPattern", add(skull, (0, d * 0.2, -hl * 0.05)), (d * 0.75, d * 0.3, hl * 0.6), c.get("head_mark", c["dark"])),
    ]
    head_children += eyes(d * 0.42, skull[1] + d * 0.14, skull[2] + hl * 0.18, d * 0.2, c.get("eye", "#ffd000"))
    jaw = pivot("Jaw", add(skull, (0, -d * 0.2, -hl * 0.2)), [
        box("LowerJaw", (0, -d * 0.05, hl * 0.4), (d * 0.75, d * 0.16, hl * 0.9), c["belly"]),
        seg("Tongue", (0, 0, hl * 0.7), (0, -d * 0.02, hl * 1.25), (d * 0.08, d * 0.03), "#d62040"),
    ] + teeth("Fang", d * 0.22, d * 0.2, hl * 0.6, hl * 0.6, 1, d * 0.12, down=True))
    head_children.append(jaw)
    head = head_pivot(neck_top, head_children, skull, d * 0.6, rot=(p.get("head_tilt", 0), 0, 0))
    body.add(head)
    mouth = add(skull, (0, -d * 0.15, hl * 0.65))
    return body, head, mouth


def python_snake():
    body, head, mouth = serpent({"thick": 1.05, "blotches": [(-1, 0.3), (1, 0.7)], "rise": 0.8,
                                 "colors": {"main": "#4d8f3a", "belly": "#d9d49a", "dark": "#23461c", "eye": "#ffb000"}})
    return Creature("snake", "Python", body, ("Head", mouth))


def cobra():
    body, head, mouth = serpent({"thick": 0.85, "rise": 1.5, "neck_reach": 0.15, "head_len": 0.9, "head_tilt": 5,
                                 "curve": [(0, -30), (0, 55), (0, -50), (0, 40)],
                                 "bands": ["#3b2a1a", None],
                                 "colors": {"main": "#8a6a3a", "belly": "#e6cf9a", "dark": "#3b2a1a", "eye": "#ff4400",
                                            "head_mark": "#3b2a1a"}})
    # The hood: a wide flattened disc behind the head, with its eye marks.
    head.add(ball("Hood", (0, -0.35, -0.15), (2.1, 1.6, 0.25), "#8a6a3a"),
             ball("HoodInner", (0, -0.38, 0.0), (1.6, 1.2, 0.12), "#e6cf9a"),
             ball("HoodMarkL", (-0.42, -0.3, -0.3), (0.35, 0.35, 0.1), "#1e1510"),
             ball("HoodMarkR", (0.42, -0.3, -0.3), (0.35, 0.35, 0.1), "#1e1510"))
    return Creature("snake", "Cobra", body, ("Head", mouth))


def coral():
    body, head, mouth = serpent({"thick": 0.8, "seg_len": 1.5, "head_len": 0.9, "rise": 0.9,
                                 "curve": [(0, 32), (0, -60), (0, 60), (0, -50)],
                                 "bands": ["#f2d22a", "#111111", "#f2d22a", None], "bands_per_segment": 4,
                                 "colors": {"main": "#d8281e", "belly": "#f0a08a", "dark": "#111111", "eye": "#111111",
                                            "head_mark": "#111111"}})
    head.add(mesh("HeadBand", "cylinder", (0, 0.06, 0.1), (0.86, 0.1, 0.56), "#f2d22a", rot=(90, 0, 0)))
    return Creature("snake", "CoralSnake", body, ("Head", mouth))


def sea_serpent():
    body, head, mouth = serpent({"thick": 1.0, "fins": 2, "head_len": 1.15, "rise": 1.0,
                                 "curve": [(28, 8), (-56, -16), (56, 16), (-40, -8)],
                                 "colors": {"main": "#1f8f8a", "belly": "#bfe8d8", "dark": "#0f4f5a", "eye": "#f6ff4a",
                                            "fin": "#3fd0c0", "head_mark": "#0f4f5a"}})
    for s, sfx in ((-1, "L"), (1, "R")):
        head.add(horn("Horn" + sfx, (s * 0.3, 0.35, 0.2), (s * 0.55, 0.95, -0.45), 0.2, "#e8e0c0"))
        head.add(seg("Gill" + sfx, (s * 0.45, 0.1, 0.25), (s * 0.95, 0.25, -0.35), (0.04, 0.5), "#3fd0c0", prim="cone"))
        body.add(box("SideFin" + sfx, (s * 0.65, 0.25, 0.6), (0.7, 0.05, 0.45), "#3fd0c0", rot=(0, s * 30, s * -15)))
    head.add(horn("HeadFin", (0, 0.4, 0.5), (0, 0.9, -0.2), (0.06, 0.6), "#3fd0c0"))
    return Creature("snake", "SeaSerpent", body, ("Head", mouth))


# ----------------------------------------------------------------------------------------------------
# The prefab around a model.

ROSTER = [
    ("dino", "dino_00_trex", trex),
    ("dino", "dino_01_raptor", raptor),
    ("dino", "dino_02_triceratops", triceratops),
    ("dino", "dino_03_stegosaurus", stegosaurus),
    ("dino", "dino_04_brachiosaurus", brachiosaurus),
    ("dino", "dino_05_ankylosaurus", ankylosaurus),
    ("dino", "dino_06_spinosaurus", spinosaurus),
    ("dino", "dino_07_parasaurolophus", parasaurolophus),
    ("dino", "dino_08_pteranodon", pteranodon),
    ("dino", "dino_09_allosaurus_ver1_2", allosaurus),
    ("dino", "dino_10_dilophosaurus", dilophosaurus),
    ("dino", "dino_11_pachycephalosaurus", pachycephalosaurus),
    ("gorilla", "gorilla_00_silverback", silverback),
    ("gorilla", "gorilla_01_golden", golden),
    ("gorilla", "gorilla_02_dark", dark),
    ("gorilla", "gorilla_03_yeti", yeti),
    ("gorilla", "gorilla_04_cyber", cyber),
    ("snake", "snake_00_python", python_snake),
    ("snake", "snake_01_cobra", cobra),
    ("snake", "snake_02_coral", coral),
    ("snake", "snake_03_sea_serpent", sea_serpent),
]


def root_components(creature, body_collider):
    """Components of the creature's root object, in order. The game's creature components (controller,
    input, attacks...) belong in this list too."""
    return [
        # Frictionless, so that it slides along the buildings it walks into.
        {"type": "RigidBody", "mass": 50, "friction": 0, "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
        body_collider,
        {"type": "Animator", "controller": "anim/creature.json"},
    ] + controller_components(creature) + meal_components()


def meal_components():
    """The meals: the level scenes set the name lists (objects named as the people and animals they
    stand for, which lie outside the prefab)."""
    return [{"type": "Attack_on_Pedestrians", "forcedirection": "Up_Farward", "pushForce": 300}]


GROUND_LAYER = 8  # "Ground" in data/build.json
# World units per second at full request. The request follows the follow camera's forward, tilt included;
# the camera looks down on the creature at about 46 degrees, so on the ground it goes about 0.7 of this.
MAX_SPEED = {"dino": 44, "gorilla": 41, "snake": 36}
CLIMB_SPEED = 12  # flight's climb, world units per second: a colossal creature clears a house in a second


def controller_components(creature):
    """The creature controller and its input; the controller comes first, so a physics step's flight
    climb is on the body before the input's movement request. The level scenes set what lies outside
    the prefab (the on-screen controls, the tutorial objects)."""
    controller = {"type": "DinoController", "MaxSpeed": MAX_SPEED[creature.kind], "climbSpeed": CLIMB_SPEED,
                  "GroundLayer": 1 << GROUND_LAYER,
                  "Delay": 1, "Hit": "./AttackVolume", "Fire": "prefabs/fx/fire_attack.json", "point": "./FirePoint",
                  "fireFx": "./FirePoint/FireEffect"}
    if creature.kind == "gorilla":
        controller.update({"HammerPunch": "prefabs/fx/ground_punch.json", "ParticlePos": "."})
    return [controller, {"type": "DinoInput"}]


# The look and sound of each kind's three attacks (0 "attack", 1 "attack1" on the attack button,
# 2 "attack2"): the effect, the whoosh of the swing, the sound of the blow, how hard it is felt, and
# where it lands ("mouth", or a point in units of the body's half width and half length).
ATTACKS = {
    "dino": [("claw_swipe", "whoosh_fast", "impact_claw", 0.3, "mouth"),
             ("stomp", "whoosh_heavy", "impact_stomp", 0.6, (0, 0, 0.7)),
             ("slam", "whoosh_heavy", "impact_slam", 0.5, (1.3, 0, -1.0))],
    "gorilla": [("claw_swipe", "whoosh_fast", "impact_claw", 0.3, "mouth"),
                ("stomp", "whoosh_heavy", "impact_stomp", 0.7, (0, 0, 1.3)),
                ("slam", "whoosh_heavy", "impact_slam", 0.55, (0, 0, 1.0))],
    "snake": [("claw_swipe", "whoosh_fast", "impact_claw", 0.3, "mouth"),
              ("slam", "whoosh_heavy", "impact_slam", 0.55, (0, 0, 0.4)),
              ("slam", "whoosh_fast", "impact_slam", 0.45, (1.2, 0, -0.8))],
}


def fx_component(creature, mouth, height, half_w, half_l):
    """Footsteps by size (snakes slide: dust, a soft sound, no shake) and the attacks' effects."""
    big = height > 3.0
    if creature.kind == "snake":
        step = {"stepClip": "step_small", "stepVolume": 0.25, "stepShake": 0}
    else:
        step = {"stepClip": "step_large" if big else "step_small", "stepVolume": 0.7 if big else 0.5,
                "stepShake": 0.12 if big else 0.05}
    points = []
    for _, _, _, _, where in ATTACKS[creature.kind]:
        if where == "mouth":
            # Beside and above the mouth, where the follow camera behind sees it past the head.
            points.append([round(mouth[0] + half_w * 0.9, 3), round(mouth[1] + height * 0.2, 3),
                           round(mouth[2] + height * 0.15, 3)])
        else:
            points.append([round(where[0] * half_w, 3), 0, round(where[2] * half_l, 3)])
    attacks = ATTACKS[creature.kind]
    return dict({"type": "CreatureFx"}, **step, **{
        "StepDust": "prefabs/fx/step_dust.json", "footSpread": round(half_w * 0.5, 3),
        "AttackEffects": ["prefabs/fx/%s.json" % a[0] for a in attacks],
        "AttackWhooshClips": [a[1] for a in attacks], "AttackImpactClips": [a[2] for a in attacks],
        "AttackStrength": [a[3] for a in attacks], "AttackOffsets": points,
        "mouth": "./FirePoint", "ChompEffect": "prefabs/fx/chomp.json", "chompClip": "chomp",
        # A snake's mouth is low on a long body: its meal goes higher and its chomp is bigger.
        "mealReach": 1.6 if creature.kind == "snake" else 1})


def flight_pose(height, half_l):
    """Upright bodies (the apes) lean far into their flight, long ones a little."""
    upright = height > half_l * 2
    return {"type": "FlightPose", "pivot": "./Body/Flight", "lean": 55 if upright else 10}


def torso_collider(creature):
    """An upright capsule over the torso and legs, from the ground up, in the root's units."""
    lo, hi = [1e9] * 3, [-1e9] * 3
    for n, m in walk(creature.body):
        if not n.prim or n.name.startswith(("Tail", "Wing", "Membrane")):
            continue
        if any(n is x for x in _subtree(creature.body.find("Head"))):
            continue
        if any(n is x for x in _subtree(creature.body.find("Tail"))):
            continue
        for p in _prim_points(n.prim):
            w = mat_point(m, p)
            for i in range(3):
                lo[i], hi[i] = min(lo[i], w[i]), max(hi[i], w[i])
    # Keep it inside the silhouette: the legs' reach sideways and the highest spikes do not count fully.
    width, height, depth = (hi[0] - lo[0]) * 0.85, hi[1] * 0.92, (hi[2] - lo[2]) * 0.9
    level4 = ALLOSAURUS_SCALES[3] if creature.name == "AllosaurusVer1.2" else LEVEL_SCALES[creature.kind][3]
    radius = min(width, depth, MAX_BODY_WIDTH / level4) / 2
    height = max(height, 2 * radius)
    center = [(hi[0] + lo[0]) / 2, height / 2, (hi[2] + lo[2]) / 2]
    return {"type": "CapsuleCollider", "center": center, "radius": radius, "height": height}


def _subtree(node):
    out = []
    if node:
        for n, _ in walk(node):
            out.append(n)
    return out


def success_effect(radius, height):
    """A ring of bright stars and sparks around the creature, shown when a level is won."""
    fx = Node("SuccessEffect", active=False)
    for i in range(10):
        a = 2 * math.pi * i / 10
        y = height * (0.45 + 0.2 * math.sin(a * 3))
        size = radius * 0.16
        star = pivot("Star%d" % i, (math.sin(a) * radius, y, math.cos(a) * radius), [
            ball("Glow", (0, 0, 0), size, "#fff4a0", unlit=True),
            box("RayA", (0, 0, 0), (size * 2.2, size * 0.25, size * 0.25), "#ffd23a", unlit=True),
            box("RayB", (0, 0, 0), (size * 0.25, size * 2.2, size * 0.25), "#ffd23a", unlit=True),
        ], rot=(0, math.degrees(a), 45))
        fx.add(star)
    fx.add(mesh("Halo", "cylinder", (0, height * 1.05, 0), (radius * 0.9, 0.02 * radius, radius * 0.9), "#fff8c0",
                unlit=True))
    return fx


def emitter(**fields):
    """A particle emitter component: the fields as the ParticleEmitter takes them."""
    return dict({"type": "ParticleEmitter"}, **fields)


FIRE_PITCH = 13  # degrees below level


def fire_effect(height):
    """The flame jet before the mouth, shown while fire is breathed: a long stream that widens as it
    goes, with a white-hot core near the mouth, an orange body, red-brown edges and dark smoke
    rolling off its far end; flames splash where it lands (they ride on the glow that the breath
    component puts there), a glow lights the mouth and the place it reaches, and the fire's loop
    plays. Lengths follow the creature's height; the emitters scale with the creature."""
    reach = round(height * 3.6, 3)
    # Speeds that carry a particle to `share` of the reach over its life, against the drag.
    def speed(share, life, drag):
        return round(reach * share * drag / (1 - math.exp(-drag * life)), 2)
    r = lambda v: round(v, 3)
    def jet(name, share, life, drag, angle, size, colors, rate, additive=False, lift=0.0, spread=0.1):
        mid = speed(share, (life[0] + life[1]) / 2, drag)
        return Node(name, components=[emitter(
            rate=rate, lifetime=life, speed=[r(mid * (1 - spread)), r(mid * (1 + spread))], angle=angle,
            radius=r(height * 0.03), gravity=r(-height * lift), drag=drag, startSize=r(height * size[0]),
            endSize=r(height * size[1]), startColor=colors[0], endColor=colors[1],
            maxParticles=int(rate * life[1]) + 4, additive=additive)])
    # Aimed a little down and rising a little as it burns out: from the follow camera behind and above,
    # a stream aimed steeply down runs along the line of sight and shrinks to a ball, and one aimed
    # level and rising climbs up the picture behind the objective panel at its top.
    fx = Node("FireEffect", rot=(FIRE_PITCH, 0, 0), active=False, components=[
        {"type": "AudioSource", "clip": "fire_loop", "loop": True, "playOnAwake": False, "volume": 0.8},
        {"type": "FireBreath", "reach": reach, "glow": "./FirePoint/FireEffect/Glow",
         "loopSound": "./FirePoint/FireEffect",
         "jets": ["./FirePoint/FireEffect/" + n for n in ("Core", "Flame", "Edges", "Tongues", "Embers")]}])
    # Low drag, so that the particles spread evenly along the stream instead of piling up at its end.
    fx.add(jet("Core", 0.5, [0.22, 0.3], 0.3, 2, (0.1, 0.45), ("#fffbe8ff", "#ffd24080"), 130, True))
    # The body blends normally, so it reads over a bright sky as well as over the streets; the
    # additive core and tongues on it are what glows.
    fx.add(jet("Flame", 0.95, [0.5, 0.6], 0.3, 4, (0.12, 0.8), ("#ffd050ff", "#f0601890"), 170, lift=0.1))
    fx.add(jet("Edges", 1.0, [0.55, 0.7], 0.4, 8, (0.18, 1.0), ("#f07020b0", "#4a1c0c00"), 70, lift=0.4))
    fx.add(jet("Tongues", 0.8, [0.4, 0.55], 0.5, 6, (0.16, 0.7), ("#ffe070c0", "#ff5a1000"), 90, True, lift=0.2, spread=0.2))
    fx.add(jet("Embers", 1.0, [0.6, 0.9], 0.6, 12, (0.04, 0.02), ("#fff0a0ff", "#ff501800"), 30, True, 0.8, 0.25))
    fx.add(Node("MouthGlow", (0, 0, r(height * 0.2)), components=[
        {"type": "GlowLight", "color": "#ffa040", "intensity": 1.6, "range": r(height * 2.2)}]))
    # Where the stream lands (the breath component moves this node there each frame): the glow,
    # flames splashing back and out over what it licks, and dark smoke rolling up from it.
    glow = Node("Glow", (0, 0, reach), components=[
        {"type": "GlowLight", "color": "#ff8a30", "intensity": 2.6, "range": r(height * 3.2)}])
    glow.add(Node("Splash", rot=(0, 180, 0), components=[emitter(
        rate=60, lifetime=[0.35, 0.55], speed=[r(height * 0.8), r(height * 1.6)], angle=75,
        radius=r(height * 0.25), gravity=r(-height * 0.8), drag=1.5, startSize=r(height * 0.3),
        endSize=r(height * 0.9), startColor="#ffd058f0", endColor="#e0401000", maxParticles=40)]))
    glow.add(Node("SplashCore", components=[emitter(
        rate=40, lifetime=[0.2, 0.3], speed=[0, r(height * 0.3)], shape="sphere", radius=r(height * 0.15),
        startSize=r(height * 0.6), endSize=r(height * 1.1), startColor="#fff4d0e0", endColor="#ff902000",
        maxParticles=16, additive=True)]))
    glow.add(Node("Smoke", components=[emitter(
        rate=16, lifetime=[1.2, 1.7], speed=[r(height * 0.6), r(height * 1.0)], axis="up", angle=30,
        radius=r(height * 0.4), gravity=r(-height * 0.9), drag=0.8, startSize=r(height * 0.3),
        endSize=r(height * 1.6), startColor="#2a242070", endColor="#5a544e00", maxParticles=30)]))
    fx.add(glow)
    return fx


def build(creature):
    k = creature.scale_factor * SIZE[creature.kind]
    resize(creature.body, k)
    lo, hi = bounds(creature.body)
    height = hi[1]
    half_w = max(abs(lo[0]), abs(hi[0]))
    half_l = max(abs(lo[2]), abs(hi[2]))
    node_name, local = creature.mouth
    mouth = point_in_root(creature.body, node_name, mul(local, k))
    # Flight turns the model about its middle: a pivot there carries everything Body held.
    middle = (0, height * 0.5, 0)
    flight = pivot("Flight", middle, [c for c in creature.body.children])
    for c in flight.children:
        c.pos = sub(c.pos, middle)
    creature.body.children = [flight]

    collider = torso_collider(creature)

    # Attack box: before the mouth, about the head's size (a gorilla's reach is its arms' length).
    reach = height * (0.5 if creature.kind == "gorilla" else 0.45)
    attack = Node("AttackVolume", mouth, components=[
        {"type": "BoxCollider", "enabled": False, "isTrigger": True, "center": [0, 0, reach * 0.5],
         "size": [reach * 1.2, reach, reach]}])
    fire_point = Node("FirePoint", mouth)
    fire_point.add(fire_effect(height))
    # The follow camera frames the creature by this point's height over the feet: long, low creatures
    # (snakes) are framed by their length.
    camera = Node("CameraTarget", (0, max(height * 0.95, half_l * 0.8), -half_l * 0.25))
    radius = max(half_w, half_l * 0.7) * 1.15

    components = root_components(creature, collider) + [fx_component(creature, mouth, height, half_w, half_l),
                                                        flight_pose(height, half_l)]
    root = Node(creature.name, tag="Player", layer="Creature", components=components)
    root.add(creature.body, success_effect(radius, height), attack, fire_point, camera)
    return root


# ----------------------------------------------------------------------------------------------------
# Output: readable JSON, one line per leaf object.


def _num(v):
    r = round(v, 3)
    if r == 0:
        r = 0.0
    return int(r) if r == int(r) else r


def _val(v):
    if isinstance(v, float):
        return _num(v)
    if isinstance(v, (list, tuple)):
        return [_val(x) for x in v]
    if isinstance(v, dict):
        return {k: _val(x) for k, x in v.items()}
    return v


def node_json(n):
    d = {"name": n.name}
    if n.tag:
        d["tag"] = n.tag
    if n.layer:
        d["layer"] = n.layer
    if not n.active:
        d["active"] = False
    if any(abs(v) > 1e-9 for v in n.pos):
        d["position"] = _val(list(n.pos))
    if any(abs(v) > 1e-9 for v in n.rot):
        d["rotation"] = _val(list(n.rot))
    if n.scale is not None:
        s = _val(list(n.scale))
        d["scale"] = s[0] if s[0] == s[1] == s[2] else s
    if n.components:
        d["components"] = _val(n.components)
    if n.children:
        d["children"] = [node_json(c) for c in n.children]
    return d


def generate():
    files = {}
    for kind, stem, fn in ROSTER:
        creature = fn()
        assert creature.kind == kind, stem
        files[stem + ".json"] = generated.dumps(node_json(build(creature))) + "\n"
    return files


def lineup(kind, first=0, last=99):
    """A scene with the kind's creatures (carousel positions first..last) in a row at their level-4 size,
    in carousel order from the left, turned a little to the camera."""
    entries = [(stem, fn()) for k, stem, fn in ROSTER if k == kind][first:last + 1]
    objects = []
    x = 0.0
    placed = []
    for stem, c in entries:
        scale = ALLOSAURUS_SCALES[3] if c.name == "AllosaurusVer1.2" else LEVEL_SCALES[kind][3]
        lo, hi = bounds(c.body)
        k = c.scale_factor * SIZE[kind] * scale
        width = max(hi[0] - lo[0], (hi[2] - lo[2]) * (0.8 if kind == "snake" else 0.55)) * k + 4
        placed.append((stem, c.name, scale, x + width / 2, hi[1] * k))
        x += width
    mid = x / 2
    tallest = max(p[4] for p in placed)
    for stem, name, scale, px, _ in placed:
        objects.append({"prefab": "prefabs/creatures/%s.json" % stem, "name": name, "position": [_num(px - mid), 0, 0],
                        "rotation": [0, 150, 0], "scale": scale, "set": {"RigidBody.isKinematic": True}})
    dist = max(x * 0.8, tallest * 3)
    return {"scene": "CreatureLineup", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, _num(tallest * 0.9), _num(-dist)],
         "rotation": [_num(math.degrees(math.atan2(tallest * 0.4, dist))), 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 40, "far": 2000, "clearColor": "#8ec5f0"}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
        {"name": "Ground", "scale": [_num(x / 5), 1, _num(x / 5)],
         "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#9cc07a"}]},
    ] + objects}


def main(argv):
    if "--lineup" in argv:
        i = argv.index("--lineup")
        path, kind = argv[i + 1], argv[i + 2] if len(argv) > i + 2 else "dino"
        first, last = (int(v) for v in argv[i + 3].split("-")) if len(argv) > i + 3 else (0, 99)
        with open(path, "w") as f:
            json.dump(lineup(kind, first, last), f, indent=1)
        return 0
    return generated.run(argv, OUT_DIR, generate, "creature prefabs")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
