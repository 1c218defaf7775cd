#!/usr/bin/env bash
# Runs the libFuzzer target of one plug-in, seeded from the project's own test programs and the
# NIST suite (when there is one), with the COBOL dictionary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  cat <<USAGE
usage: fuzz/run.sh [--build DIR] [--time SECONDS] [--jobs N] [--findings DIR] DIALECT [LIBFUZZER-OPTION...]

Builds nothing: configure and build first, e.g.
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCOBOL_FUZZ=ON
  cmake --build build-fuzz --target fuzz-siemens

  --build DIR      the fuzz build (default build-fuzz)
  --time SECONDS   how long to fuzz (default 60)
  --jobs N         fuzzing processes side by side (default 1)
  --findings DIR   where crashing, leaking and slow inputs go (default DIR/fuzz-findings/DIALECT)
  DIALECT          siemens, icl, hp, acu or osvs

The inputs that found new coverage stay in BUILD/fuzz-corpus/DIALECT for the next run. The NIST
suite is taken from COBOL_CORPUS_DIR/nist (default ../shared/corpus/nist beside the checkout).
Exit status: 0 when the run found nothing, 1 when it found a fault, 2 on bad usage.
USAGE
}
build=build-fuzz time=60 jobs=1 findings=""
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --time) time=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --findings) findings=$2; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    -*) usage >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { usage >&2; exit 2; }
dialect=$1; shift
build=$(cd "$build" && pwd)
target=$build/bin/fuzz-$dialect
[ -x "$target" ] || { echo "fuzz/run.sh: no $target (configure with -DCOBOL_FUZZ=ON and build it)" >&2; exit 2; }
findings=${findings:-$build/fuzz-findings/$dialect}
corpus=$build/fuzz-corpus/$dialect
# One seed folder per dialect, so that runs of several plug-ins side by side keep their own.
seeds=$build/fuzz-seeds/$dialect
mkdir -p "$findings" "$corpus"

# The seeds: every COBOL source file of the checkout (samples, test programs, fuzz regressions)
# and the NIST programs. libFuzzer reads its corpus directories whole, so they are copied into one.
rm -rf "$seeds"
mkdir -p "$seeds"
(cd "$root" && git ls-files -co --exclude-standard -- '*.cbl' '*.cob' '*.CBL' 2>/dev/null ||
  find . -name 'build*' -prune -o \( -name '*.cbl' -o -name '*.cob' \) -print) |
  while read -r f; do cp "$root/$f" "$seeds/$(echo "$f" | tr / _)"; done
nist=${COBOL_CORPUS_DIR:-$root/../shared/corpus}/nist
if [ -d "$nist" ]; then
  find "$nist" -type f \( -name '*.CBL' -o -name '*.SUB' \) -not -path '*/copy*/*' -exec cp -t "$seeds" {} +
  # The NIST programs' COPY statements name the members of these two libraries.
  export FUZZ_COPYBOOK_DIRS=$nist/copy:$nist/copyalt
else
  echo "fuzz/run.sh: no NIST suite at $nist; seeding from the checkout's programs only" >&2
fi

# A crash under ASan aborts (a core dump of a fuzzer is no use); leaks count as findings.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:handle_abort=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
args=(-dict="$root/fuzz/cobol.dict" -max_total_time="$time" -max_len=8192 -timeout=20 -rss_limit_mb=2048
      -artifact_prefix="$findings/" -print_final_stats=1)
# Several processes share one corpus (fork mode) and go on after a finding, so that a long run
# collects them all; a single process stops at the first.
if [ "$jobs" -gt 1 ]; then
  args+=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
fi
cd "$findings"
before=$(find . -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
status=0
"$target" "${args[@]}" "$@" "$corpus" "$seeds" || status=$?
after=$(find . -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
if [ "$status" -ne 0 ] || [ "$after" -gt "$before" ]; then
  echo "fuzz/run.sh: fuzz-$dialect found a fault; the inputs are in $findings" >&2
  exit 1
fi
