#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the application need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache git pkg-config lld clang libclang-rt-dev
  python3
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools libqt5svg5-dev
  qt5-image-formats-plugins
  libboost-dev zlib1g-dev libarchive-dev liblzma-dev libssl-dev libseccomp-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcsv-dev
  libpng-dev
  libarchive-tools p7zip-full unzip zip gzip
  xvfb xauth fonts-dejavu-core fonts-freefont-ttf
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
