// Not a test: bin/ivra_adjacency_screenshot <folder> draws the adjacency
// dialog waiting for the processor and with no work into PNG files for a
// person to look at.
#include <main/ivra_adjacency_progress_dialog.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QString const folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    IvraAdjacencyProgressDialog waiting(nullptr);
    waiting.show();
    waiting.processProgressBar(1, 2, 5);
    QApplication::processEvents();
    waiting.grab().save(folder + QStringLiteral("/ivra_adjacency_waiting.png"));
    IvraAdjacencyProgressDialog done(nullptr);
    done.show();
    done.processProgressBar(0, 0, 0);
    QApplication::processEvents();
    done.grab().save(folder + QStringLiteral("/ivra_adjacency_no_work.png"));
    return 0;
}
