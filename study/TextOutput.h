#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Buffered output of a run's rows, to a file descriptor or into memory
// (the window's and the Python module's). Numbers are
// formatted with std::to_chars, so the text never depends on the user's
// locale, and floats are written in their shortest form that reads back to
// the same single. The first failed write is remembered and everything after
// it is dropped: the caller checks Failed() and stops.
class TTextOutput
{
public:
    // Name: the file's, for --out-dir's messages (the standard output has none).
    explicit TTextOutput(int Fd, std::string Name = {});
    // Into memory: each flush appends to Sink, which must outlive the output.
    explicit TTextOutput(std::string &Sink);
    ~TTextOutput();
    TTextOutput(const TTextOutput &) = delete;
    TTextOutput &operator=(const TTextOutput &) = delete;

    TTextOutput &Text(std::string_view s);
    TTextOutput &Char(char c);
    TTextOutput &Number(float Value);
    TTextOutput &Number(double Value);
    TTextOutput &Number(long Value);

    // Writes what is buffered; false when this or any earlier write failed.
    bool Flush();
    bool Failed() const { return FError != 0; }
    int Error() const { return FError; }           // errno of the failed write
    long long Written() const { return FWritten; } // bytes flushed so far
    const std::string &Name() const { return FName; }

private:
    void Reserve(std::size_t n);
    template <typename T> TTextOutput &Format(T Value);

    static constexpr std::size_t Capacity = 1 << 16;
    int FFd = -1;
    std::string FName;
    std::string *FSink = nullptr;
    int FError = 0;
    long long FWritten = 0;
    std::size_t FUsed = 0;
    char *FBuffer;
};
