#!/usr/bin/env bash
# Configures and builds a preset (KELMO_PRESET, default "default") in the
# preset's own build folder; shared by run.sh and test.sh. KELMO_WERROR=ON
# (set by CI) makes warnings errors. Configuring every time is cheap and picks
# up a changed KELMO_WERROR in a build folder configured earlier.
set -euo pipefail
cd "$(dirname "$0")/.."
# Let ccache hit across clones in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
preset="${KELMO_PRESET:-default}"
cmake --preset "$preset" -DKELMO_WERROR="${KELMO_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset" -- -j"$(nproc)"
