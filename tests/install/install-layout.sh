#!/usr/bin/env bash
# Installs the build into a staging folder, runs the installed game from elsewhere and checks
# what the desktop and software centres read.
#   install-layout.sh BUILD_DIR PREFIX APP_ID SOURCE_DIR
set -euo pipefail
build=$1 prefix=$2 id=$3 source=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
root=$stage$prefix
share=$root/share

for f in bin/zantrope share/zantrope/DataAssets share/applications/$id.desktop \
         share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
  [[ -e $root/$f ]] || fail "$f is not installed"
done
[[ -x $root/bin/zantrope ]] || fail "bin/zantrope is not executable"
readelf -S "$root/bin/zantrope" | grep -q '\.debug_' && fail "bin/zantrope still carries debug info"
# Every asset file, nothing less.
diff <(cd "$source/assets" && find . -type f | sort) <(cd "$share/zantrope" && find . -type f | sort) \
  || fail "share/zantrope differs from the assets folder"

# Each PNG is a real picture of its folder's size (width and height from the IHDR chunk).
for size in 48 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $png ]] || fail "no $size px icon"
  [[ $(od -An -tx1 -N8 "$png" | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ $w == "$size" && $h == "$size" ]] || fail "$png is $w x $h, not $size x $size"
done

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# Each screenshot the metainfo names is one of docs/screenshots.
grep -o '<image>[^<]*</image>' "$share/metainfo/$id.metainfo.xml" | sed 's#.*/\([^/<]*\)</image>#\1#' |
  while read -r shot; do
    [[ -f $source/docs/screenshots/$shot ]] || fail "the metainfo shows $shot, which is not in docs/screenshots"
  done

# The installed game, run from an unrelated folder with a fresh home: it finds its installed
# assets and writes only to the user's data folder.
mkdir -p "$work/elsewhere" "$work/home"
before=$(cd "$root" && find . | sort)
(cd "$work/elsewhere" && env -u SDL_VIDEODRIVER HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$root/bin/zantrope" --headless --frames 30 --seed 3) >"$work/run.log" 2>&1 \
  || { cat "$work/run.log"; fail "the installed game did not run"; }
grep -q "assets: $share/zantrope" "$work/run.log" || { cat "$work/run.log"; fail "the game did not use its installed assets"; }
grep -q "headless run of 30 frames" "$work/run.log" || { cat "$work/run.log"; fail "no run summary"; }
[[ -z $(ls -A "$work/elsewhere") ]] || fail "the game wrote into its working folder: $(ls -A "$work/elsewhere")"
[[ $before == "$(cd "$root" && find . | sort)" ]] || fail "the game wrote into its install folder"
saves=$(find "$work/home/data" -name prefs.db)
[[ -n $saves ]] || fail "no saves in the user's data folder"
echo "installed layout, validators and run: ok ($saves)"
