#!/usr/bin/env python3
"""The balance report's figures: plays every level with each skill over many
seeds through the autoplay player, prints a Markdown table per skill (pass
rate, mean stars, mean earnings and objective, customers lost) and draws a
PNG chart of the pass rate by level and skill. Uses only the standard library.

    bench/balance.py build/rel/ovenrush --runs 200 --png docs/balance.png [--jsonl out.jsonl]
    bench/balance.py --from out.jsonl --png docs/balance.png     # redraw from saved lines
"""
import argparse
import collections
import json
import struct
import subprocess
import sys
import zlib

SKILLS = ["slow", "average", "expert"]
COLOURS = {"slow": (214, 96, 77), "average": (240, 180, 60), "expert": (67, 147, 195)}


def play(binary, skill, runs, seed):
    out = subprocess.run([binary, "--headless", "--autoplay", "1-10", "--skill", skill, "--runs", str(runs),
                          "--seed", str(seed)], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        print(f"{skill}: exit {out.returncode}: {out.stderr[-300:]}", file=sys.stderr)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    for line in lines:
        line["skill"] = skill
    return [line for line in lines if "level" in line]


def tables(rows):
    by = collections.defaultdict(list)
    for r in rows:
        by[(r["skill"], r["level"])].append(r)
    text = []
    for skill in SKILLS:
        levels = sorted(level for s, level in by if s == skill)
        if not levels:
            continue
        n = len(by[(skill, levels[0])])
        text.append(f"### {skill} ({n} seeds a level)\n")
        text.append("| Level | Pass rate | Mean stars | 3 stars | Mean earnings | Objective | Mean tips | Mean lost |")
        text.append("|---|---|---|---|---|---|---|---|")
        for level in levels:
            rs = by[(skill, level)]
            k = len(rs)
            mean = lambda f: sum(r[f] for r in rs) / k  # noqa: E731
            three = sum(1 for r in rs if r["stars"] == 3) / k
            text.append(f"| {level} | {mean('passed'):.0%} | {mean('stars'):.2f} | {three:.0%} | {mean('earnings'):.1f} "
                        f"| {mean('objective'):.0f} | {mean('tips'):.1f} | {mean('lost'):.2f} |")
        text.append("")
    return "\n".join(text)


def pass_rates(rows):
    by = collections.defaultdict(list)
    for r in rows:
        by[(r["skill"], r["level"])].append(1 if r["passed"] else 0)
    return {key: sum(v) / len(v) for key, v in by.items()}


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def chart(rows, path):
    """Grouped bars: per level one bar a skill, height the pass rate; grid lines at 25 %."""
    rates = pass_rates(rows)
    width, height, left, bottom, top = 820, 360, 40, 30, 20
    img = [[(255, 255, 255)] * width for _ in range(height)]
    plot_h = height - bottom - top
    for q in range(5):  # grid lines at 0, 25, 50, 75, 100 %
        y = height - bottom - int(plot_h * q / 4)
        for x in range(left, width - 10):
            img[y][x] = (200, 200, 200) if q else (0, 0, 0)
    group = (width - left - 20) // 10
    bar = (group - 12) // len(SKILLS)
    for level in range(1, 11):
        x0 = left + 6 + (level - 1) * group
        for i, skill in enumerate(SKILLS):
            rate = rates.get((skill, level))
            if rate is None:
                continue
            h = int(plot_h * rate)
            for y in range(height - bottom - h, height - bottom):
                for x in range(x0 + i * bar, x0 + (i + 1) * bar - 1):
                    img[y][x] = COLOURS[skill]
        # level marks under the axis: `level` short ticks
        for t in range(level):
            x = x0 + 2 + t * 4
            for y in range(height - bottom + 6, height - bottom + 14):
                img[y][x] = (0, 0, 0)
    # legend: a square per skill, in order slow, average, expert, top left
    for i, skill in enumerate(SKILLS):
        for y in range(4, 14):
            for x in range(left + 10 + i * 30, left + 20 + i * 30):
                img[y][x] = COLOURS[skill]
    write_png(path, width, height, img)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?")
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--png")
    ap.add_argument("--jsonl", help="also keep the level lines here")
    ap.add_argument("--from", dest="source", help="read level lines from this file instead of playing")
    args = ap.parse_args()
    if args.source:
        with open(args.source) as f:
            rows = [json.loads(line) for line in f if line.strip()]
    else:
        if not args.binary:
            ap.error("the game binary is needed unless --from is given")
        rows = [r for skill in SKILLS for r in play(args.binary, skill, args.runs, args.seed)]
    if args.jsonl:
        with open(args.jsonl, "w") as f:
            f.writelines(json.dumps(r) + "\n" for r in rows)
    print(tables(rows))
    if args.png:
        chart(rows, args.png)


if __name__ == "__main__":
    main()
