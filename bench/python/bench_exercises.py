"""The three class exercises (an RS cell at four currents, the RS f-I curve
with its initial and steady rates, CH's bursts and spike times) from a cold
interpreter, with the module (exercises_module.py) against running
quillet-trace and reading its output (exercises_subprocess.py). The two
scripts alternate, whole processes, and the ratio is taken pair by pair;
both must print the same results. Also prints each script's lines of code.

    /usr/bin/python3 bench/python/bench_exercises.py [BUILD_DIR] [--runs N]"""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import time

here = pathlib.Path(__file__).resolve().parent
parser = argparse.ArgumentParser()
parser.add_argument("build", nargs="?", default=here.parents[1] / "build")
parser.add_argument("--runs", type=int, default=7)
options = parser.parse_args()
build = pathlib.Path(options.build).resolve()
env = dict(os.environ, PYTHONPATH=str(build / "python"), QUILLET_TRACE=str(build / "bin" / "quillet-trace"))
scripts = {"module": here / "exercises_module.py", "subprocess": here / "exercises_subprocess.py"}


def cold(script):
    wall = time.perf_counter()
    out = subprocess.run([sys.executable, script], capture_output=True, text=True, check=True, env=env).stdout
    return time.perf_counter() - wall, out


def lines_of_code(script):
    """Lines that are neither blank nor comments: before the first exercise
    (imports, helpers), then in each exercise (from its "# 1." comment)."""
    counts = [0]
    for line in script.read_text().splitlines():
        if line.startswith(("# 1.", "# 2.", "# 3.")):
            counts.append(0)
        elif line.strip() and not line.strip().startswith("#"):
            counts[-1] += 1
    return counts


outputs = {name: cold(script)[1] for name, script in scripts.items()}
assert outputs["module"] == outputs["subprocess"], "the two ways disagree"
pairs = [(cold(scripts["module"])[0], cold(scripts["subprocess"])[0]) for _ in range(options.runs)]
print(f"three exercises from a cold interpreter; {options.runs} pairs, medians")
print("             time    lines of code: all  set-up  ex. 1  ex. 2  ex. 3")
for name, times in zip(scripts, zip(*pairs)):
    lines = lines_of_code(scripts[name])
    print(f"  {name:10} {statistics.median(times):6.3f} s {sum(lines):17d} " + "".join(f"{n:7d}" for n in lines))
print(f"  module / subprocess, time: {statistics.median(m / s for m, s in pairs):.2f}")
