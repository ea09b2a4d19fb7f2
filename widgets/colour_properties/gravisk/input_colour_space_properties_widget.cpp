/*
 * Lets the user pick video inputs and edit the colour targets and the override option that apply
 * to them. The override box and the property model are tied in both directions: a change of the
 * box is written to the model, and a value from the model is shown with the box's signals blocked,
 * so it is not written back. Values of other properties go to the base class, and the targets
 * widget is given the same model. The flash animation recolours the box's background on each step
 * until it ends.
 */
#include "input_colour_space_properties_widget.h"

#include "gravisk_targets_widget.h"
#include "video_input_delegate.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/styled_frame.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/colour_space/input_colour_space_property_model.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/video_input/video_input_proxy_model.h>
#include <models/video_input/video_input_selection_model.h>

#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int inputOverrideProperty = InputColourSpacePropertyModel::InfoFramesOverrideProperty;
} // namespace

InputColourSpacePropertiesWidget::InputColourSpacePropertiesWidget(QWidget* parent)
    : ColourSpacePropertiesWidget(parent)
{
    m_flashAnimation = HalcyteStyle::makeFlashAnimation(this);

    m_inputList = new ShrinkWrappedListView;
    m_inputList->setObjectName(QStringLiteral("inputList"));
    m_inputList->setShrinkingDirections(Qt::Vertical);
    m_inputList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_inputList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view does not own its delegate, so the list is made its parent.
    m_inputList->setItemDelegate(new VideoInputDelegate(m_inputList));

    m_targetsContainer = new QWidget;
    m_targetsContainer->setObjectName(QStringLiteral("targetsContainer"));
    m_targetsWidget = new GraviskTargetsWidget;
    m_targetsWidget->setTargetsTypes({Gravisk::RgbRec2020, Gravisk::RgbDciP3, Gravisk::RgbRec709, Gravisk::RgbAcesCg,
                                      Gravisk::RgbCustom},
                                     {Gravisk::WhiteD65, Gravisk::WhiteAces, Gravisk::WhiteColourTemperature,
                                      Gravisk::WhiteCustom});
    m_targetsWidget->layout()->setContentsMargins(0, 0, 0, 0);

    m_overrideCheckBox = new QCheckBox;
    m_overrideCheckBox->setObjectName(QStringLiteral("overrideCheckBox"));
    // The model is looked up on each change, so binding another one needs no new connection. From
    // the partly checked state a click leads to checked, which writes true.
    connect(m_overrideCheckBox, &QCheckBox::stateChanged, this, [this](int) {
        if (AbstractPropertyModel* const model = propertyModel())
            model->setValue(inputOverrideProperty, QVariant(bool(m_overrideCheckBox->isChecked())));
    });
    connect(m_flashAnimation, &QVariantAnimation::valueChanged, this,
            &InputColourSpacePropertiesWidget::updateInputOverrideFlash);
    // The flash leaves its colour in the palette; switching the fill off is what removes the
    // coloured background.
    connect(m_flashAnimation, &QVariantAnimation::finished, this,
            [this] { m_overrideCheckBox->setAutoFillBackground(false); });

    auto* const targetsLayout = new QVBoxLayout(m_targetsContainer);
    targetsLayout->setContentsMargins(0, 0, 0, 0);
    targetsLayout->addWidget(m_targetsWidget);
    targetsLayout->addWidget(m_overrideCheckBox);

    auto* const body = new QWidget;
    auto* const bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(m_inputList);
    auto* const separator = new StyledFrame;
    separator->setFrameStyle(QFrame::HLine);
    bodyLayout->addWidget(separator);
    bodyLayout->addWidget(m_targetsContainer);
    setPayload(body);

    // Qt links tab order only within one window, so this follows the assembly of the body. The
    // order is the list, the targets, then the override box.
    QWidget* const last = m_targetsWidget->setChildTabOrder(m_inputList);
    QWidget::setTabOrder(last, m_overrideCheckBox);

    retranslate();
}

InputColourSpacePropertiesWidget::~InputColourSpacePropertiesWidget() = default;

void InputColourSpacePropertiesWidget::setPlatformConfiguration(
    std::shared_ptr<PlatformConfiguration> const& configuration)
{
    if (!configuration) {
        m_inputList->setModel(nullptr);
        return;
    }
    m_inputList->setModel(configuration->videoInputModels().videoInputProxyModel());
    // When the list already has this model, as on a second call with the same configuration, this
    // may be the configuration's own selection model, which the test below must keep from
    // deletion.
    QItemSelectionModel* const made = m_inputList->selectionModel();
    VideoInputSelectionModel* const selection = configuration->videoInputModels().videoInputSelectionModel();
    // A view refuses a selection model that works on another model, so this is checked first.
    if (selection && selection->model() == m_inputList->model()) {
        m_inputList->setSelectionModel(selection);
        // The view made one of its own for the new model; the
        // configuration's replaces it.
        if (made && made != selection && made->parent() == m_inputList)
            made->deleteLater();
    }

    AbstractPropertyModel* const model = configuration->getPropertyModel(PropertyId::InputColourSpace);
    m_targetsWidget->setPropertyModel(model);
    setPropertyModel(model);
    // Without this, a click in the former configuration's layer would still flash this panel. On
    // the first call the handle is empty and nothing happens.
    disconnect(m_clickConnection);
    if (InputColourSpaceTargetsLayerModel* const layer = configuration->colourSpaceModels().inputTargetsLayerModel())
        m_clickConnection = connect(layer, &ColourSpaceTargetsLayerModel::disabledTargetClicked, this,
                                    &InputColourSpacePropertiesWidget::onDisabledTargetClicked);
    if (model)
        if (QAction* const reset = model->action(0))
            addAction(reset);
}

void InputColourSpacePropertiesWidget::onDisabledTargetClicked()
{
    if (stackGroupProperties().isActiveMember()) {
        flashStackingStatusWidget();
        return;
    }
    // start() does nothing while the animation runs, so a repeated click needs the stop to begin
    // the flash anew. stop() does not emit finished(), so the fill is not switched off in between.
    m_flashAnimation->stop();
    m_flashAnimation->start();
    // Green at once, not only from the animation's first frame.
    updateInputOverrideFlash();
}

void InputColourSpacePropertiesWidget::updateInputOverrideFlash()
{
    QPalette palette = m_overrideCheckBox->palette();
    // Taken from the panel's palette and not from the box's, whose Base is overwritten with the
    // flash colour below; reading that back would blend each step onto the one before.
    QColor const base = this->palette().brush(this->palette().currentColorGroup(), QPalette::Base).color();
    QColor const flash = HalcyteStyle::makeFlashColour(*m_flashAnimation, base, HalcyteColours::green);
    palette.setBrush(QPalette::Base, flash);
    m_overrideCheckBox->setBackgroundRole(QPalette::Base);
    m_overrideCheckBox->setAutoFillBackground(true);
    m_overrideCheckBox->setPalette(palette);
    m_overrideCheckBox->update();
}

void InputColourSpacePropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property != inputOverrideProperty) {
        ColourSpacePropertiesWidget::updatePropertyValue(property, value);
        return;
    }
    QSignalBlocker const blocker(m_overrideCheckBox);
    if (value.isValid()) {
        // Showing the partly checked state turns tristate on, so a valid value has to turn it off
        // again, or the user could click into the middle state.
        m_overrideCheckBox->setTristate(false);
        m_overrideCheckBox->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    } else {
        m_overrideCheckBox->setCheckState(Qt::PartiallyChecked);
    }
}

// Bit 2 shows the box and bit 1 enables it: flags 3 give a usable box, 2 a visible but disabled
// one, 1 a hidden one. Flags of other properties are ignored here.
void InputColourSpacePropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    if (property != inputOverrideProperty)
        return;
    m_overrideCheckBox->setVisible(int(flags) & 2);
    m_overrideCheckBox->setEnabled(int(flags) & 1);
}

void InputColourSpacePropertiesWidget::retranslate()
{
    ColourSpacePropertiesWidget::retranslate();
    m_overrideCheckBox->setText(tr("HDMI InfoFrames override colour space when present"));
}

// Pulls the current state through the same update methods that single changes use. Without a model
// the controls stay as they are.
void InputColourSpacePropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    m_targetsWidget->refreshView();
    updatePropertyValue(inputOverrideProperty, model->value(inputOverrideProperty));
    updatePropertyFlags(inputOverrideProperty, model->flags(inputOverrideProperty));
}

// Covers the targets and the override box; the input list lies outside it.
QWidget* InputColourSpacePropertiesWidget::getStackedWidget() const
{
    return m_targetsContainer;
}
