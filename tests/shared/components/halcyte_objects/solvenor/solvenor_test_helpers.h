#pragma once

#include <halcyte_objects/solvenor/bundle_helper.h>
#include <halcyte_objects/solvenor/profile_bundle.h>

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

#include <vector>

// A bundle with every field of its description set: versions without a
// build suffix and a timestamp in whole seconds, so that it round-trips.
inline Solvenor::ProfileBundle sampleBundle()
{
    Solvenor::ProfileBundle bundle;
    bundle.metadata.name = QStringLiteral("Stage left <wall> & more");
    bundle.metadata.id = QUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    bundle.metadata.fixtureType = FixTemplateKey(0x032C, 0x12, 0x34);
    bundle.metadata.firmware.first = SoftwareVersion(2, 1, 0, 0);
    bundle.metadata.firmware.second = SoftwareVersion(3, 4, 5, 0);
    bundle.metadata.firmware.revision = 17;
    bundle.metadata.note = QStringLiteral("Measured in the studio");
    bundle.metadata.operatingModes = {{0, QStringLiteral("Normal Mode")}, {3, QStringLiteral("High Brightness")}};
    bundle.metadata.timestamp = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26), Qt::UTC);
    bundle.curveData = QByteArray("\x00\x01\x02curves\xff", 10);
    return bundle;
}

// The bytes of the bundle's "svp" file.
inline QByteArray bundleBytes(Solvenor::ProfileBundle const& bundle)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!bundle.save(buffer))
        return QByteArray();
    return bytes;
}

// The bytes another tool might write for the bundle, the two members in
// the program's own order with no bound checked: how a profile past the
// bounds, which the program refuses to save, comes to be loaded.
inline QByteArray unboundedBundleBytes(Solvenor::ProfileBundle const& bundle)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    Solvenor::BundleHelper helper;
    bool const written = helper.open(FileArchive::Write, buffer) && bundle.saveMetadata(helper)
                         && helper.write(Solvenor::ProfileBundle::curveDataMemberName,
                                         [&bundle](QIODevice& file) {
                                             return file.write(bundle.curveData) == bundle.curveData.size();
                                         })
                         && helper.close();
    return written ? bytes : QByteArray();
}

// Curve data of the given size that gzip cannot shrink, as measured curves
// hardly shrink: a bundle made of it meets the curve-data bound, not the
// bound on how far an archive may expand.
inline QByteArray curveDataOfSize(qint64 size)
{
    std::vector<quint32> words(std::size_t(size / 4 + 1));
    QRandomGenerator(2026).fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<char const*>(words.data()), int(size));
}

// Curve data of the given size that holds the same 4 x 4 matrix of 32-bit
// values for every pixel, as a flat or default correction does: gzip
// shrinks it about a thousand times.
inline QByteArray regularCurveDataOfSize(qint64 size)
{
    QByteArray matrix(64, Qt::Uninitialized);
    for (int i = 0; i < matrix.size(); ++i)
        matrix[i] = char(i % 4 == 3 ? 0x40 : i);
    QByteArray data = matrix.repeated(int(size / matrix.size() + 1));
    data.truncate(int(size));
    return data;
}
