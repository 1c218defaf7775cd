#!/usr/bin/env bash
# Checks that two builds of cobol-syntax print the same trees and diagnostics, byte for byte, for
# every dialect over the NIST suite and the checkout's own COBOL programs: the check that a change
# made for speed or memory changed nothing a user sees.
#
#   bench/same-output.sh --base DIR --new DIR [--dialect NAME]... [--keep DIR] [CORPUS]
#
# DIR is a build directory holding bin/cobol-syntax. Each source is analysed by itself, once with
# --tree text and once with --tree json; the exit status, standard output and standard error of
# every run are compared. CORPUS defaults to the NIST suite beside the checkout.
set -euo pipefail

me=same-output.sh
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
. "$root/bench/common.sh"
base=
new=
keep=
dialects=()
corpus=$root/../shared/corpus/nist

usage() {
  cat <<USAGE
Usage: $me --base DIR --new DIR [--dialect NAME]... [--keep DIR] [CORPUS]
  --base DIR      the build directory of the reference (its bin/cobol-syntax)
  --new DIR       the build directory of the build under test
  --dialect NAME  check only this dialect; repeat for more (default all five)
  --keep DIR      write the outputs below DIR and keep them (default a temporary directory)
  CORPUS          directory of the NIST suite (default ../shared/corpus/nist)
USAGE
}


while [ $# -gt 0 ]; do
  case $1 in
    --base) [ $# -ge 2 ] || refuse "--base requires an argument"; base=$2; shift 2 ;;
    --new) [ $# -ge 2 ] || refuse "--new requires an argument"; new=$2; shift 2 ;;
    --dialect) [ $# -ge 2 ] || refuse "--dialect requires an argument"; dialects+=("$2"); shift 2 ;;
    --keep) [ $# -ge 2 ] || refuse "--keep requires an argument"; keep=$2; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    -*) usage >&2; refuse "unknown option '$1'" ;;
    *) corpus=$1; shift ;;
  esac
done
[ -n "$base" ] && [ -n "$new" ] || { usage >&2; refuse "both --base and --new are needed"; }
for b in "$base" "$new"; do
  [ -x "$b/bin/cobol-syntax" ] || refuse "no program $b/bin/cobol-syntax"
done
[ ${#dialects[@]} -gt 0 ] || dialects=(siemens icl hp acu osvs)
[ -d "$corpus" ] && corpus=$(cd "$corpus" && pwd)

output_directory "$keep"

sources=$out/sources
{
  if [ -d "$corpus" ]; then
    find "$corpus" -type f \( -iname '*.cbl' -o -iname '*.sub' \) -not -path '*/copy*/*'
  else
    echo "$me: no corpus at $corpus; checking the checkout's programs only" >&2
  fi
  find "$root/grammars" "$root/Dialect74/programs" "$root/plugins/tests/programs" "$root/host/samples" -type f \
    \( -iname '*.cbl' -o -iname '*.cob' \)
} | sort >"$sources"

includes=()
for lib in copy copyalt; do
  [ -d "$corpus/$lib" ] && includes+=(-I "$corpus/$lib")
done

# run BUILD DIALECT FORMAT SOURCE DEST: one analysis, its three results written below DEST
run() {
  local build=$1 dialect=$2 format=$3 source=$4 dest=$5
  local name
  name=$(printf '%s' "$source" | sed "s|^$corpus/|nist/|; s|^$root/||; s|/|_|g")
  set +e
  (cd "$(dirname "$source")" &&
    "$build/bin/cobol-syntax" --dialect "$dialect" "${includes[@]}" --tree "$format" \
      "$source" >"$dest/$name.$format.out" 2>"$dest/$name.$format.err")
  echo $? >"$dest/$name.$format.rc"
  set -e
}
export -f run
export root corpus

status=0
for dialect in "${dialects[@]}"; do
  for side in base new; do
    build=$base
    [ $side = new ] && build=$new
    build=$(cd "$build" && pwd)
    dest=$out/$dialect/$side
    mkdir -p "$dest"
    for format in text json; do
      while IFS= read -r source; do
        printf '%s\0' "$source"
      done <"$sources" |
        INCLUDES="${includes[*]:-}" xargs -0 -P "$(nproc)" -I{} \
          bash -c 'includes=($INCLUDES); run "$@"' _ "$build" "$dialect" "$format" {} "$dest"
    done
  done
  count=$(wc -l <"$sources")
  if diff -r -q "$out/$dialect/base" "$out/$dialect/new" >"$out/$dialect.diff"; then
    echo "$dialect: $count sources, trees and diagnostics identical"
  else
    echo "$dialect: $(wc -l <"$out/$dialect.diff") outputs differ:"
    head -20 "$out/$dialect.diff" | sed 's/^/  /'
    status=1
  fi
done
exit $status
