#!/usr/bin/env python3
"""Prints the table of bench/run_comparison.sh's results and a pass/fail line per target."""
import json
import statistics
import sys
from pathlib import Path

PEERS = ("py_plain", "py_srt", "py_pysrt", "js_srtparser2")


def load(results, tag):
    rows = {}
    for line in (results / f"{tag}.tsv").read_text().splitlines():
        _, name, size, rss, same = line.split("\t")
        rows[name] = {"bytes": int(size), "rss_kb": int(rss), "same": same}
    for group in ("BASELINES", "PEERS"):
        for r in json.loads((results / f"{tag}.{group}.json").read_text())["results"]:
            rows[r["command"]]["median"] = r["median"]
    return rows


def main():
    results = Path(sys.argv[1])
    data = {tag: load(results, tag) for tag in ("n-100k", "n-1M", "sq-100k", "sq-1M")}
    print("| file | MB | cp s | floor s | floor_stream s | fastest peer s | kestrum s | kestrum RSS MiB | output |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---|")
    for tag, rows in data.items():
        peer = min(rows[p]["median"] for p in PEERS)
        t = rows["tool"]
        print(f"| {tag} | {t['bytes'] / 1e6:.1f} | {rows['cp']['median']:.3f} | {rows['floor']['median']:.3f} | "
              f"{rows['floor_stream']['median']:.3f} | {peer:.3f} | {t['median']:.3f} | "
              f"{t['rss_kb'] / 1024:.1f} | {t['same']} |")

    batch = {r["command"]: r["median"] for r in json.loads((results / "batch.json").read_text())["results"]}
    window = {}
    window_output = "missing"
    for line in (results / "window.txt").read_text().splitlines():
        size, *fields = line.split()
        values = dict(zip(fields[::2], fields[1::2]))
        window.setdefault(size, []).append(float(values["total"]))
        window_output = values.get("output", window_output)
    print(f"\nbatch of 500 films: cp {batch['cp']:.3f} s, kestrum {batch['tool']:.3f} s")
    print(f"window (open + condense): 100k {statistics.median(window['100k']):.3f} s, "
          f"1M {window['1M'][0]:.3f} s")

    n1m, n100k, sq1m = data["n-1M"], data["n-100k"], data["sq-1M"]
    tool = n1m["tool"]["median"]
    peer = min(n1m[p]["median"] for p in PEERS)
    targets = [
        ("1M cues: no slower than reading the whole file", tool, n1m["floor"]["median"],
         tool <= n1m["floor"]["median"]),
        ("1M cues: at least 20 times as fast as the fastest peer", peer / tool, 20, peer / tool >= 20),
        ("1M cues: peak memory at most twice the file's size",
         n1m["tool"]["rss_kb"] * 1024 / n1m["tool"]["bytes"], 2,
         n1m["tool"]["rss_kb"] * 1024 <= 2 * n1m["tool"]["bytes"]),
        ("ten times the cues (1M against 100k): at most 11 times the time",
         tool / n100k["tool"]["median"], 11, tool / n100k["tool"]["median"] <= 11),
        ("1M cues in one block: at most 1.3 times the time of the normal file",
         sq1m["tool"]["median"] / tool, 1.3, sq1m["tool"]["median"] / tool <= 1.3),
        ("a batch of 500 films: at most 3 times the time of cp", batch["tool"] / batch["cp"], 3,
         batch["tool"] / batch["cp"] <= 3),
        ("the window, 100k cues: at most 10 times the command line's time",
         statistics.median(window["100k"]) / n100k["tool"]["median"], 10,
         statistics.median(window["100k"]) / n100k["tool"]["median"] <= 10),
        ("outputs identical to the kit's reference", 0, 0,
         all(d["tool"]["same"] == "same" for d in data.values())),
        ("the window's 1M output identical to the command line's", 0, 0, window_output == "same"),
    ]
    print()
    for name, value, limit, ok in targets:
        figure = f"{value:.2f} (limit {limit})" if limit else ""
        print(f"{'PASS' if ok else 'FAIL'}  {name}  {figure}")


if __name__ == "__main__":
    main()
