#pragma once

#include "date_time.h"
#include "stream_tags.h"

#include <gorvik_core/bitvector_fwd.h>

#include <QtGlobal>
#include <QVector>
#include <QVariant>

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
class QStringList;

// The typed input object stream: one read operation per value type, in a
// fixed order, and tags that frame objects and compound values. Concrete
// streams choose the encoding. Every failure throws std::runtime_error.
// A stream belongs to one thread at a time.
class InStream
{
public:
    explicit InStream(quint16 version = 0)
        : m_version(version)
    {
    }
    virtual ~InStream();
    InStream(InStream const&) = delete;
    InStream& operator=(InStream const&) = delete;

    virtual bool isValid() const = 0;
    virtual bool isReady();

    virtual InStream& operator>>(qint64& value) = 0;
    virtual InStream& operator>>(qint32& value) = 0;
    virtual InStream& operator>>(qint16& value) = 0;
    virtual InStream& operator>>(qint8& value) = 0;
    virtual InStream& operator>>(quint64& value) = 0;
    virtual InStream& operator>>(quint32& value) = 0;
    virtual InStream& operator>>(quint16& value) = 0;
    virtual InStream& operator>>(quint8& value) = 0;
    virtual InStream& operator>>(float& value) = 0;
    virtual InStream& operator>>(double& value) = 0;
    virtual InStream& operator>>(bool& value) = 0;
    virtual InStream& operator>>(QString& value) = 0;
    virtual InStream& operator>>(QPoint& value) = 0;
    virtual InStream& operator>>(QPointF& value) = 0;
    virtual InStream& operator>>(QByteArray& value) = 0;
    virtual InStream& operator>>(QUuid& value) = 0;
    virtual InStream& operator>>(QDateTime& value) = 0;
    virtual InStream& operator>>(QDate& value) = 0;
    virtual InStream& operator>>(QTime& value) = 0;
    virtual InStream& operator>>(QRect& value) = 0;
    virtual InStream& operator>>(QRectF& value) = 0;
    virtual InStream& operator>>(QSize& value) = 0;
    virtual InStream& operator>>(QSizeF& value) = 0;
    virtual InStream& operator>>(QVariant& value) = 0;
    virtual InStream& operator>>(QStringList& value) = 0;
    virtual InStream& operator>>(bitvector& value);
    virtual InStream& operator>>(DateTime& value);
    virtual InStream& operator>>(std::chrono::seconds& value);
    virtual InStream& operator>>(std::chrono::milliseconds& value);
    // Other durations carry their ratio; a stored ratio other than Period's throws.
    template <typename Rep, typename Period>
    InStream& operator>>(std::chrono::duration<Rep, Period>& value);

    // Reads an opening tag; throws when it is not `tag`.
    virtual void readStartTag(unsigned int tag) = 0;
    virtual void readEndTag(unsigned int tag) = 0;
    // Reads exactly `length` bytes; throws when they are not there.
    virtual void readRawData(unsigned char* data, unsigned int length) = 0;
    // The next opening tag, not consumed.
    virtual unsigned int peekTag() = 0;
    // Throws when the stream has failed.
    virtual void checkState() = 0;

    // A side table that hands context down to nested loaders.
    void setOOBData(int key, QVariant const& value);
    QVariant getOOBData(int key) const;

    // The version of the data being read; loaders adapt older layouts to it.
    quint16 version() const { return m_version; }

protected:
    [[noreturn]] static void throwMismatchedPeriod(qint64 num, qint64 den, qint64 expectedNum, qint64 expectedDen);
    void setVersion(quint16 version) { m_version = version; }

private:
    quint16 m_version;
    QVector<QVariant> m_oobData;
};

template <typename Rep, typename Period>
InStream& InStream::operator>>(std::chrono::duration<Rep, Period>& value)
{
    readStartTag(_TAG_duration);
    qint64 num = 0;
    qint64 den = 0;
    *this >> num >> den;
    if (num != qint64(Period::num) || den != qint64(Period::den))
        throwMismatchedPeriod(num, den, qint64(Period::num), qint64(Period::den));
    if constexpr (std::is_floating_point_v<Rep>) {
        double count = 0;
        *this >> count;
        value = std::chrono::duration<Rep, Period>(Rep(count));
    } else {
        qint64 count = 0;
        *this >> count;
        value = std::chrono::duration<Rep, Period>(Rep(count));
    }
    readEndTag(_TAG_duration);
    return *this;
}
