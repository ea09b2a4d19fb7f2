/*
 * Shows one colour through sliders, number boxes, a hue and saturation picker and a swatch, all
 * tied together by a ColourPickerEngine. An edit reaches onColourChanged() through the engine,
 * which stores the colour, calls the caller's callback and emits colourChanged. The visible
 * controls follow m_mode: a triggered action leads to setMode() and refreshMode(), which sets the
 * view and, for the slider modes, the colour model. The static show() functions share one picker,
 * so a new call takes it over from the previous caller.
 */
#include "colour_picker_widget.h"

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/colour/colour_component.h>
#include <gorvik_widgets/colour/colour_label.h>
#include <gorvik_widgets/colour/colour_picker_engine.h>
#include <gorvik_widgets/colour/colour_slider.h>
#include <gorvik_widgets/colour/hs_picker.h>
#include <gorvik_widgets/popovers/popover.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

// One row of channel controls: the component it edits and the object names of its widgets. A null
// hexSpinBox means that the channel has no hexadecimal box.
struct ColourPickerChannelNames
{
    unsigned int component;
    char const* slider;
    char const* spinBox;
    char const* hexSpinBox;
};

// createWidgets() reads this table by index, while retranslate() and layoutWidgets() reach the
// same widgets through the channel constants, so the row order has to match those constants. The
// first three rows start as red, green and blue; setColourModel() can switch them to cyan, magenta
// and yellow.
ColourPickerChannelNames const colourPickerChannels[] = {
    {ColourComponent::Red, "redSlider", "redSpinBox", "redHexSpinBox"},
    {ColourComponent::Green, "greenSlider", "greenSpinBox", "greenHexSpinBox"},
    {ColourComponent::Blue, "blueSlider", "blueSpinBox", "blueHexSpinBox"},
    {ColourComponent::Hue, "hueSlider", "hueSpinBox", nullptr},
    {ColourComponent::Saturation, "saturationSlider", "saturationSpinBox", nullptr},
    {ColourComponent::Intensity, "intensitySlider", "intensitySpinBox", nullptr},
};

// The colour a new picker starts with, also used for a button that has no colour.
ColourData const colourPickerOpaqueBlack(0, 0, 0, 65535);

int colourPickerScaled(double length)
{
    // The conversion drops any fraction, as Qt's sizes and spacings here are whole pixels.
    return int(Gorvik::dpiScaled(length));
}

} // namespace

// Becomes null by itself when the picker is destroyed; the next show() then creates a new one.
QPointer<ColourPickerWidget> ColourPickerWidget::colourPickerPopover;

ColourPickerWidget::ColourPickerWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
    // Registered by name so that these types can also travel through queued connections.
    qRegisterMetaType<ColourPickerWidget::Mode>("ColourPickerWidget::Mode");
    qRegisterMetaType<ColourPickerWidget::View>("ColourPickerWidget::View");
    qRegisterMetaType<ColourPickerWidget::ColourModel>("ColourPickerWidget::ColourModel");
    m_engine = new ColourPickerEngine(colourPickerOpaqueBlack, this);
    connect(m_engine.data(), &ColourPickerEngine::colourChanged, this, &ColourPickerWidget::onColourChanged);
    createWidgets();
    layoutWidgets();
    retranslate();
    // Triggering the action of the current view checks it, but setMode() ignores a mode that is
    // already set. The explicit refreshMode() makes sure the right controls are shown even then.
    refreshView();
    refreshMode();
}

ColourPickerWidget::~ColourPickerWidget() = default;

// Creates the controls and adds the colour widgets to the engine. It has to run before
// layoutWidgets() and retranslate(), which use the pointers without checking them.
void ColourPickerWidget::createWidgets()
{
    for (int i = 0; i < channelCount; ++i) {
        ColourPickerChannelNames const& names = colourPickerChannels[i];
        m_labels[i] = new QLabel(this);
        m_labels[i]->setAlignment(Qt::AlignCenter);
        m_sliders[i] = new ColourSlider(names.component, Qt::Horizontal, this);
        m_sliders[i]->setObjectName(QString::fromLatin1(names.slider));
        m_engine->addWidget(m_sliders[i]);
        m_spinBoxes[i] = new DoubleSpinBox(names.component, this);
        m_spinBoxes[i]->setObjectName(QString::fromLatin1(names.spinBox));
        m_engine->addWidget(m_spinBoxes[i]);
        if (names.hexSpinBox) {
            m_hexSpinBoxes[i] = new HexSpinBox(names.component, this);
            m_hexSpinBoxes[i]->setObjectName(QString::fromLatin1(names.hexSpinBox));
            m_engine->addWidget(m_hexSpinBoxes[i]);
        }
    }
    m_hsPicker = new HSPicker(this);
    m_hsPicker->setObjectName(QStringLiteral("hsPicker"));
    m_engine->addWidget(m_hsPicker);
    m_intensitySlider = new ColourSlider(ColourComponent::Intensity, Qt::Vertical, this);
    m_intensitySlider->setObjectName(QStringLiteral("intensityVerticalSlider"));
    m_engine->addWidget(m_intensitySlider);
    if (!m_flags.testFlag(ShowHexSpinBoxes)) {
        for (HexSpinBox* box : m_hexSpinBoxes)
            box->hide();
    }

    auto const makeAction = [this](char const* name, char const* icon, Mode mode) {
        auto* const action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setIcon(Gorvik::getDpiScaledIcon({QString::fromLatin1(icon)}));
        // The mode travels in the action's data, and onModeActionTriggered() reads it back from
        // there.
        action->setData(QVariant::fromValue(mode));
        return action;
    };
    m_hsAction = makeAction("hsAction", ":/icons/colour_picker_hs_picker.png", Hsi);
    m_rgbAction = makeAction("rgbAction", ":/icons/colour_picker_rgb_sliders.png", Rgb);
    m_cmyAction = makeAction("cmyAction", ":/icons/colour_picker_cmy_sliders.png", Cmy);
    m_modeGroup = new QActionGroup(this);
    // Exclusive, so checking one mode unchecks the others, although the actions are spread over
    // two buttons.
    m_modeGroup->setExclusive(true);
    m_modeGroup->addAction(m_hsAction);
    m_modeGroup->addAction(m_rgbAction);
    m_modeGroup->addAction(m_cmyAction);
    connect(m_modeGroup, &QActionGroup::triggered, this, &ColourPickerWidget::onModeActionTriggered);

    m_pickerButton = new QToolButton(this);
    m_pickerButton->setObjectName(QStringLiteral("pickerButton"));
    m_pickerButton->setDefaultAction(m_hsAction);
    m_slidersMenu = new QMenu(this);
    m_slidersMenu->addAction(m_rgbAction);
    m_slidersMenu->addAction(m_cmyAction);
    m_slidersButton = new QToolButton(this);
    m_slidersButton->setObjectName(QStringLiteral("slidersButton"));
    m_slidersButton->setDefaultAction(m_colourModel == ColourModel::Rgb ? m_rgbAction : m_cmyAction);
    m_slidersButton->setMenu(m_slidersMenu);
    // The button itself triggers its default action, the slider mode of the current colour model;
    // its arrow opens the menu with both slider modes.
    m_slidersButton->setPopupMode(QToolButton::MenuButtonPopup);

    m_swatch = new ColourLabel(this);
    m_swatch->setFixedSize(colourPickerScaled(40), colourPickerScaled(40));
    m_engine->addWidget(m_swatch);
}

// Puts both views into one grid: hidden widgets take no room in a Qt layout, so refreshMode()
// switches views by visibility alone. Labels and number boxes stay visible in either view.
void ColourPickerWidget::layoutWidgets()
{
    m_container = new QWidget(this);
    auto* const grid = new QGridLayout(m_container);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < channelCount; ++i) {
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_sliders[i], i, 1);
        grid->addWidget(m_spinBoxes[i], i, 2);
        // Only the first three channels have a hexadecimal box.
        if (i < firstChannelCount)
            grid->addWidget(m_hexSpinBoxes[i], i, 3);
    }
    // An extra empty row below the channels takes up spare height, so the rows above keep
    // together. The picker and the vertical slider span that row too and can use the full height.
    grid->setRowStretch(channelCount, 1);
    grid->addWidget(m_hsPicker, 0, 4, channelCount + 1, 1);
    grid->addWidget(m_intensitySlider, 0, 5, channelCount + 1, 1);

    auto* const buttons = new QVBoxLayout();
    buttons->setSpacing(colourPickerScaled(4));
    buttons->addWidget(m_pickerButton);
    buttons->addWidget(m_slidersButton);
    buttons->addStretch(1);
    buttons->addWidget(m_swatch);

    auto* const layout = new QHBoxLayout(this);
    layout->setSpacing(colourPickerScaled(4));
    layout->addWidget(m_container, 1);
    layout->addLayout(buttons);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);

    // Tab goes down the decimal boxes in row order and then to the sliders button.
    setTabOrder(m_spinBoxes[FirstChannel], m_spinBoxes[SecondChannel]);
    setTabOrder(m_spinBoxes[SecondChannel], m_spinBoxes[ThirdChannel]);
    setTabOrder(m_spinBoxes[ThirdChannel], m_spinBoxes[HueChannel]);
    setTabOrder(m_spinBoxes[HueChannel], m_spinBoxes[SaturationChannel]);
    setTabOrder(m_spinBoxes[SaturationChannel], m_spinBoxes[IntensityChannel]);
    setTabOrder(m_spinBoxes[IntensityChannel], m_slidersButton);
}

PopoverPointer ColourPickerWidget::show(ColourButton* button, Qt::Edge edge, Callback onChange, Callback onClose,
                                        Flags flags)
{
    if (!button)
        return PopoverPointer();
    ColourData const colour = button->colour().value_or(colourPickerOpaqueBlack);
    if (!onChange) {
        // The popover can outlive the button, so the default callback holds a guarded pointer and
        // does nothing once the button is gone.
        QPointer<ColourButton> const target(button);
        onChange = [target](ColourData const& picked) {
            if (target)
                target->setColour(picked);
        };
    }
    // geometry() is in the coordinates of the button's parent, so the parent is passed as the
    // anchor.
    return show(colour, button->parentWidget(), button->geometry(), edge, std::move(onChange), std::move(onClose),
                flags, button->bitDepth());
}

PopoverPointer ColourPickerWidget::show(ColourData const& colour, QWidget* anchor, QRect const& rect, Qt::Edge edge,
                                        Callback onChange, Callback onClose, Flags flags, unsigned char bitDepth)
{
    ColourPickerWidget* picker = colourPickerPopover.data();
    if (picker) {
        // The previous caller is done with it; it hears nothing more.
        picker->m_onChange = nullptr;
        picker->m_onClose = nullptr;
    } else {
        picker = new ColourPickerWidget(nullptr);
        colourPickerPopover = picker;
    }
    // The picker is set up before the new callbacks are installed, so the caller does not hear its
    // own starting colour as a change.
    picker->setBitDepth(bitDepth);
    picker->setFlags(flags, true);
    picker->setColour(colour);
    picker->m_onChange = std::move(onChange);
    picker->m_onClose = std::move(onClose);
    return Popover::showWidgetInPopover(picker, anchor, rect, edge, true, nullptr);
}

ColourPickerWidget* ColourPickerWidget::sharedPicker()
{
    return colourPickerPopover.data();
}

void ColourPickerWidget::setColour(ColourData const& colour)
{
    // An equal colour stops here, so nothing is emitted for it.
    if (colour == m_colour)
        return;
    m_colour = colour;
    // If the engine reports the change during this call, onColourChanged() still emits
    // colourChanged but skips the caller's callback, which is meant for edits.
    m_settingColour = true;
    m_engine->setColour(colour);
    m_settingColour = false;
}

ColourPickerEngine* ColourPickerWidget::engine() const
{
    return m_engine.data();
}

unsigned char ColourPickerWidget::bitDepth() const
{
    return m_engine->bitDepth();
}

void ColourPickerWidget::setBitDepth(unsigned char bitDepth)
{
    m_engine->setBitDepth(bitDepth);
}

void ColourPickerWidget::setFlags(Flags flags, bool on)
{
    Flags const before = m_flags;
    if (on)
        m_flags |= flags;
    else
        m_flags &= ~flags;
    // The exclusive or leaves only the flags that changed, so the boxes are touched only when
    // their own flag flips. Setting a flag that is already on does nothing here.
    if ((before ^ m_flags).testFlag(ShowHexSpinBoxes)) {
        for (HexSpinBox* box : m_hexSpinBoxes)
            box->setVisible(m_flags.testFlag(ShowHexSpinBoxes));
    }
}

void ColourPickerWidget::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    // Stored before the refresh, because an action triggered on the way calls setMode() again and
    // has to find the mode already set.
    m_mode = mode;
    refreshMode();
}

void ColourPickerWidget::setView(View view)
{
    if (view == m_view)
        return;
    m_view = view;
    refreshView();
}

// Goes through the actions instead of setting the mode directly, so that the checked button agrees
// with the view. The slider view uses the action of the current colour model.
void ColourPickerWidget::refreshView()
{
    if (m_view == Sliders)
        (m_colourModel == ColourModel::Rgb ? m_rgbAction : m_cmyAction)->trigger();
    else
        m_hsAction->trigger();
}

// Switches the first three channels between red, green, blue and cyan, magenta, yellow; the hue,
// saturation and intensity rows stay as they are. The colour itself is unchanged, only the
// components that show it.
void ColourPickerWidget::setColourModel(ColourModel model)
{
    if (model == m_colourModel)
        return;
    // Stored first: the action triggered below can come back here through refreshMode(), and the
    // comparison above then ends the loop.
    m_colourModel = model;
    bool const rgb = model == ColourModel::Rgb;
    unsigned int const components[firstChannelCount] = {
        rgb ? unsigned(ColourComponent::Red) : unsigned(ColourComponent::Cyan),
        rgb ? unsigned(ColourComponent::Green) : unsigned(ColourComponent::Magenta),
        rgb ? unsigned(ColourComponent::Blue) : unsigned(ColourComponent::Yellow),
    };
    {
        // The boxes report their re-ranged numbers as levels; under the
        // new components those are not edits. The engine shows the colour
        // in the new components afterwards.
        std::vector<QSignalBlocker> blockers;
        // One blocker each for the slider, the decimal box and the hexadecimal box of a channel.
        blockers.reserve(3 * firstChannelCount);
        for (int i = 0; i < firstChannelCount; ++i) {
            blockers.emplace_back(m_sliders[i]);
            blockers.emplace_back(m_spinBoxes[i]);
            blockers.emplace_back(m_hexSpinBoxes[i]);
        }
        for (int i = 0; i < firstChannelCount; ++i) {
            // Despite its name, this call takes a component, not a ColourData.
            m_sliders[i]->setColour(components[i]);
            // A box that already shows the component keeps its range; otherwise the range is
            // applied after the new component is set.
            if (m_spinBoxes[i]->component() != components[i]) {
                m_spinBoxes[i]->setComponent(components[i]);
                m_spinBoxes[i]->applyChannelRange();
            }
            if (m_hexSpinBoxes[i]->component() != components[i]) {
                m_hexSpinBoxes[i]->setComponent(components[i]);
                m_hexSpinBoxes[i]->applyChannelRange();
            }
        }
        QAction* const slidersAction = rgb ? m_rgbAction : m_cmyAction;
        m_slidersButton->setDefaultAction(slidersAction);
        // In the wheel view only the components change and the mode stays Hsi. In the slider view
        // the action brings m_mode and the checked button into line.
        if (m_view == Sliders)
            slidersAction->trigger();
        // The three label letters depend on the model as well as on the language.
        retranslate();
        m_engine->refreshComponents();
    }
    // The blockers have ended by now, so listeners find the controls in their new state and able
    // to signal again.
    emit colourModelChanged(model);
}

void ColourPickerWidget::addOverlay(HSPickerOverlay* overlay)
{
    m_hsPicker->addOverlay(overlay);
}

QAction* ColourPickerWidget::modeAction(Mode mode) const
{
    switch (mode) {
    case Hsi:
        return m_hsAction;
    case Rgb:
        return m_rgbAction;
    case Cmy:
        return m_cmyAction;
    }
    return nullptr;
}

void ColourPickerWidget::onModeActionTriggered(QAction* action)
{
    // A null action, or one without a mode in its data, falls back to Hsi.
    Mode const mode = action && action->data().canConvert<Mode>() ? action->data().value<Mode>() : Hsi;
    setMode(mode);
}

// Shows the controls that belong to m_mode and derives the view from it: Rgb and Cmy both give
// Sliders, Hsi gives ColourWheel. Changing from Rgb to Cmy therefore switches the model without a
// viewChanged.
void ColourPickerWidget::refreshMode()
{
    View const before = m_view;
    View view = m_view;
    switch (m_mode) {
    case Rgb:
    case Cmy:
        m_hsPicker->hide();
        m_intensitySlider->hide();
        for (ColourSlider* slider : m_sliders)
            slider->show();
        setColourModel(m_mode == Rgb ? ColourModel::Rgb : ColourModel::Cmy);
        view = Sliders;
        break;
    case Hsi:
        for (ColourSlider* slider : m_sliders)
            slider->hide();
        m_hsPicker->show();
        m_intensitySlider->show();
        view = ColourWheel;
        break;
    }
    // Stored before the signal, so a listener that asks for the view gets the new one.
    m_view = view;
    if (view != before)
        emit viewChanged(view);
}

void ColourPickerWidget::onColourChanged(ColourData const& colour)
{
    // Updated before the callback and the signal, and also the value that hideEvent() hands over
    // at the end.
    m_colour = colour;
    if (m_onChange && !m_settingColour)
        m_onChange(colour);
    emit colourChanged(colour);
}

void ColourPickerWidget::hideEvent(QHideEvent* event)
{
    // The callback gets the current colour even if the user changed nothing.
    if (m_onClose)
        m_onClose(m_colour);
    TranslatableWidget<QWidget, Ui::NoForm>::hideEvent(event);
}

void ColourPickerWidget::retranslate()
{
    setWindowTitle(tr("Colour Picker"));
    // Follows the colour model, so setColourModel() calls this function as well as a language
    // change.
    if (m_colourModel == ColourModel::Rgb) {
        m_labels[FirstChannel]->setText(tr("R", "Red abbreviation"));
        m_labels[SecondChannel]->setText(tr("G", "Green abbreviation"));
        m_labels[ThirdChannel]->setText(tr("B", "Blue abbreviation"));
    } else {
        m_labels[FirstChannel]->setText(tr("C", "Cyan abbreviation"));
        m_labels[SecondChannel]->setText(tr("M", "Magenta abbreviation"));
        m_labels[ThirdChannel]->setText(tr("Y", "Yellow abbreviation"));
    }
    m_labels[HueChannel]->setText(tr("H", "Hue abbreviation"));
    m_labels[SaturationChannel]->setText(tr("S", "Saturation abbreviation"));
    m_labels[IntensityChannel]->setText(tr("I", "Intensity abbreviation"));
    m_hsAction->setText(tr("HSI"));
    m_rgbAction->setText(tr("RGB"));
    m_cmyAction->setText(tr("CMY"));
}
