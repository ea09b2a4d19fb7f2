// Feeds arbitrary bytes to the readers of a fixture pack's documents and to
// the bundle header reader. The first byte selects the reader: 0 the
// manifest, 1 the manufacturer list, 2 the revision log, 3 the bundle
// header; the rest is the document. A document that reads is written and
// read once more.

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>
#include <halcyte_objects/fixture_pack/revision_log_streamer.h>

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

template <typename S>
void readAndRewrite(QByteArray document)
{
    typename S::type value{};
    QBuffer in(&document);
    in.open(QIODevice::ReadOnly);
    S streamer(60);
    if (!streamer.load(&in, value).first)
        return;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    S(60).save(&out, value);
    out.close();
    out.open(QIODevice::ReadOnly);
    typename S::type again{};
    S(60).load(&out, again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return 0;
    QByteArray const document(reinterpret_cast<char const*>(data + 1), int(size - 1));
    switch (data[0] & 3) {
    case 0:
        readAndRewrite<FixturePackStreamer>(document);
        break;
    case 1:
        readAndRewrite<ManufacturersXmlStreamer>(document);
        break;
    case 2:
        readAndRewrite<RevisionLogStreamer>(document);
        break;
    default: {
        QByteArray bytes = document;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (auto const header = FixturePack::Header::readHeader(buffer))
            header->getPackId().toMachineString();
        break;
    }
    }
    return 0;
}
