// bin/shell_dialog_screenshots <folder>: the file library dialog in both
// modes, the background scaling dialog with a measured line and the position
// fields in each unit, saved as PNG files for a person to look at.
#include <widgets/background_scaling/image_scaler_widget.h>
#include <widgets/background_scaling/scale_background_dialog.h>
#include <widgets/file_library/file_library_dialog.h>
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <models/project/canvas_background_images.h>
#include <widgets/style/halcyte_style.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QApplication>
#include <QBuffer>
#include <QCommandLinkButton>
#include <QDir>
#include <QFormLayout>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>

#include <cstdio>

namespace ShellDialogScreenshots {

QString g_folder;

// Shows the widget itself and hides it again, so callers need not show it and finished windows do
// not pile up. The second round of events handles what the first one posted, such as layout and
// repaint requests.
void save(QWidget& widget, QString const& name)
{
    widget.show();
    QApplication::processEvents();
    QApplication::processEvents();
    QString const path = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    widget.hide();
}

// A library dialog over a fixed list of names. The four operations are overridden to do nothing,
// so using its buttons touches no files.
class ShotLibraryDialog : public FileLibraryDialog
{
public:
    ShotLibraryDialog()
    {
        m_model.setStringList({QStringLiteral("Stage left wall.proj"), QStringLiteral("Stage right wall.proj"),
                               QStringLiteral("Festival 2026.proj"), QStringLiteral("Test card.proj")});
        // Setting a model gives the view a new selection model, so the connection has to be made
        // afterwards. Through it, the selections made in main reach cacheSelected.
        libraryList->setModel(&m_model);
        connect(libraryList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &FileLibraryDialog::cacheSelected);
        importButton->setEnabled(true);
    }
    void import() override {}
    void exportSelected() override {}
    void activateSelected() override {}
    void deleteSelected() override {}

private:
    // The view does not take ownership of its model, so the dialog keeps it as a member.
    QStringListModel m_model;
};

// A picture of a small wall of panels on a dark stage.
QByteArray stagePicture()
{
    QImage image(QSize(560, 320), QImage::Format_RGB32);
    image.fill(QColor(40, 44, 52));
    QPainter painter(&image);
    // Squares of 68 pixels at steps of 72 leave gaps of 4. The wall spans x from 60 to 60 + 5 * 72
    // + 68 = 488 and y from 50 to 262; main's measured line uses the same two x values. Red rises
    // by row and blue by column, so the squares can be told apart.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            painter.fillRect(QRect(60 + col * 72, 50 + row * 72, 68, 68), QColor(90 + row * 30, 120, 160 + col * 12));
    // Painting has to end before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Opens a project holding the canvas properties and a background picture, and leaves it open for
// the rest of the run. It has to run before the first ScaleBackgroundDialog is built.
void openProject()
{
    Archive::DatabaseInitialiser description;
    description.name = QStringLiteral("project");
    description.binarySuffix = QStringLiteral("hfb");
    description.textSuffix = QStringLiteral("hft");
    description.markerFileName = QStringLiteral(".marker");
    description.version = 502;
    Archive::Database* const db = Archive::getDb(Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId));
    db->createContext();
    // Adds to the current database, so it relies on the one just initialised being current, and it
    // is called between createContext and commitContext. The object is handed over to an ObjectPtr
    // and not deleted here.
    auto put = [](Archive::ObjectTag const& tag, Archive::ObjectBase* object) {
        unsigned int id = tag.getObjId();
        Archive::addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object), Archive::CurrentDatabase);
    };
    put(Halcyte::canvasPropertiesTag, new CanvasProperties);
    auto* background = new ArchiveImageData;
    background->imageData = stagePicture();
    // As the canvas's worker would have read it: the dialog reads nothing.
    CanvasBackgroundImages::keep(background->imageData, QImage::fromData(background->imageData));
    put(Halcyte::canvasBackgroundTag, background);
    db->commitContext();
}

// Imitates a left-button drag. As Qt reports it, the move names no button but has the left one
// held, and the release names the left button with none held any more. sendEvent delivers at once,
// so the events can live on the stack.
void drawLine(ImageScalerWidget* scaler, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scaler, &press);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scaler, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(scaler, &release);
}

} // namespace ShellDialogScreenshots

int main(int argc, char** argv)
{
    using namespace ShellDialogScreenshots;
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: shell_dialog_screenshots <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());

    {
        ShotLibraryDialog manage;
        // Row 1 is "Stage right wall.proj". The change of selection also runs cacheSelected.
        manage.libraryList->setCurrentIndex(manage.libraryList->model()->index(1, 0));
        save(manage, QStringLiteral("file_library_manage"));
        ShotLibraryDialog choose;
        choose.setMode(FileLibraryDialog::Choose);
        // The plain Select flag adds to the selection, so after both calls rows 0 and 2 are
        // selected together; ClearAndSelect would leave just row 2.
        choose.libraryList->selectionModel()->select(choose.libraryList->model()->index(0, 0),
                                                    QItemSelectionModel::Select);
        choose.libraryList->selectionModel()->select(choose.libraryList->model()->index(2, 0),
                                                    QItemSelectionModel::Select);
        save(choose, QStringLiteral("file_library_choose_two"));
    }

    openProject();
    {
        ScaleBackgroundDialog dialog;
        dialog.resize(640, 460);
        // The dialog is shown and laid out before the drag, because the points are in the scaler's
        // own coordinates and its geometry must be final. The line is 488 - 60 = 428 pixels long,
        // and 300 is entered as its length once it exists.
        dialog.show();
        QApplication::processEvents();
        drawLine(dialog.imageScaler, QPoint(60, 270), QPoint(488, 270));
        dialog.dimensionSpinBox->setValue(300);
        save(dialog, QStringLiteral("scale_background_measured"));
        // A second dialog over the same project, with no drag, gives the state without a line.
        ScaleBackgroundDialog empty;
        empty.resize(640, 460);
        save(empty, QStringLiteral("scale_background_no_line"));
    }

    {
        QWidget fields;
        auto* form = new QFormLayout(&fields);
        PositionUnitMapper inches;
        inches.setCanvasUnit(CanvasUnit::Inches);
        PositionUnitMapper pixels;
        pixels.setPixelPitch(2.5);
        pixels.setCanvasUnit(CanvasUnit::Pixels);
        auto addField = [&](QString const& label, PositionUnitMapper* mapper, double value, bool mixed) {
            auto* box = new PositionSpinBox(&fields);
            // The range is widened first because a spin box clamps a value to the range it has at
            // that moment. The mapper is also in place before the value, and mixed mode is
            // switched on last, over a value already set.
            box->setRange(-30000, 30000);
            box->setUnitMapper(mapper);
            box->setValue(value);
            if (mixed)
                box->setEditMode(PositionSpinBox::MixedValues);
            form->addRow(label, box);
        };
        // The values read as millimetres whatever the field's unit: 25.4 is 1 inch, and 30 at a
        // pitch of 2.5 is 12 pixels. The first field has no mapper.
        addField(QStringLiteral("Millimetres"), nullptr, 12.5, false);
        addField(QStringLiteral("Inches"), &inches, 25.4, false);
        addField(QStringLiteral("Pixels (pitch 2.5)"), &pixels, 30, false);
        addField(QStringLiteral("Mixed values"), &inches, 10, true);
        fields.resize(320, 160);
        save(fields, QStringLiteral("position_spin_boxes"));
    }
    return 0;
}
