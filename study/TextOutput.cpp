#include "TextOutput.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include <unistd.h>

TTextOutput::TTextOutput(int Fd, std::string Name) : FFd(Fd), FName(std::move(Name)), FBuffer(new char[Capacity])
{}

TTextOutput::TTextOutput(std::string &Sink) : FSink(&Sink), FBuffer(new char[Capacity])
{}

TTextOutput::~TTextOutput()
{
    delete[] FBuffer;
}

bool TTextOutput::Flush()
{
    if (FSink) {
        FSink->append(FBuffer, FUsed);
        FWritten += (long long)FUsed;
        FUsed = 0;
        return FError == 0;
    }
    std::size_t done = 0;
    while (FError == 0 && done < FUsed) {
        const ssize_t n = ::write(FFd, FBuffer + done, FUsed - done);
        if (n > 0) {
            done += std::size_t(n);
            FWritten += n;
        } else if (n < 0 && errno == EINTR)
            continue;
        else
            FError = n < 0 ? errno : EIO;
    }
    FUsed = 0;
    return FError == 0;
}

// Makes room for n more bytes (n is never larger than the buffer).
void TTextOutput::Reserve(std::size_t n)
{
    if (FUsed + n > Capacity)
        Flush();
}

TTextOutput &TTextOutput::Text(std::string_view s)
{
    while (!s.empty() && FError == 0) {
        Reserve(1);
        const std::size_t n = std::min(s.size(), Capacity - FUsed);
        std::memcpy(FBuffer + FUsed, s.data(), n);
        FUsed += n;
        s.remove_prefix(n);
    }
    return *this;
}

TTextOutput &TTextOutput::Char(char c)
{
    Reserve(1);
    FBuffer[FUsed++] = c;
    return *this;
}

template <typename T> TTextOutput &TTextOutput::Format(T Value)
{
    constexpr std::size_t Longest = 32; // "-1.17549435e-38" and the like fit easily
    Reserve(Longest);
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        // The shortest form, but never 6e+05 for a time of ten minutes: from
        // 1e5 on, numbers of a sweep's size are written out in full.
        const T magnitude = Value < 0 ? -Value : Value;
        if (magnitude >= T(1e5) && magnitude < T(1e16))
            r = std::to_chars(FBuffer + FUsed, FBuffer + FUsed + Longest, Value, std::chars_format::fixed);
        else
            r = std::to_chars(FBuffer + FUsed, FBuffer + FUsed + Longest, Value);
    } else {
        r = std::to_chars(FBuffer + FUsed, FBuffer + FUsed + Longest, Value);
    }
    FUsed = std::size_t(r.ptr - FBuffer);
    return *this;
}

TTextOutput &TTextOutput::Number(float Value)
{
    return Format(Value);
}
TTextOutput &TTextOutput::Number(double Value)
{
    return Format(Value);
}
TTextOutput &TTextOutput::Number(long Value)
{
    return Format(Value);
}
