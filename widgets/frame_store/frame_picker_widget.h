#pragma once

#include <models/frames/frame_meta_types.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

#include <optional>

class FrameStoreArrayWidget;
class FrameStoreModel;
class QLabel;

// The content of a frame picker's popover: the title "Frame Store" above a
// scrollable frame-store array of a fixed width with checkered backdrops.
// Picking a frame reports it. Made and owned by a FramePickerButton; GUI
// thread only.
class FramePickerWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // width: the width of the scrolled area, in pixels.
    FramePickerWidget(FrameStoreModel* model, int width, QWidget* parent);
    ~FramePickerWidget() override;

    // The array follows model from now on (not owned).
    void setModel(FrameStoreModel* model);
    void setCurrentFrame(std::optional<FrameId> frame);
    void setFrameEnabled(bool enabled);

    FrameStoreArrayWidget* array() const { return m_array; }

signals:
    void frameSelected(FrameId frame);

protected:
    void retranslate() override;

private:
    FrameStoreArrayWidget* m_array;
    QLabel* m_title;
};
