/*
 * Reads SLP attribute-list text into attributes and writes single tags and values back with their
 * escapes. Reading splits on the raw commas, parentheses and first equals sign and only then
 * decodes escapes, so an escaped separator stays part of its text. Writing a text value runs the
 * reader over the result to see that it still reads as text. The only state is two compiled
 * patterns, built on first use.
 */
#include "slp_attribute_list.h"

#include <QRegularExpression>
#include <QStringList>

namespace SLP {
namespace {

// The asterisk is not in this set, since only tags need it escaped; isTagEscaped adds it there.
bool isAttributeReserved(QChar c)
{
    ushort const u = c.unicode();
    if (u < 0x20 || u == 0x7F)
        return true;
    switch (u) {
    case '(':
    case ')':
    case ',':
    case '\\':
    case '!':
    case '<':
    case '=':
    case '>':
    case '~':
        return true;
    default:
        return false;
    }
}

// Gives 0 to 15 for a hex digit in either case and -1 for another character, which is how the
// decoder tells an escape from a plain backslash.
int attributeHexDigit(QChar c)
{
    ushort const u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Escapes every character that must be, and the ones the caller asks for,
// as the hex of its UTF-8 bytes.
QString escapeAttributeCharacters(QString const& text, bool (*alsoEscape)(QString const&, int))
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QChar const c = text.at(i);
        if (!isAttributeReserved(c) && !alsoEscape(text, i)) {
            out.append(c);
            continue;
        }
        // A surrogate pair is one character and must be encoded whole, as its halves have no UTF-8
        // form of their own. A comma becomes \2C, and U+00E9 becomes \C3\A9, one escape for each
        // byte.
        int const length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        for (char const byte : text.mid(i, length).toUtf8())
            out += QStringLiteral("\\%1").arg(uint(std::uint8_t(byte)), 2, 16, QLatin1Char('0')).toUpper();
        i += length - 1;
    }
    return out;
}

// Measures the white space at both ends and tests whether the position falls in either run. In
// text that is all white space the first run covers everything, so each character is escaped.
bool isEdgeSpace(QString const& text, int i)
{
    if (!text.at(i).isSpace())
        return false;
    int first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    int last = text.size() - 1;
    while (last >= 0 && text.at(last).isSpace())
        --last;
    return i < first || i > last;
}

bool isTagEscaped(QString const& text, int i)
{
    return text.at(i) == QLatin1Char('*') || isEdgeSpace(text, i);
}

// At least one escaped byte must follow the \FF marker: \FF\00\1A is opaque, \FF alone is not.
bool isOpaqueAttributeValue(QString const& raw)
{
    static QRegularExpression const opaque(QStringLiteral("\\A\\\\[fF][fF](\\\\[0-9a-fA-F]{2})+\\z"));
    return opaque.match(raw).hasMatch();
}

// One value in its raw (escaped, trimmed) form; false when it is a number
// that no 32-bit form holds.
bool readAttributeValue(QString const& raw, QVariant* value)
{
    static QRegularExpression const number(QStringLiteral("\\A-?[0-9]+\\z"));
    if (raw == QLatin1String("true")) {
        *value = true;
    } else if (raw == QLatin1String("false")) {
        *value = false;
    } else if (number.match(raw).hasMatch()) {
        bool ok = false;
        // Signed first, then unsigned: 12 stays 12, 4294967295 does not fit an int and is kept as
        // -1, while 4294967296 and -2147483649 fit neither and fail.
        int const asInt = raw.toInt(&ok, 10);
        if (ok) {
            *value = asInt;
            return true;
        }
        uint const asUnsigned = raw.toUInt(&ok, 10);
        if (!ok)
            return false;
        *value = int(asUnsigned);
    } else if (isOpaqueAttributeValue(raw)) {
        *value = raw;
    } else {
        *value = unescapeAttributeText(raw);
    }
    return true;
}

// The inside of "(...)": a tag, "=", and the values; or a tag alone.
bool readParenthesisedAttribute(QString const& inside, Attribute* attribute)
{
    // Without an equals sign this is -1, and left(-1) below returns the whole text, so "(tag)" is
    // read as a keyword.
    int const equals = inside.indexOf(QLatin1Char('='));
    // Spaces around a tag are not part of it; escaped ones are.
    attribute->tag = unescapeAttributeText(inside.left(equals).trimmed());
    if (attribute->tag.trimmed().isEmpty())
        return false;
    if (equals < 0) {
        attribute->keyword = true;
        return true;
    }
    // Escaped commas are "\2C", so every comma here separates values; any
    // further "=" belongs to a value.
    QStringList const raws = inside.mid(equals + 1).split(QLatin1Char(','));
    // Empty pieces count: "1,,2" gives three values, the middle one empty text. A number that fits
    // no 32-bit form goes to `written` only, so the two lists can differ in length and must not be
    // matched by index.
    for (QString const& raw : raws) {
        QString const trimmed = raw.trimmed();
        attribute->written << (isOpaqueAttributeValue(trimmed) ? trimmed : unescapeAttributeText(trimmed));
        QVariant value;
        if (readAttributeValue(trimmed, &value))
            attribute->values << value;
    }
    return true;
}

// The backslash is let through because the token is still escaped here; decoding comes after this
// test.
bool isKeywordText(QString const& text)
{
    for (QChar const c : text)
        if (isAttributeReserved(c) && c != QLatin1Char('\\'))
            return false;
    return !text.isEmpty();
}

} // namespace

QString textFromWire(QByteArray const& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString unescapeAttributeText(QString const& text)
{
    if (!text.contains(QLatin1Char('\\')))
        return text;
    // Bytes are collected before any decoding to text, as one character can be spread over several
    // escapes: \C3 and \A9 together make U+00E9.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 2 < text.size() && attributeHexDigit(text.at(i + 1)) >= 0
            && attributeHexDigit(text.at(i + 2)) >= 0) {
            bytes.append(char(attributeHexDigit(text.at(i + 1)) * 16 + attributeHexDigit(text.at(i + 2))));
            i += 2;
            continue;
        }
        int const length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        bytes.append(text.mid(i, length).toUtf8());
        i += length - 1;
    }
    return textFromWire(bytes);
}

std::vector<Attribute> readAttributeList(QString const& text)
{
    std::vector<Attribute> attributes;
    int const size = text.size();
    int i = 0;
    // Text right after an entry, up to the next comma, is noise, never a keyword.
    bool afterEntry = false;
    while (i < size) {
        QChar const c = text.at(i);
        if (c == QLatin1Char(',')) {
            afterEntry = false;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) {
            // The first closing parenthesis ends the entry; one inside a value is written \29.
            // With none left the scan stops and keeps the attributes found so far.
            int const close = text.indexOf(QLatin1Char(')'), i + 1);
            if (close < 0)
                break;
            Attribute attribute;
            if (readParenthesisedAttribute(text.mid(i + 1, close - i - 1), &attribute)) {
                attribute.text = text.mid(i, close - i + 1);
                attributes.push_back(attribute);
            }
            i = close + 1;
            afterEntry = true;
            continue;
        }
        int end = i;
        while (end < size && text.at(end) != QLatin1Char(',') && text.at(end) != QLatin1Char('('))
            ++end;
        // Stopping at an opening parenthesis means the text ran into an entry: in "abc(x=1)" the
        // "abc" is dropped and the entry is read next.
        bool const endsEntry = end == size || text.at(end) == QLatin1Char(',');
        QString const token = text.mid(i, end - i).trimmed();
        if (!afterEntry && endsEntry && isKeywordText(token)) {
            Attribute attribute;
            attribute.tag = unescapeAttributeText(token);
            attribute.keyword = true;
            attribute.text = token;
            if (!attribute.tag.trimmed().isEmpty())
                attributes.push_back(attribute);
        }
        i = end;
    }
    return attributes;
}

QString escapeAttributeTag(QString const& tag)
{
    return escapeAttributeCharacters(tag, &isTagEscaped);
}

QString writeAttributeValue(QVariant const& value)
{
    switch (int(value.type())) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
        return QString::number(value.toInt());
    case QMetaType::QString: {
        QString const text = value.toString();
        if (isOpaqueAttributeValue(text))
            return text;
        QString escaped = escapeAttributeCharacters(text, &isEdgeSpace);
        // Text that would read as a bool or a number keeps its kind when
        // its first character is escaped.
        QVariant asRead;
        // Text "12" becomes \312 and "true" becomes \74rue. Numbers too large for 32 bits take
        // this way too, as reading them fails. Such text starts with an ASCII character, so one
        // escape is enough.
        if (!escaped.isEmpty() && (!readAttributeValue(escaped, &asRead) || asRead.type() != QVariant::String))
            escaped = QStringLiteral("\\%1").arg(uint(escaped.at(0).unicode()), 2, 16, QLatin1Char('0')).toUpper()
                      + escaped.mid(1);
        return escaped;
    }
    default:
        return escapeAttributeCharacters(value.toString(), &isEdgeSpace);
    }
}

QString foldAttributeText(QString const& text)
{
    // Trims the ends as well: " Serial  Number " folds to "serial number".
    return text.simplified().toCaseFolded();
}

} // namespace SLP
