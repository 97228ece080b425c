#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build (RILLWAY_BUILD_FUZZ) for SECONDS
# each, from its seeds in fuzz/seeds/NAME. What a target finds is kept in
# BUILD/corpus/NAME for the next run; an input that crashed it is left in
# BUILD/crashes/NAME and named. FUZZ_JOBS targets run at once (default 1).
# Prints one line a target with its runs and executions per second; fails
# when any target crashed.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD SECONDS" >&2
  exit 2
fi
build=$(realpath "$1")
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=$(cd "$build" && ls -- *Fuzz 2>/dev/null || true)
if [ -z "$targets" ]; then
  echo "$build holds no fuzz target; configure it with -DRILLWAY_BUILD_FUZZ=ON" >&2
  exit 2
fi
# The targets' temporary folders, gone at the end even after a crash.
export TMPDIR="$build/fuzz-tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
trap 'rm -rf "$TMPDIR"' EXIT

run_one() {
  local name=$1
  mkdir -p "$build/corpus/$name" "$build/crashes/$name"
  local status=0
  # A game target needs a few tenths of a second an input under the sanitizers.
  "$build/$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$name/" "$build/corpus/$name" "$root/fuzz/seeds/$name" \
    > "$build/crashes/$name.log" 2>&1 || status=$?
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/crashes/$name.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/crashes/$name.log")
  if [ "$status" -eq 0 ]; then
    echo "$name: ${runs:-?} runs, ${rate:-?} per second"
  else
    echo "$name: FAILED; its log is $build/crashes/$name.log, the input in $build/crashes/$name/:"
    grep -a -E '^(fuzz check failed|SUMMARY|==[0-9]+==ERROR|terminate called|  what\(\))' "$build/crashes/$name.log" | head -5
    echo "(the test build's $name replays the input with a stack that names the lines)"
    return 1
  fi
}
export -f run_one
export build seconds root

echo "$targets" | xargs -P "${FUZZ_JOBS:-1}" -I{} bash -c 'run_one {}'
