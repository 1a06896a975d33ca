#!/usr/bin/env bash
# The manual pages as built: they render without a warning, carry the
# project's version, and each covers every option that its program's --help
# names (the tankduel-feed page every mode too). Usage: man_pages_test.sh
# BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
feed=$build/tankduel-feed
# The server answers --help and --version without listening; should it ever
# start instead, it does so in a network of its own, where port 1234 is free.
server() {
  local flags=-n
  [[ $(id -u) -eq 0 ]] || flags=-rn
  unshare "$flags" "$build/tankduel-server" "$@"
}

for name in tankduel-server tankduel-feed; do
  page=$build/packaging/$name.6
  [[ -f $page ]] || fail "$page missing"
  header=$(head -n 1 "$page")
  [[ $header == ".TH ${name^^} 6 "*" \"tankduel $version\" "* ]] || fail "$name: not a section 6 page of $version: $header"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [[ -z $warnings ]] || fail "$name: groff warns: $warnings"
  warnings=$(MANWIDTH=80 man -l --warnings=w "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$name: man warns: $warnings"
done

# Both point to the protocol page and the samples where they are installed.
for name in tankduel-server tankduel-feed; do
  text=$(groff -man -Tascii -rHY=0 -rLL=1000n "$build/packaging/$name.6" | col -bx)
  for place in /usr/share/doc/tankduel/protocol.md /usr/share/doc/tankduel/examples/; do
    grep -qF -- "$place" <<<"$text" || fail "the $name page does not name $place"
  done
done

[[ $(server --version) == "tankduel-server $version" ]] || fail "tankduel-server --version prints '$(server --version)'"
[[ $("$feed" --version) == "tankduel-feed $version" ]] || fail "tankduel-feed --version prints '$("$feed" --version)'"

# The server's options, and the page's name for its version.
text=$(groff -man -Tascii -rHY=0 -rLL=1000n "$build/packaging/tankduel-server.6" | col -bx)
help=$(server --help) || fail "tankduel-server --help failed"
server_options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[[ $(wc -w <<<"$server_options") -ge 2 ]] || fail "could not read the server's --help: $help"
for option in $server_options; do
  grep -qE -- "^ +$option( |$)" <<<"$text" || fail "the tankduel-server page has no entry for $option"
done
grep -qF "tankduel-server $version" <<<"$text" || fail "the tankduel-server page does not show its --version line"

# The page as plain text, one paragraph a line and no word broken at a line end.
text=$(groff -man -Tascii -rHY=0 -rLL=1000n "$build/packaging/tankduel-feed.6" | col -bx)
help=$("$feed" --help)
modes=$(sed -n '/^Modes:/,/^$/p' <<<"$help" | sed -n 's/^  \([a-z][a-z]*\)\( .*\)\?$/\1/p')
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[[ $(wc -w <<<"$modes") -ge 5 && $(wc -w <<<"$options") -ge 10 ]] || fail "could not read --help: $help"
for mode in $modes; do
  # each mode heads an entry of its own
  grep -qE "^ +$mode( |$)" <<<"$text" || fail "the tankduel-feed page has no entry for the mode $mode"
done
for option in $options; do
  grep -qw -- "$option" <<<"$text" || fail "the tankduel-feed page does not name $option"
done
echo "man pages: ok (the server's $(wc -w <<<"$server_options") options; the feed's $(wc -w <<<"$modes") modes, $(wc -w <<<"$options") options of --help in the page)"
