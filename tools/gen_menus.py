#!/usr/bin/env python3
"""The level selection scene, from a table of levels and creature kinds.

    python3 tools/gen_menus.py            # writes data/scenes/levelselect.json
    python3 tools/gen_menus.py --check    # fails if a committed file differs from what it makes, is
                                          # missing, or lies there although nothing makes it

The committed files are what the game loads; this script makes them reproducible. Edit here, run the
script, commit both. The other scenes in data/scenes are written by hand (HAND_WRITTEN).

levelselect.json: the city of the stored environment (scaled down), a beacon per level for each kind
(ten, in two rows of five that the camera walks as a snake: 1-5 left to right at the back, 6-10 right
to left in front), and one level screen per kind on the canvas: a card per level (its goal and target,
and a lock naming the level to finish first), arrows, PLAY, TO LATEST OPEN, FREE ROAM, the free-roam
message and the loading screen. Only the current kind's screen and beacons are shown.
"""
import json
import os
import sys

import generated

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "data", "scenes")
HAND_WRITTEN = {"demo.json", "home.json", "level.json", "level_env1.json", "level_env2.json",
                "placeholder_home.json", "placeholder_levels.json", "placeholder_selection.json",
                "selection.json", "splash.json"}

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


def mesh(mesh_, color, unlit=False):
    c = {"type": "MeshRenderer", "mesh": mesh_, "color": color}
    if unlit:
        c["material"] = "unlit"
    return c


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
    c = {"type": "Button", "onClick": [{"target": t, "call": f} for t, f in calls]}
    if not interactable:
        c["interactable"] = False
    return c


def icon(sprite, size, raycast=False, name="Icon", pos=None, anchor=(0.5, 0.5), color="#ffffff"):
    return node(name, pos, rect(anchor, (size, size)), [image(color, sprite, raycast)])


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


def top_bar(header, subheader, back_calls, coins_pos=-170):
    """The bar every menu screen starts with: title, subtitle, back button and the coin counter."""
    return [
        node("TopBar", r=rect((0.5, 1), (1400, 170), backdrop=True, pivot=[0.5, 1]),
             components=[image("#0d162080", raycast=False)]),
        node("Header", (0, -62, 0), rect((0.5, 1), (760, 80)), [text(header, 46, "#ffd54a", True)]),
        node("Subheader", (0, -112, 0), rect((0.5, 1), (900, 40)), [text(subheader, 28, "#dce6f0")]),
        node("Back", (70, -66, 0), rect((0, 1), (96, 96)), [image("#14202cCC", "circle"), button(*back_calls)],
             children=[icon("arrow_left", 57)]),
        node("Coins", (coins_pos, -66, 0), rect((1, 1), (280, 76)),
             [image("#0d1620CC", "bar"), text("0", 38, "#ffe082", True)],
             children=[icon("coin", 58, name="CoinIcon", pos=(40, 0, 0), anchor=(0, 0.5), color="#ffd54a")]),
    ]


def loading(path, tip):
    return node("Loading", r=stretch(modal=True), active=False, components=[
        image("#0d1620"),
        {"type": "Load_Scene", "load": path, "filling": path + "/Bar/Fill", "dailog": path + "/Tip",
         "TypingSpeed": 0.025, "sentences": tip}], children=[
        node("Title", r=rect((0.5, 0.6), (800, 90)), components=[text("LOADING", 72, "#ffd54a", True)]),
        node("Bar", r=rect((0.5, 0.47), (700, 44)), components=[image("#22323f", "bar")], children=[
            node("Fill", r=rect((0.5, 0.5), (684, 30)),
                 components=[image("#3cc45a", "bar", fillMethod="horizontal")])]),
        node("Tip", r=rect((0.5, 0.36), (1000, 60)), components=[text("", 32, "#b8c7d6")]),
    ])


def level_screen(kind, handler, color, sprite):
    path = "/Canvas/%sLevels" % kind
    h = handler + "."

    def arrow(name, x, call, sprite_):
        return node(name, (x, -325, 0), rect((0.5, 1), (110, 110)),
                    [image("#f5a623", "circle"), button((path, h + call))], children=[icon(sprite_, 66)])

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
        arrow("Previous", -380, "ClickLeft", "arrow_left"),
        arrow("Next", 380, "ClickRight", "arrow_right"),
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


HEADERS = {
    "levelselect.json": "Build index 3: the level selection. The city of the stored environment with a beacon and a camera\n"
                        "stop for each of the ten levels, and one level screen per creature kind (only the current one is\n"
                        "shown). Made by tools/gen_menus.py: edit there.",
}


def generate():
    docs = {"levelselect.json": levelselect()}
    out = {}
    for name, doc in docs.items():
        head = "".join("// %s\n" % line for line in HEADERS[name].split("\n"))
        objects = ",\n".join(generated.dumps(o, 1) for o in doc["objects"])
        out[name] = head + '{"scene": %s, "objects": [\n%s\n]}\n' % (json.dumps(doc["scene"]), objects)
    return out


def main(argv):
    out_dir = argv[argv.index("--out") + 1] if "--out" in argv else OUT_DIR
    files = generate()
    if "--check" in argv:
        code = generated.check(out_dir, files, HAND_WRITTEN)
        if code == 0:
            print("%d scenes up to date" % len(files))
        return code
    generated.write(out_dir, files)
    print("wrote %d scenes to %s" % (len(files), os.path.relpath(out_dir, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
