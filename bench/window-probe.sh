#!/bin/bash
# The game's window frame against a minimal SDL_Renderer program drawing as many quads,
# both under Xvfb (Mesa's CPU rasteriser). Both are held to the display's rate, so each
# frame is costed by the CPU time it takes: the difference between a long and a short run,
# divided by the frames between, leaves start-up out.
# Then each program's start to its first picture shown (exec to the first SDL_RenderPresent,
# a preloaded bench/peer/FirstPresent.cpp telling when), medians of 7 starts, the game's with
# its picture rasters kept from a start before, as a player's second start finds them.
# Usage: bench/window-probe.sh [BUILD_DIR] [QUADS]   (QUADS: the game's quads a frame)
set -euo pipefail
build=${1:-build}
quads=${2:-265}
short=120
long=600
game=$build/zantrope
peer=$build/bench/zan_window_peer
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# CPU seconds (user + system) of one run.
cpu() {
    /usr/bin/time -f "%U %S" -o "$data/time" "$@" > /dev/null 2>&1
    awk '{print $1 + $2}' "$data/time"
}

probe() {
    local game_short game_long peer_short peer_long
    game_short=$(cpu "$game" --frames $short --seed 1 --autoplay --data-dir "$data/game")
    game_long=$(cpu "$game" --frames $long --seed 1 --autoplay --data-dir "$data/game")
    peer_short=$(cpu "$peer" $short "$quads")
    peer_long=$(cpu "$peer" $long "$quads")
    awk -v gs="$game_short" -v gl="$game_long" -v ps="$peer_short" -v pl="$peer_long" -v n=$((long - short)) \
        'BEGIN {
            g = (gl - gs) / n * 1000; p = (pl - ps) / n * 1000;
            printf "game %.2f ms a frame, peer %.2f ms a frame: the game runs at %.2fx the peer\n", g, p, p / g
        }'
}

# Milliseconds from exec to the first picture of one start of "$@".
first_picture() {
    local start
    rm -f "$data/shown"
    start=$(date +%s%N)
    LD_PRELOAD="$build/bench/zan_first_present.so" ZAN_FIRST_PRESENT_FILE="$data/shown" "$@" > /dev/null 2>&1
    awk -v s="$start" '{printf "%.1f\n", ($1 - s) / 1e6}' "$data/shown"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

first_frames() {
    local game_times="" peer_times="" i
    "$game" --frames 1 --data-dir "$data/first" > /dev/null 2>&1  # keeps the rasters
    for i in 1 2 3 4 5 6 7; do
        game_times+="$(first_picture "$game" --frames 1 --data-dir "$data/first")"$'\n'
        peer_times+="$(first_picture "$peer" 1 "$quads")"$'\n'
    done
    local g p
    g=$(printf '%s' "$game_times" | median)
    p=$(printf '%s' "$peer_times" | median)
    awk -v g="$g" -v p="$p" 'BEGIN {printf "first picture: game %.1f ms, peer %.1f ms: %.1f ms behind\n", g, p, g - p}'
}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
for run in 1 2 3; do probe; done
first_frames
