/*
 * Lets the user pick panel types and edit the targets and the luminance share that apply to them.
 * The filter proxy, the list and its selection model are built once, and a configuration only
 * swaps the proxy's source. An edit of the slider or the spin box goes through their common helper
 * to the property model, and a value from the model comes back with the helper's signals blocked.
 * The height of the list takes its own path, from the splitter to the settings and back when the
 * panel is next built.
 */
#include "output_colour_space_properties_widget.h"

#include "fixture_template_delegate.h"
#include "gravisk_targets_widget.h"

#include <widgets/style/styled_frame.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/colour_space/output_colour_space_property_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>
#include <models/fixture_types/fixture_template_model.h>
#include <models/fixture_types/fixture_template_proxy_model.h>
#include <models/fixture_types/fixture_template_selection_model.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int lumaOnlyFractionProperty = OutputColourSpacePropertyModel::LumaOnlyFractionProperty;
// List heights are stored under this key, so changing it loses the saved ones.
QString const graviskTypesSplitterKey = QStringLiteral("Geometry/GraviskTypesSplitter");
} // namespace

OutputColourSpacePropertiesWidget::OutputColourSpacePropertiesWidget(QWidget* parent)
    : ColourSpacePropertiesWidget(parent)
{
    m_typesProxy = new FixtureTemplateProxyModel(this);
    m_typesProxy->setFixtureClassInMask(FixtureClass::Fixture, true);

    m_typesList = new QListView;
    m_typesList->setObjectName(QStringLiteral("typesList"));
    m_typesList->setModel(m_typesProxy);
    m_typesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_typesList->setItemDelegate(new FixtureTemplateDelegate(m_typesList));
    // setModel() has already made a selection model, and the view does not delete it when another
    // takes its place, hence the deleteLater() below.
    QItemSelectionModel* const made = m_typesList->selectionModel();
    m_typesList->setSelectionModel(new FixtureTemplateSelectionModel(m_typesProxy, this));
    if (made)
        made->deleteLater();

    m_targetsContainer = new QWidget;
    m_targetsContainer->setObjectName(QStringLiteral("targetsContainer"));
    m_targetsWidget = new GraviskTargetsWidget(m_targetsContainer);
    m_targetsWidget->setTargetsTypes({Gravisk::RgbMatchInput, Gravisk::RgbAchievable, Gravisk::RgbCustom},
                                     {Gravisk::WhiteMatchInput, Gravisk::WhiteD65, Gravisk::WhiteColourTemperature,
                                      Gravisk::WhiteCustom});
    m_targetsWidget->layout()->setContentsMargins(0, 0, 0, 0);

    m_fullColourLabel = new QLabel(m_targetsContainer);
    m_fullColourLabel->setObjectName(QStringLiteral("fullColourLabel"));
    m_luminanceOnlyLabel = new QLabel(m_targetsContainer);
    m_luminanceOnlyLabel->setObjectName(QStringLiteral("luminanceOnlyLabel"));
    m_luminanceOnlyLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_luminanceSlider = new GorvikSlider(Qt::Horizontal, m_targetsContainer);
    m_luminanceSlider->setObjectName(QStringLiteral("luminanceSlider"));
    m_luminanceSpinBox = new QSpinBox(m_targetsContainer);
    m_luminanceSpinBox->setObjectName(QStringLiteral("luminanceSpinBox"));
    m_luminanceSpinBox->setSuffix(QStringLiteral("%"));
    m_luminanceControl = new SliderSpinBoxHelper(m_luminanceSlider, m_luminanceSpinBox, this);
    // Matches the percent suffix. Range and step are set before the connection below, so setting
    // them writes nothing to the model.
    m_luminanceControl->setRange(Range<int>(0, 100));
    m_luminanceControl->setPageStep(1);
    connect(m_luminanceControl, &AbstractSliderSpinBoxHelper::valueChanged, this, [this](int value) {
        if (AbstractPropertyModel* const model = propertyModel())
            model->setValue(lumaOnlyFractionProperty, QVariant(value));
    });

    m_listSplitter = new GorvikSplitter;
    m_listSplitter->setObjectName(QStringLiteral("listSplitter"));
    m_listSplitter->setOrientation(Qt::Vertical);
    m_listSplitter->addWidget(m_typesList);
    connect(m_listSplitter, &GorvikSplitter::splitterMoved, this,
            &OutputColourSpacePropertiesWidget::saveSplitterPosition);

    auto* const grid = new QGridLayout(m_targetsContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_targetsWidget, 0, 0, 1, 3);
    grid->addWidget(m_fullColourLabel, 1, 0);
    grid->addWidget(m_luminanceOnlyLabel, 1, 1);
    grid->addWidget(m_luminanceSlider, 2, 0, 1, 2);
    grid->addWidget(m_luminanceSpinBox, 2, 2);
    // Equal stretch gives each label about half of the slider's width, so they sit over its two
    // ends: in a left-to-right layout, 0 lies at full colour and 100 at luminance only.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* const body = new QWidget;
    auto* const bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(m_listSplitter);
    auto* const separator = new StyledFrame;
    separator->setFrameStyle(QFrame::HLine);
    bodyLayout->addWidget(separator);
    bodyLayout->addWidget(m_targetsContainer);
    setPayload(body);

    // Needs the widgets in one window, so it follows the assembly of the body. The order is list,
    // targets, slider, spin box.
    QWidget* const last = m_targetsWidget->setChildTabOrder(m_typesList);
    QWidget::setTabOrder(last, m_luminanceSlider);
    QWidget::setTabOrder(m_luminanceSlider, m_luminanceSpinBox);

    retranslate();
    restoreGuiState();
}

OutputColourSpacePropertiesWidget::~OutputColourSpacePropertiesWidget() = default;

void OutputColourSpacePropertiesWidget::restoreGuiState()
{
    // Used directly when there are no settings, and otherwise handed over as the default for the
    // stored value.
    int const fallback = int(Gorvik::dpiScaled(200));
    VersionedSettings* const settings = VersionedSettings::get();
    m_typesList->setFixedHeight(settings ? settings->value(graviskTypesSplitterKey, fallback, true).toInt() : fallback);
}

// Only a move of the list is recorded, with its size as the height to restore. Without settings
// the size is dropped.
void OutputColourSpacePropertiesWidget::saveSplitterPosition(QWidget* widget, int size)
{
    if (widget != m_typesList)
        return;
    if (VersionedSettings* const settings = VersionedSettings::get())
        settings->setValue(graviskTypesSplitterKey, size);
}

void OutputColourSpacePropertiesWidget::setPlatformConfiguration(
    std::shared_ptr<PlatformConfiguration> const& configuration)
{
    if (!configuration) {
        m_typesProxy->setSourceModel(nullptr);
        return;
    }
    // The list keeps its proxy, so the selection model made in the constructor still fits; Qt
    // requires a view and its selection model to share one model.
    m_typesProxy->setSourceModel(configuration->fixtureTemplateModel());
    AbstractPropertyModel* const model = configuration->getPropertyModel(PropertyId::OutputColourSpace);
    m_targetsWidget->setPropertyModel(model);
    setPropertyModel(model);
    // QWidget::addAction() takes no ownership, and adding an action that is already present does
    // not list it twice.
    if (model)
        if (QAction* const reset = model->action(0))
            addAction(reset);
    // Ends the link to the former layer, whose clicks would otherwise still flash here. If the
    // configuration has no such layer, nothing new is connected.
    disconnect(m_clickConnection);
    if (OutputColourSpaceTargetsLayerModel* const layer = configuration->colourSpaceModels().outputTargetsLayerModel())
        m_clickConnection = connect(layer, &ColourSpaceTargetsLayerModel::disabledTargetClicked, this,
                                    &StackingPropertiesWidgetContainer::flashStackingStatusWidget);
}

void OutputColourSpacePropertiesWidget::showEvent(QShowEvent*)
{
    // Select without a clear flag adds the row and keeps the rest: with rows 2 and 3 chosen,
    // showing the panel asks for rows 0, 2 and 3. An empty list is left alone, as it has no row 0.
    QAbstractItemModel* const model = m_typesList->model();
    if (model && model->rowCount() > 0)
        m_typesList->selectionModel()->select(model->index(0, 0), QItemSelectionModel::Select);
}

void OutputColourSpacePropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property != lumaOnlyFractionProperty) {
        ColourSpacePropertiesWidget::updatePropertyValue(property, value);
        return;
    }
    // The helper is blocked, not the slider or the spin box, because its valueChanged() is the
    // signal that writes to the model.
    QSignalBlocker const blocker(m_luminanceControl);
    // A valid 0 is shown as 0 percent, while an invalid value clears the control instead of posing
    // as a number.
    if (value.isValid())
        m_luminanceControl->setValue(int(value.toUInt()));
    else
        m_luminanceControl->clear();
}

// Only bit 1 counts here: flags 1 or 3 make the control usable, 0 or 2 do not.
void OutputColourSpacePropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    if (property == lumaOnlyFractionProperty)
        m_luminanceControl->setEnabled(int(flags) & 1);
}

void OutputColourSpacePropertiesWidget::retranslate()
{
    ColourSpacePropertiesWidget::retranslate();
    m_fullColourLabel->setText(tr("Full colour"));
    m_luminanceOnlyLabel->setText(tr("Luminance only"));
}

// Without a model the controls keep what they show. The targets widget refreshes itself, and this
// class then handles the one property of its own.
void OutputColourSpacePropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    m_targetsWidget->refreshView();
    updatePropertyValue(lumaOnlyFractionProperty, model->value(lumaOnlyFractionProperty));
    updatePropertyFlags(lumaOnlyFractionProperty, model->flags(lumaOnlyFractionProperty));
}

// The types list and its splitter lie outside this container, so the choice of types is not part
// of what is stacked.
QWidget* OutputColourSpacePropertiesWidget::getStackedWidget() const
{
    return m_targetsContainer;
}
