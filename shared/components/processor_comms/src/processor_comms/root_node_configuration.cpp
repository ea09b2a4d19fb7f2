/*
 * Converts between 255 fixture keys and the fixed 1024-byte block, in both directions by entry
 * index. Entry n is found at byte 4 + 4n, so the first starts at byte 4 and the last at byte 1020.
 */
#include "root_node_configuration.h"

#include <QtEndian>

namespace RootNodeConfiguration {

bool isEmpty(FixTemplateKey const& key)
{
    return key.manufacturerId == 0xFFFF || key.familyId == 0xFF || key.productId == 0xFF;
}

QByteArray toBlock(Entries const& entries)
{
    QByteArray block(BlockSize, '\0');
    auto* bytes = reinterpret_cast<uchar*>(block.data());
    quint32 used = 0;
    for (int i = 0; i < EntryCount; ++i) {
        FixTemplateKey const& key = entries[std::size_t(i)];
        uchar* entry = bytes + 4 + i * 4;
        entry[0] = key.productId;
        entry[1] = key.familyId;
        qToLittleEndian<quint16>(key.manufacturerId, entry + 2);
        if (!isEmpty(key))
            ++used;
    }
    // Written last because the count is known only after the loop; with three non-empty keys the
    // block starts 03 00 00 00.
    qToLittleEndian<quint32>(used, bytes);
    return block;
}

bool fromBlock(QByteArray const& block, Entries& entries)
{
    if (block.size() != BlockSize)
        return false;
    auto const* bytes = reinterpret_cast<uchar const*>(block.constData());
    for (int i = 0; i < EntryCount; ++i) {
        uchar const* entry = bytes + 4 + i * 4;
        entries[std::size_t(i)] = FixTemplateKey(qFromLittleEndian<quint16>(entry + 2), entry[1], entry[0]);
    }
    return true;
}

} // namespace RootNodeConfiguration
