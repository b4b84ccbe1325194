#!/usr/bin/env bash
# Installs what is missing, builds the system and starts the game in a game folder.
#   bash tools/play.sh [GAME_FOLDER]
# Without a folder, the game runs in a small sample game folder written into build/sample-game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
bin="$root/build/bin"
folder="${1:-}"
if [ -z "$folder" ]; then
  folder="$root/build/sample-game"
  if [ -x "$bin/make-sample-game" ]; then
    "$bin/make-sample-game" "$folder"
  else
    mkdir -p "$folder"
  fi
  echo "Running the game in the sample game folder $folder"
fi
cd "$folder"
exec "$bin/Brackwood" "${@:2}"
