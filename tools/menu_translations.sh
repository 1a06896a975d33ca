#!/usr/bin/env bash
# The translations of the menu entries and the metainfo (packaging/po, one
# gettext file per language listed in LINGUAS): the English templates in
# packaging/ are their one source; msgfmt writes them into the entries and
# the metainfo when CMake configures.
# Usage: tools/menu_translations.sh update|check
#   update: takes new and changed English texts into every language's file
#           (a new language in LINGUAS gets a file of its own); translate the
#           empty msgstr lines after it
#   check:  fails when a language lacks a translation, keeps a fuzzy one or
#           one that no template has any more
set -euo pipefail
mode=${1:-}
[[ $mode == update || $mode == check ]] || { echo "usage: $0 update|check" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
po=$root/packaging/po
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# xgettext knows a file's kind by its name: the templates under the names
# they are installed by.
for template in "$root"/packaging/*.desktop.in; do
  name=${template##*/}
  cp "$template" "$scratch/${name%.in}"
done
cp "$root/packaging/metainfo.xml.in" "$scratch/tankduel.metainfo.xml"
(cd "$scratch" && xgettext --from-code=UTF-8 --package-name=tankduel --add-location=file \
  -o menu.pot ./*.desktop tankduel.metainfo.xml)

status=0
count() { msgattrib "$@" 2>/dev/null | grep -c '^msgid ' || true; }
for lang in $(grep -v '^#' "$po/LINGUAS"); do
  file=$po/$lang.po
  if [[ $mode == update ]]; then
    if [[ -f $file ]]; then
      msgmerge --quiet --update --backup=none --no-fuzzy-matching "$file" "$scratch/menu.pot"
      msgattrib --no-obsolete -o "$file" "$file"
    else
      msginit --no-translator --locale="$lang" -i "$scratch/menu.pot" -o "$file"
    fi
    continue
  fi
  [[ -f $file ]] || { echo "$lang: no $file" >&2; status=1; continue; }
  msgfmt --check -o /dev/null "$file" || status=1
  msgmerge --quiet --no-fuzzy-matching -o "$scratch/$lang.po" "$file" "$scratch/menu.pot"
  # msgattrib prints the header's empty msgid too: more than one is a text.
  for kind in untranslated only-fuzzy only-obsolete; do
    n=$(count --$kind --no-wrap "$scratch/$lang.po")
    if ((n > 1)) || { [[ $kind == only-obsolete ]] && ((n > 0)); }; then
      echo "$lang: ${kind#only-} texts:" >&2
      msgattrib --$kind --no-wrap "$scratch/$lang.po" | grep -E '^(#~ )?msgid "[^"]' >&2 || true
      status=1
    fi
  done
done
for file in "$po"/*.po; do
  lang=${file##*/}
  grep -qx "${lang%.po}" "$po/LINGUAS" || { echo "${lang%.po}: not in LINGUAS" >&2; status=1; }
done
[[ $mode == update ]] || { ((status)) && echo "run tools/menu_translations.sh update, then translate" >&2; }
exit $status
