/*
 * Shows up to four override rows, each a check box that reveals an editor while it is ticked.
 * Ticks, texts and row visibility come from the panel's own property model, and a click is one
 * setValue on it. The editors bind to separate models, one shared by the three colour editors and
 * one for the markers, so the panel only shows or hides them. Values must be applied before flags,
 * because the flag step reads the ticks, and label columns are aligned once all widgets exist.
 */
#include "override_properties_widget.h"

#include "markers/hidden_marker_properties_widget.h"

#include <widgets/colour_properties/clarivane/clarivane_control_widget.h>
#include <widgets/colour_properties/colour_gain_properties_widget.h>
#include <widgets/colour_properties/colour_luminance_properties_widget.h>
#include <widgets/colour_properties/colour_properties_widget.h>
#include <widgets/style/layout_helpers.h>
#include <widgets/style/styled_frame.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/project/overrides_property_model.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace OverridePropertiesWidgetParts {

// These are compile-time constants, which lets the switches below use them as case labels.
constexpr int contextProperty = OverridesPropertyModel::ContextProperty;
constexpr int colourProperty = OverridesPropertyModel::ColourProperty;
constexpr int clarivaneProperty = OverridesPropertyModel::ClarivaneProperty;
constexpr int gainProperty = OverridesPropertyModel::ColourGainProperty;
constexpr int markerProperty = OverridesPropertyModel::HiddenMarkerProperty;
constexpr int resetAction = OverridesPropertyModel::ResetAction;

StyledFrame* separator(QWidget* parent)
{
    auto* const line = new StyledFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}

} // namespace OverridePropertiesWidgetParts

OverridePropertiesWidget::OverridePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                   QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    setCloseable(false);
    // The widgets come before any model is bound, since the value and flag handlers dereference
    // the boxes and editors without checking them.
    setupWidgets();
    alignLayouts();
    // Without a configuration the panel and all its editors get a null model.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::Override) : nullptr);
    AbstractPropertyModel* const colourModel =
        configuration ? configuration->getPropertyModel(PropertyId::ColourOverride) : nullptr;
    m_colourWidget->setPropertyModel(colourModel);
    m_clarivaneWidget->setPropertyModel(colourModel);
    m_gainWidget->setPropertyModel(colourModel);
    m_markerWidget->setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::HiddenMarkerOverride)
                                                   : nullptr);
    // Tab order follows the rows from top to bottom, each box leading into its own editor; every
    // pair of neighbours is linked in turn.
    std::vector<QWidget*> const chain = {m_colourOverrideEdit, m_colourWidget, m_clarivaneOverrideEdit, m_clarivaneWidget,
                                         m_gainOverrideEdit,   m_gainWidget,   m_markerOverrideEdit,    m_markerWidget};
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

OverridePropertiesWidget::~OverridePropertiesWidget() = default;

void OverridePropertiesWidget::setupWidgets()
{
    using namespace OverridePropertiesWidgetParts;
    auto* const body = new QWidget;
    auto* const layout = new QVBoxLayout(body);

    // The helper captures the local layout by reference because it runs only inside this function.
    // The connected handler outlives the function, so it holds its own copy of the property id.
    auto overrideBox = [&](char const* name, int property) {
        auto* const box = new QCheckBox(body);
        box->setObjectName(QLatin1String(name));
        layout->addWidget(box, 0, Qt::AlignLeft);
        connect(box, &QCheckBox::stateChanged, this,
                [this, property](int state) { onOverrideStateChange(property, state); });
        return box;
    };
    m_colourOverrideEdit = overrideBox("colourOverrideEdit", colourProperty);
    m_colourWidget = new ColourPropertiesWidget(body);
    m_colourWidget->setObjectName(QStringLiteral("colourPropertiesWidget"));
    layout->addWidget(m_colourWidget);
    m_colourSeparator = separator(body);
    layout->addWidget(m_colourSeparator);

    m_clarivaneOverrideEdit = overrideBox("clarivaneOverrideEdit", clarivaneProperty);
    m_clarivaneWidget = new ClarivaneControlWidget(body);
    m_clarivaneWidget->setObjectName(QStringLiteral("clarivaneControlWidget"));
    layout->addWidget(m_clarivaneWidget);
    m_clarivaneSeparator = separator(body);
    layout->addWidget(m_clarivaneSeparator);

    m_gainOverrideEdit = overrideBox("colourGainOverrideEdit", gainProperty);
    m_gainWidget = new ColourGainPropertiesWidget(body);
    m_gainWidget->setObjectName(QStringLiteral("colourGainPropertiesWidget"));
    layout->addWidget(m_gainWidget);
    // This line divides the gain row from the marker row and is shown or hidden with the marker
    // row.
    m_gainSeparator = separator(body);
    layout->addWidget(m_gainSeparator);

    m_markerOverrideEdit = overrideBox("hiddenMarkerOverrideEdit", markerProperty);
    m_markerWidget = new HiddenMarkerPropertiesWidget(body);
    m_markerWidget->setObjectName(QStringLiteral("hiddenMarkerPropertiesWidget"));
    layout->addWidget(m_markerWidget);
    layout->addStretch(1);

    setPayload(body);
}

// Maps a property to its box, or null for one without a row. It must cover the same properties as
// overrideEditor, since updatePropertyValue acts only when both return a widget.
QCheckBox* OverridePropertiesWidget::overrideEdit(int property) const
{
    switch (property) {
    case OverridePropertiesWidgetParts::colourProperty:
        return m_colourOverrideEdit;
    case OverridePropertiesWidgetParts::clarivaneProperty:
        return m_clarivaneOverrideEdit;
    case OverridePropertiesWidgetParts::gainProperty:
        return m_gainOverrideEdit;
    case OverridePropertiesWidgetParts::markerProperty:
        return m_markerOverrideEdit;
    default:
        return nullptr;
    }
}

QWidget* OverridePropertiesWidget::overrideEditor(int property) const
{
    switch (property) {
    case OverridePropertiesWidgetParts::colourProperty:
        return m_colourWidget;
    case OverridePropertiesWidgetParts::clarivaneProperty:
        return m_clarivaneWidget;
    case OverridePropertiesWidgetParts::gainProperty:
        return m_gainWidget;
    case OverridePropertiesWidgetParts::markerProperty:
        return m_markerWidget;
    default:
        return nullptr;
    }
}

// Keeps the panel's action list in step with the bound model: the old model's reset action goes
// and the new one's comes in. A null model or a model without that action is skipped.
void OverridePropertiesWidget::setPropertyModel(AbstractPropertyModel* model)
{
    using namespace OverridePropertiesWidgetParts;
    // This has to run before the base call, after which propertyModel() no longer gives the
    // previous model.
    if (AbstractPropertyModel* const previous = propertyModel()) {
        if (QAction* const reset = previous->action(resetAction))
            removeAction(reset);
    }
    PropertiesWidgetContainer::setPropertyModel(model);
    if (AbstractPropertyModel* const bound = propertyModel()) {
        if (QAction* const reset = bound->action(resetAction))
            addAction(reset);
    }
}

// Chooses one of three wordings for the boxes. An invalid value, such as that of an absent model,
// gives the neutral texts, and so does a number that is neither the global nor the group context.
// A value that cannot be converted to a number, such as the string "abc", gives the global texts.
void OverridePropertiesWidget::updateCheckBoxTexts(QVariant const& context)
{
    enum Texts { Global, Group, Neutral };
    Texts texts = Neutral;
    if (context.isValid()) {
        // Starts as true because the enum branch below never sets it; only toInt can report a
        // failed conversion.
        bool converts = true;
        int number = 0;
        if (context.userType() == qMetaTypeId<OverrideContext>())
            number = int(context.value<OverrideContext>());
        else
            number = context.toInt(&converts);
        // A value that names no context at all reads as the global one.
        if (!converts || number == int(OverrideContext::Global))
            texts = Global;
        else if (number == int(OverrideContext::Group))
            texts = Group;
    }
    switch (texts) {
    case Global:
        m_colourOverrideEdit->setText(tr("Override Global Colour"));
        m_clarivaneOverrideEdit->setText(tr("Override Global Clarivane"));
        m_gainOverrideEdit->setText(tr("Override Global Gains"));
        m_markerOverrideEdit->setText(tr("Override Global Hidden Markers"));
        break;
    case Group:
        m_colourOverrideEdit->setText(tr("Override Group Colour"));
        m_clarivaneOverrideEdit->setText(tr("Override Group Clarivane"));
        m_gainOverrideEdit->setText(tr("Override Group Gains"));
        m_markerOverrideEdit->setText(tr("Override Group Hidden Markers"));
        break;
    case Neutral:
        m_colourOverrideEdit->setText(tr("Override Colour"));
        m_clarivaneOverrideEdit->setText(tr("Override Clarivane"));
        m_gainOverrideEdit->setText(tr("Override Gains"));
        m_markerOverrideEdit->setText(tr("Override Hidden Markers"));
        break;
    }
}

// The context changes only the texts of the boxes; an override property sets its box and editor
// together. Unknown properties find no box and are ignored.
void OverridePropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    if (property == OverridePropertiesWidgetParts::contextProperty) {
        updateCheckBoxTexts(value);
        return;
    }
    QCheckBox* const box = overrideEdit(property);
    QWidget* const editor = overrideEditor(property);
    if (box && editor)
        updateOverrideEntry(*box, *editor, value);
}

void OverridePropertiesWidget::updateOverrideEntry(QCheckBox& box, QWidget& editor, QVariant const& value) const
{
    // An invalid or false value hides the editor, so a box without a definite tick never shows
    // settings beneath it.
    updatePropertyControl(&box, value);
    // Shown only while its row is: isVisibleTo, as the panel itself may not
    // be on screen yet.
    editor.setVisible(value.isValid() && value.toBool() && box.isVisibleTo(payload()));
}

// Shows or hides a whole row with its dividing line. The gain row has no case here, so flags never
// hide it and it stays as the fixed middle of the panel.
void OverridePropertiesWidget::updateRowVisibility(int property, AbstractPropertyModel::Flags flags)
{
    using namespace OverridePropertiesWidgetParts;
    QCheckBox* box = nullptr;
    QWidget* editor = nullptr;
    StyledFrame* line = nullptr;
    switch (property) {
    case colourProperty:
        box = m_colourOverrideEdit;
        editor = m_colourWidget;
        line = m_colourSeparator;
        break;
    case clarivaneProperty:
        box = m_clarivaneOverrideEdit;
        editor = m_clarivaneWidget;
        line = m_clarivaneSeparator;
        break;
    case markerProperty:
        box = m_markerOverrideEdit;
        editor = m_markerWidget;
        // The first two rows take the line below them, but the marker row is last and takes the
        // line above, so hiding it leaves no line at the end of the panel.
        line = m_gainSeparator;
        break;
    default:
        return;
    }
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    box->setVisible(visible);
    line->setVisible(visible);
    // Reads the tick already on the box rather than asking the model. A partially checked box
    // counts as not ticked and keeps its editor hidden.
    editor->setVisible(visible && box->checkState() == Qt::Checked);
}

void OverridePropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    updateRowVisibility(property, flags);
}

QString OverridePropertiesWidget::getHeaderText() const
{
    return QString();
}

// Reads everything afresh from the model. Without one, the values are invalid and the flags empty,
// which hides the colour, Clarivane and marker rows and leaves the gain row with its editor
// hidden.
void OverridePropertiesWidget::refreshView()
{
    using namespace OverridePropertiesWidgetParts;
    AbstractPropertyModel* const model = propertyModel();
    for (int property : {contextProperty, colourProperty, clarivaneProperty, gainProperty, markerProperty})
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    // Flags come second for a reason: if a row was hidden and its value is now true, the value
    // pass still hides the editor because the box is not visible yet. This pass then shows the box
    // and, finding it ticked, the editor too.
    for (int property : {colourProperty, clarivaneProperty, markerProperty})
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
}

// Sends a click to the model as a plain bool: only Qt::Checked counts as true, while unchecked and
// partially checked both send false. When the model accepts, nothing more is done here.
void OverridePropertiesWidget::onOverrideStateChange(int property, int state)
{
    AbstractPropertyModel* const model = propertyModel();
    if (model && model->setValue(property, state == Qt::Checked))
        return;
    // Refused: the box goes back to what the model holds.
    updatePropertyValue(property, model ? model->value(property) : QVariant());
}

void OverridePropertiesWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    AbstractPropertyModel* const model = propertyModel();
    // The box texts depend on the context, so the current context is applied again to fetch them
    // in the new language.
    updatePropertyValue(OverridePropertiesWidgetParts::contextProperty,
                        model ? model->value(OverridePropertiesWidgetParts::contextProperty) : QVariant());
    // After the new texts have been laid out.
    QMetaObject::invokeMethod(this, [this] { alignLayouts(); }, Qt::QueuedConnection);
}

// Gives the label columns of all editors, including both grids of the marker form, one common
// width so that the rows line up across sections. Run it again whenever label texts change, since
// the widths are measured from them.
void OverridePropertiesWidget::alignLayouts()
{
    if (QWidget* const body = payload()) {
        // Pending layout changes are applied first, so that the alignment works on current
        // geometry.
        if (QLayout* const layout = body->layout())
            layout->activate();
    }
    std::vector<QWidget*> const colourEditors = {m_colourWidget, m_colourWidget->luminancePropertiesWidget,
                                                 m_clarivaneWidget, m_clarivaneWidget->clarivaneContainer,
                                                 m_clarivaneWidget->spectralBalanceContainer, m_gainWidget};
    Layout::alignGridColumns(colourEditors, 2);
    // The marker form's file group has a label column of its own.
    std::vector<QGridLayout*> grids;
    for (QWidget* editor : colourEditors) {
        // An editor without a layout, or with one that is not a grid, is left out.
        if (auto* const grid = qobject_cast<QGridLayout*>(editor->layout()))
            grids.push_back(grid);
    }
    grids.push_back(m_markerWidget->mainLayout());
    grids.push_back(m_markerWidget->fileLayout());
    Layout::alignPropertyLabels(grids, 0);
    // The common indent can widen labels of a grid that is hidden or not yet
    // laid out; their size hints count too, so that the column stays
    // aligned in whichever mode the marker form shows.
    int width = 0;
    for (QGridLayout* grid : grids) {
        // The widest need wins: with column minimums of 80 and 95 and a hidden label that asks for
        // 120, every grid gets 120. As existing minimums count, the final loop can widen a column
        // but never narrow it.
        width = std::max(width, grid->columnMinimumWidth(0));
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem* const item = grid->itemAtPosition(row, 0);
            // Empty cells give no item, and nested layouts or spacers give no widget. Other
            // widgets in the first column, such as check boxes, do not affect the width.
            if (item && item->widget() && qobject_cast<QLabel*>(item->widget()))
                width = std::max(width, item->widget()->sizeHint().width());
        }
    }
    for (QGridLayout* grid : grids)
        grid->setColumnMinimumWidth(0, width);
}
