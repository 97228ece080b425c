#!/usr/bin/env bash
# Plays a golden script with the headless game and compares what it prints with
# the stored expected output. A script is one or more runs on one fresh profile;
# each run starts at a line "#! run [OPTIONS]" (options of rillway, such as --date).
# The runs start in the script's folder, so "--prefs NAME.json" names a file beside it.
# With RILLWAY_UPDATE_GOLDEN=1 the expected file is written instead.
set -euo pipefail
bin=$(realpath "$1")
script=$(realpath "$2")
expected=${script%.script}.expected
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

awk -v dir="$tmp" '
  /^#! run/ { n++; line = $0; sub(/^#! run[ \t]*/, "", line); print line > (dir "/args" n); printf "" > (dir "/script" n); next }
  n > 0     { print > (dir "/script" n) }
' "$script"

runs=$(ls "$tmp" | grep -c '^args' || true)
if [ "$runs" -eq 0 ]; then
  echo "$script: no \"#! run\" line" >&2
  exit 2
fi
cd "$(dirname "$script")"
for i in $(seq 1 "$runs"); do
  read -r -a args < "$tmp/args$i" || true
  status=0
  "$bin" --headless --profile "$tmp/profile.db" "${args[@]}" --script "$tmp/script$i" >> "$tmp/out" 2>> "$tmp/err" || status=$?
  echo "# run $i exit $status" >> "$tmp/out"
done

if [ "${RILLWAY_UPDATE_GOLDEN:-}" = 1 ]; then
  cp "$tmp/out" "$expected"
  exit 0
fi
if ! diff -u "$expected" "$tmp/out"; then
  echo "--- standard error of the runs:" >&2
  cat "$tmp/err" >&2
  exit 1
fi
