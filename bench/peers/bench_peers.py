"""Quillet against its peers, Brian2 (Debian's python3-brian) and NEURON
(python3-neuron, with izh.mod beside this file, the simple model written from
the book's equations), on three jobs of RS (Izhikevich 2007, chapter 8):

  sweep  one sweep of 1 s at 90 pA, from rest
  fi     an f-I curve of 100 currents, 0 to 495 pA, sweeps of 1 s
  noise  60 s under noise:60:20:5, the same held values in all three

Each peer runs at the coarsest step of 0.01, 0.005, 0.002, 0.001, 0.0005
and 0.0002 ms at which every spike lies within 0.01 ms of the converged
solution (Quillet at tolerance 1e-13) and no spike is missing; Quillet at
its defaults, on one job. Times are each simulation's own, in the process,
after a warm-up on the job's first thousandth (Brian2's code is compiled
then); the ratios are the peer's time over Quillet's. A peer that no step
brings within the bound shows "none", its worst error and time at the
finest step it ran and the ratio as a lower bound ("> N": it would need a
finer step, which takes longer), and a line lists each step's worst error.

Before a full run at a step, the job's first thousandth and hundredth are
timed: a run foreseen to take longer than --budget seconds is not made,
and a line says so with its time, extrapolated along the line through the
two (a peer's time grows with the steps it takes, 6 to 300 million on the
noisy job). The default keeps the whole bench within half an hour here;
--budget 1500 runs Brian2's noisy job at every step too (some 30 minutes
more).

    /usr/bin/python3 bench/peers/bench_peers.py [BUILD_DIR] [--jobs sweep,fi,noise]
        [--peers Brian2,NEURON] [--steps 0.001,0.0005] [--budget SECONDS]

Needs python3-brian, cython3, python3-neuron and neuron-dev (nrnivmodl; its
makefile is looked for in /usr/lib/nrn, where Debian puts it)."""

import argparse
import math
import pathlib
import shutil
import subprocess
import sys
import time

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
parser = argparse.ArgumentParser()
parser.add_argument("build", nargs="?", default=HERE.parents[1] / "build")
parser.add_argument("--jobs", default="sweep,fi,noise")
parser.add_argument("--peers", default="Brian2,NEURON")
parser.add_argument("--steps", help="the steps to try, ms, coarsest first (default 0.01 down to 0.0002)")
parser.add_argument("--budget", type=float, default=400, help="the longest full run to make, seconds (default 400)")
options = parser.parse_args()
sys.path.insert(0, str(pathlib.Path(options.build) / "python"))
import quillet  # noqa: E402

RS = dict(C=100.0, k=0.7, vr=-60.0, vt=-40.0, a=0.03, b=-2.0, c=-50.0, d=100.0, vpeak=35.0)
STEPS = [0.01, 0.005, 0.002, 0.001, 0.0005, 0.0002]
BOUND = 0.01  # ms
NOISE = "noise:60:20:5"


class Job:
    def __init__(self, name, T, currents=None, noise=False):
        self.name, self.T, self.currents, self.noise = name, T, currents, noise
        self.held = None
        if noise:
            # The held values on their 0.01 ms grid, as Quillet draws them.
            rows = quillet.run("RS", stimulus=NOISE, T=T, dt=0.01)
            self.held = np.asarray(rows.I)

    def piece(self, fraction):
        """The job's first fraction: the same neurons, current and held values."""
        piece = Job.__new__(Job)
        piece.__dict__.update(self.__dict__, T=self.T * fraction)
        return piece

    def quillet(self, tol=None):
        """The spikes of each neuron, and the simulation's seconds."""
        keywords = {} if tol is None else {"tol": tol}
        start = time.perf_counter()
        if self.noise:
            spikes = [np.asarray(quillet.run("RS", stimulus=NOISE, T=self.T, **keywords).spikes)]
        elif len(self.currents) == 1:
            spikes = [np.asarray(quillet.run("RS", current=self.currents[0], T=self.T, **keywords).spikes)]
        else:
            quillet.fi("RS", currents=self.currents, T=self.T, jobs=1, **keywords)
            seconds = time.perf_counter() - start
            spikes = [np.asarray(quillet.run("RS", current=i, T=self.T, **keywords).spikes) for i in self.currents]
            return spikes, seconds
        return spikes, time.perf_counter() - start


def brian(job, dt):
    import brian2 as b2
    b2.prefs.codegen.target = "cython"
    b2.start_scope()
    b2.defaultclock.dt = dt * b2.ms
    u = b2.units
    p = {"C": RS["C"] * u.pF, "k": RS["k"] * u.nS / u.mV, "vr": RS["vr"] * u.mV, "vt": RS["vt"] * u.mV,
         "a": RS["a"] / u.ms, "b": RS["b"] * u.nS, "c": RS["c"] * u.mV, "d": RS["d"] * u.pA,
         "vpeak": RS["vpeak"] * u.mV}
    # Read once at each step's start, I is the held value over the whole
    # step (a hold is a whole number of steps). Read in the equations, rk4's
    # later stages would read it at t + dt/2 and t + dt, on a hold's last
    # step the next hold's value: the current 5/6 of a step early.
    current = "I = Inoise(t) : amp (constant over dt)" if job.noise else "I : amp"
    if job.noise:
        # Named, as the group and monitor: a name is part of the generated
        # code, and a new one (timedarray_1, ...) would compile it anew in the
        # timed run.
        p["Inoise"] = b2.TimedArray(job.held * u.pA, dt=0.01 * b2.ms, name="Inoise")
    eqs = f"""dv/dt = (k*(v-vr)*(v-vt) - u + I)/C : volt
              du/dt = a*(b*(v-vr) - u) : amp
              {current}"""
    n = 1 if job.noise else len(job.currents)
    g = b2.NeuronGroup(n, eqs, threshold="v >= vpeak", reset="v = c; u += d", method="rk4", namespace=p, name="cell")
    g.v = p["vr"]
    g.u = 0 * u.pA
    if not job.noise:
        g.I = np.asarray(job.currents) * u.pA
    monitor = b2.SpikeMonitor(g, name="spikes")
    net = b2.Network(g, monitor)
    start = time.perf_counter()
    net.run(job.T * b2.ms)
    seconds = time.perf_counter() - start
    trains = monitor.spike_trains()
    return [np.asarray(trains[i] / b2.ms) for i in range(n)], seconds


_neuron = None


def neuron(job, dt):
    global _neuron
    if _neuron is None:
        from neuron import h
        build = pathlib.Path(options.build) / "bench-peers-neuron"
        shutil.rmtree(build, ignore_errors=True)
        build.mkdir(parents=True)
        shutil.copy(HERE / "izh.mod", build)
        # nrnivmodl writes its sources; Debian's makefile lies in /usr/lib/nrn.
        subprocess.run(["nrnivmodl"], cwd=build, capture_output=True)
        subprocess.run(["make", "-f", "/usr/lib/nrn/nrnmech_makefile", "ROOT=/usr", "MODOBJFILES= ./izh.o",
                        "UserLDFLAGS=-L/usr/lib/nrn -Wl,-rpath,/usr/lib/nrn", "UserINCFLAGS=", "LinkCoreNEURON=false",
                        "mech_lib_shared"], cwd=build / "x86_64", check=True, capture_output=True)
        h.nrn_load_dll(str(build / "x86_64" / "libnrnmech.so"))
        h.load_file("stdrun.hoc")
        _neuron = h
    h = _neuron
    h.secondorder = 2  # Crank-Nicolson: second order in dt
    n = 1 if job.noise else len(job.currents)
    cells, recorders, keep = [], [], []
    for i in range(n):
        s = h.Section(name=f"cell{i}")
        s.L = s.diam = math.sqrt(1e4 / math.pi)  # 1e4 um2 at 1 uF/cm2: C = 100 pF
        s.cm = 1
        cell = h.Izh(s(0.5))
        for name, value in RS.items():
            if name != "C":
                setattr(cell, name, value)
        times = h.Vector()
        con = h.NetCon(cell, None)
        con.record(times)
        if job.noise:
            # A discrete play: y[k] is delivered as an event at k 0.01 ms, at
            # the start of the step from there, and holds through the hold.
            # (play(ref, tvec, 1) would interpolate between the values.)
            played = h.Vector(job.held)
            played.play(cell._ref_I, 0.01)
            keep.append(played)
        else:
            cell.I = job.currents[i]
        cells.append((s, cell, con))
        recorders.append(times)
    h.dt = dt
    h.steps_per_ms = 1 / dt
    h.finitialize(RS["vr"])
    start = time.perf_counter()
    run_to(h, job.T, dt)
    seconds = time.perf_counter() - start
    return [np.array(r.to_python()) for r in recorders], seconds


def run_to(h, T, dt):
    """Runs NEURON to T ms, its clock set to the steps taken every 100 ms.
    NEURON adds dt to t on every step, and the rounding, up to half a step
    within 60 s at 0.0005 and 0.0002 ms, would deliver the held values (and
    date the spikes) a step off."""
    steps, end = 0, 0.0
    while end < T:
        end = min(T, end + 100)
        before = h.t
        h.continuerun(end)
        steps += round((h.t - before) / dt)
        h.t = steps * dt


def rk4_spikes(current, T, per_hold=2):
    """A solution apart from Quillet's, to check the converged one: classical
    RK4 at 0.01 / per_hold ms on each 0.01 ms hold's constant current (a
    function of the hold's index), each crossing of vpeak located by
    bisection on the step and the reset made there. Plain Python: seconds
    for each second simulated."""
    C, k, vr, vt, a, b, c, d, vpeak = (RS[x] for x in ("C", "k", "vr", "vt", "a", "b", "c", "d", "vpeak"))

    def step(v, u, i, h):
        def f(v, u):
            return (k * (v - vr) * (v - vt) - u + i) / C, a * (b * (v - vr) - u)
        a1, b1 = f(v, u)
        a2, b2 = f(v + h / 2 * a1, u + h / 2 * b1)
        a3, b3 = f(v + h / 2 * a2, u + h / 2 * b2)
        a4, b4 = f(v + h * a3, u + h * b3)
        return v + h / 6 * (a1 + 2 * a2 + 2 * a3 + a4), u + h / 6 * (b1 + 2 * b2 + 2 * b3 + b4)

    h = 0.01 / per_hold
    v, u, spikes = vr, 0.0, []
    for hold in range(round(T / 0.01)):
        i = current(hold)
        for j in range(per_hold):
            v0, u0 = v, u
            v, u = step(v0, u0, i, h)
            if v >= vpeak:
                lo, hi = 0.0, h
                for _ in range(60):
                    mid = (lo + hi) / 2
                    lo, hi = (lo, mid) if step(v0, u0, i, mid)[0] >= vpeak else (mid, hi)
                spikes.append(hold * 0.01 + j * h + hi)
                v, u = step(c, step(v0, u0, i, hi)[1] + d, i, h - hi)
    return np.array(spikes)


def check_converged(job, converged):
    """How far the converged solution lies from RK4's over a job of one
    neuron, at two and four steps a hold."""
    T = job.T
    current = (lambda n: job.held[n]) if job.noise else (lambda n: job.currents[0])
    ours = converged[0][converged[0] < T - 0.01]
    errors = []
    for per_hold in (2, 4):
        theirs = rk4_spikes(current, T, per_hold)
        theirs = theirs[theirs < T - 0.01]
        errors.append(math.inf if len(theirs) != len(ours) else np.max(np.abs(theirs - ours), initial=0))
    return f"{'':34}   converged against RK4 with located resets, {len(ours)} spikes in {T:g} ms: " \
        f"{errors[0]:.2g} ms at 0.005 ms, {errors[1]:.2g} at 0.0025"


def worst(spikes, converged):
    """The largest distance of a spike from its converged time, ms; infinite
    when a spike is missing or extra."""
    if len(spikes) != len(converged) or any(len(a) != len(b) for a, b in zip(spikes, converged)):
        return math.inf
    errors = [np.max(np.abs(a - b)) for a, b in zip(spikes, converged) if len(a)]
    return max(errors, default=0.0)


def at_needed_step(peer, job, converged):
    """Each step tried, coarsest first, up to the first within the bound:
    (step, worst error, seconds, whether it ran); a step not run has no
    error and its seconds foreseen from two pieces of the job."""
    tried = []
    for dt in [float(x) for x in options.steps.split(",")] if options.steps else STEPS:
        peer(job.piece(0.001), dt)  # warm-up (Brian2 compiles here)
        # A line through the times of two pieces, for a run's fixed cost.
        short, long = peer(job.piece(0.001), dt)[1], peer(job.piece(0.01), dt)[1]
        foreseen = long + (long - short) * (1 - 0.01) / (0.01 - 0.001)
        if foreseen > options.budget:
            tried.append((dt, None, foreseen, False))
            continue
        spikes, seconds = peer(job, dt)
        tried.append((dt, worst(spikes, converged), seconds, True))
        if tried[-1][1] <= BOUND:
            break
    return tried


def peer_lines(name, tried, base):
    """The peer's row, and for one that no step brought within the bound, a
    line of each step's worst error (or foreseen time, for a step not run)."""
    ran = [t for t in tried if t[3]]
    if ran and ran[-1][1] <= BOUND:
        dt, error, seconds, _ = ran[-1]
        yield f"{'':34} {name:8} {dt:>8g} {error:10.2g} {seconds:9.4g} {seconds / base:8.1f}"
        return
    if ran:
        dt, error, seconds, _ = ran[-1]
        yield f"{'':34} {name:8} {'none':>8} {error:10.2g} {seconds:9.4g} {'> ' + f'{seconds / base:.1f}':>8}"
    else:
        yield f"{'':34} {name:8} {'none':>8} {'':>10} {'':>9} {'':>8}"
    steps = [f"{dt:g} ms {error:.2g}" if error < math.inf else f"{dt:g} ms a spike missing or extra"
             for dt, error, _, done in tried if done]
    unrun = [f"{dt:g} ms (~{seconds:.4g} s, {seconds / base:.0f} times)" for dt, _, seconds, done in tried if not done]
    yield f"{'':34}   no step within {BOUND} ms; " + ("worst at " + ", ".join(steps) if steps else "none run")
    if unrun:
        yield f"{'':34}   not run, foreseen over --budget {options.budget:g} s (extrapolated): " + ", ".join(unrun)


jobs = {"sweep": lambda: Job("one 1 s RS sweep", 1000, [90.0]),
        "fi": lambda: Job("f-I curve, 100 currents of 1 s", 1000, list(np.arange(0, 500, 5.0))),
        "noise": lambda: Job("60 s under noise:60:20:5", 60000, noise=True)}
print(f"{'job':34} {'peer':8} {'step ms':>8} {'worst ms':>10} {'seconds':>9} {'ratio':>8}")
for key in options.jobs.split(","):
    job = jobs[key]()
    converged, _ = job.quillet(tol=1e-13)
    job.quillet()
    spikes, base = job.quillet()
    print(f"{job.name:34} {'Quillet':8} {'':>8} {worst(spikes, converged):10.2g} {base:9.4g} {1:8.2f}")
    if len(converged) == 1:
        print(check_converged(job, converged), flush=True)
    for name, peer in (("Brian2", brian), ("NEURON", neuron)):
        if name not in options.peers.split(","):
            continue
        for line in peer_lines(name, at_needed_step(peer, job, converged), base):
            print(line, flush=True)
