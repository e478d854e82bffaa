#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed game as a player meets it.
# Usage: install_test.sh setup|game|desktop|metainfo|cleanup WORK_DIR [BUILD_DIR CMAKE]
# Exits 77 (ctest's skip) when a validator is not installed.
set -euo pipefail

mode=$1
work=${2:?usage: install_test.sh MODE WORK_DIR}
prefix="$work/prefix"
app_id=com.poparena.game

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case "$mode" in
setup)
  build=$3
  cmake=$4
  rm -rf "$work"
  mkdir -p "$work"
  "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install failed"
  }
  for file in bin/pop-arena bin/pop-tool share/pop-arena/assets/Config \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
  done
  for size in 16 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    # A PNG's width sits at bytes 16-19 of its header.
    width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    [ "$width" -eq "$size" ] || fail "the ${size}px icon is $width pixels wide"
  done
  ! find "$prefix/share/pop-arena" -name README.md | grep -q . || fail "asset READMEs were installed"
  ;;

game)
  # A moved prefix, started from an unrelated folder with a fresh home: only the layout of the
  # install can lead the game to its assets.
  rm -rf "${work:?}/moved" "${work:?}/home" "${work:?}/elsewhere" "${work:?}/bare"
  cp -a "$prefix" "$work/moved"
  mkdir -p "$work/home" "$work/elsewhere"
  cd "$work/elsewhere"
  run() {
    env HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" "$@"
  }
  output=$(run "$work/moved/bin/pop-arena" --headless --seconds 1 2>&1) || {
    echo "$output" >&2
    fail "the installed game exited with an error"
  }
  echo "$output" | grep -Eq "balloons spawned [1-9]" || {
    echo "$output" >&2
    fail "the installed game spawned no balloons"
  }
  run "$work/moved/bin/pop-tool" table check >"$work/tool.log" 2>&1 || {
    cat "$work/tool.log" >&2
    fail "the installed pop-tool did not find the tables"
  }
  # The same executable with no data folder next to it must fail, or the checks above prove nothing.
  mkdir -p "$work/bare/bin"
  cp "$prefix/bin/pop-arena" "$work/bare/bin/"
  if run "$work/bare/bin/pop-arena" --headless --seconds 1 >"$work/bare.log" 2>&1; then
    fail "a game without assets ran anyway"
  fi
  ;;

desktop)
  file="$prefix/share/applications/$app_id.desktop"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$file")
  icon_name=$(sed -n 's/^Icon=//p' "$file")
  [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
  [ -f "$prefix/share/icons/hicolor/48x48/apps/$icon_name.png" ] || fail "Icon=$icon_name is not installed"
  command -v desktop-file-validate >/dev/null || {
    echo "desktop-file-validate is not installed; skipping"
    exit 77
  }
  desktop-file-validate "$file"
  ;;

metainfo)
  file="$prefix/share/metainfo/$app_id.metainfo.xml"
  ! grep -q "@" "$file" || fail "unconfigured placeholder in $file"
  command -v appstreamcli >/dev/null || {
    echo "appstreamcli is not installed; skipping"
    exit 77
  }
  appstreamcli validate --no-net --pedantic "$file"
  ;;

cleanup)
  rm -rf "$work"
  ;;

*)
  fail "unknown mode $mode"
  ;;
esac
