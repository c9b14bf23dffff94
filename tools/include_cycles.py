#!/usr/bin/env python3
"""Lists include cycles between the directories of a source tree.

    python3 tools/include_cycles.py [--root src] [--under platform]

Every `#include "a/b/File.h"` in a file of directory X is an edge X -> a/b (include paths are relative
to the root, as the build's include directory is). A directory that holds sources of its own is one
unit with its subdirectories (render/ and render/particles/ are the renderer), so the units are the
shallowest directories below the root that hold sources. A cycle is a set of directories that reach each
other through such edges; each one is printed with one include that closes each edge, so the line to
change is easy to find. `--under` limits the check to directories below that path of the root (edges
leaving it are ignored). Exits 1 when there is a cycle, 0 when there is none, 2 when the folder to check
is not there.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


SOURCES = (".h", ".cpp")


def unit_of(directory, with_sources):
    """The shallowest directory on the way down to `directory` that holds sources ("" is the root)."""
    parts = directory.split("/") if directory else []
    for depth in range(1, len(parts) + 1):
        prefix = "/".join(parts[:depth])
        if prefix in with_sources:
            return prefix
    return directory


def include_graph(root, under):
    """Unit -> {included unit: (file, included path)} for every quoted include."""
    graph = {}
    base = os.path.join(root, under) if under else root
    walked = [(os.path.relpath(folder, root), files) for folder, _, files in os.walk(base)]
    with_sources = {d for d, files in walked if d != "." and any(f.endswith(SOURCES) for f in files)}
    for folder, files in walked:
        here = unit_of("" if folder == "." else folder, with_sources)
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(root, folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            edges = graph.setdefault(here, {})
            for target in INCLUDE.findall(text):
                there = unit_of(os.path.dirname(target), with_sources)
                if not os.path.isfile(os.path.join(root, target)):
                    continue  # a system header or one beside the file, not a directory of the tree
                if there == here or (under and not (there + "/").startswith(under.rstrip("/") + "/")):
                    continue
                edges.setdefault(there, (os.path.relpath(path, root), target))
    return graph


def strongly_connected(graph):
    """Tarjan's components of more than one directory, each sorted, in a stable order."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, {})):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default="src")
    parser.add_argument("--under", default="")
    args = parser.parse_args()
    base = os.path.join(args.root, args.under)
    if not os.path.isdir(base):
        print(f"include_cycles: {base} is not a directory", file=sys.stderr)
        return 2
    graph = include_graph(args.root, args.under)
    cycles = strongly_connected(graph)
    for members in cycles:
        print("include cycle: " + " <-> ".join(members))
        for a in members:
            for b in members:
                if b in graph.get(a, {}):
                    file, target = graph[a][b]
                    print(f"  {a} -> {b}: {file} includes {target}")
    if not cycles:
        print("no include cycle between directories of " + base)
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
