/*
 * Shows the stored frames in a scrolling array, with buttons for the whole store below it and a
 * form for the frame selected for editing. User input is funnelled through sendValue or
 * toggleFrame into the frame property model, and the model's values and flags come back through
 * updatePropertyValue and updatePropertyFlags. Controls that would send are filled with their
 * signals blocked, so a shown value is not sent again. Selecting a frame for editing and making it
 * the active one are separate properties. Segments are added without text and get it in
 * retranslate, from the data each one carries.
 */
#include "frame_store_widget.h"

#include "frame_user_number_array_widget.h"

#include <platform_configurations/platform_configuration.h>

#include <widgets/frame_store/frame_store_array_widget.h>

#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/frames/frame_user_number_model.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/gravisk/gravisk_texts.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_common.h>

#include <gorvik_core/math/geometry.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/popovers/popover.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Capability bits of the platform definition's first word.
constexpr unsigned int frameStoreHdrFramesCapability = 27;
constexpr unsigned int frameStoreAlphaFramesCapability = 38;

// Reads a frame out of a property value only if the variant holds exactly an optional FrameId. Any
// other type counts as no frame, an invalid variant included: a plain unsigned 5 gives nullopt,
// not frame 5.
std::optional<unsigned int> frameStoreOptionalFrame(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<std::optional<FrameId>>())
        return value.value<std::optional<FrameId>>();
    return std::nullopt;
}

QLabel* frameStoreRowLabel(QWidget* parent, Qt::Alignment vertical = Qt::AlignVCenter)
{
    auto* const label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | vertical);
    return label;
}

// Names a scale mode by its number, so the order of the segments does not matter. An unknown mode
// gives an empty text.
QString frameStoreScaleModeText(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("1:1");
    case 1:
        return FrameStoreWidget::tr("Fit");
    case 2:
        return FrameStoreWidget::tr("Fill");
    case 3:
        return FrameStoreWidget::tr("Stretch");
    default:
        return QString();
    }
}

} // namespace

FrameStoreWidget::FrameStoreWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent)
    : TranslatableWidget(parent)
    , m_configuration(configuration)
{
    // The configuration, its definition and the frame store model may each be null here. Without a
    // definition both capabilities count as absent, and the form then offers no formats.
    std::shared_ptr<PlatformDefinition const> const definition =
        configuration ? configuration->platformDefinition() : nullptr;
    bool const alphaFrames = definition && definition->hasCapability(frameStoreAlphaFramesCapability);
    bool const hdrFrames = definition && definition->hasCapability(frameStoreHdrFramesCapability);
    FrameStoreModel* const frames = configuration ? configuration->frameModels().frameStoreModel() : nullptr;

    auto* const layout = new QVBoxLayout(this);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setMinimumHeight(int(Gorvik::dpiScaled(200)));
    m_frameArray = new FrameStoreArrayWidget(0, alphaFrames, this);
    m_frameArray->setModel(frames);
    m_scrollArea->setWidget(m_frameArray);
    layout->addWidget(m_scrollArea);

    auto* const storeRow = new QHBoxLayout;
    storeRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_exportAllButton = new GorvikToolButton(this);
    m_browseButton = new GorvikToolButton(this);
    m_captureButton = new GorvikToolButton(this);
    // The application publishes exactly these as its frame store actions.
    QAction* const storeActions[] = {frames ? frames->exportFramesAction() : nullptr,
                                     frames ? frames->browseForFramesAction() : nullptr,
                                     frames ? frames->captureFrameAction() : nullptr};
    GorvikToolButton* const storeButtons[] = {m_exportAllButton, m_browseButton, m_captureButton};
    for (int i = 0; i < 3; ++i) {
        storeButtons[i]->setAutoRaise(true);
        // A button without an action stays in the row, so its place and the tab order do not
        // depend on the store model.
        if (storeActions[i])
            storeButtons[i]->setDefaultAction(storeActions[i]);
        storeRow->addWidget(storeButtons[i]);
    }
    layout->addLayout(storeRow);

    // The segments and the tab order below use controls that buildForm makes, so it has to run
    // before them.
    buildForm();
    layout->addWidget(m_form);
    layout->addStretch(0);

    // The display order differs from the numbers: modes 0, 3, 1, 2 read 1:1, Stretch, Fit, Fill.
    // Code that selects a segment must therefore look it up by its data and not use the mode as an
    // index.
    m_scalingModeEdit->addSegment(QString(), QVariant::fromValue(Gorvik::ScaleMode(0)));
    m_scalingModeEdit->addSegment(QString(), QVariant::fromValue(Gorvik::ScaleMode(3)));
    m_scalingModeEdit->addSegment(QString(), QVariant::fromValue(Gorvik::ScaleMode(1)));
    m_scalingModeEdit->addSegment(QString(), QVariant::fromValue(Gorvik::ScaleMode(2)));
    m_alphaEdit->addSegment(QString(), false);
    m_alphaEdit->addSegment(QString(), true);
    // Without the HDR capability the format control keeps no segments at all, and the loop over
    // them in retranslate does nothing.
    if (hdrFrames)
        for (quint8 format : {1, 2, 3, 4})
            m_formatEdit->addSegment(QString(), QVariant::fromValue(HdrFormat(format)));
    for (quint8 targets : {3, 4, 2, 6})
        m_colourSpaceEdit->addSegment(QString(), QVariant::fromValue(Gravisk::RgbTargets(targets)));

    setTabOrder(m_exportAllButton, m_browseButton);
    setTabOrder(m_browseButton, m_captureButton);
    setTabOrder(m_captureButton, m_exportButton);
    setTabOrder(m_exportButton, m_removeButton);

    // Connected last, so that no index change while the segments are being added can reach
    // sendValue.
    connectControls();
}

FrameStoreWidget::~FrameStoreWidget()
{
    // Destroying the form moves the focus, and the name field losing it
    // would send; by then this widget is no longer one.
    m_nameEdit->disconnect(this);
    m_userNumberPopover.close();
}

void FrameStoreWidget::buildForm()
{
    m_form = new QWidget(this);
    m_formLayout = new QGridLayout(m_form);
    m_formLayout->setContentsMargins(0, 0, 0, 0);

    m_nameLabel = frameStoreRowLabel(m_form);
    m_nameEdit = new QLineEdit(m_form);
    m_formLayout->addWidget(m_nameLabel, 0, 0);
    m_formLayout->addWidget(m_nameEdit, 0, 1);

    m_resolutionLabel = frameStoreRowLabel(m_form);
    m_resolutionDisplay = new QLabel(m_form);
    m_formLayout->addWidget(m_resolutionLabel, 1, 0);
    m_formLayout->addWidget(m_resolutionDisplay, 1, 1);

    auto* const actionRow = new QHBoxLayout;
    m_exportButton = new GorvikToolButton(m_form);
    m_removeButton = new GorvikToolButton(m_form);
    for (GorvikToolButton* const button : {m_exportButton, m_removeButton}) {
        button->setAutoRaise(true);
        actionRow->addWidget(button);
    }
    actionRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_formLayout->addLayout(actionRow, 2, 1);

    m_scalingModeLabel = frameStoreRowLabel(m_form);
    m_scalingModeEdit = new SegmentedControl(m_form);
    m_formLayout->addWidget(m_scalingModeLabel, 3, 0);
    // Left alignment keeps the control at its own width; without it the grid would stretch it over
    // the cell.
    m_formLayout->addWidget(m_scalingModeEdit, 3, 1, Qt::AlignLeft);

    m_alphaLabel = frameStoreRowLabel(m_form);
    m_alphaEdit = new SegmentedControl(m_form);
    m_formLayout->addWidget(m_alphaLabel, 4, 0);
    m_formLayout->addWidget(m_alphaEdit, 4, 1, Qt::AlignLeft);

    m_formatLabel = frameStoreRowLabel(m_form);
    m_formatEdit = new SegmentedControl(m_form);
    m_formLayout->addWidget(m_formatLabel, 5, 0);
    m_formLayout->addWidget(m_formatEdit, 5, 1, Qt::AlignLeft);

    m_maxCllOverrideLabel = frameStoreRowLabel(m_form);
    auto* const maxCllRow = new QHBoxLayout;
    m_maxCllOverrideEdit = new QCheckBox(m_form);
    m_maxCllEdit = new QSpinBox(m_form);
    // The range also limits what the model's value can look like in the box, see PqMaxCllProperty
    // in updatePropertyValue.
    m_maxCllEdit->setRange(1, 10000);
    maxCllRow->addWidget(m_maxCllOverrideEdit);
    maxCllRow->addWidget(m_maxCllEdit);
    maxCllRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_formLayout->addWidget(m_maxCllOverrideLabel, 6, 0);
    m_formLayout->addLayout(maxCllRow, 6, 1);

    // Two controls are stacked in this row, so the label is aligned to the top, beside the first
    // of them, and not centred between the two.
    m_colourSpaceLabel = frameStoreRowLabel(m_form, Qt::AlignTop);
    auto* const colourSpaceColumn = new QVBoxLayout;
    m_colourSpaceEdit = new SegmentedControl(m_form);
    m_nativeColourSpaceEdit = new QCheckBox(m_form);
    colourSpaceColumn->addWidget(m_colourSpaceEdit, 0, Qt::AlignLeft);
    colourSpaceColumn->addWidget(m_nativeColourSpaceEdit);
    m_formLayout->addWidget(m_colourSpaceLabel, 7, 0);
    m_formLayout->addLayout(colourSpaceColumn, 7, 1);

    m_userNumberLabel = frameStoreRowLabel(m_form);
    m_userNumberButton = new QToolButton(m_form);
    m_formLayout->addWidget(m_userNumberLabel, 8, 0);
    m_formLayout->addWidget(m_userNumberButton, 8, 1, 1, 2);
}

void FrameStoreWidget::connectControls()
{
    connect(m_frameArray, &FrameStoreArrayWidget::frameSelected, this, &FrameStoreWidget::selectFrame);
    connect(m_frameArray, &FrameStoreArrayWidget::frameToggled, this, &FrameStoreWidget::toggleFrame);
    // An empty field is not sent. showName leaves the field empty for a generated name, so merely
    // entering and leaving it would otherwise send an empty name to the model.
    connect(m_nameEdit, &QLineEdit::editingFinished, this, [this] {
        if (!m_nameEdit->text().isEmpty())
            sendValue(FramePropertyModel::NameProperty, m_nameEdit->text());
    });
    std::pair<SegmentedControl*, int> const choices[] = {{m_scalingModeEdit, FramePropertyModel::ScalingModeProperty},
                                                         {m_alphaEdit, FramePropertyModel::EnableAlphaProperty},
                                                         {m_formatEdit, FramePropertyModel::HdrFormatProperty},
                                                         {m_colourSpaceEdit, FramePropertyModel::ColourSpaceProperty}};
    for (auto const& [choice, property] : choices) {
        // Plain copies are made because a lambda cannot portably capture structured bindings
        // before C++20. Each handler then turns the index into the segment's data, so the model
        // receives the value itself and never a position.
        SegmentedControl* const control = choice;
        int const id = property;
        connect(control, &SegmentedControl::currentIndexChanged, this,
                [this, control, id](int index) { sendValue(id, control->data(index)); });
    }
    connect(m_maxCllOverrideEdit, &QCheckBox::toggled, this,
            [this](bool on) { sendValue(FramePropertyModel::PqOverrideMaxCllProperty, on); });
    connect(m_maxCllEdit, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int nits) { sendValue(FramePropertyModel::PqMaxCllProperty, nits); });
    connect(m_nativeColourSpaceEdit, &QCheckBox::stateChanged, this, [this](int state) {
        sendValue(FramePropertyModel::UseNativeColourSpaceProperty, state != Qt::Unchecked);
    });
    connect(m_userNumberButton, &QToolButton::clicked, this, &FrameStoreWidget::showUserNumberPopover);
}

// The single way out for the form's controls. The model is looked up at each call, so the
// connections survive rebinding, and without a model the input is dropped.
void FrameStoreWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

// Without a model this gives empty flags, so a caller sees the property as neither visible nor
// editable.
AbstractPropertyModel::Flags FrameStoreWidget::modelFlags(int property) const
{
    AbstractPropertyModel* const model = propertyModel();
    return model ? model->flags(property) : AbstractPropertyModel::Flags();
}

// Binds the form and also takes the export and remove actions, numbers 0 and 1, from the model.
// Calling setPropertyModel alone would leave the two buttons with the actions they had before.
void FrameStoreWidget::setFramePropertyModel(FramePropertyModel* model)
{
    setPropertyModel(model);
    QAction* const exportAction = model ? model->action(0) : nullptr;
    QAction* const removeAction = model ? model->action(1) : nullptr;
    m_exportButton->setDefaultAction(exportAction);
    m_removeButton->setDefaultAction(removeAction);
}

void FrameStoreWidget::setTestPatternEnabled(bool enabled)
{
    if (enabled == m_testPatternEnabled)
        return;
    m_testPatternEnabled = enabled;
    m_frameArray->setTestPatternEnabled(enabled);
}

void FrameStoreWidget::setCurrentFrame(std::optional<unsigned int> frame)
{
    m_currentFrame = frame;
}

// Only toggleFrame heeds this. While it is off, a toggle emits disabledActionAttempt and leaves
// the model alone, but selecting a frame for editing still works.
void FrameStoreWidget::setFrameToggleEnabled(bool enabled)
{
    m_toggleEnabled = enabled;
}

// Replays the model's current state through the same two methods that handle single changes. The
// numbers are property ids, one list for values and one for flags, so a property that should be
// refreshed here has to be in the list for the part it uses. Without a model the controls keep
// what they last showed.
void FrameStoreWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    for (int property : {0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        updatePropertyValue(property, model->value(property));
    for (int property : {3, 5, 8, 10, 11, 12, 15})
        updatePropertyFlags(property, model->flags(property));
}

void FrameStoreWidget::selectFrame(unsigned int frame)
{
    // The number is wrapped in an optional FrameId because that is the only type
    // frameStoreOptionalFrame accepts when the value comes back.
    sendValue(FramePropertyModel::SelectedFrameProperty, QVariant::fromValue(std::optional<FrameId>(frame)));
}

// Toggling the active frame flips the test pattern, toggling another one makes that frame active.
// With frame 3 active and the pattern on, toggling 3 switches the pattern off, while toggling 5
// makes 5 active and does not write the pattern property.
void FrameStoreWidget::toggleFrame(unsigned int frame)
{
    if (!m_toggleEnabled) {
        emit disabledActionAttempt();
        return;
    }
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // An empty optional equals no number, so with no active frame the toggle takes the other
    // branch and activates the frame.
    if (frameStoreOptionalFrame(model->value(FramePropertyModel::ActiveFrameProperty)) == frame) {
        bool const on = model->value(FramePropertyModel::TestPatternEnabledProperty).toBool();
        model->setValue(FramePropertyModel::TestPatternEnabledProperty, !on);
    } else {
        model->setValue(FramePropertyModel::ActiveFrameProperty, QVariant::fromValue(std::optional<FrameId>(frame)));
    }
}

QString FrameStoreWidget::resolutionToString(QSize const& size)
{
    return tr("%1 x %2").arg(size.width()).arg(size.height());
}

// Only the choice without alpha follows the bit depth: a 10-bit frame offers "10-bit without
// alpha" beside "8-bit with alpha", which tells the user that alpha costs the extra bits. Both
// segments are found by their data, not by position.
void FrameStoreWidget::updateAlphaOptions(bool atLeast10Bit)
{
    m_alphaEdit->setText(m_alphaEdit->findData(false),
                         atLeast10Bit ? tr("10-bit without alpha") : tr("8-bit without alpha"));
    m_alphaEdit->setText(m_alphaEdit->findData(true), tr("8-bit with alpha"));
}

void FrameStoreWidget::updateFormatTooltip(bool enabled)
{
    // The qualified call sets the tooltip of the control as a whole, whatever setToolTip
    // SegmentedControl may declare itself. The text is there only while the format cannot be
    // edited, to explain why.
    m_formatEdit->QWidget::setToolTip(enabled ? QString() : tr("Input format will be used if alpha is enabled"));
}

// The display depends on both the value and the flags of the name, so both update methods come
// here and the two are read afresh from the model. A generated name appears only as placeholder
// text over an empty field; that keeps it apart from a typed name, and the empty field is what
// stops it being sent.
void FrameStoreWidget::showName()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    QString const name = model->value(FramePropertyModel::NameProperty).toString();
    QSignalBlocker const blocker(m_nameEdit);
    if (model->flags(FramePropertyModel::NameProperty) & FramePropertyModel::GeneratedNameFlag) {
        m_nameEdit->setText(QString());
        m_nameEdit->setPlaceholderText(name);
    } else {
        m_nameEdit->setText(name);
        m_nameEdit->setPlaceholderText(QString());
    }
}

void FrameStoreWidget::updatePropertyValue(int property, QVariant const& value)
{
    // With the signals blocked, showing a value does not run the currentIndexChanged handler that
    // would send it to the model.
    auto selectSegment = [](SegmentedControl* control, QVariant const& datum) {
        QSignalBlocker const blocker(control);
        control->setCurrentIndex(control->findData(datum));
    };
    switch (property) {
    case FramePropertyModel::OfflineProperty:
        m_frameArray->setVisible(!value.toBool());
        break;
    case FramePropertyModel::TestPatternEnabledProperty:
        m_frameArray->setTestPatternEnabled(value.toBool());
        break;
    case FramePropertyModel::ActiveFrameProperty: {
        QSignalBlocker const blocker(m_frameArray);
        m_frameArray->setActiveFrame(frameStoreOptionalFrame(value));
        break;
    }
    case FramePropertyModel::SelectedFrameProperty: {
        std::optional<unsigned int> const frame = frameStoreOptionalFrame(value);
        {
            QSignalBlocker const blocker(m_frameArray);
            m_frameArray->setFrameSelectedForEditing(frame);
        }
        // The test is for a selection and not for a number, so frame 0 enables the form like any
        // other frame.
        m_form->setEnabled(frame.has_value());
        break;
    }
    case FramePropertyModel::NameProperty:
        showName();
        break;
    case FramePropertyModel::SizeProperty:
        m_resolutionDisplay->setText(resolutionToString(value.toSize()));
        break;
    case FramePropertyModel::AtLeast10BitProperty:
        updateAlphaOptions(value.toBool());
        break;
    case FramePropertyModel::HdrFormatProperty:
        selectSegment(m_formatEdit, value);
        break;
    case FramePropertyModel::ScalingModeProperty:
        selectSegment(m_scalingModeEdit, value);
        break;
    case FramePropertyModel::ColourSpaceProperty:
        selectSegment(m_colourSpaceEdit, value);
        break;
    case FramePropertyModel::EnableAlphaProperty:
        // Converted to bool first, because the segments of this control carry bools and are looked
        // up by that data.
        selectSegment(m_alphaEdit, value.toBool());
        break;
    case FramePropertyModel::PqOverrideMaxCllProperty: {
        QSignalBlocker const blocker(m_maxCllOverrideEdit);
        m_maxCllOverrideEdit->setChecked(value.toBool());
        break;
    }
    case FramePropertyModel::UseNativeColourSpaceProperty: {
        QSignalBlocker const blocker(m_nativeColourSpaceEdit);
        m_nativeColourSpaceEdit->setChecked(value.toBool());
        break;
    }
    case FramePropertyModel::PqMaxCllProperty: {
        QSignalBlocker const blocker(m_maxCllEdit);
        // The spin box clamps to 1 to 10000, so a model value of 0 is shown as 1. The blocked
        // signals keep the clamped number from being written to the model.
        m_maxCllEdit->setValue(value.toInt());
        break;
    }
    case FramePropertyModel::UserNumberProperty: {
        AbstractPropertyModel* const model = propertyModel();
        // The model's own number takes precedence; the passed value is used only when no model is
        // bound.
        int const number = model ? model->value(FramePropertyModel::UserNumberProperty).toInt() : value.toInt();
        m_userNumberButton->setText(QString::number(number));
        // The array exists only once the popover has been asked for; before that there is nothing
        // to update, and showUserNumberPopover supplies the number when it builds the array.
        if (m_userNumberArray)
            m_userNumberArray->setCurrentUserNumber(unsigned(number));
        break;
    }
    default:
        break;
    }
}

// Applies visibility and editability per property. Some cases use only one of the two: the scaling
// mode, for example, is shown or hidden but never disabled here.
void FrameStoreWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = flags & AbstractPropertyModel::Editable;
    bool const visible = flags & AbstractPropertyModel::Visible;
    switch (property) {
    case FramePropertyModel::SelectedFrameProperty:
        m_frameArray->setVisible(visible);
        break;
    case FramePropertyModel::NameProperty:
        m_nameEdit->setEnabled(enabled);
        // Whether the name is generated is told by a flag, so a change of flags alone can move the
        // text between field and placeholder.
        showName();
        break;
    case FramePropertyModel::SizeProperty:
        m_resolutionDisplay->setVisible(visible);
        break;
    case FramePropertyModel::HdrFormatProperty:
        // The list type is spelled out because a label and a control have different pointer types,
        // from which the loop could not deduce a common one.
        for (QWidget* const widget : std::initializer_list<QWidget*>{m_formatLabel, m_formatEdit}) {
            widget->setVisible(visible);
            widget->setEnabled(enabled);
        }
        updateFormatTooltip(enabled);
        break;
    case FramePropertyModel::ScalingModeProperty:
        m_scalingModeLabel->setVisible(visible);
        m_scalingModeEdit->setVisible(visible);
        break;
    case FramePropertyModel::EnableAlphaProperty:
        for (QWidget* const widget : std::initializer_list<QWidget*>{m_alphaLabel, m_alphaEdit}) {
            widget->setVisible(visible);
            widget->setEnabled(enabled);
        }
        break;
    case FramePropertyModel::PqOverrideMaxCllProperty:
        for (QWidget* const widget : std::initializer_list<QWidget*>{m_maxCllOverrideLabel, m_maxCllOverrideEdit}) {
            widget->setVisible(visible);
            widget->setEnabled(enabled);
        }
        break;
    case FramePropertyModel::PqMaxCllProperty:
        m_maxCllEdit->setVisible(visible);
        m_maxCllEdit->setEnabled(enabled);
        break;
    default:
        break;
    }
}

// Builds the number array on demand, puts it in a popover at the button's lower edge and keeps the
// handle so that the choice of a number can close it.
void FrameStoreWidget::showUserNumberPopover()
{
    if (!m_userNumberArray) {
        m_userNumberArray = new FrameUserNumberArrayWidget(this);
        m_userNumberArray->setModel(m_configuration ? m_configuration->frameModels().frameUserNumberModel() : nullptr);
        AbstractPropertyModel* const model = propertyModel();
        // Value changes before this point found no array, so the current number has to be handed
        // over once here.
        if (model)
            m_userNumberArray->setCurrentUserNumber(
                unsigned(model->value(FramePropertyModel::UserNumberProperty).toInt()));
        m_userNumberArray->hide();
        connect(m_userNumberArray, &FrameUserNumberArrayWidget::userNumberSelected, this, [this](uint number) {
            sendValue(FramePropertyModel::UserNumberProperty, int(number));
            m_userNumberPopover.close();
        });
    }
    // The button's geometry is relative to its parent widget, so the parent goes with it as the
    // frame of reference.
    PopoverPointer const shown = Popover::showWidgetInPopover(
        m_userNumberArray, m_userNumberButton->parentWidget(), m_userNumberButton->geometry(), Qt::BottomEdge, true,
        nullptr);
    // An array still shown is refused with an empty handle; the open popover
    // must stay closable once a number is chosen.
    if (shown.get() || !m_userNumberPopover.get())
        m_userNumberPopover = shown;
    // The array was hidden explicitly when it was built, and Qt does not show such a child along
    // with its parent, so it has to be shown by name.
    m_userNumberArray->show();
}

// Sets all texts again, including those put together from model values, which would otherwise stay
// in the old language until the next change of the value.
void FrameStoreWidget::retranslate()
{
    m_nameLabel->setText(tr("Name"));
    m_resolutionLabel->setText(tr("Resolution"));
    m_scalingModeLabel->setText(tr("Scaling Mode"));
    m_alphaLabel->setText(tr("Enable Alpha"));
    m_formatLabel->setText(tr("Format"));
    m_maxCllOverrideLabel->setText(tr("PQ MaxCLL Override"));
    m_colourSpaceLabel->setText(tr("Colour Space"));
    m_userNumberLabel->setText(tr("User Number"));
    m_maxCllOverrideEdit->setText(QString());
    m_maxCllEdit->setSuffix(tr("Nits"));
    m_nativeColourSpaceEdit->setText(tr("Use native colour space"));
    // The segments were added without text, so their names come from here, each worked out from
    // its own data. Nothing relies on the order in which they were added.
    for (int i = 0; i < m_formatEdit->count(); ++i)
        m_formatEdit->setText(i, VideoCommon::hdrFormatToString(m_formatEdit->data(i).value<HdrFormat>()));
    for (int i = 0; i < m_scalingModeEdit->count(); ++i)
        m_scalingModeEdit->setText(i, frameStoreScaleModeText(int(m_scalingModeEdit->data(i).value<Gorvik::ScaleMode>())));
    for (int i = 0; i < m_colourSpaceEdit->count(); ++i)
        m_colourSpaceEdit->setText(i, Gravisk::rgbTargetsToText(m_colourSpaceEdit->data(i).value<Gravisk::RgbTargets>()));
    AbstractPropertyModel* const model = propertyModel();
    if (model) {
        m_resolutionDisplay->setText(resolutionToString(model->value(FramePropertyModel::SizeProperty).toSize()));
        updateAlphaOptions(model->value(FramePropertyModel::AtLeast10BitProperty).toBool());
        updateFormatTooltip(modelFlags(FramePropertyModel::HdrFormatProperty) & AbstractPropertyModel::Editable);
    } else {
        // Without a model the bit depth is unknown, and the alpha choices fall back to the 8-bit
        // wording.
        updateAlphaOptions(false);
    }
    // The label column is kept at least as wide as the MaxCLL label, even while that label is
    // hidden. A grid layout ignores hidden widgets, so the column could otherwise change width
    // whenever the flags show or hide the row. The label's text has to be set before it is
    // measured.
    m_formLayout->setColumnMinimumWidth(
        0, QFontMetrics(m_maxCllOverrideLabel->font()).horizontalAdvance(m_maxCllOverrideLabel->text()));
}
