#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, with every
# compiler warning an error, and runs every unit test and scenario through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DTW_SANITIZE=ON -DTW_BENCH=OFF -DTW_WERROR=ON >/dev/null
cmake --build build-test
# intercept_tls_get_addr=0: GCC 12's leak checker can crash in its own tracer at exit while walking the
# dynamic thread-local storage of the GL driver's threads (glibc 2.36 lays it out as that checker does not
# expect); leaks are still looked for everywhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-test --output-on-failure -j "$(nproc)" "$@"
