/*
 * Builds the controls of the crash reports page in a two-column grid and gives them their texts.
 * setupUi creates everything once and ends by calling retranslateUi, which can be called again by
 * itself after a change of language. The widgets belong to the form passed in; the members only
 * point to them, so they must not be used before setupUi or after the form is gone.
 */
#include "crash_management_widget_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QWidget>

namespace Ui {

namespace {

// Creates a child owned by the form and names it, so that findChild and style sheet selectors can
// reach it. The name is read as Latin-1.
template <class T>
T* crashFormChild(QWidget* form, char const* name)
{
    auto* const child = new T(form);
    child->setObjectName(QString::fromLatin1(name));
    return child;
}

} // namespace

void CrashManagementWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("CrashManagementWidget"));
    form->resize(440, 353);
    // Passing the form to the constructor also installs the grid as the form's layout.
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    Qt::Alignment const labelAlignment = Qt::AlignRight | Qt::AlignVCenter;

    showCrashDialogLabel = crashFormChild<QLabel>(form, "showCrashDialogLabel");
    showCrashDialogLabel->setAlignment(labelAlignment);
    gridLayout->addWidget(showCrashDialogLabel, 0, 0);
    showCrashDialogEdit = crashFormChild<QCheckBox>(form, "showCrashDialogEdit");
    gridLayout->addWidget(showCrashDialogEdit, 0, 1);

    crashTimeoutLabel = crashFormChild<QLabel>(form, "crashTimeoutLabel");
    crashTimeoutLabel->setAlignment(labelAlignment);
    gridLayout->addWidget(crashTimeoutLabel, 1, 0);
    // Created without a parent; addLayout below hands it to the grid.
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    restartTimeoutEdit = crashFormChild<QSpinBox>(form, "restartTimeoutEdit");
    // The minimum of 0 matters beyond the limit: a spin box shows its special value text at its
    // minimum, which retranslateUi sets to "Never".
    restartTimeoutEdit->setRange(0, 3600);
    horizontalLayout_2->addWidget(restartTimeoutEdit);
    // The expanding spacer takes up the spare width, so the spin box is not stretched across the
    // column.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_2, 1, 1);

    autoSaveInfoLabel = crashFormChild<QLabel>(form, "autoSaveInfoLabel");
    gridLayout->addWidget(autoSaveInfoLabel, 2, 0, 1, 2);
    line = crashFormChild<QFrame>(form, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    gridLayout->addWidget(line, 3, 0, 1, 2);
    savedReportsLabel = crashFormChild<QLabel>(form, "savedReportsLabel");
    // Row 4 stays empty. From row 2 down, each entry spans both columns.
    gridLayout->addWidget(savedReportsLabel, 5, 0, 1, 2);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    exportButton = crashFormChild<QPushButton>(form, "exportButton");
    horizontalLayout->addWidget(exportButton);
    deleteButton = crashFormChild<QPushButton>(form, "deleteButton");
    horizontalLayout->addWidget(deleteButton);
    deleteAllButton = crashFormChild<QPushButton>(form, "deleteAllButton");
    horizontalLayout->addWidget(deleteAllButton);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 6, 0, 1, 2);

    crashReportList = crashFormChild<QListWidget>(form, "crashReportList");
    gridLayout->addWidget(crashReportList, 7, 0, 1, 2);
    // Must come last, since it writes to widgets created throughout this method.
    retranslateUi(form);
}

void CrashManagementWidget::retranslateUi(QWidget* form)
{
    // The context string is part of the lookup key: if it differs from the one in the translation
    // files, the English source text is returned.
    auto const tr = [](char const* text) { return QCoreApplication::translate("CrashManagementWidget", text); };
    form->setWindowTitle(tr("Form"));
    showCrashDialogLabel->setText(tr("Enable Crash Reporter"));
    crashTimeoutLabel->setText(tr("Crash Reporter Timeout"));
    restartTimeoutEdit->setSpecialValueText(tr("Never"));
    // The leading space belongs to the suffix: 15 reads "15 secs". At 0 the special text stands
    // alone, without the suffix.
    restartTimeoutEdit->setSuffix(tr(" secs"));
    autoSaveInfoLabel->setText(tr("Crash reports will be auto-saved"));
    savedReportsLabel->setText(tr("Saved Crash Reports"));
    exportButton->setText(tr("Export"));
    deleteButton->setText(tr("Delete"));
    deleteAllButton->setText(tr("Delete All"));
}

} // namespace Ui
