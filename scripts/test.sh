#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers, and runs every test
# under a virtual X display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vem_install_deps

BUILD=${VEM_TEST_BUILD:-build/test}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVEM_SANITIZE=ON -DVEM_WERROR=$werror -DVEM_BENCH=ON
cmake --build "$BUILD" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=0
cd "$BUILD"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j 2 --timeout 600
