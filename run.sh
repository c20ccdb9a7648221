#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kelmo with the data folder of the build tree.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
cd build && exec ./Kelmo "$@"
