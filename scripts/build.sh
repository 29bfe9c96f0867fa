#!/usr/bin/env bash
# Configures and builds one build directory.
# usage: scripts/build.sh DIR [extra cmake arguments...]
# TOLVANE_JOBS limits the parallel build jobs (default: one per core).
# TOLVANE_TARGETS names the targets to build, separated by spaces (default: all).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$top" -B "$top/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" > "$top/$dir.configure.log" 2>&1 \
    || { cat "$top/$dir.configure.log"; exit 1; }
targets=()
if [ -n "${TOLVANE_TARGETS:-}" ]; then
    read -r -a names <<< "$TOLVANE_TARGETS"
    targets=(--target "${names[@]}")
fi
cmake --build "$top/$dir" --parallel "${TOLVANE_JOBS:-$(nproc)}" "${targets[@]}"
