#!/usr/bin/env bash
# Builds Thornvale (release) and runs it: in a window where there is a display, headless otherwise.
# Extra arguments go to the game, e.g. ./play.sh --headless --frames 120 --screenshot out.png --frame 60
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
build_dir="$here/build/release"
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTHORNVALE_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target thornvale >/dev/null
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  has_headless=0
  for a in "${args[@]}"; do [[ "$a" == "--headless" ]] && has_headless=1; done
  [[ $has_headless -eq 1 ]] || args=(--headless "${args[@]}")
fi
exec "$build_dir/bin/thornvale" "${args[@]}"
