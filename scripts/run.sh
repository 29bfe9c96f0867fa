#!/usr/bin/env bash
# The main job: sets up, builds the deliverables and the tools, then renders a
# demo through the built VST2-format plug-in with the project's own host and
# plots the left and right levels of each render.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
scripts/build.sh build

plugin="$top/build/vst/tolvane_vst_artefacts/Release/VST/Tolvane2.so"
host="$top/build/tools/vsthost/tolvane_host"
plot="$top/build/tools/levelplot/tolvane_levelplot"
demo="$top/demo"
mkdir -p "$demo"

echo
echo "Built the plug-in: $plugin"
echo

# Eight seconds of a steady chord at 120 bpm, through two of the built-in
# programs: "Left to Right" (one sweep every two bars) and "Swoosh" (a sweep
# with a jump back every bar).
outputs=()
for program in 0 5; do
    name=$(printf "program-%02d" "$program")
    wav="$demo/$name.wav"
    png="$demo/$name.png"
    # Without a sound card ALSA says so on every plug-in start: not news here.
    summary=$("$host" render "$plugin" "$wav" --program "$program" --seconds 8 --bpm 120 2> >(grep -v "^ALSA lib" >&2))
    title="Tolvane2 ${summary#*: }"
    "$plot" "$wav" "$png" --title "$title" --bpm 120 > /dev/null
    outputs+=("$wav" "$png")
done

echo "Demo renders (WAV, and a PNG plot of the left and right levels):"
for f in "${outputs[@]}"; do
    echo "  $f"
done

# The RTAS-style library through the project's own host. Its presets go into
# the build folder, never into the user's data folder.
presets="$top/build/rtas-presets"
rm -rf "$presets"
echo
XDG_DATA_HOME="$presets" "$top/build/tools/rtashost/tolvane-rtas-host" "$top/build/rtas/libtolvane_rtas.so" \
    2> >(grep -v "^ALSA lib" >&2)
echo "Pro Tools presets of the RTAS-style library: $presets/Digidesign/DAE/Plug-In Settings/Tolvane2"
