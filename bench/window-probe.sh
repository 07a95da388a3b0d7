#!/bin/bash
# The game's window frame against a minimal SDL_Renderer program drawing as many quads,
# both under Xvfb (Mesa's CPU rasteriser). Both are held to the display's rate, so each
# frame is costed by the CPU time it takes: the difference between a long and a short run,
# divided by the frames between, leaves start-up out.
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

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
for run in 1 2 3; do probe; done
