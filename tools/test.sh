#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
#   bash tools/test.sh          the optimised build (build/)
#   bash tools/test.sh --asan   the AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/)
#   bash tools/test.sh --all    both, one after the other
set -euo pipefail
cd "$(dirname "$0")/.."

presets=(default)
case "${1:-}" in
  --asan) presets=(asan) ;;
  --all) presets=(default asan) ;;
  "") ;;
  *) echo "usage: $0 [--asan|--all]" >&2; exit 2 ;;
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
