#!/usr/bin/env bash
# Installs what is needed, builds the program in release mode and boots it to the main screen.
# Extra arguments go to `gatehold run`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGATEHOLD_TESTS=OFF -DGATEHOLD_BENCH=OFF >/dev/null
cmake --build build --target gatehold
./build/gatehold run "$@"
