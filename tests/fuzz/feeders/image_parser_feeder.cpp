/*
 * Builds a firmware image from the input, optionally repairs its checksums, and runs the bytes
 * through a parser and then, separately, through a merger. The parser's results are dropped, since
 * refusing a damaged image is a valid outcome and only its memory accesses are of interest. The
 * one property returned is about the merger: if it takes the image and writes one, a fresh parser
 * must validate that output. All three get the same two policies, so the last check is neither
 * stricter nor laxer than the merge.
 */
#include "fuzz_feeders.h"

#include <halcyte_objects/firmware/crc32b_verification_calculator.h>
#include <halcyte_objects/firmware/crc64ecma_mt25q_boost_verification_calculator.h>
#include <halcyte_objects/firmware/header.h>
#include <halcyte_objects/firmware/image_merger.h>
#include <halcyte_objects/firmware/image_parser.h>
#include <halcyte_objects/firmware/image_parser_sequential_data_interface.h>
#include <halcyte_objects/firmware/q_byte_array_random_access_data_interface.h>
#include <halcyte_objects/firmware/sha256_verification_calculator.h>
#include <halcyte_objects/firmware/std_vector_random_access_data_interface.h>

#include <gorvik_core/crc32b.h>

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace Firmware::ImageInfoV2;

namespace {

// The section list's checksum goes first and the header's own last, because storing the list's
// checksum changes an entry inside the header.
void reseal(QByteArray& image, bool list)
{
    // An image shorter than a header stays as it is; copying a header out of it would read past
    // its end.
    if (image.size() < int(sizeof(Header)))
        return;
    Header header;
    // Worked on as a copy, since a byte array promises no alignment for a Header. Changes to it
    // reach the image only through the copy back at the end.
    std::memcpy(&header, image.constData(), sizeof header);
    PlacementInfo const placement = header.getSectionListPlacementInfo();
    VerificationBlock& block = header.getSectionListVerificationBlock();
    if (list && block.getNumMethods() > 0 && block.getEntry(0).getType() == VerificationType::Crc32b) {
        VerificationEntry& entry = block.getEntry(0);
        std::uint64_t const at = placement.getTransitOffset();
        std::uint64_t const slot = entry.getPlacementInfo().getTransitOffset();
        // Offsets and length come from the input, so both ranges are checked before use. The sums
        // are made in 64 bits: an offset near 2^32 stays large instead of wrapping round to a
        // small one that would pass.
        if (at + placement.getLen() <= std::uint64_t(image.size()) && slot + 4 <= std::uint64_t(image.size())) {
            std::uint32_t const crc = Crc32b::generate(image.constData() + at, placement.getLen(), 0);
            // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
            for (int i = 0; i < 4; ++i)
                image[int(slot) + i] = char(crc >> (8 * i));
            // The entry takes the same four bytes just stored at the slot, so the two places
            // agree.
            entry.setCrc(image.constData() + slot, 4);
        }
    }
    header.setCrc();
    std::memcpy(image.data(), &header, sizeof header);
}

// Makes new calculators on each call, so the parser, the merger and the final check share no
// calculator state.
std::vector<std::shared_ptr<AbstractVerificationCalculator>> calculators()
{
    return {std::make_shared<Crc64ecmaMt25qBoostVerificationCalculator>(),
            std::make_shared<Crc32bVerificationCalculator>(), std::make_shared<Sha256VerificationCalculator>()};
}

} // namespace

bool feedImageParser(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    std::uint8_t const options = data[0];
    QByteArray image(reinterpret_cast<char const*>(data + 1), int(size - 1));
    if (options & 1)
        reseal(image, options & 2);
    // Options 0x27, for example, reseal the header and the list, then give data policy 1 (0x27 >>
    // 2 is 9, low two bits 1) and verification policy 2.
    auto const dataPolicy = static_cast<DataValidationPolicy>((options >> 2) & 3);
    auto const verificationPolicy = static_cast<VerificationDataValidationPolicy>((options >> 4) & 3);

    auto const parser = std::make_shared<ImageParser>(std::make_shared<QByteArrayRandomAccessDataInterface>(image),
                                                      PlacementInfo::Transit, dataPolicy, verificationPolicy,
                                                      Product::Any, ImageParser::InPlaceCalculators(), calculators(),
                                                      97);
    // The sections are read below even when validation fails, so the read calls also meet images
    // that were refused.
    parser->validateAll();
    if (auto const* sections = parser->getSectionList()) {
        for (auto const& [key, info] : *sections) {
            // The length is the image's own claim. Without the cap, a few input bytes could ask
            // for an allocation of nearly 4 GiB; with it, 0xFFFFFFFF gives 65536 bytes.
            std::vector<std::uint8_t> buffer(std::min<std::uint32_t>(info->len, 1u << 16));
            parser->readSection(info->identifier, buffer.data(), std::uint32_t(buffer.size()));
            // Reads again from the middle to the end, as far as the buffer goes. A length of 5
            // reads 3 bytes from offset 2; a length of 200000 reads 65536 of the remaining 100000.
            parser->readSection(info->identifier, info->len / 2, buffer.data(),
                                std::min<std::uint32_t>(std::uint32_t(buffer.size()), info->len - info->len / 2));
            ImageParserSequentialDataInterface sequential(parser, info->identifier, info->len);
            if (sequential.init()) {
                std::vector<std::uint8_t> piece(64);
                sequential.read(piece);
            }
        }
    }

    auto const target = std::make_shared<StdVectorRandomAccessDataInterface>();
    ImageMerger merger(target, dataPolicy, verificationPolicy, calculators(), nullptr, 61);
    // The merger starts from the image bytes, not from the parser above. A refusal at either step
    // is a pass, and the output is looked at only after both succeed.
    if (merger.addImage(std::make_shared<QByteArrayRandomAccessDataInterface>(image), true) == RetCode::Ok
        && merger.writeImage() == RetCode::Ok) {
        // What the merger wrote must pass the checks its source passed.
        ImageParser check(std::make_shared<QByteArrayRandomAccessDataInterface>(
                              QByteArray(reinterpret_cast<char const*>(target->getWriteData(0)->data()),
                                         int(target->getWriteData(0)->size()))),
                          PlacementInfo::Transit, dataPolicy, verificationPolicy, Product::Any, ImageParser::InPlaceCalculators(), calculators(), 4096);
        return check.validateAll() == RetCode::Ok;
    }
    return true;
}
