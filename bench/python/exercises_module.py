# Three class exercises with the module: an RS cell at four currents; the RS
# f-I curve with its initial and steady rates; CH's bursts and spike times.
import numpy as np
import quillet

# 1. RS at the four currents of the book's figure.
for current in (60, 70, 85, 100):
    r = quillet.run("RS", current=current)
    print(f"RS {current} pA: {r.stats['spikes']} spikes, {r.stats['rate_Hz']:.3f} Hz, "
          f"first at {r.spikes[0]:.3f} ms, mean v {r.v.mean():.3f} mV")

# 2. The f-I curve, initial and steady-state rates, and the rheobase.
curve = quillet.fi("RS", currents=np.arange(0, 401))
rheobase = quillet.rheobase("RS")["rheobase_pA"]
fires = curve["current_pA"][curve["spikes"] > 0][0]
print(f"RS f-I: rheobase {rheobase} pA, fires from {fires:g} pA")
for current in (100, 200, 300, 400):
    row = curve[curve["current_pA"] == current][0]
    print(f"  {current} pA: initial {row['rate_initial_Hz']:.3f} Hz, steady {row['rate_steady_Hz']:.3f} Hz")

# 3. CH: its bursts and spike times.
ch = quillet.run("CH")
print("CH spikes:", " ".join(f"{t:.3f}" for t in ch.spikes))
print(f"CH: {ch.stats['bursts']} bursts of {ch.stats['spikes_per_burst']:.3f} spikes, "
      f"{ch.stats['intraburst_rate_Hz']:.3f} Hz within, peak v {ch.v.max():.3f} mV")
