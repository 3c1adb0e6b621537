#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the desktop
# program on the build's sample model directory. The program's settings and
# table files are kept in the build folder, never in the user's own; the
# reports it prints and the workbooks it builds are the user's, written to
# the Talvera and Sheetwright folders of the user's documents folder, which
# it names when it starts.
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

# The documents folder as the desktop names it, taken before the settings
# folder moves into the build (the desktop's user-dirs.dirs lives there):
# else the programs would fall back to ~/Documents.
if [ -z "${XDG_DOCUMENTS_DIR:-}" ] && command -v xdg-user-dir >/dev/null 2>&1; then
  named="$(xdg-user-dir DOCUMENTS 2>/dev/null || true)"
  if [ -n "$named" ] && [ "$named" != "${HOME:-}" ]; then export XDG_DOCUMENTS_DIR="$named"; fi
fi
documents="${XDG_DOCUMENTS_DIR:-${HOME:-/tmp}/Documents}"
echo "Printed reports go to $documents/Talvera and workbooks to $documents/Sheetwright."

export XDG_CONFIG_HOME="$build/run/config"
export XDG_DATA_HOME="$build/run/data"
mkdir -p "$XDG_CONFIG_HOME/Wendra" "$XDG_DATA_HOME"
printf '[Settings]\nDefaultPath=%s\n' "$build/sample_models" > "$XDG_CONFIG_HOME/Wendra/Talvera.ini"
exec "$build/bin/talvera"
