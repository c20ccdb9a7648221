#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config mold
  zlib1g-dev libarchive-dev libeigen3-dev libcgal-dev libexpat1-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libglew-dev libjpeg-dev libpng-dev libgif-dev libfreetype-dev
  libfontconfig-dev fonts-liberation
  libpython3-dev python3
  libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libx11-dev libxtst-dev
  ffmpeg libavformat-dev libavcodec-dev libswscale-dev libavutil-dev shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
