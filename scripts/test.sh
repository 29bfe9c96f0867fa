#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build; the engine and the
# editor, and the plug-in closed by its host with the editor open, under
# AddressSanitizer + UndefinedBehaviorSanitizer; and the concurrency tests
# under ThreadSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

# Every test program is needed, whatever a caller narrowed the build to.
unset TOLVANE_TARGETS

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

scripts/build.sh build
scripts/build.sh build-asan -DTOLVANE_LIBRARIES_ONLY=ON -DTOLVANE_PLUGIN_TESTS=ON -DTOLVANE_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=RelWithDebInfo
scripts/build.sh build-tsan -DTOLVANE_LIBRARIES_ONLY=ON -DTOLVANE_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo

failed=0
for dir in build build-asan build-tsan; do
    echo "== tests in $dir"
    (cd "$dir" && xvfb-run -a ctest --output-on-failure) || failed=1
done
exit $failed
