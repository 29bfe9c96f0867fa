#!/usr/bin/env bash
# Fuzzes the program and bank converters with libFuzzer (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer). Not part of scripts/test.sh.
# usage: tests/fuzz/run.sh [seconds, default 600] [extra libFuzzer options...]
# The corpus grows in fuzz-build/corpus; crashes land in fuzz-build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/fuzz-build"
seconds=${1:-600}
shift || true
mkdir -p "$out/corpus" "$out/seeds"

clang++ -std=c++17 -O1 -g -fno-omit-frame-pointer -ffp-contract=off \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$top" \
    "$top/tests/fuzz/ConverterFuzzer.cpp" \
    "$top/engine/bank/DocumentConverter.cpp" \
    "$top/engine/bank/NameDecoder.cpp" \
    -o "$out/converter_fuzzer"

# Seeds: the built-in bank, and a bank and a record of every version.
python3 - "$top/resources/FactoryBank.fxb" "$out/seeds" <<'PY'
import struct, sys
image, seeds = sys.argv[1], sys.argv[2]
def record(version, name):
    count = 1224 if version >= 4 else 624
    values = [(i % 97) / 96.0 for i in range(count)]
    values[0] = 12.0 if version < 3 else 12 / 18
    return struct.pack("<i", version) + name.ljust(24, b"\0") + struct.pack("<%df" % count, *values)
with open(image, "rb") as f:
    chunk = f.read()[160:]
open(seeds + "/factory", "wb").write(b"\x01" + chunk)
for version in range(6):
    programs = 16 if version >= 2 else 8
    bank = struct.pack("<i", version) + b"".join(record(version, b"Seed %d\0\xcc\xcc" % i) for i in range(programs))
    open(seeds + "/bank%d" % version, "wb").write(b"\x01" + bank)
    for target in range(-1, 7):
        control = ((target + 1) << 1).to_bytes(1, "little")
        open(seeds + "/record%d-to%d" % (version, target), "wb").write(control + record(version, "Név €".encode()))
PY

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$out"
exec ./converter_fuzzer -max_len=80000 -max_total_time="$seconds" -print_final_stats=1 \
    "$@" corpus seeds
