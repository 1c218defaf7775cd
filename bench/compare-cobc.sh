#!/usr/bin/env bash
# Times GnuCOBOL's `cobc -fsyntax-only` and cobol-bench over the same COBOL sources and prints both
# figures and their ratio.
#
#   bench/compare-cobc.sh [--build DIR] [--std STD] [--dialect NAME] [--runs N] [CORPUS]
#
# CORPUS defaults to the NIST suite beside the checkout (../shared/corpus/nist); its copy/ and
# copyalt/ folders are the copybook libraries of both programs. The sources are the .cbl, .cob,
# .cobol and .sub files below CORPUS (any letter case), as cobol-bench takes a directory.
#
# cobc gets all sources in one process, so that its start-up is paid once, as cobol-bench pays
# its own once; a second, untimed pass runs cobc per source to count the sources it rejects.
# With --runs N the two are timed N times, taking turns, and the fastest run of each is compared:
# on a shared machine a single run of either can be slowed by a neighbour.
set -euo pipefail

me=compare-cobc.sh
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
. "$root/bench/common.sh"
build=$root/build
std=
dialect=siemens
runs=1
corpus=$root/../shared/corpus/nist

usage() {
  cat <<USAGE
Usage: $me [--build DIR] [--std STD] [--dialect NAME] [--runs N] [CORPUS]
  --build DIR     the build directory holding bin/cobol-bench (default $root/build)
  --std STD       passed to cobc as -std=STD (default: cobc's own default)
  --dialect NAME  the plug-in cobol-bench loads (default siemens)
  --runs N        time both N times, taking turns, and compare the fastest of each (default 1)
  CORPUS          directory of the sources (default the NIST suite, ../shared/corpus/nist)
USAGE
}



while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(value "$1" "${2:-}"); shift 2 ;;
    --build=*) build=$(value --build "${1#*=}"); shift ;;
    --std) std=$(value "$1" "${2:-}"); shift 2 ;;
    --std=*) std=$(value --std "${1#*=}"); shift ;;
    --dialect) dialect=$(value "$1" "${2:-}"); shift 2 ;;
    --dialect=*) dialect=$(value --dialect "${1#*=}"); shift ;;
    --runs) runs=$(value "$1" "${2:-}"); shift 2 ;;
    --runs=*) runs=$(value --runs "${1#*=}"); shift ;;
    -h | --help) usage; exit 0 ;;
    -*) usage >&2; refuse "unknown option '$1'" ;;
    *) corpus=$1; shift ;;
  esac
done

case $runs in '' | *[!0-9]* | 0) refuse "--runs takes a whole number of 1 or more, not '$runs'" ;; esac
command -v cobc >/dev/null ||
  refuse "cobc not found; install GnuCOBOL first (as root): apt-get install gnucobol3"
bench=$build/bin/cobol-bench
[ -x "$bench" ] || refuse "$bench not found; build in Release first:
  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C $build"
bench=$(cd "$(dirname "$bench")" && pwd)/cobol-bench  # the timed runs start in a scratch directory
[ -d "$corpus" ] || refuse "$corpus: not a directory"
corpus=$(cd "$corpus" && pwd)

corpus_sources
stdopt=()
if [ -n "$std" ]; then stdopt=(-std="$std"); fi
lines=$(cat -- "${files[@]}" | wc -l)

# cobc is run in a scratch directory, so that nothing it might write lands in the corpus.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

TIMEFORMAT='%R %U %S'
timed() {  # prints "WALL USER SYS" of the command; its own output goes to files in the scratch dir
  { time "$@" >"$scratch/out" 2>"$scratch/err" || true; } 2>&1
}

faster() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(b == "" || a < b) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }
cobc_wall=
bench_wall=
each=()
for ((run = 1; run <= runs; ++run)); do
  read -r cw cu cs < <(timed cobc -fsyntax-only "${stdopt[@]}" "${includes[@]}" "${files[@]}")
  read -r bw bu bs < <(timed "$bench" --quiet --dialect "$dialect" "${includes[@]}" "${files[@]}")
  summary=$(grep '^summary: ' "$scratch/out" || true)
  [ -n "$summary" ] || refuse "cobol-bench failed: $(head -n 3 "$scratch/err")"
  each+=("$cw/$bw=$(ratio "$cw" "$bw")x")
  if faster "$cw" "$cobc_wall"; then cobc_wall=$cw cobc_user=$cu cobc_sys=$cs; fi
  if faster "$bw" "$bench_wall"; then bench_wall=$bw bench_user=$bu bench_sys=$bs bench_summary=$summary; fi
done

rejected=()
for f in "${files[@]}"; do
  cobc -fsyntax-only "${stdopt[@]}" "${includes[@]}" "$f" >/dev/null 2>&1 || rejected+=("${f#"$corpus"/}")
done

rate() { awk -v n="$lines" -v s="$1" 'BEGIN { if (s > 0) printf "%d", n / s; else print "-" }'; }
cpu() { awk -v u="$1" -v s="$2" 'BEGIN { printf "%.3f", u + s }'; }

cobc_cpu=$(cpu "$cobc_user" "$cobc_sys")
bench_cpu=$(cpu "$bench_user" "$bench_sys")
echo "sources: ${#files[@]} files, $lines lines, in $corpus"
echo "cobc -fsyntax-only ${stdopt[*]:-(default -std)}, $(cobc --version | head -n 1):"
echo "  $cobc_wall s wall, $cobc_cpu s CPU, $(rate "$cobc_wall") lines/s;" \
  "rejects ${#rejected[@]} of ${#files[@]} sources${rejected[*]:+: ${rejected[*]}}"
echo "cobol-bench --dialect $dialect (process start and plug-in load included):"
echo "  $bench_wall s wall, $bench_cpu s CPU, $(rate "$bench_wall") lines/s"
echo "  $bench_summary"
if [ "$runs" -gt 1 ]; then
  echo "runs (cobc s / cobol-bench s wall): ${each[*]}; the fastest of each above"
fi
echo "ratio cobc / cobol-bench: $(ratio "$cobc_wall" "$bench_wall")x wall, $(ratio "$cobc_cpu" "$bench_cpu")x CPU"
