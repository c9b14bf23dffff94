"""What the generators share: writing the files they make, and their --check.

A generator builds {relative path: text} and hands it to `run`, which writes every file under the
output directory (--out DIR for another one) or, with --check, fails when a committed file differs from what it makes, is missing,
or lies there although nothing makes it (files kept by hand are listed in `hand_written`).
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def stray_files(out_dir, made, hand_written=()):
    """Files under out_dir (at any depth) that nothing makes and that are not written by hand."""
    found = []
    for root, _, names in os.walk(out_dir):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), out_dir)
            if rel not in made and rel not in hand_written:
                found.append(rel)
    return sorted(found)


def check(out_dir, files, hand_written=()):
    bad = []
    for path, text in sorted(files.items()):
        full = os.path.join(out_dir, path)
        if not os.path.exists(full) or open(full).read() != text:
            bad.append(path)
    stray = stray_files(out_dir, files, hand_written)
    if bad:
        print("out of date: " + ", ".join(bad))
    if stray:
        print("stray (nothing makes them; remove them or list them as written by hand): " + ", ".join(stray))
    return 1 if bad or stray else 0


def write(out_dir, files):
    for path, text in sorted(files.items()):
        full = os.path.join(out_dir, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def dumps(d, indent=0):
    """One object a line, children indented below it: readable diffs, small files."""
    pad = "  " * indent
    if not d.get("children"):
        return pad + json.dumps(d, separators=(", ", ": "))
    head = {k: v for k, v in d.items() if k != "children"}
    inner = json.dumps(head, separators=(", ", ": "))[:-1]
    lines = [pad + inner + ', "children": [']
    lines.append(",\n".join(dumps(c, indent + 1) for c in d["children"]))
    lines.append(pad + "] }")
    return "\n".join(lines)


def run(argv, out_dir, make, what, hand_written=()):
    """A generator's command line: --check compares, otherwise the files are written; `make` builds them."""
    out_dir = argv[argv.index("--out") + 1] if "--out" in argv else out_dir
    files = make()
    if "--check" in argv:
        code = check(out_dir, files, hand_written)
        if code == 0:
            print("%d %s up to date" % (len(files), what))
        return code
    write(out_dir, files)
    print("wrote %d %s to %s" % (len(files), what, os.path.relpath(out_dir, ROOT)))
    return 0


def renderer(mesh, color, unlit=False):
    """A MeshRenderer of a built-in mesh in one colour (unlit: not shaded by the sun)."""
    r = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if unlit:
        r["material"] = "unlit"
    return r
