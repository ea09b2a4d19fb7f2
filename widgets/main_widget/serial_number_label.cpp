/*
 * Composes the label's text from the processor's user name and its serial number. A change of the
 * processor properties, or of the serial in the current configuration's status model, leads to
 * refresh, which reads both values afresh.
 */
#include "serial_number_label.h"

#include <platform_configurations/platform_configuration.h>

#include <models/processor_status/processor_status_property.h>

#include <gorvik_widgets/models/abstract_property_model.h>
#include <processor_comms/processor_properties.h>

namespace {

// Property of the processor-status model holding the serial number as text.
constexpr int kSerialNumberProperty = ProcessorStatusProperty::SerialNumber;

} // namespace

SerialNumberLabel::SerialNumberLabel(QWidget* parent)
    : QLabel(parent)
{
    connect(ProcessorProperties::get(), &ProcessorProperties::changed, this, &SerialNumberLabel::refresh);
}

SerialNumberLabel::~SerialNumberLabel() = default;

void SerialNumberLabel::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    // Without this the status model of the previous configuration would go on triggering
    // refreshes. On the first call the connection is empty and nothing happens.
    disconnect(m_statusConnection);
    m_configuration = configuration;
    AbstractPropertyModel* const status = configuration ? configuration->processorStatusModel() : nullptr;
    if (!status)
        return;
    m_statusConnection = connect(status, &AbstractPropertyModel::valueChanged, this, [this](int propertyId, QVariant) {
        if (propertyId == kSerialNumberProperty)
            refresh();
    });
}

void SerialNumberLabel::refresh()
{
    if (!m_configuration)
        return;
    AbstractPropertyModel* const status = m_configuration->processorStatusModel();
    QString const serial = status ? status->value(kSerialNumberProperty).toString() : QString();
    QString const name = ProcessorProperties::get()->data().userName;
    // The name Hall with serial 123 reads Hall (123); without a name the text is just 123.
    setText(name.isEmpty() ? serial : name + QStringLiteral(" (") + serial + QLatin1Char(')'));
}
