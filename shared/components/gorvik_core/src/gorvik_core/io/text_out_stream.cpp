#include "text_out_stream.h"
#include "binary_out_stream.h"
#include "stream_tags.h"
#include "tag_registry.h"
#include "text_stream_format.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QLatin1String>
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
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr char const* kWriteError = "Error writing to file";
// Largest raw block held in one (int-sized) QByteArray element.
constexpr unsigned int kTextRawChunk = 1u << 28;

QString indentation(int depth)
{
    return QString(std::max(0, depth) * TextStreamFormat::IndentWidth, QLatin1Char(' '));
}

// The shorter of fixed and exponent notation, as printf's "%g" in the C
// locale, with as many significant digits as the value needs to read back
// exactly in its own type: a database saved in text form must come back as it
// was saved.
template <typename Real>
QString realText(Real value)
{
    char buffer[64];
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// The entities carry no semicolon; readers undo them in the reverse order.
QString escaped(QString text)
{
    text.replace(QLatin1Char('&'), QLatin1String("&amp"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot"));
    text.replace(QLatin1Char('\''), QLatin1String("&apos"));
    return text;
}

// Bytes that read back unchanged as element content: valid UTF-8 without a
// "<" (which would end the content) and without NUL (which ends the text).
bool isPlainText(QByteArray const& bytes)
{
    if (bytes.contains('<') || bytes.contains('\0'))
        return false;
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Qt's text date form, always with English day and month names so that a
// file reads back under any locale.
QString dateText(QDate const& date)
{
    QLocale const c = QLocale::c();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(c.dayName(date.dayOfWeek(), QLocale::ShortFormat))
        .arg(c.monthName(date.month(), QLocale::ShortFormat))
        .arg(date.day())
        .arg(date.year());
}

// Qt's text time form; the milliseconds follow only when there are any, in
// the form Qt's text date parser reads back.
QString timeText(QTime const& time)
{
    if (!time.isValid())
        return QString();
    QString text = QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
    if (time.msec() != 0)
        text += QString::asprintf(".%03d", time.msec());
    return text;
}

// Qt's text date-time form: the time before the year, then "GMT" and the
// offset unless the value is in local time. A value in a named time zone is
// written with its offset, which reads back as the same instant; a zone's
// abbreviation would read back as local time.
QString dateTimeText(QDateTime const& value)
{
    if (!value.isValid())
        return QString();
    QDateTime const shown = value.timeSpec() == Qt::TimeZone ? value.toOffsetFromUtc(value.offsetFromUtc()) : value;
    QDate const date = shown.date();
    QLocale const c = QLocale::c();
    QString text = QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(c.dayName(date.dayOfWeek(), QLocale::ShortFormat))
                       .arg(c.monthName(date.month(), QLocale::ShortFormat))
                       .arg(date.day())
                       .arg(timeText(shown.time()))
                       .arg(date.year());
    if (shown.timeSpec() == Qt::LocalTime)
        return text;
    text += QLatin1String(" GMT");
    int const offset = shown.offsetFromUtc();
    if (shown.timeSpec() == Qt::OffsetFromUTC && offset != 0) {
        int const minutes = std::abs(offset) / 60;
        text += QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return text;
}

} // namespace

TextOutStream::TextOutStream(quint16 version, bool flushOnClose)
    : OutStream(version, flushOnClose)
{
}

TextOutStream::~TextOutStream()
{
    try {
        close();
    } catch (std::runtime_error const&) {
        // Only a writer that closes the stream itself can act on the failure.
    }
}

void TextOutStream::open(QString const& path, QByteArray const* userHeader)
{
    close();
    m_file.setFileName(path);
    m_file.unsetError();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Unable to open file");
    writeHeader(userHeader);
}

void TextOutStream::open(int descriptor, QByteArray const* userHeader)
{
    close();
    m_file.setFileName(QString());
    m_file.unsetError();
    if (!m_file.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        throw std::runtime_error("Unable to open file");
    writeHeader(userHeader);
}

void TextOutStream::writeHeader(QByteArray const* userHeader)
{
    m_stream.setDevice(&m_file);
    m_stream.setCodec(TextStreamFormat::Codec);
    m_stream.setGenerateByteOrderMark(false);
    m_stream.resetStatus();
    m_multiLineDepths.clear();

    QByteArray const header = userHeader ? userHeader->toPercentEncoding() : QByteArray();
    m_stream << TextStreamFormat::Declaration << "\n\n"
             << TextStreamFormat::StreamDataStart << QLatin1String(header) << "\">\n"
             << TextStreamFormat::ArchiveStreamStart << QString::number(version()) << "\">\n";
    m_depth = 1;
}

void TextOutStream::close()
{
    if (!m_file.isOpen())
        return;
    m_stream << TextStreamFormat::ArchiveStreamEnd << '\n';
    m_depth = 0;
    m_stream.flush();
    bool failed = m_stream.status() != QTextStream::Ok || m_file.error() != QFileDevice::NoError;
    m_stream.setDevice(nullptr);
    // The last buffered bytes reach the file here: a disk that fills now
    // must fail the save like any earlier write.
    failed = !m_file.flush() || failed;
    if (flushOnClose())
        std::fflush(nullptr);
    m_file.close();
    failed = failed || m_file.error() != QFileDevice::NoError;
    if (failed)
        throw std::runtime_error("Error writing to file");
}

void TextOutStream::writeTabDepth()
{
    m_stream << indentation(m_depth);
}

bool TextOutStream::isValid() const
{
    return m_file.isOpen() && m_file.isWritable();
}

void TextOutStream::writeStartTag(unsigned int tag, bool multiLine)
{
    writeStartTag(tag, QLatin1String(), multiLine);
}

void TextOutStream::writeStartTag(unsigned int tag, QLatin1String attributes, bool multiLine)
{
    QString const name = TagRegistry::getString(tag);
    writeTabDepth();
    m_stream << '<' << name;
    if (attributes.size() > 0)
        m_stream << ' ' << attributes;
    m_stream << '>';
    if (multiLine) {
        m_stream << '\n';
        m_multiLineDepths.push_back(m_depth);
    }
    ++m_depth;
}

void TextOutStream::writeEndTag(unsigned int tag)
{
    QString const name = TagRegistry::getString(tag);
    --m_depth;
    if (!m_multiLineDepths.empty() && m_multiLineDepths.back() == m_depth) {
        writeTabDepth();
        m_multiLineDepths.pop_back();
    }
    m_stream << "</" << name << ">\n";
}

OutStream& TextOutStream::writeElement(unsigned int tag, QString const& content)
{
    writeStartTag(tag, false);
    m_stream << content;
    writeEndTag(tag);
    return *this;
}

void TextOutStream::writeEncoded(QByteArray const& bytes, bool hex)
{
    writeStartTag(_TAG_QByteArray,
                  QLatin1String(hex ? TextStreamFormat::HexEncoding : TextStreamFormat::Base64Encoding), false);
    m_stream << QLatin1String(hex ? bytes.toHex() : bytes.toBase64());
    writeEndTag(_TAG_QByteArray);
}

OutStream& TextOutStream::operator<<(qint64 const& value) { return writeElement(_TAG_int64, QString::number(value)); }
OutStream& TextOutStream::operator<<(qint32 const& value) { return writeElement(_TAG_int32, QString::number(value)); }
OutStream& TextOutStream::operator<<(qint16 const& value) { return writeElement(_TAG_int16, QString::number(value)); }
OutStream& TextOutStream::operator<<(qint8 const& value) { return writeElement(_TAG_int8, QString::number(int(value))); }
OutStream& TextOutStream::operator<<(quint64 const& value) { return writeElement(_TAG_uint64, QString::number(value)); }
OutStream& TextOutStream::operator<<(quint32 const& value) { return writeElement(_TAG_uint32, QString::number(value)); }
OutStream& TextOutStream::operator<<(quint16 const& value) { return writeElement(_TAG_uint16, QString::number(value)); }
OutStream& TextOutStream::operator<<(quint8 const& value) { return writeElement(_TAG_uint8, QString::number(uint(value))); }
OutStream& TextOutStream::operator<<(float const& value) { return writeElement(_TAG_float, realText(value)); }
OutStream& TextOutStream::operator<<(double const& value) { return writeElement(_TAG_double, realText(value)); }
OutStream& TextOutStream::operator<<(bool const& value) { return writeElement(_TAG_bool, value ? QStringLiteral("1") : QStringLiteral("0")); }
OutStream& TextOutStream::operator<<(QString const& value) { return writeElement(_TAG_string, escaped(value)); }

OutStream& TextOutStream::operator<<(QPoint const& value)
{
    return writeElement(_TAG_QPoint, QStringLiteral("%1,%2").arg(value.x()).arg(value.y()));
}

OutStream& TextOutStream::operator<<(QPointF const& value)
{
    return writeElement(_TAG_QPointF, realText(value.x()) + QLatin1Char(',') + realText(value.y()));
}

OutStream& TextOutStream::operator<<(QByteArray const& value)
{
    if (isPlainText(value))
        return writeElement(_TAG_QByteArray, QString::fromUtf8(value));
    writeEncoded(value, false);
    return *this;
}

OutStream& TextOutStream::operator<<(QUuid const& value) { return writeElement(_TAG_QUuid, value.toString()); }
OutStream& TextOutStream::operator<<(QDateTime const& value) { return writeElement(_TAG_QDateTime, dateTimeText(value)); }

// Files have always closed a date with the date-time tag; readers expect it.
OutStream& TextOutStream::operator<<(QDate const& value)
{
    writeStartTag(_TAG_QDate, false);
    m_stream << (value.isValid() ? dateText(value) : QString());
    writeEndTag(_TAG_QDateTime);
    return *this;
}

OutStream& TextOutStream::operator<<(QTime const& value) { return writeElement(_TAG_QTime, timeText(value)); }

OutStream& TextOutStream::operator<<(QRect const& value)
{
    // Computed wide: a rectangle spanning the whole int range has a width beyond it.
    qint64 const width = qint64(value.right()) - value.left() + 1;
    qint64 const height = qint64(value.bottom()) - value.top() + 1;
    return writeElement(_TAG_QRect, QStringLiteral("%1,%2,%3,%4").arg(value.left()).arg(value.top()).arg(width).arg(height));
}

OutStream& TextOutStream::operator<<(QRectF const& value)
{
    return writeElement(_TAG_QRectF, QStringList{realText(value.x()), realText(value.y()), realText(value.width()),
                                                 realText(value.height())}
                                         .join(QLatin1Char(',')));
}

OutStream& TextOutStream::operator<<(QSize const& value)
{
    return writeElement(_TAG_QSize, QStringLiteral("%1,%2").arg(value.width()).arg(value.height()));
}

OutStream& TextOutStream::operator<<(QSizeF const& value)
{
    return writeElement(_TAG_QSizeF, realText(value.width()) + QLatin1Char(',') + realText(value.height()));
}

// The variant's binary stream form, base64-encoded: it keeps every type the
// binary stream keeps, and reads back through the same checks.
OutStream& TextOutStream::operator<<(QVariant const& value)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream binary(0xFFFF);
        binary.setBuffer(buffer);
        binary << value;
        binary.checkState();
    }
    writeStartTag(_TAG_QVariant, QLatin1String(TextStreamFormat::Base64Encoding), false);
    m_stream << QLatin1String(bytes.toBase64());
    writeEndTag(_TAG_QVariant);
    return *this;
}

// A count and one string element per entry, so that the list reads back.
OutStream& TextOutStream::operator<<(QStringList const& value)
{
    writeStartTag(_TAG_QStringList, true);
    *this << quint32(value.size());
    for (QString const& item : value)
        *this << item;
    writeEndTag(_TAG_QStringList);
    return *this;
}

void TextOutStream::writeRawData(unsigned char const* data, unsigned int length)
{
    for (unsigned int done = 0; done < length;) {
        unsigned int const step = std::min(kTextRawChunk, length - done);
        writeEncoded(QByteArray(reinterpret_cast<char const*>(data + done), int(step)), true);
        done += step;
    }
}

void TextOutStream::checkState()
{
    if (m_file.isOpen())
        m_stream.flush();
    if (!m_file.isOpen() || m_file.error() != QFileDevice::NoError || m_stream.status() != QTextStream::Ok)
        throw std::runtime_error(kWriteError);
}
