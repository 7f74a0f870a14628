#!/usr/bin/env python3
"""Resident size of the game over long play: a Release build's executable plays MATCHES autoplay matches
back to back (headless, the bot at the controls) and the resident set is read at the start of every match.

    bench/long_play/long_play_memory.py [--matches 126] [--exe build/release/app/mothership] [--every 10]

Prints the resident size at the start of match 1, 10 and the last one, and the growth after the tenth
(the first matches fill caches that then stay: art drawn on first use, the mixer's buffers). Exit 1 when
that growth is over --limit-mb (1 MB)."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MATCH_START = re.compile(rb"^Scene SampleScene loaded", re.M)
# Far more frames than the matches need: the run is stopped once the last one has started and settled.
FRAMES_PER_MATCH_AT_MOST = 40000


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--matches", type=int, default=126)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/release/app/mothership"))
    ap.add_argument("--every", type=int, default=10, help="print every Nth match")
    ap.add_argument("--scene", default="SampleScene",
                    help="where the run starts: SampleScene (matches back to back) or StartMenu (its DEMO show)")
    ap.add_argument("--limit-mb", type=float, default=1.0)
    ap.add_argument("--draw", action="store_true",
                    help="draw every frame (a window; SDL's renderer under SDL_VIDEODRIVER=dummy): far slower")
    args = ap.parse_args()

    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    with tempfile.TemporaryDirectory(prefix="mothership-long-play-") as tmp:
        log = os.path.join(tmp, "run.log")
        cmd = [args.exe, "--scene", args.scene, "--autoplay", "--data-dir", os.path.join(tmp, "data"),
               "--frames", str(FRAMES_PER_MATCH_AT_MOST * (args.matches + 1)), "--log", log]
        # Frames of 1/60 s either way: a window otherwise runs on the clock.
        cmd += ["--dt", "0.0166667"] if args.draw else ["--headless"]
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        samples = []  # resident kB at the start of each match, read a moment after its load line
        start = time.time()
        started, tail, reader = 0, b"", None
        try:
            while proc.poll() is None and len(samples) < args.matches:
                time.sleep(0.05)
                if reader is None:
                    if not os.path.exists(log):
                        continue
                    reader = open(log, "rb")
                # Only the lines written since the last look, the last partial line kept for the next.
                chunk = tail + reader.read()
                cut = chunk.rfind(b"\n") + 1
                started += len(MATCH_START.findall(chunk[:cut]))
                tail = chunk[cut:]
                while len(samples) < started:
                    samples.append(rss_kb(proc.pid))
                    n = len(samples)
                    if n == 1 or n % args.every == 0:
                        print(f"match {n:4d}: {samples[-1] / 1024:7.2f} MB resident", flush=True)
        finally:
            proc.kill()
            proc.wait()
            if reader:
                reader.close()
        with open(log, "rb") as f:
            errors = [line for line in f.read().decode("utf-8", "replace").splitlines() if "rror" in line]
    took = time.time() - start
    if len(samples) < args.matches:
        print(f"only {len(samples)} of {args.matches} matches started", file=sys.stderr)
        return 2
    last = args.matches
    # Growth is counted from the tenth match (from the last, in a run of fewer).
    settled = min(10, last)
    tenth, final = samples[settled - 1], samples[last - 1]
    growth = (final - tenth) / 1024
    print(f"{last} matches in {took:.0f} s: {samples[0] / 1024:.2f} MB at match 1, {tenth / 1024:.2f} MB at match "
          f"{settled}, {final / 1024:.2f} MB at match {last}: {growth:+.2f} MB after it (limit {args.limit_mb} MB)")
    for line in errors[:5]:
        print("log: " + line)
    return 0 if growth <= args.limit_mb else 1


if __name__ == "__main__":
    sys.exit(main())
