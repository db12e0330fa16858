#!/usr/bin/env bash
# Builds everything and runs every test:
#   0. every C++ source laid out as .clang-format says (seconds: it fails first);
#   1. the core and the tool under AddressSanitizer and UndefinedBehaviorSanitizer
#      (clang), with a short, time-bounded fuzzing run of every fuzz target (after
#      replaying its seeds and kept findings);
#   2. the whole project (editor included) with gcc, warnings as errors, whose CTest
#      summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
jobs=$(nproc)

echo "== Layout (.clang-format) =="
bash scripts/check-format.sh

echo "== Sanitizer build (clang, ASan + UBSan) =="
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DRIVO_SANITIZE=ON -DRIVO_BUILD_GUI=OFF \
  -DRIVO_BUILD_FUZZ=ON -DRIVO_WERROR=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/sanitize && ctest --output-on-failure -j "$jobs")

echo "== Release build (gcc, editor included) =="
# The programs and libraries optimised as shipped, but without debug information:
# generating it took a third of this build's time and no test reads it (rebuild with it
# to debug a failure). The tests' own code is not optimised (RIVO_TEST_COMPILE_OPTIONS):
# it needs no speed, and optimising it took half of what remained. The benchmarks are
# built (not run) so that they keep compiling.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DRIVO_TEST_COMPILE_OPTIONS=-O0 \
  -DRIVO_WERROR=ON -DRIVO_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
cd build/release
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
