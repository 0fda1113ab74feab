#!/usr/bin/env bash
# Fails when a layer's library (a platform room or a shell layer) calls into one above it: the
# archives are given from the bottom up, and what each leaves undefined must be defined by itself
# or one below it.
# (Static archives link whatever they name; this is what keeps a call from going back up.)
set -euo pipefail
defined() { nm -C --defined-only "$1" | awk '$2 ~ /^[TDBRVWu]$/ { $1 = ""; $2 = ""; print substr($0, 3) }' | sort -u; }
undefined() { nm -C -u "$1" | awk '{ $1 = ""; print substr($0, 2) }' | sort -u; }
all=$(for archive in "$@"; do defined "$archive"; done | sort -u)
below=""
bad=""
for archive in "$@"; do
    below=$(printf '%s\n%s\n' "$below" "$(defined "$archive")" | sort -u)
    up=$(comm -23 <(undefined "$archive") <(printf '%s\n' "$below") | grep -Fx -f <(printf '%s\n' "$all") || true)
    if [[ -n "$up" ]]; then
        bad+="$(basename "$archive") calls up: $(tr '\n' ' ' <<<"$up")"$'\n'
    fi
done
if [[ -n "$bad" ]]; then
    printf '%s' "$bad"
    exit 1
fi
echo "every layer's library calls only itself and the layers below it"
