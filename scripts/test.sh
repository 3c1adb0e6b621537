#!/usr/bin/env bash
# Installs what is missing, then builds the whole tree twice and runs every
# test on both, and builds the engine's threads test a third time:
#   build/test           clang 14, Debug at -O1 with AddressSanitizer and
#                        UndefinedBehaviorSanitizer, every test run on it; the
#                        same objects carry libFuzzer's coverage, so the fuzz
#                        programs (scripts/fuzz.sh, which .ci/run runs next)
#                        are linked from this build instead of a build of their
#                        own. clang's warnings do not depend on optimisation,
#                        so this build also stands for its Release build;
#   build/gcc-release    g++ Release with the benchmarks, every test run on it:
#                        optimised code under the other compiler, where
#                        undefined behaviour and numbers that depend on
#                        optimisation show, and g++'s optimiser finds the
#                        warnings its Debug build does not;
#   build/tsan           g++ with ThreadSanitizer (which cannot join
#                        AddressSanitizer), only what the engine's threads
#                        test and its tests of exit and fork beside a thread
#                        need, and those run on it.
# Warnings are errors in every build; both full builds include the benchmarks.
# Each part prints how long it took. Exit
# status is non-zero when any build or test run fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvan_install_deps

# Qt programs and their tests need no display.
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

# timed <label> <command...>: runs the command and prints its duration.
timed() {
  local label="$1"
  shift
  local start=$SECONDS status=0
  "$@" || status=$?
  echo "== $label: $((SECONDS - start)) s$([ $status -eq 0 ] || echo " (failed, status $status)")"
  return $status
}

# build <dir> <cmake options...>: configures and builds the tree, tests on.
build() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DORVAN_BUILD_TESTS=ON -DORVAN_WARNINGS_AS_ERRORS=ON "$@"
  cmake --build "$dir" --parallel "$jobs"
}

run_tests() {
  (cd "$1" && ctest --output-on-failure --parallel "$jobs")
}

sanitized="$root/build/test"
gcc_release="$root/build/gcc-release"
status=0
total=$SECONDS

# Debug keeps the assertions; -O1 keeps the tests and the fuzz runs fast.
timed "sanitizer build" build "$sanitized" -DCMAKE_BUILD_TYPE=Debug -DORVAN_SANITIZE=ON \
  -DORVAN_BUILD_FUZZ=ON -DORVAN_BUILD_BENCH=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1
timed "sanitizer tests" run_tests "$sanitized" || status=1

timed "g++ Release build" build "$gcc_release" -DCMAKE_BUILD_TYPE=Release \
  -DORVAN_BUILD_BENCH=ON -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
timed "g++ Release tests" run_tests "$gcc_release" || status=1

# Threads sharing the engine, and exit beside a thread that uses it, under
# ThreadSanitizer: any report fails the test.
thread_sanitized="$root/build/tsan"
tsan_build() {
  local flags="-fsanitize=thread"
  cmake -S "$root" -B "$thread_sanitized" -G Ninja -DORVAN_BUILD_TESTS=ON \
    -DORVAN_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags"
  cmake --build "$thread_sanitized" --parallel "$jobs" \
    --target capi_threads capi_exit_beside_call sample_model_directory tessily tessily_model_data
}
timed "ThreadSanitizer build" tsan_build || status=1
timed "ThreadSanitizer threads tests" \
  bash -c "cd '$thread_sanitized' && ctest --output-on-failure \
    -R '^Capi\.(Threads|ExitHandlerJoining|ExitBesidePlugin)'" || status=1

echo "== scripts/test.sh: $((SECONDS - total)) s"
exit $status
