#!/usr/bin/python3
"""The balance report's figures: plays every level with each skill over many
seeds through the autoplay player, prints a Markdown table per skill (pass
rate, mean stars, mean coins per level) and draws a PNG chart of the pass rate
by level and skill with matplotlib (installed on first use of --png, see
DEPENDS).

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
import importlib
import json
import os
import subprocess
import sys
import time

SKILLS = ["slow", "average", "expert"]
COLOURS = {"slow": "#d6604d", "average": "#f0b43c", "expert": "#4393c3"}
DEPENDS = ["python3-matplotlib"]  # Debian packages for the chart, installed by scripts/deps.sh when missing
DEBIAN_PYTHON = "/usr/bin/python3"  # the interpreter they serve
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


def load_pyplot():
    """matplotlib's pyplot on the file-only backend. Its Debian package is installed when missing; it
    serves Debian's own Python, so another interpreter hands the run over to that one."""
    try:
        import matplotlib
    except ImportError:
        deps = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "deps.sh")
        print(f"balance.py: installing {' '.join(DEPENDS)} for the chart", file=sys.stderr)
        subprocess.run(["bash", deps, *DEPENDS], check=False)
        importlib.invalidate_caches()  # the package came after this process started looking
        try:
            import matplotlib
        except ImportError:
            if os.path.exists(DEBIAN_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON):
                os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, os.path.abspath(__file__), *sys.argv[1:]])
            sys.exit(f"balance.py: the chart needs matplotlib (Debian: {' '.join(DEPENDS)})")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt


def chart(plt, rows, path):
    """Grouped bars: per level one bar a skill, height the first-try pass rate."""
    rates = pass_rates(rows)
    whole = {r["skill"] for r in rows if "attempt" in r}
    levels = list(range(1, 11))
    width = 0.8 / len(SKILLS)
    fig, ax = plt.subplots(figsize=(10, 4.6), dpi=100)
    for i, skill in enumerate(SKILLS):
        xs = [level for level in levels if (skill, level) in rates]
        if not xs:
            continue
        label = f"{skill} (whole runs, first tries)" if skill in whole else skill
        ax.bar([x + (i - 1) * width for x in xs], [100 * rates[(skill, x)] for x in xs], width,
               label=label, color=COLOURS[skill])
    ax.set_title("Pass rate by level and skill")
    ax.set_xlabel("Level")
    ax.set_ylabel("Pass rate (%)")
    ax.set_xticks(levels)
    ax.set_ylim(0, 100)
    ax.set_yticks(range(0, 101, 25))
    ax.yaxis.grid(True, color="#cccccc")
    ax.set_axisbelow(True)
    ax.legend(loc="upper center", bbox_to_anchor=(0.5, -0.14), ncol=len(SKILLS), frameon=False)  # below, off the bars
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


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
    plt = load_pyplot() if args.png else None  # before playing, so a missing package stops nothing midway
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
        chart(plt, rows, args.png)


if __name__ == "__main__":
    main()
