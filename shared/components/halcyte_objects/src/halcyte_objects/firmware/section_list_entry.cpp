/*
 * Converts between the section list's on-disk record and ordinary values: the constructors fill
 * the fields, and the getters here rebuild the identifier and the name from them.
 */
#include "section_list_entry.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

namespace Firmware {
namespace ImageInfoV2 {

SectionListEntry::SectionListEntry()
    : SectionListEntry(QString(), SectionIdentifier(), PlacementInfo(), EncryptionInfo(), 0, 0)
{
}

SectionListEntry::SectionListEntry(QString const& name, SectionIdentifier const& identifier,
                                   PlacementInfo const& placement, EncryptionInfo const& encryption,
                                   std::uint32_t version, std::uint8_t flags)
    : m_type(identifier.type)
    , m_subType(identifier.subType)
    , m_index(identifier.index)
    , m_placement(placement)
    , m_encryption(encryption)
    , m_version(version)
    , m_flags(flags)
    , m_reserved1(0)
{
    QByteArray const text = name.left(MaxNameLength).toLatin1();
    // m_name starts zeroed and at most 16 of its 17 bytes are written, so a name set here always
    // ends in a zero: a 20-character name keeps its first 16.
    std::memcpy(m_name, text.constData(), std::size_t(std::min<int>(text.size(), MaxNameLength)));
}

SectionIdentifier SectionListEntry::getSectionId() const
{
    SectionIdentifier id;
    id.type = m_type;
    id.subType = m_subType.value();
    id.index = m_index;
    return id;
}

QString SectionListEntry::getName() const
{
    // A record copied in as raw bytes may hold no zero, so the search stops at the field's end and
    // the length is passed explicitly.
    auto const* end = static_cast<char const*>(std::memchr(m_name, 0, NameFieldSize));
    return QString::fromLatin1(m_name, end ? int(end - m_name) : NameFieldSize);
}

} // namespace ImageInfoV2
} // namespace Firmware
