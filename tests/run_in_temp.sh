#!/bin/sh
# Runs one test program in a fresh temporary folder of its own, removed afterwards, so that what
# the program writes into its current folder (the engine's log among it) stays out of the tree.
dir=$(mktemp -d "${TMPDIR:-/tmp}/bw-test-XXXXXX") || exit 1
cd "$dir" || exit 1
"$@"
status=$?
cd / && rm -rf "$dir"
exit $status
