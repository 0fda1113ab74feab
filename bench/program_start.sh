#!/usr/bin/env bash
# How long a text-mode DOS program takes to show its first line: started from the shell's
# desktop in its window, beside DOSBox started by hand on the same program with the window
# settings the shell gives it, both on one virtual display in one run, in turns.
#
#     bench/program_start.sh [VELMORA [RUNS]]    # default build/velmora, 5 runs of each
#
# The time runs from the start (DOSBox spawned; the shortcut's second click) until the X
# screen shows the program's line where it belongs; the screen is read with ImageMagick's
# import every few tens of milliseconds, which is the figures' resolution. Needs Xvfb,
# xdotool, xwininfo, ImageMagick, nasm and dosbox.
set -euo pipefail
velmora=$(realpath "${1:-build/velmora}")
runs=${2:-5}
drive_source=${DRIVE_SOURCE:-$(dirname "$velmora")/drive_c}
work=$(mktemp -d)
xvfb=0
cleanup() {
    [[ $xvfb -gt 0 ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# 1. A display of our own, and a drive with the fonts, the program and a shortcut to it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")" SDL_AUDIODRIVER=dummy
mkdir -p "$work/drive_c/DESKTOP" "$work/home"
cp -r "$drive_source"/{FONTS,ICONS,NORMAL.CUR,SETUP.INI} "$work/drive_c/"
# 40 full blocks in light grey on the first row, then a key.
printf 'org 100h\n mov cx, 40\nl: mov dl, 0DBh\n mov ah, 2\n int 21h\n loop l\n xor ah, ah\n int 16h\n mov ax, 4C00h\n int 21h\n' >"$work/line.asm"
nasm -f bin -o "$work/drive_c/LINE.COM" "$work/line.asm"
printf 'C:\\LINE.COM;LINE;300;200;0;' >"$work/drive_c/DESKTOP/LINE.LNK"
cat >"$work/dosbox.conf" <<'EOF'
[sdl]
fullscreen=false
fullresolution=desktop
windowresolution=640x480
output=openglnb
[render]
aspect=true
[mixer]
nosound=true
[speaker]
pcspeaker=false
[midi]
mididevice=none
[autoexec]
@echo off
EOF

now() { date +%s.%N; }
# Whether the 320 x 16 pixels at X,Y are all the program's light grey.
line_at() {
    local mean
    mean=$(import -window root -crop "320x16+$1+$2" +repage png:- 2>/dev/null |
        convert png:- -fill black +opaque 'rgb(170,170,170)' -format '%[fx:mean]' info: 2>/dev/null) || return 1
    [[ $mean != 0 ]] && awk -v m="$mean" 'BEGIN { exit !(m > 0.66) }'
}
# Waits until the line shows at X,Y or, for a window not centred on the shell's, X,Y2.
wait_line() {
    for _ in $(seq 600); do
        line_at "$1" "$2" && return 0
        [[ -n ${3:-} ]] && line_at "$1" "$3" && return 0
        sleep 0.02
    done
    echo "the program's line never showed" >&2
    return 1
}

# 2. DOSBox alone, its window at the corner: the line on its first row.
dosbox_once() {
    local start pid
    start=$(now)
    HOME="$work/home" SDL_VIDEO_WINDOW_POS=0,0 dosbox -conf "$work/dosbox.conf" \
        -c "mount C \"$work/drive_c\" > nul" -c "C:" -c "cls" -c "LINE.COM" -c "exit" \
        >/dev/null 2>&1 &
    pid=$!
    wait_line 0 0
    echo "$(now) - $start" | bc
    kill "$pid"
    wait "$pid" || true
}

# 3. The shell: the shortcut opened twice; DOSBox's text screen centred on the shell's window
#    (or, as it was once, at its top).
"$velmora" --drive "C=$work/drive_c" --scale 1 --clock 2024-01-02T09:30:00 >"$work/velmora.txt" 2>&1 &
shell=$!
for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name '^Velmora - 640 x 480' 2>/dev/null | head -1) && [[ -n $id ]] && break
    sleep 0.1
done
x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print $4 }')
y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ { print $4 }')
velmora_once() {
    local start
    xdotool mousemove --window "$id" 320 210 click 1
    sleep 0.3
    start=$(now)
    xdotool click 1
    wait_line "$x" $((y + 40)) "$y"
    echo "$(now) - $start" | bc
    xdotool key space
    for _ in $(seq 300); do
        xdotool getwindowname "$id" 2>/dev/null | grep -q '640 x 480' && break
        sleep 0.1
    done
    sleep 0.5 # the desktop drawn again before the next click
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
: >"$work/dosbox.times"
: >"$work/velmora.times"
for _ in $(seq "$runs"); do
    dosbox_once >>"$work/dosbox.times"
    velmora_once >>"$work/velmora.times"
done
kill "$shell" 2>/dev/null || true
printf 'DOSBox alone:     %s s (median of %s: %s)\n' "$(median <"$work/dosbox.times")" "$runs" \
    "$(tr '\n' ' ' <"$work/dosbox.times")"
printf 'from the shell:   %s s (median of %s: %s)\n' "$(median <"$work/velmora.times")" "$runs" \
    "$(tr '\n' ' ' <"$work/velmora.times")"
