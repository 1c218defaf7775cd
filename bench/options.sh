# The option helpers of the bench scripts, sourced after they set `me` (the script's name).

refuse() {  # the message on standard error, and exit status 2 (bad usage)
  echo "$me: $*" >&2
  exit 2
}

value() {  # the value of option $1, given as "$1 VALUE" ($2 is the next word) or "$1=VALUE"
  [ -n "${2:-}" ] || refuse "option '$1' requires an argument"
  printf '%s' "$2"
}
