#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Does nothing when everything is already there; runs apt-get update once otherwise.
# fonts-urw-base35 brings the X core fonts (in the X server's font path) that the desktop's
# message boxes draw with; without them the critical-error box falls back to standard error.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev fonts-liberation zlib1g-dev
  libgtk-3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libmpg123-dev mpg123 lame twolame
  xvfb xauth matchbox-window-manager
  fonts-urw-base35
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The llvmpipe comparison in the 3D benchmark is optional; install it when the archive has it.
optional=(libosmesa6-dev)

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
for p in "${optional[@]}"; do
  $SUDO apt-get install -y -q --no-install-recommends "$p" || echo "optional package $p not installed"
done
