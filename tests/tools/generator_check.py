#!/usr/bin/env python3
"""The generators' --check, on a copy of what they wrote in a directory of this run's own: the copy
passes; a file that nothing makes (at the top or in a subdirectory), a changed file and a missing
file each fail it, named.

    python3 tests/tools/generator_check.py TOOLS_DIR DATA_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

GENERATORS = [("gen_city.py", "prefabs/city", "buildings/env1_house.json"),
              ("gen_creatures.py", "prefabs/creatures", "dino_00_trex.json"),
              ("gen_menus.py", "scenes", "levelselect.json")]


def check(tool, out):
    r = subprocess.run([sys.executable, tool, "--check", "--out", out], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def main(tools, data):
    failures = []
    for script, sub, sample in GENERATORS:
        tool = os.path.join(tools, script)
        scratch = tempfile.mkdtemp(prefix="colossal-gen-check-")
        try:
            # The parent directory: a generator may also write beside its own (../frontend).
            base = os.path.dirname(sub) or sub
            copy = os.path.join(scratch, base)
            out = os.path.join(scratch, sub)
            # (what is done to the copy, the name the check must give)
            cases = [(None, None)]
            cases.append((lambda: open(os.path.join(out, "left_over.json"), "w").write("{}"), "left_over.json"))
            if os.path.dirname(sample):
                nested = os.path.join(os.path.dirname(sample), "old_copy.json")
                cases.append((lambda n=nested: open(os.path.join(out, n), "w").write("{}"), nested))
            cases.append((lambda: open(os.path.join(out, sample), "a").write(" "), sample))
            cases.append((lambda: os.remove(os.path.join(out, sample)), sample))
            for change, named in cases:
                shutil.rmtree(copy, ignore_errors=True)
                shutil.copytree(os.path.join(data, base), copy)
                if change:
                    change()
                code, text = check(tool, out)
                if named is None and code != 0:
                    failures.append("%s: the unchanged copy fails: %s" % (script, text.strip()))
                if named is not None and (code != 1 or named not in text):
                    failures.append("%s: %s is not reported (exit %d): %s" % (script, named, code, text.strip()))
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
