#include "Bindings.h"

#include "Docs.h"
#include "FigureFile.h"
#include "FigureOfRun.h"
#include "FigureRequest.h"
#include "FigureSizes.h"
#include "FileNames.h"
#include "FileTarget.h"
#include "RunCommand.h"
#include "RunDescription.h"
#include "RunKeywords.h"
#include "RunResult.h"

#include <QGuiApplication>

#include <pybind11/numpy.h>

#include <clocale>
#include <string>

namespace {

void Quiet(QtMsgType, const QMessageLogContext &, const QString &)
{}

// Qt's diagnostics (about fonts, the offscreen platform) stay out of the
// notebook while a picture is made.
struct TQuietQt
{
    QtMessageHandler Before = qInstallMessageHandler(Quiet);
    ~TQuietQt() { qInstallMessageHandler(Before); }
};

// A picture needs Qt's fonts: a QGuiApplication, on the offscreen platform
// so that no display is needed, made at the first picture and kept for the
// process's life. Qt's start moves the C library to the user's locale; the
// interpreter's own is put back.
void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool hadPlatform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillet";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    if (hadPlatform)
        qputenv("QT_QPA_PLATFORM", platform);
    else
        qunsetenv("QT_QPA_PLATFORM");
    std::setlocale(LC_ALL, locale.c_str());
}

// The last sweep of a run as the figure takes it: its steps and spikes.
TPlotRun PlotRunOf(const TRunResult &r)
{
    TPlotRun p;
    p.Setup = r.Plan.Setup;
    p.Current = r.Plan.Current;
    p.Burst = r.Plan.StepPA.has_value();
    const TRunRows &rows = *r.Rows;
    const TRunRows::TSweepRows &s = rows.Sweeps.back();
    p.Spikes = s.Spikes;
    p.LastSweep.resize(s.Count);
    for (std::size_t i = 0; i < s.Count; ++i) {
        TCellStep &c = p.LastSweep[i];
        const std::size_t row = s.First + i;
        c.N = long(i);
        c.I = rows.I[row];
        c.V = rows.V[row];
        c.U = rows.U[row];
        c.LastV = i ? rows.V[row - 1] : s.StartV;
        c.LastU = i ? rows.U[row - 1] : s.StartU;
        c.Spiked = rows.Spike[row];
    }
    for (const TSpike &spike : s.Spikes) // the last spike of a row is the row's
        if (std::size_t(spike.N) < s.Count) {
            p.LastSweep[std::size_t(spike.N)].PeakU = spike.PeakU;
            p.LastSweep[std::size_t(spike.N)].SpikeT = spike.T;
        }
    return p;
}

// A picture's file that cannot be written: an OSError, with the tool's
// message.
[[noreturn]] void RaiseOSError(const QString &Message)
{
    PyErr_SetString(PyExc_OSError, Message.toUtf8().constData());
    throw py::error_already_set();
}

// A run's command line without its current (and the current outside the
// window, which the burst mode's runs change with it).
QStringList WithoutCurrent(QStringList Args)
{
    for (int i = 0; i + 1 < Args.size();)
        if (Args[i] == QLatin1String("--current") || Args[i] == QLatin1String("--outside"))
            Args.remove(i, 2);
        else
            i += 2;
    return Args;
}

// The panels keyword: some of 'v', 'u' and 'I' ('v,u' or a list), each
// once; a ValueError naming it otherwise.
TPanels PanelsKeyword(py::handle Panels)
{
    QStringList parts;
    if (py::isinstance<py::str>(Panels))
        parts = QString::fromStdString(Panels.cast<std::string>()).split(QLatin1Char(','));
    else if (py::isinstance<py::iterable>(Panels))
        for (py::handle item : Panels)
            parts << (py::isinstance<py::str>(item) ? QString::fromStdString(item.cast<std::string>()) : QString());
    TPanels panels;
    for (const QString &part : parts) {
        const std::optional<TPanel> panel = PanelNamed(part.toStdString());
        if (!panel || parts.count(part) > 1)
            throw py::value_error(Given("panels", Panels) + ": panels expects some of 'v', 'u' and 'I', each once");
        panels.Add(*panel);
    }
    return panels;
}

// The figure the plot's own keywords ask for, checked in Python's terms:
// the file's kind, the panels, the size, the density, the views and how
// many runs stack.
TFigureRequest FigureOfKeywords(std::size_t Runs, const std::string &Name, py::handle File, py::handle Panels,
                                py::handle Size, py::handle Scale, bool Phase, bool NoResets)
{
    TFigureRequest figure;
    const std::optional<TFigureFormat> format = FigureFormatOf(QString::fromStdString(Name));
    if (!format)
        throw py::value_error(Given("file", File)
                              + ": plot() writes PNG, SVG or PDF; the name must end in .png, "
                                ".svg or .pdf");
    if (Runs > std::size_t(MaxCurrents))
        throw py::value_error("plot() stacks 1 to " + std::to_string(MaxCurrents) + " runs, one panel each, not "
                              + std::to_string(Runs));
    figure.Format = *format;
    if (!Panels.is_none()) {
        figure.Panels = PanelsKeyword(Panels);
        if (Phase)
            throw py::value_error(Given("panels", Panels)
                                  + ": panels chooses the time view's panels; the phase plane "
                                    "(phase=True) draws a picture of its own");
        if (Runs > 1)
            throw py::value_error(Given("panels", Panels)
                                  + ": panels has no meaning for a list of runs, which draws v "
                                    "for each run");
    }
    const QSize size = DefaultFigureSize(*format);
    int w = size.width(), h = size.height();
    if (!Size.is_none()) {
        if (!py::isinstance<py::sequence>(Size) || py::isinstance<py::str>(Size) || py::len(Size) != 2)
            throw py::type_error(Given("size", Size) + ": size expects (w, h)");
        const py::sequence wh = py::reinterpret_borrow<py::sequence>(Size);
        const TParameter width{
            .Name = "size", .Help = "", .Unit = "", .Lo = MinPlotWidth, .Hi = MaxPlotSide, .Whole = true};
        const TParameter height{
            .Name = "size", .Help = "", .Unit = "", .Lo = MinPlotHeight, .Hi = MaxPlotSide, .Whole = true};
        double x = 0, y = 0;
        try {
            x = py::float_(py::reinterpret_borrow<py::object>(wh[0])).cast<double>();
            y = py::float_(py::reinterpret_borrow<py::object>(wh[1])).cast<double>();
        } catch (py::error_already_set &) {
            throw py::type_error(Given("size", Size) + ": size expects (w, h), two numbers");
        }
        if (py::isinstance<py::str>(wh[0]) || py::isinstance<py::str>(wh[1]))
            throw py::type_error(Given("size", Size) + ": size expects (w, h), two numbers");
        if (!width.Admits(x) || !height.Admits(y))
            throw py::value_error(Given("size", Size) + ": size expects (w, h) in pixels (points for PDF), w "
                                  + width.RangeText() + " and h " + height.RangeText());
        w = int(x);
        h = int(y);
        figure.Size = QSize(w, h);
    }
    if (!Scale.is_none()) {
        const TParameter scale{
            .Name = "scale", .Help = "the PNG's pixel density", .Unit = "", .Lo = MinPlotScale, .Hi = MaxPlotScale};
        const double s = NumberKeyword(Scale, scale);
        figure.Scale = s;
        if (*format != TFigureFormat::Png)
            throw py::value_error(Given("scale", Scale) + ": scale sets the pixel density of a PNG picture; "
                                  + Given("file", File) + " is none");
        if (w * s > MaxPlotPixels || h * s > MaxPlotPixels)
            throw py::value_error(Given("scale", Scale) + ": with size (" + std::to_string(w) + ", " + std::to_string(h)
                                  + ") it asks for more than " + std::to_string(MaxPlotPixels) + " pixels a side");
    }
    if (Phase && Runs > 1)
        throw py::value_error("phase=True: the phase plane draws one run, not a list of them");
    if (NoResets && !Phase)
        throw py::value_error("no_resets=True: leaves the reset lines out of the phase plane; give phase=True as well");
    if (Phase)
        figure.View = TFigureKind::Phase;
    figure.Resets = !NoResets;
    return figure;
}

void Plot(py::object Result, py::object File, py::object Panels, py::object Size, py::object Scale, bool Phase,
          bool NoResets)
{
    std::vector<std::shared_ptr<TRunResult>> runs;
    if (py::isinstance<TRunResult>(Result)) {
        runs.push_back(Result.cast<std::shared_ptr<TRunResult>>());
    } else if (py::isinstance<py::sequence>(Result) && !py::isinstance<py::str>(Result)) {
        for (py::handle item : Result) {
            if (!py::isinstance<TRunResult>(item))
                throw py::type_error("plot() expects a Run, or a list of Runs");
            runs.push_back(item.cast<std::shared_ptr<TRunResult>>());
        }
    }
    if (runs.empty())
        throw py::type_error("plot() expects a Run, or a list of Runs");

    // The file's name byte for byte, as the system takes it.
    const std::string name = py::module_::import("os").attr("fsencode")(File).cast<std::string>();
    if (name.find('\0') != std::string::npos)
        throw py::value_error("embedded null byte");
    const QByteArray path(name.data(), qsizetype(name.size()));
    const TFigureRequest figure = FigureOfKeywords(runs.size(), name, File, Panels, Size, Scale, Phase, NoResets);

    // The first run's, with its numpy currents and protocol; several stack
    // as one panel of v per run, as --currents draws them.
    TRunRequest run = runs.front()->Options;
    if (runs.size() > 1) {
        const QStringList args = WithoutCurrent(runs.front()->Args);
        for (const std::shared_ptr<TRunResult> &r : runs) {
            if (WithoutCurrent(r->Args) != args)
                throw py::value_error("plot() stacks runs that differ only in their current; run each with the same "
                                      "preset, constants, protocol and method.");
            run.Currents.push_back(r->Plan.Setup.Inside);
        }
        if (args.contains(QStringLiteral("--stimulus")))
            throw py::value_error(StimulusAlone); // one current each, which a stimulus leaves none of
        run.Current.reset();
        run.Outside.reset();
    }

    QString error;
    const std::optional<TPictureTarget> target = CheckPictureTarget(path, error);
    if (!target)
        RaiseOSError(QStringLiteral("--plot ") + error); // as quillet-trace refuses it
    TPlotData data;
    for (const std::shared_ptr<TRunResult> &r : runs)
        data.Runs.push_back(PlotRunOf(*r));
    const TQuietQt quiet;
    EnsureGuiApplication();
    bool written = false;
    {
        py::gil_scoped_release unlocked;
        written = WritePlot(run, figure, data, *target, error);
    }
    if (!written)
        RaiseOSError(error);
}

// The time view's panels of a run's last sweep as the figure draws them,
// for matplotlib: each panel's label, unit and colour, its points (t in
// ms, the value) with each spike's time and cutoff, and the figure's title.
py::dict FigurePanels(const std::shared_ptr<TRunResult> &Run, py::object Panels)
{
    TFigureRequest figure;
    if (!Panels.is_none())
        figure.Panels = PanelsKeyword(Panels);
    TPlotData data;
    data.Runs.push_back(PlotRunOf(*Run));
    const TFigure drawn = FigureFor(Run->Options, figure, data);
    py::list panels;
    for (const TTimePanel &p : std::get<TTimeView>(drawn.View).Panels) {
        py::dict d;
        d["label"] = p.Label.toStdString();
        d["short_label"] = p.ShortLabel.toStdString();
        d["unit"] = p.Unit.toStdString();
        d["colour"] = py::make_tuple(p.Colour.redF(), p.Colour.greenF(), p.Colour.blueF());
        std::vector<double> t, y;
        for (const QPointF &pt : p.Trace.Points) {
            t.push_back(pt.x());
            y.push_back(pt.y());
        }
        d["t"] = py::array(py::cast(t));
        d["y"] = py::array(py::cast(y));
        d["spikes"] = py::array(py::cast(p.Trace.Spikes));
        std::vector<double> cutoffs;
        for (std::size_t i = 0; i < p.Trace.Spikes.size(); ++i)
            cutoffs.push_back(p.Trace.CutoffOf(i));
        d["cutoffs"] = py::array(py::cast(cutoffs));
        panels.append(d);
    }
    py::dict out;
    out["title"] = Joined(drawn.Title).toStdString();
    out["panels"] = panels;
    return out;
}

} // namespace

void BindPlot(py::module_ &m)
{
    m.def("_figure_panels", &FigurePanels, py::arg("run"), py::arg("panels") = py::none());
    m.def("plot", &Plot, py::arg("result"), py::arg("file"), py::kw_only(), py::arg("panels") = py::none(),
          py::arg("size") = py::none(), py::arg("scale") = py::none(), py::arg("phase") = false,
          py::arg("no_resets") = false, PlotDoc().c_str());
}
