#!/usr/bin/env python3
"""Soak: the autoplay player plays many levels in one process while the
resident memory (VmRSS) is sampled after every level, read from /proc as
each level's JSON line arrives. Prints the growth from the 10th level to the
last; leaked elements, routines or delayed calls show up as growth.

    bench/soak.py build/rel/ovenrush [--levels 1000] [--skill expert]
    bench/soak.py build/test-asan/ovenrush --levels 100      # sanitizer build: a shorter run
"""
import argparse
import subprocess
import sys


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--levels", type=int, default=1000)
    ap.add_argument("--skill", default="expert")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    runs = max(1, (args.levels + 9) // 10)
    proc = subprocess.Popen([args.binary, "--headless", "--autoplay", "1-10", "--skill", args.skill, "--runs",
                             str(runs), "--seed", str(args.seed)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    samples = []
    for line in proc.stdout:
        if line.startswith('{"level"'):
            samples.append(rss_kib(proc.pid))
            if len(samples) >= args.levels:
                break
    proc.stdout.close()
    proc.terminate()
    status = proc.wait()
    if len(samples) < 10:
        print(f"only {len(samples)} levels played (exit {status})", file=sys.stderr)
        return 1
    growth = samples[-1] - samples[9]
    print(f"levels {len(samples)}  rss level 10 {samples[9]} KiB  last {samples[-1]} KiB  "
          f"max {max(samples)} KiB  growth {growth} KiB ({growth / 1024:.2f} MiB)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
