#!/usr/bin/env bash
# The menu entries and the metainfo as the build makes them: every language
# of packaging/po/LINGUAS translated in full, each entry's name, comment and
# keywords and the metainfo's name and summary in each language, and both
# valid for desktops and software centres.
# Usage: menu_translations_test.sh SOURCE_DIR BUILD_PACKAGING_DIR
set -euo pipefail
source_dir=$1 made=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

"$source_dir/tools/menu_translations.sh" check || fail "a translation is missing or out of step (above)"
languages=$(grep -v '^#' "$source_dir/packaging/po/LINGUAS")
[[ -n $languages ]] || fail "LINGUAS lists no language"

for template in "$source_dir"/packaging/*.desktop.in; do
  name=${template##*/}
  entry=$made/${name%.in}
  [[ -f $entry ]] || fail "${name%.in} not made"
  desktop-file-validate "$entry" || fail "${name%.in} does not validate"
  for key in Name GenericName Comment Keywords; do
    english=$(sed -n "s/^$key=//p" "$entry")
    for lang in $languages; do
      text=$(sed -n "s/^$key\[$lang\]=//p" "$entry")
      [[ -n $text ]] || fail "${name%.in}: no $key[$lang]"
      [[ $text != "$english" ]] || fail "${name%.in}: $key[$lang] is the English text"
      [[ $key != Keywords || $text == *';' ]] || fail "${name%.in}: $key[$lang] does not end with ';'"
    done
  done
done

metainfo=$(find "$made" -maxdepth 1 -name '*.metainfo.xml')
[[ -n $metainfo ]] || fail "no metainfo made"
for lang in $languages; do
  for element in name summary; do
    grep -q "<$element xml:lang=\"$lang\">[^<]" "$metainfo" || fail "metainfo: no $element in $lang"
  done
done
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
! grep -q '^[EWIP]:' <<<"$report" || fail "appstreamcli --pedantic: $report"
echo "menu translations: ok ($(echo $languages))"
