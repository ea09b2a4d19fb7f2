#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

// The SLP version 2 messages that discovery and registration use, as plain
// values, with their wire form. Texts stay raw bytes (UTF-8 on the wire): the
// layer neither escapes nor unescapes them. Reading checks every length
// against the bytes it has before using it, so any datagram either decodes or
// gives an error text.
namespace SLP {

enum class FunctionId : std::uint8_t {
    SrvRqst = 1,
    SrvRply = 2,
    SrvReg = 3,
    SrvDeReg = 4,
    SrvAck = 5,
    AttrRqst = 6,
    AttrRply = 7,
};

// Error codes carried in replies and acknowledgements.
enum ProtocolError : std::uint16_t {
    NoError = 0,
    LanguageNotSupported = 1,
    ParseError = 2,
    InvalidRegistration = 3,
    ScopeNotSupported = 4,
    AuthenticationUnknown = 5,
    AuthenticationAbsent = 6,
    AuthenticationFailed = 7,
    VersionNotSupported = 9,
    InternalError = 10,
    DaBusyNow = 11,
    OptionNotUnderstood = 12,
    InvalidUpdate = 13,
    MessageNotSupported = 14,
    RefreshRejected = 15,
};

constexpr std::uint16_t FlagOverflow = 0x8000;
constexpr std::uint16_t FlagFresh = 0x4000;
constexpr std::uint16_t FlagRequestMulticast = 0x2000;

constexpr int HeaderFixedSize = 14;
constexpr std::uint32_t MaxMessageLength = 0xFFFFFF;
constexpr std::uint16_t MaxLifetime = 0xFFFF;

struct UrlEntry
{
    std::uint16_t lifetime = 0;
    QByteArray url;

    bool operator==(UrlEntry const& o) const { return lifetime == o.lifetime && url == o.url; }
};

struct SrvRqst
{
    QByteArray previousResponders;
    QByteArray serviceType;
    QByteArray scopeList;
    QByteArray predicate;
    QByteArray spi;
};

struct SrvRply
{
    std::uint16_t error = NoError;
    std::vector<UrlEntry> urls;
};

struct SrvReg
{
    UrlEntry url;
    QByteArray serviceType;
    QByteArray scopeList;
    QByteArray attributes;
};

struct SrvDeReg
{
    QByteArray scopeList;
    UrlEntry url;
    QByteArray tagList;
};

struct SrvAck
{
    std::uint16_t error = NoError;
};

struct AttrRqst
{
    QByteArray previousResponders;
    QByteArray url;
    QByteArray scopeList;
    QByteArray tagList;
    QByteArray spi;
};

struct AttrRply
{
    std::uint16_t error = NoError;
    QByteArray attributes;
};

// Alternatives in function-id order, so index + 1 is the function id.
using Body = std::variant<SrvRqst, SrvRply, SrvReg, SrvDeReg, SrvAck, AttrRqst, AttrRply>;

struct Message
{
    std::uint16_t flags = 0;
    std::uint16_t xid = 0;
    QByteArray language = QByteArrayLiteral("en");
    Body body;

    FunctionId function() const { return FunctionId(body.index() + 1); }
};

// The wire form; empty, with *error set, when a text is longer than its
// 16-bit length field or the message longer than its 24-bit one.
QByteArray encode(Message const& message, QString* error = nullptr);

// Reads one whole datagram. Authentication blocks are skipped (their lengths
// checked), extensions are ignored. False with *error set when the bytes are
// not one well-formed message of the functions above.
bool decode(QByteArray const& bytes, Message* message, QString* error = nullptr);

// The function ids of requests this layer does not read, for answering them
// with an error.
constexpr std::uint8_t SrvTypeRqstFunction = 9;

// The answer to a request of a function that decode() does not read: the
// reply function (the request's plus one) with the request's XID and language
// tag and the error code, followed by an empty list. Empty when the bytes do
// not begin with a well-formed header of a service type request, or when the
// request was multicast (errors are not multicast answers).
QByteArray encodeUnsupportedReply(QByteArray const& request, std::uint16_t error);

// Just the function id and XID, for telling whether a datagram answers an
// outstanding request before it is read whole; false when too short.
bool peekHeader(QByteArray const& bytes, std::uint8_t* function, std::uint16_t* xid);

} // namespace SLP
