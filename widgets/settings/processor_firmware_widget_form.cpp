/*
 * Builds the firmware page as a single grid column: version, separator, browse button, and the
 * list with its heading. setupUi creates everything and finishes with retranslateUi, which can be
 * run again alone when the language changes but never before setupUi.
 */
#include "processor_firmware_widget_form.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

namespace Ui {

void ProcessorFirmwareWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("ProcessorFirmwareWidget"));
    form->resize(377, 254);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    // Right-aligned so that the words end next to the version label and the two read as one
    // phrase.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_2->addWidget(label);
    firmwareVersionLabel = new QLabel(form);
    firmwareVersionLabel->setObjectName(QStringLiteral("firmwareVersionLabel"));
    // Left without a text here and in retranslateUi, since the version is known only at run time;
    // the constructor of the page widget fills it in.
    horizontalLayout_2->addWidget(firmwareVersionLabel);
    gridLayout->addLayout(horizontalLayout_2, 0, 0);
    line = new QFrame(form);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    gridLayout->addWidget(line, 1, 0);
    browseLabel = new QLabel(form);
    browseLabel->setObjectName(QStringLiteral("browseLabel"));
    gridLayout->addWidget(browseLabel, 2, 0);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    browseButton = new QPushButton(form);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    horizontalLayout->addWidget(browseButton);
    // Takes the spare width, so the button keeps its natural size at the left.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 3, 0);
    chooseLabel = new QLabel(form);
    chooseLabel->setObjectName(QStringLiteral("chooseLabel"));
    gridLayout->addWidget(chooseLabel, 4, 0);
    libraryList = new QListView(form);
    libraryList->setObjectName(QStringLiteral("libraryList"));
    // The list is the last row and expands by itself, so this page needs no vertical spacer.
    gridLayout->addWidget(libraryList, 5, 0);
    retranslateUi(form);
}

// Replaces texts only; the list's contents and selection are not touched.
void ProcessorFirmwareWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("ProcessorFirmwareWidget", "Form"));
    label->setText(QCoreApplication::translate("ProcessorFirmwareWidget", "Current version is"));
    browseLabel->setText(QCoreApplication::translate("ProcessorFirmwareWidget", "Browse for firmware"));
    browseButton->setText(QCoreApplication::translate("ProcessorFirmwareWidget", "Browse..."));
    chooseLabel->setText(QCoreApplication::translate("ProcessorFirmwareWidget", "Choose from existing"));
}

} // namespace Ui
