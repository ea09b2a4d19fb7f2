#pragma once

#include <QByteArray>
#include <QString>

// The folder of the tests' fixture files, tests/data in the source tree. CTest
// passes it in the environment rather than as a compile definition, so that
// no object file depends on where the tree was checked out (and a fresh
// clone elsewhere still finds its compiled files in ccache).
inline QString testDataPath(QString const& relative)
{
    return QString::fromLocal8Bit(qgetenv("QV_TEST_DATA_DIR")) + QLatin1Char('/') + relative;
}
