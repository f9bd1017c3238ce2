// The lab of Quillet's window in a page: a cell, its constants and current,
// its sweeps a millisecond of model time a tick, the phase plane, the
// firing, an f-I curve, pictures, data and the quillet-trace command. The
// numbers and the tables (constants, cells, statistics) are the study
// library's, through the engine.
"use strict";

(function () {
    const $ = (id) => document.getElementById(id);
    const F = QuilletFormat, P = QuilletPlot;
    const TickMs = 10; // the window's timer: one tick, 1 ms of model time, every 10 ms

    let Q = null;                       // the engine
    let tables = null;                  // its tables
    let cell = null;                    // the cell type, or null for the plain model
    let lab = null;                     // the sweeps a tick at a time
    let running = false, paused = false;
    let sweep = null;                   // the sweep in progress: rows, spikes
    let last = null;                    // the last sweep that ran to its end
    let fiPoints = [], fiRun = null;
    let dirty = true;
    let due = 0, lastFrame = null;
    const frames = { count: 0, busyMs: 0, ticks: 0, worstMs: 0 }; // what the benchmark reads

    function setupOf() {
        const run = { constants: {}, stimuli: [] };
        if (cell)
            run.preset = cell.name;
        for (const r of tables.constants)
            run.constants[r.name] = Number($("k-" + r.name).value);
        run.vpeak = cell ? cell.vpeak : tables.defaults.vpeak;
        run.current = Number($("current").value);
        run.windowLo = Math.round(Number($("window-lo").value));
        run.windowHi = Math.round(Number($("window-hi").value));
        run.stimuli = $("stimuli").value.split("\n").map((s) => s.trim()).filter((s) => s);
        run.seed = Math.round(Number($("seed").value));
        return run;
    }

    // The run as the controls set it, or null with the reason shown where
    // the controls hold something the engine refuses.
    function currentRun() {
        const run = setupOf();
        for (const s of run.stimuli) {
            const check = Q.checkStimulus(s);
            if (!check.ok) {
                $("stimuli-error").textContent = s + ": " + check.error;
                return null;
            }
        }
        $("stimuli-error").textContent = "";
        try {
            Q.command(run);
        } catch (e) {
            $("stimuli-error").textContent = e.message;
            return null;
        }
        return run;
    }

    function axes() {
        return cell ? cell.axes : tables.defaults.axes;
    }

    function sweepLength() {
        return Math.round(Number($("k-T").value));
    }

    // -- The controls, built from the engine's tables ---------------------

    function buildControls() {
        const select = $("cell");
        const add = (value, text) => {
            const o = document.createElement("option");
            o.value = value;
            o.textContent = text;
            select.appendChild(o);
        };
        add("", "Plain model");
        for (const c of tables.cells)
            add(c.name, c.name + ": " + c.description);

        // The current's and the seed's meaning and range, from the
        // parameter table.
        for (const [id, name] of [["current", "current"], ["seed", "seed"]]) {
            const p = param(name);
            $(id).title = p.what + ": " + p.range;
            $(id).setAttribute("aria-description", p.what + ": " + p.range);
        }
        range($("seed"), param("seed").lo, param("seed").hi);
        const box = $("constants");
        for (const r of tables.constants) {
            const label = document.createElement("label");
            label.htmlFor = "k-" + r.name;
            label.textContent = r.name;
            label.title = r.what + " (the model takes " + param(r.name).range + ")";
            const input = document.createElement("input");
            input.type = "number";
            input.id = "k-" + r.name;
            input.step = String(r.step);
            input.setAttribute("aria-label", r.name + ": " + r.what);
            input.setAttribute("inputmode", "decimal");
            box.append(label, input);
            input.addEventListener("change", () => {
                if (r.name === "T")
                    fitWindow();
                changed();
            });
        }
    }

    function range(input, lo, hi) {
        input.min = Number.isFinite(lo) ? String(lo) : "";
        input.max = Number.isFinite(hi) ? String(hi) : "";
    }

    // A number a run takes, in the parameter table: its meaning and range.
    function param(name) {
        return tables.parameters.find((p) => p.name === name);
    }

    // A cell begins as the window's does: stopped, its constants, current
    // and sweep length, its current flowing over the whole sweep (the plain
    // model's from 1 ms to T).
    function loadCell(name) {
        stop();
        cell = tables.cells.find((c) => c.name === name) || null;
        const values = cell ? cell.constants : tables.constants.map((r) => r.defaultValue);
        tables.constants.forEach((r, i) => {
            const input = $("k-" + r.name);
            input.value = String(values[i]);
            // The range the model takes (wider than the window's scrollbars').
            range(input, param(r.name).lo, param(r.name).hi);
        });
        const a = axes();
        // The slider over the cell's currents, as the window's; the number
        // over all the model takes.
        const current = tables.parameters.find((p) => p.name === "current");
        range($("current-slider"), a.iLo, a.iHi);
        range($("current"), current.lo, current.hi);
        for (const id of ["current", "current-slider"])
            $(id).step = String((a.iHi - a.iLo) / a.iSteps);
        setCurrent(cell ? cell.current : tables.defaults.current);
        const T = sweepLength();
        $("window-lo").value = String(cell ? 0 : tables.defaults.windowLo);
        $("window-hi").value = String(T);
        fitWindow();
        $("cell-description").textContent = cell ? cell.description + " (" + cell.figure + "); " + cell.rule + "."
            : "The window's model with its default constants.";
        $("fi-lo").value = String(Math.max(0, a.iLo));
        $("fi-hi").value = String(a.iHi);
        $("fi-step").value = String((a.iHi - Math.max(0, a.iLo)) / 30);
        fiPoints = [];
        $("fi-status").textContent = "";
        $("excitability").textContent = "";
        $("excitability-table").tBodies[0].textContent = "";
        $("save-fi-csv").disabled = true;
        lab.reset();
        sweep = null;
        last = null;
        showFiring();
        changed();
    }

    function setCurrent(value) {
        $("current").value = String(value);
        $("current-slider").value = String(value);
    }

    function fitWindow() {
        const T = sweepLength();
        range($("window-lo"), 0, T);
        range($("window-hi"), 0, T);
        if (Number($("window-hi").value) > T)
            $("window-hi").value = String(T);
        if (Number($("window-lo").value) > Number($("window-hi").value))
            $("window-lo").value = $("window-hi").value;
    }

    // -- Run control ------------------------------------------------------

    function start() {
        if (!currentRun())
            return;
        lab.start();
        sweep = { rows: [], spikes: [] };
        running = true;
        paused = false;
        due = 0;
        lastFrame = null;
        $("start").textContent = "ReStart";
        $("pause").disabled = false;
        $("pause").textContent = "Pause";
        dirty = true;
    }

    function stop() {
        running = false;
        paused = false;
        $("pause").disabled = true;
        $("pause").textContent = "Pause";
    }

    function pause() {
        if (!running)
            return;
        paused = !paused;
        $("pause").textContent = paused ? "Resume" : "Pause";
        lastFrame = null;
        due = 0;
    }

    // One tick: the next millisecond of the sweep.
    function tick(run) {
        const t = lab.tick(run);
        if (t.sweepEnd) {
            last = lab.lastSweep();
            sweep = { rows: [], spikes: [] };
            showFiring();
        } else {
            for (const x of t.rows)
                sweep.rows.push(x);
            for (const s of t.spikes)
                sweep.spikes.push(s);
        }
        if (t.divergence) {
            stop();
            $("firing").textContent = "The neuron model has no solution past " + F.short(t.divergence.atMs, 3)
                + " ms of the sweep; it has been stopped. Change the constants or the current and press Start.";
        }
        const n = t.rows.length;
        if (n) {
            $("now-t").textContent = F.short(t.rows[n - 5], 2) + " ms";
            $("now-i").textContent = F.short(t.rows[n - 4], 2) + " pA";
            $("now-v").textContent = F.short(t.rows[n - 3], 2) + " mV";
            $("now-u").textContent = F.short(t.rows[n - 2], 2) + " pA";
        }
        dirty = true;
    }

    function frame(now) {
        const begin = performance.now();
        let ticks = 0;
        if (running && !paused) {
            const run = currentRun();
            if (!run) {
                stop();
            } else {
                const pace = Number($("pace").value);
                if (pace === 0) {
                    // As fast as it goes: ticks for most of a frame.
                    do {
                        tick(run);
                        ++ticks;
                    } while (running && performance.now() - begin < 12);
                } else {
                    if (lastFrame !== null)
                        due += Math.min(now - lastFrame, 250) * pace / TickMs;
                    else
                        due = 1;
                    for (; due >= 1 && running; due -= 1) {
                        tick(run);
                        ++ticks;
                    }
                }
            }
            lastFrame = now;
        }
        if (dirty) {
            draw();
            dirty = false;
        }
        if (ticks) {
            const busy = performance.now() - begin;
            frames.count += 1;
            frames.busyMs += busy;
            frames.ticks += ticks;
            frames.worstMs = Math.max(frames.worstMs, busy);
        }
        requestAnimationFrame(frame);
    }

    // -- What the page shows ----------------------------------------------

    function timeView(s) {
        const run = setupOf();
        return { axes: axes(), T: sweepLength(), window: run.stimuli.length ? null : [run.windowLo, run.windowHi],
                 sweep: s ? { rows: s.rows, spikes: s.spikes, stepsPerMs: tables.defaults.stepsPerMs } : null };
    }

    function phaseView(s) {
        const a = axes();
        let facts = null;
        try {
            facts = Q.phase(setupOf(), a.phaseVLo, a.phaseVHi, 400);
        } catch (e) {
            facts = null;
        }
        return { axes: a, facts, sweep: timeView(s).sweep };
    }

    // What is drawn: the sweep in progress, or the last one when stopped.
    function shownSweep() {
        return sweep && sweep.rows.length ? sweep : last ? { rows: last.rows, spikes: last.spikes } : null;
    }

    function draw() {
        const s = shownSweep();
        P.drawTime(new P.CanvasPainter($("time-chart")), timeView(s));
        const phase = phaseView(s);
        P.drawPhase(new P.CanvasPainter($("phase-chart")), phase);
        if (phase.facts) {
            const list = phase.facts.equilibria.map((e) => "v = " + F.short(e.v, 2) + " mV, u = " + F.short(e.u, 2)
                + " pA (" + (e.stable ? "stable" : "unstable") + ")");
            $("equilibria").textContent = "At " + F.short(phase.facts.current, 2) + " pA: "
                + (list.length ? (list.length === 1 ? "one equilibrium, " : list.length + " equilibria: ") + list.join("; ")
                               : "no equilibrium") + ".";
        }
        drawFi();
    }

    function drawFi() {
        P.drawFi(new P.CanvasPainter($("fi-chart")), fiView());
    }

    function fiView() {
        return { points: fiPoints, lo: Number($("fi-lo").value), hi: Number($("fi-hi").value),
                 rheobase: fiRun ? fiRun.rheobase : null };
    }

    // The firing of the last sweep in words, with the numbers of
    // quillet-trace --stats; every statistic in the table below it.
    function showFiring() {
        const body = $("stats").tBodies[0];
        body.textContent = "";
        if (!last) {
            $("firing").textContent = cell ? cell.name + ": " + cell.description + "." : "Plain model: press Start.";
            return;
        }
        const f = last.stats;
        // The window's firing line, in its words: times to a hundredth of a
        // millisecond, rates to a tenth of a hertz.
        let text = "Last sweep: " + f.spikes + (f.spikes === 1 ? " spike" : " spikes");
        if (f.rate_Hz !== null)
            text += ", " + f.rate_Hz.toFixed(1) + " Hz";
        if (f.latency_ms !== null)
            text += ", first after " + f.latency_ms.toFixed(2) + " ms";
        if (f.first_isi_ms !== null)
            text += "; first interval " + f.first_isi_ms.toFixed(2) + " ms";
        if (f.last_isi_ms !== null && f.spikes > 2)
            text += ", last " + f.last_isi_ms.toFixed(2) + " ms";
        if (f.adaptation !== null)
            text += ", adaptation " + f.adaptation.toFixed(2);
        if (f.bursts === 0)
            text += "; no bursts";
        else {
            text += "; " + f.bursts + (f.bursts === 1 ? " burst" : " bursts") + " of "
                + Number((f.spikes_per_burst || 0).toPrecision(3)) + " spikes, "
                + (f.intraburst_rate_Hz || 0).toFixed(1) + " Hz within";
            if (f.interburst_interval_ms !== null)
                text += ", " + f.interburst_interval_ms.toFixed(2) + " ms apart";
        }
        if (last.countedAfterStep)
            text += ", counted after the step";
        if (last.changed)
            text += " (the settings changed during it)";
        $("firing").textContent = text + ".";
        $("time-chart").setAttribute("aria-label", "The last sweep against time. " + text + ".");
        for (const c of tables.stats.sweep) {
            const tr = body.insertRow();
            const th = document.createElement("th");
            th.scope = "row";
            th.textContent = c.name;
            th.title = c.help;
            tr.appendChild(th);
            const td = tr.insertCell();
            const v = f[c.name];
            td.textContent = v === null ? "" : F.number(v);
            td.dataset.value = v === null ? "" : F.number(v);
        }
    }

    function changed() {
        const run = currentRun();
        $("command").value = run ? Q.command(run) + " --stats" : "";
        dirty = true;
    }

    // -- The f-I curve ----------------------------------------------------

    function fiCurrents() {
        const lo = Math.round(Number($("fi-lo").value) * 1000), hi = Math.round(Number($("fi-hi").value) * 1000);
        const step = Math.round(Number($("fi-step").value) * 1000);
        const out = [];
        if (!(step > 0) || hi < lo)
            return out;
        for (let u = lo; u <= hi && out.length < 1000; u += step)
            out.push(u / 1000);
        return out;
    }

    // One current a frame, so the page stays live while the curve grows.
    function computeFi() {
        const run = currentRun();
        const currents = fiCurrents();
        if (!run || !currents.length) {
            $("fi-status").textContent = "The currents must run from a lower to a higher one by a step above 0.";
            return;
        }
        const me = (fiRun = { run, rheobase: null });
        fiPoints = [];
        $("fi-run").disabled = true;
        $("save-fi-csv").disabled = true;
        let i = 0;
        const next = () => {
            if (fiRun !== me)
                return;
            const begin = performance.now();
            while (i < currents.length && performance.now() - begin < 30) {
                const p = Q.fiPoint(run, currents[i], 1);
                p.current = currents[i++];
                fiPoints.push(p);
            }
            $("fi-status").textContent = "f–I: " + i + " of " + currents.length + " currents.";
            drawFi();
            if (i < currents.length) {
                setTimeout(next, 0);
                return;
            }
            showExcitability(me, Q.excitability(run));
            $("fi-status").textContent = "f–I: " + currents.length + " currents, done.";
            $("fi-run").disabled = false;
            $("save-fi-csv").disabled = false;
            drawFi();
        };
        next();
    }

    // The rheobase, the rest's loss, the onset of lasting firing and the
    // class in a sentence, and every number of quillet-trace --rheobase in
    // a table with its meaning.
    function showExcitability(me, e) {
        me.rheobase = e.rheobase_pA;
        const pa = (x) => F.number(x) + " pA";
        let text = e.rheobase_pA === null ? "No spike up to " + pa(param("current").hi) + "."
            : "Rheobase " + pa(e.rheobase_pA) + " (the least amplitude, to 0.01 pA, of a step that never ends and "
                + "elicits a spike from the start).";
        if (e.bifurcation)
            text += " The rest state is lost at " + pa(e.bifurcation_pA) + " in a " + e.bifurcation + " bifurcation.";
        if (e.onset_spiking_pA !== null)
            text += " Lasting firing from " + pa(e.onset_spiking_pA)
                + (e.onset_rate_Hz !== null ? " at " + F.short(e.onset_rate_Hz, 1) + " Hz" : "") + ".";
        if (e.bistable_from_pA !== null)
            text += " Rest and firing coexist from " + pa(e.bistable_from_pA) + " to " + pa(e.bistable_to_pA) + ".";
        if (e.class !== null)
            text += " Class " + e.class + " excitability.";
        $("excitability").textContent = text;
        const body = $("excitability-table").tBodies[0];
        body.textContent = "";
        for (const c of tables.excitability) {
            const tr = body.insertRow();
            const th = document.createElement("th");
            th.scope = "row";
            th.textContent = c.name;
            th.title = c.help;
            tr.appendChild(th);
            const v = e[c.name];
            tr.insertCell().textContent = v === null ? "" : typeof v === "string" ? v : F.number(v);
        }
    }

    function fiCsv() {
        const names = tables.stats.fi.map((c) => c.name);
        const lines = ["current_pA," + names.join(",")];
        for (const p of fiPoints)
            lines.push([F.number(p.current)].concat(names.map((n) => (p[n] === null ? "" : F.number(p[n])))).join(","));
        return lines.join("\n") + "\n";
    }

    // -- Saving -----------------------------------------------------------

    function save(name, type, data) {
        const url = URL.createObjectURL(new Blob([data], { type }));
        const a = document.createElement("a");
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 1000);
    }

    function fileStem() {
        return "quillet-" + (cell ? cell.name : "plain");
    }

    // The picture: a title, the sweep against time above its phase plane;
    // the last sweep that ended, or the one in progress before any has.
    function paint(p) {
        const s = last ? { rows: last.rows, spikes: last.spikes } : shownSweep();
        const size = Math.round(p.width / 60), head = size * 3.6;
        const run = setupOf();
        p.text(size, size * 1.4, "Quillet " + Q.version() + ": " + (cell ? cell.name + ", " + cell.description : "plain model")
            + (run.stimuli.length ? ", " + run.stimuli.join(" + ") : ", " + run.current + " pA from " + run.windowLo
               + " to " + run.windowHi + " ms"), size, P.Colour.text, "left", "middle");
        p.text(size, size * 2.8, last ? $("firing").textContent : "A sweep in progress.", size * 0.85, P.Colour.text,
            "left", "middle");
        const half = (p.height - head) / 2;
        const sub = (dy) => ({
            width: p.width, height: half,
            line: (pts, ...a) => p.line(pts.map(([x, y]) => [x, y + dy]), ...a),
            rect: (x, y, ...a) => p.rect(x, y + dy, ...a),
            dot: (x, y, ...a) => p.dot(x, y + dy, ...a),
            text: (x, y, ...a) => p.text(x, y + dy, ...a),
        });
        P.drawTime(sub(head), timeView(s));
        P.drawPhase(sub(head + half), phaseView(s));
    }

    function savePng() {
        const canvas = document.createElement("canvas");
        canvas.width = 1600;
        canvas.height = 1600;
        const c = canvas.getContext("2d");
        const p = { width: 1600, height: 1600 };
        const cp = Object.create(P.CanvasPainter.prototype);
        Object.assign(cp, p, { c, font: "Liberation Sans, Arial, sans-serif" });
        c.fillStyle = "#ffffff";
        c.fillRect(0, 0, 1600, 1600);
        paint(cp);
        canvas.toBlob((b) => save(fileStem() + ".png", "image/png", b), "image/png");
    }

    function saveSvg() {
        const p = new P.SvgPainter(1600, 1600, "Quillet: " + (cell ? cell.name : "plain model"));
        paint(p);
        save(fileStem() + ".svg", "image/svg+xml", p.svg());
    }

    // The last sweep's rows as quillet-trace --csv writes the same run's.
    function saveCsv() {
        if (!last) {
            $("copied").textContent = "No sweep has ended yet: press Start and let one run to its end.";
            return;
        }
        save(fileStem() + ".csv", "text/csv", F.csv(last.rows, 1));
        $("copied").textContent = "Saved the last sweep's rows.";
    }

    async function copyCommand() {
        const text = $("command").value;
        try {
            await navigator.clipboard.writeText(text);
        } catch (e) {
            $("command").select();
            document.execCommand("copy");
        }
        $("copied").textContent = "Copied: " + text;
    }

    // -- Start-up ---------------------------------------------------------

    function wire() {
        $("cell").addEventListener("change", () => loadCell($("cell").value));
        $("current-slider").addEventListener("input", () => {
            $("current").value = $("current-slider").value;
            changed();
        });
        $("current").addEventListener("change", () => {
            $("current-slider").value = $("current").value;
            changed();
        });
        for (const id of ["window-lo", "window-hi", "seed"])
            $(id).addEventListener("change", changed);
        $("stimuli").addEventListener("input", changed);
        $("start").addEventListener("click", start);
        $("stop").addEventListener("click", stop);
        $("pause").addEventListener("click", pause);
        $("reset").addEventListener("click", () => {
            const name = cell ? cell.name : "";
            loadCell(name);
        });
        $("save-png").addEventListener("click", savePng);
        $("save-svg").addEventListener("click", saveSvg);
        $("save-csv").addEventListener("click", saveCsv);
        $("copy-command").addEventListener("click", copyCommand);
        $("fi-run").addEventListener("click", computeFi);
        $("save-fi-csv").addEventListener("click", () => save(fileStem() + "-fi.csv", "text/csv", fiCsv()));
        window.addEventListener("resize", () => (dirty = true));
    }

    QuilletEngine().then((engine) => {
        Q = engine;
        tables = { constants: Q.constantTable(), cells: Q.cellTable(), stats: Q.statTable(), defaults: Q.defaults(),
                   parameters: Q.parameterTable(), excitability: Q.excitabilityTable() };
        lab = new Q.Lab();
        $("version").textContent = "version " + Q.version();
        buildControls();
        wire();
        // On a phone the chart comes first: the constants wait folded.
        if (matchMedia("(max-width: 899px)").matches)
            $("constants-panel").open = false;
        loadCell("");
        document.body.dataset.ready = "true";
        requestAnimationFrame(frame);
        // For the tests and the benchmark: the engine, the frames' cost,
        // and the last sweep's CSV as the page would save it.
        window.quillet = { engine: Q, frames, run: () => setupOf(), lastCsv: () => (last ? F.csv(last.rows, 1) : null) };
    });
})();
