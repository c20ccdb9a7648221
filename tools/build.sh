#!/usr/bin/env bash
# Configures and builds a preset (KELMO_PRESET, default "default") in the
# preset's own build folder; shared by run.sh and test.sh. KELMO_WERROR=ON
# (set by CI) makes warnings errors. Configuring every time is cheap and picks
# up a changed KELMO_WERROR in a build folder configured earlier.
set -euo pipefail
cd "$(dirname "$0")/.."
# Let ccache hit across clones in different folders (CI builds a fresh clone),
# and between builds with and without -Werror: a cached object replays the
# warnings it was compiled with, and those are caught below. The sloppiness
# lets ccache store the precompiled wx header itself; otherwise every build
# makes a new one and misses on every file that includes it.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true CCACHE_IGNOREOPTIONS=-Werror
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
preset="${KELMO_PRESET:-default}"
werror="${KELMO_WERROR:-OFF}"
# KELMO_BUILD_BENCH=ON (set by CI) also compiles the benchmark programs in
# the same folder, so they cannot rot unseen; unset leaves the folder's choice.
bench=()
[ -n "${KELMO_BUILD_BENCH:-}" ] && bench=(-DKELMO_BUILD_BENCH="$KELMO_BUILD_BENCH")
cmake --preset "$preset" -DKELMO_WERROR="$werror" "${bench[@]}" >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build --preset "$preset" -- -j"$(nproc)" 2>&1 | tee "$log"
if [ "$werror" = ON ] && grep -q 'warning:' "$log"; then
  echo "build.sh: the build printed warnings (replayed from the compiler cache); warnings are errors here:" >&2
  grep 'warning:' "$log" | sort -u >&2
  exit 1
fi
