#!/usr/bin/env bash
# Runs the game headless for many frames in a game folder and prints its resident memory every
# 1,000 frames, then the growth from the first report to the last.
#   bash tools/soak.sh [GAME_FOLDER] [FRAMES]
# Without a folder it runs in the generated game folder (build/game-kit, made by make-game-kit);
# FRAMES is 20000 by default. The game must be built (bash tools/play.sh or tools/test.sh --fast).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/bin"
folder="${1:-$root/build/game-kit}"
frames="${2:-20000}"
[ -x "$bin/Brackwood" ] || { echo "tools/soak.sh: build the game first (bash tools/test.sh --fast)" >&2; exit 2; }
if [ ! -f "$folder/fl.ini" ]; then
  [ -n "${1:-}" ] && { echo "tools/soak.sh: '$folder' holds no fl.ini" >&2; exit 2; }
  "$bin/make-game-kit" "$folder" >/dev/null
fi
cd "$folder"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BRACKWOOD_QUIT_AFTER_FRAMES="$frames" BRACKWOOD_MEMORY_EVERY=1000 \
  "$bin/Brackwood" | tee "$log"
first=$(grep -m1 'resident' "$log" | sed 's/.*resident \([0-9]*\) kB/\1/')
last=$(grep 'resident' "$log" | tail -1 | sed 's/.*resident \([0-9]*\) kB/\1/')
if [ -z "$first" ] || [ -z "$last" ]; then echo "no memory reports: the game ended early"; exit 1; fi
growth=$((last - first))
echo "growth from frame 1000 to the end: ${growth} kB (at most 1024 kB expected)"
[ "$growth" -le 1024 ]
