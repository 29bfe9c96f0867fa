#!/usr/bin/env bash
# The main job: sets up, builds the deliverables and the tools it runs, then
# renders a demo through the built VST2-format plug-in with the project's own
# host, plots the left and right levels of each render, takes a screenshot of
# the editor and runs the RTAS-style library through its host.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

# Only what this job runs: the tests and the benchmarks are scripts/test.sh's
# (same build folder, so it builds on what this job built).
TOLVANE_TARGETS="tolvane_vst_VST tolvane_rtas tolvane_host tolvane_levelplot tolvane-rtas-host" \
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

# The editor on program 0, as a Linux host shows it: the project's host opens
# it in an X11 window of a private X server, plays audio through the plug-in
# for a second and writes what the window shows.
editor_png="$demo/editor.png"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$host" editor "$plugin" --program 0 --seconds 1 --screenshot "$editor_png" > /dev/null \
    2> >(grep -v "^ALSA lib" >&2)
echo
echo "Editor screenshot (program 0): $editor_png"

# The RTAS-style library through the project's own host. Its presets go into
# the build folder, never into the user's data folder.
presets="$top/build/rtas-presets"
rm -rf "$presets"
echo
XDG_DATA_HOME="$presets" "$top/build/tools/rtashost/tolvane-rtas-host" "$top/build/rtas/libtolvane_rtas.so" \
    2> >(grep -v "^ALSA lib" >&2)
echo "Pro Tools presets of the RTAS-style library: $presets/Digidesign/DAE/Plug-In Settings/Tolvane2"
