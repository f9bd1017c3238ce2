// The entry of a test suite: runs the class its first argument names.

#include "TestSuite.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const auto &classes = TestSuite::Classes();
    if (argc > 1) {
        if (const auto found = classes.find(argv[1]); found != classes.end()) {
            argv[1] = argv[0];
            return found->second(argc - 1, argv + 1);
        }
    }
    if (classes.size() == 1)
        return classes.begin()->second(argc, argv);
    std::fprintf(stderr, "usage: %s CLASS [QTest's options], where CLASS is one of:\n", argv[0]);
    for (const auto &c : classes)
        std::fprintf(stderr, "  %s\n", c.first.c_str());
    return 2;
}
