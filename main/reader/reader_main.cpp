// The reading program, `quorvel_reader`: the program starts it to decode
// files and pictures from outside in a process of their own, each read
// confined and under limits it cannot lift, so that a decoder's cost, crash
// or capture never reaches the program (see ReadingProcess and
// ReadingConfinement). Not run by hand.

#include <gorvik_core/io/archive_read_rehearsal.h>
#include <gorvik_core/io/archive_reading.h>
#include <gorvik_core/reading/reading_service.h>
#include <gorvik_gui/bounded_image_reading.h>
#include <gorvik_gui/program_fonts.h>

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdio>
#include <cstring>

#include <unistd.h>

// GCC names a sanitizer by a macro of its own; clang tells it by
// __has_feature (which GCC before 14 has not).
#if defined(__SANITIZE_ADDRESS__)
#define QV_READER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_READER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QV_READER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QV_READER_THREAD_SANITIZER 1
#endif
#endif

#if defined(QV_READER_ADDRESS_SANITIZER)
// Under the address sanitizer, memory the limits refuse is a failed
// allocation, as in the program's other builds, not a report; and freed
// memory is not held back in quantities that the limits would count.
extern "C" char const* __asan_default_options()
{
    return "allocator_may_return_null=1:quarantine_size_mb=8";
}
#endif
#if defined(QV_READER_THREAD_SANITIZER)
// Under the thread sanitizer too, memory the limits refuse is a failed
// allocation, not the end of the process.
extern "C" char const* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

namespace {

// Loads every image decoder (the plugins of each format Qt reads) and the
// fonts before the process says it is ready: a read does not wait for
// them, and its confinement need not let it load them.
void readerLoadDecoders()
{
    QByteArray probe("\x89PNG\r\n\x1a\n", 8);
    // What a decoder says of the probe is not worth the log.
    QtMessageHandler const earlier = qInstallMessageHandler([](QtMsgType, QMessageLogContext const&, QString const&) {});
    for (QByteArray const& format : QImageReader::supportedImageFormats()) {
        QBuffer buffer(&probe);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        reader.canRead();
    }
    qInstallMessageHandler(earlier);
    Gorvik::loadProgramFonts();
    // The font database is read from the system's font configuration now.
    QFontDatabase().families();
    // What each read's process rehearses before it says it is ready.
    ArchiveReadRehearsal::prepare();
}

QtMessageHandler readerEarlierHandler = nullptr;

// Drops the application's words on its runtime folder while it starts.
void readerQuietPaths(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (!message.startsWith(QLatin1String("QStandardPaths:")) && readerEarlierHandler)
        readerEarlierHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) {
        std::fprintf(stderr, "quorvel_reader: the program starts this to read files from outside; it is not run by "
                             "hand.\n");
        return 2;
    }
    // A GUI application, for the decoders that draw (an SVG's text needs
    // one), on a platform of its own that needs no display. As in the
    // program: the locale from the environment, which the archive
    // library's conversions of entry names follow.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder named, the application would make one in
    // the temporary folder, and a read makes nothing: the system's own is
    // named, which the application only looks into, and whose absence it
    // need not tell.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", "/run/user/" + QByteArray::number(quint64(::getuid())));
    readerEarlierHandler = qInstallMessageHandler(readerQuietPaths);
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(readerEarlierHandler);
    int const status = ReadingService::run(3, readerLoadDecoders,
                                           {{ReadingService::ImageKind, Gorvik::serveBoundedImageRead},
                                            {ReadingService::ArchiveKind, serveArchiveRead}},
                                           [] { ArchiveReadRehearsal::run(); });
    // No destructors past the reads: the filter the process runs under
    // refuses what a sanitizer's leak check at exit would do.
    std::fflush(nullptr);
    ::_exit(status);
}
