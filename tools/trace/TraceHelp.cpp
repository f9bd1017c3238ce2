// quillet-trace --help: every option, its range and default from the
// parameter table, the columns from the statistics' table.

#include "TraceOptionRules.h"
#include "TraceText.h"

#include "ConstantsTable.h"
#include "Excitability.h"
#include "FigureSizes.h"
#include "FiringStats.h"
#include "StatColumns.h"
#include "StimulusFile.h"

namespace {

// The steps --dt takes, each method's default named.
QString StepChoices()
{
    QStringList steps;
    for (int m : StepDivisors) {
        QString step = QString::fromStdString(NumberText(1.0 / m));
        if (m == DefaultStepsPerMs)
            step += QStringLiteral(" (the default of window and euler)");
        if (m == DefaultExactStepsPerMs)
            step += QStringLiteral(" (exact's default)");
        steps << step;
    }
    const QString last = steps.takeLast();
    return steps.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

} // namespace

QString TraceUsage()
{
    TTraceOptions none;
    QString text = QStringLiteral("Usage: quillet-trace [options]\n");
    text += Paragraph(
        QStringLiteral("Runs Quillet's sweeps without a window and prints what the chart would draw: CSV rows "
                       "sweep,t_ms,I_pA,v_mV,u_pA,spike, or with --spikes the spike times, with --stats the firing "
                       "statistics of each sweep, with --fi an f-I curve, with --rheobase the rheobase; --plot draws "
                       "the last sweep (or the curve) as a figure, and prints nothing unless one of these outputs is "
                       "named."));
    text += Paragraph(
        QStringLiteral("A run starts as the program does: v = %4 mV, u = %5, %1 pA strictly inside the window %2:%3 "
                       "ms and %6 pA outside it, the window's own step. With --preset a run follows the book's "
                       "protocol instead: the cell starts at rest (v = vr, u = 0), its current flows from the "
                       "sweep's start to its end (window 0:T) with 0 pA outside, and it runs the accurate method. "
                       "Every later sweep starts as the window's does: v = 0, u at its start value.")
            .arg(DefaultCurrent)
            .arg(DefaultWindowLo)
            .arg(DefaultWindowHi())
            .arg(DefaultV0)
            .arg(DefaultU0)
            .arg(DefaultOutside));
    text += QStringLiteral("\nThe neuron:\n");
    text += Entry(QStringLiteral("--preset NAME"),
                  QStringLiteral("one of the seven cell types of Izhikevich (2007), chapter 8, in its published "
                                 "form, in any case: constants, cutoff, rules, sweep length, start, current and "
                                 "protocol (see --list-presets); the options below override them"));
    for (const TNumberRule &r : Rules(none))
        text += Entry(QStringLiteral("--%1 N").arg(Name(r)),
                      std::isnan(r.Parameter->Default)
                          ? QStringLiteral("%1 (%2)").arg(QString::fromStdString(r.Parameter->What()), Describe(r))
                          : QStringLiteral("%1 (%2; default %3)")
                                .arg(QString::fromStdString(r.Parameter->What()), Describe(r),
                                     QString::fromStdString(NumberText(r.Parameter->Default))));
    text += Entry(QStringLiteral("--window LO:HI"),
                  QStringLiteral("where the current flows: strictly between LO and HI ms (whole numbers, 0 <= "
                                 "LO <= HI <= %1; default %2:%3, a preset's 0:T); a window past T counts only "
                                 "the part inside the sweep")
                      .arg(MaxSweepLength)
                      .arg(DefaultWindowLo)
                      .arg(DefaultWindowHi()));
    text +=
        Entry(QStringLiteral("--stimulus SPEC"),
              QStringLiteral("a current in place of --current, --window and --outside; repeat it to sum several: "
                             "step:LO:HI:AMP (AMP pA strictly between LO and HI ms, edges on any multiple of --dt); "
                             "ramp:LO:HI:FROM:TO (from FROM pA at LO to TO pA at HI, 0 elsewhere); "
                             "sine:AMP:FREQ_HZ[:PHASE_DEG[:OFFSET]]; pulses:START:WIDTH:GAP:COUNT:AMP (COUNT "
                             "steps of WIDTH ms, GAP ms apart); noise:MEAN:SD:TAU_MS (an Ornstein-Uhlenbeck "
                             "current of that mean, standard deviation and correlation time, held on a 0.01 ms "
                             "grid with the process's exact update, so its statistics do not depend on --dt or "
                             "the method; --seed N makes it repeatable, default 1); file:PATH (a CSV of "
                             "t_ms,I_pA, an optional header, linearly interpolated, 0 pA outside its times; lines "
                             "of at most %1 bytes, at most %2 rows, read up to the first at or past %3 ms; a bad "
                             "file is refused naming its line and column). The statistics then count the whole "
                             "sweep")
                  .arg(MaxStimulusLineBytes)
                  .arg(MaxStimulusRows)
                  .arg(MaxSweepLength));
    text += QStringLiteral("\nThe integration:\n");
    text += Entry(QStringLiteral("--method M"),
                  QStringLiteral("exact: the accurate method, for the neuron's own spike times: an adaptive "
                                 "Dormand-Prince 5(4) method with error control, each spike's instant located on its "
                                 "dense output and the reset applied there; rows are written every --dt ms (default "
                                 "0.25) and spike times as located. The default with --preset. "
                                 "window: the window's step, v first, then u from the new v, in single precision, "
                                 "scaled by the step; at 1 ms it is the window's to the bit; the default without a "
                                 "preset. euler: forward Euler as the book's listings, both updates from the state at "
                                 "the start of the step, in double precision. Euler's spikes lie on its steps and "
                                 "drift from the neuron's: at 0.25 ms, by 1 ms for RS at 100 pA and by up to 17 ms "
                                 "for CH, whose bursts it breaks; use exact to learn a cell's firing"));
    text += Entry(QStringLiteral("--dt MS"),
                  QStringLiteral("the step (exact: the rows' spacing): %1 ms. The book's "
                                 "printed listing steps at 1 ms; published reproductions of its figures "
                                 "use 0.25 ms with euler. A row is written at every step, its t_ms the "
                                 "step's time n * dt; with window and euler the row applies the current of "
                                 "that time, steps, and records the result, and a spike is reported at "
                                 "the row whose step crossed the cutoff; with exact a row is the state at "
                                 "its time, its spike column 1 where a spike fell since the last row")
                      .arg(StepChoices()));
    text += Entry(QStringLiteral("--tol X"),
                  QStringLiteral("the accurate method's relative and absolute tolerance per step, %1 (default "
                                 "%2, which holds every spike of the presets within 0.001 ms of the converged "
                                 "solution)")
                      .arg(QLatin1String(ToleranceRange.data(), qsizetype(ToleranceRange.size())))
                      .arg(DefaultTolerance));
    text += QStringLiteral("\nWhat to print (one of, or several with --out-dir):\n");
    text += Entry(QStringLiteral("--csv"),
                  QStringLiteral("CSV rows: sweep,t_ms,I_pA,v_mV,u_pA,spike (the default without --plot); with "
                                 "--currents each row starts with current_pA,step_pA"));
    text += Entry(QStringLiteral("--spikes"),
                  QStringLiteral("a CSV row per spike: sweep,current_pA,step_pA,t_ms (current_pA empty with "
                                 "--stimulus, step_pA the hyperpolarising step before the current, where a run "
                                 "has one)"));
    text += Entry(QStringLiteral("--spike-lines"),
                  QStringLiteral("'sweep N:' and the spike times of each sweep on one line (with --currents a "
                                 "'current ...:' line before each run's)"));
    text += Entry(
        QStringLiteral("--stats"),
        QStringLiteral("one CSV row per sweep: sweep,%1").arg(QString::fromStdString(ColumnNames(SweepColumns()))));
    text += Entry(QStringLiteral("--fi LO:HI:STEP"),
                  QStringLiteral("an f-I curve: for each current LO + i * STEP up to HI pA (within %1..%2, "
                                 "at most three decimals, at most %3 currents) the sweeps run from the "
                                 "start, and the last sweep's row: current_pA,%4")
                      .arg(-MaxCurrent)
                      .arg(MaxCurrent)
                      .arg(MaxFiCurrents)
                      .arg(QString::fromStdString(ColumnNames(FiColumns()))));
    text += Entry(QStringLiteral("--bursts RULE"),
                  QStringLiteral("how the statistics find bursts: %1").arg(QString::fromStdString(BurstRulesHelp())));
    text += Entry(QStringLiteral("--out-dir DIR"),
                  QStringLiteral("write the outputs named with it into DIR (made where it is missing), from "
                                 "one run: --csv to rows.csv, --spikes to spikes.csv, --stats to stats.csv; "
                                 "nothing is printed. They replace the files there together once the run "
                                 "has ended and all are complete; a run that fails, diverges or is "
                                 "interrupted leaves the folder as it was. A symbolic link, a folder, a FIFO "
                                 "or a read-only file at one of the names is refused before anything runs"));
    QStringList excitability;
    for (const TExcitabilityColumn &c : ExcitabilityColumns())
        excitability << QLatin1String(c.Name);
    text += Entry(QStringLiteral("--rheobase"),
                  QStringLiteral("one CSV row %1: the cell's excitability under a step of current from the "
                                 "start that never ends, bisected with the accurate method (the columns below)")
                      .arg(excitability.join(QLatin1Char(','))));
    text += QLatin1Char('\n');
    text += Paragraph(
        QStringLiteral("The statistics count the spikes while the current flows: strictly between LO and HI and "
                       "inside the sweep (T may end it early). With window and euler that is at the steps strictly "
                       "between, HI - LO - dt ms, the latency counted from the first step with the current (LO + dt); "
                       "with exact it is HI - LO ms, the latency counted from LO. Where the window is a "
                       "hyperpolarising step from the sweep's start (a current below 0 pA, and 0 pA or more after "
                       "it: the thalamic cells' burst mode) they count the spikes after the step, to the sweep's "
                       "end."));
    for (const TStatColumn &c : AllStatColumns())
        text += Entry(QLatin1String(c.Name), QLatin1String(c.Help));
    text += Entry(QStringLiteral("current_pA"), QStringLiteral("(--fi, --currents) the current, as given"));
    text += Entry(QStringLiteral("step_pA"),
                  QStringLiteral("(--currents with --stats or --csv) the hyperpolarising step before the current, "
                                 "where the run has one"));
    text += Paragraph(
        QStringLiteral("A field is empty where its value does not exist: no time with current, no spike, fewer than "
                       "two spikes (an interval, a burst), fewer than three (isi_cv, adaptation), fewer than two "
                       "bursts (interburst_interval_ms). The bursts are found as --bursts says."));
    text += Paragraph(QStringLiteral("The columns of --rheobase (a field is empty where its value does not exist):"));
    for (const TExcitabilityColumn &c : ExcitabilityColumns())
        text += Entry(QLatin1String(c.Name), QLatin1String(c.Help));
    text += QStringLiteral("\nPictures:\n");
    text += Entry(QStringLiteral("--plot FILE"),
                  QStringLiteral("draw the last sweep (with --fi: the curve) into FILE, PNG, SVG or PDF by its "
                                 "extension, titled with the cell, the current, the method and the step; each "
                                 "spike is drawn to the cell's cutoff; needs no display. Alone it prints "
                                 "nothing; with --csv, --spikes, --stats or --fi it prints those as well. FILE "
                                 "is replaced whole once the picture is complete, or left as it was; a "
                                 "symbolic link is followed to the file it names, as the shell's > does. A "
                                 "folder, a FIFO, a device, a read-only file, another user's file in a "
                                 "sticky folder or a missing or unwritable folder is refused before anything "
                                 "runs"));
    QStringList named;
    for (const TFigureSize &s : FigureSizes)
        named << QStringLiteral("%1 (%2, %3x%4 pt, %5x%6 px)")
                     .arg(QLatin1String(s.Name), QLatin1String(s.Where))
                     .arg(s.Points.width())
                     .arg(s.Points.height())
                     .arg(s.Pixels.width())
                     .arg(s.Pixels.height());
    const QSize screen = DefaultFigureSize(TFigureFormat::Png), page = DefaultFigureSize(TFigureFormat::Pdf);
    text += Entry(QStringLiteral("--size WxH|NAME"),
                  QStringLiteral("the picture's size in pixels, for PDF in points (default %1x%2, the window's "
                                 "chart; a PDF's %3x%4, a journal's double column), or a place by its name: %5; "
                                 "text and lines grow with it, and a PDF's text is sized for print: 7 pt in a "
                                 "column, more on a larger page")
                      .arg(screen.width())
                      .arg(screen.height())
                      .arg(page.width())
                      .arg(page.height())
                      .arg(named.join(QStringLiteral(", "))));
    text += Entry(QStringLiteral("--font-size PT"),
                  QStringLiteral("the text's size in points, %1 to %2 (the title's a little larger), in place "
                                 "of the one the size gives; a pixel is 0.75 pt")
                      .arg(MinFontPt)
                      .arg(MaxFontPt));
    text += Entry(QStringLiteral("--title TEXT"),
                  QStringLiteral("the figure's title in place of the one it writes; 'none' for no title, as "
                                 "a journal's figure has (the file's metadata still says what ran); a title "
                                 "too long for two lines is cut short with an ellipsis"));
    text += Entry(QStringLiteral("--scale F"),
                  QStringLiteral("the PNG's pixel density, %1 to %2 (2 for a high-density screen)")
                      .arg(MinPlotScale)
                      .arg(MaxPlotScale));
    text += Entry(QStringLiteral("--panels LIST"),
                  QStringLiteral("the time view's panels, some of v,u,I (default v,I), stacked in that order "
                                 "over one time axis"));
    text += Entry(QStringLiteral("--currents LIST"),
                  QStringLiteral("1 to %1 currents in pA (%2 to %3) separated by commas, or 'book' with "
                                 "--preset for the currents of the book's figure: each runs from the start, "
                                 "with one panel of v each and its current drawn thin under it (and a block "
                                 "of --spikes, current_pA and step_pA columns of --stats and --csv). For TC "
                                 "and RTN 'book' adds the figure's burst mode: the hyperpolarising step for "
                                 "the first 120 ms, then each of its currents "
                                 "(--list-presets); their statistics count the spikes after the step")
                      .arg(MaxCurrents)
                      .arg(-MaxCurrent)
                      .arg(MaxCurrent));
    text += Entry(QStringLiteral("--phase"),
                  QStringLiteral("the phase plane (v against u) with the v- and u-nullclines of the cell's "
                                 "rules and the equilibria at the current (filled: stable, open: unstable)"));
    text += Entry(QStringLiteral("--no-resets"), QStringLiteral("the phase plane without the dashed reset lines"));
    text += Paragraph(QStringLiteral(
        "With --fi the picture shows the initial rate (first interval) and the steady-state rate (last "
        "interval; a burster's burst_cycle_rate_Hz) of the last sweep against the current, the currents "
        "that fire a single spike (which has no rate) as open circles, and marks the rheobase (of a step "
        "without end, as --rheobase finds it)."));
    text += QStringLiteral("\nOther:\n");
    text += Entry(QStringLiteral("--list-presets"),
                  QStringLiteral("the cell types --preset offers: constants, rules, figures, currents, protocols"));
    text += Entry(QStringLiteral("-V, --version"), QStringLiteral("the program's version"));
    text += Entry(QStringLiteral("-h, --help"), QStringLiteral("show this text"));
    text += QLatin1Char('\n');
    QStringList defaults;
    auto add = [&](const TParameter &p) {
        defaults << QStringLiteral("%1 %2").arg(QString::fromUtf8(p.Name.data(), qsizetype(p.Name.size())),
                                                QString::fromStdString(NumberText(p.Default)));
    };
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        add(ConstantParameter(i));
    for (TParam p : {TParam::vpeak, TParam::current, TParam::outside, TParam::v0, TParam::u0})
        add(ParameterOf(p));
    defaults << QStringLiteral("window %1:%2, method window, dt %3")
                    .arg(DefaultWindowLo)
                    .arg(DefaultWindowHi())
                    .arg(1.0 / DefaultStepsPerMs);
    add(ParameterOf(TParam::sweeps));
    text += Paragraph(QStringLiteral("Defaults: %1.").arg(defaults.join(QStringLiteral(", "))));
    text += Paragraph(
        QStringLiteral("Numbers are written with a decimal point whatever the locale; each float in its shortest form "
                       "that reads back to the same single-precision value (with euler and exact, to the same "
                       "double), each time in its shortest decimal form."));
    text += Paragraph(
        QStringLiteral("A run of more than about a second shows its progress on stderr when that is a terminal."));
    text += Paragraph(QStringLiteral(
        "Exit codes: 0 done; 2 bad input or a target refused (nothing is run, no file written); 3 the "
        "model diverged (the rows or spike times before it are printed, the files of --out-dir left as "
        "they were); 4 the output or the picture could not be written (a full disk, a closed output or "
        "error stream), every file left as it was. Ctrl-C, SIGTERM or any other signal that ends "
        "the tool and may be caught (SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, ...) leaves no temporary "
        "file and wipes the progress bar; a write into a folder removes the temporary files of ours that "
        "a killed run left there."));
    return text;
}
