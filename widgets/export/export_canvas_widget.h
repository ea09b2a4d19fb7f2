#pragma once

#include "export_canvas_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QtGlobal>

class CanvasActiveArea;

// The "Export Canvas Image" dialog: draws the open project's canvas into an
// image of the canvas's pixel size, with the chosen overlays (fixture
// outlines, root nodes, active area, group tints, outlines and names, data
// links, a view from behind), and saves it as a PNG file. The options are
// kept as one preference. Made for one exec() by the main window's export
// action. GUI thread only.
class ExportCanvasWidget : public TranslatableWidget<QDialog, Ui::ExportCanvasWidget>
{
    Q_OBJECT

public:
    // The bits of the options word.
    enum Option : quint32 {
        FixtureOutline = 0x001,
        ActiveArea = 0x002,
        ColourByGroup = 0x004,
        Groups = 0x008,
        GroupNames = 0x010,
        Topology = 0x040,
        RearView = 0x080,
        RootNodes = 0x100,
    };

    ExportCanvasWidget(CanvasActiveArea& activeArea, QWidget* parent);
    ~ExportCanvasWidget() override;

    // The canvas drawn for the options now checked.
    QImage renderImage();
    // Asks for a file and writes the image there; true when written.
    bool saveImage(QImage const& image);

    // No smaller than the size its form is laid out at: the layout's own hint, as narrow as the longest
    // check box, leaves the title that the window manager draws above it no room.
    QSize sizeHint() const override;

public slots:
    void exportCanvas();
    void toggleGroupNamesCheckBox();
    void resetPreferences();

protected:
    void retranslate() override;

private:
    quint32 optionsFromCheckBoxes() const;

    CanvasActiveArea& m_activeArea;
    quint32 m_options = 0;
    int const m_cornerMarkerLimit = 7;
    QSize m_formSize;
};
