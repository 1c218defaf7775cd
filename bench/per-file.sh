#!/usr/bin/env bash
# Times cobol-syntax run once per file, as editors and build scripts run it, against a trivial
# dynamically linked C++ program (bench/perfile/TrivialProgram.cpp) started the same way, and
# prints the medians with min and max and their ratio.
#
#   bench/per-file.sh [--build DIR] [--base DIR] [--dialect NAME] [--runs N] [--cpu N]
#                     [--instructions] [SOURCE]
#
# The programs take turns (trivial, cobol-syntax and the --base build's cobol-syntax once each per
# turn, each turn beginning one program further on), each started by cobol-spawn-time with
# posix_spawn and its output sent to /dev/null, so that a neighbour's burst on a shared machine
# hits all of them alike. Besides the ratio of the medians the script prints the median of the
# paired ratios (each run of cobol-syntax over the trivial run of the same turn). With --instructions each program is also run once under callgrind, which
# counts the instructions of the whole process, loader included; system calls and page faults
# count for nothing there, so the wall times stay the measure of the goal.
set -euo pipefail

me=per-file.sh
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
. "$root/bench/common.sh"
build=$root/build
base=
dialect=siemens
runs=200
cpu=
instructions=0
source=$root/host/samples/hello.cbl

usage() {
  cat <<USAGE
Usage: $me [--build DIR] [--base DIR] [--dialect NAME] [--runs N] [--cpu N] [--instructions] [SOURCE]
  --build DIR     the build directory under test: its bin/cobol-syntax, bin/cobol-trivial and
                  bin/cobol-spawn-time (default $root/build)
  --base DIR      also time the cobol-syntax of this build directory, in the same turns
  --dialect NAME  the plug-in cobol-syntax loads (default siemens)
  --runs N        runs of each program (default 200)
  --cpu N         pin every run to processor N (taskset)
  --instructions  also count each program's instructions once (valgrind --tool=callgrind)
  SOURCE          the program analysed (default host/samples/hello.cbl)
USAGE
}



while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(value "$1" "${2:-}"); shift 2 ;;
    --base) base=$(value "$1" "${2:-}"); shift 2 ;;
    --dialect) dialect=$(value "$1" "${2:-}"); shift 2 ;;
    --runs) runs=$(value "$1" "${2:-}"); shift 2 ;;
    --cpu) cpu=$(value "$1" "${2:-}"); shift 2 ;;
    --instructions) instructions=1; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) usage >&2; refuse "unknown option '$1'" ;;
    *) source=$1; shift ;;
  esac
done
case $runs in '' | *[!0-9]* | 0) refuse "--runs needs a positive number, not '$runs'" ;; esac
build=$(cd "$build" 2>/dev/null && pwd) || refuse "no build directory $build"
for program in cobol-syntax cobol-trivial cobol-spawn-time; do
  [ -x "$build/bin/$program" ] || refuse "no program $build/bin/$program (build the bench component)"
done
if [ -n "$base" ]; then
  base=$(cd "$base" 2>/dev/null && pwd) || refuse "no build directory $base"
  [ -x "$base/bin/cobol-syntax" ] || refuse "no program $base/bin/cobol-syntax"
fi
[ -f "$source" ] || refuse "no source $source"
source=$(cd "$(dirname "$source")" && pwd)/$(basename "$source")

# Each analysis must succeed, or its time says nothing.
for b in "$build" ${base:+"$base"}; do
  "$b/bin/cobol-syntax" --dialect "$dialect" "$source" >/dev/null 2>&1 ||
    refuse "$b/bin/cobol-syntax --dialect $dialect $source fails (status $?)"
done

names=("trivial C++ program" "cobol-syntax")
commands=("$build/bin/cobol-trivial" -- "$build/bin/cobol-syntax" --dialect "$dialect" "$source")
if [ -n "$base" ]; then
  names+=("cobol-syntax of --base")
  commands+=(-- "$base/bin/cobol-syntax" --dialect "$dialect" "$source")
fi
pin=()
if [ -n "$cpu" ]; then
  command -v taskset >/dev/null || refuse "--cpu needs taskset (util-linux)"
  pin=(taskset -c "$cpu")
fi

times=$(mktemp)
trap 'rm -f "$times"' EXIT
"${pin[@]}" "$build/bin/cobol-spawn-time" "$runs" "${commands[@]}" >"$times"
if awk '$4 != 0 { bad = 1 } END { exit !bad }' "$times"; then
  refuse "a run ended with a non-zero status: $(awk '$4 != 0' "$times" | head -1)"
fi

echo "$me: $runs runs of each, taking turns; cobol-syntax --dialect $dialect $(basename "$source")"
echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), load $(cut -d' ' -f1-3 /proc/loadavg)${cpu:+, pinned to processor $cpu}"
printf '%-26s %10s %10s %10s\n' "" "median ms" "min ms" "max ms"
median() {  # the median of the numbers on standard input
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -a medians
for i in "${!names[@]}"; do
  n=$((i + 1))
  stats=$(awk -v n=$n '$2 == n { ms = $3 / 1e6; if (min == "" || ms < min) min = ms; if (ms > max) max = ms }
                       END { printf "%.3f %.3f", min, max }' "$times")
  medians[$i]=$(awk -v n=$n '$2 == n { print $3 / 1e6 }' "$times" | median)
  printf '%-26s %10.3f %10.3f %10.3f\n' "${names[$i]}" "${medians[$i]}" ${stats}
done
for i in "${!names[@]}"; do
  [ "$i" -eq 0 ] && continue
  n=$((i + 1))
  ratio=$(awk -v a="${medians[$i]}" -v b="${medians[0]}" 'BEGIN { printf "%.2f", a / b }')
  paired=$(awk -v n=$n '$2 == 1 { t[$1] = $3 } $2 == n { c[$1] = $3 } END { for (turn in c) print c[turn] / t[turn] }' "$times" | median)
  printf '%s / trivial: %s (ratio of medians), %.2f (median of paired ratios)\n' "${names[$i]}" "$ratio" "$paired"
done

if [ $instructions = 1 ]; then
  command -v valgrind >/dev/null || refuse "--instructions needs valgrind"
  count() {  # the instructions callgrind counts for one run of the command given
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
  }
  trivial=$(count "$build/bin/cobol-trivial")
  printf '%-26s %12s instructions\n' "${names[0]}" "$trivial"
  for b in "$build" ${base:+"$base"}; do
    n=$(count "$b/bin/cobol-syntax" --dialect "$dialect" "$source")
    label=${names[1]}
    [ "$b" = "$build" ] || label=${names[2]}
    printf '%-26s %12s instructions (%s x trivial)\n' "$label" "$n" "$(awk -v a="$n" -v b="$trivial" 'BEGIN { printf "%.2f", a / b }')"
  done
fi
