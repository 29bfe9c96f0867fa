#!/usr/bin/env python3
"""Builds the built-in bank image resources/FactoryBank.fxb from programs.json.

The image is a VST bank file ("CcnK" / "FBCh", header fields big-endian) whose
opaque chunk is a bank of version 2: the bank version, then 16 program records
of version 2 (version, 24-byte name, 624 float32 values, all little-endian).
The plug-in converts that bank to the current version when it starts.

usage: make_factory_bank.py [--description FILE] [--output FILE]
       make_factory_bank.py --check FILE   (regenerates and compares byte for byte)
"""

import argparse
import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))

BANK_VERSION = 2
PROGRAMS = 16
NAME_SIZE = 24
VALUES = 624            # the 24 globals and points 1 to 20 of the ten waves
WAVES = 10
POINTS = 20
X_STEPS = 8192
LOOP_LENGTH_STEPS = 18
RECORD_SIZE = 4 + NAME_SIZE + 4 * VALUES
CHUNK_SIZE = 4 + PROGRAMS * RECORD_SIZE
HEADER_SIZE = 160

# Version 2 records keep these globals as raw numbers; the 2 -> 3 step divides
# them into normalised values. The speed type had two choices then.
LOOP_LENGTH, USED_WAVE, VISIBLE_WAVE, SPEED_TYPE, SPEED = 0, 1, 2, 4, 5
SPEED_TYPES = {"Beat Synced": 0.0, "Fixed Synced": 1.0}


class DescriptionError(Exception):
    pass


def point_index(wave, point, field):
    """Value index of a point (wave 1..10, point 1..20, field 0 = X, 1 = Y, 2 = Type)."""
    return 24 + 60 * (wave - 1) + 3 * (point - 1) + field


def name_field(name, previous, filler):
    """The 24 name bytes as a program that was renamed leaves them: the buffer
    starts as filler bytes, the previous name is written into it with its zero,
    then the name itself, so the tail of a longer previous name stays behind."""
    field = bytearray([filler] * NAME_SIZE)
    for text in ([previous] if previous else []) + [name]:
        data = text.encode("utf-8")
        if len(data) >= NAME_SIZE:
            raise DescriptionError("name %r needs a terminating zero within 24 bytes" % text)
        field[:len(data) + 1] = data + b"\0"
    return bytes(field)


def wave_points(program, shapes):
    waves = {}
    for key, points in program.get("waves", {}).items():
        wave = int(key)
        if not 1 <= wave <= WAVES:
            raise DescriptionError("%s: no wave %s" % (program["name"], key))
        if isinstance(points, str):
            if points not in shapes:
                raise DescriptionError("%s: no shape %r" % (program["name"], points))
            points = shapes[points]["points"]
        if len(points) > POINTS:
            raise DescriptionError("%s: wave %d has more than %d points" % (program["name"], wave, POINTS))
        for x, y, kind in points:
            if not (isinstance(x, int) and 0 <= x < X_STEPS and 0.0 <= y <= 1.0 and kind in (1, 2, 3)):
                raise DescriptionError("%s: wave %d has a bad point %r" % (program["name"], wave, [x, y, kind]))
        waves[wave] = points
    return waves


def record(program, shapes, filler):
    values = [0.0] * VALUES

    loop_length = program["loopLength"]
    if not (isinstance(loop_length, int) and 0 <= loop_length < LOOP_LENGTH_STEPS):
        raise DescriptionError("%s: bad loop length" % program["name"])
    if program["speedType"] not in SPEED_TYPES:
        raise DescriptionError("%s: speed type must be one of %s" % (program["name"], list(SPEED_TYPES)))
    if not 0.0 <= program["speed"] <= 1.0:
        raise DescriptionError("%s: bad speed" % program["name"])

    values[LOOP_LENGTH] = float(loop_length)
    values[USED_WAVE] = float(program.get("usedWave", 1) - 1)
    values[VISIBLE_WAVE] = float(program.get("visibleWave", 1) - 1)
    values[SPEED_TYPE] = SPEED_TYPES[program["speedType"]]
    values[SPEED] = float(program["speed"])

    # Free point slots keep X 0, Y 0 and Type 0, which play no part in the
    # waveform; the same values the conversion gives points 21 to 40.
    for wave, points in wave_points(program, shapes).items():
        for slot, (x, y, kind) in enumerate(points, start=1):
            values[point_index(wave, slot, 0)] = x / X_STEPS
            values[point_index(wave, slot, 1)] = y
            values[point_index(wave, slot, 2)] = kind * 0.25

    return (struct.pack("<i", BANK_VERSION)
            + name_field(program["name"], program.get("previousName"), filler)
            + struct.pack("<%df" % VALUES, *values))


def build(description):
    programs = description["programs"]
    if len(programs) != PROGRAMS:
        raise DescriptionError("the bank needs exactly %d programs" % PROGRAMS)

    shapes = description.get("shapes", {})
    filler = description["nameFiller"]
    chunk = struct.pack("<i", BANK_VERSION) + b"".join(record(p, shapes, filler) for p in programs)
    assert len(chunk) == CHUNK_SIZE

    image = description["image"]
    fx_id = image["fxID"].encode("ascii")
    if len(fx_id) != 4:
        raise DescriptionError("fxID must be four characters")

    header = (b"CcnK"
              + struct.pack(">i", HEADER_SIZE + CHUNK_SIZE - 8)
              + b"FBCh"
              + struct.pack(">i", image["formatVersion"])
              + fx_id
              + struct.pack(">i", image["fxVersion"])
              + struct.pack(">i", VALUES)           # the parameter count of a record, as the field was used
              + bytes(128)
              + struct.pack(">i", CHUNK_SIZE))
    assert len(header) == HEADER_SIZE
    return header + chunk


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--description", default=os.path.join(HERE, "programs.json"))
    parser.add_argument("--output", default=os.path.join(TOP, "resources", "FactoryBank.fxb"))
    parser.add_argument("--check", metavar="FILE")
    args = parser.parse_args()

    with open(args.description, encoding="utf-8") as f:
        try:
            image = build(json.load(f))
        except DescriptionError as e:
            sys.exit("%s: %s" % (args.description, e))

    if args.check:
        with open(args.check, "rb") as f:
            stored = f.read()
        if stored != image:
            first = next((i for i, (a, b) in enumerate(zip(stored, image)) if a != b), min(len(stored), len(image)))
            sys.exit("%s differs from the generated image (%d bytes, generated %d) from byte %d on"
                     % (args.check, len(stored), len(image), first))
        print("%s matches %s byte for byte" % (args.check, args.description))
        return

    with open(args.output, "wb") as f:
        f.write(image)
    print("wrote %s (%d bytes)" % (args.output, len(image)))


if __name__ == "__main__":
    main()
