#!/usr/bin/env bash
# Fails when a shell layer's library holds writable data other than the one ShellState
# (`shell`, src/state): every namespace-scope, class-static or function-static variable that
# can change lands in .data or .bss, whatever its name or linkage. Constants land in .rodata
# or .data.rel.ro and pass. Fails too on code run as the program loads: the hooks are set by
# installShellHooks, and ShellState's initial values are constants.
set -euo pipefail
# Writable data the compiler makes itself, not state of ours.
allowed='^(shell|__gcov.*|__llvm.*|__asan.*|__odr_asan\..*|__ubsan.*|__sancov.*)$'
bad=""
for archive in "$@"; do
    while read -r object section symbol; do
        name=$(c++filt <<<"$symbol")
        if [[ ! "$name" =~ $allowed ]]; then
            bad+="$(basename "$archive")($object): $name ($section)"$'\n'
        fi
    done < <(objdump -t "$archive" | awk '
        /^In archive/ { next }
        / file format / { object = $1; sub(/:$/, "", object); next }
        $0 ~ / O / {
            section = $(NF - 2)
            if (section ~ /^\.(bss|data|tbss|tdata)(\.|$)/ && section !~ /^\.data\.rel\.ro/)
                print object, section, $NF
        }')
    while read -r object; do
        bad+="$(basename "$archive")($object): runs code as the program loads"$'\n'
    done < <(nm -A "$archive" 2>/dev/null | awk -F: '/ _GLOBAL__sub_I/ { print $2 }' | sort -u)
done
if [[ -n "$bad" ]]; then
    echo "mutable state outside ShellState (move it into a record of src/state):"
    printf '%s' "$bad"
    exit 1
fi
echo "the shell layers keep their mutable state only in ShellState"
