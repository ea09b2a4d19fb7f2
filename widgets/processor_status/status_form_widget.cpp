/*
 * Fills a status form with texts, colours and visibility taken from the property model.
 * updatePropertyValue finds the row of an id, has valueText format the value by the row's kind and
 * writes the label, while updatePropertyFlags handles warnings and hidden widgets.
 * onPropertyModelChange runs both over the table when a model is attached. Derived forms supply
 * that table through statusForm() and can override productTypeText. The warning state is kept on
 * the label itself, so showEvent can restore the colour.
 */
#include "status_form_widget.h"

#include "status_form_ui.h"

#include <models/processor_status/dropped_packets.h>
#include <models/processor_status/processor_status_property.h>

#include <gorvik_core/software_version.h>
#include <halcyte_objects/processor/processor_status_texts.h>
#include <os/network.h>

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr unsigned int statusWarningFlag = 0x1000;
// Set on a value label that shows a warning, so that the colour survives
// the style's first polish of the label.
char const* const statusWarningProperty = "status_warning";

unsigned int statusUnsigned(QVariant const& value)
{
    // An invalid or unconvertible value gives 0, so a Number row then shows "0" and a two-part
    // version "0.0".
    return value.toUInt();
}

} // namespace

StatusFormWidget::StatusFormWidget(QWidget* parent)
    : AbstractProcessorStatusWidget(parent)
{
}

StatusFormWidget::~StatusFormWidget() = default;

QString StatusFormWidget::translated(char const* text) const
{
    // The context comes from the table, so shared texts such as "Yes" are looked up under each
    // form's own context.
    return QCoreApplication::translate(statusForm().table().context, text);
}

QString StatusFormWidget::productTypeText(unsigned int) const
{
    // Shown by forms that do not override this with names for their product codes.
    return QStringLiteral("-");
}

QString StatusFormWidget::valueText(StatusValueKind kind, int id, QVariant const& value) const
{
    switch (kind) {
    case StatusValueKind::FirmwareVersion: {
        // This row joins two properties: the version is passed in, and the revision is read from
        // the model. Without a model the revision counts as missing.
        QVariant const revision = propertyModel() ? propertyModel()->value(ProcessorStatusProperty::FirmwareBuildRevision)
                                                  : QVariant();
        QString const version = value.value<SoftwareVersion>().toString(false);
        QString const revisionText = revision.isValid() ? revision.toString() : QString();
        // A processor that names no revision shows its version alone.
        if (revisionText.isEmpty())
            return version;
        return translated("%1 (Revision %2)").arg(version, revisionText);
    }
    case StatusValueKind::TwoPartVersion: {
        // One byte for each part: 0x0102 reads "1.2". Bits above the lowest 16 are ignored.
        unsigned int const v = statusUnsigned(value);
        return QStringLiteral("%1.%2").arg((v >> 8) & 0xFFu).arg(v & 0xFFu);
    }
    case StatusValueKind::ThreePartVersion: {
        unsigned int const v = statusUnsigned(value);
        return QStringLiteral("%1.%2.%3").arg((v >> 16) & 0xFFu).arg((v >> 8) & 0xFFu).arg(v & 0xFFu);
    }
    case StatusValueKind::FourPartVersion: {
        unsigned int const v = statusUnsigned(value);
        return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFFu).arg((v >> 8) & 0xFFu).arg(v & 0xFFu);
    }
    case StatusValueKind::Text:
        return value.toString();
    case StatusValueKind::TextOrDash:
        // Only an invalid value gives the dash; a valid but empty text leaves the row blank.
        return value.isValid() ? value.toString() : QStringLiteral("-");
    case StatusValueKind::TextOrEmpty:
        return value.isValid() ? value.toString() : QString();
    case StatusValueKind::NumberOrEmpty:
        return value.isValid() ? QString::number(statusUnsigned(value)) : QString();
    case StatusValueKind::Number:
        return QString::number(statusUnsigned(value));
    case StatusValueKind::DipSwitches:
        return Hardware::dipSwitchString(statusUnsigned(value));
    case StatusValueKind::BootSource:
        return Hardware::toString(Hardware::BootSource(int(statusUnsigned(value))));
    case StatusValueKind::BootReason:
        return Hardware::toString(Hardware::BootReason(int(statusUnsigned(value))));
    case StatusValueKind::Storage: {
        // The call may come for either id of the row, so the row is looked up to learn both and
        // the text always reads available/total.
        StatusFormRow const* const row = statusForm().row(id);
        if (!row)
            return QString();
        // The value passed in is used for its own id, and the other half is read from the model.
        // When the total arrives, for example, the available amount comes from the model, or
        // counts as 0 if there is none.
        auto const read = [this, id, &value](int wanted) {
            if (wanted == id)
                return statusUnsigned(value);
            return propertyModel() ? statusUnsigned(propertyModel()->value(wanted)) : 0u;
        };
        return Hardware::kilobytesToString(read(row->id)) + QLatin1Char('/')
            + Hardware::kilobytesToString(read(row->secondId));
    }
    case StatusValueKind::Crypto:
        return value.toBool() ? translated("Programmed") : translated("Unprogrammed");
    case StatusValueKind::Address:
        return QString::fromStdString(Network::ipAddressToStdString(statusUnsigned(value)));
    case StatusValueKind::Temperature:
        // Up to six significant digits without trailing zeros: 41.5 reads "41.5" and 40.0 reads
        // "40", each followed by the degree sign and "C".
        return QString::number(value.toDouble(), 'g', 6) + QChar(0x00B0) + QLatin1Char('C');
    case StatusValueKind::OvertempState: {
        Hardware::OvertempState state;
        // The model may hand over the whole state object or a plain number; a number fills only
        // the state field.
        if (value.userType() == qMetaTypeId<Hardware::OvertempState>())
            state = value.value<Hardware::OvertempState>();
        else
            state.state = value.toUInt();
        return Hardware::overtempStateToQString(state);
    }
    case StatusValueKind::FanSpeed:
        return QString::number(statusUnsigned(value)) + QStringLiteral("rpm");
    case StatusValueKind::FanStatus:
        return value.toBool() ? translated("Ok") : translated("Error");
    case StatusValueKind::YesNo:
        return value.toBool() ? translated("Yes") : translated("No");
    case StatusValueKind::DroppedPackets: {
        DroppedPackets const packets = value.value<DroppedPackets>();
        return QStringLiteral("%1/%2/%3/%4")
            .arg(packets.counters[0])
            .arg(packets.counters[1])
            .arg(packets.counters[2])
            .arg(packets.counters[3]);
    }
    case StatusValueKind::ProductType:
        return productTypeText(statusUnsigned(value));
    case StatusValueKind::Nanoseconds:
        // The fixed format with no decimals keeps large values out of exponent notation: 2500000
        // reads "2500000ns".
        return QString::number(value.toDouble(), 'f', 0) + QStringLiteral("ns");
    case StatusValueKind::MillisecondsFromNanoseconds:
        // Divided as a real number: 2,500,000 ns is 2.50 ms, not 2.00 ms.
        return QString::number(value.toDouble() / 1000000.0, 'f', 2) + QStringLiteral("ms");
    // updatePropertyValue returns before formatting such a row. The case is listed because the
    // switch has no default, which lets compilers warn when a new kind is not handled.
    case StatusValueKind::Fixed:
        break;
    }
    return QString();
}

void StatusFormWidget::updatePropertyValue(int id, QVariant const& value)
{
    StatusFormRow const* const row = statusForm().row(id);
    QLabel* const display = statusForm().display(id);
    // Ids that no row shows are ignored, so callers can pass on any property change without
    // checking the table first.
    if (!row || !display || row->kind == StatusValueKind::Fixed)
        return;
    // Marked even when the text turns out empty; otherwise a language change would bring the
    // default text back over the value.
    StatusFormUi::markValueShown(display);
    display->setText(valueText(row->kind, id, value));
}

void StatusFormWidget::applyWarning(QLabel* label, bool warning)
{
    // The property and the palette must change together, because showEvent rebuilds the colour
    // from the property alone.
    label->setProperty(statusWarningProperty, warning);
    label->setPalette(warning ? warningPalette : normalPalette);
}

void StatusFormWidget::updatePropertyFlags(int id, AbstractPropertyModel::Flags flags)
{
    StatusFormTable const& table = statusForm().table();
    for (int warningId : table.warningIds) {
        if (warningId == id) {
            // Ids outside warningIds never reach applyWarning, so their labels keep the palette
            // the style gives them.
            if (QLabel* const display = statusForm().display(id))
                applyWarning(display, (unsigned(flags) & statusWarningFlag) != 0);
        }
    }
    // The loop goes on after a match, so several entries may share an id. A name can also be a
    // group's container, which hides the whole group.
    for (StatusFormVisibility const& entry : table.visibility) {
        if (entry.id != id)
            continue;
        for (char const* name : entry.widgetNames) {
            if (QWidget* const widget = statusForm().widget(name))
                widget->setVisible(flags.testFlag(AbstractPropertyModel::Visible));
        }
    }
}

void StatusFormWidget::onPropertyModelChange()
{
    AbstractPropertyModel* const model = propertyModel();
    // When the model is taken away, the labels keep their last texts and colours.
    if (!model)
        return;
    for (StatusFormGroup const& group : statusForm().table().groups) {
        for (StatusFormRow const& row : group.rows) {
            if (row.kind == StatusValueKind::Fixed)
                continue;
            // A storage row is written twice, once for each id. Both passes give the same text,
            // since each takes one half from the argument and the other from the model.
            updatePropertyValue(row.id, model->value(row.id));
            if (row.secondId >= 0)
                updatePropertyValue(row.secondId, model->value(row.secondId));
        }
    }
    // Flags are read only for the ids in flagReadOrder, so an id missing there gets no colour or
    // visibility at this point, even if warningIds or visibility names it.
    for (int id : statusForm().table().flagReadOrder)
        updatePropertyFlags(id, model->flags(id));
}

void StatusFormWidget::refresh()
{
    AbstractPropertyModel* const model = propertyModel();
    // Only the uptime is read again here; other rows change through updatePropertyValue. On a form
    // without an uptime row the call does nothing.
    updatePropertyValue(ProcessorStatusProperty::Uptime, model ? model->value(ProcessorStatusProperty::Uptime)
                                                               : QVariant());
}

void StatusFormWidget::showEvent(QShowEvent* event)
{
    // The style sets the value labels' white text when it first polishes
    // them, which happens just before the first show: the warnings go back on.
    for (StatusFormGroup const& group : statusForm().table().groups) {
        for (StatusFormRow const& row : group.rows) {
            // A row with neither id asks for -1, which setupForm never stores, so the lookup gives
            // null and the row is skipped.
            if (QLabel* const display = statusForm().display(row.id >= 0 ? row.id : row.secondId)) {
                // The property is missing until applyWarning has run for the label; such labels
                // keep the style's colour instead of being forced to normalPalette.
                if (display->property(statusWarningProperty).isValid())
                    applyWarning(display, display->property(statusWarningProperty).toBool());
            }
        }
    }
    AbstractProcessorStatusWidget::showEvent(event);
}
