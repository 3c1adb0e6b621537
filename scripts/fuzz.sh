#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (build/fuzz: sanitizers,
# assertions on) and runs each for a bounded time, all at once, from the
# sample files the build writes. Given a build folder configured with
# ORVAN_BUILD_FUZZ (as scripts/test.sh's sanitizer build is), it links the
# programs there instead of configuring a build of its own. Any finding fails
# the run; its input is left in the build folder's findings/<target>/ and
# belongs, once mended, in fuzz/regressions/<target>/, which the test suite
# replays.
#   scripts/fuzz.sh [seconds per target, default 60] [build folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvan_install_deps

seconds="${1:-60}"
build="${2:-$root/build/fuzz}"
start=$SECONDS
if [ -z "${2:-}" ]; then
  # Debug keeps the assertions; -O1 keeps the runs fast enough to matter.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
    -DORVAN_BUILD_TESTS=OFF -DORVAN_BUILD_FUZZ=ON -DORVAN_WARNINGS_AS_ERRORS=ON
elif ! grep -q '^ORVAN_BUILD_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "$build is not a build configured with -DORVAN_BUILD_FUZZ=ON" >&2
  exit 2
fi
cmake --build "$build" --parallel "$(nproc)" --target \
  fuzz_model_directory fuzz_parametric_directory fuzz_tessily_directory fuzz_chart_collection \
  fuzz_file_records \
  fuzz_table_file fuzz_table_file_writer fuzz_page_documents
echo "== fuzz build: $((SECONDS - start)) s"

models="$build/sample_models"
charts="$build/sample_charts"
# run_target <name> <seeder> [more libFuzzer options]
run_target() {
  local name="$1" seeder="$2"
  shift 2
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings"
  # Seeds: the sample files as given, or as the seeder builds them into the corpus.
  "$seeder" "$corpus"
  "$build/fuzz/fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "$@" \
    >"$build/fuzz_$name.log" 2>&1
}

seed_charts() { cp "$charts"/*.col "$models"/*.col "$1"/; }
# A Tessily input: 0 and its description file, 1 and its chart collection;
# also the inputs that once failed.
seed_tessily() {
  { printf "\x00"; cat "$models/Tessily.mdl"; } >"$1/Tessily.mdl"
  { printf "\x01"; cat "$models/Tessily.col"; } >"$1/Tessily.col"
  cp "$root"/fuzz/regressions/tessily_directory/* "$1"/
}
# Table files: the seed run and the inputs that once failed.
seed_tables() { cp "$root"/fuzz/regressions/table_file/* "$1"/; }
# Table runs for the table file writer: the seeds and the inputs that once failed.
seed_table_texts() { cp "$root"/fuzz/regressions/table_file_writer/* "$1"/; }
# Page texts and user-dirs.dirs files: the seeds and the inputs that once failed.
seed_pages() { cp "$root"/fuzz/regressions/page_documents/* "$1"/; }
seed_records() { cp "$models"/sample.* "$charts"/*.col "$models"/*.col "$1"/; }
# A model-directory input is the number of the file it replaces, then the file.
seed_models() {
  local i=0
  for f in sample.fpx sample.plm sample.pnx sample.pxf sample.pyf; do
    { printf "\\x0$i"; cat "$models/$f"; } >"$1/$f"
    i=$((i + 1))
  done
}
# A parametric input likewise: 7 x the rotorcraft's number plus the file's
# (.xpt, .cfg, .apx first of seven), then the file; every sample rotorcraft's
# data, configuration and model files.
seed_parametric() {
  local r=0 f directory
  for craft in rotor1 rotor2 rotorh rotorl; do
    f=0
    # The sample directory's two, then the tests' two.
    directory="$models"
    [[ -e "$models/$craft.xpt" ]] || directory="$build/test_models"
    for ext in xpt cfg apx; do
      { printf "\\x$(printf %02x $((7 * r + f)))"; cat "$directory/$craft.$ext"; } >"$1/$craft.$ext"
      f=$((f + 1))
    done
    r=$((r + 1))
  done
}

start=$SECONDS
status=0
run_target model_directory seed_models &
pids=($!)
run_target parametric_directory seed_parametric &
pids+=($!)
# Room for a whole chart collection (3.4 MB), not only the first megabyte.
run_target tessily_directory seed_tessily -max_len=4000000 &
pids+=($!)
run_target chart_collection seed_charts &
pids+=($!)
run_target file_records seed_records &
pids+=($!)
run_target table_file seed_tables &
pids+=($!)
run_target table_file_writer seed_table_texts &
pids+=($!)
run_target page_documents seed_pages &
pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for name in model_directory parametric_directory tessily_directory chart_collection file_records \
  table_file table_file_writer page_documents; do
  log="$build/fuzz_$name.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  echo "== fuzz $name: ${runs:-?} executions"
  if ls "$build/findings/$name"/* >/dev/null 2>&1; then
    echo "   finding: $(ls "$build/findings/$name"/*)"
    grep -m 5 -E "ERROR|runtime error|Assertion|SUMMARY" "$log" | sed 's/^/   /'
    status=1
  fi
done
echo "== fuzz runs: $((SECONDS - start)) s"
exit $status
