#!/usr/bin/env bash
# Holds the README's table of folders and targets to the CMake files below src/: each library and
# program must stand in the row of the folder whose CMakeLists.txt defines it, each target the
# table names must be defined there, and each folder and room (a subfolder named in backticks
# with a trailing "/" in the row's last cell) must exist. Rooms may be left out of the table.
set -euo pipefail

root=${1:?usage: readmeFolders.sh <source root>}
readme=$root/README.md
failed=0
fail() {
    echo "README.md, folders and targets: $*" >&2
    failed=1
}

# "<folder> <target>" for every module (viewer_library, viewer_program) of a CMakeLists.txt below
# src/.
defined_targets() {
    local file folder
    while IFS= read -r file; do
        folder=${file#"$root"/}
        folder=${folder%/CMakeLists.txt}
        sed 's/#.*//' "$file" | tr '\n' ' ' |
            grep -oP 'viewer_(library|program)\(\s*\K[A-Za-z0-9_]+' |
            sed "s|^|$folder |" || true
    done < <(find "$root/src" -name CMakeLists.txt)
}

# The table's rows: "| `src/<folder>` | `target`, `target` | what it holds |".
table_rows() {
    grep -E '^\| *`src/[^`]*` *\|' "$readme" || true
}

# "<folder> <target>" for every target the table names.
documented_targets() {
    local folder targets
    while IFS='|' read -r _ folder targets _; do
        folder=$(tr -d '` ' <<<"$folder")
        grep -oP '`\K[A-Za-z0-9_]+(?=`)' <<<"$targets" | sed "s|^|$folder |" || true
    done < <(table_rows)
}

check_folders_and_rooms() {
    local folder description room
    while IFS='|' read -r _ folder _ description _; do
        folder=$(tr -d '` ' <<<"$folder")
        [[ -d $root/$folder ]] || fail "the folder $folder does not exist"
        while IFS= read -r room; do
            [[ -d $root/$folder/$room ]] || fail "the room $room of $folder does not exist"
        done < <(grep -oP '`\K[A-Za-z0-9_./-]+/(?=`)' <<<"$description" || true)
    done < <(table_rows)
}

defined=$(defined_targets | sort)
documented=$(documented_targets | sort)
[[ -n $defined ]] || fail "no viewer_library or viewer_program found below $root/src"
[[ -n $documented ]] || fail "no table rows of the form | \`src/<folder>\` | \`<target>\` | ... |"

while read -r folder target; do
    fail "the target $target of $folder/CMakeLists.txt is missing from its row"
done < <(comm -23 <(echo "$defined") <(echo "$documented") | grep . || true)
while read -r folder target; do
    fail "the row of $folder names $target, which $folder/CMakeLists.txt does not define"
done < <(comm -13 <(echo "$defined") <(echo "$documented") | grep . || true)
check_folders_and_rooms

exit $failed
