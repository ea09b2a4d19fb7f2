#include "fuzz_feeders.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>
#include <halcyte_objects/fixture_pack/revision_log_streamer.h>

#include <QBuffer>
#include <QByteArray>

namespace {

// A document that reads is written again, and what was written must read.
template <typename S>
bool readAndRewrite(QByteArray document)
{
    typename S::type value{};
    QBuffer in(&document);
    in.open(QIODevice::ReadOnly);
    if (!S(60).load(&in, value).first)
        return true;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!S(60).save(&out, value))
        return false;
    out.close();
    out.open(QIODevice::ReadOnly);
    typename S::type again{};
    return S(60).load(&out, again).first;
}

} // namespace

bool feedFixturePackDocument(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray const document(reinterpret_cast<char const*>(data + 1), int(size - 1));
    switch (data[0] & 3) {
    case 0:
        return readAndRewrite<FixturePackStreamer>(document);
    case 1:
        return readAndRewrite<ManufacturersXmlStreamer>(document);
    case 2:
        return readAndRewrite<RevisionLogStreamer>(document);
    default: {
        QByteArray bytes = document;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (auto const header = FixturePack::Header::readHeader(buffer))
            header->getPackId().toMachineString();
        return true;
    }
    }
}
