#!/usr/bin/env python3
"""Writes the cues of an SRT file as WebVTT, for benchmarks and checks.

    bench/srt_to_vtt.py SOURCE.srt -o OUT.vtt [--rolling]

Plain: the same cues, times with a full stop, text lines as they are (with
&, < and > written as references). --rolling: the layout video sites give
their automatic captions, each cue's text on one line: a cue shows the line
before and the new line with a time on every word (<00:00:01.234><c> word</c>),
then a 10 ms cue shows the finished line alone. Merged, both must read each
line once, as the SRT does.
"""
import argparse
import re

TIME = re.compile(r"(\d\d):(\d\d):(\d\d),(\d\d\d)")


def ms(text):
    h, m, s, f = map(int, TIME.match(text.strip()).groups())
    return ((h * 60 + m) * 60 + s) * 1000 + f


def stamp(value):
    h, rest = divmod(value, 3600000)
    m, rest = divmod(rest, 60000)
    s, f = divmod(rest, 1000)
    return f"{h:02}:{m:02}:{s:02}.{f:03}"


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def cues(path):
    with open(path, encoding="utf-8-sig") as f:
        blocks = f.read().replace("\r\n", "\n").strip("\n").split("\n\n")
    for block in blocks:
        lines = block.split("\n")
        start, end = lines[1].split(" --> ")
        yield ms(start), ms(end[:12]), lines[2:]


def timed_words(line, start, end):
    words = line.split(" ")
    step = (end - start) // max(len(words), 1)
    out = escape(words[0])
    for i, word in enumerate(words[1:], 1):
        out += f"<{stamp(start + i * step)}><c> {escape(word)}</c>"
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("-o", "--output", required=True)
    parser.add_argument("--rolling", action="store_true")
    args = parser.parse_args()
    out = ["WEBVTT", "Kind: captions", "Language: en", ""]
    previous = " "
    for start, end, lines in cues(args.source):
        if not args.rolling:
            out += [f"{stamp(start)} --> {stamp(end)}", *map(escape, lines), ""]
            continue
        line = " ".join(part.strip() for part in lines)
        settings = " align:start position:0%"
        out += [f"{stamp(start)} --> {stamp(end - 10)}{settings}", escape(previous),
                timed_words(line, start, end - 10), ""]
        out += [f"{stamp(end - 10)} --> {stamp(end)}{settings}", escape(line), " ", ""]
        previous = line
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
