/*
 * Turns the abstract prompts into modal dialogs that live on the stack and translates what the
 * user pressed back into the prompt types. Each call builds its dialog, blocks in exec() and then
 * reads the answer from the dialog, so nothing is kept between calls.
 */
#include "message_box_user_prompts.h"

#include "error_dialog.h"
#include "file_name_clash_dialog.h"

#include <gorvik_gui/dpi.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace MessageBoxUserPromptsParts {

// The switch has no default, so a compiler can report an icon added later; None leaves the switch
// and becomes NoIcon.
QMessageBox::Icon boxIcon(UserPrompts::Icon icon)
{
    switch (icon) {
    case UserPrompts::Icon::Information:
        return QMessageBox::Information;
    case UserPrompts::Icon::Warning:
        return QMessageBox::Warning;
    case UserPrompts::Icon::Critical:
        return QMessageBox::Critical;
    case UserPrompts::Icon::Question:
        return QMessageBox::Question;
    case UserPrompts::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The style's pictures (widgets_style, which this library links so that
// they are compiled in wherever the boxes are).
QString picturePath(UserPrompts::Picture picture)
{
    switch (picture) {
    case UserPrompts::Picture::Warning:
        return QStringLiteral(":/icons/warning_32x32.png");
    case UserPrompts::Picture::None:
        break;
    }
    return QString();
}

} // namespace MessageBoxUserPromptsParts

// ask() casts button values between the two enums in both directions, which is correct only while
// the numbers agree. A button newly offered by UserPrompts needs its own line here.
static_assert(unsigned(UserPrompts::Ok) == unsigned(QMessageBox::Ok));
static_assert(unsigned(UserPrompts::Yes) == unsigned(QMessageBox::Yes));
static_assert(unsigned(UserPrompts::No) == unsigned(QMessageBox::No));
static_assert(unsigned(UserPrompts::Cancel) == unsigned(QMessageBox::Cancel));

UserPrompts::Button MessageBoxUserPrompts::ask(Prompt const& prompt)
{
    QMessageBox box(prompt.overWindow ? dialogParent() : nullptr);
    box.setWindowTitle(prompt.title);
    // An explicit iconPicture wins over the picture enum, and either of them wins over the
    // standard icon, which is used only when no path results.
    QString const picture =
        prompt.iconPicture.isEmpty() ? MessageBoxUserPromptsParts::picturePath(prompt.picture) : prompt.iconPicture;
    if (!picture.isEmpty())
        box.setIconPixmap(Gorvik::getDpiScaledPixmap(picture, 32));
    else if (prompt.icon != Icon::None)
        box.setIcon(MessageBoxUserPromptsParts::boxIcon(prompt.icon));
    box.setText(prompt.text);
    if (!prompt.informativeText.isEmpty())
        box.setInformativeText(prompt.informativeText);
    QPushButton* const accept =
        prompt.acceptText.isEmpty() ? nullptr : box.addButton(prompt.acceptText, QMessageBox::AcceptRole);
    // In the order of the values, as the message box's own functions add them.
    for (unsigned mask = QMessageBox::FirstButton; mask <= QMessageBox::LastButton; mask <<= 1) {
        if (prompt.buttons.testFlag(Button(mask)))
            box.addButton(QMessageBox::StandardButton(mask));
    }
    // Looks the button up among those already in the box, so it must follow the loop that adds
    // them.
    if (prompt.defaultButton != NoButton)
        box.setDefaultButton(QMessageBox::StandardButton(prompt.defaultButton));
    int const result = box.exec();
    QAbstractButton* const clicked = box.clickedButton();
    // The accept button has a text of its own and no standard value, so it is recognised by its
    // pointer; another button is converted through standardButton().
    if (accept)
        return clicked == accept ? Accept : Button(box.standardButton(clicked));
    if (result == -1)
        return Cancel;
    return Button(box.standardButton(clicked));
}

// Both the choice and the tick are read after exec() has returned, while the dialog still exists.
// A value other than the three named ones counts as Cancel, and the tick is passed on whatever the
// choice was.
UserPrompts::ClashAnswer MessageBoxUserPrompts::askFileNameClash(QString const& fileName)
{
    FileNameClashDialog dialog(fileName);
    dialog.exec();
    ClashAnswer answer;
    switch (dialog.choice()) {
    case FileNameClashDialog::Replace:
        answer.choice = Clash::Replace;
        break;
    case FileNameClashDialog::KeepBoth:
        answer.choice = Clash::KeepBoth;
        break;
    case FileNameClashDialog::Skip:
        answer.choice = Clash::Skip;
        break;
    default:
        answer.choice = Clash::Cancel;
        break;
    }
    answer.applyToAll = dialog.getDoNotOpenDialogFlag();
    return answer;
}

void MessageBoxUserPrompts::showFileErrors(std::vector<std::pair<QString, QString>> const& errors)
{
    ErrorDialog dialog(errors);
    dialog.exec();
}

QWidget* MessageBoxUserPrompts::dialogParent()
{
    return QApplication::activeWindow();
}
