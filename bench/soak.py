#!/usr/bin/env python3
"""Soak: the autoplay player plays whole runs of levels 1-10 again and again
in ONE process and ONE world (`--whole-run --one-world`: the first run from
a fresh install, the later ones replaying the levels on the grown save),
while the resident memory (VmRSS) is sampled from /proc as each level's JSON
line arrives, and the world's elements and pending delayed calls are read after
each run. Prints the memory at each tenth of the levels and the growth from the 10th
level to the last; leaked elements, routines, delayed calls or caches show up
as growth. The process ends normally (asked to stop once the levels are
played), so a sanitizer build reports its leaks at exit (the script then
fails).

    bench/soak.py build/test-relwithdebinfo/ovenrush                 # 1,000 levels
    bench/soak.py build/test-sanitize/ovenrush --levels 100          # ASan + leak check at exit
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import time


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--levels", type=int, default=1000, help="levels to play, at least 20 (whole runs of 10)")
    ap.add_argument("--skill", default="expert")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    if args.levels < 20:
        ap.error("--levels must be at least 20")
    # Enough runs for the levels even when runs stop early (a slow player);
    # once the levels are played the game is asked to stop (SIGTERM): it ends
    # before its next level, prints its summary and exits, so that a sanitizer
    # build still checks for leaks at exit.
    runs = args.levels
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    cmd = [args.binary, "--headless", "--autoplay", "1-10", "--whole-run", "--one-world", "--runs", str(runs),
           "--skill", args.skill, "--seed", str(args.seed)]
    started = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    samples = []
    worlds = []  # what the world holds after each run: elements and pending delayed calls
    passed = 0
    summary = ""
    for line in proc.stdout:
        if line.startswith('{"level"'):
            if len(samples) < args.levels:
                rss = rss_kib(proc.pid)
                if rss:  # 0: the process has already gone
                    samples.append(rss)
                passed += '"passed":true' in line
                if len(samples) == args.levels:
                    proc.send_signal(signal.SIGTERM)
        elif line.startswith('{"run"') and '"elements"' in line:
            worlds.append(json.loads(line))
        elif line.startswith('{"summary"'):
            summary = line.strip()
    err = proc.stderr.read()
    status = proc.wait()
    seconds = time.monotonic() - started
    if status not in (0, 128 + signal.SIGTERM) or len(samples) < 10:
        print(f"soak: exit {status} after {len(samples)} levels", file=sys.stderr)
        print(err[-4000:], file=sys.stderr)
        return 1
    marks = sorted({9, len(samples) - 1} | {len(samples) * k // 10 - 1 for k in range(1, 10)})
    print("rss by level: " + ", ".join(f"{i + 1}: {samples[i]} KiB" for i in marks))
    growth = samples[-1] - samples[9]
    print(f"levels {len(samples)} ({passed} passed) in {seconds:.1f} s; rss level 10 {samples[9]} KiB, "
          f"last {samples[-1]} KiB, max {max(samples)} KiB; growth {growth} KiB ({growth / 1024:.2f} MiB)")
    if worlds:
        first, last = worlds[0], worlds[-1]
        print(f"after run 1: {first['elements']} elements, {first['pendingCalls']} pending calls; after run "
              f"{last['run']}: {last['elements']} elements, {last['pendingCalls']} pending calls; "
              f"most elements {max(w['elements'] for w in worlds)}")
    print(summary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
