#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exit status is CTest's.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
export KELMO_TEST_MODE=1
preset="${KELMO_PRESET:-default}"
if [ "$preset" = asan ]; then
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
tools/xvfb-run-tests ctest --preset "$preset" -j"$(nproc)" "$@"
