#!/usr/bin/env bash
# Refreshes the template locale/vorlix_viewer.pot from the German texts in the code and merges
# it into every locale/<code>.po: new texts arrive untranslated, texts gone from the code stay
# as obsolete entries. Texts are found in Translate(...) and TranslateLater(...) calls.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# xgettext takes only a plain string literal as a keyword's argument, so it reads copies in
# which "Translate(QStringLiteral(" became "Translate(", also across a line break; the line
# numbers stay the same.
find src -name '*.cpp' -o -name '*.h' | sort > "$work/files"
while read -r file; do
    mkdir -p "$work/$(dirname "$file")"
    perl -0777 -pe 's/\b(Translate(?:Later)?)\((\s*)QStringLiteral\(/$1($2/g' "$file" > "$work/$file"
done < "$work/files"

(cd "$work" && xgettext --language=C++ --from-code=UTF-8 --sort-by-file \
    --keyword=Translate --keyword=TranslateLater \
    --package-name="vorlix viewer" --files-from=files --output=-) > locale/vorlix_viewer.pot

for po in locale/*.po; do
    msgmerge --quiet --update --backup=none "$po" locale/vorlix_viewer.pot
done
