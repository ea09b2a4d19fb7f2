/*
 * Builds a choice dialog from a Layout table and keeps a pointer to that table, so that every text
 * can be looked up again when the language changes. setupUi() creates the widgets once and ends
 * with retranslateUi(), which fills in the texts. The buttons are kept in table order, and both
 * the texts and the dialog's result codes depend on that order.
 */
#include "choice_dialog_form.h"

#include <gorvik_gui/dpi.h>

#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace Ui {

void ChoiceDialog::setupUi(QDialog* form, Layout const& layout)
{
    // Stored first because retranslateUi(), called at the end, reads its texts through it. Only
    // the address is kept, so the table has to stay alive as long as the form is used.
    m_layout = &layout;
    form->setObjectName(QLatin1String(layout.context));
    form->resize(layout.width, layout.height);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    iconLabel = new QLabel(form);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setPixmap(Gorvik::getDpiScaledPixmap(QLatin1String(layout.icon), 32));
    // Spans rows 0 and 1, beside both the title and the message.
    gridLayout->addWidget(iconLabel, 0, 0, 2, 1);

    titleLabel = new QLabel(form);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont font = titleLabel->font();
    font.setPixelSize(18);
    titleLabel->setFont(font);
    gridLayout->addWidget(titleLabel, 0, 1);

    messageLabel = new QLabel(form);
    messageLabel->setObjectName(QLatin1String(layout.messageObjectName));
    messageLabel->setWordWrap(layout.wrapMessage);
    gridLayout->addWidget(messageLabel, 1, 1);
    for (QLabel* label : {titleLabel, messageLabel})
        label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);

    // Choices start below the title and message: three of them take rows 2, 3 and 4, and the
    // Cancel row then lands in row 5.
    int row = 2;
    for (Choice const& choice : layout.choices) {
        auto* const button = new QCommandLinkButton(form);
        button->setObjectName(QLatin1String(choice.objectName));
        // The description wraps: the button's height follows its width.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
        policy.setHeightForWidth(true);
        button->setSizePolicy(policy);
        button->setIconSize(QSize(32, 32));
        // A dialog's auto-default button becomes the default when it gets the focus; with this
        // off, Enter stays with Cancel.
        button->setAutoDefault(false);
        button->setIcon(Gorvik::getDpiScaledIcon({QLatin1String(choice.icon)}));
        gridLayout->addWidget(button, row++, 0, 1, 2);
        // Pushed in table order, so choiceButtons[i] matches layout.choices[i].
        choiceButtons.push_back(button);
    }

    // Made without a parent; addLayout() below hands it to the grid.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);
    cancelButton = new QPushButton(form);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setDefault(true);
    horizontalLayout->addWidget(cancelButton);
    gridLayout->addLayout(horizontalLayout, row, 0, 1, 2);

    retranslateUi(form);
}

void ChoiceDialog::retranslateUi(QDialog* form)
{
    char const* const context = m_layout->context;
    QString const title = QCoreApplication::translate(context, m_layout->title);
    form->setWindowTitle(title);
    titleLabel->setText(title);
    // Without a form message the label gets "Information" as a placeholder, which the dialog has
    // to overwrite after each call.
    messageLabel->setText(m_layout->formMessage ? QCoreApplication::translate(context, m_layout->formMessage)
                                                : QCoreApplication::translate(context, "Information"));
    for (std::size_t index = 0; index < choiceButtons.size(); ++index) {
        Choice const& choice = m_layout->choices[index];
        choiceButtons[index]->setText(QCoreApplication::translate(context, choice.text));
        choiceButtons[index]->setDescription(QCoreApplication::translate(context, choice.description));
    }
    cancelButton->setText(QCoreApplication::translate(context, "Cancel"));
}

} // namespace Ui
