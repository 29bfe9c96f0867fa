#!/usr/bin/env bash
# Configures and builds one build directory.
# usage: scripts/build.sh DIR [extra cmake arguments...]
# TOLVANE_JOBS limits the parallel build jobs (default: one per core).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$top" -B "$top/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" > "$top/$dir.configure.log" 2>&1 \
    || { cat "$top/$dir.configure.log"; exit 1; }
cmake --build "$top/$dir" --parallel "${TOLVANE_JOBS:-$(nproc)}"
