#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kelmo with the data folder of the build tree.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
if [ -x build/Kelmo ]; then
  cd build && exec ./Kelmo "$@"
fi
echo "Built the geometry kernel (build/libvorn64.so). The Kelmo program itself is not there yet."
