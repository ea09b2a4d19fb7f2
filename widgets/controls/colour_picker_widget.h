#pragma once

#include <gorvik_widgets/colour/colour_spin_box.h>
#include <gorvik_widgets/popovers/popover_pointer.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <gorvik_gui/colour_data.h>

#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class ColourButton;
class ColourLabel;
class ColourPickerEngine;
class ColourSlider;
class HSPicker;
class HSPickerOverlay;
class QAction;
class QActionGroup;
class QHideEvent;
class QLabel;
class QMenu;
class QRect;
class QToolButton;

// The popup colour picker of the side panels: one colour edited through a
// hue/saturation wheel with an intensity slider (HSI), or through red, green
// and blue or cyan, magenta and yellow sliders, all bound to one colour
// picker engine; every row also has its number box. One shared picker,
// made on the first popup and never deleted, is reused by every later
// popup; it keeps its mode, view, colour model and flags, while each show()
// brings its colour, bit depth and callbacks. Every change the user makes
// reaches the change callback at once; the colour in force when the popover
// closes reaches the close callback. GUI thread only.
class ColourPickerWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Mode { Hsi = 0, Rgb = 1, Cmy = 2 };
    Q_ENUM(Mode)
    enum View { ColourWheel = 0, Sliders = 1 };
    Q_ENUM(View)
    // Scoped: its values share their names with the modes'.
    enum class ColourModel { Cmy = 0, Rgb = 1 };
    Q_ENUM(ColourModel)
    enum Flag {
        // The hexadecimal boxes of the first three channels are shown.
        ShowHexSpinBoxes = 0x1,
    };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    using Callback = std::function<void(ColourData const&)>;
    using DoubleSpinBox = ColourSpinBox<DoubleColourSpinBoxBase>;
    using HexSpinBox = ColourSpinBox<HexColourSpinBoxBase>;

    explicit ColourPickerWidget(QWidget* parent = nullptr);
    ~ColourPickerWidget() override;

    // The static popups below would hide the widget's own show().
    using QWidget::show;

    // Opens the shared picker below (or beside) a colour button, at the
    // button's colour (opaque black when it has none) and bit depth. An
    // empty onChange writes every change into the button.
    static PopoverPointer show(ColourButton* button, Qt::Edge edge, Callback onChange, Callback onClose,
                               Flags flags = Flags());
    // Opens the shared picker in a popover on the edge side of rect (in
    // anchor's coordinates). The previous caller's callbacks are dropped
    // without being called. Flags are only ever added. While the picker is
    // still shown it takes the new colour, depth, flags and callbacks, and
    // the returned handle is empty.
    static PopoverPointer show(ColourData const& colour, QWidget* anchor, QRect const& rect, Qt::Edge edge,
                               Callback onChange, Callback onClose, Flags flags, unsigned char bitDepth);
    // The shared picker; null before the first popup.
    static ColourPickerWidget* sharedPicker();

    ColourData colour() const { return m_colour; }
    // A colour equal to the current one does nothing. A colour set here
    // (the model's) is shown and signalled but not handed to the change
    // callback, which only hears the user's changes.
    void setColour(ColourData const& colour);
    unsigned char bitDepth() const;
    void setBitDepth(unsigned char bitDepth);
    Flags flags() const { return m_flags; }
    void setFlags(Flags flags, bool on);
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    View view() const { return m_view; }
    void setView(View view);
    void refreshView();
    ColourModel colourModel() const { return m_colourModel; }
    void setColourModel(ColourModel model);
    void addOverlay(HSPickerOverlay* overlay);

    ColourPickerEngine* engine() const;
    QAction* modeAction(Mode mode) const;

signals:
    void colourChanged(ColourData colour);
    void colourModelChanged(ColourPickerWidget::ColourModel colourModel);
    void viewChanged(ColourPickerWidget::View view);

public slots:
    void onModeActionTriggered(QAction* action);

protected:
    void hideEvent(QHideEvent* event) override;
    void retranslate() override;

    void createWidgets();
    void layoutWidgets();
    void refreshMode();
    void onColourChanged(ColourData const& colour);

private:
    // Rows of the channel arrays: the three first channels (red, green,
    // blue or cyan, magenta, yellow), then hue, saturation, intensity.
    enum Channel { FirstChannel, SecondChannel, ThirdChannel, HueChannel, SaturationChannel, IntensityChannel };
    static constexpr int channelCount = 6;
    static constexpr int firstChannelCount = 3;

    QPointer<ColourPickerEngine> m_engine;
    std::array<QLabel*, channelCount> m_labels{};
    std::array<ColourSlider*, channelCount> m_sliders{};
    std::array<DoubleSpinBox*, channelCount> m_spinBoxes{};
    std::array<HexSpinBox*, firstChannelCount> m_hexSpinBoxes{};
    HSPicker* m_hsPicker = nullptr;
    ColourSlider* m_intensitySlider = nullptr;
    QToolButton* m_pickerButton = nullptr;
    QToolButton* m_slidersButton = nullptr;
    QAction* m_hsAction = nullptr;
    QAction* m_rgbAction = nullptr;
    QAction* m_cmyAction = nullptr;
    QMenu* m_slidersMenu = nullptr;
    QWidget* m_container = nullptr;
    ColourLabel* m_swatch = nullptr;
    QActionGroup* m_modeGroup = nullptr;
    ColourData m_colour;
    Flags m_flags;
    View m_view = ColourWheel;
    Mode m_mode = Rgb;
    ColourModel m_colourModel = ColourModel::Rgb;
    Callback m_onChange;
    Callback m_onClose;
    // Set while a colour from outside is being shown.
    bool m_settingColour = false;

    static QPointer<ColourPickerWidget> colourPickerPopover;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ColourPickerWidget::Flags)
Q_DECLARE_METATYPE(ColourPickerWidget::Mode)
Q_DECLARE_METATYPE(ColourPickerWidget::View)
Q_DECLARE_METATYPE(ColourPickerWidget::ColourModel)
