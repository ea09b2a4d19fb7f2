#pragma once

#include <QMetaType>
#include <QtGlobal>

class InStream;
class OutStream;
class QDebug;
class QString;
enum class FileType : int;

// The key of a fixture type: the definition of an LED panel or other device
// in the fixture library, found by manufacturer, family and product. A plain
// value, ordered by manufacturer, then family, then product (unsigned), which
// is the order of its packed 32-bit form.
class FixTemplateKey
{
public:
    // The unset key: every bit set.
    constexpr FixTemplateKey() = default;
    constexpr FixTemplateKey(quint16 manufacturerId, quint8 familyId, quint8 productId)
        : productId(productId)
        , familyId(familyId)
        , manufacturerId(manufacturerId)
    {
    }

    // The fixture type of the data-distribution units (the maker's own
    // manufacturer id 812 with family and product 0xFF).
    static FixTemplateKey const quibKey;
    // The fixture type of the Kryne receiver-card variant.
    static FixTemplateKey const kryneKey;

    static unsigned int _getClassTag() { return 149; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Streamed as family (8-bit), manufacturer (16-bit), product (8-bit), untagged.
    void load(InStream& in);
    void save(OutStream& out) const;

    // Eight lower-case hex digits: manufacturer, family, product ("032c1234").
    QString toHexString() const;
    // "0x<manufacturer in hex>,<family>,<product>" with decimal family and
    // product of at least two digits ("0x032c,18,52").
    QString toUserString() const;
    // The inverse of toHexString, upper- or lower-case. A text that is not 8
    // characters long gives the unset key; a part that is not a hex number
    // reads as 0 while the other parts are still taken.
    static FixTemplateKey fromHexString(QString const& text);
    // "<hex form>.<suffix of the file kind>", e.g. "032c1234.qfd".
    static QString getFixtureFilename(FixTemplateKey const& key, FileType type);
    // "0x" and four lower-case hex digits ("0x032c").
    static QString getManuIdHexStr(unsigned short manufacturerId);

    quint8 productId = 0xFF;
    quint8 familyId = 0xFF;
    quint16 manufacturerId = 0xFFFF;
};

constexpr FixTemplateKey FixTemplateKey::quibKey{0x032C, 0xFF, 0xFF};
constexpr FixTemplateKey FixTemplateKey::kryneKey{0x09B4, 0x05, 0x05};

constexpr bool operator==(FixTemplateKey const& a, FixTemplateKey const& b)
{
    return a.manufacturerId == b.manufacturerId && a.familyId == b.familyId && a.productId == b.productId;
}

constexpr bool operator!=(FixTemplateKey const& a, FixTemplateKey const& b)
{
    return !(a == b);
}

constexpr bool operator<(FixTemplateKey const& a, FixTemplateKey const& b)
{
    if (a.manufacturerId != b.manufacturerId)
        return a.manufacturerId < b.manufacturerId;
    if (a.familyId != b.familyId)
        return a.familyId < b.familyId;
    return a.productId < b.productId;
}

// "{ manufacturer family product }" in decimal.
QDebug operator<<(QDebug debug, FixTemplateKey const& key);

// The type registry's factory: a new unset key owned by the caller.
void* createFixTemplateKey();

Q_DECLARE_METATYPE(FixTemplateKey)
