#!/usr/bin/env python3
"""Writes a damaged copy of an SRT file, as the repairing reading meets them.

    bench/damage_srt.py IN -o OUT

Every cue loses its number line and has its hours written with one digit
(0:00:01,000); every tenth cue gets a blank line inside its text (after its
first text line, or before it when it has one line). Line ends are kept.
"""
import argparse
import re

TIME = re.compile(rb"(?m)^0(\d):")


def damage(data):
    end = b"\r\n" if b"\r\n" in data[:200] else b"\n"
    out = []
    for index, cue in enumerate(data.strip().split(end + end)):
        lines = cue.split(end)[1:]  # the number line goes
        lines[0] = TIME.sub(rb"\1:", lines[0]).replace(b" --> 0", b" --> ")
        if index % 10 == 9:
            lines.insert(2 if len(lines) > 2 else 1, b"")
        out.append(end.join(lines))
    return (end + end).join(out) + end


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("-o", dest="output", required=True)
    args = parser.parse_args()
    with open(args.source, "rb") as f:
        data = f.read()
    with open(args.output, "wb") as f:
        f.write(damage(data))


if __name__ == "__main__":
    main()
