#include "fuzz_feeders.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>
#include <halcyte_objects/fixture_pack/revision_log_streamer.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>

#include <QBuffer>
#include <QByteArray>

namespace {

// A document that reads is written again, and what was written must read.
template <typename S>
bool readAndRewrite(QByteArray document, S streamer)
{
    typename S::type value{};
    QBuffer in(&document);
    in.open(QIODevice::ReadOnly);
    if (!streamer.load(&in, value).first)
        return true;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!streamer.save(&out, value))
        return false;
    out.close();
    out.open(QIODevice::ReadOnly);
    typename S::type again{};
    return streamer.load(&out, again).first;
}

} // namespace

bool feedFixturePackDocument(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray const document(reinterpret_cast<char const*>(data + 1), int(size - 1));
    switch (data[0] & 7) {
    case 0:
        return readAndRewrite(document, FixturePackStreamer(60));
    case 1:
        return readAndRewrite(document, ManufacturersXmlStreamer(60));
    case 2:
        return readAndRewrite(document, RevisionLogStreamer(60));
    case 4:
        return readAndRewrite(document,
                              FixtureTemplateStreamer(60, QXmlStreamReader::SkipChildElements, ScopeType::All));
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
