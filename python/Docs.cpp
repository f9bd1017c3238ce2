#include "Docs.h"

#include "ConstantsTable.h"
#include "Excitability.h"
#include "FigureRequest.h"
#include "FigureSizes.h"
#include "FiringStats.h"
#include "Presets.h"
#include "RunRequest.h"
#include "StatColumns.h"

#include <QString>
#include <QStringList>

namespace {

// "  name      text", the text wrapped under itself at 79 columns.
QString Entry(const QString &Name, const QString &Text, int Indent = 2, int Width = 12)
{
    QString out = QString(Indent, QLatin1Char(' ')) + Name.leftJustified(Width - 1) + QLatin1Char(' ');
    if (Name.size() >= Width) {
        out = QString(Indent, QLatin1Char(' ')) + Name + QLatin1Char('\n') + QString(Indent + Width, QLatin1Char(' '));
    }
    int column = Indent + Width;
    bool first = true;
    for (const QString &word : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!first && column + 1 + word.size() > 79) {
            out += QLatin1Char('\n') + QString(Indent + Width, QLatin1Char(' '));
            column = Indent + Width;
        } else if (!first) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out + QLatin1Char('\n');
}

QString PresetNames()
{
    QStringList names;
    for (const TPreset &p : Presets)
        names << QLatin1String(p.Name);
    return names.join(QStringLiteral(", "));
}

QString Text(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), qsizetype(Text.size()));
}

QString Default(const TParameter &P)
{
    return QString::fromStdString(NumberText(P.Default));
}

// The constants and the cutoff, from the parameter table.
QString ConstantEntries()
{
    QString text;
    for (std::size_t i = 0; i < ConstantRules.size(); ++i)
        if (ConstantRules[i].CellField) {
            const TParameter &p = ConstantParameter(i);
            text += Entry(Text(p.Name),
                          QStringLiteral("%1 (%2, default %3)")
                              .arg(QString::fromStdString(p.What()), QString::fromStdString(p.RangeText()), Default(p)),
                          14, 8);
        }
    const TParameter &vpeak = ParameterOf(TParam::vpeak);
    text +=
        Entry(Text(vpeak.Name),
              QStringLiteral("%1 (%2, default %3)")
                  .arg(QString::fromStdString(vpeak.What()), QString::fromStdString(vpeak.RangeText()), Default(vpeak)),
              14, 8);
    return text;
}

// "the sweep length, ms, a whole number from 1 to 600000": a parameter
// with its unit and range.
QString Described(TParam P)
{
    const TParameter &p = ParameterOf(P);
    return QStringLiteral("the %1, %2").arg(QString::fromStdString(p.What()), QString::fromStdString(p.RangeText()));
}

QString SweepLength()
{
    return QStringLiteral("%1 (default %2, a preset's own)").arg(Described(TParam::T), Default(ParameterOf(TParam::T)));
}

// The keywords every run takes; Current: whether current is one of them.
QString Keywords(bool Current, bool Sweeps = true)
{
    QString text = Entry(QStringLiteral("preset"),
                         QStringLiteral("one of the seven cell types of Izhikevich (2007), chapter 8, in its "
                                        "published form, in any case: %1 (see presets()); the keywords below "
                                        "override its constants, cutoff, rules, sweep length, start, current and "
                                        "protocol")
                             .arg(PresetNames()));
    if (Current)
        text += Entry(QStringLiteral("current"),
                      QStringLiteral("%1 (default %2, a preset's own)")
                          .arg(Described(TParam::current), Default(ParameterOf(TParam::current))));
    text += Entry(QStringLiteral("window"),
                  QStringLiteral("(lo, hi): the current flows strictly between lo and hi ms, whole numbers with 0 "
                                 "<= lo <= hi <= %1 (default (0, T); the window's protocol (%2, %3))")
                      .arg(MaxSweepLength)
                      .arg(DefaultWindowLo)
                      .arg(DefaultWindowHi()));
    text += Entry(QStringLiteral("outside"),
                  QStringLiteral("%1 (default 0; the window's protocol %2)")
                      .arg(Described(TParam::outside), Default(ParameterOf(TParam::outside))));
    text += Entry(QStringLiteral("T"), SweepLength());
    text += Entry(
        QStringLiteral("method"),
        QStringLiteral("'exact', the accurate method (the default): an adaptive "
                       "Dormand-Prince 5(4) method with error control, each spike's instant located on "
                       "its dense output and the reset applied there, for the neuron's own spike "
                       "times; 'window', the window's step in single precision (the window's "
                       "protocol's default; at dt 1 the window's to the bit); 'euler', forward Euler as the book's "
                       "listings, in double precision, whose spikes lie on its steps"));
    text += Entry(QStringLiteral("dt"),
                  QStringLiteral("the step in ms (exact: the rows' spacing): %1 (default %2, exact's %3)")
                      .arg(QString::fromStdString(StepList()))
                      .arg(1.0 / DefaultStepsPerMs)
                      .arg(1.0 / DefaultExactStepsPerMs));
    text += Entry(QStringLiteral("tol"),
                  QStringLiteral("the accurate method's relative and absolute tolerance per step, %1 "
                                 "(default %2)")
                      .arg(Text(ToleranceRange))
                      .arg(DefaultTolerance));
    text += Entry(QStringLiteral("v0, u0"),
                  QStringLiteral("the start: %1 (default vr, the window's protocol %2) and %3 (default %4)")
                      .arg(Described(TParam::v0), Default(ParameterOf(TParam::v0)), Described(TParam::u0),
                           Default(ParameterOf(TParam::u0))));
    if (Sweeps) {
        text += Entry(QStringLiteral("sweeps"),
                      QStringLiteral("the %1, %2; every sweep after the first starts as the window's does: v = 0, "
                                     "u at its start value")
                          .arg(Text(ParameterOf(TParam::sweeps).Help),
                               QString::fromStdString(ParameterOf(TParam::sweeps).RangeText())));
        text += Entry(QStringLiteral("stimulus, seed"),
                      QStringLiteral("a current in place of current, window and outside, as quillet-trace's "
                                     "--stimulus: one text or a list of texts, summed, e.g. 'ramp:0:1000:0:150', "
                                     "'noise:60:20:5', 'sine:20:8', 'pulses:100:2:10:2:300', 'file:current.csv'; "
                                     "or numpy arrays (t, I) in ms and pA, which mean what file: means (linearly "
                                     "interpolated, 0 pA outside); seed makes the noise repeatable (%1, default %2)")
                          .arg(QString::fromStdString(ParameterOf(TParam::seed).RangeText()),
                               Default(ParameterOf(TParam::seed))));
    }
    text += Entry(QStringLiteral("protocol"),
                  QStringLiteral("'book' (the default: a preset's protocol, for every cell) or 'window' (the "
                                 "window's own, as quillet-trace's defaults)"));
    text += Entry(QStringLiteral("**constants"), QStringLiteral("the model's constants by name:"));
    return text + ConstantEntries();
}

// How bad input is refused, with an example from the parameter table.
QString Refusals()
{
    const TParameter &current = ParameterOf(TParam::current);
    return QStringLiteral("Bad input raises ValueError naming the keyword, its value and what it\n"
                          "accepts (\"current=2500: current (%1, %2) expects\n"
                          "%3\"); a keyword that is no option, or a value of\n"
                          "the wrong kind (a text for a number), raises TypeError.\n")
        .arg(Text(current.Help), Text(current.Unit), QString::fromStdString(current.RangeText()));
}

QString StatColumnEntries(const std::vector<const TStatColumn *> &Columns)
{
    QString text;
    for (const TStatColumn *c : Columns)
        text += Entry(QLatin1String(c->Name), QLatin1String(c->Help), 2, 24);
    return text;
}

} // namespace

std::string ModuleDoc()
{
    return "Quillet's neuron in Python: the Izhikevich simple model, the seven cell\n"
           "types of chapter 8 of Dynamical Systems in Neuroscience (2007), their\n"
           "spikes by the accurate method, firing statistics, f-I curves, the\n"
           "rheobase, the phase plane and slide-ready figures.\n"
           "\n"
           "The functions take quillet-trace's options as keywords, with its names\n"
           "and ranges (every cell, a preset or not, runs by the book's protocol\n"
           "unless protocol='window': see run), and return numpy arrays:\n"
           "\n"
           "    run(...)       the sweeps of one neuron: t, v, u, I, spikes, stats\n"
           "    fi(...)        an f-I curve, a structured array by column\n"
           "    rheobase(...)  the rheobase, the rest state's bifurcation, the onset of\n"
           "                   lasting firing, bistability and the class\n"
           "    phase(...)     nullclines and equilibria with their stability\n"
           "    presets()      the seven cell types\n"
           "    plot(...)      a run as quillet-trace draws it, PNG, SVG or PDF\n"
           "    to_brian2(run) the run's cell, rules and stimulus as a Brian2 script\n"
           "\n"
           "A Run, an f-I curve and a phase plane draw themselves into matplotlib's\n"
           "Axes with their plot(ax=None) and return them; a Run pickles.\n"
           "\n"
           "    >>> import quillet\n"
           "    >>> r = quillet.run('RS', current=100)\n"
           "    >>> print(len(r.spikes), 'spikes at', round(r.stats['rate_Hz'], 1), 'Hz')\n"
           "    7 spikes at 13.5 Hz\n"
           "    >>> ax = r.plot()                 # into matplotlib's Axes\n";
}

std::string RunDoc()
{
    QString text = QStringLiteral(
        "run(preset=None, *, current=None, window=None, outside=None, T=None, method=None, dt=None, tol=None, "
        "v0=None, u0=None, sweeps=1, stimulus=None, seed=None, protocol=None, keep='all', bursts=None, "
        "**constants)\n--\n\n");
    text += QStringLiteral("Runs the sweeps of one neuron and returns them as a Run: numpy arrays of\n"
                           "the last sweep's rows (t, v, u, I, spike), its spike times (spikes) and\n"
                           "its firing statistics (stats); every sweep is in run.sweeps.\n"
                           "\n"
                           "Every cell, a preset or one given by its constants, runs by the book's\n"
                           "protocol: it starts at rest (v = vr, u = 0), its current flows from the\n"
                           "sweep's start to its end (window (0, T)) with 0 pA outside, and it runs\n"
                           "the accurate method; each keyword given (method=, window=, v0=, ...)\n"
                           "overrides its part. protocol='window' runs the window's own instead, as\n"
                           "quillet-trace does without a preset: v = %4 mV, u = %5, %1 pA strictly\n"
                           "inside the window (%2, %3) ms and %6 pA outside it, the window's step.\n"
                           "The other keywords are quillet-trace's options of the same names:\n\n")
                .arg(DefaultCurrent)
                .arg(DefaultWindowLo)
                .arg(DefaultWindowHi())
                .arg(DefaultV0)
                .arg(DefaultU0)
                .arg(DefaultOutside);
    text += Keywords(true);
    text += Entry(QStringLiteral("keep"),
                  QStringLiteral("'all' (every sweep's rows) or 'last' (the last sweep's rows only; every sweep's "
                                 "spikes and stats stay), for long runs of many sweeps"));
    text += Entry(QStringLiteral("bursts"),
                  QStringLiteral("how stats finds bursts: ") + QString::fromStdString(BurstRulesHelp()));
    text += QStringLiteral("\nA row is written at every step, its time n * dt; with window and euler the\n"
                           "row applies the current of that time, steps, and records the result, and a\n"
                           "spike is reported at the row whose step crossed the cutoff; with exact a\n"
                           "row is the state at its time, and spikes are the located instants.\n"
                           "\nThe statistics (stats) count the spikes while the current flows; after a\n"
                           "hyperpolarising step from the sweep's start (a current below 0 pA, 0 pA or\n"
                           "more after it: the thalamic cells' burst mode), the spikes after the step.\n"
                           "Their keys are the columns of quillet-trace --stats:\n\n");
    text += StatColumnEntries(SweepColumns());
    text += QLatin1Char('\n') + Refusals();
    text += QStringLiteral("\nA run whose rows would not fit in the memory the system has free raises\n"
                           "MemoryError before it starts. Ctrl-C (a notebook's interrupt) stops it\n"
                           "within a tenth of a second with KeyboardInterrupt. A Run pickles, and\n"
                           "run.plot(ax) draws it into matplotlib's Axes.\n"
                           "\nA model that leaves the range of its precision raises Divergence, a\n"
                           "RuntimeError whose result is the Run up to the failed step.\n"
                           "\n"
                           "    >>> r = quillet.run('CH')\n"
                           "    >>> r.spikes[:3].round(2).tolist()  # ms, the neuron's own instants\n"
                           "    [5.32, 7.68, 10.9]\n"
                           "    >>> r.stats['bursts'], round(r.stats['spikes_per_burst'], 2)\n"
                           "    (6, 2.17)\n"
                           "    >>> quillet.run(current=60, C=50).stats['rate_Hz']\n"
                           "    5.0\n"
                           "    >>> t = numpy.linspace(0, 520, 53)\n"
                           "    >>> len(quillet.run('RS', stimulus=(t, 100 + 50 * numpy.sin(t / 40))).spikes)\n"
                           "    7\n");
    return text.toStdString();
}

std::string FiDoc()
{
    QString text = QStringLiteral(
        "fi(preset=None, *, currents, window=None, outside=None, T=None, method=None, dt=None, tol=None, "
        "v0=None, u0=None, sweeps=1, protocol=None, jobs=None, bursts=None, **constants)\n--\n\n");
    text += QStringLiteral("An f-I curve, as quillet-trace --fi prints it: for each of currents (pA,\n"
                           "%1 to %2, any sequence or numpy array) the sweeps run from the start,\n"
                           "and the last sweep's statistics make its row. Returns a numpy structured\n"
                           "array with one field per column: current_pA, then\n\n")
                .arg(-MaxCurrent)
                .arg(MaxCurrent);
    text += StatColumnEntries(FiColumns());
    text += QStringLiteral("\nCounts are int64, other fields float64 with NaN where a value does not\n"
                           "exist. pandas.DataFrame(curve) makes a table of it; curve['rate_steady_Hz']\n"
                           "is a column. The other keywords are run()'s:\n\n");
    text += Keywords(false);
    text += Entry(QStringLiteral("jobs"), QLatin1String(JobsWhat));
    text += Entry(QStringLiteral("bursts"),
                  QStringLiteral("how the bursts are found: ") + QString::fromStdString(BurstRulesHelp()));
    text += QLatin1Char('\n') + Refusals();
    text += QStringLiteral("\nA runaway raises Divergence, whose result is the curve up to the current\n"
                           "that diverged.\n"
                           "\n"
                           "    >>> curve = quillet.fi('RS', currents=numpy.arange(0, 401))\n"
                           "    >>> float(curve['current_pA'][curve['spikes'] > 0][0])\n"
                           "    53.0\n"
                           "    >>> ax = curve.plot()              # into matplotlib's Axes\n");
    return text.toStdString();
}

std::string RheobaseDoc()
{
    QString text = QStringLiteral(
        "rheobase(preset=None, *, window=None, outside=None, T=None, method=None, dt=None, tol=None, v0=None, "
        "u0=None, protocol=None, **constants)\n--\n\n");
    text += QStringLiteral("The rheobase, how the rest state is lost and the onset of lasting firing,\n"
                           "as quillet-trace --rheobase gives them, in a dict (a step of current from\n"
                           "the start that never ends, bisected with the accurate method):\n\n");
    for (const TExcitabilityColumn &c : ExcitabilityColumns())
        text += Entry(QLatin1String(c.Name), QLatin1String(c.Help), 2, 16);
    text += QStringLiteral("  A value that does not exist is None (no stable rest at 0 pA, or one up to\n"
                           "  %1 pA; no firing up to %1 pA; no bistable range).\n")
                .arg(MaxCurrent);
    text += QStringLiteral("\nThe keywords are run()'s (the current is what is searched):\n\n");
    text += Keywords(false, false);
    text += QLatin1Char('\n') + Refusals();
    text += QStringLiteral("\n    >>> r = quillet.rheobase('RS')\n"
                           "    >>> r['rheobase_pA'], r['bifurcation'], r['class']\n"
                           "    (51.43, 'saddle-node on invariant circle', 1)\n");
    return text.toStdString();
}

std::string PhaseDoc()
{
    QString text = QStringLiteral("phase(preset=None, *, current=None, v=None, **constants)\n--\n\n");
    text += QStringLiteral("The phase plane of the cell at a current: its nullclines and equilibria,\n"
                           "as quillet-trace --phase draws them, in a dict:\n\n");
    text += Entry(QStringLiteral("v_nullcline"),
                  QStringLiteral("(v, u) arrays: u = k (v - vr)(v - vt) + I, where v' = 0"), 2, 16);
    text += Entry(QStringLiteral("u_nullcline"),
                  QStringLiteral("(v, u) arrays: u = U(v), where u' = 0, by the cell's rule (b (v - vr) in the "
                                 "plain model); where U(v) jumps, a NaN between its two pieces"),
                  2, 16);
    text += Entry(QStringLiteral("equilibria"),
                  QStringLiteral("where they cross, by increasing v: a list of dicts with v (mV), u (pA), stable "
                                 "(both eigenvalues of the Jacobian with negative real parts) and re (their real "
                                 "parts, largest first)"),
                  2, 16);
    text += Entry(QStringLiteral("current"), QStringLiteral("the current the plane is drawn for, pA"), 2, 16);
    text += QStringLiteral("\nv sets the potentials the nullclines are computed at (mV, any sequence;\n"
                           "default 501 from vr - 30 to the cutoff vpeak). current is the current\n"
                           "inside the window, pA (default %1, a preset's own); preset and the\n"
                           "constants as in run().\n"
                           "\n    >>> p = quillet.phase('RS', current=40)\n"
                           "    >>> [e['stable'] for e in p['equilibria']]\n"
                           "    [True, False]\n"
                           "    >>> ax = p.plot()                  # into matplotlib's Axes\n")
                .arg(DefaultCurrent);
    text += QLatin1Char('\n') + Refusals();
    return text.toStdString();
}

std::string PresetsDoc()
{
    QString text = QStringLiteral("presets()\n--\n\n");
    text += QStringLiteral("The seven cell types of the simple model in Izhikevich, Dynamical Systems\n"
                           "in Neuroscience (2007), chapter 8, in their published forms, as\n"
                           "quillet-trace --list-presets shows them: a dict by name (%1) of dicts\n"
                           "with\n\n")
                .arg(PresetNames());
    text += Entry(QStringLiteral("description"), QStringLiteral("what the cell is and how it fires"), 2, 16);
    text += Entry(QStringLiteral("constants"),
                  QStringLiteral("C, vr, vt, k, a, b, c, d and vpeak (the cutoff before the rule's u term)"), 2, 16);
    text += Entry(QStringLiteral("rule"), QStringLiteral("the rule's name: plain, LTS, FS, TC or RTN"), 2, 16);
    text += Entry(QStringLiteral("rule_text"),
                  QStringLiteral("the cutoff, reset and recovery where they differ from the plain model"), 2, 16);
    text += Entry(QStringLiteral("T"), QStringLiteral("the book's sweep length, ms"), 2, 16);
    text += Entry(QStringLiteral("current"), QStringLiteral("the current run() uses, pA"), 2, 16);
    text += Entry(QStringLiteral("figure"), QStringLiteral("the book's figure"), 2, 16);
    text += Entry(QStringLiteral("book_currents"), QStringLiteral("the currents of that figure, pA"), 2, 16);
    text += Entry(QStringLiteral("burst"),
                  QStringLiteral("the figure's burst mode, or None: a dict of step_pA for the first step_ms ms, "
                                 "then each of currents, in sweeps of T ms"),
                  2, 16);
    return text.toStdString();
}

std::string PlotDoc()
{
    const QSize png = DefaultFigureSize(TFigureFormat::Png), pdf = DefaultFigureSize(TFigureFormat::Pdf);
    return QStringLiteral(
               "plot(result, file, *, panels=None, size=None, scale=None, phase=False, no_resets=False)\n--\n\n"
               "Draws a run as quillet-trace --plot does, PNG, SVG or PDF by the file's\n"
               "extension: the same title (the cell, the current and its window, the\n"
               "method and step), axes and spikes drawn up to the cell's cutoff. Needs no\n"
               "display. result is a Run (its last sweep is drawn), or a list of Runs that\n"
               "differ only in their current, each drawn as a panel of v (as --currents).\n"
               "\n"
               "  file        a path (str, bytes or os.PathLike); replaced whole once the\n"
               "              picture is complete, or left as it was\n"
               "  panels      the time view's panels, some of 'v', 'u', 'I' (a list, or\n"
               "              'v,u,I'; default v and I), stacked in that order\n"
               "  size        (w, h): pixels, for PDF points (default (%1, %2), a PDF's\n"
               "              (%3, %4): a journal's double column); text and lines grow\n"
               "              with it\n"
               "  scale       the PNG's pixel density, %5 to %6\n"
               "  phase       the phase plane (v against u) with the nullclines and the\n"
               "              equilibria at the current (filled: stable, open: unstable)\n"
               "  no_resets   the phase plane without its dashed reset lines\n"
               "\n"
               "Bad input raises ValueError naming the keyword and its value; a file\n"
               "that cannot be written (a folder, a missing folder, a read-only file, a\n"
               "full disk) raises OSError with its message, and the file is left as it\n"
               "was.\n"
               "\n"
               "    >>> quillet.plot(quillet.run('IB'), 'ib.pdf', panels='v,u,I')\n"
               "    >>> quillet.plot([quillet.run('RS', current=i) for i in (60, 70, 85, 100)], 'rs.png')\n")
        .arg(png.width())
        .arg(png.height())
        .arg(pdf.width())
        .arg(pdf.height())
        .arg(MinPlotScale)
        .arg(MaxPlotScale)
        .toStdString();
}

const char *const RunClassDoc = "The sweeps of one run (quillet.run). t, v, u, I and spike are the last\n"
                                "sweep's rows as numpy arrays (read-only views of the run's own buffers,\n"
                                "no copies), spikes its spike times and stats its firing statistics;\n"
                                "sweeps holds every sweep. The rest says how it ran: preset, current,\n"
                                "outside, window, T, method, dt, v0, u0, constants, rule.";

const char *const SweepDoc = "One sweep of a run: its rows (t, v, u, I, spike) as numpy arrays, its\n"
                             "spike times (spikes) and its firing statistics (stats).";

const char *const DivergenceDoc = "The model left the range of its precision (a runaway: for example C = 1\n"
                                  "with b = -10). A RuntimeError; its message says where and what to change,\n"
                                  "and its result holds what ran before it: for run() the Run with its rows\n"
                                  "up to the failed step, for fi() the curve up to the current that\n"
                                  "diverged.";
