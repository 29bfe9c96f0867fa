#!/usr/bin/env bash
# The main job: sets up, builds the deliverables and the tools.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/setup.sh
scripts/build.sh build
echo "Built in $top/build"
