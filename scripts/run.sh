#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the desktop
# program on the build's sample model directory. The program's settings and
# working files are kept in the build folder, never in the user's own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Without a display there is nothing to show: say so before installing or
# building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
No display to show Talvera on (DISPLAY and WAYLAND_DISPLAY are unset).
To run it under a virtual display, install Xvfb (Debian packages xvfb and xauth) and run:
    xvfb-run -a scripts/run.sh
MSG
  exit 1
fi

source "$root/scripts/deps.sh"
orvan_install_deps

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DORVAN_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

export XDG_CONFIG_HOME="$build/run/config"
export XDG_DATA_HOME="$build/run/data"
mkdir -p "$XDG_CONFIG_HOME/Wendra" "$XDG_DATA_HOME"
printf '[Settings]\nDefaultPath=%s\n' "$build/sample_models" > "$XDG_CONFIG_HOME/Wendra/Talvera.ini"
exec "$build/bin/talvera"
