#!/usr/bin/env bash
# Every include of every source file of the folders that layer_folders.txt (written by CMake,
# velmora_write_layer_folders) names, one line each, tab-separated:
#   library  kind  file  line  header  folder  allowed  folder's kind
# `file` is relative to the folders' common parent; `folder` is the library folder the header
# is in ("" for a system header or one in no library folder); `allowed` is 1 when the including
# library may include that folder (its own or one below it), else 0; kinds are platform, shell
# and host. Every include form counts:
# quotes or angle brackets, blanks or tabs around '#' and "include", a path relative to the
# including file ("../desktop/desktop.h", "./x.h", "gfx/../desktop/desktop.h").
set -euo pipefail
layers=${1:?layer_folders.txt}

files=()
while IFS=$'\t' read -r library kind folder path allowed; do
    [[ "$library" == \#* || -z "$library" ]] && continue
    [[ -d "$path" ]] || { echo "no folder $path ($library)" >&2; exit 2; }
    while IFS= read -r -d '' file; do
        files+=("$file")
    done < <(find "$path" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.hh' -o -name '*.c' \
                 -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' -o -name '*.inc' -o -name '*.ipp' \) \
                 -print0 | sort -z)
done <"$layers"
((${#files[@]})) || exit 0

awk -v layers="$layers" '
# "a/./b/../c" as "a/c"; a path climbing above its start keeps its leading "..".
function normalize(path,    parts, n, i, out, depth, result) {
    n = split(path, parts, "/")
    depth = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" && i > 1 || parts[i] == ".") continue
        if (parts[i] == ".." && depth > 0 && out[depth] != ".." && out[depth] != "") {
            depth--
            continue
        }
        out[++depth] = parts[i]
    }
    result = ""
    for (i = 1; i <= depth; i++) result = result (i > 1 ? "/" : "") out[i]
    if (substr(path, 1, 1) == "/" && substr(result, 1, 1) != "/") result = "/" result
    return result
}
function exists(path,    line, status) {
    status = (getline line < path)
    if (status >= 0) close(path)
    return status >= 0
}
# The library folder holding `path`, or "".
function folder_of(path,    name, best) {
    best = ""
    for (name in folder_path)
        if (index(path "/", folder_path[name] "/") == 1 &&
            (best == "" || length(folder_path[name]) > length(folder_path[best])))
            best = name
    return best
}
function dirname(path) {
    sub(/\/[^\/]*$/, "", path)
    return path
}
BEGIN {
    FS = "\t"
    while ((getline entry < layers) > 0) {
        if (entry ~ /^#/ || entry == "") continue
        split(entry, field, "\t")
        folder_library[field[3]] = field[1]
        library_kind[field[1]] = field[2]
        folder_path[field[3]] = normalize(field[4])
        n = split(field[5], names, " ")
        for (i = 1; i <= n; i++) may_include[field[1], names[i]] = 1
        parent = dirname(folder_path[field[3]])
        common = (common == "" ? parent : common)
        while (index(parent "/", common "/") != 1) common = dirname(common)
    }
    close(layers)
    FS = "\n"
}
FNR == 1 {
    file = normalize(FILENAME)
    library = folder_library[folder_of(file)]
    shown = index(file, common "/") == 1 ? substr(file, length(common) + 2) : file
}
/^[[:blank:]]*#[[:blank:]]*(include|include_next|import)[[:blank:]]*[<"]/ {
    text = $0
    sub(/^[[:blank:]]*#[[:blank:]]*(include|include_next|import)[[:blank:]]*/, "", text)
    quoted = substr(text, 1, 1) == "\""
    text = substr(text, 2)
    end = index(text, quoted ? "\"" : ">")
    if (end == 0) next
    header = substr(text, 1, end - 1)
    resolved = ""
    if (substr(header, 1, 1) == "/") {
        resolved = normalize(header)
    } else if (header ~ /^\.\.?\//) {
        resolved = normalize(dirname(file) "/" header)
    } else if (quoted && exists(dirname(file) "/" header)) {
        resolved = normalize(dirname(file) "/" header)
    } else if (index(header, "/") > 0) {
        first = substr(header, 1, index(header, "/") - 1)
        if (first in folder_path)
            resolved = normalize(folder_path[first] substr(header, length(first) + 1))
    }
    folder = resolved == "" ? "" : folder_of(resolved)
    allowed = (folder == "" || (library, folder) in may_include) ? 1 : 0
    printf "%s\t%s\t%s\t%d\t%s\t%s\t%d\t%s\n", library, library_kind[library], shown, FNR, header, \
           folder, allowed, folder == "" ? "" : library_kind[folder_library[folder]]
}
' "${files[@]}"
