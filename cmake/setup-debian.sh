#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (run as root).
# With --fuzz it also installs what the fuzz build needs (clang and its libFuzzer runtime).
set -euo pipefail
need=(cmake ninja-build g++ bison python3 libgtest-dev nlohmann-json3-dev)
case ${1:-} in
  --fuzz) need+=(clang libclang-rt-14-dev) ;;
  "") ;;
  *) echo "usage: $0 [--fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
