#include "notifications_settings_widget_form.h"

#include <gorvik_widgets/layout/form_builder.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QWidget>

namespace Ui {

void NotificationsSettingsWidget::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("NotificationsSettingsWidget"));
    form->resize(339, 471);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    importButton = FormBuilder::child<QPushButton>(form, "importButton");
    horizontalLayout->addWidget(importButton);
    exportButton = FormBuilder::child<QPushButton>(form, "exportButton");
    exportButton->setEnabled(false);
    horizontalLayout->addWidget(exportButton);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 0, 0);

    line_1 = FormBuilder::sunkenLine(form, "line_1");
    gridLayout->addWidget(line_1, 2, 0);
    emailLabel = FormBuilder::child<QLabel>(form, "emailLabel");
    gridLayout->addWidget(emailLabel, 3, 0);

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    addButton = FormBuilder::child<QPushButton>(form, "addButton");
    addButton->setLayoutDirection(Qt::LeftToRight);
    horizontalLayout_2->addWidget(addButton);
    duplicateButton = FormBuilder::child<QPushButton>(form, "duplicateButton");
    duplicateButton->setEnabled(false);
    horizontalLayout_2->addWidget(duplicateButton);
    removeButton = FormBuilder::child<QPushButton>(form, "removeButton");
    removeButton->setEnabled(false);
    horizontalLayout_2->addWidget(removeButton);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout_2, 4, 0);

    emailLayout = new QGridLayout;
    emailLayout->setObjectName(QStringLiteral("emailLayout"));
    gridLayout->addLayout(emailLayout, 5, 0);
    emailSettingsView = FormBuilder::child<QTableView>(form, "emailSettingsView");
    gridLayout->addWidget(emailSettingsView, 7, 0);
    line = FormBuilder::sunkenLine(form, "line");
    gridLayout->addWidget(line, 8, 0);
    notificationsLabel = FormBuilder::child<QLabel>(form, "notificationsLabel");
    gridLayout->addWidget(notificationsLabel, 9, 0);
    notificationsSettingsView = FormBuilder::child<QTableView>(form, "notificationsSettingsView");
    gridLayout->addWidget(notificationsSettingsView, 10, 0);
    retranslateUi(form);
}

void NotificationsSettingsWidget::retranslateUi(QWidget* form)
{
    auto const tr = [](char const* text) {
        return QCoreApplication::translate("NotificationsSettingsWidget", text);
    };
    form->setWindowTitle(tr("Form"));
    importButton->setText(tr("Import"));
    exportButton->setText(tr("Export"));
    emailLabel->setText(tr("Email"));
    addButton->setText(tr("Add"));
    duplicateButton->setText(tr("Duplicate"));
    removeButton->setText(tr("Remove"));
    notificationsLabel->setText(tr("Notifications"));
}

} // namespace Ui
