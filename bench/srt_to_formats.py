#!/usr/bin/env python3
"""Writes the cues of an SRT file in another format Kestrum reads, for
benchmarks and checks.

    bench/srt_to_formats.py SOURCE.srt FORMAT -o OUT [--srt SAME.srt]

FORMAT is ass, subviewer, sbv or microdvd (at 25 frames a second, named on
its first line). ASS and SubViewer hold hundredths of a second and MicroDVD
frames, so their times are rounded down to those; --srt also writes the SRT
of the cues as the format holds them, which must merge to the very bytes the
format does.
"""
import argparse

from srt_to_vtt import cues

FRAME_MS = 40  # 25 frames a second


def clock(value, digits):
    h, rest = divmod(value, 3600000)
    m, rest = divmod(rest, 60000)
    s, f = divmod(rest, 1000)
    return f"{h}:{m:02}:{s:02}.{f:03}"[: -3 + digits or None]


def srt_stamp(value):
    h, rest = divmod(value, 3600000)
    m, rest = divmod(rest, 60000)
    s, f = divmod(rest, 1000)
    return f"{h:02}:{m:02}:{s:02},{f:03}"


# Each format: its head, one cue's lines, and the step its times fall on.
def ass(start, end, lines):
    text = "\\N".join(lines)
    return [f"Dialogue: 0,{clock(start, 2)},{clock(end, 2)},Default,,0,0,0,,{text}"]


def subviewer(start, end, lines):
    # Two digits of hours at least, as SubViewer writes them.
    return [f"{clock(start, 2):0>11},{clock(end, 2):0>11}", "[br]".join(lines), ""]


def sbv(start, end, lines):
    return [f"{clock(start, 3)},{clock(end, 3)}", *lines, ""]


def microdvd(start, end, lines):
    return [f"{{{start // FRAME_MS}}}{{{end // FRAME_MS}}}" + "|".join(lines)]


FORMATS = {
    "ass": (["[Script Info]", "ScriptType: v4.00+", "", "[V4+ Styles]",
             "Format: Name, Fontname, Fontsize", "Style: Default,Arial,20", "", "[Events]",
             "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"],
            ass, 10),
    "subviewer": (["[INFORMATION]", "[TITLE]Film", "[END INFORMATION]", "[SUBTITLE]"],
                  subviewer, 10),
    "sbv": ([], sbv, 1),
    "microdvd": (["{1}{1}25"], microdvd, FRAME_MS),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("format", choices=sorted(FORMATS))
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("--srt", help="the SRT of the cues as the format holds them")
    args = parser.parse_args()
    head, write, step = FORMATS[args.format]
    out = list(head)
    same = []
    for number, (start, end, lines) in enumerate(cues(args.source), 1):
        start, end = start // step * step, end // step * step
        out += write(start, end, lines)
        same += [str(number), f"{srt_stamp(start)} --> {srt_stamp(end)}", *lines, ""]
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    if args.srt:
        with open(args.srt, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(same) + "\n")


if __name__ == "__main__":
    main()
