# The same three exercises by running quillet-trace and reading its output:
# a process per output, CSV and spike lists parsed by hand, and its exit
# status turned into a message.
import csv
import io
import os
import subprocess
import sys

import numpy as np

TRACE = os.environ.get("QUILLET_TRACE", "quillet-trace")


def trace(*args):
    try:
        done = subprocess.run([TRACE, *map(str, args)], capture_output=True, text=True, check=True)
    except subprocess.CalledProcessError as e:
        sys.exit(f"quillet-trace failed ({e.returncode}): {e.stderr.strip()}")
    return done.stdout


def table(text):
    rows = list(csv.DictReader(io.StringIO(text)))
    return {k: np.array([float(r[k]) if r[k] != "" else np.nan for r in rows]) for k in rows[0]}


def spike_times(text):
    return np.array([float(t) for t in text.splitlines()[-1].split(":", 1)[1].split()])


# 1. RS at the four currents of the book's figure: a process for the rows,
# one for the spike times, one for the statistics, for each current.
for current in (60, 70, 85, 100):
    rows = table(trace("--preset", "RS", "--current", current, "--csv"))
    spikes = spike_times(trace("--preset", "RS", "--current", current, "--spike-lines"))
    stats = table(trace("--preset", "RS", "--current", current, "--stats"))
    print(f"RS {current} pA: {int(stats['spikes'][0])} spikes, {stats['rate_Hz'][0]:.3f} Hz, "
          f"first at {spikes[0]:.3f} ms, mean v {rows['v_mV'].mean():.3f} mV")

# 2. The f-I curve, initial and steady-state rates, and the rheobase.
curve = table(trace("--preset", "RS", "--fi", "0:400:1"))
rheobase = float(list(csv.DictReader(io.StringIO(trace("--preset", "RS", "--rheobase"))))[0]["rheobase_pA"])
fires = curve["current_pA"][curve["spikes"] > 0][0]
print(f"RS f-I: rheobase {rheobase} pA, fires from {fires:g} pA")
for current in (100, 200, 300, 400):
    i = np.flatnonzero(curve["current_pA"] == current)[0]
    print(f"  {current} pA: initial {curve['rate_initial_Hz'][i]:.3f} Hz, "
          f"steady {curve['rate_steady_Hz'][i]:.3f} Hz")

# 3. CH: its bursts and spike times.
rows = table(trace("--preset", "CH", "--csv"))
spikes = spike_times(trace("--preset", "CH", "--spike-lines"))
stats = table(trace("--preset", "CH", "--stats"))
print("CH spikes:", " ".join(f"{t:.3f}" for t in spikes))
print(f"CH: {int(stats['bursts'][0])} bursts of {stats['spikes_per_burst'][0]:.3f} spikes, "
      f"{stats['intraburst_rate_Hz'][0]:.3f} Hz within, peak v {rows['v_mV'].max():.3f} mV")
