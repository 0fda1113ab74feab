#!/usr/bin/env bash
# Fails when a shell folder includes an SDL, POSIX, <filesystem>, thread or stream header, when
# a shell or platform folder includes a host header, or when shell code calls the C library's
# files, environment or shell. The folders and their kinds come from the build's
# layer_folders.txt; every include form counts (tests/list_includes.sh).
set -euo pipefail
layers=${1:?layer_folders.txt}
here=$(dirname "$0")
includes=$("$here/list_includes.sh" "$layers")
# Headers forbidden by the start of their name, then by their whole name: the shell runs on one
# thread and reaches files only through the platform's DOS calls.
prefixes='^(SDL|filesystem|unistd|fcntl|sys/|dirent|pthread|termios|pty|vterm|png|nlohmann)'
names='^(thread|mutex|shared_mutex|condition_variable|future|fstream|iostream|istream|ostream|sstream|syncstream|stop_token|semaphore|latch|barrier)$'
bad=$(awk -F'\t' -v prefixes="$prefixes" -v names="$names" '
    $2 == "shell" && ($5 ~ prefixes || $5 ~ names) { printf "%s:%s includes %s\n", $3, $4, $5 }
    ($2 == "shell" || $2 == "platform") && $8 == "host" {
        printf "%s:%s includes %s, a host header\n", $3, $4, $5
    }
' <<<"$includes")
shell_sources=()
while IFS=$'\t' read -r library kind folder path allowed; do
    [[ "$kind" == shell ]] || continue
    for file in "$path"/*.cpp; do
        [[ -e "$file" ]] && shell_sources+=("$file")
    done
done < <(grep -v '^#' "$layers")
if ((${#shell_sources[@]})); then
    calls=$(grep -nE '\b(fopen|opendir|getenv|system)\(' "${shell_sources[@]}" || true)
    bad=$(printf '%s\n%s' "$bad" "$calls" | sed '/^$/d')
fi
if [[ -n "$bad" ]]; then
    printf '%s\n' "$bad"
    exit 1
fi
echo "shell includes only its own and platform headers"
