/*
 * Turns the way a reading process ended into one sentence for the user. The cause picks the
 * message, and the subject picks between an image and an archive wording. Each sentence is
 * translated with its %1 still in it, and the number or detail is filled in afterwards. Limits are
 * quoted from the ReadingLimits passed in, so these must be the ones the process ran under for the
 * figures to be true.
 */
#include "reading_end.h"

#include <QCoreApplication>

namespace {

QString readingEndText(char const* text)
{
    // The literal itself is the lookup key within the "ReadingEnd" context: a reworded message no
    // longer matches its translation and is shown as written here.
    return QCoreApplication::translate("ReadingEnd", text);
}

QString readingEndMegabytes(quint64 bytes)
{
    // Adding half a megabyte (2^19) before the shift rounds to the nearest one: 1,572,864 bytes
    // become 2,097,152 and give 2, while 524,287 bytes give 0.
    return QString::number((bytes + (quint64(1) << 19)) >> 20);
}

} // namespace

QString ReadingEnd::text(Subject subject, ReadingLimits const& limits) const
{
    bool const image = subject == Subject::Image;
    switch (cause) {
    case OutOfMemory:
        return (image ? readingEndText("The image needs more memory to decode than this program allows (%1 MB); it may "
                                       "be damaged.")
                      : readingEndText("The archive could not be read: it needs more memory to unpack than this "
                                       "program allows (%1 MB); it may be damaged."))
            .arg(readingEndMegabytes(limits.memoryBytes));
    case CpuTime:
        return (image ? readingEndText("The image needs more processor time to decode than this program allows (%1 "
                                       "s); it may be damaged.")
                      : readingEndText("The archive could not be read: it needs more processor time to unpack than "
                                       "this program allows (%1 s); it may be damaged."))
            .arg(limits.cpuSeconds);
    case FileSize:
        return (image ? readingEndText("The image could not be decoded: it decodes to more than this program allows "
                                       "(%1 MB).")
                      : readingEndText("The archive could not be read: it unpacks a file larger than this program "
                                       "allows (%1 MB)."))
            .arg(readingEndMegabytes(limits.fileBytes));
    case Signalled:
        return (image ? readingEndText("The image could not be decoded: its reader stopped unexpectedly (signal %1).")
                      : readingEndText("The archive could not be read: its reader stopped unexpectedly (signal %1)."))
            .arg(code);
    case Exited:
        return (image ? readingEndText("The image could not be decoded: its reader stopped unexpectedly (exit status "
                                       "%1).")
                      : readingEndText("The archive could not be read: its reader stopped unexpectedly (exit status "
                                       "%1)."))
            .arg(code);
    case NotAnswering:
        return image ? readingEndText("The image could not be decoded: its reader stopped answering.")
                     : readingEndText("The archive could not be read: its reader stopped answering.");
    case TookTooLong:
        // The seconds come from code, not from limits as for CpuTime, since this bound is on
        // wall-clock time.
        return (image ? readingEndText("The image could not be decoded: its reader took longer than this program "
                                       "allows (%1 s).")
                      : readingEndText("The archive could not be read: its reader took longer than this program "
                                       "allows (%1 s)."))
            .arg(code);
    case Cancelled:
        // The same word for either subject, not looked up in the translations.
        return QStringLiteral("Cancelled");
    case Misbehaved:
        // With a single arg() call, a "%1" inside detail is shown as it is, not replaced again.
        return (image ? readingEndText("The image could not be decoded: its reader answered what no read gives (%1).")
                      : readingEndText("The archive could not be read: its reader answered what no read gives (%1)."))
            .arg(detail);
    case NotStarted:
        // Leaves the switch for the return below, which therefore also answers for a value outside
        // the enumerators.
        break;
    }
    return (image ? readingEndText("The image could not be decoded: its reader could not be started (%1).")
                  : readingEndText("The archive could not be read: its reader could not be started (%1)."))
        .arg(detail);
}
