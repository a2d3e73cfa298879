#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs the ones whose code crosses threads: the
# analytics log, the page fetch, the main-thread dispatcher, and the services whose completions
# arrive on worker threads. Any data race fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGATEHOLD_TSAN=ON -DGATEHOLD_SHARED=ON -DGATEHOLD_BENCH=OFF >/dev/null
cmake --build build-tsan --target gatehold_platform_tests gatehold_framework_tests gatehold_matches_tests \
  gatehold_services_tests -- -j "${JOBS:-8}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
export GATEHOLD_TEST=1
./build-tsan/gatehold_platform_tests --gtest_filter='AnalyticsLogTest.*:WebRequestTest.*:NetworkTest.*'
./build-tsan/gatehold_framework_tests --gtest_filter='MainThreadDispatcherTest.*'
./build-tsan/gatehold_matches_tests --gtest_filter='FirebaseManagerTest.*:InternetConnectionWatcherTest.*'
./build-tsan/gatehold_services_tests --gtest_filter='RemoteConfigManagerTest.*:FBManagerTest.*:TrackingManagerTest.*'
echo "ThreadSanitizer: no data race found"
