#!/usr/bin/env bash
# Installs a build into a scratch prefix and plays a line of script with the
# installed game, with the source tree's data out of reach: the game must find
# its own data under the prefix.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/rillway bin/rillway-gen share/rillway/scene/scene.json share/rillway/LevelData.json; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
out=$(env -u RILLWAY_DATA_DIR "$prefix/bin/rillway" --headless --profile "$prefix/profile.db" --date 2026-12-23 \
  --script - <<< 'dump' 2>&1)
case "$out" in
  '{"time":0.0,"stack":[["MainUIPanel"]]'*) ;;
  *) echo "the installed game did not start: $out" >&2; exit 1 ;;
esac
# It is the installed data that the game reads, not the source tree's.
rm "$prefix/share/rillway/audio.json"
if out=$(env -u RILLWAY_DATA_DIR "$prefix/bin/rillway" --headless --profile "$prefix/profile.db" --date 2026-12-23 \
  --script - <<< 'dump' 2>&1) || [[ "$out" != *"$prefix/share/rillway/audio.json"* ]]; then
  echo "the installed game read data from elsewhere: $out" >&2
  exit 1
fi
echo "installed and started from $prefix"
