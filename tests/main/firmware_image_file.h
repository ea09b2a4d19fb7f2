/*
 * Builds a firmware image in memory and then saves it to a file, giving up with false when the
 * section is refused, the image cannot be written, no bytes come back or the file takes fewer
 * bytes than it was given. The payload vector is declared outside the builder's block, so it
 * outlives the section that reads it through a pointer.
 */
#pragma once

#include <halcyte_objects/firmware/crc32b_verification_calculator.h>
#include <halcyte_objects/firmware/image_builder.h>
#include <halcyte_objects/firmware/std_vector_random_access_data_interface.h>
#include <halcyte_objects/firmware/std_vector_sequential_data_interface.h>

#include <gorvik_core/software_version.h>

#include <QFile>
#include <QString>

#include <memory>

// Writes a firmware image of the version with our image builder: one
// CRC-checked section of `payload` counting bytes, so images of the same
// version still differ by size. Whether the file was written.
inline bool writeFirmwareImage(QString const& path, SoftwareVersion const& version, std::size_t payload = 4096)
{
    using namespace Firmware::ImageInfoV2;
    ByteVector data(payload);
    // The shift moves the pattern on by one every 256 bytes, so neighbouring blocks differ: i = 1
    // gives 13, while i = 256 gives 3328 + 1, which is 1 as a byte.
    for (std::size_t i = 0; i < payload; ++i)
        data[i] = std::uint8_t(i * 13 + (i >> 8));
    auto const target = std::make_shared<StdVectorRandomAccessDataInterface>();
    {
        ImageBuilder builder(target, Product::VQ, version, {std::make_shared<Crc32bVerificationCalculator>()},
                             {{VerificationType::Crc32b, {}}}, 4096);
        auto section = std::make_shared<ImageBuilder::SectionInfo>();
        section->name = QStringLiteral("application");
        section->identifier.type = 1;
        section->data = std::make_shared<StdVectorSequentialDataInterface>(ReadWrite::Read, &data);
        section->verificationMethods = {{VerificationType::Crc32b, {}}};
        if (builder.addSection(section) != RetCode::Ok || builder.writeImage() != RetCode::Ok)
            return false;
    }
    std::shared_ptr<ByteVector> const bytes = target->getWriteData(ImageLocation);
    QFile file(path);
    return bytes && file.open(QIODevice::WriteOnly)
           && file.write(reinterpret_cast<char const*>(bytes->data()), qint64(bytes->size())) == qint64(bytes->size());
}
