#!/usr/bin/env bash
# make-icons.sh BUILD_DIR: the launcher icon at each screen density, from the game's one SVG,
# drawn by the desktop build's icon tool (`make build` first).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=${1:?usage: make-icons.sh BUILD_DIR}/tools/icons/icons
for pair in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  dir=$here/app/src/main/res/mipmap-${pair%%:*}
  mkdir -p "$dir"
  "$tool" "$here/../assets/Sprites/Icon.svg" "${pair##*:}" "$dir/ic_launcher.png"
done
