#!/usr/bin/env bash
# Fails when a shell folder includes a header of a layer above it. The layer order, from the
# bottom; folders on one line are one layer and may include each other. The build links the
# same order (CMakeLists.txt, velmora_shell_layer).
src=${1:?source folder}
layers=(
    "platform"
    "state"
    "gfx"
    "input"
    "wm widgets"
    "launcher"
    "apps"
    "fileman"
    "desktop"
    "app"
    "host"
)
declare -A level
for i in "${!layers[@]}"; do
    for dir in ${layers[$i]}; do
        level[$dir]=$i
    done
done
bad=""
for dir in "${!level[@]}"; do
    for file in "$src/$dir"/*.{h,cpp}; do
        [[ -e "$file" ]] || continue
        while IFS=: read -r line target; do
            if [[ -n "${level[$target]:-}" && ${level[$target]} -gt ${level[$dir]} ]]; then
                bad+="${file#"$src"/}:$line includes $target/, a layer above $dir/"$'\n'
            fi
        done < <(grep -noE '^#include *"[a-z]+/' "$file" | sed -E 's/#include *"//; s/\/$//')
    done
done
if [[ -n "$bad" ]]; then
    printf '%s' "$bad" | sort
    exit 1
fi
echo "every shell folder includes only its own layer and those below it"
