#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the editor,
# under a virtual X display when there is no display.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/deps.sh"
vem_install_deps

BUILD="$here/build/release"
cmake -S "$here" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVEM_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target vem

if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: running vem under Xvfb (a virtual display you cannot see)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/vem" "$@"
fi
exec "$BUILD/vem" "$@"
