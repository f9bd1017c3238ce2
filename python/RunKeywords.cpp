/*
 * Translates a run's Python keywords into a flat list of command-line words and reads them back.
 * ArgsOf checks the kinds of most values and writes strict pairs, an option and then its value,
 * leaving out whatever is None; KeywordsOf relies on that pairing and steps through the list two
 * words at a time. An option added on one side must be added on the other, or a pickled run can't
 * be described again. ApplyProtocol stands apart and sets a flag on the request, since no word
 * carries the protocol.
 */
#include "RunKeywords.h"

#include "ConstantsTable.h"

#include <charconv>

namespace {

// A table entry without a CellField is refused, so it can't slip in among the constants. vpeak is
// accepted before the table is asked.
bool IsConstant(const std::string &Name)
{
    if (Name == "vpeak")
        return true;
    for (const TConstantRule &c : ConstantRules)
        if (Name == c.Name && c.CellField) // T is a keyword of its own
            return true;
    return false;
}

// None means the keyword was not given and adds nothing; otherwise exactly two words are added,
// which keeps the list in pairs.
void Add(QStringList &Args, const char *Option, py::handle Value, const char *Name)
{
    if (Value.is_none())
        return;
    Args << QStringLiteral("--%1").arg(QLatin1String(Option)) << NumberArg(Value, Name);
}

} // namespace

// Text passes through unparsed, a bool is refused, and the rest goes through Python's own float(),
// so an object with __float__ works too: 100 and 100.0 both give "100".
QString NumberArg(py::handle Value, const char *Name)
{
    if (py::isinstance<py::str>(Value))
        return QString::fromStdString(Value.cast<std::string>());
    // True is an int to Python, but no count or current of a run.
    if (PyBool_Check(Value.ptr()))
        throw py::type_error(std::string(Name) + " expects a number, not bool");
    double x = 0;
    try {
        x = py::float_(py::reinterpret_borrow<py::object>(Value));
    } catch (py::error_already_set &e) {
        // Only an int too large for a double gets this message. The minus sign is not counted as a
        // digit: -10**400 is written with 402 characters and reported as 401 digits.
        if (e.matches(PyExc_OverflowError) && PyLong_Check(Value.ptr())) {
            const std::string digits = py::str(py::reinterpret_borrow<py::object>(Value)).cast<std::string>();
            throw py::value_error(std::string(Name) + " expects a number, not an integer of "
                                  + std::to_string(digits.size() - (digits[0] == '-')) + " digits, beyond any double");
        }
        throw py::type_error(std::string(Name) + " expects a number, not "
                             + py::str(py::type::handle_of(Value).attr("__name__")).cast<std::string>());
    }
    // The shortest form of a double takes at most 24 characters, so 32 can't run out. to_chars
    // writes no terminating zero, hence the explicit length below.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    return QString::fromLatin1(text, int(end - text));
}

QString ConstantNames()
{
    QStringList names;
    for (const TConstantRule &c : ConstantRules)
        if (c.CellField)
            names << QLatin1String(c.Name);
    names << QStringLiteral("vpeak");
    return names.join(QStringLiteral(", "));
}

// Options come out in a fixed order, whatever order the caller used; only constants and stimuli
// keep the order they were given in. SameRun compares these lists word by word.
QStringList ArgsOf(const TRunKeywords &k, const char *Function)
{
    QStringList args;
    if (!k.Preset.is_none()) {
        if (!py::isinstance<py::str>(k.Preset))
            throw py::type_error(std::string(Function) + "() expects the preset's name, as in 'RS'");
        args << QStringLiteral("--preset") << QString::fromStdString(k.Preset.cast<std::string>());
    }
    for (const auto &[key, value] : k.Constants) {
        const std::string name = py::str(key);
        if (!IsConstant(name))
            throw py::type_error(std::string(Function) + "() got an unexpected keyword argument '" + name
                                 + "'; the constants are " + ConstantNames().toStdString());
        Add(args, name.c_str(), value, name.c_str());
    }
    Add(args, "T", k.T, "T");
    Add(args, "current", k.Current, "current");
    Add(args, "outside", k.Outside, "outside");
    Add(args, "v0", k.V0, "v0");
    Add(args, "u0", k.U0, "u0");
    Add(args, "sweeps", k.Sweeps, "sweeps");
    if (!k.Window.is_none()) {
        // A str is a sequence too, so without the second test "ab" would pass as a pair.
        const bool pair =
            py::isinstance<py::sequence>(k.Window) && !py::isinstance<py::str>(k.Window) && py::len(k.Window) == 2;
        if (!pair)
            throw py::type_error("window expects (lo, hi): the current flows strictly between lo and hi ms");
        const py::sequence w = k.Window;
        // The sum binds tighter than <<, so the pair becomes one word: (100, 200) gives "100:200".
        args << QStringLiteral("--window") << NumberArg(w[0], "window") + QLatin1Char(':') + NumberArg(w[1], "window");
    }
    if (!k.Method.is_none())
        args << QStringLiteral("--method") << QString::fromStdString(py::str(k.Method).cast<std::string>());
    Add(args, "dt", k.Dt, "dt");
    Add(args, "tol", k.Tol, "tol");
    if (!k.Stimulus.is_none()) {
        const bool one = py::isinstance<py::str>(k.Stimulus);
        if (!one && !py::isinstance<py::sequence>(k.Stimulus))
            throw py::type_error("stimulus expects a text such as 'ramp:0:1000:0:150', or a list of them");
        // A lone text is wrapped in a tuple first, because py::list of a str would split it into
        // characters.
        for (py::handle s : one ? py::list(py::make_tuple(k.Stimulus)) : py::list(k.Stimulus)) {
            if (!py::isinstance<py::str>(s))
                throw py::type_error("stimulus expects texts such as 'noise:60:20:5'");
            args << QStringLiteral("--stimulus") << QString::fromStdString(s.cast<std::string>());
        }
    }
    Add(args, "seed", k.Seed, "seed");
    Add(args, "jobs", k.Jobs, "jobs");
    if (!k.Bursts.is_none()) {
        if (!py::isinstance<py::str>(k.Bursts))
            throw py::type_error("bursts expects 'isi' or 'surprise'");
        args << QStringLiteral("--bursts") << QString::fromStdString(k.Bursts.cast<std::string>());
    }
    return args;
}

TRunKeywords KeywordsOf(const QStringList &Args)
{
    TRunKeywords k;
    // Each number as the double its shortest form was written from.
    auto number = [](const QString &Text) { return py::object(py::float_(Text.toDouble())); };
    auto text = [](const QString &Text) { return py::object(py::str(Text.toStdString())); };
    py::list stimuli;
    // Maps each numeric option to its field. Constants are not listed here, since they go into a
    // dict by name.
    const std::pair<const char *, py::object TRunKeywords::*> numbers[] = {
        {"T", &TRunKeywords::T},      {"current", &TRunKeywords::Current}, {"outside", &TRunKeywords::Outside},
        {"v0", &TRunKeywords::V0},    {"u0", &TRunKeywords::U0},           {"sweeps", &TRunKeywords::Sweeps},
        {"dt", &TRunKeywords::Dt},    {"tol", &TRunKeywords::Tol},         {"seed", &TRunKeywords::Seed},
        {"jobs", &TRunKeywords::Jobs}};
    for (qsizetype i = 0; i + 1 < Args.size(); i += 2) {
        const std::string name = Args[i].mid(2).toStdString();
        const QString &value = Args[i + 1];
        bool known = false;
        for (const auto &[option, field] : numbers)
            if (name == option) {
                k.*field = number(value);
                known = true;
            }
        if (known)
            continue;
        if (name == "preset")
            k.Preset = text(value);
        else if (name == "method")
            k.Method = text(value);
        else if (name == "bursts")
            k.Bursts = text(value);
        else if (name == "stimulus")
            stimuli.append(text(value));
        else if (name == "window") {
            // value() gives an empty string where a part is absent, so a word without a colon
            // doesn't index past the list.
            const QStringList w = value.split(QLatin1Char(':'));
            k.Window = py::make_tuple(number(w.value(0)), number(w.value(1)));
        } else if (IsConstant(name))
            k.Constants[py::str(name)] = number(value);
        else
            throw py::value_error("not the words of a quillet.Run: " + Args[i].toStdString());
    }
    // Stays None when there was no stimulus. A single text comes back as a list of one, which
    // ArgsOf writes as the same words.
    if (py::len(stimuli) > 0)
        k.Stimulus = stimuli;
    return k;
}

void ApplyProtocol(TRunRequest &Options, py::handle Protocol)
{
    std::string name = BookProtocolName;
    if (!Protocol.is_none()) {
        if (!py::isinstance<py::str>(Protocol))
            throw py::type_error("protocol expects 'book' or 'window'");
        name = Protocol.cast<std::string>();
    }
    // name is a std::string, so this compares the characters and not the pointers.
    if (name != BookProtocolName && name != WindowProtocolName)
        throw py::value_error("protocol expects 'book' (a preset's: at rest, the current over the whole sweep, 0 pA "
                              "outside, the accurate method) or 'window' (the window's own), not '"
                              + name + "'");
    Options.BookProtocol = name == BookProtocolName;
}
