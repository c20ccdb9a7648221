#!/usr/bin/env bash
# The load of a scene file in the program itself: starts the program (under a
# private Xvfb with software OpenGL when no display is given) with the file
# on its command line, waits until the process has used no CPU for a second,
# and prints the time until then (the last tick it was busy) and its peak
# resident memory. The same run without a file gives the start-up alone;
# the load's own cost is the difference.
#
# usage: bench/program_load.sh BUILD_DIR [FILE.ktd]
set -euo pipefail
build=${1:?build folder}
file=${2:-}
work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  export LIBGL_ALWAYS_SOFTWARE=1
  Xvfb -displayfd 3 -screen 0 1600x1200x24 +extension GLX +render -noreset -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo -1; }
hz=$(getconf CLK_TCK)
start=$(date +%s.%N)
# shellcheck disable=SC2086
KELMO_TEST_MODE=1 "$build/Kelmo" $file >"$work/out.log" 2>&1 &
program=$!
last=-1
busy=$start
still=0
while kill -0 "$program" 2>/dev/null; do
  sleep 0.1
  now=$(ticks "$program")
  if [ "$now" != "$last" ]; then
    last=$now
    busy=$(date +%s.%N)
    still=0
  else
    still=$((still + 1))
    [ "$still" -ge 10 ] && break
  fi
done
peak=$(awk '/VmHWM/ {print $2}' "/proc/$program/status")
echo "file=${file:-none} wall_until_idle_s=$(echo "$busy - $start" | bc) cpu_s=$(echo "scale=2; $last / $hz" | bc) peak_rss_mb=$((peak / 1024))"
