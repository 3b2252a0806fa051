#!/usr/bin/env bash
# Whole-process start-up figures of the optimised program on the simulator's
# parameter file, under Xvfb with the window tests' window manager: the time
# from the start of the process until its main frame is shown, until the
# simulator's document is bound to it, and until its live values are drawn,
# and the resident memory then. Prints the median and the range of RUNS runs.
#   bench/startup.sh <build folder> [RUNS]
set -euo pipefail
build=${1:?build folder}
runs=${2:-7}
program="$build/bin/movrixpc"
simulator="$build/bin/files/@SIMULATOR@.mxp"
work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

if [ -z "${DISPLAY:-}" ]; then
  number=99
  while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${number}" ] && break; sleep 0.05; done
  export DISPLAY=":$number"
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
fi
export GDK_BACKEND=x11

: >"$work/figures"
for run in $(seq "$runs"); do
  rm -rf "$work/home"
  mkdir -p "$work/home"
  start=$(date +%s%N)
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" "$program" "$simulator" >/dev/null 2>&1 &
  pid=$!
  "$build/bin/xshot" --title MOVRIXpc --document @SIMULATOR@ --changed --pid "$pid" --start-ns "$start" \
    --timeout 30 >>"$work/figures" || echo "run $run: no live values within 30 s" >&2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done

for figure in shown_ms document_ms changed_ms rss_kb; do
  awk -v key="$figure" '$1 == key { print $2 }' "$work/figures" | sort -n | awk -v key="$figure" '
    { v[NR] = $1 }
    END {
      if (NR == 0) { printf "%-12s no runs\n", key; exit }
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%-12s median %9.1f   min %9.1f   max %9.1f   (%d runs)\n", key, m, v[1], v[NR], NR
    }'
done
