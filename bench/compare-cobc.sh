#!/usr/bin/env bash
# Times GnuCOBOL's `cobc -fsyntax-only` and cobol-bench over the same COBOL sources and prints both
# figures and their ratio.
#
#   bench/compare-cobc.sh [--build DIR] [--std STD] [--dialect NAME] [CORPUS]
#
# CORPUS defaults to the NIST suite beside the checkout (../shared/corpus/nist); its copy/ and
# copyalt/ folders are the copybook libraries of both programs. The sources are the .cbl, .cob,
# .cobol and .sub files below CORPUS (any letter case), as cobol-bench takes a directory.
#
# cobc gets all sources in one process, so that its start-up is paid once, as cobol-bench pays
# its own once; a second, untimed pass runs cobc per source to count the sources it rejects.
set -euo pipefail

me=compare-cobc.sh
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
std=
dialect=siemens
corpus=$root/../shared/corpus/nist

usage() {
  cat <<USAGE
Usage: $me [--build DIR] [--std STD] [--dialect NAME] [CORPUS]
  --build DIR     the build directory holding bin/cobol-bench (default $root/build)
  --std STD       passed to cobc as -std=STD (default: cobc's own default)
  --dialect NAME  the plug-in cobol-bench loads (default siemens)
  CORPUS          directory of the sources (default the NIST suite, ../shared/corpus/nist)
USAGE
}

refuse() {
  echo "$me: $*" >&2
  exit 2
}

value() {  # the value of option $1, given as "$1 VALUE" ($2 is the next word) or "$1=VALUE"
  [ -n "${2:-}" ] || refuse "option '$1' requires an argument"
  printf '%s' "$2"
}

while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(value "$1" "${2:-}"); shift 2 ;;
    --build=*) build=$(value --build "${1#*=}"); shift ;;
    --std) std=$(value "$1" "${2:-}"); shift 2 ;;
    --std=*) std=$(value --std "${1#*=}"); shift ;;
    --dialect) dialect=$(value "$1" "${2:-}"); shift 2 ;;
    --dialect=*) dialect=$(value --dialect "${1#*=}"); shift ;;
    -h | --help) usage; exit 0 ;;
    -*) usage >&2; refuse "unknown option '$1'" ;;
    *) corpus=$1; shift ;;
  esac
done

command -v cobc >/dev/null ||
  refuse "cobc not found; install GnuCOBOL first (as root): apt-get install gnucobol3"
bench=$build/bin/cobol-bench
[ -x "$bench" ] || refuse "$bench not found; build in Release first:
  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C $build"
bench=$(cd "$(dirname "$bench")" && pwd)/cobol-bench  # the timed runs start in a scratch directory
[ -d "$corpus" ] || refuse "$corpus: not a directory"
corpus=$(cd "$corpus" && pwd)

mapfile -t files < <(find "$corpus" -type f \( -iname '*.cbl' -o -iname '*.cob' -o -iname '*.cobol' \
  -o -iname '*.sub' \) | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || refuse "$corpus: no COBOL sources"
includes=()
for lib in copy copyalt; do
  if [ -d "$corpus/$lib" ]; then includes+=(-I "$corpus/$lib"); fi
done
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

read -r cobc_wall cobc_user cobc_sys < <(timed cobc -fsyntax-only "${stdopt[@]}" "${includes[@]}" "${files[@]}")
read -r bench_wall bench_user bench_sys < <(timed "$bench" --quiet --dialect "$dialect" "${includes[@]}" "${files[@]}")
bench_summary=$(grep '^summary: ' "$scratch/out" || true)
[ -n "$bench_summary" ] || refuse "cobol-bench failed: $(head -n 3 "$scratch/err")"

rejected=()
for f in "${files[@]}"; do
  cobc -fsyntax-only "${stdopt[@]}" "${includes[@]}" "$f" >/dev/null 2>&1 || rejected+=("${f#"$corpus"/}")
done

rate() { awk -v n="$lines" -v s="$1" 'BEGIN { if (s > 0) printf "%d", n / s; else print "-" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }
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
echo "ratio cobc / cobol-bench: $(ratio "$cobc_wall" "$bench_wall")x wall, $(ratio "$cobc_cpu" "$bench_cpu")x CPU"
