#!/usr/bin/env bash
# The README's picture of a DOS program started from the shell: a virtual X display, the shell
# on a copy of the built sample drive with a shortcut to docs/dosprog.asm's program, the
# shortcut opened with xdotool, and the screen where the shell's window is, taken with
# ImageMagick's import. Run from the repository after a build: docs/dosbox-shot.sh [BUILD]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d /tmp/velmora-shot-XXXXXX)
xvfb=
velmora=
cleanup() {
    [[ -n "$velmora" ]] && kill "$velmora" 2>/dev/null || true
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Waits up to 60 seconds for a command to succeed.
until_true() {
    for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "dosbox-shot: gave up waiting for: $*" >&2
    return 1
}

cp -r "$build/drive_c" "$work/drive_c"
rm -rf "$work/drive_c/DESKTOP"
cp -r drive/files/. "$work/drive_c"
nasm -f bin -o "$work/drive_c/DOSPROG.COM" docs/dosprog.asm
printf 'C:\\DOSPROG.COM;DOS program;460;80;0;ICONS\\GAMES.ICO' >"$work/drive_c/DESKTOP/DOSPROG.LNK"

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$work/display" >/dev/null 2>&1 &
xvfb=$!
until_true grep -q . "$work/display"
export DISPLAY=:$(head -1 "$work/display")
export SDL_AUDIODRIVER=dummy

printf '[cpu]\ncycles=max\n' >"$work/fast.conf"
"$build/velmora" --drive "C=$work/drive_c" --scale 1 --clock 2024-05-17T10:42:00 \
    --dosbox-conf "$work/fast.conf" >/dev/null 2>&1 &
velmora=$!
shell_window() { xdotool search --onlyvisible --name '^Velmora - 640 x 480'; }
until_true shell_window
window=$(shell_window | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 480 90 click 1 click 1

# The program's picture where the shell's window was: the shell's window hidden, the chart
# drawn to its last row, and the same picture twice running.
shot="$work/screen.png"
program_shown() {
    ! shell_window && import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot" &&
        [[ $(convert "$shot" -format '%[fx:p{w-4,h-4}.r+p{w-4,h-4}.g+p{w-4,h-4}.b>0]' info:) == 1 ]] &&
        cmp -s "$shot" "$work/last.png" || { cp "$shot" "$work/last.png" 2>/dev/null; false; }
}
until_true program_shown
cp "$shot" docs/dosbox.png
xdotool key space
echo "dosbox-shot: wrote docs/dosbox.png"
