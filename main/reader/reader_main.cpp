// The reading program, `quorvel_reader`: the program starts it to decode
// files and pictures from outside in a process of their own, under limits
// this process sets on itself, so that a decoder's cost or crash never
// reaches the program (see ReadingProcess). Not run by hand.

#include <gorvik_core/io/archive_reading.h>
#include <gorvik_core/reading/reading_service.h>
#include <gorvik_gui/bounded_image_reading.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>

#include <cstdio>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Under the address sanitizer, memory the limits refuse is a failed
// allocation, as in the program's other builds, not a report; and freed
// memory is not held back in quantities that the limits would count.
extern "C" char const* __asan_default_options()
{
    return "allocator_may_return_null=1:quarantine_size_mb=8";
}
#endif
#if __has_feature(thread_sanitizer)
// Under the thread sanitizer too, memory the limits refuse is a failed
// allocation, not the end of the process.
extern "C" char const* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
#endif

namespace {

// Loads the image plugins before the process says it is ready, so that a
// read does not wait for them.
void readerLoadDecoders()
{
    QByteArray probe("\x89PNG\r\n\x1a\n", 8);
    QBuffer buffer(&probe);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.canRead();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) {
        std::fprintf(stderr, "quorvel_reader: the program starts this to read files from outside; it is not run by "
                             "hand.\n");
        return 2;
    }
    // As in the program: the locale from the environment, which the
    // archive library's conversions of entry names follow.
    QCoreApplication application(argc, argv);
    return ReadingService::run(3, readerLoadDecoders,
                               {{ReadingService::ImageKind, Gorvik::serveBoundedImageRead},
                                {ReadingService::ArchiveKind, serveArchiveRead}});
}
