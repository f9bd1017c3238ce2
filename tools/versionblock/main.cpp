// quillet-versionblock DEFINITION OUTPUT: turns the readable version
// definition into the binary version block the build embeds.

#include "VersionBlock.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(BuildVersionBlock(*definition)) < 0 || !out.flush()) {
        std::fprintf(stderr, "quillet-versionblock: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
