/*
 * Connects the firmware page's controls to the firmware library model and to the application's
 * firmware delegate. The list shows the library directly, while model signals keep the heading
 * above it in step with the row count. Reloading from disk is passed on to the delegate, and the
 * list's selection is cleared before that and whenever the page is shown.
 */
#include "processor_firmware_widget.h"

#include "firmware_file_delegate.h"

#include <widgets/style/halcyte_style.h>

#include <gorvik_core/software_version.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/processor_firmware_delegate.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>

// The cast gives null when the application object does not implement the delegate interface, and
// the page then works without one.
ProcessorFirmwareWidget::ProcessorFirmwareWidget(QWidget* parent)
    : ProcessorFirmwareWidget(dynamic_cast<ProcessorFirmwareDelegate*>(QCoreApplication::instance()), parent)
{
}

ProcessorFirmwareWidget::ProcessorFirmwareWidget(ProcessorFirmwareDelegate* delegate, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::ProcessorFirmwareWidget>(parent)
    , m_delegate(delegate)
{
    gridLayout->setContentsMargins(0, 0, 0, 0);
    chooseLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    browseLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    firmwareVersionLabel->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    // The two-argument form of arg fills both places in one pass, so a percent sign in the version
    // text is not taken for a placeholder. Version 2.1 and revision 57 give "2.1 (Revision 57)".
    firmwareVersionLabel->setText(QCoreApplication::translate("ProcessorFirmwareWidget", "%1 (Revision %2)")
                                      .arg(SoftwareVersion::currentVersion.toString(false),
                                           SoftwareVersion::getBuildRevision()));

    ProcessorFirmwareLibrary* const library = ProcessorFirmwareLibrary::instance();
    libraryList->setModel(library);
    // A view does not take ownership of its item delegate.
    libraryList->setItemDelegate(new FirmwareFileDelegate(m_delegate, this));
    // Without tracking, mouse moves arrive only while a button is held. Hover is set on the
    // viewport because that is where the items are painted.
    libraryList->setMouseTracking(true);
    libraryList->viewport()->setAttribute(Qt::WA_Hover);
    QPalette palette = libraryList->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    libraryList->setPalette(palette);

    connect(browseButton, &QPushButton::clicked, this, &ProcessorFirmwareWidget::browseForFirmware);
    if (library) {
        connect(library, &QAbstractItemModel::modelReset, this, &ProcessorFirmwareWidget::refreshWidgets);
        connect(library, &QAbstractItemModel::rowsInserted, this, &ProcessorFirmwareWidget::refreshWidgets);
        connect(library, &QAbstractItemModel::rowsRemoved, this, &ProcessorFirmwareWidget::refreshWidgets);
    }
    // The signals report later changes only, so the first state is set here.
    refreshWidgets();
}

void ProcessorFirmwareWidget::refreshWidgets()
{
    if (ProcessorFirmwareLibrary* const library = ProcessorFirmwareLibrary::instance())
        chooseLabel->setVisible(library->rowCount() > 0);
}

void ProcessorFirmwareWidget::browseForFirmware()
{
    if (QItemSelectionModel* const selection = libraryList->selectionModel())
        selection->clearSelection();
    if (m_delegate)
        m_delegate->reloadProcessorFirmware();
}

void ProcessorFirmwareWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::ProcessorFirmwareWidget>::showEvent(event);
    if (QItemSelectionModel* const selection = libraryList->selectionModel())
        selection->clearSelection();
}
