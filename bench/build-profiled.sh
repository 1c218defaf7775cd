#!/usr/bin/env bash
# Builds the benchmark's programs in Release with GCC's profile feedback: a first build counts
# which branches and calls run, each plug-in analyses the checkout's own COBOL programs with it
# (the training: never the NIST suite the benchmark measures), and the same build is made again
# from those counts, so that the compiler keeps the paths that run together, moves the rare ones
# out of the way and inlines and lays out branches as they go; each library is optimised whole at
# its link (link-time optimisation), so that the counts reach across its sources. The trees and
# diagnostics are those of any other build; bench/same-output.sh checks it.
#
#   bench/build-profiled.sh [--build DIR] [--jobs N]
#
# DIR (default build-profiled in the checkout) ends up configured for the second build, with the
# counts in DIR/profile; build it again with this script after a change, not with cmake alone.
set -euo pipefail

me=build-profiled.sh
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=common.sh
. "$root/bench/common.sh"
build=$root/build-profiled
jobs=$(nproc)

usage() {
  cat <<USAGE
Usage: $me [--build DIR] [--jobs N]
  --build DIR  the build directory to make (default $root/build-profiled)
  --jobs N     parallel compile jobs (default $jobs)
USAGE
}

while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(value "$1" "${2:-}"); shift 2 ;;
    --jobs) jobs=$(value "$1" "${2:-}"); shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; refuse "unknown argument '$1'" ;;
  esac
done
case $jobs in '' | *[!0-9]*) refuse "--jobs takes a whole number, not '$jobs'" ;; esac
command -v g++ >/dev/null || refuse "g++ not found: the profile feedback is GCC's"
mkdir -p "$build"
build=$(cd "$build" && pwd)
profile=$build/profile

# What the benchmark scripts run: cobol-bench and cobol-syntax with the plug-ins, the tokenizer
# and the per-file programs.
targets=(cobol-bench cobol-syntax DialectSiemens DialectIcl DialectHp DialectAcu DialectOsvs blank-tokens
  cobol-trivial cobol-spawn-time)

# configure FLAGS LINK-FLAGS: the Release configuration of $build with these compile and link flags
# (GCC's -Wmismatched-new-delete takes a node class's operator delete for a stranger to the
# operator new of its base once the counts have the compiler inline the one into the other.)
configure() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DCMAKE_CXX_FLAGS="$1 -Wno-mismatched-new-delete" -DCMAKE_EXE_LINKER_FLAGS="$2" \
    -DCMAKE_SHARED_LINKER_FLAGS="$2" >/dev/null
}

echo "$me: counting build in $build"
rm -rf "$profile"
configure "-fprofile-generate=$profile" -fprofile-generate
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# The training: every plug-in over every COBOL program of the checkout, three times in one
# process as the benchmark runs it (sources of another dialect take the error paths a little).
mapfile -t programs < <(find "$root/grammars" "$root/Dialect74/programs" "$root/plugins/tests/programs" \
  "$root/host/samples" -type f \( -iname '*.cbl' -o -iname '*.cob' \) | LC_ALL=C sort)
[ ${#programs[@]} -gt 0 ] || refuse "no COBOL programs in the checkout to train on"
echo "$me: training on ${#programs[@]} programs of the checkout"
for dialect in siemens icl hp acu osvs; do
  "$build/bin/cobol-bench" --quiet --dialect "$dialect" --repeat 3 "${programs[@]}" >/dev/null
done
[ -n "$(find "$profile" -name '*.gcda' -print -quit 2>/dev/null)" ] || refuse "the training wrote no counts to $profile"

# Code the training never ran is compiled as without counts (-fprofile-partial-training), not
# for size: the benchmark's sources reach forms the checkout's programs do not.
echo "$me: build from the counts"
configure "-fprofile-use=$profile -fprofile-partial-training -Wno-missing-profile" ""
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
echo "$me: done: $build/bin"
