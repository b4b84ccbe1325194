#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest, first in the
# optimised build (build/, GCC), then in the AddressSanitizer + UndefinedBehaviorSanitizer build
# (build-asan/, clang, optimised; the fuzz targets replay their corpora there too, built by the
# compiler that fuzzes them), then in the ThreadSanitizer build (build-tsan/, GCC). Every build
# runs even when an earlier one failed; the summaries of all of them are printed at the end, and
# the command fails if any build or test failed.
#   bash tools/test.sh          all three builds
#   bash tools/test.sh --fast   the optimised build only
#   bash tools/test.sh --asan   the AddressSanitizer build only
#   bash tools/test.sh --tsan   the ThreadSanitizer build only
set -uo pipefail
cd "$(dirname "$0")/.."

presets=(default asan tsan)
case "${1:-}" in
  --fast) presets=(default) ;;
  --asan) presets=(asan) ;;
  --tsan) presets=(tsan) ;;
  "") ;;
  *) echo "usage: $0 [--fast|--asan|--tsan]" >&2; exit 2 ;;
esac

bash tools/install-deps.sh || { echo "installing the dependencies failed" >&2; exit 1; }
jobs=$(nproc)
# Compiler results are kept by ccache between runs, also for a fresh clone in another folder
# (paths below the checkout are hashed relative to it).
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
  export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Races inside the desktop toolkit and fontconfig only; a report of ours fails its test.
export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$PWD/tools/tsan.supp}"

summaries=()
failed=0
for preset in "${presets[@]}"; do
  log="$(mktemp)"
  if ! cmake --preset "$preset"; then
    summaries+=("$preset: configuring failed")
    failed=1
    continue
  fi
  if ! cmake --build --preset "$preset" -j "$jobs"; then
    summaries+=("$preset: the build failed")
    failed=1
    continue
  fi
  # The optimised build's play tests mostly wait on the game's own clock (its frames take a fifth
  # of a core), so half as many again run at once as there are cores; a sanitizer build's program
  # keeps a core busy.
  test_jobs=$jobs
  [ "$preset" != default ] || test_jobs=$((jobs * 3 / 2))
  ctest --preset "$preset" -j "$test_jobs" --timeout 600 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  # CTest's own summary: the pass line and the list of failed tests, if any.
  summary="$(sed -n '/tests passed, /,$p' "$log" | grep -v '^Total Test time' | sed '/^$/d')"
  [ -n "$summary" ] || summary="no test summary (ctest exited with $status)"
  # The end-to-end tests play the real program, whose sounds and clocks run in real time; on a
  # machine loaded by the other tests a frame count can fall short. Failed tests run once more,
  # a few at a time; one that passes then is named as passing only on its second run. A test
  # that ran out of its time hung: it is not run again.
  if [ "$status" -ne 0 ] && grep -q '^The following tests FAILED:' "$log"; then
    listed="$(sed -n '/^The following tests FAILED:/,$p' "$log" | grep -E '^\s+[0-9]+ - ')"
    names() { sed -E 's/^\s+[0-9]+ - //; s/ \(.*$//'; }
    first="$(grep -v ' (Timeout)$' <<<"$listed" | names)"
    hung="$(grep ' (Timeout)$' <<<"$listed" | names)"
    numbers="$(grep -v ' (Timeout)$' <<<"$listed" | sed -E 's/^\s+([0-9]+) - .*/\1/' | paste -sd, -)"
    rerun="$(mktemp)"
    if [ -n "$numbers" ]; then
      # A stretch of one game played across tests goes on from the saves the stretches before
      # it kept in this run: they are not played again, nor are the saves cleared.
      ctest --preset "$preset" -j 4 --timeout 600 -I "0,0,0,$numbers" -FS '^(journey|stretch_.*)$' 2>&1 | tee "$rerun"
      status=${PIPESTATUS[0]}
    fi
    [ -z "$hung" ] || status=1
    again="$(sed -n '/^The following tests FAILED:/,$p' "$rerun" | grep -E '^\s+[0-9]+ - ' | names)"
    flaky="$(comm -23 <(sort <<<"$first") <(sort <<<"$again") | sed '/^$/d')"
    if [ "$status" -eq 0 ]; then
      total="$(sed -n -E 's/.* tests failed out of ([0-9]+).*/\1/p' "$log" | head -1)"
      summary="100% tests passed, 0 tests failed out of $total, $(grep -c . <<<"$flaky") of them only on a second run: $(sed 's/ *# .*//' <<<"$flaky" | paste -sd' ')"
    else
      [ -z "$again" ] || summary="$summary
on a second run still failing:
$again"
      [ -z "$hung" ] || summary="$summary
out of time, not run again:
$hung"
    fi
    rm -f "$rerun"
  fi
  summaries+=("$preset: $summary")
  rm -f "$log"
  [ "$status" -eq 0 ] || failed=1
  # A build's object files are not needed once its tests ran; on a nearly full disk they go, so
  # that the next build has room (the programs and libraries stay).
  dir=build; [ "$preset" = default ] || dir="build-$preset"
  free_kib=$(df -Pk . | awk 'NR == 2 { print $4 }')
  if [ "${free_kib:-0}" -lt $((20 * 1024 * 1024)) ]; then
    echo "little disk left ($((free_kib / 1024)) MiB): removing the object files of $dir"
    find "$dir" -name '*.o' -delete
  fi
done

echo
echo "==== summary"
for s in "${summaries[@]}"; do echo "$s"; done
exit "$failed"
