#!/usr/bin/env bash
# Fails when a folder includes a header of a layer above it. The folders, their libraries and
# what each may include (its own folders and those of the libraries it links) come from the
# build's layer_folders.txt, which CMake writes from the libraries' own link lists; every
# include form counts (tests/list_includes.sh).
set -euo pipefail
layers=${1:?layer_folders.txt}
here=$(dirname "$0")
includes=$("$here/list_includes.sh" "$layers")
bad=$(awk -F'\t' '$7 == 0 { printf "%s:%s includes %s, a folder above %s (%s)\n", $3, $4, $5, $1, $6 }' \
          <<<"$includes" | sort)
if [[ -n "$bad" ]]; then
    printf '%s\n' "$bad"
    exit 1
fi
echo "every folder includes only its own layer and those below it"
