/*
 * Streams fixture type keys and converts them to and from text. The hex form has a fixed width,
 * which lets parsing cut it by position and lets it serve as a file name.
 */
#include "fix_template_key.h"

#include "file_type.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QDebug>
#include <QString>

namespace {

// The value of hex digits, or 0 when any character is not one.
uint hexPart(QStringRef const& digits)
{
    // toUInt alone would also accept a "0x" prefix, a sign or leading spaces, so each character is
    // checked first.
    for (QChar const c : digits) {
        char16_t const u = c.unicode();
        bool const digit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!digit)
            return 0;
    }
    bool ok = false;
    uint const value = digits.toUInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

void FixTemplateKey::load(InStream& in)
{
    in >> familyId >> manufacturerId >> productId;
}

void FixTemplateKey::save(OutStream& out) const
{
    // Family comes first here, unlike in the texts; load must read in the same order.
    out << familyId << manufacturerId << productId;
}

QString FixTemplateKey::toHexString() const
{
    // Zero padding keeps the widths at 4, 2 and 2, the cuts fromHexString relies on.
    return QStringLiteral("%1%2%3")
        .arg(manufacturerId, 4, 16, QLatin1Char('0'))
        .arg(familyId, 2, 16, QLatin1Char('0'))
        .arg(productId, 2, 16, QLatin1Char('0'));
}

QString FixTemplateKey::toUserString() const
{
    return QStringLiteral("0x%1,%2,%3")
        .arg(manufacturerId, 4, 16, QLatin1Char('0'))
        .arg(familyId, 2, 10, QLatin1Char('0'))
        .arg(productId, 2, 10, QLatin1Char('0'));
}

FixTemplateKey FixTemplateKey::fromHexString(QString const& text)
{
    if (text.size() != 8)
        return FixTemplateKey();
    // "032c1234" splits into 0x032C, 0x12 and 0x34. "032czz34" keeps manufacturer and product but
    // gets family 0.
    return FixTemplateKey(quint16(hexPart(text.midRef(0, 4))), quint8(hexPart(text.midRef(4, 2))),
                          quint8(hexPart(text.midRef(6, 2))));
}

QString FixTemplateKey::getFixtureFilename(FixTemplateKey const& key, FileType type)
{
    return key.toHexString() + QLatin1Char('.') + Halcyte::fileSuffix(type);
}

QString FixTemplateKey::getManuIdHexStr(unsigned short manufacturerId)
{
    return QStringLiteral("0x%1").arg(manufacturerId, 4, 16, QLatin1Char('0'));
}

QDebug operator<<(QDebug debug, FixTemplateKey const& key)
{
    debug << "{" << uint(key.manufacturerId) << uint(key.familyId) << uint(key.productId) << "}";
    return debug;
}

void* createFixTemplateKey()
{
    return new FixTemplateKey;
}
