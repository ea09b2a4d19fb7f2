// Reads one image file with the bounded image reader and prints how far the
// read raised this process's resident memory at its peak, so that a test
// running it as a child measures what a read really spends rather than what
// the reader computes it to spend:
//   bounded_image_peak <file>
// prints "<peak KiB above the resident memory before the read> <width>x<height>
// <peak KiB of the reading process that decoded it>",
// then the refusal on a line of its own. The peak is the kernel's high-water
// mark, set back to what is resident just before the read.

#include <gorvik_core/reading/reading_process.h>
#include <gorvik_gui/bounded_image.h>
#include <os/process_status.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <fstream>

#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bounded_image_peak <file>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    QByteArray const bytes = file.readAll();
    file.close();
    {
        // Without it the mark is the process's peak since it started, which
        // only overstates what the read spent.
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    long const before = long(processStatusBytes("VmRSS") / 1024);
    Gorvik::BoundedImage const read = Gorvik::readBoundedImage(bytes);
    long const peak = long(processStatusBytes("VmHWM") / 1024);
    if (before < 0 || peak < 0) {
        std::fprintf(stderr, "no resident memory in /proc/self/status\n");
        return 2;
    }
    // Once the reading process that decoded it has ended and been waited
    // for, its peak is the largest of this process's children's.
    ReadingProcess::endWaitingProcesses();
    struct rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    std::printf("%ld %dx%d %ld\n%s\n", peak - before, read.image.width(), read.image.height(), children.ru_maxrss,
                read.refusal.toUtf8().constData());
    return 0;
}
