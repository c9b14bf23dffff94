#!/usr/bin/env python3
"""The two cities and everything in them, as prefab data built from primitives.

    python3 tools/gen_city.py            # writes data/prefabs/city/**
    python3 tools/gen_city.py --check    # fails if a committed file differs from what it makes, is
                                         # missing, or lies there although nothing here makes it
    python3 tools/gen_city.py --stats    # prints what each city holds

The committed files are what the game loads; this script makes them reproducible. Edit here, run the
script, commit both.

What it writes (paths under data/prefabs/city/):

  env1_city.json, env2_city.json   the cities, one prefab each; a level scene places one at the origin
  buildings/env1_*.json            ENV1 bright toon buildings; buildings/env2_*.json grey urban, taller
  vehicles/                        car variants, the wreck that replaces a smashed car
  props/                           tree, barrel, gas cylinder, box, bus stop, street light, electricity
                                   pole, umbrella, gas pipeline, wooden and metal fence, corn, brick wall,
                                   mailbox
  targets/                         radiation bus and radiation building (trefoil signs, green glow)
  people/ animals/ enemies/        the models (ragdoll-ready limbs named as the animation clips want)
  demo.json                        the tutorial's demo beacon (tag "demo")
  ../frontend/env1_view.json, env2_view.json   what the menus show of the cities: their drawn parts only

Game components. Each prefab kind builds its component list in one function below (the section
"Component lists"); the lines marked `# GAME:` are where the city's game components go (Building, Cars,
Tree..., NavMeshMovement, EnemyAI, missionSuccess...). Props and buildings are prefabs, so their game
components go into the prefab files. People, animals and enemies are *walkers* written inline in the
city (their model is a prefab child named "Model") because their components point at objects of the
city: the route, the patrol path, the ragdoll model. Inside a prefab "./X" resolves from the prefab's
root, which for an inline walker is the city, so `person_components(route=...)` gets paths such as
"./Routes/Route07".

City hierarchy (the same in both cities):

  Environment                             the city's sky, ambient light and fog (one per scene)
  Ground (tag "Ground", layer "Ground")   the only ground collider: a box whose top is y = 0
  Bounds/                                 invisible walls at the edge of the ground
  Streets/Asphalt, Sidewalks, Yards, Markings
  Buildings/BuildingNN                    MeshCollider + NavObstacle; some carry a disabled RotationTween
  Parks/, Farm/                           fields, fences, corn, barn
  Props/<Kind>/...                        parked cars, trees, barrels, boxes, bus stops, lights, poles...
  People/PersonNN/Man|Woman               walkers (tag "Male"/"Female"); route Routes/RouteNN/P0..Pn
  Animals/AnimalNN/Cow|Sheep|Pig|LittleDino   walkers; route AnimalRoutes/RouteNN/P0..Pn
  Enemies/EnemyN                          tag "Enemy"; patrol path Patrols/PatrolN/P0..Pn; child OrbitCamera
  Leveling0..Leveling4                    inactive radiation-signal groups (1 bus | 2 buses | 1 building |
                                          2 buildings | 2 buildings + 1 bus)
  Demo                                    tag "demo", near SpawnPoint1
  SpawnPoints/SpawnPoint1..SpawnPoint10   open ground, one per level number

Walkers share a name per kind ("Man", "Woman", "Cow"...): the creature's eating lists match eaten
objects by name, so one list entry named "Cow" stands for every cow. Their parents (PersonNN, AnimalNN)
keep the paths unique.

Physics: props and buildings are static colliders on their root (no rigid body until hit); walkers and
enemies carry kinematic bodies so that the creature's contacts and the enemies' triggers see them;
brick walls also have a trigger volume for enemies. Buildings have only their root's mesh collider, so
switching it off lets a falling building sink through the ground.

Sizes: people are about 2 units tall, cars 4.5 long, the creature 13-20 tall at level 1. ENV1 buildings
rise 11 to 55 units, ENV2 buildings 12 to 60 (a level-1 creature reaches a third of the tallest). Roads
are 14 wide with 5 m sidewalks raised to y = 0.2; people walk 1.8 m from the lot edge, street furniture
stands at the curb side (3.7 m and more).
"""

import copy
import json
import math
import os
import random
import sys

import generated

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "data", "prefabs", "city")
PREFIX = "prefabs/city/"
# Files under OUT_DIR kept by hand (the explosions the buildings and targets spawn): --check leaves them.
HAND_WRITTEN = {"fx/building_explosion.json", "fx/radiation_explosion.json"}

ROAD = 14.0  # road width
WALK = 5.0  # sidewalk width
WALK_TOP = 0.2  # sidewalk surface height
PATH_D = 1.8  # people walk this far out from the lot edge
CURB_D = 4.2  # street furniture stands this far out from the lot edge
GROUND_HALF = 180.0  # the ground is 360 x 360
OUTER = 1400.0  # the country round the city goes on this far, well past where the fog hides it
CITY_HALF = 150.0

# ----------------------------------------------------------------------------------------------------
# Small helpers for objects and components


def num(x, digits=3):
    v = round(float(x), digits)
    return 0.0 if v == 0 else v


def vec(v, digits=3):
    return [num(x, digits) for x in v]


def node(name, pos=None, rot=None, scale=None, components=None, children=None, tag=None, layer=None,
         active=True):
    d = {"name": name}
    if tag:
        d["tag"] = tag
    if layer is not None:
        d["layer"] = layer
    if not active:
        d["active"] = False
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        d["position"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        d["rotation"] = vec(rot)
    if scale is not None:
        d["scale"] = num(scale, 4) if isinstance(scale, (int, float)) else vec(scale, 6)
    if components:
        d["components"] = components
    if children:
        d["children"] = children
    return d


def instance(prefab, name, pos=None, rot=None, scale=None, sets=None, components=None, tag=None):
    d = {"prefab": PREFIX + prefab, "name": name}
    if tag:
        d["tag"] = tag
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        d["position"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        d["rotation"] = vec(rot)
    if scale is not None:
        d["scale"] = vec(scale, 6)
    if sets:
        d["set"] = sets
    if components:
        d["components"] = components
    return d


renderer = generated.renderer


def part(name, mesh, pos, scale, color, rot=None, unlit=False):
    return node(name, pos=pos, rot=rot, scale=scale, components=[renderer(mesh, color, unlit)])


def box(name, pos, size, color, rot=None, unlit=False):
    return part(name, "box", pos, size, color, rot, unlit)


def cyl(name, pos, diameter, height, color, rot=None, unlit=False):
    """A cylinder of this height (the primitive is 2 tall) and diameter (a number or (dx, dz))."""
    dx, dz = (diameter, diameter) if isinstance(diameter, (int, float)) else diameter
    return part(name, "cylinder", pos, [dx, height / 2.0, dz], color, rot, unlit)


def ball(name, pos, size, color, unlit=False):
    s = [size] * 3 if isinstance(size, (int, float)) else size
    return part(name, "sphere", pos, s, color, None, unlit)


def capsule(name, pos, diameter, height, color, rot=None):
    dx, dz = (diameter, diameter) if isinstance(diameter, (int, float)) else diameter
    return part(name, "capsule", pos, [dx, height / 2.0, dz], color, rot)


def cone(name, pos, diameter, height, color, rot=None, unlit=False):
    dx, dz = (diameter, diameter) if isinstance(diameter, (int, float)) else diameter
    return part(name, "cone", pos, [dx, height, dz], color, rot, unlit)


def pivot(name, pos, children, rot=None):
    return node(name, pos=pos, rot=rot, children=children)


def box_collider(center, size, trigger=False):
    c = {"type": "BoxCollider", "center": vec(center), "size": vec(size)}
    if trigger:
        c["isTrigger"] = True
    return c


def capsule_collider(center, radius, height, direction=1):
    c = {"type": "CapsuleCollider", "center": vec(center), "radius": num(radius), "height": num(height)}
    if direction != 1:
        c["direction"] = direction
    return c


def kinematic_body():
    return {"type": "RigidBody", "isKinematic": True, "useGravity": False}


def rotation_tween(angles, period):
    return {"type": "RotationTween", "enabled": False, "angles": vec(angles), "period": period}



# ----------------------------------------------------------------------------------------------------
# Component lists, one function per prefab kind. The game components go at the `# GAME:` marks.


def building_components():
    """Buildings: the root is scaled to the building's box (feet at y = 0), so the mesh collider and the
    obstacle are unit boxes raised by half. Disabling the mesh collider lets the building sink."""
    return [
        {"type": "MeshCollider", "mesh": "box", "center": [0, 0.5, 0]},
        {"type": "NavObstacle", "size": [1, 1, 1], "center": [0, 0.5, 0]},
        {"type": "Building", "Score": 3.5, "BuildingExplosionEffect": "prefabs/city/fx/building_explosion.json"},
    ]


def building_tween():
    """Added per building in the city to the ones that shake when hit (disabled until then)."""
    return rotation_tween([1.5, 0, 1.5], 0.25)


def radiation_bus_components():
    """The bus target needs all three of its tween, kinematic body and mesh collider."""
    return [
        kinematic_body(),
        {"type": "MeshCollider", "mesh": "box", "center": [0, 0.5, 0]},
        rotation_tween([2, 0, 3], 0.3),
        {"type": "missionSuccess", "BuildingExplosionEffect": "prefabs/city/fx/radiation_explosion.json"},
    ]


def radiation_building_components():
    return [
        kinematic_body(),
        {"type": "MeshCollider", "mesh": "box", "center": [0, 0.5, 0]},
        {"type": "NavObstacle", "size": [1, 1, 1], "center": [0, 0.5, 0]},
        rotation_tween([1.5, 0, 2], 0.3),
        {"type": "missionSuccess1", "BuildingExplosionEffect": "prefabs/city/fx/radiation_explosion.json"},
    ]


def blob_shadow(radius, ground=0.0):
    return {"type": "BlobShadow", "radius": num(radius), "ground": num(ground)}


def car_components(length, width, height):
    return [
        box_collider([0, height / 2, 0], [width, height, length]),
        blob_shadow(length * 0.55, 0.06),
        {"type": "Cars", "score": 1, "ExplodedCar": "prefabs/city/vehicles/wreck.json"},
    ]


def wreck_components(length, width, height):
    # Spawned where a car was; it settles under physics and stays.
    return [box_collider([0, height / 2, 0], [width, height, length]), {"type": "RigidBody", "mass": 3},
            blob_shadow(length * 0.5, 0.06)]


def tree_components(height):
    return [
        box_collider([0, height / 2, 0], [1.6, height, 1.6]),
        {"type": "Tree", "score": 0.5},
    ]


def barrel_components():
    return [
        box_collider([0, 0.6, 0], [0.9, 1.2, 0.9]),
        {"type": "Barrel", "score": 0.5, "GasCyclinder": "prefabs/city/props/gas_cylinder.json",
         "fire": "prefabs/fx/fire.json"},
    ]


def gas_cylinder_components():
    # Spawned in a barrel's place and falls: it comes with its own body.
    return [capsule_collider([0, 0.8, 0], 0.35, 1.6), {"type": "RigidBody", "mass": 2}]


def box_components(size):
    return [
        box_collider([0, size / 2, 0], [size, size, size]),
        {"type": "Box", "score": 0.3},
    ]


def busstop_components():
    return [
        box_collider([0, 1.4, 0], [4.2, 2.8, 1.8]),
        {"type": "Busstop"},
    ]


def streetlight_components():
    return [
        box_collider([0, 3.5, 0], [0.5, 7, 0.5]),
        {"type": "StreetLightpole", "score": 0.1},
    ]


def electricity_pole_components():
    return [
        box_collider([0, 5, 0], [0.6, 10, 0.6]),
        {"type": "Electricitypole"},
    ]


def umbrella_components():
    return [
        box_collider([0, 1.3, 0], [1.2, 2.6, 1.2]),
        {"type": "Embralla"},
    ]


def gas_pipeline_components():
    return [
        box_collider([0, 1.0, 0], [8.4, 2.0, 1.2]),
        {"type": "GasPipeline", "score": 0.5},
    ]


def wood_fence_components():
    return [
        box_collider([0, 0.7, 0], [8.0, 1.4, 0.3]),
        {"type": "WoodFence", "score": 0.2},
    ]


def metal_fence_components():
    return [
        box_collider([0, 1.1, 0], [5.0, 2.2, 0.3]),
        {"type": "MetalFence", "score": 0.2},
    ]


def corn_components():
    return [
        box_collider([0, 1.1, 0], [0.7, 2.2, 0.7]),
        {"type": "corn", "score": 0.1},
    ]


def brick_wall_components():
    # The trigger round the wall is how an enemy walking by brings it down.
    return [
        box_collider([0, 1.1, 0], [6.0, 2.2, 0.6]),
        box_collider([0, 1.3, 0], [6.8, 2.6, 2.0], trigger=True),
        {"type": "NavObstacle", "size": [6.0, 2.2, 0.6], "center": [0, 1.1, 0]},
        {"type": "wallHited", "Score": 0.5},
    ]


def mailbox_components():
    return [
        box_collider([0, 0.7, 0], [0.7, 1.4, 0.7]),
        # GAME: mailbox component (sound "mailbox")
    ]


def person_components(gender, route, model):
    """On the walker "Man"/"Woman" in the city. `route`: "./Routes/RouteNN"; `model`: the ragdoll
    model child ("./People/PersonNN/Man/Model"). Kinematic so that the creature's contact and an
    enemy's trigger both see it while it is moved by its agent."""
    del gender
    return [
        {"type": "Animator", "controller": "anim/person.json"},
        {"type": "NavAgent", "speed": 3, "radius": 0.4, "angularSpeed": 360},
        kinematic_body(),
        capsule_collider([0, 1.05, 0], 0.4, 2.1),
        blob_shadow(0.55, WALK_TOP),
        # The agent walks the route; the fright state of anim/person.json starts the cries.
        {"type": "NavMeshMovement", "MovingPoints": route, "PedsRagdoll": model, "pointCount": 0,
         "targetSwitchDistance": 7, "LookRadius": 30, "AIsoundDelay": 3},
    ]


def person_model_components():
    """On the person's model (the object a person's PedsRagdoll names)."""
    limbs = ["./Body", "./Body/Head", "./Body/ArmL", "./Body/ArmR", "./LegL", "./LegR"]
    return [
        {"type": "Ragdoll", "limbs": limbs},
        {"type": "StairDismount"},
    ]


def animal_components(kind, route, size):
    del kind
    w, h, l = size
    return [
        {"type": "Animator", "controller": "anim/animal.json"},
        {"type": "NavAgent", "speed": 2, "radius": max(w, l) * 0.4, "angularSpeed": 240},
        kinematic_body(),
        box_collider([0, h / 2, 0], [w, h, l]),
        blob_shadow(max(w, l) * 0.6, 0.1),
        # Animals have no ragdoll model and no fright state, so they never cry. Pens are small: a
        # waypoint counts as reached nearer than in the streets, so that none is skipped.
        {"type": "NavMeshMovement", "MovingPoints": route, "pointCount": 0, "targetSwitchDistance": 3,
         "LookRadius": 30, "AIsoundDelay": 4},
    ]


def enemy_components(kind, patrol, solid, catch):
    """On the enemy in the city. `patrol`: "./Patrols/PatrolN"; `solid`: (center, size) of its body;
    `catch`: (center, size) of the trigger volume that catches the creature and passers-by."""
    del kind
    # The enemy and its patrol share their number; the orbit camera is the enemy's child. The name lists
    # (animals, Pedestrians, Dinos, Players) point at the level scene's objects and are set there.
    enemy = "./Enemies/Enemy" + patrol.rsplit("Patrol", 1)[1]
    return [
        {"type": "Animator", "controller": "anim/enemy.json"},
        kinematic_body(),
        box_collider(catch[0], catch[1], trigger=True),
        box_collider(solid[0], solid[1]),
        {"type": "PathFollower", "path": patrol, "speed": 4, "loop": True, "turnSpeed": 90},
        blob_shadow(max(solid[1][0], solid[1][2]) * 0.45, 0.06),
        {"type": "EnemyAI", "camera": enemy + "/OrbitCamera"},
    ]


def demo_components():
    # Solid: the creature's body must touch it (a contact, not a trigger).
    return [box_collider([0, 2.5, 0], [6, 5, 6]), {"type": "TutorialBeacon", "glow": "./Glow"}]


def ground_components():
    return [box_collider([0, -0.5, 0], [10, 1, 10])]


# ----------------------------------------------------------------------------------------------------
# Palettes

ENV1 = {
    "name": "ENV1",
    "ground": "#74c94a", "park": "#7fd651", "asphalt": "#4a5264", "sidewalk": "#d9dde3",
    "yard": "#a5e07a", "line": "#ffd23f", "zebra": "#ffffff", "soil": "#a0703f", "pasture": "#a8dc6c",
    "water": "#4fc3f7", "walls": ["#ff7a6b", "#ffca28", "#4fc3f7", "#7bd67f", "#ba68c8", "#ff8a65",
                                  "#fff176", "#4db6ac", "#f06292", "#9575cd", "#ffb74d", "#aed581"],
    "cars": ["#e53935", "#1e88e5", "#fdd835", "#43a047", "#fb8c00", "#8e24aa", "#00acc1", "#f06292",
             "#ffffff"],
    "leaf": ["#4caf50", "#66bb6a", "#7cb342", "#43a047"],
    "country": "#86c95a", "fields": ["#c9d86a", "#a3d36b", "#e2c46a", "#9fc25a", "#b98a5a", "#74b84e"],
    "hills": ["#6fb553", "#7fbf5e", "#5fa64a"],
    # The fog is the sky's colour, so the land fades into the sky and no end of the world shows.
    "sky": "#a9dcff", "ambient": "#8a93a8", "fog": "#a9dcff", "fog_range": (160, 460),
}

ENV2 = {
    "name": "ENV2",
    "ground": "#7d8279", "park": "#6f8f5c", "asphalt": "#393c42", "sidewalk": "#a9abad",
    "yard": "#8c8f92", "line": "#dcdcdc", "zebra": "#e6e6e6", "soil": "#7a5c3e", "pasture": "#8aa56a",
    "water": "#5d7f94", "walls": ["#8e9399", "#a3a3a3", "#6d7278", "#b5b0a8", "#7c7f86", "#9a8f85",
                                  "#5f646b", "#c0bdb6", "#84786e"],
    "glass": ["#4b5a6b", "#3c4654", "#56677a", "#455263", "#5a6470"],
    "brick": ["#8d4f3a", "#7a4536", "#9a5b44", "#6e4a3e"],
    "cars": ["#2f3640", "#dcdde1", "#718093", "#40739e", "#8c7ae6", "#44bd32", "#c23616", "#353b48",
             "#f5f6fa", "#e1b12c"],
    "leaf": ["#5d7a4a", "#4f6b3f", "#6b8757"],
    "country": "#7f8a6e", "fields": ["#8f9a6a", "#a19a72", "#7a8a5e", "#948466", "#6e7e58"],
    "hills": ["#6b7a5e", "#76826a", "#627056"], "sand": "#c8bc98", "sea": "#4f6f85",
    "sky": "#b0b9c1", "ambient": "#7d828a", "fog": "#b0b9c1", "fog_range": (130, 460),
}

# ----------------------------------------------------------------------------------------------------
# Buildings and targets: the root is scaled to the building's box so that its unit mesh collider fits;
# the child "Model" undoes that scale so the parts are written in metres.


class Model:
    def __init__(self, size):
        self.size = size  # (w, h, d): the collider box, feet at y = 0
        self.parts = []

    def add(self, *parts):
        self.parts.extend(parts)
        return self


def with_head_column(target, height=17.0, width=3.0):
    """A colossal creature's head passes high over a bus: an unseen column over the bus (in its local
    units, 17 of them stand about 56 m, 3 of them span about 8 m) reaches up to the head that strikes it,
    and out to a long neck's head held off by its body. The bus's layer lets the creature pass through."""
    target["children"].append(node("HeadHeight", layer="Props", components=[
        {"type": "BoxCollider", "center": [0, height / 2, 0], "size": [width, height, 1]}]))
    return target


def scaled_root(name, model, components):
    w, h, d = model.size
    inner = node("Model", scale=[1.0 / w, 1.0 / h, 1.0 / d], children=model.parts)
    return node(name, scale=[w, h, d], components=components, children=[inner])


def bands(m, w, d, y0, y1, step, thick, color, grow=0.2, name="Band"):
    """Window bands round the building: one box per floor, a little larger than the walls."""
    i, y = 0, y0
    while y <= y1 + 1e-6:
        m.add(box("%s%d" % (name, i), [0, y, 0], [w + grow, thick, d + grow], color))
        i += 1
        y += step


def gable(name, eaves, size, rot, pitch, color):
    """A gable roof: a box turned 45 degrees (a diamond whose upper faces are the roof), flattened
    by `pitch` in a parent so that the slopes are gentler than 45 degrees."""
    return node(name, pos=[0, eaves, 0], scale=[1, pitch, 1], children=[box("Slopes", [0, 0, 0], size, color, rot=rot)])


# Each building maker returns (model, stretchable); stretchable buildings may be scaled non-uniformly
# (they have no turned parts), the others only uniformly.

def env1_house():
    w, d, wall = 14.0, 12.0, 9.0
    s, pitch = (d + 1.0) / math.sqrt(2), 0.62
    m = Model((w, wall + pitch * (d + 1.0) / 2, d))
    m.add(box("Walls", [0, wall / 2, 0], [w, wall, d], "#ffd54f"),
          gable("Roof", wall, [w + 1.0, s, s], [45, 0, 0], pitch, "#e53935"),
          box("WindowsLow", [0, 2.8, 0], [w + 0.15, 1.6, d + 0.15], "#bfe9ff"),
          box("WindowsHigh", [0, 6.4, 0], [w + 0.15, 1.6, d + 0.15], "#bfe9ff"),
          box("Door", [2.5, 1.4, d / 2 + 0.08], [1.8, 2.8, 0.2], "#8d5524"),
          box("Chimney", [-4, wall + 2.6, -1.5], [1.4, 3.4, 1.4], "#b0524a"))
    return m, False


def env1_shop():
    w, d, h = 18.0, 14.0, 11.0
    m = Model((w, h + 0.6, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#81d4fa"),
          box("ShopWindow", [0, 2.3, d / 2 + 0.08], [w - 4, 3.2, 0.2], "#d6f4ff"),
          box("Door", [w / 2 - 1.6, 1.5, d / 2 + 0.1], [1.8, 3.0, 0.2], "#5d4037"),
          box("Awning", [0, 4.6, d / 2 + 1.0], [w - 2, 0.25, 2.4], "#ff5252", rot=[18, 0, 0]),
          box("AwningTrim", [0, 4.2, d / 2 + 2.15], [w - 2, 0.5, 0.12], "#ffffff"),
          box("Sign", [0, 6.3, d / 2 + 0.2], [10, 1.6, 0.3], "#ffee58", unlit=True),
          box("WindowsUp", [0, 8.6, 0], [w + 0.15, 1.7, d + 0.15], "#bfe9ff"),
          box("Parapet", [0, h + 0.3, 0], [w + 0.4, 0.6, d + 0.4], "#ffffff"))
    return m, False


def env1_apartment():
    w, d, h = 18.0, 16.0, 26.0
    m = Model((w, h + 2.0, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#ffab91"))
    bands(m, w, d, 4.0, 24.0, 4.0, 1.7, "#c7ecff")
    m.add(box("Door", [0, 1.5, d / 2 + 0.08], [2.6, 3.0, 0.2], "#6d4c41"),
          box("Roof", [0, h + 0.4, 0], [w + 0.6, 0.8, d + 0.6], "#ffffff"),
          cyl("Tank", [4, h + 1.4, -3], 2.4, 2.0, "#90a4ae"))
    return m, True


def env1_tower():
    w, d, h = 16.0, 16.0, 38.0
    m = Model((w, h + 7.0, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#ce93d8"))
    bands(m, w, d, 4.5, 36.0, 4.5, 2.0, "#b3e5fc")
    m.add(box("Crown", [0, h + 1.5, 0], [11, 3, 11], "#ffffff"),
          cone("Spire", [0, h + 5.0, 0], 3.0, 4.0, "#ffca28"))
    return m, True


def env1_roundtower():
    dia, h = 16.0, 30.0
    m = Model((dia, h + 9.0, dia))
    m.add(cyl("Walls", [0, h / 2, 0], dia, h, "#80cbc4"))
    for i, y in enumerate((5.0, 11.0, 17.0, 23.0)):
        m.add(cyl("Band%d" % i, [0, y, 0], dia + 0.2, 1.8, "#d6f4ff"))
    m.add(cone("Roof", [0, h + 4.5, 0], dia + 1.5, 9.0, "#e53935"),
          box("Door", [0, 1.5, dia / 2], [2.4, 3.0, 0.6], "#6d4c41"))
    return m, False


def env1_stepped():
    m = Model((20.0, 32.0, 18.0))
    m.add(box("Walls", [0, 7, 0], [20, 14, 18], "#a5d6a7"),
          box("Band0", [0, 4, 0], [20.2, 2, 18.2], "#c7ecff"),
          box("Band1", [0, 9.5, 0], [20.2, 2, 18.2], "#c7ecff"),
          box("Middle", [0, 19, 0], [14, 10, 13], "#fff59d"),
          box("Band2", [0, 19, 0], [14.2, 2, 13.2], "#c7ecff"),
          box("Top", [0, 28, 0], [9, 8, 9], "#ffab91"),
          box("Band3", [0, 28.5, 0], [9.2, 2, 9.2], "#c7ecff"),
          box("Door", [0, 1.5, 9.08], [3, 3, 0.2], "#6d4c41"))
    return m, True


def env1_cafe():
    w, d, h = 16.0, 16.0, 9.0
    m = Model((w, h + 1.2, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#f48fb1"),
          box("Glass", [0, 2.4, 0], [w + 0.15, 3.2, d + 0.15], "#e1f5fe"),
          box("Trim", [0, 4.3, 0], [w + 0.3, 0.5, d + 0.3], "#ffffff"),
          box("WindowsUp", [0, 6.6, 0], [w + 0.15, 1.6, d + 0.15], "#bfe9ff"),
          box("Rail", [0, h + 0.6, 0], [w + 0.2, 1.2, d + 0.2], "#ffffff"),
          box("Deck", [0, h + 0.05, 0], [w - 1, 0.3, d - 1], "#8d6e63"))
    return m, True


def env1_barn():
    w, d, wall = 16.0, 22.0, 9.0
    s, pitch = (w + 1.0) / math.sqrt(2), 0.7
    m = Model((w, wall + pitch * (w + 1.0) / 2, d))
    m.add(box("Walls", [0, wall / 2, 0], [w, wall, d], "#c62828"),
          gable("Roof", wall, [s, s, d + 1.0], [0, 0, 45], pitch, "#5d4037"),
          box("Door", [0, 3.2, d / 2 + 0.08], [6, 6.4, 0.2], "#ffffff"),
          box("DoorX", [0, 3.2, d / 2 + 0.2], [0.5, 7.5, 0.1], "#c62828", rot=[0, 0, 40]),
          box("Loft", [0, 10.6, d / 2 + 0.08], [2.0, 1.6, 0.2], "#ffffff"))
    return m, False


def env1_silo():
    dia, h = 7.0, 20.0
    m = Model((dia, h + 3.5, dia))
    m.add(cyl("Walls", [0, h / 2, 0], dia, h, "#b0bec5"),
          cyl("Ring0", [0, 6, 0], dia + 0.2, 0.5, "#78909c"),
          cyl("Ring1", [0, 13, 0], dia + 0.2, 0.5, "#78909c"),
          ball("Dome", [0, h, 0], [dia, 7, dia], "#cfd8dc"))
    return m, False


def env2_glass_tower():
    w, h = 16.0, 64.0
    m = Model((w, h + 10.0, w))
    m.add(box("Walls", [0, h / 2, 0], [w - 0.8, h, w - 0.8], "#4b5a6b"))
    for i, (x, z) in enumerate(((1, 1), (1, -1), (-1, 1), (-1, -1))):
        m.add(box("Pillar%d" % i, [x * (w / 2 - 0.5), h / 2, z * (w / 2 - 0.5)], [1.2, h, 1.2], "#b8bcc2"))
    bands(m, w - 0.8, w - 0.8, 16.0, 48.0, 16.0, 0.8, "#b8bcc2", name="Floor")
    m.add(box("Crown", [0, h + 1.0, 0], [w + 0.4, 2.0, w + 0.4], "#9ea3a8"),
          box("Plant", [2, h + 4, -2], [7, 4, 7], "#777c82"),
          cyl("Antenna", [-4, h + 6, 4], 0.4, 8, "#c8c8c8"))
    return m, True


def env2_office():
    w, d, h = 18.0, 16.0, 44.0
    m = Model((w, h + 4.0, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#9a9da1"))
    bands(m, w, d, 5.0, 37.0, 8.0, 3.6, "#3c4654")
    m.add(box("Roof", [0, h + 0.5, 0], [w + 0.6, 1.0, d + 0.6], "#6d7278"),
          box("Plant", [-3, h + 2.5, 2], [6, 3, 5], "#80858b"),
          box("Lobby", [0, 2.0, d / 2 + 0.1], [8, 4.0, 0.3], "#28313b"))
    return m, True


def env2_apartment():
    w, d, h = 16.0, 14.0, 34.0
    m = Model((w, h + 5.0, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#8a7f76"))
    bands(m, w, d, 4.0, 30.0, 5.2, 2.0, "#515c68")
    m.add(box("Cornice", [0, h + 0.4, 0], [w + 0.8, 0.8, d + 0.8], "#6b625b"),
          cyl("Tank", [3, h + 2.6, -2], 3.0, 3.2, "#6e5a48"),
          cone("TankRoof", [3, h + 4.5, -2], 3.4, 1.0, "#4a3d33"),
          box("Door", [0, 1.5, d / 2 + 0.08], [2.4, 3.0, 0.2], "#2e2a27"))
    return m, True


def env2_highrise():
    m = Model((20.0, 84.0, 20.0))
    m.add(box("Walls", [0, 20, 0], [20, 40, 20], "#a3a3a3"))
    bands(m, 20, 20, 5.0, 37.0, 8.0, 2.5, "#3c4654", name="BandA")
    m.add(box("Middle", [0, 51, 0], [15, 22, 15], "#b5b0a8"))
    bands(m, 15, 15, 44.0, 60.0, 8.0, 2.5, "#3c4654", name="BandB")
    m.add(box("Top", [0, 69, 0], [10, 14, 10], "#c0bdb6"),
          box("BandC", [0, 70, 0], [10.2, 3, 10.2], "#3c4654"),
          cyl("Spire", [0, 80, 0], 0.8, 8, "#d0d0d0"))
    return m, True


def env2_slab():
    w, d, h = 22.0, 12.0, 30.0
    m = Model((w, h + 1.0, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#7c7f86"),
          box("Glass", [0, h / 2 + 1.5, 0], [w + 0.1, h - 5, d + 0.1], "#5b6b7a"))
    for i in range(6):
        x = -w / 2 + 1.0 + i * (w - 2.0) / 5
        m.add(box("Fin%d" % i, [x, h / 2, 0], [0.8, h, d + 0.6], "#a9acb0"))
    m.add(box("Roof", [0, h + 0.5, 0], [w + 0.6, 1.0, d + 0.8], "#5f646b"))
    return m, True


def env2_warehouse():
    w, d, h = 22.0, 18.0, 12.0
    m = Model((w, h + 2.0, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#7d8186"),
          box("Stripe", [0, 8.5, 0], [w + 0.1, 0.6, d + 0.1], "#c9a227"),
          box("RollerDoor", [-4, 3.0, d / 2 + 0.08], [7, 6, 0.2], "#5a5e63"),
          box("Door", [5, 1.4, d / 2 + 0.08], [1.6, 2.8, 0.2], "#3f4347"),
          box("Vent0", [-5, h + 1.0, 0], [3, 2, 3], "#9da1a6"),
          box("Vent1", [5, h + 1.0, 0], [3, 2, 3], "#9da1a6"))
    return m, True


def env2_brick():
    w, d, h = 14.0, 14.0, 20.0
    m = Model((w, h + 1.0, d))
    m.add(box("Walls", [0, h / 2, 0], [w, h, d], "#8d4f3a"))
    bands(m, w, d, 3.5, 17.5, 3.5, 1.4, "#d8d2c4")
    m.add(box("Cornice", [0, h + 0.5, 0], [w + 0.8, 1.0, d + 0.8], "#c9c1b0"),
          box("Door", [0, 1.4, d / 2 + 0.08], [2.2, 2.8, 0.2], "#3b2a22"))
    return m, True


def trefoil(name, pos, rot, size, plate=False):
    """The radiation sign: a yellow disc with three black blades (on a black plate where the sign
    would vanish against yellow paint), all unlit. It faces its local +Z."""
    k = size
    parts = [cyl("Disc", [0, 0, 0.05], 1.6 * k, 0.04, "#ffd600", rot=[90, 0, 0], unlit=True)]
    if plate:
        parts.insert(0, box("Plate", [0, 0, 0], [1.8 * k, 1.8 * k, 0.06], "#111111", unlit=True))
    for i, a in enumerate((0, 120, 240)):
        r = math.radians(a)
        c = 0.44 * k
        # A flattened cone reads as a triangle; its apex (local +Y) points at the centre.
        parts.append(cone("Blade%d" % i, [c * math.sin(r), c * math.cos(r), 0.09], [0.78 * k, 0.03],
                          0.62 * k, "#111111", rot=[0, 0, 180 - a], unlit=True))
    return node(name, pos=pos, rot=rot, children=parts)


def radiation_bus():
    w, h, l = 2.6, 3.3, 10.0
    m = Model((w, h, l))
    m.add(box("Body", [0, 1.0, 0], [w, 1.4, l], "#ffcc00"),
          box("Hazard0", [0, 0.45, 0], [w + 0.04, 0.3, l + 0.02], "#111111"),
          box("Hazard1", [0, 1.55, 0], [w + 0.04, 0.2, l + 0.02], "#111111"),
          box("Windows", [0, 2.2, 0], [w - 0.05, 1.0, l - 0.3], "#39ff6a", unlit=True),
          box("Roof", [0, 2.95, 0], [w, 0.5, l], "#ffcc00"),
          box("Front", [0, 2.2, l / 2 - 0.05], [w - 0.3, 1.0, 0.12], "#1b5e20"),
          cyl("AxleF", [0, 0.5, 3.2], 1.0, w + 0.1, "#222222", rot=[0, 0, 90]),
          cyl("AxleB", [0, 0.5, -3.2], 1.0, w + 0.1, "#222222", rot=[0, 0, 90]),
          ball("Beacon", [0, 3.4, 2.5], [0.7, 0.5, 0.7], "#39ff6a", unlit=True),
          trefoil("SignL", [-w / 2 - 0.04, 1.8, -1.2], [0, -90, 0], 0.95, plate=True),
          trefoil("SignR", [w / 2 + 0.04, 1.8, -1.2], [0, 90, 0], 0.95, plate=True),
          trefoil("SignTop", [0, 3.23, -1.5], [-90, 0, 0], 1.25, plate=True),
          trefoil("SignBack", [0, 2.0, -l / 2 - 0.04], [0, 180, 0], 0.9, plate=True))
    return m


def radiation_building():
    w, h = 20.0, 18.0
    m = Model((w, h + 5.0, w))
    m.add(box("Walls", [0, h / 2, 0], [w, h, w], "#a9afb5"),
          box("HazardY", [0, 0.8, 0], [w + 0.2, 1.6, w + 0.2], "#ffcc00"),
          box("HazardB", [0, 1.8, 0], [w + 0.22, 0.4, w + 0.22], "#111111"),
          box("Glow0", [0, 10.0, 0], [w + 0.2, 1.4, w + 0.2], "#39ff6a", unlit=True),
          box("Glow1", [0, 14.0, 0], [w + 0.2, 1.4, w + 0.2], "#39ff6a", unlit=True),
          box("Parapet", [0, h + 0.4, 0], [w + 0.4, 0.8, w + 0.4], "#5f666d"),
          cyl("Vent", [5, h + 2.0, 5], 3.4, 4.0, "#8a9096"),
          cyl("VentGlow", [5, h + 4.05, 5], 2.8, 0.12, "#39ff6a", unlit=True),
          box("Door", [0, 2.2, w / 2 + 0.1], [4, 4.4, 0.2], "#37474f"))
    for i, (x, z, yaw) in enumerate(((0, w / 2, 0), (w / 2, 0, 90), (0, -w / 2, 180), (-w / 2, 0, 270))):
        m.add(trefoil("Sign%d" % i, [x * 1.008, 5.6, z * 1.008], [0, yaw, 0], 2.6))
    m.add(trefoil("SignRoof", [-5.5, h + 0.85, -5.5], [-90, 0, 0], 4.0))
    # The reactor's stack rises from the middle of the roof to where the tallest heads are.
    top = RADIATION_STACK_TOP
    m.add(cyl("Stack", [0, (h + top) / 2, 0], 4.4, top - h, "#8a9096"),
          cyl("StackGlow", [0, top - 3.0, 0], 4.8, 2.0, "#39ff6a", unlit=True))
    return m


RADIATION_STACK_TOP = 56.0  # over the head of the tallest-necked creature at its largest
# The stack's collider is wider than the stack (4.4): a head over the roof, held off by a body against
# the wall, strikes it a little before it meets the stack itself.
RADIATION_STACK_REACH = 10.0


def with_stack_column(target):
    """The stack is a solid part of the target: a head that comes over the roof strikes it."""
    w, h, _ = radiation_building().size
    width = RADIATION_STACK_REACH / w
    target["children"].append(node("Stack", layer="Buildings", components=[
        {"type": "BoxCollider", "center": [0, RADIATION_STACK_TOP / 2 / h, 0],
         "size": [width, RADIATION_STACK_TOP / h, width]}]))
    return target


# Which palette recolours a building's "Walls" (the glass towers' walls are their glass).
WALL_PALETTE = {"env2_glass_tower": "glass", "env2_brick": "brick"}

BUILDINGS = {
    "env1_house": env1_house, "env1_shop": env1_shop, "env1_apartment": env1_apartment,
    "env1_tower": env1_tower, "env1_roundtower": env1_roundtower, "env1_stepped": env1_stepped,
    "env1_cafe": env1_cafe, "env1_barn": env1_barn, "env1_silo": env1_silo,
    "env2_glass_tower": env2_glass_tower, "env2_office": env2_office, "env2_apartment": env2_apartment,
    "env2_highrise": env2_highrise, "env2_slab": env2_slab, "env2_warehouse": env2_warehouse,
    "env2_brick": env2_brick,
}

# ----------------------------------------------------------------------------------------------------
# Vehicles and props (root at the feet, unscaled, facing +Z)

CAR_KINDS = {
    # kind: (length, width, height)
    "sedan": (4.6, 2.0, 1.75), "hatchback": (3.9, 1.9, 1.75), "van": (5.0, 2.1, 2.25),
    "pickup": (5.2, 2.1, 1.9), "taxi": (4.6, 2.0, 1.75),
}


def car(kind):
    l, w, h = CAR_KINDS[kind]
    body = {"taxi": "#fbc02d"}.get(kind, "#e53935")
    glass = "#263238"
    parts = [cyl("AxleF", [0, 0.38, l * 0.31], 0.76, w + 0.08, "#212121", rot=[0, 0, 90]),
             cyl("AxleB", [0, 0.38, -l * 0.31], 0.76, w + 0.08, "#212121", rot=[0, 0, 90]),
             box("Lights", [0, 0.8, l / 2 + 0.02], [w - 0.4, 0.22, 0.06], "#fff9c4", unlit=True)]
    if kind == "van":
        parts += [box("Body", [0, 1.3, 0], [w, 1.9, l], body),
                  box("Glass", [0, 1.75, l * 0.3], [w + 0.04, 0.7, l * 0.36], glass)]
    elif kind == "pickup":
        parts += [box("Body", [0, 0.8, 0], [w, 0.9, l], body),
                  box("Glass", [0, 1.55, l * 0.12], [w - 0.1, 0.7, l * 0.3], glass),
                  box("Bed", [0, 1.15, -l * 0.28], [w - 0.2, 0.12, l * 0.4], "#424242")]
    else:
        cabin = 0.52 if kind == "hatchback" else 0.45
        zc = -l * 0.1 if kind == "hatchback" else -l * 0.04
        parts += [box("Body", [0, 0.75, 0], [w, 0.8, l], body),
                  box("Glass", [0, 1.4, zc], [w - 0.12, 0.5, l * cabin], glass),
                  box("Roof", [0, h - 0.05, zc], [w - 0.1, 0.1, l * cabin + 0.1], body)]
    if kind == "taxi":
        parts.append(box("TaxiSign", [0, h + 0.12, 0], [0.8, 0.25, 0.3], "#ffffff", unlit=True))
    return node("Car_" + kind, components=car_components(l, w, h), children=parts)


def wreck():
    # A car crushed from above: the roof caved in onto a squashed, buckled body, the bonnet and the
    # boot folded up, the doors bowed out, shattered glass, a bent axle, scorched paint. The paint (the
    # parts coloured as "Body") is the smashed car's own, scorched, when the wreck takes its place.
    l, w, h = 4.6, 2.1, 1.0
    paint, scorch, glass = "#8e2a22", "#2b2320", "#b7d3de"
    parts = [box("Body", [0, 0.45, 0], [w - 0.1, 0.55, l - 0.2], paint, rot=[2, 0, 4]),
             box("Sill", [0, 0.2, 0], [w - 0.2, 0.16, l - 0.5], scorch),
             box("Bonnet", [0.05, 0.82, l * 0.33], [w - 0.2, 0.12, l * 0.3], paint, rot=[-14, 6, -5]),
             box("Boot", [-0.05, 0.8, -l * 0.36], [w - 0.25, 0.12, l * 0.24], paint, rot=[12, -4, 6]),
             box("Roof", [0.1, 0.86, -0.1], [w - 0.35, 0.1, l * 0.4], scorch, rot=[5, 3, -9]),
             box("Pillar", [-0.75, 0.8, 0.75], [0.1, 0.3, 0.12], scorch, rot=[0, 0, 35]),
             box("DoorL", [-w / 2 + 0.02, 0.5, 0.1], [0.1, 0.5, l * 0.42], paint, rot=[0, 4, -16]),
             box("DoorR", [w / 2 - 0.02, 0.45, -0.2], [0.1, 0.45, l * 0.38], paint, rot=[0, -6, 20]),
             box("Dent", [0.45, 0.76, 0.6], [0.7, 0.08, 0.8], scorch, rot=[0, 25, 10]),
             box("Windscreen", [0, 0.78, 0.75], [w - 0.5, 0.06, 0.5], glass, rot=[-30, 4, -6]),
             box("Shard1", [0.7, 0.06, 1.9], [0.35, 0.04, 0.25], glass, rot=[0, 30, 0]),
             box("Shard2", [-1.25, 0.06, 0.3], [0.3, 0.04, 0.35], glass, rot=[0, -20, 0]),
             box("Shard3", [1.2, 0.06, -1.2], [0.25, 0.04, 0.3], glass, rot=[0, 50, 0]),
             box("Bumper", [0.3, 0.3, l / 2 - 0.05], [w - 0.4, 0.18, 0.14], "#3a3a3a", rot=[0, 8, -18]),
             cyl("AxleF", [0, 0.3, 1.4], 0.6, w + 0.05, "#111111", rot=[0, 0, 84]),
             cyl("AxleB", [0.05, 0.28, -1.4], 0.56, w, "#111111", rot=[0, 12, 97]),
             box("Ember", [-0.3, 0.9, 1.2], [0.6, 0.1, 0.7], "#ff7043", unlit=True)]
    return node("Wreck", components=wreck_components(l, w, h), children=parts)


def tree(kind):
    if kind == "round":
        h = 7.0
        parts = [cyl("Trunk", [0, 1.6, 0], 0.6, 3.2, "#8d6e63"),
                 ball("Crown", [0, 4.9, 0], [4.4, 4.8, 4.4], "#4caf50")]
    elif kind == "pine":
        h = 8.5
        parts = [cyl("Trunk", [0, 1.0, 0], 0.5, 2.0, "#795548"),
                 cone("Crown", [0, 3.8, 0], 4.0, 4.6, "#2e7d32"),
                 cone("CrownTop", [0, 6.4, 0], 2.8, 3.6, "#388e3c")]
    else:  # plane tree of the grey city
        h = 9.0
        parts = [cyl("Trunk", [0, 2.2, 0], 0.55, 4.4, "#6d6359"),
                 ball("Crown", [0, 6.2, 0], [4.6, 4.2, 4.6], "#5d7a4a")]
    return node("Tree_" + kind, components=tree_components(h), children=parts)


def barrel():
    return node("Barrel", components=barrel_components(), children=[
        cyl("Drum", [0, 0.6, 0], 0.84, 1.2, "#e53935"),
        cyl("Ring0", [0, 0.35, 0], 0.88, 0.08, "#37474f"),
        cyl("Ring1", [0, 0.85, 0], 0.88, 0.08, "#37474f"),
        cyl("Lid", [0, 1.21, 0], 0.7, 0.02, "#b71c1c")])


def gas_cylinder():
    return node("GasCylinder", components=gas_cylinder_components(), children=[
        capsule("Tank", [0, 0.8, 0], 0.6, 1.6, "#e0e0e0"),
        cyl("Band", [0, 1.2, 0], 0.62, 0.15, "#d32f2f"),
        cyl("Valve", [0, 1.68, 0], 0.2, 0.2, "#9e9e9e"),
        box("Handle", [0, 1.8, 0], [0.4, 0.06, 0.06], "#616161")])


def crate():
    s = 1.2
    return node("Box", components=box_components(s), children=[
        box("Crate", [0, s / 2, 0], [s, s, s], "#c69c6d"),
        box("Plank0", [0, s / 2, 0], [s + 0.04, 0.16, s + 0.04], "#8d6e4a"),
        box("Plank1", [0, s / 2, 0], [0.16, s + 0.04, s + 0.04], "#8d6e4a")])


def busstop():
    return node("BusStop", components=busstop_components(), children=[
        box("Roof", [0, 2.7, 0], [4.2, 0.15, 1.8], "#eceff1"),
        box("Back", [0, 1.45, -0.8], [4.0, 2.3, 0.08], "#90caf980"),
        box("PostL", [-2.0, 1.35, -0.8], [0.12, 2.7, 0.12], "#546e7a"),
        box("PostR", [2.0, 1.35, -0.8], [0.12, 2.7, 0.12], "#546e7a"),
        box("Bench", [0, 0.5, -0.45], [3.0, 0.12, 0.5], "#8d6e63"),
        box("Sign", [2.3, 2.4, 0.6], [0.7, 0.7, 0.08], "#1e88e5", unlit=True),
        box("SignPost", [2.3, 1.2, 0.6], [0.08, 2.4, 0.08], "#546e7a")])


def streetlight():
    return node("StreetLight", components=streetlight_components(), children=[
        cyl("Pole", [0, 3.3, 0], 0.22, 6.6, "#455a64"),
        box("Arm", [0, 6.5, 0.7], [0.12, 0.12, 1.5], "#455a64"),
        box("Lamp", [0, 6.35, 1.35], [0.45, 0.2, 0.7], "#fff59d", unlit=True)])


def electricity_pole():
    parts = [cyl("Pole", [0, 5, 0], 0.36, 10, "#7b5e44"),
             box("Crossarm", [0, 9.1, 0], [3.0, 0.2, 0.2], "#6d4c41")]
    for i, x in enumerate((-1.3, 0, 1.3)):
        parts.append(cyl("Insulator%d" % i, [x, 9.4, 0], 0.14, 0.4, "#eceff1"))
    return node("ElectricityPole", components=electricity_pole_components(), children=parts)


def umbrella():
    return node("Umbrella", components=umbrella_components(), children=[
        cyl("Pole", [0, 1.2, 0], 0.08, 2.4, "#eeeeee"),
        cone("Canopy", [0, 2.45, 0], 3.0, 0.7, "#ff7043"),
        cyl("Table", [0, 0.75, 0], 1.0, 0.06, "#ffffff"),
        cyl("Foot", [0, 0.37, 0], 0.12, 0.74, "#bdbdbd")])


def gas_pipeline():
    return node("GasPipeline", components=gas_pipeline_components(), children=[
        cyl("Pipe", [0, 1.3, 0], 0.9, 8.4, "#fbc02d", rot=[0, 0, 90]),
        cyl("FlangeL", [-3.9, 1.3, 0], 1.15, 0.25, "#9e9e9e", rot=[0, 0, 90]),
        cyl("FlangeR", [3.9, 1.3, 0], 1.15, 0.25, "#9e9e9e", rot=[0, 0, 90]),
        box("SupportL", [-2.5, 0.45, 0], [0.3, 0.9, 1.0], "#616161"),
        box("SupportR", [2.5, 0.45, 0], [0.3, 0.9, 1.0], "#616161")])


def wood_fence():
    return node("WoodFence", components=wood_fence_components(), children=[
        box("PostL", [-3.9, 0.7, 0], [0.24, 1.4, 0.24], "#8d6e63"),
        box("PostR", [3.9, 0.7, 0], [0.24, 1.4, 0.24], "#8d6e63"),
        box("RailTop", [0, 1.15, 0], [8.0, 0.18, 0.1], "#a1887f"),
        box("RailLow", [0, 0.6, 0], [8.0, 0.18, 0.1], "#a1887f")])


def metal_fence():
    return node("MetalFence", components=metal_fence_components(), children=[
        cyl("PostL", [-2.4, 1.1, 0], 0.12, 2.2, "#78909c"),
        cyl("PostR", [2.4, 1.1, 0], 0.12, 2.2, "#78909c"),
        box("Mesh", [0, 1.1, 0], [4.8, 2.0, 0.03], "#b0bec599")])


def corn():
    return node("Corn", components=corn_components(), children=[
        cyl("Stalk", [0, 1.0, 0], 0.12, 2.0, "#7cb342"),
        box("Leaves", [0, 1.2, 0], [1.1, 0.08, 0.3], "#8bc34a", rot=[0, 35, 25]),
        capsule("Cob", [0.16, 1.35, 0], 0.2, 0.55, "#ffd54f", rot=[0, 0, -20])])


def brick_wall():
    return node("BrickWall", components=brick_wall_components(), children=[
        box("Wall", [0, 1.0, 0], [6.0, 2.0, 0.5], "#b5543c"),
        box("Course0", [0, 0.7, 0], [6.02, 0.06, 0.52], "#8e3b29"),
        box("Course1", [0, 1.4, 0], [6.02, 0.06, 0.52], "#8e3b29"),
        box("Cap", [0, 2.1, 0], [6.2, 0.2, 0.64], "#d7ccc8")])


def mailbox():
    return node("Mailbox", components=mailbox_components(), children=[
        box("Post", [0, 0.45, 0], [0.12, 0.9, 0.12], "#37474f"),
        box("Box", [0, 1.05, 0], [0.5, 0.45, 0.7], "#1565c0"),
        cyl("Top", [0, 1.28, 0], [0.5, 0.5], 0.7, "#1565c0", rot=[90, 0, 0]),
        box("Flag", [0.28, 1.25, 0.1], [0.04, 0.3, 0.12], "#e53935")])


def demo_beacon():
    return node("Demo", tag="demo", components=demo_components(), children=[
        cyl("Pad", [0, 0.12, 0], 9.0, 0.24, "#ffeb3b", unlit=True),
        cyl("PadInner", [0, 0.16, 0], 6.0, 0.24, "#ff9800", unlit=True),
        box("Pillar", [0, 2.5, 0], [2.0, 5.0, 2.0], "#ffffff"),
        box("Light", [0, 5.2, 0], [2.4, 0.5, 2.4], "#ffeb3b", unlit=True),
        cone("Arrow", [0, 9.0, 0], 3.0, 3.0, "#ff5722", rot=[180, 0, 0], unlit=True),
        box("ArrowTail", [0, 11.5, 0], [1.0, 2.4, 1.0], "#ff5722", unlit=True),
        # The follow camera looks over the creature's back, which hides the beacon straight ahead (and
        # the HUD's top row covers what rises above it): while the tutorial waits for it, a gate of
        # glowing posts either side of the path shows beside the creature, and a tall beam marks it.
        node("Glow", children=[
            cyl("Beam", [0, 30.0, 0], 1.4, 60.0, "#ffeb3b70", unlit=True),
            cyl("PostLeft", [-12.0, 8.0, 0], 2.4, 16.0, "#ffd740d0", unlit=True),
            cone("PostLeftTop", [-12.0, 17.6, 0], 4.0, 3.2, "#ff5722", rot=[180, 0, 0], unlit=True),
            cyl("PostRight", [12.0, 8.0, 0], 2.4, 16.0, "#ffd740d0", unlit=True),
            cone("PostRightTop", [12.0, 17.6, 0], 4.0, 3.2, "#ff5722", rot=[180, 0, 0], unlit=True)])])


# ----------------------------------------------------------------------------------------------------
# People, animals, enemies: models whose part names are the ones the animation clips move
# (data/anim/clips.json). The models have no colliders: the walker in the city carries them.

PERSON_LOOKS = {
    # name: (gender, shirt, trousers, skin, hair)
    "male_a": ("Male", "#1e88e5", "#37474f", "#f1c27d", "#4e342e"),
    "male_b": ("Male", "#43a047", "#5d4037", "#c68642", "#212121"),
    "female_a": ("Female", "#e91e63", "#3949ab", "#f1c27d", "#6d4c41"),
    "female_b": ("Female", "#ffb300", "#6a1b9a", "#8d5524", "#1b1b1b"),
}


def person(look):
    gender, shirt, trousers, skin, hair = PERSON_LOOKS[look]
    female = gender == "Female"
    hip_y = 0.98
    torso_w = 0.38 if female else 0.44
    head = [ball("Face", [0, 0.17, 0], 0.32, skin)]
    if female:
        head.append(ball("Hair", [0, 0.16, -0.06], [0.36, 0.44, 0.34], hair))
    else:
        head.append(box("Hair", [0, 0.3, -0.02], [0.33, 0.1, 0.33], hair))

    def arm(side, x):
        return pivot("Arm" + side, [x, 0.62, 0], [capsule("Sleeve", [0, -0.29, 0], 0.13, 0.62, shirt)])

    body = [box("Torso", [0, 0.3, 0], [torso_w, 0.66, 0.25], shirt),
            pivot("Head", [0, 0.66, 0], head),
            arm("L", -(torso_w / 2 + 0.07)), arm("R", torso_w / 2 + 0.07)]
    if female:
        body.insert(0, cone("Skirt", [0, -0.08, 0], [0.62, 0.5], 0.5, trousers))

    def leg(side, x):
        return pivot("Leg" + side, [x, hip_y, 0], [capsule("Leg", [0, -0.47, 0], 0.17, 0.96, trousers)])

    children = [leg("L", -0.1), leg("R", 0.1), pivot("Body", [0, hip_y, 0], body)]
    return node("Person_" + look, scale=1.05, components=person_model_components(), children=children)


ANIMAL_SIZES = {"Cow": (1.1, 1.8, 2.4), "Sheep": (1.1, 1.4, 1.5), "Pig": (0.9, 1.0, 1.5),
                "LittleDino": (0.8, 1.5, 1.8)}


def quad_legs(xs, zs, hip, length, dia, color):
    legs = []
    for zname, z in (("F", zs[0]), ("B", zs[1])):
        for xname, x in (("L", -xs), ("R", xs)):
            legs.append(pivot("Leg" + zname + xname, [x, hip, z],
                              [box("Leg", [0, -length / 2, 0], [dia, length, dia], color)]))
    return legs


def tail(pos, length, dia, color):
    # Pointing back and down from its pivot so that turning about Y swishes it.
    return pivot("Tail", pos, [box("Tail", [0, -length * 0.35, -length * 0.35], [dia, length, dia], color,
                                   rot=[45, 0, 0])])


def animal(kind):
    if kind == "Cow":
        parts = quad_legs(0.36, (0.75, -0.75), 0.9, 0.9, 0.24, "#f5f5f5")
        parts += [pivot("Body", [0, 1.25, 0], [
                      box("Barrel", [0, 0, 0], [1.05, 0.8, 2.0], "#fafafa"),
                      box("Spot0", [0.2, 0.12, 0.35], [1.08, 0.45, 0.6], "#212121"),
                      box("Spot1", [-0.25, -0.05, -0.5], [1.08, 0.4, 0.45], "#212121")]),
                  pivot("Head", [0, 1.5, 1.0], [
                      box("Skull", [0, 0, 0.3], [0.55, 0.55, 0.7], "#fafafa"),
                      box("Muzzle", [0, -0.12, 0.68], [0.48, 0.3, 0.16], "#f8bbd0"),
                      box("Horns", [0, 0.32, 0.15], [0.9, 0.1, 0.1], "#fff8e1")]),
                  tail([0, 1.55, -1.0], 0.8, 0.08, "#424242")]
    elif kind == "Sheep":
        parts = quad_legs(0.3, (0.4, -0.4), 0.6, 0.6, 0.14, "#263238")
        parts += [pivot("Body", [0, 0.95, 0], [ball("Wool", [0, 0, 0], [1.1, 0.9, 1.4], "#f5f1e6"),
                                                ball("WoolTop", [0, 0.3, -0.1], [0.8, 0.5, 0.9], "#fffdf6")]),
                  pivot("Head", [0, 1.15, 0.6], [box("Face", [0, 0, 0.22], [0.34, 0.4, 0.45], "#263238"),
                                                  box("Ears", [0, 0.1, 0.1], [0.6, 0.1, 0.12], "#263238")]),
                  tail([0, 1.0, -0.68], 0.3, 0.16, "#f5f1e6")]
    elif kind == "Pig":
        parts = quad_legs(0.25, (0.45, -0.45), 0.42, 0.42, 0.16, "#f48fb1")
        parts += [pivot("Body", [0, 0.72, 0], [capsule("Belly", [0, 0, 0], [0.8, 0.72], 1.45, "#f8a5c2",
                                                       rot=[90, 0, 0])]),
                  pivot("Head", [0, 0.78, 0.7], [box("Face", [0, 0, 0.12], [0.55, 0.5, 0.4], "#f8a5c2"),
                                                  cyl("Snout", [0, -0.06, 0.36], 0.3, 0.12, "#ec7fa6",
                                                      rot=[90, 0, 0]),
                                                  box("Ears", [0, 0.3, 0.05], [0.6, 0.1, 0.15], "#ec7fa6")]),
                  tail([0, 0.85, -0.78], 0.25, 0.08, "#ec7fa6")]
    else:  # LittleDino: a small biped; its short arms are the front legs of the clips
        green, belly = "#7cb342", "#dcedc8"
        parts = []
        for side, x in (("L", -0.18), ("R", 0.18)):
            parts.append(pivot("LegB" + side, [x, 0.78, -0.05], [
                capsule("Thigh", [0, -0.36, 0], [0.2, 0.25], 0.76, green),
                box("Foot", [0, -0.74, 0.1], [0.18, 0.08, 0.32], "#558b2f")]))
        parts += [pivot("Body", [0, 0.95, 0], [
                      ball("Torso", [0, 0, 0], [0.62, 0.62, 1.0], green),
                      ball("Belly", [0, -0.08, 0.1], [0.5, 0.45, 0.7], belly),
                      box("Stripes", [0, 0.24, -0.05], [0.3, 0.18, 0.7], "#33691e")]),
                  pivot("Head", [0, 1.22, 0.45], [box("Skull", [0, 0.05, 0.22], [0.34, 0.32, 0.52], green),
                                                   box("Eyes", [0, 0.14, 0.28], [0.36, 0.08, 0.1], "#212121")])]
        for side, x in (("L", -0.24), ("R", 0.24)):
            parts.append(pivot("LegF" + side, [x, 1.0, 0.32], [box("Arm", [0, -0.12, 0.05], [0.08, 0.3, 0.08],
                                                                  green)]))
        parts.append(pivot("Tail", [0, 1.0, -0.45], [cone("Tail", [0, 0, -0.55], [0.36, 0.3], 1.1, green,
                                                          rot=[-90, 0, 0])]))
    return node("Animal_" + kind, scale=1.2, children=parts)


def robot():
    """An armoured soldier-robot about 9 units tall with a cannon arm."""
    olive, dark, plate = "#5b6b3a", "#37402a", "#7d8c55"
    legs = []
    for side, x in (("L", -0.95), ("R", 0.95)):
        legs.append(pivot("Leg" + side, [x, 4.0, 0], [
            box("Thigh", [0, -1.0, 0], [0.9, 2.0, 1.0], dark),
            box("Shin", [0, -2.9, 0.1], [1.1, 1.9, 1.2], olive),
            box("Foot", [0, -3.8, 0.3], [1.3, 0.4, 1.9], dark)]))
    arm_l = pivot("ArmL", [-2.0, 2.7, 0], [box("Shoulder", [0, 0, 0], [1.1, 1.0, 1.3], plate),
                                            box("Arm", [0, -1.3, 0], [0.75, 2.0, 0.85], olive),
                                            box("Fist", [0, -2.55, 0], [0.95, 0.8, 0.95], dark)])
    arm_r = pivot("ArmR", [2.0, 2.7, 0], [box("Shoulder", [0, 0, 0], [1.1, 1.0, 1.3], plate),
                                           box("Arm", [0, -1.3, 0], [0.75, 2.0, 0.85], olive),
                                           cyl("Cannon", [0, -2.3, 0.7], 0.55, 2.0, dark, rot=[90, 0, 0]),
                                           box("Muzzle", [0, -2.3, 1.75], [0.3, 0.3, 0.1], "#ff6d00",
                                               unlit=True)])
    head = pivot("Head", [0, 3.05, 0.1], [box("Helmet", [0, 0.55, 0], [1.3, 1.1, 1.35], plate),
                                          box("Visor", [0, 0.6, 0.68], [1.1, 0.3, 0.08], "#ff1744", unlit=True),
                                          box("Antenna", [0.45, 1.45, -0.3], [0.08, 0.8, 0.08], dark)])
    body = pivot("Body", [0, 4.0, 0], [box("Pelvis", [0, 0.2, 0], [2.2, 0.8, 1.4], dark),
                                        box("Torso", [0, 1.75, 0], [3.0, 2.4, 2.0], olive),
                                        box("Chest", [0, 1.9, 1.02], [2.2, 1.4, 0.2], plate),
                                        box("Pack", [0, 2.0, -1.3], [2.0, 1.8, 0.7], dark),
                                        head, arm_l, arm_r])
    return node("Enemy_robot", children=legs + [body])


def tank():
    """A heavy tank; its turret is the "Head" the clips swivel."""
    olive, dark = "#6b7d3f", "#2b2b2b"
    turret = pivot("Head", [0, 0.75, -0.6], [
        box("Turret", [0, 0.6, 0], [2.9, 1.2, 3.6], "#5f7035"),
        cyl("Hatch", [0.6, 1.3, -0.6], 1.0, 0.25, olive),
        cyl("Barrel", [0, 0.6, 3.9], 0.45, 4.6, dark, rot=[90, 0, 0]),
        cyl("Muzzle", [0, 0.6, 6.15], 0.7, 0.4, dark, rot=[90, 0, 0]),
        box("Eye", [0, 0.7, 1.81], [1.2, 0.2, 0.05], "#ff1744", unlit=True)])
    body = pivot("Body", [0, 1.6, 0], [
        box("Hull", [0, 0, 0], [4.0, 1.4, 8.0], olive),
        box("Glacis", [0, 0.1, 4.05], [3.8, 0.9, 1.2], olive, rot=[-35, 0, 0]),
        box("TrackL", [-2.45, -0.75, 0], [1.1, 1.7, 8.6], dark),
        box("TrackR", [2.45, -0.75, 0], [1.1, 1.7, 8.6], dark),
        box("FenderL", [-2.45, 0.22, 0], [1.3, 0.15, 8.8], olive),
        box("FenderR", [2.45, 0.22, 0], [1.3, 0.15, 8.8], olive),
        turret])
    return node("Enemy_tank", children=[body])


ENEMY_KINDS = {
    # kind: (model prefab, solid (center, size), catch (center, size), orbit camera (pos, rot))
    "robot": ("enemies/robot.json", ([0, 4.5, 0], [4.0, 9.0, 2.6]), ([0, 4.5, 1.0], [12, 9, 14]),
              ([0, 11, -22], [18, 0, 0])),
    "tank": ("enemies/tank.json", ([0, 2.0, 0.5], [5.6, 4.0, 9.0]), ([0, 3.0, 1.5], [12, 6, 16]),
             ([0, 10, -24], [15, 0, 0])),
}

# ----------------------------------------------------------------------------------------------------
# The prefab files


def prefab_files():
    files = {}
    for name, fn in BUILDINGS.items():
        model, _ = fn()
        files["buildings/%s.json" % name] = scaled_root(name, model, building_components())
    for kind in CAR_KINDS:
        files["vehicles/car_%s.json" % kind] = car(kind)
    files["vehicles/wreck.json"] = wreck()
    for kind in ("round", "pine", "plane"):
        files["props/tree_%s.json" % kind] = tree(kind)
    files.update({
        "props/barrel.json": barrel(), "props/gas_cylinder.json": gas_cylinder(), "props/box.json": crate(),
        "props/bus_stop.json": busstop(), "props/street_light.json": streetlight(),
        "props/electricity_pole.json": electricity_pole(), "props/umbrella.json": umbrella(),
        "props/gas_pipeline.json": gas_pipeline(), "props/wood_fence.json": wood_fence(),
        "props/metal_fence.json": metal_fence(), "props/corn.json": corn(),
        "props/brick_wall.json": brick_wall(), "props/mailbox.json": mailbox(),
        "demo.json": demo_beacon(),
        "targets/radiation_bus.json": with_head_column(
            scaled_root("RadiationBus", radiation_bus(), radiation_bus_components())),
        "targets/radiation_building.json": with_stack_column(
            scaled_root("RadiationBuilding", radiation_building(), radiation_building_components())),
        "enemies/robot.json": robot(), "enemies/tank.json": tank(),
    })
    # The creature walks through what is small for it (contacts still knock it over) and is stopped by
    # buildings and the large targets, which also hold the follow camera off.
    for path, doc in files.items():
        if path.startswith(("buildings/", "targets/radiation_building")):
            files[path] = with_layer(doc, "Buildings")
        elif path.startswith(("props/", "vehicles/", "targets/", "demo")):
            files[path] = with_layer(doc, "Props")
    for look in PERSON_LOOKS:
        files["people/%s.json" % look] = person(look)
    for kind in ANIMAL_SIZES:
        files["animals/%s.json" % kind.lower()] = animal(kind)
    return files


def with_layer(doc, layer):
    """The same object with its layer set, the key after its name."""
    out = {"name": doc["name"], "layer": layer}
    out.update((k, v) for k, v in doc.items() if k not in out)
    return out


PREFAB_CACHE = {}


def building_size(name):
    if name not in PREFAB_CACHE:
        PREFAB_CACHE[name] = BUILDINGS[name]()
    model, stretch = PREFAB_CACHE[name]
    return model.size, stretch


# ----------------------------------------------------------------------------------------------------
# Geometry of a city plan


class Rect:
    def __init__(self, x0, x1, z0, z1):
        self.x0, self.x1, self.z0, self.z1 = min(x0, x1), max(x0, x1), min(z0, z1), max(z0, z1)

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2

    @property
    def cz(self):
        return (self.z0 + self.z1) / 2

    @property
    def w(self):
        return self.x1 - self.x0

    @property
    def d(self):
        return self.z1 - self.z0

    def grow(self, m):
        return Rect(self.x0 - m, self.x1 + m, self.z0 - m, self.z1 + m)

    def overlaps(self, o, margin=0.0):
        return (self.x0 - margin < o.x1 and o.x0 - margin < self.x1 and self.z0 - margin < o.z1 and
                o.z0 - margin < self.z1)


class Cell:
    """The land between streets: a lot (buildings, park, farm) with sidewalk strips on its street sides."""

    def __init__(self, i, j, rect, streets):
        self.i, self.j = i, j
        self.rect = rect  # up to the street centre lines (or the city edge)
        self.sides = streets  # {"N": bool, "S": bool, "E": bool, "W": bool}
        off = ROAD / 2 + WALK
        self.lot = Rect(rect.x0 + (off if streets["W"] else 0), rect.x1 - (off if streets["E"] else 0),
                        rect.z0 + (off if streets["S"] else 0), rect.z1 - (off if streets["N"] else 0))
        self.kind = "blocks"

    def strips(self):
        """Sidewalk strips: N and S run the full width (corners included), E and W the lot's length."""
        lot, out = self.lot, []
        xw0 = lot.x0 - (WALK if self.sides["W"] else 0)
        xw1 = lot.x1 + (WALK if self.sides["E"] else 0)
        if self.sides["N"]:
            out.append(("N", Rect(xw0, xw1, lot.z1, lot.z1 + WALK)))
        if self.sides["S"]:
            out.append(("S", Rect(xw0, xw1, lot.z0 - WALK, lot.z0)))
        if self.sides["E"]:
            out.append(("E", Rect(lot.x1, lot.x1 + WALK, lot.z0, lot.z1)))
        if self.sides["W"]:
            out.append(("W", Rect(lot.x0 - WALK, lot.x0, lot.z0, lot.z1)))
        return out

    def ring(self):
        """The walking line round the lot, clockwise from the north-west corner, when all four sides
        have sidewalks: corners and points between them no more than 25 m apart."""
        lot = self.lot.grow(PATH_D)
        corners = [(lot.x0, lot.z1), (lot.x1, lot.z1), (lot.x1, lot.z0), (lot.x0, lot.z0)]
        return subdivide(corners, 25.0, closed=True)


def subdivide(points, step, closed):
    out = []
    n = len(points)
    for k in range(n if closed else n - 1):
        (ax, az), (bx, bz) = points[k], points[(k + 1) % n]
        seg = math.hypot(bx - ax, bz - az)
        parts = max(1, int(math.ceil(seg / step - 1e-9)))
        for p in range(parts):
            t = p / parts
            out.append((ax + (bx - ax) * t, az + (bz - az) * t))
    if not closed:
        out.append(points[-1])
    return out


def yaw_to(ax, az, bx, bz):
    return math.degrees(math.atan2(bx - ax, bz - az))


def skyline_height(h, knee, top):
    """A tower's height with what rises over the knee pressed smoothly under the top: the tallest keep
    their order, none passes the top (a level-1 creature reaches a third of the tallest)."""
    if h <= knee:
        return h
    return knee + (top - knee) * (1 - math.exp(-(h - knee) / (top - knee)))


# ----------------------------------------------------------------------------------------------------
# The city builder


class City:
    def __init__(self, env, seed, streets_x, streets_z, span_x, span_z):
        self.env = env
        self.pal = ENV1 if env == 1 else ENV2
        self.rng = random.Random(seed)
        self.streets_x = streets_x  # x of the north-south streets
        self.streets_z = streets_z  # z of the east-west streets
        self.span_x = span_x  # z range of the north-south streets
        self.span_z = span_z  # x range of the east-west streets
        self.groups = {}
        self.footprints = []  # (Rect, what) of everything big on the ground, for placement checks
        self.counters = {}
        bx = sorted(set([-CITY_HALF] + streets_x + [CITY_HALF]))
        bz = sorted(set([-CITY_HALF] + streets_z + [CITY_HALF]))
        self.cells = {}
        for i in range(len(bx) - 1):
            for j in range(len(bz) - 1):
                r = Rect(bx[i], bx[i + 1], bz[j], bz[j + 1])
                sides = {"W": bx[i] in streets_x and self.ns_street_at(bx[i], r.cz),
                         "E": bx[i + 1] in streets_x and self.ns_street_at(bx[i + 1], r.cz),
                         "S": bz[j] in streets_z and self.ew_street_at(bz[j], r.cx),
                         "N": bz[j + 1] in streets_z and self.ew_street_at(bz[j + 1], r.cx)}
                self.cells[(i, j)] = Cell(i, j, r, sides)
        self.ni, self.nj = len(bx) - 1, len(bz) - 1
        self.crossings = set()  # (street axis, street coordinate, crossing coordinate)
        self.reserved_spots = []  # radiation bus spots: keep parked cars away

    def ns_street_at(self, x, z):
        return self.span_x[0] <= z <= self.span_x[1]

    def ew_street_at(self, z, x):
        return self.span_z[0] <= x <= self.span_z[1]

    def add(self, group, obj):
        self.groups.setdefault(group, []).append(obj)
        return obj

    def next_name(self, prefix, width=2):
        n = self.counters.get(prefix, 0)
        self.counters[prefix] = n + 1
        return "%s%0*d" % (prefix, width, n)

    def free(self, rect, margin=0.0):
        for r, _ in self.footprints:
            if r.overlaps(rect, margin):
                return False
        return True

    def on_road(self, x, z, margin=0.0):
        half = ROAD / 2 + margin
        for sx in self.streets_x:
            if abs(x - sx) < half and self.span_x[0] - margin <= z <= self.span_x[1] + margin:
                return True
        for sz in self.streets_z:
            if abs(z - sz) < half and self.span_z[0] - margin <= x <= self.span_z[1] + margin:
                return True
        return False

    # ---------------------------------------------------------------- ground and streets

    def ground(self):
        self.add("Ground", node("Ground", tag="Ground", layer="Ground", scale=[GROUND_HALF / 5, 1, GROUND_HALF / 5],
                                components=[renderer("plane", self.pal["ground"])] + ground_components()))
        walls = []
        for name, pos, size in (("North", [0, 60, GROUND_HALF + 1], [2 * GROUND_HALF + 4, 120, 2]),
                                ("South", [0, 60, -GROUND_HALF - 1], [2 * GROUND_HALF + 4, 120, 2]),
                                ("East", [GROUND_HALF + 1, 60, 0], [2, 120, 2 * GROUND_HALF + 4]),
                                ("West", [-GROUND_HALF - 1, 60, 0], [2, 120, 2 * GROUND_HALF + 4])):
            walls.append(node(name, pos=pos, components=[box_collider([0, 0, 0], size)]))
        self.add("Bounds", walls)

    def streets(self):
        pal = self.pal
        asphalt, sidewalks, yards, marks = [], [], [], []
        for sx in self.streets_x:
            z0, z1 = self.span_x
            asphalt.append(box("NS_%d" % sx, [sx, 0.03, (z0 + z1) / 2], [ROAD, 0.06, z1 - z0], pal["asphalt"]))
        for sz in self.streets_z:
            x0, x1 = self.span_z
            asphalt.append(box("EW_%d" % sz, [(x0 + x1) / 2, 0.03, sz], [x1 - x0, 0.06, ROAD], pal["asphalt"]))
        for (i, j), c in sorted(self.cells.items()):
            for side, r in c.strips():
                sidewalks.append(box("Walk_%d_%d_%s" % (i, j, side), [r.cx, WALK_TOP / 2, r.cz],
                                     [r.w, WALK_TOP, r.d], pal["sidewalk"]))
            if c.kind in ("blocks", "park", "plaza", "site", "parking"):
                color = pal["park"] if c.kind in ("park", "plaza") else pal["yard"]
                yards.append(box("Lot_%d_%d" % (i, j), [c.lot.cx, 0.11, c.lot.cz], [c.lot.w, 0.22, c.lot.d], color))
        # Centre-line dashes between intersections, and the zebra crossings.
        # ENV1 has dashed yellow centre lines in town; ENV2 one solid white line a piece of street.
        dash_len, dash_gap = (4.0, 12.0) if self.env == 1 else (None, None)
        clear = ROAD / 2 + WALK + 2
        for axis, streets, span, cross, cross_span in (("z", self.streets_x, self.span_x, self.streets_z, self.span_z),
                                                       ("x", self.streets_z, self.span_z, self.streets_x, self.span_x)):
            for s in streets:
                for a, b in self.segments(span, cross, cross_span, s):
                    a, b = max(a, -CITY_HALF - 10) + clear, min(b, CITY_HALF + 10) - clear
                    pieces = []
                    if dash_len is None:
                        pieces = [(a, b)] if b > a else []
                    else:
                        t = a
                        while t + dash_len < b:
                            pieces.append((t, t + dash_len))
                            t += dash_len + dash_gap
                    for p0, p1 in pieces:
                        mid, length = (p0 + p1) / 2, p1 - p0
                        if axis == "z":
                            marks.append(box("Line", [s, 0.07, mid], [0.3, 0.02, length], pal["line"]))
                        else:
                            marks.append(box("Line", [mid, 0.07, s], [length, 0.02, 0.3], pal["line"]))
        for axis, s, at in sorted(self.crossings):
            for k in range(4):
                off = -4.8 + 3.2 * k
                if axis == "NS":  # crossing a north-south street, walkers go along x
                    marks.append(box("Zebra", [s + off, 0.07, at], [1.8, 0.02, WALK - 0.8], pal["zebra"]))
                else:
                    marks.append(box("Zebra", [at, 0.07, s + off], [WALK - 0.8, 0.02, 1.8], pal["zebra"]))
        for k, m in enumerate(marks):
            m["name"] = "%s%03d" % (m["name"], k)
        self.add("Streets", node("Asphalt", children=asphalt))
        self.add("Streets", node("Sidewalks", children=sidewalks))
        self.add("Streets", node("Yards", children=yards))
        self.add("Streets", node("Markings", children=marks))

    def segments(self, span, cross, cross_span, s):
        """Pieces of a street between the streets that cross it (and its own ends)."""
        stops = [span[0]] + [c for c in cross if span[0] < c < span[1] and cross_span[0] <= s <= cross_span[1]]
        stops += [span[1]]
        stops = sorted(set(stops))
        return list(zip(stops[:-1], stops[1:]))

    def add_crossing(self, axis, s, at):
        self.crossings.add((axis, s, round(at, 3)))

    def default_crossings(self):
        """Every intersection gets a zebra crossing (more come with the people's routes)."""
        for k, sx in enumerate(self.streets_x):
            for m, sz in enumerate(self.streets_z):
                if not (self.span_x[0] <= sz <= self.span_x[1] and self.span_z[0] <= sx <= self.span_z[1]):
                    continue
                d = ROAD / 2 + WALK / 2
                if (k + m) % 2:
                    self.add_crossing("NS", sx, sz + (d if k % 2 else -d))
                else:
                    self.add_crossing("EW", sz, sx + (d if m % 2 else -d))

    # ---------------------------------------------------------------- buildings

    def slots(self, cell, nx, nz):
        lot = cell.lot
        out = []
        for a in range(nx):
            for b in range(nz):
                r = Rect(lot.x0 + lot.w * a / nx, lot.x0 + lot.w * (a + 1) / nx,
                         lot.z0 + lot.d * b / nz, lot.z0 + lot.d * (b + 1) / nz)
                # The slot faces the nearest street side it touches.
                faces = []
                if cell.sides["N"] and b == nz - 1:
                    faces.append("N")
                if cell.sides["S"] and b == 0:
                    faces.append("S")
                if cell.sides["E"] and a == nx - 1:
                    faces.append("E")
                if cell.sides["W"] and a == 0:
                    faces.append("W")
                out.append((r, faces[0] if faces else "S"))
        return out

    def place_building(self, variant, slot, face, margin=2.5, height=1.0, group="Buildings", name=None,
                       tween=False, color=None, prefab=None, components=None, skyline=None):
        (w, h, d), stretch = building_size(variant) if variant else (radiation_building().size, False)
        yaw = {"N": 0, "E": 90, "S": 180, "W": 270}[face]
        fw, fd = (w, d) if yaw in (0, 180) else (d, w)
        k = min(1.0, (slot.w - 2 * margin) / fw, (slot.d - 2 * margin) / fd)
        sx, sy, sz = w * k, h * k * (height if stretch else 1.0), d * k
        if skyline:
            sy = skyline_height(sy, *skyline)
        fw, fd = fw * k, fd * k
        # Against the street side of the slot, set back by the margin.
        cx = {"E": slot.x1 - margin - fw / 2, "W": slot.x0 + margin + fw / 2}.get(face, slot.cx)
        cz = {"N": slot.z1 - margin - fd / 2, "S": slot.z0 + margin + fd / 2}.get(face, slot.cz)
        foot = Rect(cx - fw / 2, cx + fw / 2, cz - fd / 2, cz + fd / 2)
        assert self.free(foot, 1.0), (variant, cx, cz)
        self.footprints.append((foot, "building"))
        comps = list(components or [])
        if tween:
            comps.append(building_tween())
        sets = {"Model/Walls:MeshRenderer.color": color} if color else None
        obj = instance(prefab or "buildings/%s.json" % variant, name or self.next_name("Building"),
                       pos=[cx, 0, cz], rot=[0, yaw, 0], scale=[sx, sy, sz], sets=sets, components=comps or None)
        self.add(group, obj)
        return obj, foot

    def fill_blocks(self, variants, weights, heights, grid_of, reserved, skyline=None):
        """Buildings in every "blocks" cell; the slots in `reserved` are left for radiation targets.
        `skyline` (knee, top): heights over the knee are pressed under the top (see skyline_height)."""
        n = 0
        for key in sorted(self.cells):
            c = self.cells[key]
            if c.kind != "blocks":
                continue
            nx, nz = grid_of(c)
            for si, (slot, face) in enumerate(self.slots(c, nx, nz)):
                if (key, si) in reserved:
                    reserved[(key, si)] = (slot, face)
                    continue
                v = self.rng.choices(variants, weights)[0]
                color = self.rng.choice(self.pal[WALL_PALETTE.get(v, "walls")])
                self.place_building(v, slot, face, height=self.rng.uniform(*heights), tween=n % 3 == 0, color=color,
                                    skyline=skyline)
                n += 1

    # ---------------------------------------------------------------- people

    def add_route(self, group, name, points, y=WALK_TOP):
        pts = [node("P%d" % k, pos=[x, y, z]) for k, (x, z) in enumerate(points)]
        self.add(group, node(name, children=pts))
        return name

    def add_person(self, points, look):
        gender = PERSON_LOOKS[look][0]
        unit = self.next_name("Person")
        route = self.add_route("Routes", "Route" + unit[len("Person"):], points)
        kind = "Man" if gender == "Male" else "Woman"
        model_path = "./People/%s/%s/Model" % (unit, kind)
        (x0, z0), (x1, z1) = points[0], points[1]
        walker = node(kind, tag=gender, layer="Props", pos=[x0, WALK_TOP, z0], rot=[0, yaw_to(x0, z0, x1, z1), 0],
                      components=person_components(gender, "./Routes/" + route, model_path),
                      children=[instance("people/%s.json" % look, "Model")])
        self.add("People", node(unit, children=[walker]))

    def add_animal(self, kind, points):
        unit = self.next_name("Animal")
        route = self.add_route("AnimalRoutes", "Route" + unit[len("Animal"):], points, y=0.0)
        (x0, z0), (x1, z1) = points[0], points[1]
        size = [s * 1.2 for s in ANIMAL_SIZES[kind]]
        walker = node(kind, tag="Female" if kind in ("Cow", "Sheep") else "Male", layer="Props", pos=[x0, 0, z0],
                      rot=[0, yaw_to(x0, z0, x1, z1), 0],
                      components=animal_components(kind, "./AnimalRoutes/" + route, size),
                      children=[instance("animals/%s.json" % kind.lower(), "Model")])
        self.add("Animals", node(unit, children=[walker]))

    def ring_route(self, cell, start, reverse):
        pts = cell.ring()
        if reverse:
            pts = pts[::-1]
        k = start % len(pts)
        return pts[k:] + pts[:k]

    def pair_route(self, a, b, reverse):
        """Round two neighbouring cells (b east of a, or b north of a), crossing the street between them
        twice on zebra crossings."""
        la, lb = a.lot.grow(PATH_D), b.lot.grow(PATH_D)
        if b.i == a.i + 1:  # side by side
            s = a.rect.x1
            pts = [(la.x0, la.z1), (la.x1, la.z1), (lb.x0, lb.z1), (lb.x1, lb.z1),
                   (lb.x1, lb.z0), (lb.x0, lb.z0), (la.x1, la.z0), (la.x0, la.z0)]
            self.add_crossing("NS", s, a.lot.z1 + WALK / 2)
            self.add_crossing("NS", s, a.lot.z0 - WALK / 2)
        else:
            s = a.rect.z1
            pts = [(la.x0, la.z0), (la.x0, la.z1), (lb.x0, lb.z0), (lb.x0, lb.z1),
                   (lb.x1, lb.z1), (lb.x1, lb.z0), (la.x1, la.z1), (la.x1, la.z0)]
            self.add_crossing("EW", s, a.lot.x0 - WALK / 2)
            self.add_crossing("EW", s, a.lot.x1 + WALK / 2)
        pts = subdivide(pts, 25.0, closed=True)
        return pts[::-1] if reverse else pts

    def strip_route(self, cell, side, reverse):
        """Up and down one sidewalk (a cell with a street on one side only)."""
        lot, g = cell.lot, cell.lot.grow(PATH_D)
        # To the corner where a street comes in, else to the end of the sidewalk.
        x0 = g.x0 if cell.sides["W"] else lot.x0 + 1
        x1 = g.x1 if cell.sides["E"] else lot.x1 - 1
        z0 = g.z0 if cell.sides["S"] else lot.z0 + 1
        z1 = g.z1 if cell.sides["N"] else lot.z1 - 1
        ends = {"N": [(x0, g.z1), (x1, g.z1)], "S": [(x0, g.z0), (x1, g.z0)],
                "E": [(g.x1, z0), (g.x1, z1)], "W": [(g.x0, z0), (g.x0, z1)]}[side]
        pts = subdivide(ends, 22.0, closed=False)
        return pts[::-1] if reverse else pts

    def people(self, plan):
        looks = ["male_a", "female_a", "male_b", "female_b"]
        for n, (kind, args) in enumerate(plan):
            if kind == "ring":
                cell, start, rev = args
                pts = self.ring_route(self.cells[cell], start, rev)
            elif kind == "pair":
                a, b, rev = args
                pts = self.pair_route(self.cells[a], self.cells[b], rev)
            else:
                cell, side, rev = args
                pts = self.strip_route(self.cells[cell], side, rev)
            self.add_person(pts, looks[n % 4])

    # ---------------------------------------------------------------- street furniture

    def curb_spots(self, cell, side, step, skip_ends=7.0):
        """Points along a sidewalk's curb side, facing the street."""
        lot = cell.lot
        off = CURB_D
        if side in ("N", "S"):
            z = lot.z1 + off if side == "N" else lot.z0 - off
            a, b = lot.x0 + skip_ends, lot.x1 - skip_ends
            yaw = 0 if side == "N" else 180
            n = max(1, int((b - a) // step))
            return [(a + (b - a) * (k + 0.5) / n, z, yaw) for k in range(n)]
        x = lot.x1 + off if side == "E" else lot.x0 - off
        a, b = lot.z0 + skip_ends, lot.z1 - skip_ends
        yaw = 90 if side == "E" else 270
        n = max(1, int((b - a) // step))
        return [(x, a + (b - a) * (k + 0.5) / n, yaw) for k in range(n)]

    def prop(self, group, prefab, x, z, yaw=0.0, y=WALK_TOP, name=None, sets=None):
        if name is None:
            name = group[:-2] if group.endswith("xes") else group[:-1] if group.endswith("s") else group
        obj = instance(prefab, self.next_name(name, 3), pos=[x, y, z], rot=[0, yaw, 0], sets=sets)
        self.add("Props/" + group, obj)
        return obj

    def parked_cars(self, count, kinds):
        spots = []
        lane = ROAD / 2 - 1.4
        clear = ROAD / 2 + WALK + 3
        for sx in self.streets_x:
            for a, b in self.segments(self.span_x, self.streets_z, self.span_z, sx):
                z = a + clear
                while z < b - clear:
                    for side in (-1, 1):
                        spots.append((sx + side * lane, z, 0 if side > 0 else 180))
                    z += 7.5
        for sz in self.streets_z:
            for a, b in self.segments(self.span_z, self.streets_x, self.span_x, sz):
                x = a + clear
                while x < b - clear:
                    for side in (-1, 1):
                        spots.append((x, sz + side * lane, 90 if side < 0 else 270))
                    x += 7.5
        spots = [s for s in spots if all(math.hypot(s[0] - rx, s[1] - rz) > 9 for rx, rz in self.reserved_spots)
                 and abs(s[0]) < GROUND_HALF - 8 and abs(s[1]) < GROUND_HALF - 8]
        self.rng.shuffle(spots)
        for x, z, yaw in sorted(spots[:count]):
            kind = self.rng.choice(kinds)
            color = self.rng.choice(self.pal["cars"])
            sets = None if kind == "taxi" else {"Body:MeshRenderer.color": color}
            if kind == "hatchback" or kind == "sedan":
                sets["Roof:MeshRenderer.color"] = color
            self.prop("Cars", "vehicles/car_%s.json" % kind, x, z, yaw, y=0.06, name="Car", sets=sets)

    # ---------------------------------------------------------------- beyond the city

    def outskirts(self, sea_west=False):
        """The world around the playable ground, to be seen and never reached: country on every side
        (ENV2 has the sea to the west, behind a beach), the streets going on as country roads, fields,
        clumps of trees and hills that the fog takes. Nothing here has a collider."""
        pal = self.pal
        rng = random.Random(self.env * 7919)
        g, far = GROUND_HALF, OUTER
        parts = []
        beach = g + 30 if sea_west else g
        west = -beach

        def flat(name, x0, x1, z0, z1, color, top=0.0, thick=0.2):
            parts.append(box(name, [(x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2], [x1 - x0, thick, z1 - z0], color))

        flat("LandNorth", west, far, g, far, pal["country"])
        flat("LandSouth", west, far, -far, -g, pal["country"])
        flat("LandEast", g, far, -g, g, pal["country"])
        if sea_west:
            flat("Beach", west, -g, -far, far, pal["sand"])
            flat("Sea", -far, west, -far, far, pal["sea"], top=-0.6, thick=1.0)
        else:
            flat("LandWest", -far, -g, -g, g, pal["country"])

        # The streets that reach the edge go on into the country.
        roads = []
        for sx in self.streets_x:
            for end, reaches in ((-1, self.span_x[0] <= -g), (1, self.span_x[1] >= g)):
                if reaches:
                    roads.append(("x", sx))
                    flat("Road", sx - ROAD / 2, sx + ROAD / 2, *sorted((end * g, end * far)), pal["asphalt"],
                         top=0.06, thick=0.1)
        for sz in self.streets_z:
            for end, reaches in ((-1, self.span_z[0] <= -g), (1, self.span_z[1] >= g)):
                if reaches:
                    roads.append(("z", sz))
                    x0, x1 = sorted((end * g, end * far))
                    if end < 0:
                        x0 = max(x0, west)
                    flat("Road", x0, x1, sz - ROAD / 2, sz + ROAD / 2, pal["asphalt"], top=0.06, thick=0.1)

        def clear_of_roads(x0, x1, z0, z1, gap=4.0):
            for axis, c in roads:
                lo, hi = (x0, x1) if axis == "x" else (z0, z1)
                if lo - gap < c + ROAD / 2 and hi + gap > c - ROAD / 2:
                    return False
            return True

        def in_country(x, z, r):
            return max(abs(x), abs(z)) - r > g + 6 and x - r > west + 4

        # A patchwork of fields near the city.
        placed = 0
        for _ in range(600):
            if placed >= 30:
                break
            w, d = rng.uniform(30, 80), rng.uniform(30, 80)
            x, z = rng.uniform(-560, 560), rng.uniform(-560, 560)
            if not in_country(x, z, max(w, d) / 2) or not clear_of_roads(x - w / 2, x + w / 2, z - d / 2, z + d / 2):
                continue
            flat("Field", x - w / 2, x + w / 2, z - d / 2, z + d / 2, rng.choice(pal["fields"]), top=0.1, thick=0.1)
            placed += 1
        # Clumps of trees along the fields (crowns on the ground: the trunks would not show from the city).
        for _ in range(14):
            x, z = rng.uniform(-420, 420), rng.uniform(-420, 420)
            if not in_country(x, z, 12) or not clear_of_roads(x - 12, x + 12, z - 12, z + 12, 2):
                continue
            for k in range(rng.randint(3, 5)):
                tx, tz = x + rng.uniform(-10, 10), z + rng.uniform(-10, 10)
                h = rng.uniform(8, 14)
                parts.append(cone("Crown", [tx, 0, tz], h * 0.55, h, rng.choice(pal["leaf"])))
        # Hills further out, half sunk, for the fog to soften.
        for _ in range(300):
            if len([p for p in parts if p["name"] == "Hill"]) >= 10:
                break
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(330, 620)
            x, z = math.cos(a) * r, math.sin(a) * r
            w = rng.uniform(140, 280)
            if not in_country(x, z, w / 2) or not clear_of_roads(x - w / 2, x + w / 2, z - w / 2, z + w / 2, 0):
                continue
            parts.append(ball("Hill", [x, 0, z], [w, rng.uniform(60, 130), w * rng.uniform(0.7, 1.2)],
                              rng.choice(pal["hills"])))
        for k, p in enumerate(parts):
            p["name"] = "%s%03d" % (p["name"], k)
        self.add("Outskirts", parts)

    # ---------------------------------------------------------------- spawn points

    def spawn_points(self, points):
        kids = []
        for k, (x, z, yaw) in enumerate(points):
            kids.append(node("SpawnPoint%d" % (k + 1), pos=[x, 0, z], rot=[0, yaw, 0]))
        self.add("SpawnPoints", kids)

    # ---------------------------------------------------------------- output

    def environment(self):
        """The city's air: sky, ambient light and fog (one per scene; the level scene adds none)."""
        pal = self.pal
        return node("Environment", components=[{"type": "Environment", "skyColor": pal["sky"],
                                                "ambient": pal["ambient"], "fog": True, "fogColor": pal["fog"],
                                                "fogStart": pal["fog_range"][0], "fogEnd": pal["fog_range"][1]}])

    def build(self, name):
        order = ["Ground", "Bounds", "Outskirts", "Streets", "Buildings", "Parks", "Farm", "Props", "People", "Routes",
                 "Animals", "AnimalRoutes", "Enemies", "Patrols"]
        children = [self.environment()]
        props = {}
        for key in sorted(self.groups):
            if key.startswith("Props/"):
                props[key[6:]] = self.groups[key]
        for key in order:
            if key == "Props":
                children.append(node("Props", children=[node(k, children=v) for k, v in sorted(props.items())]))
                continue
            if key not in self.groups:
                continue
            items = self.groups[key]
            if key == "Ground":
                children.extend(items)
            else:
                flat = []
                for it in items:
                    flat.extend(it if isinstance(it, list) else [it])
                children.append(node(key, children=flat))
        for k in range(5):
            children.append(node("Leveling%d" % k, active=False, children=self.groups.get("Leveling%d" % k, [])))
        children.extend(self.groups.get("Demo", []))
        sp = []
        for it in self.groups.get("SpawnPoints", []):
            sp.extend(it)
        children.append(node("SpawnPoints", children=sp))
        return node(name, children=children)


# ----------------------------------------------------------------------------------------------------
# Shared pieces of both cities


def add_trees_in(city, rect, count, kinds, avoid=(), spacing=6.0, y=0.22, tries=400):
    placed = 0
    for _ in range(tries):
        if placed >= count:
            break
        x = city.rng.uniform(rect.x0, rect.x1)
        z = city.rng.uniform(rect.z0, rect.z1)
        spot = Rect(x - spacing / 2, x + spacing / 2, z - spacing / 2, z + spacing / 2)
        if not city.free(spot, 0.5) or city.on_road(x, z, WALK + 1):
            continue
        if any(math.hypot(x - ax, z - az) < ar for ax, az, ar in avoid):
            continue
        city.footprints.append((Rect(x - 1.5, x + 1.5, z - 1.5, z + 1.5), "tree"))
        city.prop("Trees", "props/tree_%s.json" % city.rng.choice(kinds), x, z, city.rng.uniform(0, 360), y=y,
                  name="Tree")
        placed += 1


def fence_line(city, prefab, group, a, b, y=0.0, gap=None, seg=5.0):
    """Fence segments (`seg` m long) from a to b; `gap` leaves an opening (a gate) at that fraction."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    n = max(1, int(round(length / seg)))
    yaw = math.degrees(math.atan2(bx - ax, bz - az)) - 90
    for k in range(n):
        t = (k + 0.5) / n
        if gap is not None and abs(t - gap) < 0.6 / n:
            continue
        city.prop(group, prefab, ax + (bx - ax) * t, az + (bz - az) * t, yaw, y=y)


def poles_along(streets, a, b, step=30.0, keep=11.0):
    """Positions every `step` from a to b, none in the mouth of a street."""
    out, x = [], a
    while x <= b:
        if all(abs(x - s) >= keep for s in streets):
            out.append(x)
        x += step
    return out


def ground_slab(city, group, name, rect, color, top=0.1):
    city.add(group, box(name, [rect.cx, top / 2, rect.cz], [rect.w, top, rect.d], color))


def corn_field(city, name, rect, rows, cols):
    ground_slab(city, "Farm", name, rect, city.pal["soil"], 0.12)
    for r in range(rows):
        for c in range(cols):
            x = rect.x0 + rect.w * (c + 0.5) / cols + city.rng.uniform(-0.4, 0.4)
            z = rect.z0 + rect.d * (r + 0.5) / rows + city.rng.uniform(-0.4, 0.4)
            city.prop("Corn", "props/corn.json", x, z, city.rng.uniform(0, 360), y=0.12)
    city.footprints.append((rect, "field"))


def pasture(city, name, rect, animals, gate_side):
    ground_slab(city, "Farm", name, rect, city.pal["pasture"], 0.1)
    corners = [(rect.x0, rect.z0), (rect.x0, rect.z1), (rect.x1, rect.z1), (rect.x1, rect.z0)]
    for k in range(4):
        a, b = corners[k], corners[(k + 1) % 4]
        gap = 0.5 if "WNES"[k] == gate_side else None
        fence_line(city, "props/wood_fence.json", "WoodFences", a, b, gap=gap, seg=8.0)
    inner = rect.grow(-4)
    for n, kind in enumerate(animals):
        # A loop of four points inside the field, at least 8 m apart.
        fx = [inner.x0 + inner.w * f for f in (0.15, 0.85)]
        fz = [inner.z0 + inner.d * f for f in (0.15, 0.85)]
        loop = [(fx[0], fz[0]), (fx[0], fz[1]), (fx[1], fz[1]), (fx[1], fz[0])]
        jitter = [(x + city.rng.uniform(-2, 2), z + city.rng.uniform(-2, 2)) for x, z in loop]
        k = n % 4
        pts = jitter[k:] + jitter[:k]
        if n % 2:
            pts = pts[::-1]
        city.add_animal(kind, pts)
    city.footprints.append((rect, "field"))


def curb_furniture(city, cells, light_step, tree_kinds, tree_every, mailbox_every, sides="NSEW"):
    """Street lights along the sidewalks (of the given sides), trees between them, a mailbox now and
    then."""
    n = 0
    for key in cells:
        c = city.cells[key]
        for side, _ in c.strips():
            if side not in sides:
                continue
            for x, z, yaw in city.curb_spots(c, side, light_step):
                spot = Rect(x - 0.6, x + 0.6, z - 0.6, z + 0.6)
                if not city.free(spot, 0.5):
                    continue
                n += 1
                if mailbox_every and n % mailbox_every == 0:
                    city.prop("Mailboxes", "props/mailbox.json", x, z, yaw + 180)
                elif tree_kinds and n % tree_every == 0:
                    city.prop("Trees", "props/tree_%s.json" % city.rng.choice(tree_kinds), x, z,
                              city.rng.uniform(0, 360), name="Tree")
                else:
                    city.prop("StreetLights", "props/street_light.json", x, z, yaw + 180)
                city.footprints.append((spot, "furniture"))


def bus_stop(city, key, side, frac):
    """A bus stop on a sidewalk; returns the spot on the road beside it (for a radiation bus)."""
    c = city.cells[key]
    lot = c.lot
    if side in ("N", "S"):
        x = lot.x0 + lot.w * frac
        z = lot.z1 + CURB_D - 0.3 if side == "N" else lot.z0 - CURB_D + 0.3
        yaw = 0 if side == "N" else 180
        road = (x, lot.z1 + WALK + 1.6 if side == "N" else lot.z0 - WALK - 1.6, 90)
    else:
        z = lot.z0 + lot.d * frac
        x = lot.x1 + CURB_D - 0.3 if side == "E" else lot.x0 - CURB_D + 0.3
        yaw = 90 if side == "E" else 270
        road = (lot.x1 + WALK + 1.6 if side == "E" else lot.x0 - WALK - 1.6, z, 0)
    spot = Rect(x - 2.5, x + 2.5, z - 2.5, z + 2.5)
    city.footprints.append((spot, "furniture"))
    city.prop("BusStops", "props/bus_stop.json", x, z, yaw)
    city.reserved_spots.append((road[0], road[1]))
    return road


def building_site(city, lot):
    """A fenced building site on the street corner: metal fences on the street sides, barrels, boxes."""
    site = lot.grow(-3)
    ground_slab(city, "Parks", "Site%03d" % len(city.groups.get("Parks", [])), site, "#8d7b68", 0.24)
    cx, cz = (site.x1 if lot.cx < 0 else site.x0), (site.z1 if lot.cz < 0 else site.z0)
    fence_line(city, "props/metal_fence.json", "MetalFences", (site.x0, cz), (site.x1, cz), y=0.24)
    fence_line(city, "props/metal_fence.json", "MetalFences", (cx, site.z0), (cx, site.z1), y=0.24)
    for k in range(3):
        city.prop("Barrels", "props/barrel.json", site.cx - 2 + k * 1.2, site.cz, 0, y=0.24)
        city.prop("Boxes", "props/box.json", site.cx + 4, site.cz - 4 + k * 1.4, 15 * k, y=0.24)


def parking_lot(city, lot, count):
    """Cars side by side along the lot's street side."""
    bays = int((lot.w - 4) // 3.2)
    for k in city.rng.sample(range(bays), min(count, bays)):
        kind = city.rng.choice(["sedan", "hatchback", "van"])
        color = city.rng.choice(city.pal["cars"])
        sets = {"Body:MeshRenderer.color": color}
        if kind != "van":
            sets["Roof:MeshRenderer.color"] = color
        city.prop("Cars", "vehicles/car_%s.json" % kind, lot.x0 + 2 + 3.2 * k + 3.2, lot.z0 + 4,
                  city.rng.choice([0, 180]), y=0.22, name="Car", sets=sets)


def radiation_bus_at(city, group, spot, k):
    x, z, yaw = spot
    city.add(group, instance("targets/radiation_bus.json", "RadiationBus%d" % k, pos=[x, 0.06, z], rot=[0, yaw, 0]))


def radiation_building_at(city, group, slot, face, k):
    obj, foot = city.place_building(None, slot, face, margin=2.0, group=group, name="RadiationBuilding%d" % k,
                                    prefab="targets/radiation_building.json")
    # A narrow slot makes the building slimmer, never lower: its stack must still reach the highest heads.
    obj["scale"][1] = radiation_building().size[1]
    ground_slab(city, "Parks", city.next_name("VacantLot", 1), foot.grow(1.0), "#6d6a64" if city.env == 1 else "#55575a", 0.24)
    return obj


def patrol(city, corners, kind):
    name = "Patrol%d" % len(city.groups.get("Patrols", []))
    pts = [node("P%d" % k, pos=[x, 0, z]) for k, (x, z) in enumerate(corners)]
    city.add("Patrols", node(name, children=pts))
    n = len(city.groups.get("Enemies", []))
    model, solid, catch, cam = ENEMY_KINDS[kind]
    (x0, z0), (x1, z1) = corners[0], corners[1]
    orbit = node("OrbitCamera", pos=cam[0], rot=cam[1], active=False,
                 components=[{"type": "Camera", "depth": 10, "fieldOfView": 55}])
    enemy = node("Enemy%d" % n, tag="Enemy", pos=[x0, 0, z0], rot=[0, yaw_to(x0, z0, x1, z1), 0],
                 components=enemy_components(kind, "./Patrols/" + name, solid, catch),
                 children=[instance(model, "Model"), orbit])
    city.add("Enemies", enemy)


def park(city, key, ponds=1, umbrellas=4, dinos=0, walls=True, open_spot=None):
    """A park lot: trees round the edge, a pond, umbrellas by a kiosk, low brick walls, and an open lawn
    in the middle (open_spot: (x, z, radius) kept clear)."""
    c = city.cells[key]
    lot = c.lot
    avoid = [open_spot] if open_spot else []
    # The pond in the north-east quarter.
    if ponds:
        pond = Rect(lot.cx + 4, lot.x1 - 5, lot.cz + 4, lot.z1 - 5)
        city.add("Parks", cyl("Pond%d%d" % key, [pond.cx, 0.2, pond.cz], (pond.w, pond.d), 0.16, city.pal["water"]))
        city.add("Parks", cyl("PondRim%d%d" % key, [pond.cx, 0.14, pond.cz], (pond.w + 1.2, pond.d + 1.2), 0.2,
                              "#bdbdbd"))
        city.footprints.append((pond, "pond"))
    # Umbrellas in the north-west quarter.
    for k in range(umbrellas):
        x = lot.x0 + 6 + (k % 2) * 5
        z = lot.z1 - 6 - (k // 2) * 5
        city.footprints.append((Rect(x - 1.5, x + 1.5, z - 1.5, z + 1.5), "furniture"))
        city.prop("Umbrellas", "props/umbrella.json", x, z, 0, y=0.22,
                  sets={"Canopy:MeshRenderer.color": ["#ff7043", "#29b6f6", "#ffee58", "#ab47bc"][k % 4]})
    if walls:
        for k, (x, z, yaw) in enumerate(((lot.x0 + 7, lot.z0 + 4, 0), (lot.x1 - 7, lot.z0 + 4, 0))):
            city.footprints.append((Rect(x - 3.2, x + 3.2, z - 0.6, z + 0.6), "wall"))
            city.prop("BrickWalls", "props/brick_wall.json", x, z, yaw, y=0.22)
    add_trees_in(city, lot.grow(-2), 10, ["round", "pine"] if city.env == 1 else ["plane"], avoid=avoid)
    for k in range(dinos):
        # Little dinosaurs loop round the lawn.
        r = Rect(lot.x0 + 8, lot.x1 - 8, lot.z0 + 8, lot.cz)
        loop = [(r.x0, r.z0), (r.x1, r.z0), (r.x1, r.z1), (r.x0, r.z1)]
        pts = loop[k % 4:] + loop[:k % 4]
        city.add_animal("LittleDino", pts if k % 2 == 0 else pts[::-1])


# ----------------------------------------------------------------------------------------------------
# ENV1: the bright toon town. Streets every 70 m; the farm lies north of the last street.


def env1():
    city = City(1, 1101, streets_x=[-105, -35, 35, 105], streets_z=[-105, -35, 35, 105],
                span_x=(-GROUND_HALF, 105 + ROAD / 2), span_z=(-GROUND_HALF, GROUND_HALF))
    # Cells: i, j from the south-west; row 4 (north of z = 105) is the farm.
    for i in range(city.ni):
        city.cells[(i, 4)].kind = "farm"
    city.cells[(2, 2)].kind = "plaza"
    city.cells[(1, 1)].kind = "park"
    city.cells[(0, 0)].kind = "site"
    city.ground()
    city.default_crossings()

    # Parks first, so that buildings and trees keep out of their open lawns.
    plaza = city.cells[(2, 2)].lot
    spawn1 = (plaza.cx, plaza.cz - 8, 0)
    park(city, (2, 2), umbrellas=4, open_spot=(spawn1[0], spawn1[1] + 4, 14))
    city.add("Demo", instance("demo.json", "Demo", pos=[spawn1[0], 0.22, spawn1[1] + 16]))
    p2 = city.cells[(1, 1)].lot
    park(city, (1, 1), umbrellas=2, dinos=3, open_spot=(p2.cx, p2.cz, 10))

    # Radiation targets: slots held back from the blocks, buses at bus stops.
    reserved = {((3, 1), 0): None, ((1, 3), 3): None, ((3, 3), 1): None, ((0, 2), 0): None, ((4, 2), 1): None}

    def grid(c):
        return (2 if c.lot.w > 40 else 1), (2 if c.lot.d > 40 else 1)

    variants = ["env1_house", "env1_shop", "env1_apartment", "env1_tower", "env1_roundtower", "env1_stepped",
                "env1_cafe"]
    city.fill_blocks(variants, [4, 3, 3, 2, 1, 1, 2], (0.85, 1.25), grid, reserved)

    stops = [bus_stop(city, (2, 1), "S", 0.5), bus_stop(city, (1, 2), "W", 0.5), bus_stop(city, (3, 2), "E", 0.5),
             bus_stop(city, (2, 3), "N", 0.35)]
    r = [reserved[k] for k in sorted(reserved)]
    # Leveling0: one bus; 1: two buses; 2: one building; 3: two buildings; 4: two buildings and a bus.
    radiation_bus_at(city, "Leveling0", stops[0], 0)
    radiation_bus_at(city, "Leveling1", stops[1], 0)
    radiation_bus_at(city, "Leveling1", stops[2], 1)
    radiation_building_at(city, "Leveling2", r[0][0], r[0][1], 0)
    radiation_building_at(city, "Leveling3", r[1][0], r[1][1], 0)
    radiation_building_at(city, "Leveling3", r[2][0], r[2][1], 1)
    radiation_building_at(city, "Leveling4", r[3][0], r[3][1], 0)
    radiation_building_at(city, "Leveling4", r[4][0], r[4][1], 1)
    radiation_bus_at(city, "Leveling4", stops[3], 0)

    # The farm north of the farm road: corn, pastures, the farmyard with barn and silo.
    farm = Rect(-GROUND_HALF + 6, GROUND_HALF - 6, 105 + ROAD / 2 + WALK + 3, GROUND_HALF - 6)
    corn_field(city, "CornWest", Rect(farm.x0 + 2, farm.x0 + 40, farm.z0 + 4, farm.z0 + 36), 4, 6)
    pasture(city, "PastureCows", Rect(-112, -64, farm.z0 + 4, farm.z0 + 40), ["Cow", "Cow", "Cow", "Sheep"], "S")
    pasture(city, "PastureSheep", Rect(56, 96, farm.z0 + 4, farm.z0 + 36), ["Sheep", "Sheep", "Pig", "Pig", "Cow"],
            "S")
    pasture(city, "PigPen", Rect(-36, -12, farm.z0 + 28, farm.z0 + 48), ["Pig", "Pig"], "E")
    corn_field(city, "CornEast", Rect(farm.x1 - 40, farm.x1 - 2, farm.z0 + 4, farm.z0 + 36), 4, 6)
    yard = Rect(-2, 46, farm.z0 + 2, farm.z0 + 48)
    ground_slab(city, "Farm", "Farmyard", yard, "#d7b98e", 0.12)
    city.place_building("env1_barn", Rect(14, 46, farm.z0 + 18, farm.z0 + 48), "S", margin=2.0,
                        color="#c62828")
    city.place_building("env1_silo", Rect(2, 14, farm.z0 + 30, farm.z0 + 44), "S", margin=1.5)
    for k in range(3):
        city.prop("Barrels", "props/barrel.json", 4 + k * 1.1, farm.z0 + 24 + (k % 2) * 1.1, 0, y=0.12)
    for k in range(4):
        city.prop("Boxes", "props/box.json", 40 - k * 1.4, farm.z0 + 8, k * 10, y=0.12)
    city.prop("GasPipelines", "props/gas_pipeline.json", 8, farm.z0 + 10, 0, y=0.12)
    city.prop("GasPipelines", "props/gas_pipeline.json", 16.6, farm.z0 + 10, 0, y=0.12)
    for x in poles_along(city.streets_x, -165, 165):
        city.prop("ElectricityPoles", "props/electricity_pole.json", x, 105 + ROAD / 2 + WALK - CURB_D, 90)
    # Brick walls and wooden fences along the house yards; metal fences round a building site.
    building_site(city, city.cells[(0, 0)].lot)

    # Street furniture along the block sidewalks.
    blocks = sorted(k for k, c in city.cells.items() if c.kind != "farm")
    curb_furniture(city, blocks, 18.0, ["round", "round", "pine"], 2, 7)

    # People: round blocks, round pairs of blocks across a street, and up and down the outer streets.
    plan = []
    for key in [(1, 1), (2, 1), (3, 1), (1, 2), (2, 2), (3, 2), (1, 3), (2, 3), (3, 3)]:
        plan.append(("ring", (key, 0, False)))
        plan.append(("ring", (key, 4, True)))
    plan += [("pair", ((1, 2), (2, 2), False)), ("pair", ((2, 1), (3, 1), True)), ("pair", ((2, 3), (3, 3), False)),
             ("pair", ((1, 1), (1, 2), True)), ("pair", ((3, 2), (3, 3), False))]
    plan += [("strip", ((0, 1), "E", False)), ("strip", ((0, 3), "E", True)), ("strip", ((4, 2), "W", False)),
             ("strip", ((2, 0), "N", True)), ("strip", ((4, 3), "S", False)), ("strip", ((1, 0), "N", False)),
             ("strip", ((2, 4), "S", True)), ("strip", ((0, 4), "S", False))]
    city.people(plan)

    # Enemies patrol the west and the south-east streets, away from the first spawn point.
    patrol(city, [(-105, -105), (-105, 35), (-35, 35), (-35, -105)], "robot")
    patrol(city, [(35, -105), (105, -105), (105, -35), (35, -35)], "tank")

    city.parked_cars(30, ["sedan", "sedan", "hatchback", "van", "pickup"])

    # Every spawn point stands on a street well inside the bounds (a tail's length and more from them),
    # looking along it into the city.
    spawns = [spawn1,
              (p2.cx, p2.cz, 45),
              (35, -130, 0), (-130, 35, 90), (130, -35, 270), (-35, 95, 180),
              (105, 95, 180), (-105, -130, 0), (130, -105, 270), (-130, 105, 90)]
    keep_clear = [(x, z, 14) for x, z, _ in spawns]
    # The outskirts: trees on the grass between the city edge and the bounds.
    for rect in (Rect(-178, 178, -178, -152), Rect(-178, -152, -150, 112), Rect(152, 178, -150, 112)):
        add_trees_in(city, rect, 10, ["round", "pine"], avoid=keep_clear, y=0.0)
    city.streets()
    city.outskirts()
    city.spawn_points(spawns)
    return city.build("CityENV1")


# ----------------------------------------------------------------------------------------------------
# ENV2: the grey city. Streets every 60 m, taller buildings; the farm lies east of the last street.


def env2():
    city = City(2, 2202, streets_x=[-120, -60, 0, 60, 120], streets_z=[-120, -60, 0, 60, 120],
                span_x=(-GROUND_HALF, GROUND_HALF), span_z=(-GROUND_HALF, 120 + ROAD / 2))
    for j in range(city.nj):
        city.cells[(5, j)].kind = "farm"
    city.cells[(2, 2)].kind = "park"
    city.cells[(3, 4)].kind = "park"
    city.cells[(1, 0)].kind = "industry"
    city.cells[(2, 0)].kind = "industry"
    for key in ((0, 0), (0, 5)):
        city.cells[key].kind = "site"
    for key in ((1, 5), (4, 5)):
        city.cells[key].kind = "parking"
    city.ground()
    city.default_crossings()

    p1 = city.cells[(2, 2)].lot
    spawn1 = (p1.cx, p1.cz - 6, 0)
    park(city, (2, 2), umbrellas=2, walls=True, open_spot=(spawn1[0], spawn1[1] + 4, 11))
    city.add("Demo", instance("demo.json", "Demo", pos=[spawn1[0], 0.22, spawn1[1] + 13]))
    p2 = city.cells[(3, 4)].lot
    park(city, (3, 4), umbrellas=2, dinos=2, open_spot=(p2.cx, p2.cz, 9))

    reserved = {((1, 1), 0): None, ((4, 1), 2): None, ((1, 4), 1): None, ((4, 3), 3): None, ((2, 3), 2): None}

    def grid(c):
        if c.lot.w > 30 and c.lot.d > 30 and (c.i + c.j) % 2 == 0:
            return 1, 2  # two big buildings
        if c.lot.w < 30 and c.lot.d < 40 and c.i == 0:
            return 1, 1  # the narrow west edge: one long building
        return (2 if c.lot.w > 30 else 1), (2 if c.lot.d > 30 else 1)

    variants = ["env2_glass_tower", "env2_office", "env2_apartment", "env2_highrise", "env2_slab", "env2_brick"]
    city.fill_blocks(variants, [3, 3, 3, 1, 2, 2], (0.8, 1.35), grid, reserved, skyline=(44, 62))

    # The industrial yards on the south edge: warehouses, pipelines, barrels, boxes, metal fences.
    for key in ((1, 0), (2, 0)):
        lot = city.cells[key].lot
        ground_slab(city, "Parks", "Yard%d%d" % key, lot, "#6e7072", 0.22)
        city.place_building("env2_warehouse", Rect(lot.x0, lot.cx + 4, lot.z0, lot.z1), "N", margin=2.0)
        for k in range(3):
            city.prop("GasPipelines", "props/gas_pipeline.json", lot.x1 - 6, lot.z0 + 3 + k * 2.2, 0, y=0.22)
        for k in range(4):
            city.prop("Barrels", "props/barrel.json", lot.x1 - 3 - (k % 2) * 1.1, lot.z1 - 4 - k * 1.1, 0, y=0.22)
            city.prop("Boxes", "props/box.json", lot.cx + 6, lot.z1 - 4 - k * 1.4, k * 20, y=0.22)
        fence_line(city, "props/metal_fence.json", "MetalFences", (lot.x0 + 1, lot.z0 + 1), (lot.x1 - 1, lot.z0 + 1),
                   y=0.22)

    stops = [bus_stop(city, (2, 1), "S", 0.5), bus_stop(city, (3, 2), "E", 0.5), bus_stop(city, (1, 2), "W", 0.5),
             bus_stop(city, (3, 3), "N", 0.5), bus_stop(city, (4, 2), "S", 0.5)]
    r = [reserved[k] for k in sorted(reserved)]
    radiation_bus_at(city, "Leveling0", stops[0], 0)
    radiation_bus_at(city, "Leveling1", stops[1], 0)
    radiation_bus_at(city, "Leveling1", stops[2], 1)
    radiation_building_at(city, "Leveling2", r[0][0], r[0][1], 0)
    radiation_building_at(city, "Leveling3", r[1][0], r[1][1], 0)
    radiation_building_at(city, "Leveling3", r[2][0], r[2][1], 1)
    radiation_building_at(city, "Leveling4", r[3][0], r[3][1], 0)
    radiation_building_at(city, "Leveling4", r[4][0], r[4][1], 1)
    radiation_bus_at(city, "Leveling4", stops[3], 0)

    # The farm edge east of the last street.
    fx0 = 120 + ROAD / 2 + WALK + 3
    corn_field(city, "CornNorth", Rect(fx0 + 4, fx0 + 36, 112, 150), 4, 4)
    pasture(city, "PastureCows", Rect(fx0 + 4, fx0 + 40, 34, 74), ["Cow", "Cow", "Sheep", "Sheep"], "W")
    pasture(city, "PasturePigs", Rect(fx0 + 4, fx0 + 36, -46, -10), ["Pig", "Pig", "Pig", "Cow", "Sheep"], "W")
    corn_field(city, "CornSouth", Rect(fx0 + 4, fx0 + 36, -150, -112), 4, 4)
    for z in poles_along(city.streets_z, -160, 165, step=40.0):
        city.prop("ElectricityPoles", "props/electricity_pole.json", 120 + ROAD / 2 + WALK - CURB_D, z, 0)
    fence_line(city, "props/brick_wall.json", "BrickWalls", (fx0 + 2, -95), (fx0 + 38, -95))
    for k in range(4):
        city.prop("Barrels", "props/barrel.json", fx0 + 20 + k * 1.2, 90, 0, y=0.0)

    blocks = sorted(k for k, c in city.cells.items() if c.kind != "farm")
    curb_furniture(city, blocks, 20.0, ["plane"], 3, 6, sides="NS")

    plan = []
    for key in [(1, 1), (2, 1), (3, 1), (4, 1), (1, 2), (2, 2), (3, 2), (4, 2), (1, 3), (2, 3), (3, 3), (4, 3),
                (2, 4), (3, 4)]:
        plan.append(("ring", (key, len(plan) % 3 * 2, len(plan) % 2 == 1)))
    for key in [(1, 1), (3, 2), (2, 3)]:
        plan.append(("ring", (key, 5, False)))
    plan += [("pair", ((1, 3), (2, 3), False)), ("pair", ((3, 1), (4, 1), True)), ("pair", ((2, 1), (2, 2), False)),
             ("pair", ((3, 3), (3, 4), True)), ("pair", ((1, 2), (2, 2), True)), ("pair", ((4, 2), (4, 3), False))]
    plan += [("strip", ((0, 1), "E", False)), ("strip", ((0, 2), "E", True)), ("strip", ((0, 3), "E", False)),
             ("strip", ((0, 4), "E", True)), ("strip", ((1, 5), "S", False)), ("strip", ((2, 5), "S", True)),
             ("strip", ((3, 5), "S", False)), ("strip", ((5, 2), "W", False)),
             ("strip", ((5, 3), "W", True)), ("strip", ((3, 0), "N", False))]
    city.people(plan)

    patrol(city, [(-120, 0), (-120, 120), (-60, 120), (-60, 0)], "robot")
    patrol(city, [(60, -120), (120, -120), (120, 0), (60, 0)], "tank")
    patrol(city, [(-120, -120), (-60, -120), (-60, -60), (-120, -60)], "robot")

    city.parked_cars(20, ["sedan", "sedan", "taxi", "hatchback", "van", "pickup"])
    for key in ((1, 5), (4, 5)):
        parking_lot(city, city.cells[key].lot, 5)
    for key in ((0, 0), (0, 5)):
        building_site(city, city.cells[key].lot)

    # Every spawn point stands on a street (or the farm lane) well inside the bounds, looking into the city.
    spawns = [spawn1, (p2.cx, p2.cz, 180),
              (0, -130, 0), (-130, 0, 90), (-130, 60, 90), (60, 130, 180), (fx0 + 5, 15, 270),
              (fx0 + 5, -75, 270), (-60, 130, 180), (-130, -60, 90)]
    keep_clear = [(x, z, 14) for x, z, _ in spawns]
    for rect in (Rect(-178, 150, -178, -152), Rect(-178, -152, -150, 178), Rect(-150, 125, 152, 178)):
        add_trees_in(city, rect, 6, ["plane"], avoid=keep_clear, y=0.0)
    city.streets()
    city.outskirts(sea_west=True)
    city.spawn_points(spawns)
    return city.build("CityENV2")


# ----------------------------------------------------------------------------------------------------
# Output


# The menus' views of the cities: what a camera sees of a city and nothing else (no colliders, game
# components, walkers, routes or spawn points), its prefabs copied in, so the home screen, the
# selection and the level selection show the real cities at a fraction of a level's cost.

VIEW_GROUPS = ("Ground", "Outskirts", "Streets", "Buildings", "Parks", "Farm", "Props")


def view_of(o, files):
    """The object with only its MeshRenderers, prefab instances replaced by their prefab's parts (the
    instance's transform over the prefab root's, its MeshRenderer colour sets applied); None if
    nothing in it is drawn (or it starts hidden)."""
    if o.get("active", True) is False:
        return None
    if "prefab" in o:
        root = copy.deepcopy(files[o["prefab"][len(PREFIX):]])
        for key in ("name", "position", "rotation", "scale"):
            if key in o:
                root[key] = o[key]
        for target, value in o.get("set", {}).items():
            path, _, field = target.partition(":")
            if field != "MeshRenderer.color":
                continue
            part = root
            for name in path.split("/"):
                part = next(c for c in part.get("children", []) if c["name"] == name)
            for c in part.get("components", []):
                if c["type"] == "MeshRenderer":
                    c["color"] = value
        o = root
    out = {k: v for k, v in o.items() if k in ("name", "position", "rotation", "scale")}
    drawn = [c for c in o.get("components", []) if c["type"] == "MeshRenderer"]
    if drawn:
        out["components"] = drawn
    children = [v for v in (view_of(c, files) for c in o.get("children", [])) if v]
    if children:
        out["children"] = children
    return out if drawn or children else None


def city_view(name, city, files):
    return node(name, children=[view_of(c, files) for c in city["children"] if c["name"] in VIEW_GROUPS])


def generate():
    files = prefab_files()
    files["env1_city.json"] = env1()
    files["env2_city.json"] = env2()
    # Written next to the menus' other prefabs.
    files["../frontend/env1_view.json"] = city_view("ToonCityView", files["env1_city.json"], files)
    files["../frontend/env2_view.json"] = city_view("UrbanCityView", files["env2_city.json"], files)
    return {path: generated.dumps(doc) + "\n" for path, doc in files.items()}


def stats(doc):
    counts = {}

    def walk(o):
        for c in o.get("components", []):
            counts[c["type"]] = counts.get(c["type"], 0) + 1
        for ch in o.get("children", []):
            walk(ch)
        if "prefab" in o:
            counts["prefab instances"] = counts.get("prefab instances", 0) + 1
            walk(json.loads(cache_doc(o["prefab"])))

    walk(doc)
    return counts


_DOCS = {}


def cache_doc(path):
    return _DOCS[path[len(PREFIX):]]


def generate_documented():
    """The files, also kept by path so that --stats can look into the prefabs a city places."""
    out = generate()
    _DOCS.update(out)
    return out


def main(argv):
    if "--stats" in argv:
        out = generate_documented()
        for name in ("env1_city.json", "env2_city.json"):
            s = stats(json.loads(out[name]))
            print(name, json.dumps(dict(sorted(s.items()))))
        return 0
    return generated.run(argv, OUT_DIR, generate_documented, "files", HAND_WRITTEN)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
