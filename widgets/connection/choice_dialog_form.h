#pragma once

#include <QString>

#include <vector>

class QCommandLinkButton;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace Ui {

// The common form of the connection's choice dialogs: a 32-pixel picture
// beside a title and a message, one command-link button a row for each
// choice, and a row with the Cancel button (the default) on the right.
class ChoiceDialog
{
public:
    struct Choice {
        char const* objectName;
        char const* text;
        char const* description;
        char const* icon;
    };
    struct Layout {
        // The dialog's class name: the translation context and object name.
        char const* context;
        int width;
        int height;
        char const* title;
        char const* icon;
        // "label", or "infoLabel" when the form keeps its own message.
        char const* messageObjectName;
        // Whether the message wraps its words.
        bool wrapMessage;
        // The form's own message; null when the dialog sets it.
        char const* formMessage;
        std::vector<Choice> choices;
    };

    void setupUi(QDialog* form, Layout const& layout);
    void retranslateUi(QDialog* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* messageLabel = nullptr;
    std::vector<QCommandLinkButton*> choiceButtons;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    Layout const* m_layout = nullptr;
};

} // namespace Ui
