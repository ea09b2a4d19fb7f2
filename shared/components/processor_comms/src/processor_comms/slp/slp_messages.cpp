/*
 * Converts SLP version 2 messages to and from their bytes. encode writes the header, lets
 * BodyWriter append the body for the message's type, then fills in the total length; decode checks
 * the header first and then has readBody take the same fields in the same order. Writer and Reader
 * hold the position and the first failure, so a change to a field's order or width must be made on
 * both the writing and the reading side.
 */
#include "slp_messages.h"

namespace SLP {
namespace {

constexpr std::uint8_t Version = 2;
// Descriptor, length, timestamp and SPI length come before an
// authentication block's variable part.
constexpr int AuthBlockFixedSize = 10;

// Appends fields in network byte order, high byte first. A failure does not stop later appends, so
// the bytes mean nothing unless failed() is false at the end.
class Writer
{
public:
    void u8(std::uint8_t v) { m_out.append(char(v)); }
    void u16(std::uint16_t v)
    {
        u8(std::uint8_t(v >> 8));
        u8(std::uint8_t(v));
    }
    void u24(std::uint32_t v)
    {
        u8(std::uint8_t(v >> 16));
        u16(std::uint16_t(v));
    }
    // Writes a 16-bit length and then the bytes: "en" becomes 00 02 65 6E. Text that is too long
    // is left out entirely, its length included.
    void text(QByteArray const& t, char const* what)
    {
        if (t.size() > 0xFFFF) {
            fail(QStringLiteral("%1 is longer than 65535 bytes").arg(QLatin1String(what)));
            return;
        }
        u16(std::uint16_t(t.size()));
        m_out.append(t);
    }
    void url(UrlEntry const& e)
    {
        u8(0);
        u16(e.lifetime);
        text(e.url, "URL");
        u8(0); // no authentication blocks
    }
    // Only the first reason is kept, since that is the one that explains the failure.
    void fail(QString const& why)
    {
        if (m_failed.isEmpty())
            m_failed = why;
    }

    QByteArray& out() { return m_out; }
    bool failed() const { return !m_failed.isEmpty(); }
    QString const& why() const { return m_failed; }

private:
    QByteArray m_out;
    QString m_failed;
};

// Reads fields between two offsets and checks the remaining bytes before each access. It keeps a
// reference to the byte array, which must outlive it. After a failed read the position may lie
// inside a field group, so callers stop there.
class Reader
{
public:
    Reader(QByteArray const& bytes, int begin, int end) : m_bytes(bytes), m_pos(begin), m_end(end) {}

    bool u8(std::uint8_t* v)
    {
        if (!need(1, "a byte"))
            return false;
        *v = std::uint8_t(m_bytes[m_pos++]);
        return true;
    }
    bool u16(std::uint16_t* v)
    {
        if (!need(2, "a 16-bit field"))
            return false;
        *v = std::uint16_t((std::uint8_t(m_bytes[m_pos]) << 8) | std::uint8_t(m_bytes[m_pos + 1]));
        m_pos += 2;
        return true;
    }
    bool text(QByteArray* t, char const* what)
    {
        std::uint16_t length = 0;
        if (!u16(&length))
            return false;
        if (!need(length, what))
            return false;
        *t = m_bytes.mid(m_pos, length);
        m_pos += length;
        return true;
    }
    // Steps over the blocks without keeping their contents. A block's length, in its third and
    // fourth bytes, counts the whole block: a length of 34 moves the position by 34, not by 10 +
    // 34. Lengths under 10 are refused, which also keeps a zero length from leaving the position
    // where it is.
    bool authBlocks(std::uint8_t count)
    {
        for (int i = 0; i < count; ++i) {
            if (!need(AuthBlockFixedSize, "an authentication block"))
                return false;
            int const length = (std::uint8_t(m_bytes[m_pos + 2]) << 8) | std::uint8_t(m_bytes[m_pos + 3]);
            if (length < AuthBlockFixedSize) {
                m_error = QStringLiteral("authentication block shorter than its fixed fields");
                return false;
            }
            if (!need(length, "an authentication block"))
                return false;
            m_pos += length;
        }
        return true;
    }
    bool url(UrlEntry* e)
    {
        std::uint8_t reserved = 0;
        std::uint8_t auths = 0;
        // Reserved byte, lifetime and URL length come first.
        if (!need(5, "a URL entry"))
            return false;
        return u8(&reserved) && u16(&e->lifetime) && text(&e->url, "URL") && u8(&auths) && authBlocks(auths);
    }

    bool atEnd() const { return m_pos == m_end; }
    QString const& error() const { return m_error; }

private:
    bool need(int n, char const* what)
    {
        // Comparing the bytes left, rather than adding n to the position, cannot overflow.
        if (m_end - m_pos >= n)
            return true;
        m_error = QStringLiteral("message ends inside %1").arg(QLatin1String(what));
        return false;
    }

    QByteArray const& m_bytes;
    int m_pos;
    int m_end;
    QString m_error;
};

// std::visit picks the overload for the type held in the message body, so a new body type needs an
// overload here and a matching case in readBody. It holds the caller's Writer by reference, so a
// temporary BodyWriter is enough.
struct BodyWriter
{
    Writer& w;

    void operator()(SrvRqst const& m)
    {
        w.text(m.previousResponders, "previous responder list");
        w.text(m.serviceType, "service type");
        w.text(m.scopeList, "scope list");
        w.text(m.predicate, "predicate");
        w.text(m.spi, "SPI");
    }
    void operator()(SrvRply const& m)
    {
        w.u16(m.error);
        if (m.urls.size() > 0xFFFF) {
            w.fail(QStringLiteral("more than 65535 URL entries"));
            return;
        }
        w.u16(std::uint16_t(m.urls.size()));
        for (UrlEntry const& e : m.urls)
            w.url(e);
    }
    void operator()(SrvReg const& m)
    {
        w.url(m.url);
        w.text(m.serviceType, "service type");
        w.text(m.scopeList, "scope list");
        w.text(m.attributes, "attribute list");
        // The count of authentication blocks, none here; readBody expects this byte after the
        // attribute list.
        w.u8(0);
    }
    void operator()(SrvDeReg const& m)
    {
        w.text(m.scopeList, "scope list");
        w.url(m.url);
        w.text(m.tagList, "tag list");
    }
    void operator()(SrvAck const& m) { w.u16(m.error); }
    void operator()(AttrRqst const& m)
    {
        w.text(m.previousResponders, "previous responder list");
        w.text(m.url, "URL");
        w.text(m.scopeList, "scope list");
        w.text(m.tagList, "tag list");
        w.text(m.spi, "SPI");
    }
    void operator()(AttrRply const& m)
    {
        w.u16(m.error);
        w.text(m.attributes, "attribute list");
        w.u8(0);
    }
};

// Each case fills a local message and assigns it to *body only when all its fields were read, so a
// failure leaves *body untouched. The && chains stop at the first failed read, which keeps the
// Reader's error about that field.
bool readBody(Reader& r, FunctionId function, Body* body)
{
    switch (function) {
    case FunctionId::SrvRqst: {
        SrvRqst m;
        if (!(r.text(&m.previousResponders, "previous responder list") && r.text(&m.serviceType, "service type")
              && r.text(&m.scopeList, "scope list") && r.text(&m.predicate, "predicate") && r.text(&m.spi, "SPI")))
            return false;
        *body = m;
        return true;
    }
    case FunctionId::SrvRply: {
        SrvRply m;
        if (!r.u16(&m.error))
            return false;
        // A reply that carries an error may stop after its error code.
        if (m.error != NoError && r.atEnd()) {
            *body = m;
            return true;
        }
        std::uint16_t count = 0;
        if (!r.u16(&count))
            return false;
        // Each entry takes at least six bytes, so the count cannot make
        // the reader reserve more than the datagram could hold.
        for (int i = 0; i < count; ++i) {
            UrlEntry e;
            if (!r.url(&e))
                return false;
            m.urls.push_back(e);
        }
        *body = m;
        return true;
    }
    case FunctionId::SrvReg: {
        SrvReg m;
        std::uint8_t auths = 0;
        if (!(r.url(&m.url) && r.text(&m.serviceType, "service type") && r.text(&m.scopeList, "scope list")
              && r.text(&m.attributes, "attribute list") && r.u8(&auths) && r.authBlocks(auths)))
            return false;
        *body = m;
        return true;
    }
    case FunctionId::SrvDeReg: {
        SrvDeReg m;
        if (!(r.text(&m.scopeList, "scope list") && r.url(&m.url) && r.text(&m.tagList, "tag list")))
            return false;
        *body = m;
        return true;
    }
    case FunctionId::SrvAck: {
        SrvAck m;
        if (!r.u16(&m.error))
            return false;
        *body = m;
        return true;
    }
    case FunctionId::AttrRqst: {
        AttrRqst m;
        if (!(r.text(&m.previousResponders, "previous responder list") && r.text(&m.url, "URL")
              && r.text(&m.scopeList, "scope list") && r.text(&m.tagList, "tag list") && r.text(&m.spi, "SPI")))
            return false;
        *body = m;
        return true;
    }
    case FunctionId::AttrRply: {
        AttrRply m;
        if (!r.u16(&m.error))
            return false;
        // As with service replies, an error code may end the message. If more bytes follow it,
        // they must form a complete attribute list.
        if (m.error != NoError && r.atEnd()) {
            *body = m;
            return true;
        }
        std::uint8_t auths = 0;
        if (!(r.text(&m.attributes, "attribute list") && r.u8(&auths) && r.authBlocks(auths)))
            return false;
        *body = m;
        return true;
    }
    }
    return false;
}

// Returns false so that a caller can report and leave in one statement; error may be null.
bool fail(QString* error, QString const& why)
{
    if (error)
        *error = why;
    return false;
}

// The caller makes sure that three bytes exist at pos. The casts to an unsigned byte matter where
// char is signed: 0x80 would otherwise widen to a negative number.
std::uint32_t u24At(QByteArray const& b, int pos)
{
    return (std::uint32_t(std::uint8_t(b[pos])) << 16) | (std::uint32_t(std::uint8_t(b[pos + 1])) << 8)
           | std::uint8_t(b[pos + 2]);
}

} // namespace

// Gives an empty array on failure, with the reason in *error if error is given; on success *error
// is not touched.
QByteArray encode(Message const& message, QString* error)
{
    Writer w;
    w.u8(Version);
    w.u8(std::uint8_t(message.function()));
    w.u24(0); // length, filled in below
    w.u16(message.flags);
    w.u24(0); // no extensions
    w.u16(message.xid);
    w.text(message.language, "language tag");
    std::visit(BodyWriter{w}, message.body);
    // Checked before the length is filled in, because the three bytes below would silently drop
    // higher bits.
    if (!w.failed() && std::uint32_t(w.out().size()) > MaxMessageLength)
        w.fail(QStringLiteral("message is longer than its length field can tell"));
    if (w.failed()) {
        if (error)
            *error = w.why();
        return QByteArray();
    }
    QByteArray& out = w.out();
    std::uint32_t const length = std::uint32_t(out.size());
    // The length covers the whole message, header included, and sits at offsets 2 to 4: 300 bytes
    // give 00 01 2C.
    out[2] = char(length >> 16);
    out[3] = char(length >> 8);
    out[4] = char(length);
    return out;
}

// Answers a service type request, for which there is no Message type, with an error. An empty
// result means that there is nothing to send: the request is malformed, is of another kind or was
// multicast. The reply repeats the request's XID and language tag so that the requester can match
// it.
QByteArray encodeUnsupportedReply(QByteArray const& request, std::uint16_t error)
{
    if (request.size() < HeaderFixedSize || std::uint8_t(request[0]) != Version
        || std::uint8_t(request[1]) != SrvTypeRqstFunction || u24At(request, 2) != std::uint32_t(request.size()))
        return QByteArray();
    std::uint16_t const flags = std::uint16_t((std::uint8_t(request[5]) << 8) | std::uint8_t(request[6]));
    if (flags & FlagRequestMulticast)
        return QByteArray();
    Reader r(request, 12, request.size());
    QByteArray language;
    if (!r.text(&language, "language tag"))
        return QByteArray();
    Writer w;
    w.u8(Version);
    w.u8(SrvTypeRqstFunction + 1);
    w.u24(0);
    w.u16(0);
    w.u24(0);
    w.u16(std::uint16_t((std::uint8_t(request[10]) << 8) | std::uint8_t(request[11])));
    w.text(language, "language tag");
    w.u16(error);
    // An empty service type list follows the error code.
    w.u16(0);
    QByteArray& out = w.out();
    out[2] = char(out.size() >> 16);
    out[3] = char(out.size() >> 8);
    out[4] = char(out.size());
    return out;
}

// Reads just the function and XID, without checking the length field or the body, so decode may
// still refuse bytes that pass here. The outputs are written only on success, and the function may
// be one that decode does not know.
bool peekHeader(QByteArray const& bytes, std::uint8_t* function, std::uint16_t* xid)
{
    if (bytes.size() < HeaderFixedSize || std::uint8_t(bytes[0]) != Version)
        return false;
    *function = std::uint8_t(bytes[1]);
    *xid = std::uint16_t((std::uint8_t(bytes[10]) << 8) | std::uint8_t(bytes[11]));
    return true;
}

// Header checks come first because the body's limits depend on them. *message is assigned only
// after everything has passed, so a failure leaves it unchanged.
bool decode(QByteArray const& bytes, Message* message, QString* error)
{
    if (bytes.size() < HeaderFixedSize)
        return fail(error, QStringLiteral("message shorter than the SLP header"));
    if (std::uint8_t(bytes[0]) != Version)
        return fail(error, QStringLiteral("SLP version %1 is not supported").arg(std::uint8_t(bytes[0])));
    std::uint8_t const function = std::uint8_t(bytes[1]);
    if (function < std::uint8_t(FunctionId::SrvRqst) || function > std::uint8_t(FunctionId::AttrRply))
        return fail(error, QStringLiteral("SLP function %1 is not supported").arg(function));
    std::uint32_t const length = u24At(bytes, 2);
    // The sizes must match exactly, so a datagram that was cut short or has trailing bytes is
    // refused before its body is read.
    if (length != std::uint32_t(bytes.size()))
        return fail(error, QStringLiteral("length field %1 disagrees with the %2 bytes received").arg(length).arg(bytes.size()));
    std::uint32_t const extension = u24At(bytes, 7);
    // Extensions follow the body; the body may not run into them.
    int end = bytes.size();
    if (extension != 0) {
        if (extension < HeaderFixedSize || extension >= length)
            return fail(error, QStringLiteral("extension offset %1 lies outside the message").arg(extension));
        end = int(extension);
    }

    Message m;
    m.flags = std::uint16_t((std::uint8_t(bytes[5]) << 8) | std::uint8_t(bytes[6]));
    m.xid = std::uint16_t((std::uint8_t(bytes[10]) << 8) | std::uint8_t(bytes[11]));
    Reader r(bytes, 12, end);
    if (!r.text(&m.language, "language tag") || !readBody(r, FunctionId(function), &m.body))
        return fail(error, r.error());
    // Without extensions the body must use up every byte. With them, it only has to end at or
    // before the extension offset.
    if (extension == 0 && !r.atEnd())
        return fail(error, QStringLiteral("bytes left over after the message body"));
    *message = m;
    return true;
}

} // namespace SLP
