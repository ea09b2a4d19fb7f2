#pragma once

#include <widgets/export/export_canvas_widget.h>
#include <widgets/export/export_fixtures_widget.h>
#include <widgets/main_window/main_window.h>

#include <modal_answer.h>
#include <png_file_reader.h>
#include <rfc4180_reader.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

// The two export dialogs of the main window's menus, driven as the operator
// drives them: the menu item, the dialog's own controls, the file dialog
// answered with a path and the outcome's message box closed.
namespace ExportThroughMenus {

// The action of the menu bar's menus with that text.
inline QAction* menuAction(MainWindow& window, QString const& text)
{
    for (QMenu* const menu : window.findChildren<QMenu*>())
        for (QAction* const action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

// Answers the file dialog with the path and closes the outcome's box, noting its text.
inline void answerSave(QString const& path, QString& message)
{
    ModalAnswer::next<QFileDialog>([&message, path](QFileDialog* files) {
        ModalAnswer::next<QMessageBox>([&message](QMessageBox* box) {
            message = box->text();
            ModalAnswer::click(box, box->button(QMessageBox::Ok));
        });
        ModalAnswer::enter(files, path);
    });
}

// "Export Canvas Image" with outlines, groups, group names and group tints
// ticked, saved to the path: the outcome's message, and in `expected` the
// dialog's own rendering of what it saves.
inline QString exportCanvasImage(MainWindow& window, QString const& path, QImage& expected)
{
    QAction* const action = menuAction(window, QStringLiteral("Export Canvas Image"));
    if (!action || !action->isEnabled()) {
        ADD_FAILURE() << "no enabled Export Canvas Image item";
        return QString();
    }
    QString message;
    ModalAnswer::next<ExportCanvasWidget>([&](ExportCanvasWidget* dialog) {
        for (QCheckBox* box : {dialog->fixtureOutlineCheckBox, dialog->showGroupsCheckBox,
                               dialog->showGroupNamesCheckBox, dialog->colourByGroupCheckBox})
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton);
        expected = dialog->renderImage();
        answerSave(path, message);
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    action->trigger();
    QCoreApplication::processEvents();
    return message;
}

// "Export Device Layout" with every column moved across by ">>", exported to
// the path, then closed: the outcome's message.
inline QString exportDeviceLayout(MainWindow& window, QString const& path)
{
    QAction* const action = menuAction(window, QStringLiteral("Export Device Layout"));
    if (!action || !action->isEnabled()) {
        ADD_FAILURE() << "no enabled Export Device Layout item";
        return QString();
    }
    QString message;
    ModalAnswer::next<ExportFixturesWidget>([&](ExportFixturesWidget* dialog) {
        dialog->listAll->selectAll();
        QTest::mouseClick(dialog->selectButton, Qt::LeftButton);
        answerSave(path, message);
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    action->trigger();
    QCoreApplication::processEvents();
    return message;
}

// The pixels of the PNG file, read by a decoder other than Qt's, that differ
// from the image; -1 when the file cannot be read or its size differs.
inline int pngMismatches(QString const& path, QImage const& expected)
{
    QvTest::PngPixels const png = QvTest::readPngFile(path);
    if (!png.isValid()) {
        ADD_FAILURE() << png.error.toStdString();
        return -1;
    }
    if (QSize(png.width, png.height) != expected.size()) {
        ADD_FAILURE() << "the file is " << png.width << "x" << png.height << ", the rendering "
                      << expected.width() << "x" << expected.height();
        return -1;
    }
    int mismatches = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            mismatches += png.pixel(x, y).rgba() != expected.pixel(x, y) ? 1 : 0;
    return mismatches;
}

// The layout file's rows, read by an RFC 4180 reader; none when it cannot be opened.
inline std::vector<QStringList> layoutRows(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QvTest::readRfc4180(QString::fromUtf8(file.readAll()));
}

} // namespace ExportThroughMenus
