#!/usr/bin/env bash
# Holds the user guide's pictures to docs/images/: each picture it shows must be there, and each
# file there must be shown, so that a renamed or dropped picture is noticed.
set -euo pipefail

root=${1:?usage: userGuidePictures.sh <source root>}
guide=$root/docs/user-guide.md
failed=0

shown=$(grep -oP '\]\(images/\K[^)]+(?=\))' "$guide" | sort -u || true)
present=$(cd "$root/docs/images" && ls | sort)
[[ -n $shown ]] || { echo "docs/user-guide.md shows no picture of images/" >&2; exit 1; }

while read -r name; do
    echo "docs/user-guide.md shows images/$name, which is not in docs/images/" >&2
    failed=1
done < <(comm -23 <(echo "$shown") <(echo "$present") | grep . || true)
while read -r name; do
    echo "docs/images/$name is shown nowhere in docs/user-guide.md" >&2
    failed=1
done < <(comm -13 <(echo "$shown") <(echo "$present") | grep . || true)

exit $failed
