#!/usr/bin/env python3
"""Writes the cues of an SRT file as TTML or as SAMI, for benchmarks and checks.

    bench/srt_to_markup.py ttml|sami SOURCE.srt -o OUT

TTML: one <p> a cue in one <div>, clock times with milliseconds, <br/>
between text lines. SAMI: one <SYNC> a cue in one language class, a SYNC of
&nbsp; where a cue ends before the next starts, <br> between text lines.
Text is escaped, so either merges to the same blocks as the SRT.
"""
import argparse

import srt_to_vtt

clock = srt_to_vtt.stamp


def cues(path):
    for start, end, lines in srt_to_vtt.cues(path):
        yield start, end, [srt_to_vtt.escape(" ".join(line.split())) for line in lines]


def ttml(source):
    yield '<?xml version="1.0" encoding="UTF-8"?>'
    yield '<tt xmlns="http://www.w3.org/ns/ttml" xml:lang="en">'
    yield "<head><metadata><title>Film</title></metadata></head>"
    yield "<body><div>"
    for start, end, lines in cues(source):
        yield f'<p begin="{clock(start)}" end="{clock(end)}">{"<br/>".join(lines)}</p>'
    yield "</div></body>"
    yield "</tt>"


def sami(source):
    yield "<SAMI>"
    yield "<HEAD><TITLE>Film</TITLE>"
    yield '<STYLE TYPE="text/css"><!--'
    yield ".ENCC { Name: English; lang: en-US; }"
    yield "--></STYLE></HEAD>"
    yield "<BODY>"
    previous_end = None
    for start, end, lines in cues(source):
        if previous_end is not None and previous_end < start:
            yield f"<SYNC Start={previous_end}><P Class=ENCC>&nbsp;"
        yield f'<SYNC Start={start}><P Class=ENCC>{"<br>".join(lines)}'
        previous_end = end
    if previous_end is not None:
        yield f"<SYNC Start={previous_end}><P Class=ENCC>&nbsp;"
    yield "</BODY>"
    yield "</SAMI>"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("format", choices=["ttml", "sami"])
    parser.add_argument("source")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    write = ttml if args.format == "ttml" else sami
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        for line in write(args.source):
            f.write(line + "\n")


if __name__ == "__main__":
    main()
