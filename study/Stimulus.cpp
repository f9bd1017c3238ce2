#include "Stimulus.h"

#include "Parameters.h"
#include "ParseNumber.h"
#include "StimulusFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <sstream>

namespace {

std::optional<double> Number(const std::string &Text)
{
    return ParseNumber(Text);
}

std::vector<std::string> Split(const std::string &Text, char By)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(Text);
    while (std::getline(in, part, By))
        parts.push_back(part);
    if (!Text.empty() && Text.back() == By)
        parts.push_back("");
    return parts;
}

// A pulse train's pulse J: it is on from On(J) to On(J) + WIDTH. Every
// edge of the train is computed here, so that the breaks the integrator
// stops at and the pulse a time falls in are the same numbers.
double PulseOn(const std::vector<double> &p, long j)
{
    return p[0] + double(j) * (p[1] + p[2]);
}

// The last pulse that starts at or before t (the first before the train).
long PulseIndex(const std::vector<double> &p, double t)
{
    const long count = long(p[3]);
    const double k = std::floor((t - p[0]) / (p[1] + p[2]));
    long j = long(std::clamp(k, 0.0, double(count - 1)));
    // The division may round across an edge: settle on the edges themselves.
    while (j + 1 < count && PulseOn(p, j + 1) <= t)
        ++j;
    while (j > 0 && PulseOn(p, j) > t)
        --j;
    return j;
}

// The file's segment that holds t: the last point at or before it.
std::size_t TableIndex(const std::vector<std::pair<double, double>> &table, double t)
{
    const auto next = std::upper_bound(table.begin(), table.end(), t,
                                       [](double x, const std::pair<double, double> &q) { return x < q.first; });
    return std::size_t(next - table.begin()) - 1;
}

// Adds a stimulus' term (any kind but noise) at t to Piece: each kind's
// formula, once.
void AddTerm(TCurrentPiece &Piece, const TStimulus &s, double t, TEdgeSide Side)
{
    const std::vector<double> &p = s.P;
    switch (s.Kind) {
    case TStimulus::Step:
        if (Inside(p[0], p[1], t, Side))
            Piece.C0 += p[2];
        break;
    case TStimulus::Pulses: {
        const double on = PulseOn(p, PulseIndex(p, t));
        if (Inside(on, on + p[1], t, Side))
            Piece.C0 += p[4];
        break;
    }
    case TStimulus::Ramp:
        if (Inside(p[0], p[1], t, Side))
            Piece.AddLine(p[2], (p[3] - p[2]) / (p[1] - p[0]), p[0]);
        break;
    case TStimulus::Sine:
        Piece.Sines.push_back(
            {p[0], 2 * std::numbers::pi * p[1] / 1000, p.size() > 2 ? p[2] * std::numbers::pi / 180 : 0});
        Piece.C0 += p.size() > 3 ? p[3] : 0;
        break;
    case TStimulus::File: {
        // Interpolated over [first, last] (the last point's value holds on
        // it, except just after it).
        const auto &table = *s.Table;
        if (t < table.front().first || t > table.back().first || (Side == TEdgeSide::After && t == table.back().first))
            break;
        const std::size_t i = std::min(TableIndex(table, t), table.size() - 2);
        const auto &a = table[i], &b = table[i + 1];
        if (t == b.first)
            Piece.C0 += b.second;
        else
            Piece.AddLine(a.second, (b.second - a.second) / (b.first - a.first), a.first);
        break;
    }
    case TStimulus::Noise: break;
    }
}

} // namespace

const std::vector<TStimulusForm> &StimulusForms()
{
    static const std::vector<TStimulusForm> forms{
        {"step", TStimulus::Step, 3, 3, "step:LO:HI:AMP"},
        {"ramp", TStimulus::Ramp, 4, 4, "ramp:LO:HI:FROM:TO"},
        {"sine", TStimulus::Sine, 2, 4, "sine:AMP:FREQ_HZ[:PHASE_DEG[:OFFSET]]"},
        {"pulses", TStimulus::Pulses, 5, 5, "pulses:START:WIDTH:GAP:COUNT:AMP"},
        {"noise", TStimulus::Noise, 3, 3, "noise:MEAN:SD:TAU_MS"},
        {"file", TStimulus::File, 1, 1, "file:PATH"},
    };
    return forms;
}

std::string StimulusText(const TStimulus &s)
{
    const std::vector<double> &p = s.P;
    auto n = [](double x) { return NumberText(x); };
    switch (s.Kind) {
    case TStimulus::Step: return n(p[2]) + " pA from " + n(p[0]) + " to " + n(p[1]) + " ms";
    case TStimulus::Ramp:
        return "a ramp of " + n(p[2]) + " to " + n(p[3]) + " pA from " + n(p[0]) + " to " + n(p[1]) + " ms";
    case TStimulus::Sine: {
        std::string text = "a sine of " + n(p[0]) + " pA at " + n(p[1]) + " Hz";
        if (p.size() > 2 && p[2] != 0)
            text += ", " + n(p[2]) + "°";
        if (p.size() > 3 && p[3] != 0)
            text += " on " + n(p[3]) + " pA";
        return text;
    }
    case TStimulus::Pulses:
        if (p[3] == 1)
            return "a pulse of " + n(p[4]) + " pA, " + n(p[1]) + " ms, at " + n(p[0]) + " ms";
        return n(p[3]) + " pulses of " + n(p[4]) + " pA, " + n(p[1]) + " ms, " + n(p[2]) + " ms apart from " + n(p[0])
            + " ms";
    case TStimulus::Noise: return "noise of " + n(p[0]) + " ± " + n(p[1]) + " pA, τ " + n(p[2]) + " ms";
    case TStimulus::File:
        return "a current from a table, " + n(s.Table->front().first) + " to " + n(s.Table->back().first) + " ms";
    }
    return {};
}

std::optional<TStimulus> ParseStimulus(const std::string &Text, std::string &Error)
{
    const std::size_t colon = Text.find(':');
    const std::string kind = Text.substr(0, colon);
    const std::string rest = colon == std::string::npos ? std::string() : Text.substr(colon + 1);
    TStimulus s;
    s.Text = Text;
    if (kind == "file") {
        s.Kind = TStimulus::File;
        if (rest.empty()) {
            Error = "file: expects the path of a CSV of t_ms,I_pA";
            return std::nullopt;
        }
        s.Table = ReadStimulusFile(rest, Error);
        if (!s.Table)
            return std::nullopt;
        return s;
    }
    const TStimulusForm *form = nullptr;
    for (const TStimulusForm &f : StimulusForms())
        if (kind == f.Name)
            form = &f;
    if (!form) {
        Error = "expects one of step:, ramp:, sine:, pulses:, noise: or file:";
        return std::nullopt;
    }
    s.Kind = form->Kind;
    const std::vector<std::string> parts = colon == std::string::npos ? std::vector<std::string>() : Split(rest, ':');
    for (const std::string &p : parts) {
        const std::optional<double> v = Number(p);
        if (!v) {
            Error = std::string("expects ") + form->Usage + " with numbers";
            return std::nullopt;
        }
        s.P.push_back(*v);
    }
    if (s.P.size() < form->Min || s.P.size() > form->Max) {
        Error = std::string("expects ") + form->Usage;
        return std::nullopt;
    }
    const auto &p = s.P;
    auto bad = [&](const char *why) {
        Error = std::string(form->Usage) + ": " + why;
        return std::nullopt;
    };
    switch (s.Kind) {
    case TStimulus::Step:
    case TStimulus::Ramp:
        if (p[0] < 0 || p[1] < p[0])
            return bad("0 <= LO <= HI");
        break;
    case TStimulus::Sine:
        if (p[1] < 0 || p[1] > 1000)
            return bad("FREQ_HZ from 0 to 1000");
        break;
    case TStimulus::Pulses:
        if (p[0] < 0 || p[1] <= 0 || p[2] < 0 || p[3] < 1 || p[3] > 100000 || p[3] != std::floor(p[3]))
            return bad("START >= 0, WIDTH > 0, GAP >= 0, COUNT a whole number from 1 to 100000");
        break;
    case TStimulus::Noise:
        if (p[1] < 0 || p[2] <= 0)
            return bad("SD >= 0 and TAU_MS > 0");
        break;
    case TStimulus::File: break;
    }
    for (double v : p)
        if (std::fabs(v) > 1e6)
            return bad("each number within -1e6..1e6");
    return s;
}

TCurrent::TCurrent(std::vector<TStimulus> Stimuli, std::uint64_t Seed) : FStimuli(std::move(Stimuli)), FRandom(Seed)
{
    FNoiseIndex.assign(FStimuli.size(), -1);
    FNoiseValue.assign(FStimuli.size(), 0);
    // The exact update's factors, once: the accurate method draws a value every hold.
    FNoiseDecay.assign(FStimuli.size(), 0);
    FNoiseSpread.assign(FStimuli.size(), 0);
    for (std::size_t i = 0; i < FStimuli.size(); ++i)
        if (FStimuli[i].Kind == TStimulus::Noise) {
            const std::vector<double> &p = FStimuli[i].P;
            FNoiseDecay[i] = std::exp(-NoiseStep / p[2]);
            FNoiseSpread[i] = p[1] * std::sqrt(1 - FNoiseDecay[i] * FNoiseDecay[i]);
            ++FNoiseTerms;
        }
    FHeldValue.resize(FStimuli.size());
    NewSweep();
}

void TCurrent::NewSweep()
{
    for (std::size_t i = 0; i < FStimuli.size(); ++i)
        if (FStimuli[i].Kind == TStimulus::Noise) {
            const std::vector<double> &p = FStimuli[i].P;
            FNoiseIndex[i] = 0;
            FNoiseValue[i] = p[0] + p[1] * FNormal(FRandom); // the stationary law
        }
    if (FHolding) {
        FHolding = false;
        for (std::vector<double> &held : FHeldValue)
            held.clear();
        FHeldSum.clear();
    }
}

void TCurrent::DrawNoise(std::size_t i)
{
    // The exact update of the Ornstein-Uhlenbeck process over one hold.
    const std::vector<double> &p = FStimuli[i].P;
    FNoiseValue[i] = p[0] + (FNoiseValue[i] - p[0]) * FNoiseDecay[i] + FNoiseSpread[i] * FNormal(FRandom);
    ++FNoiseIndex[i];
}

double TCurrent::NoiseAt(std::size_t i, double t)
{
    // The value held over [k h, (k + 1) h), drawn forward as time goes.
    const long k = NoiseHold(t);
    if (FHolding) {
        DrawHoldsTo(k);
        // One term's values are their sum.
        const std::vector<double> &held = FNoiseTerms > 1 ? FHeldValue[i] : FHeldSum;
        return held[std::size_t(std::max(k, FHeldFrom) - FHeldBase)];
    }
    while (FNoiseIndex[i] < k)
        DrawNoise(i);
    return FNoiseValue[i];
}

void TCurrent::DrawHoldsTo(long K)
{
    if (!FHolding) {
        // From the holds drawn so far, the latest of each term; a term
        // behind the others catches up first.
        long latest = 0;
        for (std::size_t i = 0; i < FStimuli.size(); ++i)
            if (FStimuli[i].Kind == TStimulus::Noise)
                latest = std::max(latest, FNoiseIndex[i]);
        double sum = 0;
        for (std::size_t i = 0; i < FStimuli.size(); ++i)
            if (FStimuli[i].Kind == TStimulus::Noise) {
                sum += NoiseAt(i, double(latest) * NoiseStep);
                if (FNoiseTerms > 1)
                    FHeldValue[i].assign(1, FNoiseValue[i]);
            }
        FHeldSum.assign(1, sum);
        FHeldBase = FHeldFrom = FDrawnTo = latest;
        FHolding = true;
    }
    for (; FDrawnTo < K; ++FDrawnTo) {
        double sum = 0;
        for (std::size_t i = 0; i < FStimuli.size(); ++i)
            if (FStimuli[i].Kind == TStimulus::Noise) {
                DrawNoise(i);
                if (FNoiseTerms > 1)
                    FHeldValue[i].push_back(FNoiseValue[i]);
                sum += FNoiseValue[i];
            }
        FHeldSum.push_back(sum);
    }
}

double TCurrent::DrawnNoise(long K)
{
    DrawHoldsTo(K);
    return FHeldSum[std::size_t(std::max(K, FHeldFrom) - FHeldBase)];
}

void TCurrent::ForgetNoiseBefore(long K)
{
    if (!FHolding)
        return;
    FHeldFrom = std::max(FHeldFrom, std::min(K, FDrawnTo));
    // The holds forgotten are dropped a few thousand at a time.
    const std::size_t drop = std::size_t(FHeldFrom - FHeldBase);
    if (drop < 4096)
        return;
    for (std::vector<double> &held : FHeldValue)
        if (!held.empty())
            held.erase(held.begin(), held.begin() + long(drop));
    FHeldSum.erase(FHeldSum.begin(), FHeldSum.begin() + long(drop));
    FHeldBase = FHeldFrom;
}

TCurrentPiece TCurrent::Piece(double t, TEdgeSide Side, bool Noise)
{
    TCurrentPiece piece{.T0 = t};
    for (std::size_t i = 0; i < FStimuli.size(); ++i)
        if (FStimuli[i].Kind != TStimulus::Noise)
            AddTerm(piece, FStimuli[i], t, Side);
        else if (Noise)
            piece.C0 += NoiseAt(i, t);
    return piece;
}

TCurrentPiece TCurrent::Piece(double t, TEdgeSide Side)
{
    return Piece(t, Side, true);
}

TCurrentPiece TCurrent::PieceAfter(double t)
{
    return Piece(t, TEdgeSide::After, true);
}

TCurrentPiece TCurrent::SmoothPieceAfter(double t)
{
    return Piece(t, TEdgeSide::After, false);
}

double TCurrent::At(double t)
{
    return Piece(t, TEdgeSide::Strict).At(t);
}

double TCurrent::After(double t)
{
    return Piece(t, TEdgeSide::After).At(t);
}

double TCurrent::NextBreak(double t) const
{
    return NextBreak(t, true);
}

double TCurrent::NextSmoothBreak(double t) const
{
    return NextBreak(t, false);
}

double TCurrent::NextBreak(double t, bool Noise) const
{
    double next = std::numeric_limits<double>::infinity();
    auto consider = [&](double x) {
        if (x > t && x < next)
            next = x;
    };
    for (const TStimulus &s : FStimuli) {
        const std::vector<double> &p = s.P;
        switch (s.Kind) {
        case TStimulus::Step:
        case TStimulus::Ramp:
            consider(p[0]);
            consider(p[1]);
            break;
        case TStimulus::Sine: break;
        case TStimulus::Pulses: {
            const long j = PulseIndex(p, t);
            for (long k : {j, j + 1})
                if (k < long(p[3])) {
                    consider(PulseOn(p, k));
                    consider(PulseOn(p, k) + p[1]);
                }
            break;
        }
        case TStimulus::Noise:
            if (Noise)
                consider(double(NoiseHold(t) + 1) * NoiseStep);
            break;
        case TStimulus::File: {
            const auto &table = *s.Table;
            const auto it = std::upper_bound(table.begin(), table.end(), t,
                                             [](double x, const std::pair<double, double> &q) { return x < q.first; });
            if (it != table.end())
                consider(it->first);
            break;
        }
        }
    }
    return next;
}
