/*
 * Streams a profile's description field by field and fetches its curve data from disk when asked.
 * The stream is read back by position, so load() and save() must name the same fields in the same
 * order. loadFromDisk() loads the whole bundle but keeps just the description and the path;
 * loadProfileData() follows that path and loads the file again. A profile filled by load() alone
 * has no path and gives no curve data.
 */
#include "cached_profile.h"

#include "profile_bundle.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QFile>

namespace Solvenor {

namespace {

TagFactoryRegistrar const s_cachedProfileFactory(CachedProfile::_getClassTag(), &createSolvenor_CachedProfile,
                                                 &typeid(Archive::ObjectBase));

// Version 1.2.3 with build byte 4 becomes 0x01020304. The upper bytes are widened to quint32
// before the shift, so a major version of 128 or more does not reach an int's sign bit.
quint32 packed(SoftwareVersion const& version)
{
    return (quint32(version.majorVersion()) << 24) | (quint32(version.minorVersion()) << 16)
        | (quint32(version.patchVersion()) << 8) | version.buildByte();
}

SoftwareVersion unpacked(quint32 value)
{
    return SoftwareVersion(quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value));
}

} // namespace

void CachedProfile::load(InStream& in)
{
    in >> m_metadata.name >> m_metadata.id;
    readTaggedValue(in, m_metadata.fixtureType);
    quint32 first = 0;
    quint32 second = 0;
    in >> first >> second >> m_metadata.firmware.revision;
    m_metadata.firmware.first = unpacked(first);
    m_metadata.firmware.second = unpacked(second);
    in >> m_metadata.note >> m_metadata.operatingModes >> m_metadata.timestamp;
}

void CachedProfile::save(OutStream& out) const
{
    out << m_metadata.name << m_metadata.id;
    writeTaggedValue(out, m_metadata.fixtureType);
    out << packed(m_metadata.firmware.first) << packed(m_metadata.firmware.second) << m_metadata.firmware.revision;
    out << m_metadata.note << m_metadata.operatingModes << m_metadata.timestamp;
}

unsigned int CachedProfile::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* CachedProfile::clone() const
{
    return new CachedProfile(*this);
}

bool CachedProfile::loadFromDisk(QString const& path)
{
    QFile file(path);
    // A local bundle takes the load, since a failing one may leave it partly filled; the members
    // change after success only.
    ProfileBundle bundle;
    if (!bundle.load(file))
        return false;
    m_metadata = bundle.metadata;
    m_filePath = path;
    return true;
}

QByteArray CachedProfile::loadProfileData() const
{
    QFile file(m_filePath);
    ProfileBundle bundle;
    if (m_filePath.isEmpty() || !bundle.load(file))
        return QByteArray();
    return bundle.curveData;
}

} // namespace Solvenor

void* createSolvenor_CachedProfile()
{
    return createAs<Archive::ObjectBase, Solvenor::CachedProfile>();
}
