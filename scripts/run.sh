#!/usr/bin/env bash
# Installs what is missing, builds a Release build and lists what was built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvan_install_deps

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DORVAN_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
echo "Built in $build:"
find "$build" -maxdepth 3 -type f \( -name '*.a' -o -name '*.so' -o -perm -u+x \) \
  ! -path '*/CMakeFiles/*' ! -path '*/models/*' -printf '  %P\n' | sort
echo "Sample model directory $build/models:"
ls -1 "$build/models" | sed 's/^/  /'
