/*
 * Reads typed values from a text file in which each value stands between a start and an end tag
 * named through TagRegistry. open() resets the state and reads the header; after that, each
 * operator>> checks the start tag, takes the text up to the next "<", checks the end tag and
 * converts the text. Characters arrive in chunks in m_buffer, with m_position marking the first
 * unread one and m_inTag telling that a "<" has already been consumed. A start tag may be read
 * ahead and kept until readStartTag() takes it. Malformed input throws std::runtime_error.
 */
#include "text_in_stream.h"
#include "binary_in_stream.h"
#include "stream_tags.h"
#include "tag_registry.h"
#include "text_stream_format.h"
#include "version_exception.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTime>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace {

constexpr char const* kTextReadError = "Error reading from file";
constexpr char const* kFormatError = "Error file not in valid format";
constexpr char const* kVersionError = "Error file version information not present";
// Characters decoded from the file in one go.
constexpr int kChunk = 64 * 1024;
// Tags are short; a longer one is garbage, not a reason to read the file into memory.
constexpr int kMaxTagLength = 4096;
// The user header line holds at most three characters per header byte.
constexpr int kMaxHeaderLine = 64 * 1024 * 1024;

[[noreturn]] void fail(char const* text)
{
    throw std::runtime_error(text);
}

// For a tag that has no registration, getString() throws its own lookup error before this message
// is built.
[[noreturn]] void failMismatch(unsigned int tag)
{
    throw std::runtime_error(
        QStringLiteral("Tag mismatch when trying to read opening tag %1").arg(TagRegistry::getString(tag)).toStdString());
}

// The ampersand is restored last. The text "&lt" is stored as "&amplt", which holds no "&lt" to
// replace and so comes back as "&lt"; restoring the ampersand first would turn it into "<".
QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt"), QLatin1String("<"));
    text.replace(QLatin1String("&gt"), QLatin1String(">"));
    text.replace(QLatin1String("&quot"), QLatin1String("\""));
    text.replace(QLatin1String("&apos"), QLatin1String("'"));
    text.replace(QLatin1String("&amp"), QLatin1String("&"));
    return text;
}

double parseReal(QString const& text)
{
    bool ok = false;
    double const value = text.trimmed().toDouble(&ok);
    if (!ok)
        fail(kTextReadError);
    return value;
}

qint64 parseWide(QString const& text)
{
    bool ok = false;
    qint64 const value = text.trimmed().toLongLong(&ok);
    if (!ok)
        fail(kTextReadError);
    return value;
}

// Parses in 64 bits first, so that a number outside the int range is refused and not cut down.
int parseInt(QString const& text)
{
    qint64 const value = parseWide(text);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        fail(kTextReadError);
    return int(value);
}

// Exactly `count` comma-separated fields.
QStringList fields(QString const& content, int count)
{
    // split() keeps empty parts, so "4,5," counts as three fields and is refused where two are
    // expected.
    QStringList const parts = content.split(QLatin1Char(','));
    if (parts.size() != count)
        fail(kTextReadError);
    return parts;
}

// QByteArray::fromHex() skips characters that are not hex digits, so damaged text has to be caught
// before decoding. Empty text passes and stands for no bytes.
bool isHexText(QString const& text)
{
    if (text.size() % 2 != 0)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
}

} // namespace

TextInStream::TextInStream(quint16 version)
    : InStream(version)
{
}

TextInStream::~TextInStream()
{
    close();
}

void TextInStream::open(QString const& path, quint16 maxVersion, QByteArray* userHeader)
{
    // The object can be opened again. Everything left from an earlier file, including a tag read
    // ahead and unread raw bytes, must be dropped here, or it would be taken as the start of the
    // new file.
    close();
    m_buffer.clear();
    m_position = 0;
    m_inTag = false;
    m_hasPendingTag = false;
    m_attributes.clear();
    m_raw.clear();
    m_rawPosition = 0;

    m_file.setFileName(path);
    if (!QFileInfo::exists(path))
        fail("Unable to open file, file doesn't exist");
    if (!m_file.open(QIODevice::ReadOnly))
        fail("Unable to open file");
    m_stream.setDevice(&m_file);
    m_stream.setCodec(TextStreamFormat::Codec);
    m_stream.resetStatus();

    checkState();
    readHeader(userHeader);
    checkState();
    // Can only be checked after the header, which is where the file states its version. The file
    // stays open when this throws, until close() or the next open().
    if (version() > maxVersion)
        throw version_exception(maxVersion, version());
}

void TextInStream::close()
{
    if (m_file.isOpen()) {
        // The text stream lets go of the file before it is closed. Without a device, fill()
        // reports the end of the input.
        m_stream.setDevice(nullptr);
        m_file.close();
    }
}

bool TextInStream::isValid() const
{
    return m_file.isOpen() && m_file.isReadable();
}

// Makes at least `count` characters available from m_position; false at the end of the file.
bool TextInStream::fill(int count)
{
    // Loops because one read may bring fewer characters than asked for. Consumed text is cut off
    // before each read, which keeps the buffer small but moves every index, so a position in
    // m_buffer taken before a call to fill() may not be used after it.
    while (m_buffer.size() - m_position < count) {
        if (!m_stream.device())
            return false;
        m_buffer.remove(0, m_position);
        m_position = 0;
        QString const more = m_stream.read(kChunk);
        if (more.isEmpty())
            return false;
        m_buffer += more;
    }
    return true;
}

// One line without its line end; a null string at the end of the file.
QString TextInStream::readLine(int maxLength, char const* tooLongError)
{
    QString line;
    bool any = false;
    while (fill(1)) {
        any = true;
        int const end = m_buffer.indexOf(QLatin1Char('\n'), m_position);
        int const stop = end < 0 ? m_buffer.size() : end;
        // One character more than the limit is let through because it may be the "\r" of a Windows
        // line end. With a limit of 10, ten characters and "\r" pass here and after the chop,
        // while eleven other characters pass here and fail in the second check. Testing before
        // appending also stops an endless line early.
        if (line.size() + (stop - m_position) > maxLength + 1)
            fail(tooLongError);
        line += m_buffer.midRef(m_position, stop - m_position);
        m_position = end < 0 ? stop : end + 1;
        if (end >= 0)
            break;
    }
    if (!any)
        return QString();
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.size() > maxLength)
        fail(tooLongError);
    return line;
}

void TextInStream::readHeader(QByteArray* userHeader)
{
    int const declarationLength = int(std::strlen(TextStreamFormat::Declaration));
    // The limit is the length of the declaration itself, so a file of another kind is refused
    // without reading a long first line into memory.
    if (readLine(declarationLength, kFormatError) != QLatin1String(TextStreamFormat::Declaration))
        fail(kFormatError);

    QString streamData;
    // Skips up to two empty lines: for two empty lines followed by text, the third read returns
    // the text. After three reads the result is used as it is.
    for (int i = 0; i < 3 && streamData.isEmpty(); ++i)
        streamData = readLine(kMaxHeaderLine, kFormatError);

    QLatin1String const start(TextStreamFormat::StreamDataStart);
    if (userHeader && streamData.startsWith(start)) {
        // Takes what lies between the known start and the last two characters of the line. The
        // lower bound of 0 matters because mid() takes a negative length as "up to the end": a
        // line one character longer than the start would give -1.
        QString const encoded = streamData.mid(start.size(), std::max(0, streamData.size() - start.size() - 2));
        *userHeader = QByteArray::fromPercentEncoding(encoded.toLatin1());
    }

    QString const archive = readLine(kMaxHeaderLine, kVersionError);
    // The version is the text between the first two double quotes of the line. In a="7" they stand
    // at 2 and 4, so one character from index 3 is taken, giving 7.
    int const open = archive.indexOf(QLatin1Char('"'));
    int const close = open < 0 ? -1 : archive.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        fail(kVersionError);
    setVersion(archive.midRef(open + 1, close - open - 1).toUShort());
}

void TextInStream::skipToTag()
{
    // Does nothing when "<" has already been consumed, as it is after readContent(). Otherwise the
    // text before the next "<", such as line breaks between elements, is dropped.
    while (!m_inTag) {
        if (!fill(1))
            fail(kTextReadError);
        int const start = m_buffer.indexOf(QLatin1Char('<'), m_position);
        if (start < 0) {
            m_position = m_buffer.size();
            continue;
        }
        m_position = start + 1;
        m_inTag = true;
    }
}

// The characters between "<" and ">".
QString TextInStream::readTagText()
{
    skipToTag();
    m_inTag = false;
    QString text;
    for (;;) {
        if (!fill(1))
            fail(kTextReadError);
        int const end = m_buffer.indexOf(QLatin1Char('>'), m_position);
        int const stop = end < 0 ? m_buffer.size() : end;
        // Tested before the text is added, so a file that lacks the closing ">" fails after 4096
        // characters and is not collected to its end.
        if (text.size() + (stop - m_position) > kMaxTagLength)
            fail(kTextReadError);
        text += m_buffer.midRef(m_position, stop - m_position);
        m_position = end < 0 ? stop : end + 1;
        if (end >= 0)
            return text;
    }
}

// Reads a tag only if none is waiting, so peeking several times consumes one tag. The text is
// split at the first space: "a b c" gives the name "a" and the attributes "b c".
void TextInStream::readPendingTag()
{
    if (m_hasPendingTag)
        return;
    QString const text = readTagText();
    int const space = text.indexOf(QLatin1Char(' '));
    m_pendingName = space < 0 ? text : text.left(space);
    m_pendingAttributes = space < 0 ? QString() : text.mid(space + 1);
    m_hasPendingTag = true;
}

// Tells the caller which element comes next without taking it: the tag stays pending for the
// following readStartTag(). A name that is not registered throws from the registry.
unsigned int TextInStream::peekTag()
{
    requireNoRawData();
    readPendingTag();
    checkState();
    return TagRegistry::getNum(m_pendingName);
}

void TextInStream::readStartTag(unsigned int tag)
{
    requireNoRawData();
    readPendingTag();
    checkState();
    // On a mismatch the tag stays pending, because it is released only after the check.
    if (m_pendingName != TagRegistry::getString(tag))
        failMismatch(tag);
    // Kept for readEncodedContent(), which needs the attributes after the tag is gone. They hold
    // until the next start tag is read.
    m_attributes = m_pendingAttributes;
    m_hasPendingTag = false;
}

void TextInStream::readEndTag(unsigned int tag)
{
    requireNoRawData();
    // A start tag read ahead is not the end tag expected here.
    if (m_hasPendingTag)
        failMismatch(tag);
    QString const text = readTagText();
    checkState();
    // Everything after the slash must equal the registered name, so an end tag with a trailing
    // space or an attribute does not match.
    if (!text.startsWith(QLatin1Char('/')) || text.midRef(1) != TagRegistry::getString(tag))
        failMismatch(tag);
}

// The text up to the "<" of the end tag, which is consumed.
QString TextInStream::readContent()
{
    QString content;
    for (;;) {
        if (!fill(1))
            fail(kTextReadError);
        int const end = m_buffer.indexOf(QLatin1Char('<'), m_position);
        int const stop = end < 0 ? m_buffer.size() : end;
        content += m_buffer.midRef(m_position, stop - m_position);
        m_position = end < 0 ? stop : end + 1;
        if (end >= 0) {
            // Lets the next readTagText() begin right after this "<". Without it, skipToTag()
            // would look for another "<" and run past the end tag.
            m_inTag = true;
            return content;
        }
    }
}

// The end tag is a separate argument because a QDate element is closed by a different tag from the
// one that opens it.
QString TextInStream::readValueContent(unsigned int tag, unsigned int endTag)
{
    readStartTag(tag);
    QString const content = readContent();
    readEndTag(endTag);
    return content;
}

template <typename T>
InStream& TextInStream::readInteger(unsigned int tag, T& value)
{
    // The whole element, end tag included, is consumed before the number is checked, and value is
    // assigned only once the number fits. For quint8, "300" parses as a 64-bit number but exceeds
    // 255 and fails.
    QString const content = readValueContent(tag, tag).trimmed();
    bool ok = false;
    if constexpr (std::is_signed_v<T>) {
        qlonglong const number = content.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            fail(kTextReadError);
        value = T(number);
    } else {
        qulonglong const number = content.toULongLong(&ok);
        if (!ok || number > std::numeric_limits<T>::max())
            fail(kTextReadError);
        value = T(number);
    }
    return *this;
}

// The type of the variable decides both the tag that must enclose the number and the range it must
// fit: 40000 can be read as quint16 but not as qint16. Reading with another integer width than the
// one written is a tag mismatch.
InStream& TextInStream::operator>>(qint64& value) { return readInteger(_TAG_int64, value); }
InStream& TextInStream::operator>>(qint32& value) { return readInteger(_TAG_int32, value); }
InStream& TextInStream::operator>>(qint16& value) { return readInteger(_TAG_int16, value); }
InStream& TextInStream::operator>>(qint8& value) { return readInteger(_TAG_int8, value); }
InStream& TextInStream::operator>>(quint64& value) { return readInteger(_TAG_uint64, value); }
InStream& TextInStream::operator>>(quint32& value) { return readInteger(_TAG_uint32, value); }
InStream& TextInStream::operator>>(quint16& value) { return readInteger(_TAG_uint16, value); }
InStream& TextInStream::operator>>(quint8& value) { return readInteger(_TAG_uint8, value); }

InStream& TextInStream::operator>>(float& value)
{
    // Read as a double so that the range can be tested before narrowing: 1e39 lies above the
    // largest float, about 3.4e38, and is refused, while an infinity passes.
    double const number = parseReal(readValueContent(_TAG_float, _TAG_float));
    // A finite value beyond the float range has no float to become.
    if (std::abs(number) > double(std::numeric_limits<float>::max()) && std::isfinite(number))
        fail(kTextReadError);
    value = float(number);
    return *this;
}

InStream& TextInStream::operator>>(double& value)
{
    value = parseReal(readValueContent(_TAG_double, _TAG_double));
    return *this;
}

InStream& TextInStream::operator>>(bool& value)
{
    // Only a leading "1" means true. Any other content, empty content included, reads as false.
    value = readValueContent(_TAG_bool, _TAG_bool).startsWith(QLatin1Char('1'));
    return *this;
}

InStream& TextInStream::operator>>(QString& value)
{
    value = unescaped(readValueContent(_TAG_string, _TAG_string));
    return *this;
}

InStream& TextInStream::operator>>(QPoint& value)
{
    QStringList const parts = fields(readValueContent(_TAG_QPoint, _TAG_QPoint), 2);
    value = QPoint(parseInt(parts[0]), parseInt(parts[1]));
    return *this;
}

InStream& TextInStream::operator>>(QPointF& value)
{
    QStringList const parts = fields(readValueContent(_TAG_QPointF, _TAG_QPointF), 2);
    value = QPointF(parseReal(parts[0]), parseReal(parts[1]));
    return *this;
}

// The content decoded as the start tag's encoding attribute says.
QByteArray TextInStream::readEncodedContent()
{
    // Has to run between readStartTag() and readEndTag(), as it uses the attributes of the start
    // tag just read. No attribute means plain text, returned as UTF-8; an attribute other than the
    // two known encodings is an error.
    QString const content = readContent();
    QString const attributes = m_attributes.trimmed();
    if (attributes.isEmpty())
        return content.toUtf8();
    if (attributes == QLatin1String(TextStreamFormat::HexEncoding)) {
        if (!isHexText(content))
            fail(kTextReadError);
        return QByteArray::fromHex(content.toLatin1());
    }
    if (attributes == QLatin1String(TextStreamFormat::Base64Encoding)) {
        // The default decoding skips invalid characters, which would turn a damaged file into
        // wrong bytes without notice. With this option the fault shows in the status.
        auto const decoded = QByteArray::fromBase64Encoding(content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
            fail(kTextReadError);
        return decoded.decoded;
    }
    fail(kTextReadError);
}

InStream& TextInStream::operator>>(QByteArray& value)
{
    // Takes the steps of readValueContent() one by one, because the content must be decoded by its
    // attribute, not returned as text.
    readStartTag(_TAG_QByteArray);
    QByteArray bytes = readEncodedContent();
    readEndTag(_TAG_QByteArray);
    value = bytes;
    return *this;
}

InStream& TextInStream::operator>>(QUuid& value)
{
    QString const content = readValueContent(_TAG_QUuid, _TAG_QUuid);
    QUuid const uuid(content);
    // QUuid turns text it can't parse into the null id. A null result is therefore accepted only
    // when the content is empty or is the null id's own text.
    if (uuid.isNull() && !content.isEmpty() && content != QUuid().toString())
        fail(kTextReadError);
    value = uuid;
    return *this;
}

InStream& TextInStream::operator>>(QDateTime& value)
{
    QString const content = readValueContent(_TAG_QDateTime, _TAG_QDateTime);
    QDateTime const parsed = QDateTime::fromString(content, Qt::TextDate);
    // Empty content stands for an invalid date-time and is read back as one; other text that does
    // not parse is an error. QDate and QTime follow the same rule.
    if (!parsed.isValid() && !content.isEmpty())
        fail(kTextReadError);
    value = parsed;
    return *this;
}

// Closed by the date-time tag, as written.
InStream& TextInStream::operator>>(QDate& value)
{
    QString const content = readValueContent(_TAG_QDate, _TAG_QDateTime);
    QDate const parsed = QDate::fromString(content, Qt::TextDate);
    if (!parsed.isValid() && !content.isEmpty())
        fail(kTextReadError);
    value = parsed;
    return *this;
}

InStream& TextInStream::operator>>(QTime& value)
{
    QString const content = readValueContent(_TAG_QTime, _TAG_QTime);
    QTime const parsed = QTime::fromString(content, Qt::TextDate);
    if (!parsed.isValid() && !content.isEmpty())
        fail(kTextReadError);
    value = parsed;
    return *this;
}

InStream& TextInStream::operator>>(QRect& value)
{
    QStringList const parts = fields(readValueContent(_TAG_QRect, _TAG_QRect), 4);
    qint64 const left = parseInt(parts[0]);
    qint64 const top = parseInt(parts[1]);
    // The fields are left, top, width and height, while QRect keeps its right and bottom edges
    // inclusive: 10,20,5,4 gives right 14 and bottom 23, and a width of 0 gives right 9. Width and
    // height are parsed in 64 bits because a rectangle whose edges all fit int can still be wider
    // than int: from -2147483648 to 2147483647 is 4294967296.
    qint64 const right = left + parseWide(parts[2]) - 1;
    qint64 const bottom = top + parseWide(parts[3]) - 1;
    auto const fitsInt = [](qint64 v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (!fitsInt(right) || !fitsInt(bottom))
        fail(kTextReadError);
    value = QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
    return *this;
}

InStream& TextInStream::operator>>(QRectF& value)
{
    QStringList const parts = fields(readValueContent(_TAG_QRectF, _TAG_QRectF), 4);
    value = QRectF(parseReal(parts[0]), parseReal(parts[1]), parseReal(parts[2]), parseReal(parts[3]));
    return *this;
}

InStream& TextInStream::operator>>(QSize& value)
{
    QStringList const parts = fields(readValueContent(_TAG_QSize, _TAG_QSize), 2);
    value = QSize(parseInt(parts[0]), parseInt(parts[1]));
    return *this;
}

InStream& TextInStream::operator>>(QSizeF& value)
{
    QStringList const parts = fields(readValueContent(_TAG_QSizeF, _TAG_QSizeF), 2);
    value = QSizeF(parseReal(parts[0]), parseReal(parts[1]));
    return *this;
}

// The encoded form holds the variant's binary stream form, read back through
// the binary stream's checks; it must hold nothing else.
InStream& TextInStream::operator>>(QVariant& value)
{
    readStartTag(_TAG_QVariant);
    // A variant without an encoding attribute carries no value: only its end tag is read, and the
    // caller's variable keeps what it held.
    if (m_attributes.trimmed().isEmpty()) {
        readEndTag(_TAG_QVariant);
        return *this;
    }
    QByteArray bytes = readEncodedContent();
    readEndTag(_TAG_QVariant);

    // QBuffer works on the given byte array without owning it, so bytes must live until the binary
    // read is finished.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream binary(0xFFFF);
    binary.setBuffer(buffer);
    // Read into a local first, so that an error in the binary form or leftover bytes leave the
    // caller's variable unchanged.
    QVariant read;
    binary >> read;
    if (!buffer.atEnd())
        fail(kTextReadError);
    value = read;
    return *this;
}

InStream& TextInStream::operator>>(QStringList& value)
{
    readStartTag(_TAG_QStringList);
    for (;;) {
        // Two characters are needed to tell "</", the end of an empty list, from the "<" that
        // opens the count. They are only looked at, not consumed, so the tag readers below still
        // find the whole tag. An empty list leaves the caller's variable as it was.
        if (!fill(2))
            fail(kTextReadError);
        if (!m_buffer.at(m_position).isSpace())
            break;
        ++m_position;
    }
    if (m_buffer.at(m_position) == QLatin1Char('<') && m_buffer.at(m_position + 1) == QLatin1Char('/')) {
        readEndTag(_TAG_QStringList);
        return *this;
    }
    // A list with entries holds a uint32 element with the count and then that many string
    // elements. With a count of 3 and two strings, the third read meets the list's end tag and
    // fails as a mismatch.
    quint32 count = 0;
    *this >> count;
    // Grows with the entries actually read, never by the stored count.
    QStringList list;
    for (quint32 i = 0; i < count; ++i) {
        QString item;
        *this >> item;
        list.append(item);
    }
    readEndTag(_TAG_QStringList);
    value = list;
    return *this;
}

void TextInStream::readRawData(unsigned char* data, unsigned int length)
{
    // Raw data is stored as a run of byte array elements whose borders need not match the reads.
    // With elements of 3 and 5 bytes, a read of 4 takes the first whole and one byte of the
    // second, leaving 4 in m_raw for the next call. A length of 0 reads nothing.
    for (unsigned int done = 0; done < length;) {
        if (m_rawPosition == m_raw.size()) {
            m_raw.clear();
            m_rawPosition = 0;
            QByteArray bytes;
            *this >> bytes;
            // An empty element would bring the loop no further, so it counts as an error.
            if (bytes.isEmpty())
                fail(kTextReadError);
            m_raw = bytes;
        }
        unsigned int const step = std::min(length - done, unsigned(m_raw.size() - m_rawPosition));
        std::memcpy(data + done, m_raw.constData() + m_rawPosition, step);
        m_rawPosition += int(step);
        done += step;
    }
    if (m_rawPosition == m_raw.size()) {
        m_raw.clear();
        m_rawPosition = 0;
    }
}

// Raw bytes left over mean the element held more than the reader asked for.
void TextInStream::requireNoRawData() const
{
    if (m_rawPosition < m_raw.size())
        fail(kTextReadError);
}

void TextInStream::checkState()
{
    // fill() returns false for a failed read just as for the end of the file, so errors of the
    // device and the decoder are looked for here. A closed file fails as well, even if characters
    // are left in m_buffer.
    if (!m_file.isOpen() || m_file.error() != QFileDevice::NoError || m_stream.status() != QTextStream::Ok)
        fail(kTextReadError);
}
