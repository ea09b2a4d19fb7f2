/*
 * Writes the input to a scratch file, opens it with the binary or the text reader, and lets the
 * data itself decide which read operations follow. The values are thrown away: the feeder looks
 * for no property of them, only for reads that misbehave. Damaged data leaves through the stream's
 * exception, which is caught around both the opening and the reading.
 */
#include "fuzz_feeders.h"
#include "scratch_folder.h"

#include <archive/directory_base.h>
#include <archive/object_base.h>
#include <archive/object_tag.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/text_in_stream.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTime>
#include <QUuid>
#include <QVariant>

#include <chrono>
#include <stdexcept>

namespace {

// Enough values for any sequence a stored class reads, few enough to stay fast.
constexpr int kMaxValues = 64;

// Reads one value and drops it; what matters is that the operator copes with the bytes.
template <typename T>
void readOne(InStream& in)
{
    T value{};
    in >> value;
}

// False once the selector names no read operation.
bool readChosen(InStream& in, quint8 choice)
{
    // These numbers are part of the input format. Renumbering a case would make saved inputs
    // exercise a different read, so a new operation belongs after 32.
    switch (choice) {
    case 0: readOne<qint64>(in); break;
    case 1: readOne<qint32>(in); break;
    case 2: readOne<qint16>(in); break;
    case 3: readOne<qint8>(in); break;
    case 4: readOne<quint64>(in); break;
    case 5: readOne<quint32>(in); break;
    case 6: readOne<quint16>(in); break;
    case 7: readOne<quint8>(in); break;
    case 8: readOne<float>(in); break;
    case 9: readOne<double>(in); break;
    case 10: readOne<bool>(in); break;
    case 11: readOne<QString>(in); break;
    case 12: readOne<QPoint>(in); break;
    case 13: readOne<QPointF>(in); break;
    case 14: readOne<QByteArray>(in); break;
    case 15: readOne<QUuid>(in); break;
    case 16: readOne<QDateTime>(in); break;
    case 17: readOne<QDate>(in); break;
    case 18: readOne<QTime>(in); break;
    case 19: readOne<QRect>(in); break;
    case 20: readOne<QRectF>(in); break;
    case 21: readOne<QSize>(in); break;
    case 22: readOne<QSizeF>(in); break;
    case 23: readOne<QVariant>(in); break;
    case 24: readOne<QStringList>(in); break;
    case 25: readOne<bitvector>(in); break;
    case 26: readOne<DateTime>(in); break;
    case 27: readOne<std::chrono::seconds>(in); break;
    case 28: readOne<std::chrono::milliseconds>(in); break;
    case 29: readOne<std::chrono::duration<double, std::micro>>(in); break;
    // From here on the stream holds whole objects, whose own reading code runs on the input as
    // well.
    case 30: readOwnedObject<Archive::ObjectBase>(in); break;
    case 31: readOwnedObject<DirectoryBase>(in); break;
    case 32: readOwnedObject<Archive::ObjectTag>(in); break;
    default: return false;
    }
    return true;
}

// Ends in one of three ways: a selector above 32, the limit of 64 values, or an exception from the
// stream, which passes through to the caller.
void readValues(InStream& in)
{
    for (int i = 0; i < kMaxValues; ++i) {
        // The selector is read through the stream too, so in a text file it has to be written as
        // text, not as a raw byte.
        quint8 choice = 0;
        in >> choice;
        if (!readChosen(in, choice))
            return;
    }
}

} // namespace

bool feedObjectStreamFile(std::uint8_t const* data, std::size_t size)
{
    bool const binary = startsWithBinaryMagic(data, size);
    // The suffix is chosen by the same test as the reader class, so the two agree.
    QString const path = ScratchFolder::writeFile(binary ? "stream.hfb" : "stream.hft", data, size);
    // Only std::runtime_error is an accepted ending. An exception of another kind leaves the
    // feeder and shows up as a finding.
    try {
        QByteArray header;
        if (binary) {
            BinaryInStream in(0);
            in.open(path, 0xFFFF, &header);
            readValues(in);
        } else {
            TextInStream in(0);
            in.open(path, 0xFFFF, &header);
            readValues(in);
        }
    } catch (std::runtime_error const&) {
        // The stream's error: what damaged data must end in.
    }
    return true;
}
