#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (run as root).
# With --fuzz it also installs what the fuzz build needs (clang and its libFuzzer runtime); with
# --bench what bench/compare-peers.sh measures against and with: GnuCOBOL, the tree-sitter library
# and npm (which fetches the tree-sitter COBOL grammar), and valgrind for instruction counts.
set -euo pipefail
need=(cmake ninja-build g++ bison python3 libgtest-dev nlohmann-json3-dev)
for flag in "$@"; do
  case $flag in
    --fuzz) need+=(clang libclang-rt-14-dev) ;;
    --bench)
      need+=(gnucobol3 libtree-sitter-dev valgrind time)
      # A Node.js from elsewhere brings its own npm, which Debian's npm package would conflict with.
      command -v npm >/dev/null || need+=(npm)
      ;;
    *) echo "usage: $0 [--fuzz] [--bench]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
