#!/usr/bin/env bash
# Installs what is needed, builds everything under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. The cloud's server tests get a throwaway PostgreSQL cluster of their own,
# started here and stopped on the way out, whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGATEHOLD_SANITIZE=ON -DGATEHOLD_SHARED=ON -DGATEHOLD_WERROR=ON >/dev/null
cmake --build build-test
pg_dir="$(mktemp -d /tmp/gatehold-pg.XXXXXX)"
trap 'bash scripts/pg-cluster.sh stop "$pg_dir"' EXIT
GATEHOLD_TEST_PG="$(bash scripts/pg-cluster.sh start "$pg_dir")"
export GATEHOLD_TEST_PG
# A failed undefined-behaviour check is a trap (see CMakeLists.txt): handle_sigill has
# AddressSanitizer report it with its stack.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:handle_sigill=1"
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
