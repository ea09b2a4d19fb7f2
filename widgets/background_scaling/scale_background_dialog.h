#pragma once

#include "scale_background_dialog_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QDialog>

// Measures the canvas background's scale: the user draws a line over a
// feature of the background image and types the feature's length in canvas
// units; OK stores length / line pixels (the line's own length, whichever
// way it slants) as the project's background scale through an undoable
// command, unless it equals the stored scale. A line, as
// it is drawn, shows its length at the stored scale, so that OK without
// typing keeps the scale. The scale stays within the canvas panel's Scale
// field's range: a length that asks for one outside it is explained under the
// field, and OK waits for a length within it. Reads the current project once,
// when built; made fresh each time the canvas property model opens it. GUI
// thread only.
class ScaleBackgroundDialog : public TranslatableWidget<QDialog, Ui::ScaleBackgroundDialogForm>
{
    Q_OBJECT
public:
    explicit ScaleBackgroundDialog(QWidget* parent = nullptr);
    ~ScaleBackgroundDialog() override;

    // The line's length in image pixels, as the last refresh measured it.
    double lineLength() const { return m_lineLength; }

public slots:
    // Re-measures the line and shows its length at the stored scale.
    void refresh();
    // Steps the length by 0.1 per step; a step that leaves the range is dropped.
    void offsetScale(int steps);
    void accept() override;

protected:
    // The pixel count's and the range's texts are the dialog's own, made
    // again in the new language; the length in the field is kept.
    void retranslate() override;

private:
    void showPixelCount();
    // Whether the field's length gives the line a scale that may be stored
    // (so always without a line); says why not under the field and holds OK
    // back when it does not.
    bool showScaleRange();

    double m_lineLength = 0.0;
    // The project's scale when the dialog was made: canvas units per image pixel.
    double m_storedScale = 1.0;
    // The length refresh showed for the line, as the field holds it.
    double m_lengthAtStoredScale = 0.0;
};
