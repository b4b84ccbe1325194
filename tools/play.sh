#!/usr/bin/env bash
# Installs what is missing, builds the system and starts the game in a game folder.
#   bash tools/play.sh [GAME_FOLDER] [-- GAME_ARGUMENTS...]
# Without a folder the game runs in the generated game folder build/game-kit (make-game-kit):
# each run adds what is missing there and keeps what is already there, so what a player changed
# (video.cfg, saves) stays.
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY) the game runs headless for
# BRACKWOOD_QUIT_AFTER_FRAMES frames (300 by default) and leaves pictures of every 50th frame
# it presented in build/play-frames.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

folder=""
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  folder="$1"
  shift
  if [ ! -d "$folder" ]; then
    echo "tools/play.sh: '$folder' is not a folder; give a game folder, or none for the generated one" >&2
    exit 2
  fi
  folder="$(cd "$folder" && pwd)"
fi
if [ $# -gt 0 ] && [ "$1" = "--" ]; then shift; fi

cd "$root"
bash tools/install-deps.sh
cmake --preset default
# Only what a player runs: the five deliverables, our platform layer and the game-folder writer
# (the tests and benchmarks are built by tools/test.sh).
cmake --build --preset default -j "$(nproc)" \
  --target Brackwood Morv VexoraMovieM config vecPaint platform make-game-kit
bin="$root/build/bin"
if [ -z "$folder" ]; then
  folder="$root/build/game-kit"
  "$bin/make-game-kit" "$folder"
  echo "Running the game in the generated game folder $folder"
fi
cd "$folder"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shots="$root/build/play-frames"
  rm -rf "$shots"
  frames="${BRACKWOOD_QUIT_AFTER_FRAMES:-300}"
  echo "No display: the game runs headless for $frames frames"
  status=0
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BRACKWOOD_QUIT_AFTER_FRAMES="$frames" \
    BRACKWOOD_SAVE_FRAMES="$shots" "$bin/Brackwood" "$@" || status=$?
  echo "Pictures of the frames it presented are in $shots"
  exit "$status"
fi
exec "$bin/Brackwood" "$@"
