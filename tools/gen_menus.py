#!/usr/bin/env python3
"""The level selection and the selection scenes, from tables of levels, creature kinds and creatures.

    python3 tools/gen_menus.py            # writes data/scenes/levelselect.json and selection.json
    python3 tools/gen_menus.py --check    # fails if a committed file differs from what it makes, is
                                          # missing, or lies there although nothing makes it

The committed files are what the game loads; this script makes them reproducible. Edit here, run the
script, commit both. The other scenes in data/scenes are written by hand (HAND_WRITTEN).

levelselect.json: the city of the stored environment (scaled down), a beacon per level for each kind
(ten, in two rows of five that the camera walks as a snake: 1-5 left to right at the back, 6-10 right
to left in front), and one level screen per kind on the canvas: a card per level (its goal and target,
and a lock naming the level to finish first), arrows, PLAY, TO LATEST OPEN, FREE ROAM, the free-roam
message and the loading screen. Only the current kind's screen and beacons are shown.

selection.json: the stage of pedestals in front of the chosen city (scaled down), a carousel of
creatures per kind on it, and the panels: the city cards, the creature-kind cards, and one carousel
panel per kind (title bar, arrows, play, buy, back to owned, loading). The dinosaurs are bought with a
button each (their prices in DINO_PRICES); the gorillas and snakes share one buy button whose price
follows the creature shown (COSTS).
"""
import json
import os
import sys

import generated

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "data", "scenes")
HAND_WRITTEN = {"demo.json", "home.json", "level.json", "level_env1.json", "level_env2.json",
                "placeholder_home.json", "placeholder_levels.json", "placeholder_selection.json",
                "splash.json"}

# (name, handler component, accent colour, badge sprite)
KINDS = [("Dino", "LevelHandler", "#3cc45a", "dino"),
         ("Gorilla", "LevelHandler_Two", "#8a5cd6", "gorilla"),
         ("Snake", "LevelHandler_Three", "#e5484d", "snake")]

# (goal, target points), level 1 first
LEVELS = [("Eat 2 animals", 50), ("Eat 2 people", 80), ("Eat 2 animals and 2 people", 100),
          ("Destroy 1 radiation bus", 120), ("Destroy 2 radiation buses", 150),
          ("Destroy 1 radiation building", 200), ("Destroy 2 radiation buildings", 230),
          ("Destroy 1 bus and 1 building", 250), ("Destroy 1 bus and 2 buildings", 270),
          ("Destroy 2 buses and 2 buildings", 300)]

# Beacon columns (x) and rows (z); the camera stop of a beacon stands back from it, looking down at it
# (pitch, yaw per column).
COLUMNS = [-48, -24, 0, 24, 48]
ROWS = [-36, -12]
CAMERA_BACK, CAMERA_HEIGHT, CAMERA_X = 40, 46, 0.8
CAMERA_ANGLES = [(38.99, -9.73), (39.3, -4.9), (39.4, 0.0), (39.3, 4.9), (38.99, 9.73)]


def level_spot(i):
    """Column and row of level i (0-based): the first row left to right, the second back."""
    row = i // len(COLUMNS)
    col = i % len(COLUMNS)
    return (col if row == 0 else len(COLUMNS) - 1 - col), row


def rect(anchor, size, **extra):
    r = dict(extra)
    r["anchor"] = list(anchor)
    r["size"] = list(size)
    return r


def stretch(**extra):
    r = dict(extra)
    r.update({"anchor": [0.5, 0.5], "size": [0, 0], "stretch": True})
    return r


def node(name, pos=None, r=None, components=None, children=None, active=True, **extra):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos is not None:
        n["position"] = list(pos)
    n.update(extra)
    if r is not None:
        n["rect"] = r
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


mesh = generated.renderer


def image(color, sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(t, size, color, bold=False):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color}
    if bold:
        c["bold"] = True
    return c


def button(*calls, interactable=True):
    """calls: (target, call) or (target, call, argument)."""
    c = {"type": "Button", "onClick": [dict({"target": t[0], "call": t[1]}, **({"arg": t[2]} if len(t) > 2 else {}))
                                       for t in calls]}
    if not interactable:
        c["interactable"] = False
    return c


def icon(sprite, size, raycast=False, name="Icon", pos=None, anchor=(0.5, 0.5), color="#ffffff"):
    return node(name, pos, rect(anchor, (size, size)), [image(color, sprite, raycast)])


def arrow(name, pos, anchor, call):
    """A round orange button with an arrow: "Previous" points left, "Next" right."""
    sprite = "arrow_left" if name == "Previous" else "arrow_right"
    return node(name, pos, rect(anchor, (110, 110)), [image("#f5a623", "circle"), button(call)],
                children=[icon(sprite, 66)])


def icon_button(name, pos, size, color, calls, sprite, icon_size, label, font, label_w):
    """A wide button with an icon at its left and a label beside it."""
    return node(name, pos, rect((0.5, 0), size), [image(color, "rounded"), button(*calls)], children=[
        icon(sprite, icon_size, pos=(icon_size / 2 + 22.0, 0, 0), anchor=(0, 0.5)),
        node("Label", ((size[0] - label_w) / 2 - 10.0, 0, 0), rect((0.5, 0.5), (label_w, size[1])),
             [text(label, font, "#ffffff", True)])])


def label_button(name, pos, anchor, size, color, calls, label, font, active=True):
    return node(name, pos, rect(anchor, size), [image(color, "rounded"), button(*calls)], active=active,
                children=[node("Label", r=stretch(), components=[text(label, font, "#ffffff", True)])])


def beacon(i, color):
    col, row = level_spot(i)
    return node("Level%d" % (i + 1), (COLUMNS[col], 0, ROWS[row]), children=[
        node("Ring", (0, 0.12, 0), scale=[7, 0.12, 7], components=[mesh("cylinder", color, True)]),
        node("Beam", (0, 8, 0), scale=[0.6, 16, 0.6], components=[mesh("cylinder", color, True)]),
        node("Orb", (0, 16.8, 0), scale=[2.4, 2.4, 2.4], components=[mesh("sphere", "#ffffff", True)]),
        node("Halo", (0, 16.8, 0), components=[{"type": "RotationTween", "angles": [0, 0, 8], "period": 2.4}],
             children=[node("Ring", (0, 0, 0), scale=[3.6, 0.15, 3.6], components=[mesh("cylinder", color, True)])]),
    ])


def level_card(i):
    n = i + 1
    goal, target = LEVELS[i]
    lock = "LEVEL %d LOCKED" % n
    if i > 0:
        lock += "\n<size=26>Finish level %d to open it</size>" % i
    card_text = "<size=58><b>LEVEL %d</b></size>\n%s\n<color=#ffd54a><b>Target: %d points</b></color>" % (n, goal, target)
    return node("L%d" % n, r=rect((0.5, 0.5), (560, 230)), active=False,
                components=[image("#182636E8", "panel"), text(card_text, 30, "#ffffff")],
                children=[node("Lock", r=stretch(), components=[image("#0d1620", "panel")], children=[
                    icon("lock", 96, raycast=True, anchor=(0.5, 0.66)),
                    node("Label", r=rect((0.5, 0.23), (500, 84)), components=[text(lock, 34, "#ffffff", True)]),
                ])])


def banner(name, label, color, active=True):
    return node(name, (0, 200, 0), rect((0.5, 0), (260, 52)), [image(color, "bar")], active=active,
                children=[node("Label", r=stretch(), components=[text(label, 28, "#ffffff", True)])])


def top_bar(header, subheader, back_calls, header_size=46):
    """The bar every menu screen starts with (title, subtitle, back button) and its coin counter."""
    return title_bar(header, subheader, back_calls, header_size) + [coins()]


def title_bar(header, subheader, back_calls, header_size=46):
    return [
        node("TopBar", r=rect((0.5, 1), (1400, 170), backdrop=True, pivot=[0.5, 1]),
             components=[image("#0d162080", raycast=False)]),
        node("Header", (0, -62, 0), rect((0.5, 1), (760, 80)), [text(header, header_size, "#ffd54a", True)]),
        node("Subheader", (0, -112, 0), rect((0.5, 1), (900, 40)), [text(subheader, 28, "#dce6f0")]),
        node("Back", (70, -66, 0), rect((0, 1), (96, 96)), [image("#14202cCC", "circle"), button(*back_calls)],
             children=[icon("arrow_left", 57)]),
    ]


def coins():
    return node("Coins", (-170, -66, 0), rect((1, 1), (280, 76)),
                [image("#0d1620CC", "bar"), text("0", 38, "#ffe082", True)],
                children=[icon("coin", 58, name="CoinIcon", pos=(40, 0, 0), anchor=(0, 0.5), color="#ffd54a")])


def loading(path, tip, delay=None):
    """The loading screen; with a delay, a timer runs its bar that long."""
    bar = [node("Fill", r=rect((0.5, 0.5), (684, 30)), components=[image("#3cc45a", "bar", fillMethod="horizontal")])]
    if delay is not None:
        bar.append(node("Timer", r=rect((0.5, 0.5), (1, 1)),
                        components=[{"type": "panelDelay", "Bar": path + "/Bar/Fill", "TimeDelay": delay}]))
    return node("Loading", r=stretch(modal=True), active=False, components=[
        image("#0d1620"),
        {"type": "Load_Scene", "load": path, "filling": path + "/Bar/Fill", "dailog": path + "/Tip",
         "TypingSpeed": 0.025, "sentences": tip}], children=[
        node("Title", r=rect((0.5, 0.6), (800, 90)), components=[text("LOADING", 72, "#ffd54a", True)]),
        node("Bar", r=rect((0.5, 0.47), (700, 44)), components=[image("#22323f", "bar")], children=bar),
        node("Tip", r=rect((0.5, 0.36), (1000, 60)), components=[text("", 32, "#b8c7d6")]),
    ])


def level_screen(kind, handler, color, sprite):
    path = "/Canvas/%sLevels" % kind
    h = handler + "."

    cams = [level_spot(i) for i in range(len(LEVELS))]
    handler_c = {
        "type": handler, "freemode": path + "/Free", "mCam": "/CameraRig/Main Camera",
        "pos": [[round(COLUMNS[c] * CAMERA_X, 2), CAMERA_HEIGHT, ROWS[r] - CAMERA_BACK] for c, r in cams],
        "rot": [[CAMERA_ANGLES[c][0], CAMERA_ANGLES[c][1], 0, 1] for c, _ in cams],
        "Buttons": [path + "/" + b for b in ("Play", "Open", "Locked", "Latest")],
        "filling": path + "/Loading/Bar/Fill", "loadingPannel": path + "/Loading",
        "levelsContent": [path + "/CardSlot/Card/L%d" % (i + 1) for i in range(len(LEVELS))],
        "buttonSound": "click", "buttonSound1": "click", "scoretext": path + "/Coins",
        "showMessage": path + "/Message"}
    return node("%sLevels" % kind, r=stretch(), active=False,
                components=[handler_c, {"type": "AudioSource", "playOnAwake": False}], children=top_bar(
        "%s LEVELS" % kind.upper(), "Pick a level: each one opens the next", [(path, h + "ButtonBack")]) + [
        node("Badge", (190, -66, 0), rect((0, 1), (84, 84)), [image(color, "circle")],
             children=[icon(sprite, 60, raycast=True)]),
        node("CardSlot", (0, -325, 0), rect((0.5, 1), (560, 230)), children=[
            node("Card", (0, 155, 0), rect((0.5, 0.5), (560, 230)), [{"type": "tweenButtons"}],
                 children=[level_card(i) for i in range(len(LEVELS))])]),
        arrow("Previous", (-380, -325, 0), (0.5, 1), (path, h + "ClickLeft")),
        arrow("Next", (380, -325, 0), (0.5, 1), (path, h + "ClickRight")),
        banner("Open", "UNLOCKED", "#1f9d4aE6"),
        banner("Locked", "LOCKED", "#e5484dE6", active=False),
        node("Play", (0, 70, 0), rect((0.5, 0), (380, 110)), [
            image("#f5a623", "rounded"),
            button((path, h + "ChallengeMode"), (path, h + "playButton"), (path + "/Loading", "Load_Scene.Chating"))],
            children=[node("Label", r=stretch(), components=[text("PLAY", 54, "#ffffff", True)]),
                      node("Mode", (0, 14, 0), rect((0.5, 1), (300, 30)),
                           [text("CHALLENGE", 22, "#ffd54a", True)])]),
        node("Latest", (0, 70, 0), rect((0.5, 0), (380, 110)), active=False,
             components=[image("#3d8ee8", "rounded"), button((path, h + "unlockSelectButton"))],
             children=[node("Label", r=stretch(), components=[text("TO LATEST OPEN", 34, "#ffffff", True)])]),
        node("Free", (-185, 78, 0), rect((1, 0), (290, 96)),
             [image("#1fb5a8", "rounded"), button((path, h + "freeMode"), interactable=False)], children=[
            node("Lock", r=stretch(backdrop=True),
                 components=[image("#0d1620B0", "rounded"), button((path, h + "freeMode"))], children=[
                icon("lock", 34, pos=(26, 0, 0), anchor=(0, 0.5)),
                node("Hint", (22, 16, 0), rect((0.5, 0), (230, 24)),
                     [text("Open all 10 levels first", 17, "#ffd54a", True)])]),
            node("Label", (22, 0, 0), rect((0.5, 0.5), (230, 90)), [text("FREE ROAM", 30, "#ffffff", True)])]),
        node("Message", r=stretch(modal=True), active=False, components=[
            image("#0d162080"), {"type": "panelDelay", "Bar": path + "/Message/Box/Timer", "TimeDelay": 2.5}],
            children=[node("Box", (0, 20, 0), rect((0.5, 0.5), (760, 120)), [
                image("#e5484d", "panel"),
                text("FREE ROAM OPENS WHEN ALL TEN\nLEVELS ARE OPEN", 32, "#ffffff", True)], children=[
                node("Timer", (0, 12, 0), rect((0.5, 0), (700, 8)),
                     [image("#ffffff", "bar", fillMethod="horizontal")])])]),
        loading(path + "/Loading", "Tip: the faster you smash, the higher your score."),
    ])


def city_views(pos, scale):
    return [{"prefab": "prefabs/frontend/env%d_view.json" % n, "name": name, "active": False,
             "position": list(pos), "scale": scale} for n, name in ((1, "ToonCity"), (2, "UrbanCity"))]


def levelselect():
    mode = {"type": "LevelHandler_Mode", "toonCity": "/ToonCity", "UrbanCity": "/UrbanCity"}
    for kind, _, _, _ in KINDS:
        mode[kind.lower() + "LevelHandler"] = ["/Canvas/%sLevels" % kind, "/%sMarks" % kind]
    return {"scene": "LevelHandler", "objects": [
        node("Mode", components=[mode]),
        node("CameraRig", children=[node("Main Camera", (0, 60, -95), tag="MainCamera", rotation=[32, 0, 0], components=[
            {"type": "Camera", "fieldOfView": 55, "far": 500, "clearColor": "#8fd3ff"}])]),
        node("Sun", rotation=[50, -30, 0], components=[{"type": "Light", "intensity": 1.05}]),
        node("Sky", components=[{"type": "Environment", "skyColor": "#8fd3ff", "ambient": "#7a8aa0",
                                 "fogColor": "#bfe6ff", "fogStart": 90, "fogEnd": 320}]),
        node("Outskirts", (0, -0.05, 0), scale=[40, 1, 40], components=[mesh("plane", "#6fb85f")]),
    ] + city_views((-12, 0, 0), 0.343) + [
        node("%sMarks" % kind, active=False, children=[beacon(i, color) for i in range(len(LEVELS))])
        for kind, _, color, _ in KINDS
    ] + [node("Canvas", components=[{"type": "Canvas"}], children=[level_screen(*k) for k in KINDS])]}



# ----------------------------------------------------------------------------------------------------
# The selection scene

# The carousels: (kind, folder, handler, camera height, distance and pitch, [(prefab, scale on its stand,
# name shown)]). A creature stands every STAND metres along the stage; the camera stops in front of each.
CAROUSELS = [
    ("Dino", "Dinos", "DinoSelection", 2.9, -8.8, 7, [
        ("dino_00_trex", 0.482, "T-REX"), ("dino_01_raptor", 0.523, "RAPTOR"),
        ("dino_02_triceratops", 0.518, "TRICERATOPS"), ("dino_03_stegosaurus", 0.477, "STEGOSAURUS"),
        ("dino_04_brachiosaurus", 0.318, "BRACHIOSAURUS"), ("dino_05_ankylosaurus", 0.695, "ANKYLOSAURUS"),
        ("dino_06_spinosaurus", 0.395, "SPINOSAURUS"), ("dino_07_parasaurolophus", 0.368, "PARASAUROLOPHUS"),
        ("dino_08_pteranodon", 0.418, "PTERANODON"), ("dino_09_allosaurus_ver1_2", 0.077, "ALLOSAURUS"),
        ("dino_10_dilophosaurus", 0.441, "DILOPHOSAURUS"),
        ("dino_11_pachycephalosaurus", 0.468, "PACHYCEPHALOSAURUS")]),
    ("Gorilla", "Gorillas", "gorillaSelection", 2.9, -8.8, 7, [
        ("gorilla_00_silverback", 0.212, "SILVERBACK"), ("gorilla_01_golden", 0.212, "GOLDEN GORILLA"),
        ("gorilla_02_dark", 0.231, "DARK GORILLA"), ("gorilla_03_yeti", 0.185, "YETI"),
        ("gorilla_04_cyber", 0.2, "CYBER GORILLA")]),
    ("Snake", "Snakes", "snakeSelection", 2.3, -7.4, 10, [
        ("snake_00_python", 0.681, "PYTHON"), ("snake_01_cobra", 0.519, "COBRA"),
        ("snake_02_coral", 0.737, "CORAL SNAKE"), ("snake_03_sea_serpent", 0.494, "SEA SERPENT")]),
]
STAND = 10
# What the gorillas and snakes cost (0: owned from the start); the dinosaurs are bought one by one
# with their own buttons (DINO_PRICES, the last dinosaurs are not for sale).
COSTS = {"Gorilla": [0, 1000, 10000, 0, 0], "Snake": [0, 1000, 10000, 20000]}
DINO_TOTALS = [500, 3000, 8000, 12000, 18000, 24000, 30000]
DINO_PRICES = [500, 3000, 8000, 12000, 18000, 24000, 30000, 36000, 50000]
TIPS = {"Dino": "Tip: knock down buildings and cars for points.",
        "Gorilla": "Tip: the energy bar refills when you eat.", "Snake": "Tip: the energy bar refills when you eat."}
# The kind's title (its card, its carousel) and the noun its nameplate uses.
TITLES = {"Dino": "DINOSAURS", "Gorilla": "GORILLAS", "Snake": "SNAKES"}
NOUNS = {"Dino": "Dinosaur", "Gorilla": "Gorilla", "Snake": "Snake"}
ROSTERS = {c[0]: c[-1] for c in CAROUSELS}


def stage(count):
    """The platform the creatures stand on (as long as the longest carousel): a pedestal per stand, a
    padlock beside the last two."""
    length, middle = STAND * count + 4, STAND * (count - 1) // 2
    children = [
        node("Platform", (middle, 0.2, 0), scale=[length, 0.4, 9], components=[mesh("box", "#c9a26b")]),
        node("PlatformEdge", (middle, 0.08, -4.7), scale=[length, 0.16, 0.6], components=[mesh("box", "#8d6a3f")]),
    ]
    children += [node("Pedestal%02d" % i, (STAND * i, 0.44, 0), scale=[5.4, 0.08, 5.4],
                      components=[mesh("cylinder", "#ffb74d" if i % 2 else "#f5a623")]) for i in range(count)]
    children += [padlock(i) for i in (count - 2, count - 1)]
    return node("Stage", children=children)


def padlock(i):
    return node("Padlock%02d" % i, (STAND * i + 2.2, 0.5, -1.6), rotation=[0, 20, 0], children=[
        node("Body", (0, 0.55, 0), scale=[1.1, 0.9, 0.35], components=[mesh("box", "#ffca28")]),
        node("Keyhole", (0, 0.62, -0.18), rotation=[90, 0, 0], scale=[0.18, 0.05, 0.18],
             components=[mesh("cylinder", "#5d4037")]),
        node("ShackleL", (-0.32, 1.25, 0), scale=[0.14, 0.55, 0.14], components=[mesh("cylinder", "#b0bec5")]),
        node("ShackleR", (0.32, 1.25, 0), scale=[0.14, 0.55, 0.14], components=[mesh("cylinder", "#b0bec5")]),
        node("ShackleTop", (0, 1.52, 0), scale=[0.78, 0.14, 0.14], components=[mesh("box", "#b0bec5")]),
    ])


def stands(kind, folder, roster):
    """The creatures of a carousel on their pedestals, kinematic (they only pose); the dinosaurs are
    shown one at a time."""
    return node(folder, active=False, children=[
        dict({"prefab": "prefabs/creatures/%s.json" % stem, "name": "Stand%02d" % i},
             **({"active": False} if kind == "Dino" else {}),
             position=[STAND * i, 0.45, 0], rotation=[0, 205, 0], scale=scale,
             set={"RigidBody.isKinematic": True, "RigidBody.useGravity": False})
        for i, (stem, scale, _) in enumerate(roster)])


def panel(name, components, children, active=True):
    return node(name, r=stretch(), active=active, components=components, children=children)


def next_button(path, calls):
    return icon_button("Next", (0, 70, 0), (300, 90), "#f5a623", [(path, calls[0])] + calls[1:], "arrow_right",
                       50, "NEXT", 40, 210)


def city_card(n, name, x, title, line, call, tween):
    return node(name, (x, -22, 0), rect((0.5, 0.5), (480, 420)), [
        image("#182636", "panel"), button(("/Canvas/EnvPanel", "ENVSelectionMode." + call)),
        {"type": "ButtonTweening", "value": tween}], children=[
        node("Photo", (0, -20, 0), rect((0.5, 1), (440, 270), pivot=[0.5, 1]),
             [image("#ffffff", "panel", raycast=False, picture="pictures/env%d_card.jpg" % n)]),
        node("Title", (0, 92, 0), rect((0.5, 0), (440, 60)), [text(title, 44, "#ffffff", True)]),
        node("Sub", (0, 46, 0), rect((0.5, 0), (440, 40)), [text(line, 26, "#9fb3c8")])])


def env_panel():
    path = "/Canvas/EnvPanel"
    return panel("EnvPanel", [
        image("#0d1620D0"),
        {"type": "ENVSelectionMode", "modeSelection": "/Canvas/ModePanel", "envSelection": path,
         "buttonSound": "click", "coinsText": path + "/Coins"},
        {"type": "AudioSource", "playOnAwake": False}], top_bar(
        "CHOOSE YOUR CITY", "Where will your monster rampage?", [(path, "ENVSelectionMode.backButton")], 42) + [
        city_card(1, "ToonCity", -1300, "TOON CITY", "Bright streets, pastel houses", "ENV1Selection", -270),
        city_card(2, "UrbanCity", 1300, "URBAN CITY", "Grey towers, busy avenues", "ENV2Selection", 270),
        next_button(path, ["ENVSelectionMode.nextButton"])])


def mark_kind(chosen):
    """The calls that show the mark of the chosen kind's card and hide the others'."""
    return [("/Canvas/ModePanel/Cards/%sCard/Selected" % k, "Object.SetActive", k == chosen)
            for k, _, _, _ in KINDS]


def kind_card(i, kind, color, sprite):
    title, line = TITLES[kind], "%d beasts" % len(ROSTERS[kind])
    return node("%sCard" % kind, (390 * (i - 1), 0, 0) if i != 1 else None, rect((0.5, 0.5), (340, 400)), [
        image("#182636", "panel"),
        button(("/Canvas/ModePanel", "selectionMode.%sSelection" % kind.lower()), *mark_kind(kind))], children=[
        node("Disc", (0, -135, 0), rect((0.5, 1), (210, 210)), [image(color, "circle", raycast=False)],
             children=[icon(sprite, 150)]),
        node("Title", (0, 100, 0), rect((0.5, 0), (320, 60)), [text(title, 40, "#ffffff", True)]),
        node("Sub", (0, 58, 0), rect((0.5, 0), (320, 40)), [text(line, 26, "#9fb3c8")]),
        node("Selected", (0, 8, 0), rect((0.5, 0), (340, 16)), [image("#ffd54a", "bar", raycast=False)],
             active=i == 0, children=[
            node("Badge", (-30, 370, 0), rect((1, 1), (70, 70)), [image("#ffd54a", "circle", raycast=False)],
                 children=[node("Star", r=rect((0.5, 0.5), (44, 44)),
                                components=[image("#14202c", "star", raycast=False)])])])])


def mode_panel():
    path = "/Canvas/ModePanel"
    mode = {"type": "selectionMode"}
    for kind, folder, *_ in CAROUSELS:
        mode[kind.lower() + "Mode"] = ["/Canvas/%sPanel" % kind, "/" + folder]
    mode.update({"modeSelection": path, "envSelection": "/Canvas/EnvPanel", "buttonSound": "click",
                 "coinsText": path + "/Coins"})
    return panel("ModePanel", [image("#0d1620D0"), mode, {"type": "AudioSource", "playOnAwake": False}], top_bar(
        "CHOOSE YOUR MONSTER", "Every kind has its own ten levels",
        [(path, "selectionMode.backButton")] + mark_kind("Dino"), 42) + [
        node("Cards", (0, 155, 0), rect((0.5, 0.5), (1200, 420)), [{"type": "tweenButtons"}],
             children=[kind_card(i, k, c, sp) for i, (k, _, c, sp) in enumerate(KINDS)]),
        next_button(path, ["selectionMode.nextButton"] + mark_kind("Dino"))], active=False)


def message():
    return node("Message", (0, -190, 0), rect((0.5, 1), (560, 70)), active=False,
                components=[image("#e5484dE6", "bar"), text("NOT ENOUGH COINS!", 32, "#ffffff", True)])


def price(pos, size, font):
    return node("Price", pos, rect((1, 0.5), size), [dict(text("", font, "#ffffff", True), alignment="middle-left")])


def carousel_controls(kind, folder, handler, path, back_call, left, right):
    """What every carousel shows above and beside the creature: the title bar (back also closes the
    panel and its creatures and reopens the kind panel), the coins message and the arrows."""
    h = handler + "."
    back = [(path, h + back_call), (path, "Object.SetActive", False), ("/" + folder, "Object.SetActive", False),
            ("/Canvas/ModePanel", "Object.SetActive", True)]
    return title_bar(TITLES[kind], "Pick the beast you will play", back), [
        message(), arrow("Previous", (90, 20, 0), (0, 0.5), (path, h + left)),
        arrow("Next", (-90, 20, 0), (1, 0.5), (path, h + right))]



def play_calls(path, handler, first):
    return [(path, handler + "." + first), (path + "/Loading", "Load_Scene.Chating"), (path, handler + ".LoadScene")]


def camera_stops(count, height, back, pitch):
    return ([[STAND * i - 0.6, height, back] for i in range(count)], [[pitch, 0, 0, 1] for _ in range(count)])


def nameplate(kind, path, roster):
    return {"type": "CreatureNameplate", "kind": kind.lower(), "noun": NOUNS[kind], "title": path + "/Header",
            "caption": path + "/Subheader", "names": [n for _, _, n in roster]}


def dino_panel(kind, folder, handler, sprite, height, back, pitch, roster):
    path = "/Canvas/DinoPanel"
    ctl = path + "/Controls"
    h = handler + "."
    pos, rot = camera_stops(len(roster), height, back, pitch)
    buys = ["Buy%d" % i for i in range(len(DINO_PRICES) + 1)]
    comp = {"type": handler, "toonCity": "/ToonCity", "UrbanCity": "/UrbanCity", "messageBox": ctl + "/Message",
            "amountToPurchase": ctl + "/AmountBox/Amount", "totalAmount": DINO_TOTALS, "amountBox": ctl + "/AmountBox",
            "mCam": "/CameraRig/Main Camera", "pos": pos, "rot": rot, "buttonSound": "click",
            "PlayButton": ctl + "/Play", "PlayBigButton": ctl + "/PlayBig", "SelectUnlockButton": ctl + "/SelectUnlock",
            "Loading": path + "/Loading", "PlayerSelectionPanel": ctl,
            "GOList": ["/%s/Stand%02d" % (folder, i) for i in range(len(roster))],
            "BuyButton": [ctl + "/" + b for b in buys], "scoretext": path + "/Coins"}
    bar, controls = carousel_controls(kind, folder, handler, path, "ButtonBack", "ShowPrevious", "ShowNext")

    def buy(i, cost):
        return node("Buy%d" % i, (0, 70, 0), rect((0.5, 0), (380, 110)), active=False, components=[
            image("#3cc45a", "rounded"), button((path, h + ("BuyPlayer%d" % (i + 1) if i else "BuyPlayer"), 0))],
            children=[node("Label", (100, 0, 0), rect((0, 0.5), (150, 90)), [text("BUY", 46, "#ffffff", True)]),
                      node("Coin", (-4, 0, 0), rect((0.5, 0.5), (52, 52)),
                           [image("#ffd54a", "coin", raycast=False)]),
                      node("Price", (-90, 0, 0), rect((1, 0.5), (150, 90)),
                           [dict(text(str(cost), 40, "#ffffff", True), alignment="middle-left")])])

    controls += [
        node("AmountBox", (0, 210, 0), rect((0.5, 0), (300, 64)), [image("#0d1620CC", "bar")], active=False, children=[
            node("Caption", (78, 0, 0), rect((0, 0.5), (120, 60)), [text("PRICE", 28, "#9fb3c8", True)]),
            node("Amount", (-86, 0, 0), rect((1, 0.5), (150, 60)),
                 [dict(text("", 34, "#ffe082", True), alignment="middle-left")])]),
        icon_button("PlayBig", (0, 70, 0), (380, 110), "#f5a623", play_calls(path, handler, "ButtonNexLevel"),
                    sprite, 70, "PLAY", 56, 270),
        label_button("Play", (-160, 70, 0), (1, 0), (250, 86), "#3d8ee8", play_calls(path, handler, "ButtonNexLevel"),
                     "SELECT", 34),
        label_button("SelectUnlock", (185, 70, 0), (0, 0), (300, 86), "#3d8ee8", [(path, h + "selectUnlockObject")],
                     "BACK TO OWNED", 27, active=False),
    ] + [buy(i, c) for i, c in enumerate(DINO_PRICES)] + [
        node("Buy%d" % len(DINO_PRICES), (0, 70, 0), rect((0.5, 0), (380, 110)), [image("#3b4a58", "rounded")],
             active=False, children=[node("Label", r=stretch(), components=[text("NOT FOR SALE", 36, "#c0ccd8", True)])])]
    return panel("DinoPanel", [nameplate(kind, ctl, roster), comp, {"type": "AudioSource", "playOnAwake": False}], [
        node("Controls", r=stretch(), children=bar + controls), coins(),
        loading(path + "/Loading", TIPS[kind], 0.6)], active=False)


def shop_panel(kind, folder, handler, sprite, height, back, pitch, roster):
    """The gorilla and snake carousels: one buy button whose price follows the creature shown."""
    path = "/Canvas/%sPanel" % kind
    h = handler + "."
    low = kind.lower()
    pos, rot = camera_stops(len(roster), height, back, pitch)
    comp = {"type": handler, "toonCity": "/ToonCity", "UrbanCity": "/UrbanCity", "loadingPanel": path + "/Loading",
            "mCam": "/CameraRig/Main Camera", "pos": pos, "rot": rot, "showMesssage": path + "/Message",
            "buttonSound": "click", "coinsText": path + "/Coins", low + "Prize": path + "/Buy/PriceBox/Price",
            "Buttons": [path + "/" + b for b in ("Select", "Buy", "SelectUnlock", "Owned")],
            low + "List": ["/%s/Stand%02d" % (folder, i) for i in range(len(roster))], low + "Cost": COSTS[kind]}
    bar, controls = carousel_controls(kind, folder, handler, path, "Back", "ClickLeft", "ClickRight")
    return panel("%sPanel" % kind, [nameplate(kind, path, roster), comp, {"type": "AudioSource", "playOnAwake": False}],
                 bar + [coins()] + controls + [
        icon_button("Select", (0, 70, 0), (380, 110), "#f5a623", play_calls(path, handler, "SelectButton"),
                    sprite, 70, "PLAY", 56, 270),
        node("Buy", (0, 70, 0), rect((0.5, 0), (380, 110)), active=False,
             components=[image("#3cc45a", "rounded"), button((path, h + "buyButton"))], children=[
            node("Label", (100, 0, 0), rect((0, 0.5), (150, 90)), [text("BUY", 46, "#ffffff", True)]),
            node("PriceBox", (-115, 0, 0), rect((1, 0.5), (210, 70)), [image("#0d162055", "bar", raycast=False)],
                 children=[node("Coin", (34, 0, 0), rect((0, 0.5), (48, 48)), [image("#ffd54a", "coin", raycast=False)]),
                           price((-76, 0, 0), (130, 60), 36)])]),
        label_button("SelectUnlock", (185, 70, 0), (0, 0), (300, 86), "#3d8ee8", [(path, h + "selectUnlockObject")],
                     "BACK TO OWNED", 27, active=False),
        node("Owned", (0, 200, 0), rect((0.5, 0), (220, 56)), [image("#1f9d4aE6", "bar")], children=[
            icon("star", 40, name="Star", pos=(38, 0, 0), anchor=(0, 0.5)),
            node("Label", (18, 0, 0), rect((0.5, 0.5), (150, 50)), [text("OWNED", 30, "#ffffff", True)])]),
        loading(path + "/Loading", TIPS[kind], 0.6)], active=False)


def selection():
    sprites = {k: sp for k, _, _, sp in KINDS}
    panels = {"envPanel": "/Canvas/EnvPanel", "modePanel": "/Canvas/ModePanel"}
    for kind, folder, *_ in CAROUSELS:
        panels[kind.lower() + "Panel"] = "/Canvas/%sPanel" % kind
    for kind, folder, *_ in CAROUSELS:
        panels[folder.lower()] = "/" + folder
    carousels = [(dino_panel if kind == "Dino" else shop_panel)(kind, folder, handler, sprites[kind], height, back,
                                                                pitch, roster)
                 for kind, folder, handler, height, back, pitch, roster in CAROUSELS]
    return {"scene": "DinoSelection", "objects": [
        node("Panels", components=[dict({"type": "selectionPanels"}, **panels)]),
        node("CameraRig", children=[node("Main Camera", (55, 16, -48), tag="MainCamera", rotation=[14, 0, 0], components=[
            {"type": "Camera", "fieldOfView": 50, "far": 500, "clearColor": "#8fd3ff"}])]),
        node("Sun", rotation=[45, -30, 0], components=[{"type": "Light", "intensity": 1.05}]),
        node("Sky", components=[{"type": "Environment", "skyColor": "#8fd3ff", "ambient": "#7a8aa0",
                                 "fogColor": "#bfe6ff", "fogStart": 70, "fogEnd": 300}]),
        node("Lawn", (55, 0, 0), scale=[20, 1, 6], components=[mesh("plane", "#7cc56b")]),
        stage(len(CAROUSELS[0][-1])),
    ] + city_views((55, 0, 113), 0.5) + [stands(kind, folder, roster) for kind, folder, *_, roster in CAROUSELS] + [
        node("Canvas", components=[{"type": "Canvas"}], children=[env_panel(), mode_panel()] + carousels)]}


HEADERS = {
    "levelselect.json": "Build index 3: the level selection. The city of the stored environment with a beacon and a camera\n"
                        "stop for each of the ten levels, and one level screen per creature kind (only the current one is\n"
                        "shown). Made by tools/gen_menus.py: edit there.",
    "selection.json": "Build index 2: the selection scene. The environment panel (two cities), the creature-kind panel\n"
                      "(three kinds) and the three carousels, whose camera flies along the stage of creatures in front of\n"
                      "the chosen city. Made by tools/gen_menus.py: edit there.",
}


def generate():
    docs = {"levelselect.json": levelselect(), "selection.json": selection()}
    out = {}
    for name, doc in docs.items():
        head = "".join("// %s\n" % line for line in HEADERS[name].split("\n"))
        objects = ",\n".join(generated.dumps(o, 1) for o in doc["objects"])
        out[name] = head + '{"scene": %s, "objects": [\n%s\n]}\n' % (json.dumps(doc["scene"]), objects)
    return out


def main(argv):
    return generated.run(argv, OUT_DIR, generate, "scenes", HAND_WRITTEN)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
