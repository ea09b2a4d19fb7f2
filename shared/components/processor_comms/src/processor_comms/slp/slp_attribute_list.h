#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// The attribute-list text of SLP version 2: entries "(tag=value,value...)"
// and bare keyword tags, joined by commas, with reserved characters written
// as "\XX" (two hex digits of the UTF-8 byte). Shared by the attribute map,
// the responder (which filters lists by tag and matches predicates) and the
// predicate reader. Plain functions over values; any thread.
namespace SLP {

// One attribute as read from a list.
struct Attribute
{
    // Escapes decoded, white space around it removed; never blank.
    QString tag;
    // Empty for a keyword. Each value is a bool ("true", "false"), an int
    // (decimal; a number beyond the signed range but within the unsigned
    // one keeps its 32 bits), or text: escapes decoded, surrounding white
    // space removed. An opaque value ("\FF" and escaped bytes) stays text in
    // its escaped form, so that writing it again gives the same value.
    QVariantList values;
    // Each value as written, in order: escapes decoded (an opaque value in
    // its escaped form), surrounding white space removed. It holds every
    // value, a number too large for 32 bits included, for the fields that
    // are text whatever their characters (a serial number "0012").
    QStringList written;
    bool keyword = false;
    // The entry as it stood in the list, for answering with the sender's
    // own spelling.
    QString text;
};

// Every attribute the text holds, in the order written. Text that forms no
// attribute (noise around or between entries, an entry without its closing
// parenthesis, an empty tag) is skipped; a number too large for 32 bits is
// left out of the values (an entry can be left with written values only).
std::vector<Attribute> readAttributeList(QString const& text);

// A text field of a message read whole as UTF-8 (escaped NUL bytes
// included, where QString::fromUtf8 of a byte array stops).
QString textFromWire(QByteArray const& bytes);

// "\XX" escapes decoded (as UTF-8 bytes); a backslash not followed by two
// hex digits stays as it is.
QString unescapeAttributeText(QString const& text);

// A tag written for a list: reserved characters, "*" and surrounding white
// space escaped. Empty for an empty tag.
QString escapeAttributeTag(QString const& tag);

// One value written for a list, so that it reads back as the same value:
// bool and int as their words and digits; text with reserved characters and
// surrounding white space escaped, and its first character escaped when it
// would otherwise read as a bool or a number; opaque text as it is.
QString writeAttributeValue(QVariant const& value);

// Case-insensitive comparison with white space folded, as attribute tags and
// text values are compared.
QString foldAttributeText(QString const& text);

} // namespace SLP
