#!/usr/bin/env bash
# Renders the photos of the cities that the menus show (data/pictures/*.jpg) with the game itself, from
# the scenes in tools/photos/: each is the level's own city prefab under a fixed camera, so the
# pictures follow the cities when tools/gen_city.py changes them. Run after a Release build:
#     tools/render_photos.sh [path/to/colossal]
# Offscreen on llvmpipe with a fixed frame time, so a run gives the same pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/colossal}
mkdir -p "$root/data/pictures"
for photo in "$root"/tools/photos/*.json; do
    name=$(basename "$photo" .json)
    out="$root/data/pictures/$name.jpg"
    # Frames let the walkers settle on the ground before the picture is taken.
    printf 'load-file %s\nframes 30\nscreenshot %s\n' "$photo" "$out" |
        "$bin" --offscreen --prefs :memory: --seed 1 --frame-dt 0.0166667 --size 880x540 --script - |
        grep -q '"ok":false' && { echo "render_photos: $name failed" >&2; exit 1; }
    echo "wrote data/pictures/$name.jpg"
done
