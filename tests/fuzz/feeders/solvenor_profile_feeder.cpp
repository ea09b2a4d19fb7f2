#include "fuzz_feeders.h"

#include <halcyte_objects/solvenor/profile_bundle.h>

#include <QBuffer>
#include <QByteArray>

namespace {

// A document that reads is written again, and what was written must read.
bool feedDocument(QByteArray document)
{
    Solvenor::ProfileBundle bundle;
    QBuffer in(&document);
    in.open(QIODevice::ReadOnly);
    if (!bundle.loadMetadata(in))
        return true;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!bundle.saveMetadata(out))
        return false;
    out.close();
    out.open(QIODevice::ReadOnly);
    Solvenor::ProfileBundle again;
    return again.loadMetadata(out);
}

// A bundle that loads is saved again, and what was saved must load with the
// same curve data.
bool feedBundle(QByteArray bytes)
{
    Solvenor::ProfileBundle bundle;
    QBuffer in(&bytes);
    if (!bundle.load(in))
        return true;
    QByteArray written;
    QBuffer out(&written);
    if (!bundle.save(out))
        return false;
    Solvenor::ProfileBundle again;
    QBuffer reread(&written);
    return again.load(reread) && again.curveData == bundle.curveData;
}

} // namespace

bool feedSolvenorProfile(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray const rest(reinterpret_cast<char const*>(data + 1), int(size - 1));
    return (data[0] & 1) ? feedBundle(rest) : feedDocument(rest);
}
