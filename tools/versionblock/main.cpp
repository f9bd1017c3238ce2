// quillet-versionblock DEFINITION OUTPUT: turns the readable version
// definition into the binary version block the build embeds.

#include "VersionBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

// Exit status 2 means a wrong argument count, 1 a failed read, parse, build or write, and each
// failure prints one line to stderr.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The list starts with the program's own name, so two operands make a size of 3.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: quillet-versionblock DEFINITION OUTPUT\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "quillet-versionblock: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QString error;
    const auto definition = ParseVersionDefinition(QString::fromUtf8(in.readAll()), error);
    if (!definition) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    const std::optional<QByteArray> block = BuildVersionBlock(*definition, error);
    if (!block) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    QSaveFile out(args[2]); // written completely or not at all
    // The tests stop at the first failure. Only commit() puts the finished data under the final
    // name, so any earlier exit leaves an existing output file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(*block) < 0 || !out.commit()) {
        std::fprintf(stderr, "quillet-versionblock: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
