#!/usr/bin/env bash
# Installs the Debian packages the build needs, checking each first so that a
# prepared machine installs nothing. Sourced by the other scripts.
set -euo pipefail

ORVAN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgsl-dev
  locales
  qt6-base-dev libx11-dev
  libxlsxwriter-dev python3-openpyxl libexpat1-dev zlib1g-dev
  xvfb xauth jwm poppler-utils fonts-dejavu-core
  dosfstools fusefat exfatprogs exfat-fuse
)

orvan_install_deps() {
  local missing=()
  for p in "${ORVAN_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
