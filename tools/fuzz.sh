#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer, build-fuzz/) and runs each for the given number of seconds,
# starting from its seed corpus in tests/fuzz/corpus/<target>/.
#   bash tools/fuzz.sh SECONDS [TARGET...]     all targets, or only those named
#   FUZZ_JOBS=2 bash tools/fuzz.sh 600 mpx     several processes for one target
#   FUZZ_AT_ONCE=8 bash tools/fuzz.sh 600      eight targets at a time
# Inputs that grow the coverage go to build-fuzz/fuzz-work/<target>/corpus (the tree's corpus
# is only read); a crash, leak, hang or oversized allocation is saved as
# build-fuzz/fuzz-work/<target>/crash-*, leak-*, timeout-* or oom-*. Once mended, copy such an
# input into the target's folder of tests/fuzz/corpus/ (build-fuzz/fuzz-targets.txt names it)
# under a name saying what it holds, so that every test run replays it. Fails when any target
# found something.
set -uo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift

for tool in clang-14 clang++-14; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash tools/install-deps.sh" >&2; exit 1; }
done

export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}"
export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-$(command -v ccache || true)}"
cmake --preset fuzz >/dev/null || { echo "configuring build-fuzz failed" >&2; exit 1; }

# "target corpus" a line: a target may read another target's corpus.
declare -A corpus_of
all=()
while read -r t c; do
  [ -n "$t" ] || continue
  all+=("$t")
  corpus_of[$t]=$c
done < build-fuzz/fuzz-targets.txt
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "no fuzz target $t (known: ${all[*]})" >&2; exit 2; }
done

build_jobs=${FUZZ_BUILD_JOBS:-4}
cmake --build build-fuzz -j "$build_jobs" --target "${targets[@]/#/fuzz_}" || { echo "the build failed" >&2; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

jobs=${FUZZ_JOBS:-1}
# With one process libFuzzer reports into run.log; with several, each writes fuzz-<n>.log.
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
# FUZZ_AT_ONCE=N runs N targets at the same time (each still with FUZZ_JOBS processes).
at_once=${FUZZ_AT_ONCE:-1}
results="build-fuzz/fuzz-work/.results"
mkdir -p build-fuzz/fuzz-work
: > "$results"
fuzz_one() {
  local t=$1 work="build-fuzz/fuzz-work/$1" status
  mkdir -p "$work/corpus"
  echo "==== $t: $seconds s"
  # Inputs saved by earlier runs are not counted again: only those newer than this stamp.
  touch "$work/.started"
  # Each run works in its own folder, where the readers' logs and scratch files go too.
  (cd "$work" && "../../bin/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -malloc_limit_mb=512 -max_len=65536 -print_final_stats=1 "${parallel[@]}" \
      -artifact_prefix=./ corpus "../../../tests/fuzz/corpus/${corpus_of[$t]}" >run.log 2>&1)
  status=$?
  tail -n 12 "$work/run.log" | grep -E "stat::|SUMMARY|ERROR|Done" | sed "s/^/$t: /" || true
  local artifacts
  mapfile -t artifacts < <(find "$work" -maxdepth 1 -type f -newer "$work/.started" \
      \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \))
  if [ ${#artifacts[@]} -gt 0 ] || [ "$status" -ne 0 ]; then
    echo "$t: exit $status, ${#artifacts[@]} new saved input(s) in $work (log: $work/run.log)" >> "$results"
  fi
}
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n; done
  fuzz_one "$t" &
done
wait
mapfile -t found < "$results"

echo
echo "==== fuzz summary ($seconds s each)"
if [ ${#found[@]} -eq 0 ]; then
  echo "nothing found in ${targets[*]}"
  exit 0
fi
for f in "${found[@]}"; do echo "$f"; done
exit 1
