#!/bin/sh
# The manual page says what --help says: every long option of the one is in the other, and the page
# carries the game's version.
set -eu
game="$1"
page="$2"

fail() { echo "FAIL: $*" >&2; exit 1; }

# roff writes a hyphen as \-.
text=$(sed 's/\\-/-/g' "$page")
help=$("$game" --help)
options=$(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help lists no long options"
for option in $options; do
    printf '%s\n' "$text" | grep -Eq -- "$option([^a-z-]|\$)" || fail "$option is in --help but not in $page"
done
for option in $(printf '%s\n' "$text" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    printf '%s\n' "$options" | grep -qx -- "$option" || fail "$option is in $page but not in --help"
done

version=$("$game" --version)
grep -q "^\.TH PILLARHOP 6 [^ ]* \"Pillar Hop ${version#pillarhop }\"" "$page" || fail "$page is not for $version"
echo "$(printf '%s\n' "$options" | wc -l) options in --help and the manual page, version $version: ok"
