/*
 * Passes the two command line arguments to the pack builder and reports the outcome as the exit
 * code: 0 for a bundle made, 1 for a failed build, 2 for wrong usage.
 */
#include "fixture_pack_builder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Build-time tool: fixture_pack_builder <source folder> <bundle file>.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList const arguments = app.arguments();
    // The program's own name counts as an argument, so two paths make three.
    if (arguments.size() != 3) {
        std::fprintf(stderr, "Usage: fixture_pack_builder <source folder> <bundle file>\n");
        return 2;
    }
    QString error;
    if (!FixturePackBuilder::build(arguments.at(1), arguments.at(2), error)) {
        std::fprintf(stderr, "fixture_pack_builder: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
