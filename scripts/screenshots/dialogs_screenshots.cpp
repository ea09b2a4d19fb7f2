// Draws the error list, the file-name clash question and the collected error
// box in the application style and saves them as <folder>/<name>.png.

#include <widgets/dialogs/error_dialog.h>
#include <widgets/dialogs/file_name_clash_dialog.h>
#include <widgets/style/halcyte_style.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

namespace {

// The program builds each dialog with sample content, shows it without entering a modal loop,
// grabs it and hides it again. This helper does the showing and saving, and main combines its
// results into the exit code. Events are run twice, once so that the shown widget is polished and
// laid out and once more after adjustSize has changed its size, so the grab has the final layout.
bool save(QWidget& widget, QString const& path)
{
    widget.show();
    QApplication::processEvents();
    widget.adjustSize();
    QApplication::processEvents();
    bool const saved = widget.grab().save(path);
    widget.hide();
    return saved;
}

} // namespace

// Returns 2 without a folder argument, 1 when a picture could not be saved and 0 when all were.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Checked after QApplication is built, because its constructor removes the options Qt itself
    // understands from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialogs_screenshots <folder>\n");
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());

    ErrorDialog errors({{QStringLiteral("01-sunset.jpeg"), QStringLiteral("Permission denied")},
                        {QStringLiteral("04-stage left wide.png"), QStringLiteral("No space left on device")},
                        {QStringLiteral("12-logo.png"), QStringLiteral("Read-only file system")}});
    // An empty list shows the dialog with no errors to report.
    ErrorDialog noErrors({});
    FileNameClashDialog clash(QStringLiteral("05-sunset.jpeg"));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fixture packs"),
                    QStringLiteral("The pack \"Stage.qfp\" could not be read.\nLine 12: bad auto-detect value\n..."),
                    QMessageBox::Ok);

    bool ok = save(errors, folder + QStringLiteral("/error_dialog.png"));
    // Calling save before testing ok lets the later dialogs be drawn even when an earlier one
    // failed.
    ok = save(noErrors, folder + QStringLiteral("/error_dialog_empty.png")) && ok;
    ok = save(clash, folder + QStringLiteral("/file_name_clash_dialog.png")) && ok;
    ok = save(box, folder + QStringLiteral("/error_box.png")) && ok;
    return ok ? 0 : 1;
}
