#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/popovers/popover_pointer.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/video/frame_remapping_settings.h>

#include <QPoint>

class ColourButton;
class QColor;
class QLabel;
class QSpinBox;
class QStackedWidget;
class SegmentedControl;
struct ColourData;

// One output frame of a multiplied frame rate: its number, whether it shows
// the video (shifted by an X and Y offset in pixels) or a solid colour, and
// that offset or colour. Bound to the output model, it edits the frame's
// type (0x200 + n), offset (0x400 + n) and colour (0x800 + n); every edit is
// one setValue and shown values are never sent back. The colour opens the
// shared colour picker, which follows the model while open and is closed
// when the row goes. Made by the frame remapping array. GUI thread only.
class FrameRemappingWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit FrameRemappingWidget(QWidget* parent = nullptr);
    ~FrameRemappingWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;

    int frameIndex() const { return m_frameIndex; }
    void setFrameIndex(int index);

    // Show a value without making an edit.
    void setType(FrameRemappingSettings::FrameRemappingType type);
    void setVideoOffset(QPoint const& offset);
    void setSolidColour(QColor const& colour);

    // Closes the colour picker if this row opened it; it then calls nothing
    // back.
    void closeColourPicker();

    QLabel* frameNumberLabel() const { return m_frameNumberLabel; }
    SegmentedControl* typeControl() const { return m_typeControl; }
    QSpinBox* xOffsetSpinBox() const { return m_xSpinBox; }
    QSpinBox* yOffsetSpinBox() const { return m_ySpinBox; }
    QLabel* offsetLabel() const { return m_offsetLabel; }
    ColourButton* colourButton() const { return m_colourButton; }
    QStackedWidget* pages() const { return m_pages; }
    PopoverPointer const& colourPopover() const { return m_popover; }

protected:
    void retranslate() override;

private:
    void onTypeIndexChange(int index);
    void onOffsetChange();
    void showColourPicker();
    void sendColour(ColourData const& colour);
    void send(int property, QVariant const& value);

    int m_frameIndex = -1;
    QLabel* m_frameNumberLabel;
    SegmentedControl* m_typeControl;
    QSpinBox* m_xSpinBox;
    QSpinBox* m_ySpinBox;
    QLabel* m_offsetLabel;
    ColourButton* m_colourButton;
    QWidget* m_videoPage;
    QWidget* m_colourPage;
    QStackedWidget* m_pages;
    PopoverPointer m_popover;
};
