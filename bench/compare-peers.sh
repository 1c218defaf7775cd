#!/usr/bin/env bash
# Times cobol-bench, for each dialect, beside its peers over the same COBOL sources: GnuCOBOL's
# `cobc -fsyntax-only`, the tree-sitter COBOL grammar and the blank-splitting tokenizer
# blank-tokens; prints each program's median, min and max and the paired-median ratios, and the
# instructions per byte of each dialect and of the tokenizer.
#
#   bench/compare-peers.sh --setup [--cache DIR]
#   bench/compare-peers.sh [--build DIR] [--tokenizer FILE] [--pairs N] [--core K]
#                          [--dialect NAME]... [--cache DIR] [--no-instructions]
#                          [--peer-instructions] [CORPUS]
#
# --setup fetches the tree-sitter COBOL grammar (npm tree-sitter-cobol 0.0.1) into the cache
# directory and compiles its parser with bench/peers/tree-sitter-parse.c against Debian's
# libtree-sitter; nothing of it enters the checkout. `cmake/setup-debian.sh --bench` installs
# cobc, libtree-sitter, npm and valgrind. A peer that is not there is skipped and said so.
#
# Every program runs as one process over all the sources (cobc and cobol-bench with -I for the
# corpus's copy and copyalt folders), on one core (taskset -c K). A round runs each program once,
# taking turns in an order that moves by one each round, so that programs of one round share the
# machine's load; a ratio is taken within each round and the median of the rounds is printed, with
# the least and greatest. Times are wall-clock, process start included. The tree-sitter grammar
# reads each file as it is: it expands no COPY.
#
# Instructions are counted with `perf stat -e instructions:u` where the machine's counters allow
# it, otherwise with callgrind (whole process, dynamic loading included; about a minute for each
# dialect; with --peer-instructions cobc and tree-sitter too, some minutes each). The bytes are
# those of the source files on disk, the same for every program.
set -euo pipefail

me=compare-peers.sh
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
. "$root/bench/common.sh"
build=$root/build
tokens=
pairs=11
core=
dialects=()
instructions=yes
peer_instructions=no
setup=no
corpus=$root/../shared/corpus/nist
cache=${XDG_CACHE_HOME:-$HOME/.cache}/cobol-bench

# The grammar is pinned: its version and the SHA-1 the registry publishes for its tarball.
ts_package=tree-sitter-cobol
ts_version=0.0.1
ts_sha1=92558bab1d011e442cbb5e501bdc4a3451b1ae39

usage() {
  cat <<USAGE
Usage: $me --setup [--cache DIR]
       $me [--build DIR] [--tokenizer FILE] [--pairs N] [--core K]
                 [--dialect NAME]... [--cache DIR] [--no-instructions]
                 [--peer-instructions] [CORPUS]
  --setup              fetch and build the tree-sitter peer in the cache directory, then stop
  --build DIR          the build directory holding bin/cobol-bench and bin/blank-tokens
                       (default $root/build; build it in Release for figures to publish)
  --tokenizer FILE     the blank-tokens program (default bin/blank-tokens of the build), so
                       that a build from before it was added can be measured
  --pairs N            rounds of runs (default 11); 0 counts instructions only
  --core K             the core all runs are pinned to (default the last this process may use)
  --dialect NAME       time this dialect; repeat for more (default siemens icl hp acu osvs)
  --cache DIR          where --setup puts the tree-sitter peer (default $cache)
  --no-instructions    skip the instruction counts
  --peer-instructions  count the instructions of cobc and tree-sitter too
  CORPUS               directory of the sources (default the NIST suite, ../shared/corpus/nist)
USAGE
}



while [ $# -gt 0 ]; do
  case $1 in
    --setup) setup=yes; shift ;;
    --build) build=$(value "$1" "${2:-}"); shift 2 ;;
    --build=*) build=$(value --build "${1#*=}"); shift ;;
    --tokenizer) tokens=$(value "$1" "${2:-}"); shift 2 ;;
    --tokenizer=*) tokens=$(value --tokenizer "${1#*=}"); shift ;;
    --pairs) pairs=$(value "$1" "${2:-}"); shift 2 ;;
    --pairs=*) pairs=$(value --pairs "${1#*=}"); shift ;;
    --core) core=$(value "$1" "${2:-}"); shift 2 ;;
    --core=*) core=$(value --core "${1#*=}"); shift ;;
    --dialect) dialects+=("$(value "$1" "${2:-}")"); shift 2 ;;
    --dialect=*) dialects+=("$(value --dialect "${1#*=}")"); shift ;;
    --cache) cache=$(value "$1" "${2:-}"); shift 2 ;;
    --cache=*) cache=$(value --cache "${1#*=}"); shift ;;
    --no-instructions) instructions=no; shift ;;
    --peer-instructions) peer_instructions=yes; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) usage >&2; refuse "unknown option '$1'" ;;
    *) corpus=$1; shift ;;
  esac
done

ts_dir=$cache/$ts_package-$ts_version
ts_parse=$ts_dir/tree-sitter-parse

setup_tree_sitter() {
  local hint="install it first (as root): bash $root/cmake/setup-debian.sh --bench"
  command -v npm >/dev/null || refuse "npm not found; $hint"
  command -v cc >/dev/null || refuse "cc not found; $hint"
  [ -f /usr/include/tree_sitter/api.h ] || refuse "libtree-sitter-dev not found; $hint"
  mkdir -p "$ts_dir"
  local tarball=$ts_dir/$ts_package-$ts_version.tgz
  if [ ! -f "$tarball" ] || ! echo "$ts_sha1  $tarball" | sha1sum --check --status; then
    echo "fetching $ts_package@$ts_version"
    (cd "$ts_dir" && npm pack --silent "$ts_package@$ts_version" >/dev/null) ||
      refuse "npm pack $ts_package@$ts_version failed"
    echo "$ts_sha1  $tarball" | sha1sum --check --status ||
      refuse "$tarball: not the published $ts_package $ts_version (SHA-1 differs)"
  fi
  rm -rf "$ts_dir/package"
  tar -xzf "$tarball" -C "$ts_dir"
  local src=$ts_dir/package/src
  { [ -f "$src/parser.c" ] && [ -f "$src/scanner.c" ]; } || refuse "$tarball: no src/parser.c and src/scanner.c"
  # The grammar's parser is some 20 MB of C: compiling it takes a minute or two.
  echo "compiling the grammar's parser into $ts_parse"
  local flags=(-O2 -std=c11 -w -I "$src")
  cc "${flags[@]}" -c "$src/parser.c" -o "$ts_dir/parser.o"
  cc "${flags[@]}" -c "$src/scanner.c" -o "$ts_dir/scanner.o"
  cc -O2 -std=c11 -Wall -c "$root/bench/peers/tree-sitter-parse.c" -o "$ts_dir/tree-sitter-parse.o"
  cc -o "$ts_parse.new" "$ts_dir/tree-sitter-parse.o" "$ts_dir/parser.o" "$ts_dir/scanner.o" -ltree-sitter
  "$ts_parse.new" "$ts_dir/package/sample/a.cbl" >/dev/null || refuse "the tree-sitter peer does not run"
  mv "$ts_parse.new" "$ts_parse"
  echo "tree-sitter peer ready: $ts_parse"
}

if [ "$setup" = yes ]; then
  setup_tree_sitter
  exit 0
fi

case $pairs in '' | *[!0-9]*) refuse "--pairs takes a whole number, not '$pairs'" ;; esac
[ ${#dialects[@]} -gt 0 ] || dialects=(siemens icl hp acu osvs)
if [ -z "$core" ]; then
  core=$(taskset -cp $$ | sed 's/.*: //; s/.*[,-]//')
fi
case $core in '' | *[!0-9]*) refuse "--core takes the number of one core, not '$core'" ;; esac
taskset -c "$core" true 2>/dev/null || refuse "cannot pin to core '$core'"
bench=$build/bin/cobol-bench
[ -x "$bench" ] || refuse "$bench not found; build first:
  cmake -S $root -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C $build"
build=$(cd "$build" && pwd)  # the runs start in a scratch directory
bench=$build/bin/cobol-bench
[ -n "$tokens" ] || tokens=$build/bin/blank-tokens
[ ! -x "$tokens" ] || tokens=$(cd "$(dirname "$tokens")" && pwd)/$(basename "$tokens")
[ -d "$corpus" ] || refuse "$corpus: not a directory"
corpus=$(cd "$corpus" && pwd)

corpus_sources
read -r lines bytes < <(cat -- "${files[@]}" | wc -l -c)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# The programs, by name, each a command line in its own array; a skipped peer gets a reason.
names=()
declare -A command skipped label
add() {  # add NAME LABEL COMMAND...
  local name=$1 text=$2
  shift 2
  names+=("$name")
  label[$name]=$text
  command[$name]=$(printf '%q ' "$@")
}
for d in "${dialects[@]}"; do
  add "$d" "cobol-bench --dialect $d" "$bench" --quiet --dialect "$d" "${includes[@]}" "${files[@]}"
done
add cobc "cobc -fsyntax-only" cobc -fsyntax-only "${includes[@]}" "${files[@]}"
command -v cobc >/dev/null || skipped[cobc]="cobc not installed (cmake/setup-debian.sh --bench)"
add tree-sitter "tree-sitter COBOL $ts_version" "$ts_parse" "${files[@]}"
[ -x "$ts_parse" ] || skipped[tree-sitter]="not set up (bench/compare-peers.sh --setup)"
add tokenizer "blank-tokens" "$tokens" "${files[@]}"
[ -x "$tokens" ] || skipped[tokenizer]="$tokens not found (the build makes bin/blank-tokens)"

# Runs program $1 once on the pinned core; prints its wall and CPU (user and system) seconds.
# What it writes goes to $scratch/NAME.out and .err; its exit status is not judged here (cobc
# fails on the sources it rejects), its output is, once, by check().
run() {
  local start end user sys TIMEFORMAT='%3U %3S'
  start=$EPOCHREALTIME
  { time eval "taskset -c $core ${command[$1]}" >"$scratch/$1.out" 2>"$scratch/$1.err" || true; } \
    2>"$scratch/time"
  end=$EPOCHREALTIME
  read -r user sys <"$scratch/time"
  awk -v a="$start" -v b="$end" -v u="$user" -v s="$sys" 'BEGIN { printf "%.6f %.3f\n", b - a, u + s }'
}

# What a program reports of its run, or nothing when it did not do the work.
summary() {
  case $1 in
    cobc) echo "$(grep -c ': error:' "$scratch/cobc.err" || true) error messages" ;;
    tree-sitter | tokenizer) grep '^files: ' "$scratch/$1.out" || true ;;
    *) grep '^summary: ' "$scratch/$1.out" || true ;;
  esac
}

note() {  # the part of the summary printed beside the times
  case $1 in
    cobc) summary cobc ;;
    tree-sitter) sed -n 's/.*with errors: \([0-9]*\).*/\1 trees with an error node/p' "$scratch/$1.out" ;;
    tokenizer) sed -n 's/.*, tokens: \([0-9]*\).*/\1 tokens/p' "$scratch/$1.out" ;;
    *) sed -n 's/.*per repetition //p' "$scratch/$1.out" ;;
  esac
}

check() {  # a program that did not do its work stops the comparison
  [ -n "$(summary "$1")" ] || refuse "${label[$1]} failed: $(head -n 3 "$scratch/$1.err" "$scratch/$1.out")"
}

median() {  # "MEDIAN MIN MAX" of the numbers on standard input, blank-separated
  tr ' ' '\n' | LC_ALL=C sort -g | awk 'NF { v[++n] = $1 } END {
    if (n == 0) exit; m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    printf "%.3f %.3f %.3f\n", m, v[1], v[n] }'
}

active=()
for n in "${names[@]}"; do
  if [ -z "${skipped[$n]:-}" ]; then active+=("$n"); fi
done

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores," \
  "$(free -g | awk '/^Mem:/ { print $2 }') GiB memory; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "sources: ${#files[@]} files, $lines lines, $bytes bytes, in $corpus"
for n in "${names[@]}"; do
  if [ -n "${skipped[$n]:-}" ]; then echo "skipped: ${label[$n]}: ${skipped[$n]}"; fi
done

declare -A wall cpu
if [ "$pairs" -gt 0 ]; then
  for n in "${active[@]}"; do
    run "$n" >/dev/null  # a first, untimed run warms the page cache and checks the program
    check "$n"
    wall[$n]=
    cpu[$n]=
  done
  for ((round = 0; round < pairs; ++round)); do
    for ((i = 0; i < ${#active[@]}; ++i)); do
      n=${active[(i + round) % ${#active[@]}]}
      read -r w c < <(run "$n")
      wall[$n]+="$w "
      cpu[$n]+="$c "
    done
  done

  echo "$pairs rounds on core $core, seconds (median, min, max), process start included:"
  printf '  %-30s %-26s %-26s\n' "" "wall: median min max" "CPU (user + system)"
  for n in "${active[@]}"; do
    printf '  %-30s %-26s %-26s %s\n' "${label[$n]}" "$(median <<<"${wall[$n]}")" \
      "$(median <<<"${cpu[$n]}")" "$(note "$n")"
  done

  # The ratio of program $2 to program $3 within each round of the times in array $1, as
  # "median (min-max)" over the rounds, or "-" when either program was skipped.
  paired() {
    local -n t=$1
    if [ -z "${t[$2]+x}" ] || [ -z "${t[$3]+x}" ]; then
      printf -- -
      return
    fi
    local -a a b
    read -r -a a <<<"${t[$2]}"
    read -r -a b <<<"${t[$3]}"
    for ((i = 0; i < ${#a[@]}; ++i)); do
      awk -v x="${a[i]}" -v y="${b[i]}" 'BEGIN { if (y > 0) printf "%.6f ", x / y }'
    done | median | awk '{ printf "%.1fx (%.1f-%.1f)", $1, $2, $3 }'
  }
  echo "paired-median ratios, min-max over the rounds in brackets; the goals: cobc/us and" \
    "tree-sitter/us at least 15x, us/tokenizer at most 5x:"
  for times in wall cpu; do
    [ "$times" = wall ] && echo "  wall" || echo "  CPU"
    printf '    %-10s %-22s %-22s %-22s\n' dialect cobc/us tree-sitter/us us/tokenizer
    for d in "${dialects[@]}"; do
      printf '    %-10s %-22s %-22s %-22s\n' "$d" "$(paired $times cobc "$d")" \
        "$(paired $times tree-sitter "$d")" "$(paired $times "$d" tokenizer)"
    done
  done
  echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
fi

if [ "$instructions" = yes ]; then
  # perf prints "<not supported>" where the virtual machine hides the counters.
  probe=$(perf stat -x, -e instructions:u true 2>&1 >/dev/null || true)
  if [[ $probe =~ ^[0-9]+, ]]; then
    counter=perf
  elif command -v valgrind >/dev/null; then
    counter=callgrind
  else
    counter=
    echo "instructions: skipped: no usable perf counter and no valgrind (cmake/setup-debian.sh --bench)"
  fi
  count() {  # instructions of one run of program $1
    if [ "$counter" = perf ]; then
      eval "perf stat -x, -e instructions:u -o $(printf %q "$scratch/perf.txt") ${command[$1]}" \
        >"$scratch/$1.out" 2>"$scratch/$1.err" || true
      awk -F, '$3 ~ /^instructions/ { print $1 }' "$scratch/perf.txt"
    else
      eval "valgrind --tool=callgrind --callgrind-out-file=$(printf %q "$scratch/callgrind.out") ${command[$1]}" \
        >"$scratch/$1.out" 2>"$scratch/$1.err" || true
      sed -n 's/^totals: *//p' "$scratch/callgrind.out"
    fi
  }
  if [ -n "$counter" ]; then
    echo "instructions per byte of the source files ($counter, whole process):"
    counted=("${dialects[@]}" tokenizer)
    if [ "$peer_instructions" = yes ]; then counted+=(cobc tree-sitter); fi
    for n in "${counted[@]}"; do
      if [ -n "${skipped[$n]:-}" ]; then continue; fi
      total=$(count "$n")
      check "$n"
      awk -v l="${label[$n]}" -v t="$total" -v b="$bytes" \
        'BEGIN { printf "  %-30s %6.1f   (%.3g instructions)\n", l, t / b, t }'
    done
  fi
fi
