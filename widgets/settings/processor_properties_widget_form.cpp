/*
 * Builds the widget tree of the processor properties page and fills in its fixed texts. setupUi()
 * creates the widgets section by section, places them in a two-column grid through a running row
 * counter, and ends with retranslateUi(), which can be called again when the language changes. The
 * widgets belong to the form through Qt's parent-child ownership, while the class keeps plain
 * pointers to them. No signals are connected and no settings are read here, so behaviour and
 * values have to come from the code that uses the form.
 */
#include "processor_properties_widget_form.h"

#include <widgets/processor_connect/direct_connect_port_edit.h>

#include <gorvik_widgets/input/ip_address_edit.h>
#include <gorvik_widgets/input/ip_configuration_widget.h>
#include <gorvik_widgets/layout/form_builder.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace Ui {

namespace {

// An editor followed by a stretch, as one cell of the editor column.
QHBoxLayout* propertiesFormRow(std::initializer_list<QWidget*> widgets)
{
    // Created without a parent: the caller's addLayout() hands the row to the enclosing layout,
    // which then owns it. The widgets need the parent widget of that enclosing layout as their
    // own.
    auto* const row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // The stretch takes the spare width, so the editors stay together at the left instead of being
    // pulled across the cell.
    row->addStretch();
    return row;
}

} // namespace

// Expects a form that has no layout yet, because the grid is installed through its constructor and
// Qt refuses a second layout on the same widget. Nothing is deleted first, so a repeated call
// would add a second set of widgets.
void ProcessorPropertiesWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("ProcessorPropertiesWidget"));
    form->resize(525, 554);
    topLayout = new QGridLayout(form);
    topLayout->setObjectName(QStringLiteral("topLayout"));
    // Counts grid rows. A label is placed with plain row and its editor with row++, so both share
    // a row and the next item starts below: the name label and edit both land in row 1, the line
    // after them in row 2. Inserting a section needs no renumbering as long as the last item of a
    // row does the increment.
    int row = 0;

    identificationLabel = FormBuilder::child<QLabel>(form, "identificationLabel");
    topLayout->addWidget(identificationLabel, row++, 0, 1, 2);
    nameLabel = FormBuilder::label<QLabel>(form, "nameLabel");
    userNameEdit = FormBuilder::child<QLineEdit>(form, "userNameEdit");
    topLayout->addWidget(nameLabel, row, 0);
    topLayout->addWidget(userNameEdit, row++, 1);
    line = FormBuilder::sunkenLine(form, "line");
    topLayout->addWidget(line, row++, 0, 1, 2);

    networkLabel = FormBuilder::child<QLabel>(form, "networkLabel");
    topLayout->addWidget(networkLabel, row++, 0, 1, 2);
    // A nested grid with three columns of its own, so the wide address editor does not affect the
    // column widths of the outer grid. It fills a single outer row, row 4, across both columns.
    networkLayout = new QGridLayout;
    networkLayout->setObjectName(QStringLiteral("networkLayout"));
    ipConfigurationWidget = FormBuilder::child<IpConfigurationWidget>(form, "ipConfigurationWidget");
    ipConfigurationErrorLabel = FormBuilder::child<QLabel>(form, "ipConfigurationErrorLabel");
    portLabel = FormBuilder::label<QLabel>(form, "portLabel");
    portEdit = FormBuilder::child<DirectConnect::PortEdit>(form, "portEdit");
    // Spans columns 0 and 1 and is held to the left at its own width, which leaves column 2 for
    // the error text right beside it. The port edit below starts at column 1 and runs on under
    // that error text.
    networkLayout->addWidget(ipConfigurationWidget, 0, 0, 1, 2, Qt::AlignLeft);
    networkLayout->addWidget(ipConfigurationErrorLabel, 0, 2);
    networkLayout->addWidget(portLabel, 1, 0);
    networkLayout->addWidget(portEdit, 1, 1, 1, 2);
    topLayout->addLayout(networkLayout, row++, 0, 1, 2);
    line_2 = FormBuilder::sunkenLine(form, "line_2");
    topLayout->addWidget(line_2, row++, 0, 1, 2);

    loggingLabel = FormBuilder::child<QLabel>(form, "loggingLabel");
    topLayout->addWidget(loggingLabel, row++, 0, 1, 2);
    logLevelLabel = FormBuilder::label<QLabel>(form, "logLevelLabel");
    logLevelRaw = FormBuilder::child<QComboBox>(form, "logLevelRaw");
    topLayout->addWidget(logLevelLabel, row, 0);
    topLayout->addLayout(propertiesFormRow({logLevelRaw}), row++, 1);
    // Both syslog rows live in one container widget, so they can be shown, hidden or disabled with
    // a single call. Their widgets take the container as parent, not the form, for that to work.
    syslogContainer = FormBuilder::child<QWidget>(form, "syslogContainer");
    syslogLayout = new QGridLayout(syslogContainer);
    syslogLayout->setObjectName(QStringLiteral("syslogLayout"));
    // Without this the container's own margins would indent the syslog rows against the rows
    // around them.
    syslogLayout->setContentsMargins(0, 0, 0, 0);
    label_8 = FormBuilder::child<QLabel>(syslogContainer, "label_8");
    syslogEdit = FormBuilder::child<QCheckBox>(syslogContainer, "syslogEdit");
    syslogServerLabel = FormBuilder::label<QLabel>(syslogContainer, "syslogServerLabel");
    syslogAddressEdit = FormBuilder::child<IPAddressEdit>(syslogContainer, "syslogAddressEdit");
    syslogLayout->addWidget(label_8, 0, 0);
    syslogLayout->addWidget(syslogEdit, 0, 1);
    syslogLayout->addWidget(syslogServerLabel, 1, 0);
    syslogLayout->addLayout(propertiesFormRow({syslogAddressEdit}), 1, 1);
    topLayout->addWidget(syslogContainer, row++, 0, 1, 2);
    line_3 = FormBuilder::sunkenLine(form, "line_3");
    topLayout->addWidget(line_3, row++, 0, 1, 2);

    generalLabel = FormBuilder::child<QLabel>(form, "generalLabel");
    topLayout->addWidget(generalLabel, row++, 0, 1, 2);
    autoLoadLabel = FormBuilder::label<QLabel>(form, "autoLoadLabel");
    autoLoadEdit = FormBuilder::child<QCheckBox>(form, "autoLoadEdit");
    autoLoadAfterLabel = FormBuilder::label<QLabel>(form, "autoLoadAfterLabel");
    autoLoadTimeoutEdit = FormBuilder::child<QSpinBox>(form, "autoLoadTimeoutEdit");
    // Must precede any setValue(): a spin box starts with the range 0 to 99, so a stored 120 would
    // be cut to 99. With this range 0 becomes 1 and 5000 becomes 3600.
    autoLoadTimeoutEdit->setRange(1, 3600);
    topLayout->addWidget(autoLoadLabel, row, 0);
    // Check box, "after" and the spin box form one cell, so the row reads as a sentence with the
    // suffix set in retranslateUi().
    topLayout->addLayout(propertiesFormRow({autoLoadEdit, autoLoadAfterLabel, autoLoadTimeoutEdit}), row++, 1);
    keyboardLayoutLabel = FormBuilder::label<QLabel>(form, "keyboardLayoutLabel");
    keyboardLayoutRaw = FormBuilder::child<QComboBox>(form, "keyboardLayoutRaw");
    topLayout->addWidget(keyboardLayoutLabel, row, 0);
    topLayout->addLayout(propertiesFormRow({keyboardLayoutRaw}), row++, 1);
    label = FormBuilder::label<QLabel>(form, "label");
    resolutionRaw = FormBuilder::child<QComboBox>(form, "resolutionRaw");
    topLayout->addWidget(label, row, 0);
    topLayout->addLayout(propertiesFormRow({resolutionRaw}), row++, 1);
    label_5 = FormBuilder::label<QLabel>(form, "label_5");
    watchdogEdit = FormBuilder::child<QCheckBox>(form, "watchdogEdit");
    topLayout->addWidget(label_5, row, 0);
    topLayout->addWidget(watchdogEdit, row++, 1);
    line_4 = FormBuilder::sunkenLine(form, "line_4");
    topLayout->addWidget(line_4, row++, 0, 1, 2);

    commitButton = FormBuilder::child<QPushButton>(form, "commitButton");
    discardButton = FormBuilder::child<QPushButton>(form, "discardButton");
    commitWarningLabel = FormBuilder::child<QLabel>(form, "commitWarningLabel");
    // The button rows have no label, so they start at column 0 and span both columns.
    topLayout->addLayout(propertiesFormRow({commitButton, discardButton, commitWarningLabel}), row++, 0, 1, 2);
    resetToDefaultsButton = FormBuilder::child<QPushButton>(form, "resetToDefaultsButton");
    resetToDefaultWarningLabel = FormBuilder::child<QLabel>(form, "resetToDefaultWarningLabel");
    topLayout->addLayout(propertiesFormRow({resetToDefaultsButton, resetToDefaultWarningLabel}), row++, 0, 1, 2);
    // By now row is 18, one past the reset row 17. This empty row takes the extra height, which
    // keeps the rows above packed at the top.
    topLayout->setRowStretch(row, 1);
    // Has to come last, since it dereferences labels and buttons from the sections above.
    retranslateUi(form);
}

void ProcessorPropertiesWidget::retranslateUi(QWidget* form)
{
    // The context string is part of the lookup key together with the source text, so changing
    // either one detaches the existing translations. With no translation found, the source text
    // itself is shown.
    auto const text = [](char const* source) {
        return QCoreApplication::translate("ProcessorPropertiesWidget", source);
    };
    form->setWindowTitle(text("Form"));
    identificationLabel->setText(text("Identification"));
    nameLabel->setText(text("Processor Name"));
    networkLabel->setText(text("Network"));
    portLabel->setText(text("Remote Management Port"));
    loggingLabel->setText(text("Logging"));
    logLevelLabel->setText(text("Log Level"));
    label_8->setText(text("Enable Syslog"));
    syslogServerLabel->setText(text("Syslog Server"));
    generalLabel->setText(text("General"));
    autoLoadLabel->setText(text("Auto-load Previous Project"));
    autoLoadAfterLabel->setText(text("after"));
    // The leading space belongs to the suffix and to the translation key: a value of 30 is
    // displayed as "30 seconds".
    autoLoadTimeoutEdit->setSuffix(text(" seconds"));
    keyboardLayoutLabel->setText(text("Keyboard Layout"));
    label->setText(text("Resolution"));
    label_5->setText(text("Enable Watchdog"));
    commitButton->setText(text("Commit"));
    discardButton->setText(text("Discard"));
    commitWarningLabel->setText(text("Committing this change will disconnect you from the processor"));
    resetToDefaultsButton->setText(text("Reset To Defaults"));
    resetToDefaultWarningLabel->setText(text("Reset To Defaults will disconnect you from the processor"));
}

} // namespace Ui
