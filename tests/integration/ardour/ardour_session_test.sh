#!/usr/bin/env bash
# Ardour 7 as a real host: it scans the built plug-in, inserts it into a
# headless session (Dummy backend), saves; a second Ardour process reloads the
# session and saves it again. The plug-in's bank chunk in both saves must be
# the same 78,788 bytes, carrying the edits made before the first save.
#
# usage: ardour_session_test.sh PATH/TO/Tolvane2.so
# Exits 77 (skipped) when Ardour is missing and cannot be installed.
set -euo pipefail

plugin=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)

if ! "$here/install_ardour.sh"; then
    echo "SKIPPED: Ardour 7 is not available"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A private configuration and cache, so neither the user's Ardour settings nor
# earlier runs take part.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME/ardour7" "$XDG_CACHE_HOME" "$work/vst"
cp "$plugin" "$work/vst/"
# Ardour trusts a scanner cache only when it is strictly newer than the plug-in.
touch -d "@$(( $(date +%s) - 60 ))" "$work/vst/$(basename "$plugin")"
cat > "$XDG_CONFIG_HOME/ardour7/config" <<CONFIG
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="plugin-path-lxvst" value="$work/vst"/>
    <Option name="use-lxvst" value="1"/>
    <Option name="discover-vst-on-start" value="1"/>
  </Config>
</Ardour>
CONFIG

# Ardour's chatter that says nothing about the plug-in.
quiet() {
    grep -v "^ALSA lib\|call slot\|Reasonable Synth\|Butler drops\|Ignored automation data" || true
}

# A headless session finds plug-ins only through the scanner's cache.
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst-scanner -q -f "$work/vst/$(basename "$plugin")" 2>&1 | quiet

session="$work/session"
timeout 120 ardour7-lua "$here/create_session.lua" "$session" tolvane 2>&1 | quiet
timeout 120 ardour7-lua "$here/reload_session.lua" "$session" tolvane reloaded 2>&1 | quiet

chunk_of() {
    sed -n 's:.*<chunk[^>]*>\(.*\)</chunk>.*:\1:p' "$1" | head -1 | base64 -d
}

chunk_of "$session/tolvane.ardour" > "$work/first.bin"
chunk_of "$session/reloaded.ardour" > "$work/second.bin"

size=$(stat -c %s "$work/first.bin")
if [ "$size" -ne 78788 ]; then
    echo "FAILED: the saved chunk has $size bytes, not 78788"
    exit 1
fi

if ! cmp -s "$work/first.bin" "$work/second.bin"; then
    echo "FAILED: the reloaded plug-in stores a different chunk"
    cmp "$work/first.bin" "$work/second.bin" || true
    exit 1
fi

# Bank version 5, and program 0's "Mix" (value 16 after the record's 28-byte
# head) holds the edit.
version=$(od -An -tu4 -N4 "$work/first.bin" | tr -d ' ')
mix=$(od -An -tf4 -j $((4 + 28 + 16 * 4)) -N4 "$work/first.bin" | tr -d ' ')
if [ "$version" != "5" ] || [ "$mix" != "0.25" ]; then
    echo "FAILED: chunk version $version, Mix $mix"
    exit 1
fi

echo "PASSED: Ardour saved and reloaded the same 78788-byte state"
