/*
 * Reads the input as one of the documents of a fixture pack, picked by the low three bits of the
 * first byte. Four values lead to a streamer whose result must survive readAndRewrite; the others
 * read just the pack header.
 */
#include "fuzz_feeders.h"
#include "xml_document_rewrite.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>
#include <halcyte_objects/fixture_pack/revision_log_streamer.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>

#include <QBuffer>
#include <QByteArray>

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
    // A first byte of 12 lands here, as 12 & 7 = 4; 3 goes to the default.
    case 4:
        return readAndRewrite(document,
                              FixtureTemplateStreamer(60, QXmlStreamReader::SkipChildElements, ScopeType::All));
    default: {
        QByteArray bytes = document;
        // QBuffer works on the array it is given, so bytes is declared first and outlives it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // No header is an accepted outcome; one that is read must have an id that can be turned
        // into text.
        if (auto const header = FixturePack::Header::readHeader(buffer))
            header->getPackId().toMachineString();
        return true;
    }
    }
}
