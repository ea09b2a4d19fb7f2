#include "fuzz_feeders.h"

#include <processor_comms/slp/slp_attribute_list.h>
#include <processor_comms/slp/slp_messages.h>
#include <processor_comms/slp/slp_predicate.h>

#include <QByteArray>

bool feedSlpMessage(std::uint8_t const* data, std::size_t size)
{
    QByteArray const bytes(reinterpret_cast<char const*>(data), int(size));
    SLP::Message message;
    std::uint8_t function = 0;
    std::uint16_t xid = 0;
    bool const peeked = SLP::peekHeader(bytes, &function, &xid);
    if (!SLP::decode(bytes, &message))
        return true;
    if (!peeked || function != std::uint8_t(message.function()) || xid != message.xid)
        return false;
    // The responder reads a request's predicate and tag list: whatever they
    // hold is a filter or a parse error, never a crash.
    std::vector<SLP::Attribute> const sample = SLP::readAttributeList(QStringLiteral("(serial=S1),(n=3),kw"));
    if (auto const* request = std::get_if<SLP::SrvRqst>(&message.body)) {
        SLP::Predicate predicate;
        if (predicate.parse(SLP::textFromWire(request->predicate)))
            predicate.matches(sample);
    } else if (auto const* request = std::get_if<SLP::AttrRqst>(&message.body)) {
        SLP::tagListNames(SLP::textFromWire(request->tagList), QStringLiteral("serial"));
    }
    // What was read writes again, and that reads back to the same bytes
    // (authentication blocks and extensions are not written, so the first
    // writing may differ from the input).
    QByteArray const written = SLP::encode(message);
    SLP::Message again;
    return !written.isEmpty() && SLP::decode(written, &again) && SLP::encode(again) == written;
}
