#!/usr/bin/env bash
# cmake --install puts a plug-in that loads into the VST2 folder the README
# names. Installs into a staging folder (DESTDIR), never the user's own.
#
# usage: install_test.sh BUILD_DIR TOLVANE_HOST VST_FOLDER
set -euo pipefail
build=$1 host=$2 folder=$3

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" > /dev/null
installed="$stage$folder/Tolvane2.so"

if [ ! -f "$installed" ]; then
    echo "FAILED: cmake --install put nothing at $folder/Tolvane2.so"
    exit 1
fi

if ! "$host" info "$installed" 2> /dev/null | grep -q "^name: *Tolvane2$"; then
    echo "FAILED: the installed $installed does not load as Tolvane2"
    exit 1
fi

echo "PASSED: cmake --install puts Tolvane2.so into $folder"
