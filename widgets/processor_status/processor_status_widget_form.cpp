/*
 * Builds the page's fixed frame: a row with the two buttons above a scroll area. setupUi must run
 * first, since retranslateUi writes to the buttons it creates; it ends by calling retranslateUi,
 * which can run again whenever the language changes.
 */
#include "processor_status_widget_form.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>

namespace Ui {

void ProcessorStatusWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("ProcessorStatusWidget"));
    form->resize(365, 217);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    refreshButton = new QPushButton(form);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    horizontalLayout_2->addWidget(refreshButton);
    exportButton = new QPushButton(form);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    horizontalLayout_2->addWidget(exportButton);
    // The expanding spacer takes the spare width, which keeps both buttons at the left.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_2, 0, 0);
    scrollArea = new QScrollArea(form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The scroll area now owns this empty placeholder and deletes it when a status form is set in
    // its place, so scrollAreaWidgetContents must not be dereferenced after that.
    scrollArea->setWidget(scrollAreaWidgetContents);
    gridLayout->addWidget(scrollArea, 1, 0);
    retranslateUi(form);
}

void ProcessorStatusWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("ProcessorStatusWidget", "Form"));
    refreshButton->setText(QCoreApplication::translate("ProcessorStatusWidget", "Refresh"));
    exportButton->setText(QCoreApplication::translate("ProcessorStatusWidget", "Export"));
}

} // namespace Ui
