#!/usr/bin/env python3
"""Writes a synthetic SRT file for the benchmarks.

    bench/make_srt.py COUNT [--seed N] [--bom] [--lf] [--minutes M] -o FILE

COUNT may end in k or M (100k, 1M); the same arguments give the same bytes.
Cues last 1 to 6 seconds, with short gaps and now and then a long one, and
hold one to three lines of words, some accented, some Cyrillic, CJK or emoji,
so that decoding meets what real files hold. Lines end in CR LF unless --lf.
Times stay below 100 hours, the most two-digit hours can show. --minutes M
squeezes every cue into the first M minutes: with M at most the threshold the
whole file becomes one block, the hardest case for gathering texts.
"""
import argparse
import random

WORDS = """the a you I to it and what is that of in we me he this know your not no
have be on for do was are just here can all get go with my right there come okay so
up out now well like see him think but she her they them how want good time look
back tell who why when where one man going never something take sure wait need thing
night home door house car money father mother tonight maybe listen remember""".split()
SPECIAL = "café déjà señor über façade naïve crème Zoë Ångström Łódź Москва спасибо".split()
WHOLE_LINES = ["你好，我们走吧。", "ありがとうございます", "괜찮아요?", "♪ la la la ♪", "- Okay! 🙂"]


def count(text):
    return int(text.rstrip("kM")) * {"k": 1000, "M": 1000000}.get(text[-1:], 1)


def natural_times(cues, seed):
    """(start, end) in ms, before any scaling."""
    rng = random.Random(f"{seed}/times")
    now = 0.0
    for _ in range(cues):
        gap = rng.uniform(40, 900) if rng.random() < 0.9 else rng.uniform(1000, 60000)
        start = now + gap
        now = start + rng.uniform(1000, 6000)
        yield start, now


def stamp(ms):
    seconds, ms = divmod(int(ms), 1000)
    minutes, seconds = divmod(seconds, 60)
    hours, minutes = divmod(minutes, 60)
    return f"{hours:02d}:{minutes:02d}:{seconds:02d},{ms:03d}"


def text_line(rng):
    if rng.random() < 0.04:
        return rng.choice(WHOLE_LINES)
    words = [rng.choice(SPECIAL if rng.random() < 0.07 else WORDS) for _ in range(rng.randint(2, 8))]
    line = " ".join(words)
    return line[0].upper() + line[1:] + rng.choice(".....?!,")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("count", type=count)
    parser.add_argument("--seed", type=int, default=42)
    parser.add_argument("--bom", action="store_true")
    parser.add_argument("--lf", action="store_true")
    parser.add_argument("--minutes", type=float)
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    eol = "\n" if args.lf else "\r\n"

    *_, (_, last_end) = natural_times(args.count, args.seed)
    limit = args.minutes * 60000 if args.minutes else 99 * 3600000 + 59 * 60000 + 59999
    scale = min(1.0, limit / last_end)

    rng = random.Random(f"{args.seed}/text")
    with open(args.output, "w", encoding="utf-8", newline="") as out:
        if args.bom:
            out.write("\ufeff")
        for number, (start, end) in enumerate(natural_times(args.count, args.seed), 1):
            lines = [text_line(rng) for _ in range(rng.choices((1, 2, 3), (45, 50, 5))[0])]
            out.write(f"{number}{eol}{stamp(start * scale)} --> {stamp(end * scale)}{eol}")
            out.write("".join(line + eol for line in lines) + eol)


if __name__ == "__main__":
    main()
