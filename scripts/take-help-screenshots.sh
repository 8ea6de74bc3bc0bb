#!/usr/bin/env bash
# Takes the pictures of the help pages from Pelmora's own window, under Xvfb, and puts
# them into pagewell/resources/<language>/. Run it again whenever the windows shown in
# the help change. The Spanish pages show the English interface, which is what Pelmora
# shows on a Spanish system.
#
#     bash scripts/take-help-screenshots.sh [build directory]    (default: build)
#
# Every picture is taken, or nothing is copied: a window the tool no longer finds its
# way through fails it (CTest runs it too, label tools).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" 2>/dev/null && pwd || echo "${1:-$top/build}")
resources="$top/pagewell/resources"
bash "$top/.ci/install-deps"

cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" --target HelpScreenshots -j3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

take() {
  local language=$1 locale=$2
  mkdir -p "$work/$language" "$work/home-$language"
  HOME="$work/home-$language" LANG="$locale" LC_ALL="$locale" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    "$build/bin/HelpScreenshots" "$work/$language"
}

take en en_US.UTF-8
take fr fr_FR.UTF-8
cp "$work/en"/*.png "$resources/en/"
cp "$work/fr"/*.png "$resources/fr/"
cp "$work/en"/*.png "$resources/es/"
echo "help pictures updated; rebuild Pagewell to embed them"
