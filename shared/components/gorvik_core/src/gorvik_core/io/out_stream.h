/*
 * Declares the interface through which objects are saved: concrete streams supply the primitive
 * writes, tags and raw bytes, and the compound writes are built on those. A compound value opens a
 * tag, writes its fields in a fixed order and closes the same tag, and a reader has to follow that
 * order exactly. The version and the flush choice are set at construction and have no setter.
 */
#pragma once

#include "date_time.h"
#include "stream_tags.h"

#include <gorvik_core/bitvector_fwd.h>

#include <QtGlobal>

#include <chrono>
#include <type_traits>

class QString;
class QPoint;
class QPointF;
class QByteArray;
class QUuid;
class QDateTime;
class QDate;
class QTime;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QVariant;
class QStringList;

// The typed output object stream, mirroring InStream. Every failure throws
// std::runtime_error. A stream belongs to one thread at a time.
class OutStream
{
public:
    explicit OutStream(quint16 version = 0, bool flushOnClose = true)
        : m_version(version)
        , m_flushOnClose(flushOnClose)
    {
    }
    virtual ~OutStream();
    OutStream(OutStream const&) = delete;
    OutStream& operator=(OutStream const&) = delete;

    virtual bool isValid() const = 0;
    virtual bool isReady();

    // The overload picks the stored width, so callers cast to the exact type, as the duration code
    // does with qint64. A derived class that declares any operator<< hides the others by name, the
    // duration template included, unless it brings them in with a using declaration.
    virtual OutStream& operator<<(qint64 const& value) = 0;
    virtual OutStream& operator<<(qint32 const& value) = 0;
    virtual OutStream& operator<<(qint16 const& value) = 0;
    virtual OutStream& operator<<(qint8 const& value) = 0;
    virtual OutStream& operator<<(quint64 const& value) = 0;
    virtual OutStream& operator<<(quint32 const& value) = 0;
    virtual OutStream& operator<<(quint16 const& value) = 0;
    virtual OutStream& operator<<(quint8 const& value) = 0;
    virtual OutStream& operator<<(float const& value) = 0;
    virtual OutStream& operator<<(double const& value) = 0;
    virtual OutStream& operator<<(bool const& value) = 0;
    virtual OutStream& operator<<(QString const& value) = 0;
    virtual OutStream& operator<<(QPoint const& value) = 0;
    virtual OutStream& operator<<(QPointF const& value) = 0;
    virtual OutStream& operator<<(QByteArray const& value) = 0;
    virtual OutStream& operator<<(QUuid const& value) = 0;
    virtual OutStream& operator<<(QDateTime const& value) = 0;
    virtual OutStream& operator<<(QDate const& value) = 0;
    virtual OutStream& operator<<(QTime const& value) = 0;
    virtual OutStream& operator<<(QRect const& value) = 0;
    virtual OutStream& operator<<(QRectF const& value) = 0;
    virtual OutStream& operator<<(QSize const& value) = 0;
    virtual OutStream& operator<<(QSizeF const& value) = 0;
    virtual OutStream& operator<<(QVariant const& value) = 0;
    virtual OutStream& operator<<(QStringList const& value) = 0;
    virtual OutStream& operator<<(bitvector const& value);
    virtual OutStream& operator<<(DateTime const& value);
    // For seconds and milliseconds these win over the template below, being non-templates, so
    // those two units are stored as a bare count.
    virtual OutStream& operator<<(std::chrono::seconds value);
    virtual OutStream& operator<<(std::chrono::milliseconds value);
    // Other durations carry their ratio, so that a reader expecting another
    // unit fails instead of misreading the count.
    template <typename Rep, typename Period>
    OutStream& operator<<(std::chrono::duration<Rep, Period> const& value);

    // `multiLine` asks a text stream to put the element's contents on lines of their own.
    virtual void writeStartTag(unsigned int tag, bool multiLine) = 0;
    virtual void writeEndTag(unsigned int tag) = 0;
    // The length is not part of this call's contract with the reader, which must know it
    // beforehand; the bitvector write puts its bit count first for that.
    virtual void writeRawData(unsigned char const* data, unsigned int length) = 0;
    // Throws when the stream has failed.
    virtual void checkState() = 0;

    quint16 version() const { return m_version; }
    bool flushOnClose() const { return m_flushOnClose; }

private:
    quint16 m_version;
    bool m_flushOnClose;
};

// Writes numerator, denominator and count: 5 units of ratio<60> become 60, 1, 5. The reader
// chooses double or qint64 by its own Rep, and the ratio check does not cover that, so both sides
// must agree on a floating or an integer count.
template <typename Rep, typename Period>
OutStream& OutStream::operator<<(std::chrono::duration<Rep, Period> const& value)
{
    writeStartTag(_TAG_duration, true);
    *this << qint64(Period::num) << qint64(Period::den);
    if constexpr (std::is_floating_point_v<Rep>)
        *this << double(value.count());
    else
        *this << qint64(value.count());
    writeEndTag(_TAG_duration);
    return *this;
}
