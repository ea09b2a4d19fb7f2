/*
 * Switches between the eye form and the camera form according to the viewer stored in the model,
 * and reports whether the panels can deliver what is asked. A click on the segmented control
 * writes the viewer to the model; the matching form is shown when the value arrives in
 * updatePropertyValue. Both forms are bound to the same model as this widget and handle their own
 * properties. Label widths are gathered from both forms and then applied to all three label
 * columns.
 */
#include "blinkward_widget.h"

#include "blinkward_camera_widget.h"
#include "blinkward_eye_widget.h"

#include <widgets/style/halcyte_style.h>

#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>

#include <halcyte_objects/video/blinkward_settings.h>

#include <gorvik_widgets/input/segmented_control.h>

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace BlinkwardWidgetDetail {

using Output = OutputPropertyModel;
using Settings = BlinkwardSettings;

// Used both to store the segments' data and to search for it, so that the two sides hold the same
// type.
QVariant viewerDatum(Settings::BlinkwardViewer viewer)
{
    return QVariant::fromValue(viewer);
}

} // namespace BlinkwardWidgetDetail

BlinkwardWidget::BlinkwardWidget(QWidget* parent)
    : TranslatableWidget(parent)
    , m_viewerLayout(new QGridLayout)
    , m_viewerLabel(new QLabel(this))
    , m_viewerEdit(new SegmentedControl(this))
    , m_eyeWidget(new BlinkwardEyeWidget(this))
    , m_cameraWidget(new BlinkwardCameraWidget(this))
    , m_panelSupportLabel(new QLabel(this))
{
    OutputMetaTypes::registerAll();
    m_viewerLabel->setObjectName(QStringLiteral("viewerLabel"));
    m_viewerEdit->setObjectName(QStringLiteral("viewerEdit"));
    m_panelSupportLabel->setObjectName(QStringLiteral("panelSupportLabel"));

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_viewerLayout->addWidget(m_viewerLabel, 0, 0, Qt::AlignRight);
    m_viewerLayout->addWidget(m_viewerEdit, 0, 1, Qt::AlignLeft);
    m_viewerLayout->setColumnStretch(0, 0);
    m_viewerLayout->setColumnStretch(1, 1);
    layout->addLayout(m_viewerLayout);
    layout->addWidget(m_eyeWidget);
    layout->addWidget(m_cameraWidget);
    m_panelSupportLabel->setWordWrap(true);
    layout->addWidget(m_panelSupportLabel);

    // The segments are added before the connection is made, so filling the control cannot be taken
    // for a choice by the user.
    setupEditors();
    makeConnections();
    setTabOrder(m_viewerEdit, m_eyeWidget);
    m_cameraWidget->setChildTabOrder(m_eyeWidget);
}

BlinkwardWidget::~BlinkwardWidget() = default;

void BlinkwardWidget::setupEditors()
{
    using namespace BlinkwardWidgetDetail;
    // Segments get their text in retranslate, which finds them by this data.
    m_viewerEdit->addSegment(QString(), viewerDatum(Settings::Eye));
    m_viewerEdit->addSegment(QString(), viewerDatum(Settings::Camera));
}

void BlinkwardWidget::makeConnections()
{
    using BlinkwardWidgetDetail::Output;
    connect(m_viewerEdit, &SegmentedControl::currentIndexChanged, this, [this] {
        if (AbstractPropertyModel* const model = propertyModel())
            model->setValue(Output::BlinkwardViewerProperty, m_viewerEdit->getCurrentData());
    });
}

// Hands the model, null included, to both forms before binding itself, so that whatever the base
// class sets off finds the forms already bound.
void BlinkwardWidget::setPropertyModel(AbstractPropertyModel* model)
{
    m_eyeWidget->setPropertyModel(model);
    m_cameraWidget->setPropertyModel(model);
    TranslatableWidget::setPropertyModel(model);
}

void BlinkwardWidget::onPropertyModelChange()
{
    using BlinkwardWidgetDetail::Output;
    if (AbstractPropertyModel* const model = propertyModel())
        updatePropertyValue(Output::BlinkwardViewerProperty, model->value(Output::BlinkwardViewerProperty));
}

void BlinkwardWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace BlinkwardWidgetDetail;
    switch (property) {
    case Output::BlinkwardAvailableProperty:
        refreshPanelSupportDisplay(value.toBool());
        break;
    case Output::BlinkwardViewerProperty: {
        // Moving the selection would otherwise emit currentIndexChanged and send the value just
        // received back to the model.
        QSignalBlocker const blocker(m_viewerEdit);
        m_viewerEdit->setCurrentIndex(m_viewerEdit->findData(value));
        // A number that is no viewer shows neither form.
        quint32 const viewer = OutputMetaTypes::enumFrom<Settings::BlinkwardViewer>(value);
        m_eyeWidget->setVisible(viewer == Settings::Eye);
        m_cameraWidget->setVisible(viewer == Settings::Camera);
        break;
    }
    default:
        break;
    }
}

void BlinkwardWidget::refreshPanelSupportDisplay(bool achievable)
{
    unsigned int const style = achievable ? 2 : 4;
    m_panelSupportLabel->setText(achievable ? tr("All associated panels can achieve the requested performance.")
                                            : tr("Some associated panels cannot achieve the requested performance."));
    // Kept as the label's property too, so that a later polish agrees.
    m_panelSupportLabel->setProperty(HalcyteStyle::LabelStyleProperty, style);
    // Setting a dynamic property does not restyle a widget by itself, so the style is also applied
    // directly.
    HalcyteStyle::get()->setLabelStyle(m_panelSupportLabel, style);
}

void BlinkwardWidget::retranslate()
{
    using namespace BlinkwardWidgetDetail;
    m_viewerLabel->setText(tr("Viewer"));
    m_viewerEdit->setText(m_viewerEdit->findData(viewerDatum(Settings::Eye)), tr("Eye"));
    m_viewerEdit->setText(m_viewerEdit->findData(viewerDatum(Settings::Camera)), tr("Camera"));
    AbstractPropertyModel* const model = propertyModel();
    // The support line depends on a value as well as on the language, so it is built again from
    // the model. With no model it reads as not achievable.
    refreshPanelSupportDisplay(model ? model->value(Output::BlinkwardAvailableProperty).toBool() : false);
}

int BlinkwardWidget::getLabelColumnWidth()
{
    // Both forms count, whichever is showing, so switching the viewer does not move the columns:
    // with 90 for the eye and 120 for the camera the result is 120.
    return std::max(m_eyeWidget->getLabelColumnWidth(), m_cameraWidget->getLabelColumnWidth());
}

void BlinkwardWidget::setLabelColumnWidth(int width)
{
    // The viewer row has a grid of its own and needs the same width to line up with the form below
    // it.
    m_viewerLayout->setColumnMinimumWidth(0, width);
    m_eyeWidget->setLabelColumnWidth(width);
    m_cameraWidget->setLabelColumnWidth(width);
}
