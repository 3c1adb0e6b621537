#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the desktop
# program on the build's sample model directory. The program's settings and
# working files are kept in the build folder, never in the user's own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvan_install_deps

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DORVAN_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show Talvera on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  exit 1
fi

export XDG_CONFIG_HOME="$build/run/config"
export XDG_DATA_HOME="$build/run/data"
mkdir -p "$XDG_CONFIG_HOME/Wendra" "$XDG_DATA_HOME"
printf '[Settings]\nDefaultPath=%s\n' "$build/models" > "$XDG_CONFIG_HOME/Wendra/Talvera.ini"
exec "$build/bin/talvera"
