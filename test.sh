#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exit status is CTest's.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
export KELMO_TEST_MODE=1
# The asan test preset points LeakSanitizer at tools/lsan-system.supp itself.
preset="${KELMO_PRESET:-default}"
# A GUI test spends much of its run waiting on its display rather than on a
# core: on a machine of fewer than four cores two more tests run at a time, so
# that GUI tests (one per display, tools/xvfb-run-tests) overlap.
jobs=$(nproc)
if [ "$jobs" -lt 4 ]; then jobs=$((jobs + 2)); fi
tools/xvfb-run-tests ctest --preset "$preset" -j"$jobs" "$@"
