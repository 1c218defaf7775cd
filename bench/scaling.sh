#!/usr/bin/env bash
# Measures how memory and time grow with the size of a program: generated programs of several
# sizes (bench/generate-program.py; its --cobol74 form for OSVS), each analysed once by cobol-syntax
# under /usr/bin/time, then cobol-bench repeating the smallest in one process to show whether
# memory stays flat.
#
#   bench/scaling.sh [--build DIR] [--dialect NAME]... [--sizes "N..."] [--repeat N] [--seed S]
#                    [--keep DIR]
#
# Prints, per dialect and size, the peak RSS in bytes per source line and the CPU time per
# 100,000 lines, then the RSS after each repetition. The time is the least of three analyses in
# one process, so that start-up stays out and a neighbour's burst counts less; the memory
# figures do not depend on the machine's load. Sizes are given smallest first.
set -euo pipefail

me=scaling.sh
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
. "$root/bench/common.sh"
build=$root/build
dialects=()
sizes="10000 100000 1000000"
repeat=20
seed=1
keep=

usage() {
  cat <<USAGE
Usage: $me [--build DIR] [--dialect NAME]... [--sizes "N..."] [--repeat N] [--seed S] [--keep DIR]
  --build DIR     the build directory holding bin/cobol-syntax and bin/cobol-bench
                  (default $root/build)
  --dialect NAME  measure this dialect; repeat for more (default siemens)
  --sizes "N..."  program sizes in lines (default "$sizes")
  --repeat N      repetitions of the smallest program in one cobol-bench process (default $repeat)
  --seed S        seed of the generated programs (default $seed)
  --keep DIR      write the programs below DIR and keep them (default a temporary directory)
USAGE
}



while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(value "$1" "${2:-}"); shift 2 ;;
    --dialect) dialects+=("$(value "$1" "${2:-}")"); shift 2 ;;
    --sizes) sizes=$(value "$1" "${2:-}"); shift 2 ;;
    --repeat) repeat=$(value "$1" "${2:-}"); shift 2 ;;
    --seed) seed=$(value "$1" "${2:-}"); shift 2 ;;
    --keep) keep=$(value "$1" "${2:-}"); shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; refuse "unknown argument '$1'" ;;
  esac
done
[ ${#dialects[@]} -gt 0 ] || dialects=(siemens)
for tool in "$build/bin/cobol-syntax" "$build/bin/cobol-bench"; do
  [ -x "$tool" ] || refuse "no program $tool"
done
[ -x /usr/bin/time ] || refuse "GNU time (/usr/bin/time) is needed for the peak RSS"
for n in $sizes; do
  [[ $n =~ ^[0-9]+$ ]] || refuse "invalid size '$n'"
done
[[ $repeat =~ ^[0-9]+$ ]] || refuse "invalid repeat count '$repeat'"

output_directory "$keep"

# program_of N DIALECT: the generated program of N lines for DIALECT, written on first use; OSVS,
# whose COBOL-74 has no EVALUATE, gets the --cobol74 form.
program_of() {
  local form= option=
  if [ "$2" = osvs ]; then form=-cobol74; option=--cobol74; fi
  local program=$out/generated-$1-$seed$form.cbl
  [ -f "$program" ] ||
    python3 "$root/bench/generate-program.py" --lines "$1" --seed "$seed" $option --output "$program"
  echo "$program"
}

smallest=
for n in $sizes; do
  if [ -z "$smallest" ] || [ "$n" -lt "$smallest" ]; then smallest=$n; fi
done

# cpu_per_repetition PROGRAM DIALECT COUNT: the least CPU seconds of COUNT analyses in one process
cpu_per_repetition() {
  "$build/bin/cobol-bench" --dialect "$2" --repeat "$3" "$1" 2>&1 |
    sed -n 's/^repetition [0-9]*: .* s wall, \([0-9.]*\) s CPU.*/\1/p' | sort -n | head -1
}

echo "machine: $(nproc) CPUs, $(uname -sr), $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')"
for dialect in "${dialects[@]}"; do
  echo
  echo "dialect $dialect: peak RSS of one cobol-syntax run per program (growth: bytes per line added"
  echo "since the size before); CPU time the least of 3 analyses in one cobol-bench process:"
  printf '%10s %12s %10s %10s %10s %14s %7s\n' lines "peak KiB" bytes/line growth "CPU s" "CPU s/100k ln" errors
  previous_n=
  previous_rss=
  for n in $sizes; do
    program=$(program_of "$n" "$dialect")
    set +e
    /usr/bin/time -f '%M' -o "$out/time" "$build/bin/cobol-syntax" --dialect "$dialect" "$program" \
      >/dev/null 2>"$out/diagnostics"
    set -e
    rss=$(tail -1 "$out/time")
    errors=$(grep -c ': error: ' "$out/diagnostics" || true)
    cpu=$(cpu_per_repetition "$program" "$dialect" 3)
    awk -v n="$n" -v rss="$rss" -v pn="$previous_n" -v prss="$previous_rss" -v cpu="$cpu" -v e="$errors" 'BEGIN {
      growth = pn == "" ? "-" : sprintf("%.0f", (rss - prss) * 1024 / (n - pn))
      printf "%10d %12d %10.0f %10s %10.3f %14.3f %7d\n", n, rss, rss * 1024 / n, growth, cpu, cpu * 100000 / n, e }'
    previous_n=$n
    previous_rss=$rss
  done
  echo
  echo "dialect $dialect, cobol-bench --repeat $repeat over the $smallest-line program (RSS after each):"
  "$build/bin/cobol-bench" --dialect "$dialect" --repeat "$repeat" "$(program_of "$smallest" "$dialect")" 2>&1 |
    sed -n 's/^repetition \([0-9]*\):.*RSS \([0-9]*\) KiB.*/\1 \2/p' |
    awk '{ printf "%s%s", (NR > 1 ? " " : "  "), $2 } END { if (NR) printf " KiB\n" }'
done
