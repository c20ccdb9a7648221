#!/usr/bin/env bash
# Configures (once) and builds the default preset; shared by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# Let ccache hit across clones in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
preset="${KELMO_PRESET:-default}"
dir=build
[ "$preset" = asan ] && dir=build-asan
[ -f "$dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
jobs=$(nproc)
cmake --build --preset "$preset" -- -j"$jobs"
