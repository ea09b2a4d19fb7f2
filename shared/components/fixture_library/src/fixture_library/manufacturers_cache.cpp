/*
 * Gathers manufacturer ids and names in one two-way map, filled from a file, from a stream or pair
 * by pair. Both loads add to what is there; only clear() empties it.
 */
#include "manufacturers_cache.h"

#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <os/debug.h>

#include <QFile>
#include <QFileInfo>

bool ManufacturersCache::load(QFileInfo const& file)
{
    QFile device(file.absoluteFilePath());
    if (!device.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("Cannot open %1: %2").arg(device.fileName(), device.errorString());
        return false;
    }
    auto const [read, error] = ManufacturersXmlStreamer(0).load(&device, m_names);
    // A successful load wipes the error of an earlier one.
    m_lastError = read ? QString() : error;
    return read;
}

std::optional<QString> ManufacturersCache::getManufacturerName(unsigned int manufacturerId) const
{
    auto const found = m_names.left.find(manufacturerId);
    if (found == m_names.left.end())
        return std::nullopt;
    return found->second;
}

bool ManufacturersCache::insert(quint32 manufacturerId, QString const& name)
{
    // The map refuses a pair if either side is taken: with (5, "A") held, both (5, "B") and (6,
    // "A") return false and change nothing.
    return m_names.insert(ManufacturerMap::value_type(manufacturerId, name)).second;
}

void ManufacturersCache::save(OutStream& out) const
{
    out << quint32(m_names.size());
    for (auto const& pair : m_names.left)
        out << quint32(pair.first) << pair.second;
}

void ManufacturersCache::load(InStream& in)
{
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        QString name;
        in >> id >> name;
        // The result can be ignored, because a refused pair has already been read and the stream
        // stands at the next one.
        insert(id, name);
    }
}

void ManufacturersCache::printContents() const
{
    _gDebugPrint("ManufacturersCache contents:\n");
    for (auto const& pair : m_names.left)
        _gDebugPrint("   id = %u, name = %s\n", unsigned(pair.first), pair.second.toLocal8Bit().constData());
}
