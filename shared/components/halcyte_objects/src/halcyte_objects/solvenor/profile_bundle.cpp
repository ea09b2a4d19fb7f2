/*
 * Reads and writes the two members of a profile bundle, with a size bound on each. load() unpacks
 * through BundleHelper, parses the description, then copies the curve data in blocks. save()
 * checks the curve data, builds the description in memory to learn its size, and only then opens
 * the target. The XML itself is left to the streamer in MetaDataStreamer.
 */
#include "profile_bundle.h"

#include "bundle_helper.h"
#include "profile_bundle_streamer.h"

#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/hardware/led_colour.h>

#include <gorvik_core/progress_handler.h>

#include <QBuffer>
#include <QIODevice>
#include <QObject>

#include <algorithm>

namespace Solvenor {

namespace {

// Gives false in every case, so that a failing step can store its reason and return in one
// statement; without an error pointer the text is dropped.
bool report(QString* error, QString const& text)
{
    if (error)
        *error = text;
    return false;
}

// Kept apart because load() answers each failure with a different text.
enum class MemberRead { Read, TooLarge, Failed, Cancelled };

// Reads the device to its end into `data`, a block at a time, and gives up
// as soon as it holds more than `limit` bytes: whatever the member claims
// or holds, no more than the limit and one block is ever read.
MemberRead readBounded(QIODevice& device, qint64 limit, ProgressHandler* progress, QByteArray& data)
{
    data.clear();
    // A device that knows its size is refused before a byte is read, or else gets its whole buffer
    // at once. The casts to int need a limit that fits an int.
    if (!device.isSequential()) {
        if (device.size() > limit)
            return MemberRead::TooLarge;
        data.reserve(int(device.size()));
    }
    qint64 const blockBytes = qint64(1) << 20;
    for (;;) {
        // Asked once per block, so a cancelled load reads at most one more block of 1 MiB.
        if (progress && progress->isCancelled()) {
            data.clear();
            return MemberRead::Cancelled;
        }
        int const used = data.size();
        // Asks for up to one byte past the limit, which is how an oversized member shows. With a
        // limit of 10 and 8 bytes used, 3 are wanted: if 3 arrive, the size of 11 is too large; if
        // 2 arrive, the next round wants 1, gets 0 at the end and succeeds. `used` never exceeds
        // the limit here, so `wanted` is at least 1.
        qint64 const wanted = std::min(blockBytes, limit + 1 - used);
        data.resize(used + int(wanted));
        qint64 const got = device.read(data.data() + used, wanted);
        if (got < 0) {
            data.clear();
            return MemberRead::Failed;
        }
        // Cuts the buffer back to the bytes that arrived, since it was grown for a full block.
        data.resize(used + int(got));
        if (data.size() > limit) {
            data.clear();
            return MemberRead::TooLarge;
        }
        if (got == 0)
            return MemberRead::Read;
    }
}

// Shared by load() and save(), so that both refuse the same data in the same words.
QString curveDataTooLargeText()
{
    return QObject::tr("The profile's %1 holds more than %2 bytes, more than a profile of the largest panel holds.")
        .arg(ProfileBundle::curveDataMemberName)
        .arg(ProfileBundle::maximumCurveDataBytes());
}

QString curveDataEmptyText()
{
    return QObject::tr("The profile's %1 is empty.").arg(ProfileBundle::curveDataMemberName);
}

QString metadataTooLargeText()
{
    return QObject::tr("The profile's %1 holds more than %2 bytes.")
        .arg(ProfileBundle::metadataMemberName)
        .arg(ProfileBundle::maximumMetadataBytes());
}

} // namespace

qint64 ProfileBundle::maximumCurveDataBytes()
{
    quint32 pixels = 0;
    for (CardType const card : {CardType::Z7, CardType::Z7Plus, CardType::VQ})
        pixels = std::max(pixels, maxCardPixels(card));
    qint64 const colours = colourCount(LedType::Rgbf);
    // With 1,048,576 pixels and four colours this is 1,048,576 x 4 x 4 x 4 = 67,108,864 bytes. The
    // pixel count is widened first, so the whole product is computed in 64 bits.
    return qint64(pixels) * colours * colours * qint64(sizeof(quint32));
}

qint64 ProfileBundle::maximumMetadataBytes()
{
    return qint64(1) << 20;
}

QString const ProfileBundle::metadataMemberName = QStringLiteral("metadata.xml");
QString const ProfileBundle::curveDataMemberName = QStringLiteral("curves.dat");

bool ProfileBundle::load(QIODevice& device, QString* error, ProgressHandler* progress)
{
    BundleHelper helper;
    // Must come before open(), which already unpacks every member.
    helper.setProgressHandler(progress);
    // The unpacking's total is the members' bounds and a little more: curve
    // data that takes it past them is refused as the profile's, in the
    // words its save gives, not the archive's.
    if (!helper.open(FileArchive::Read, device))
        return report(error, helper.refusedPastTotalAt(curveDataMemberName) ? curveDataTooLargeText()
                                                                            : helper.errorString());
    if (!loadMetadata(helper, error))
        return false;
    // The callback returns true however the reading went, so a false from read() means that the
    // member could not be opened. The result of the reading itself comes back through `outcome`.
    MemberRead outcome = MemberRead::Failed;
    bool const opened = helper.read(curveDataMemberName, [&](QIODevice& file) {
        outcome = readBounded(file, maximumCurveDataBytes(), progress, curveData);
        return true;
    });
    if (!opened)
        return report(error, helper.errorString());
    switch (outcome) {
    case MemberRead::Read:
        break;
    case MemberRead::TooLarge:
        return report(error, curveDataTooLargeText());
    case MemberRead::Failed:
        return report(error, QObject::tr("Cannot read %1.").arg(curveDataMemberName));
    case MemberRead::Cancelled:
        return report(error, QObject::tr("Cancelled"));
    }
    // A member of zero length ends as MemberRead::Read, so emptiness needs its own test.
    if (curveData.isEmpty())
        return report(error, curveDataEmptyText());
    return true;
}

bool ProfileBundle::save(QIODevice& device, QString* error) const
{
    // Whatever load() would refuse is refused here, before the device is
    // opened: a file opened for writing has already lost the profile it held.
    if (curveData.isEmpty())
        return report(error, curveDataEmptyText());
    if (curveData.size() > maximumCurveDataBytes())
        return report(error, curveDataTooLargeText());
    QByteArray document;
    {
        // The inner block ends the buffer's life before `document` is measured and written.
        QBuffer buffer(&document);
        if (!buffer.open(QIODevice::WriteOnly) || !saveMetadata(buffer))
            return report(error, QObject::tr("Cannot write %1.").arg(metadataMemberName));
    }
    if (document.size() > maximumMetadataBytes())
        return report(error, metadataTooLargeText());

    BundleHelper helper;
    if (!helper.open(FileArchive::Write, device))
        return report(error, helper.errorString());
    // A short write counts as a failure, since the count must match the whole document.
    bool const described = helper.write(
        metadataMemberName, [&document](QIODevice& file) { return file.write(document) == document.size(); });
    if (!described)
        return report(error, helper.errorString());
    bool const written = helper.write(curveDataMemberName,
                                      [this](QIODevice& file) { return file.write(curveData) == curveData.size(); });
    if (!written)
        return report(error, helper.errorString());
    // Finishing the archive can still fail after both members were accepted, so the result decides
    // whether the save succeeded.
    if (!helper.close())
        return report(error, helper.errorString());
    return true;
}

bool ProfileBundle::loadMetadata(BundleHelper& helper, QString* error)
{
    QString parseError;
    bool const read = helper.read(metadataMemberName, [&](QIODevice& file) {
        // Checked before the document is parsed: the parser keeps every text
        // it reads.
        if (file.size() > maximumMetadataBytes()) {
            parseError = metadataTooLargeText();
            return false;
        }
        return loadMetadata(file, &parseError);
    });
    // parseError stays empty when the member could not be opened; the helper then holds the
    // reason.
    if (!read)
        return report(error, parseError.isEmpty() ? helper.errorString() : parseError);
    return true;
}

// Streams straight into the staged member. save() goes through a buffer instead, because it needs
// the document's size before it opens the device.
bool ProfileBundle::saveMetadata(BundleHelper& helper) const
{
    return helper.write(metadataMemberName, [this](QIODevice& file) { return saveMetadata(file); });
}

// Does not check the size bound; the overload that takes a helper does so before it calls this
// one.
bool ProfileBundle::loadMetadata(QIODevice& device, QString* error)
{
    MetaDataStreamer::ProfileBundle streamer(MetaDataStreamer::currentXmlVersion());
    auto const [ok, text] = streamer.load(&device, *this);
    if (!ok)
        return report(error, QObject::tr("Cannot read %1: %2").arg(metadataMemberName, text));
    return true;
}

bool ProfileBundle::saveMetadata(QIODevice& device) const
{
    MetaDataStreamer::ProfileBundle streamer(MetaDataStreamer::currentXmlVersion());
    return streamer.save(&device, *this);
}

bool operator==(ProfileBundle const& a, ProfileBundle const& b)
{
    // The descriptions are compared first, so the curve data, which can run to many megabytes, is
    // compared only when they match.
    return a.metadata == b.metadata && a.curveData == b.curveData;
}

bool operator!=(ProfileBundle const& a, ProfileBundle const& b)
{
    return !(a == b);
}

} // namespace Solvenor
