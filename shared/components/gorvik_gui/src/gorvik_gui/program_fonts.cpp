/*
 * Registers two font files from the program's resources with Qt, once per process; callers
 * arriving meanwhile wait until that is done.
 */
#include "program_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

#include <mutex>

namespace Gorvik {

void loadProgramFonts()
{
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        for (char const* const path : {":/fonts/FreeSans.ttf", ":/fonts/FreeSansBold.ttf"}) {
            QFile file(QString::fromLatin1(path));
            // A file that does not open is skipped, and not tried again.
            if (file.open(QIODevice::ReadOnly))
                QFontDatabase::addApplicationFontFromData(file.readAll());
        }
    });
}

} // namespace Gorvik
