# What the bench scripts share, sourced after they set `me` (the script's name).

refuse() {  # the message on standard error, and exit status 2 (bad usage)
  echo "$me: $*" >&2
  exit 2
}

value() {  # the value of option $1, given as "$1 VALUE" ($2 is the next word) or "$1=VALUE"
  [ -n "${2:-}" ] || refuse "option '$1' requires an argument"
  printf '%s' "$2"
}

# The COBOL sources below $corpus (an absolute path) in `files`, in name order, and the -I options
# of its copy/ and copyalt/ libraries in `includes`: what cobol-bench takes for a directory.
corpus_sources() {
  mapfile -t files < <(find "$corpus" -type f \( -iname '*.cbl' -o -iname '*.cob' -o -iname '*.cobol' \
    -o -iname '*.sub' \) | LC_ALL=C sort)
  [ ${#files[@]} -gt 0 ] || refuse "$corpus: no COBOL sources"
  includes=()
  for lib in copy copyalt; do
    if [ -d "$corpus/$lib" ]; then includes+=(-I "$corpus/$lib"); fi
  done
}

# The directory for the outputs in `out`: DIR when given (kept), else a temporary one removed at
# exit.
output_directory() {
  if [ -n "${1:-}" ]; then
    out=$1
    mkdir -p "$out"
  else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
  fi
}
