// bin/pipeline_bar_screenshots <folder>: the real offline program with a new
// project of each processor family, saving the pipeline bar with its system
// group as <folder>/pipeline_bar_<family>.png, for a person to look at.

#include "offline_app.h"
#include "pipeline_bar_reader.h"
#include "test_management_app.h"

#include <halcyte_objects/vocabulary/platform.h>

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    TemporaryHome home;
    QTemporaryDir files;
    int failures = 0;
    {
        OfflineApp offline(QSize(1500, 900));
        if (!offline.window)
            return 1;
        struct Family {
            Platform platform;
            char const* name;
        } const families[] = {{Platform::W6, "w6"}, {Platform::J4, "j4"}, {Platform::Q7, "q7"},
                              {Platform::KV70, "kv70"}, {Platform::X9, "x9"}};
        for (Family const& family : families) {
            if (!offline.createProject(files.path(), QString::fromLatin1(family.name), family.platform)) {
                std::fprintf(stderr, "%s: the project did not open\n", family.name);
                ++failures;
                continue;
            }
            QCoreApplication::processEvents();
            // The bar and the system group side by side, as the window shows them.
            QRect area;
            for (PipelineTileGroupWidget* const group : offline.window->findChildren<PipelineTileGroupWidget*>())
                if (group->isVisible())
                    area |= QRect(group->mapTo(offline.window, QPoint(0, 0)), group->size());
            QPixmap const shot = offline.window->grab(area.adjusted(-8, -8, 8, 8));
            if (!shot.save(folder + QStringLiteral("/pipeline_bar_%1.png").arg(QString::fromLatin1(family.name))))
                ++failures;
            offline.app->closeProject(false);
            QCoreApplication::processEvents();
        }
    }
    ManagementApp::destroy();
    return failures ? 1 : 0;
}
