#!/usr/bin/env python3
"""The balance report's figures: plays every level with each skill over many
seeds through the autoplay player, prints a Markdown table per skill (pass
rate, mean stars, mean coins per level) and draws a PNG chart of the pass rate
by level and skill. Uses only the standard library.

The seeds are split into chunks, each played by its own autoplay process; at
most --jobs processes (3 at most, the machine is shared) run at once.

A skill named in --whole-run plays whole runs instead (from a fresh install,
level after level, replaying a failed level and shopping in the market as its
save grows): its table counts every try, the first tries, the levels passed
within the tries a run allows and the upgrades bought by each level; its bar in
the chart is the first-try pass rate.

    bench/balance.py build/rel/ovenrush --runs 200 --whole-run average --png docs/balance.png [--jsonl out.jsonl]
    bench/balance.py --from out.jsonl --png docs/balance.png     # redraw from saved lines
"""
import argparse
import collections
import concurrent.futures
import json
import struct
import subprocess
import sys
import time
import zlib

SKILLS = ["slow", "average", "expert"]
COLOURS = {"slow": (214, 96, 77), "average": (240, 180, 60), "expert": (67, 147, 195)}
MAX_JOBS = 3
CHUNK = 10  # seeds a process plays (every level once per seed)


def play_chunk(binary, skill, levels, runs, seed, whole):
    cmd = [binary, "--headless", "--autoplay", levels, "--skill", skill, "--runs", str(runs), "--seed", str(seed)]
    if whole:
        cmd.append("--whole-run")
    out = subprocess.run(cmd, capture_output=True, text=True, check=False)
    lines = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    rows = [dict(line, skill=skill) for line in lines if "level" in line]
    problem = None
    if out.returncode != 0:
        problem = f"{skill} seeds {seed}-{seed + runs - 1}: exit {out.returncode}: {out.stderr[-300:]}"
    return rows, problem


def play(binary, skills, levels, runs, seed, jobs, whole_skills):
    """Every (skill, seed chunk) as its own process, `jobs` at a time; rows in skill and seed order."""
    chunks = [(skill, s, min(CHUNK, seed + runs - s)) for skill in skills for s in range(seed, seed + runs, CHUNK)]
    results = {}
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(play_chunk, binary, skill, levels, n, s, skill in whole_skills): (skill, s)
                   for skill, s, n in chunks}
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            rows, problem = future.result()
            results[futures[future]] = rows
            if problem:
                print(problem, file=sys.stderr)
            print(f"[{done}/{len(chunks)}] {time.monotonic() - started:.0f} s", file=sys.stderr)
    return [r for skill, s, _ in chunks for r in results[(skill, s)]]


def group(rows):
    by = collections.defaultdict(list)
    for r in rows:
        by[(r["skill"], r["level"])].append(r)
    return by


def first_tries(rows):
    """Per-level rows as they are; of whole runs only each level's first try."""
    return [r for r in rows if r.get("attempt", 1) == 1]


def per_level_table(skill, by, levels):
    n = min(len(by[(skill, level)]) for level in levels)
    text = [f"### {skill} ({n} seeds a level)\n",
            "| Level | Pass rate | Passed, 3 stars | Mean stars | Mean earnings | Objective | Mean tips "
            "| Mean coins saved | Mean lost |",
            "|---|---|---|---|---|---|---|---|---|"]
    for level in levels:
        rs = by[(skill, level)]
        k = len(rs)

        def mean(field):
            return sum(r.get(field, 0) for r in rs) / k

        three = sum(1 for r in rs if r["passed"] and r["stars"] == 3) / k
        text.append(f"| {level} | {mean('passed'):.0%} | {three:.0%} | {mean('stars'):.2f} "
                    f"| {mean('earnings'):.1f} | {mean('objective'):.0f} | {mean('tips'):.1f} "
                    f"| {mean('coinsSaved'):.1f} | {mean('lost'):.2f} |")
    return text


def whole_run_table(skill, by, levels):
    runs = len({r["seed"] for level in levels for r in by[(skill, level)]})
    text = [f"### {skill}, whole runs ({runs} runs)\n",
            "| Level | Runs reaching it | First try passed | Passed within the tries | Tries | Pass rate, every try "
            "| Passed, 3 stars | Mean earnings | Objective | Mean tips | Mean coins saved after | Upgrades owned "
            "| Extra customer watched |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    bought = collections.defaultdict(int)  # (seed, level): upgrades bought in that run up to that level
    for level in levels:
        for r in by[(skill, level)]:
            bought[r["seed"]] += len(r.get("bought", []))
            if r.get("attempt", 1) == 1:
                bought[(r["seed"], level)] = bought[r["seed"]]
    for level in levels:
        rs = by[(skill, level)]
        first = [r for r in rs if r.get("attempt", 1) == 1]
        reached = len(first)
        if not reached:
            continue
        passed_runs = len({r["seed"] for r in rs if r["passed"]})
        k = len(rs)

        def mean(field):
            return sum(r.get(field, 0) for r in rs) / k

        three = sum(1 for r in rs if r["passed"] and r["stars"] == 3) / k
        owned = sum(bought[(r["seed"], level)] for r in first) / reached
        watched = sum(1 for r in rs if r.get("offer") == "watched")
        text.append(f"| {level} | {reached} | {sum(r['passed'] for r in first) / reached:.0%} "
                    f"| {passed_runs / reached:.0%} | {k} | {mean('passed'):.0%} | {three:.0%} "
                    f"| {mean('earnings'):.1f} | {mean('objective'):.0f} | {mean('tips'):.1f} "
                    f"| {mean('coinsSaved'):.1f} | {owned:.1f} | {watched} |")
    return text


def tables(rows):
    by = group(rows)
    text = []
    for skill in SKILLS:
        levels = sorted({level for s, level in by if s == skill})
        if not levels:
            continue
        whole = any("attempt" in r for level in levels for r in by[(skill, level)])
        text += whole_run_table(skill, by, levels) if whole else per_level_table(skill, by, levels)
        text.append("")
    return "\n".join(text)


def pass_rates(rows):
    return {key: sum(1 for r in rs if r["passed"]) / len(rs) for key, rs in group(first_tries(rows)).items()}


# A 3 x 5 bitmap font for the chart's labels: each glyph is five rows of three bits.
FONT = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", "%": "101001010100101", " ": "000000000000000",
    "a": "000011101101011", "b": "100110101101110", "e": "000111111100111", "g": "000111101011110",
    "l": "110010010010111", "o": "000111101101111", "p": "000110101110100", "r": "000101110100100",
    "s": "000011110001110", "t": "010111010010011", "v": "000101101101010", "w": "000101101111101",
    "x": "000101010101101", "h": "100100111101101", "n": "000110101101101", "u": "000101101101111", "y": "000101011001110", "L": "100100100100111", "P": "110101110100100",
}


def text_at(img, x, y, text, colour=(0, 0, 0), scale=2):
    """Draws `text` with its top left corner at (x, y), each font pixel `scale` wide."""
    for ch in text:
        glyph = FONT.get(ch, FONT[" "])
        for row in range(5):
            for col in range(3):
                if glyph[row * 3 + col] == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            py, px = y + row * scale + dy, x + col * scale + dx
                            if 0 <= py < len(img) and 0 <= px < len(img[0]):
                                img[py][px] = colour
        x += 4 * scale


def text_width(text, scale=2):
    return len(text) * 4 * scale - scale


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def chart(rows, path):
    """Grouped bars: per level one bar a skill, height the pass rate; grid lines and labels every 25 %."""
    rates = pass_rates(rows)
    width, height, left, bottom, top, right = 860, 400, 60, 50, 50, 20
    img = [[(255, 255, 255)] * width for _ in range(height)]
    plot_h = height - bottom - top
    text_at(img, left, 12, "Pass rate by level")
    for q in range(5):  # grid lines at 0, 25, 50, 75, 100 %
        y = height - bottom - int(plot_h * q / 4)
        for x in range(left, width - right):
            img[y][x] = (200, 200, 200) if q else (0, 0, 0)
        label = f"{q * 25}%"
        text_at(img, left - 8 - text_width(label), y - 5, label)
    group_w = (width - left - right) // 10
    bar = (group_w - 12) // len(SKILLS)
    for level in range(1, 11):
        x0 = left + 6 + (level - 1) * group_w
        for i, skill in enumerate(SKILLS):
            rate = rates.get((skill, level))
            if rate is None:
                continue
            h = int(plot_h * rate)
            for y in range(height - bottom - h, height - bottom):
                for x in range(x0 + i * bar, x0 + (i + 1) * bar - 1):
                    img[y][x] = COLOURS[skill]
        label = str(level)
        text_at(img, x0 + (bar * len(SKILLS) - text_width(label)) // 2, height - bottom + 8, label)
    text_at(img, left + (width - left - right - text_width("Level")) // 2, height - bottom + 30, "Level")
    # legend, top right: a square and the name of each skill (whole runs marked, their first tries drawn)
    whole = {r["skill"] for r in rows if "attempt" in r}
    x = width - right
    for skill in reversed(SKILLS):
        label = f"{skill} whole runs" if skill in whole else skill
        x -= text_width(label) + 36
        for y in range(12, 24):
            for dx in range(12):
                img[y][x + dx] = COLOURS[skill]
        text_at(img, x + 18, 13, label)
    write_png(path, width, height, img)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?")
    ap.add_argument("--runs", type=int, default=20, help="seeds a level per skill")
    ap.add_argument("--seed", type=int, default=1, help="first seed")
    ap.add_argument("--levels", default="1-10")
    ap.add_argument("--skills", default=",".join(SKILLS))
    ap.add_argument("--whole-run", default="", help="skills that play whole runs (e.g. average)")
    ap.add_argument("--jobs", type=int, default=MAX_JOBS, help=f"processes at once (at most {MAX_JOBS})")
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
        skills = [s for s in args.skills.split(",") if s]
        whole_skills = [s for s in args.whole_run.split(",") if s]
        unknown = [s for s in skills + whole_skills if s not in SKILLS]
        if unknown:
            ap.error(f"unknown skill {unknown[0]!r} (slow, average or expert)")
        if args.runs < 1:
            ap.error("--runs must be at least 1")
        jobs = max(1, min(args.jobs, MAX_JOBS))
        rows = play(args.binary, skills, args.levels, args.runs, args.seed, jobs, whole_skills)
    if args.jsonl:
        with open(args.jsonl, "w") as f:
            f.writelines(json.dumps(r) + "\n" for r in rows)
    print(tables(rows))
    if args.png:
        chart(rows, args.png)


if __name__ == "__main__":
    main()
