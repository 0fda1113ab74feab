#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build, each for SECONDS on its seeds: the corpus in the
# tree (tools/fuzz/corpus/NAME), the sample drive's real files of its kind and what earlier
# runs found (kept in BUILD/fuzz-corpus/NAME). Fails, naming the input kept, on any crash,
# sanitizer report or broken invariant.
#   tools/fuzz/run.sh BUILD DRIVE SECONDS [NAME...]    (default: every target, FUZZ_JOBS at once)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1" drive="$2" seconds="$3"
shift 3

# The sample drive's files that are inputs of each target.
drive_seeds() {
    case "$1" in
    font) echo "$drive"/FONTS/*.FON ;;
    icon) echo "$drive"/ICONS/*.ICO ;;
    pointer) echo "$drive/NORMAL.CUR" ;;
    shortcut | dosprog_lnksmith) echo "$drive"/DESKTOP/*.LNK ;;
    associations | dosprog_extbind) echo "$drive/FILEASSC.DAT" ;;
    settings | dosprog_text) echo "$drive/SETUP.INI" ;;
    text_viewer | dosprog_edit | dosprog_batch) echo "$drive"/DOCS/*.TXT ;;
    script) echo "$here/../../docs/desktop.script" ;;
    esac
}

run_one() {
    local name="$1"
    local target="$build/tools/fuzz_$name"
    local found="$build/fuzz-corpus/$name" log="$build/fuzz-logs/$name.log"
    mkdir -p "$found" "$build/fuzz-logs" "$build/fuzz-crashes"
    local seeds
    seeds="$(mktemp -d)"
    cp "$here/corpus/$name"/* "$seeds"/ 2>/dev/null || true
    for file in $(drive_seeds "$name"); do
        [[ -f "$file" ]] && cp "$file" "$seeds/drive-$(basename "$file")"
    done
    local dict=()
    [[ -f "$here/$name.dict" ]] && dict=("-dict=$here/$name.dict")
    local status=0
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-crashes/$name-" "${dict[@]}" "$found" "$seeds" \
        >"$log" 2>&1 || status=$?
    rm -rf "$seeds"
    if [[ $status -ne 0 ]]; then
        echo "fuzz_$name FAILED (status $status); see $log" >&2
        grep -E "ERROR|invariant broken|SUMMARY|Test unit written" "$log" >&2 || true
        return 1
    fi
    echo "fuzz_$name: $(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$') runs, $(grep -Eo 'cov: [0-9]+' "$log" | tail -1)"
}

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
    for target in "$build"/tools/fuzz_*; do
        names+=("$(basename "$target" | sed 's/^fuzz_//')")
    done
fi
export -f run_one drive_seeds
export build drive seconds here
printf '%s\n' "${names[@]}" | xargs -P "${FUZZ_JOBS:-2}" -I{} bash -c 'run_one {}'
