#!/usr/bin/env bash
# Makes the README's pictures with the headless game: the main menu, a level, and
# the level-complete screen, into docs/screenshots/ (or the folder given second).
# Usage: scripts/screenshots.sh [build/rillway] [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/rillway}
out=${2:-docs/screenshots}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
play() { "$bin" --headless --profile "$scratch/$1.db" "${@:2}" --date 2026-12-23 --script - >/dev/null; }

# A first player: the menu, then the tutorial level played to its end.
play first <<EOF2
wait 0.5
shot $out/menu.png
level 1
wait 1.1
tap NewBieGuidePanel/myClickImg
tap NewBieGuidePanel/myClickImg
wait 6
shot $out/complete.png
EOF2
# A player well past the tutorials: a level of the 8 x 6 sheet, two pieces turned.
echo '{"HowManyFixedLevel": 45, "PlayerCoins": 240}' > "$scratch/further.json"
play further --prefs "$scratch/further.json" <<EOF2
level 40
wait 1.2
tapcell 3 4
tapcell 4 1
wait 0.6
shot $out/level.png
EOF2
echo "wrote $out/menu.png, $out/level.png, $out/complete.png" >&2
