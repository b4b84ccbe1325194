#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest, first in the
# optimised build (build/), then in the AddressSanitizer + UndefinedBehaviorSanitizer build
# (build-asan/).
#   bash tools/test.sh          both builds
#   bash tools/test.sh --fast   the optimised build only
#   bash tools/test.sh --asan   the sanitizer build only
set -euo pipefail
cd "$(dirname "$0")/.."

presets=(default asan)
case "${1:-}" in
  --fast) presets=(default) ;;
  --asan) presets=(asan) ;;
  "") ;;
  *) echo "usage: $0 [--fast|--asan]" >&2; exit 2 ;;
esac

bash tools/install-deps.sh
jobs=$(nproc)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for preset in "${presets[@]}"; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" --timeout 600
done
