#pragma once

#include <QFlags>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

// What a model asks the user: a message to acknowledge or a question whose
// answer is the button pressed. The models ask through current() rather
// than open message boxes themselves, so that the widget kit implements the
// boxes (MessageBoxUserPrompts in widgets/dialogs) and the tests answer
// through a fake they install. GUI thread only.
class UserPrompts
{
public:
    // The values of the matching message-box buttons, so that the widget kit
    // passes them through unchanged.
    enum Button : unsigned {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Yes = 0x00004000,
        No = 0x00010000,
        Cancel = 0x00400000,
        // The prompt's own button of the accepting role (acceptText).
        Accept = 0x00000001,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    enum class Icon { None, Information, Warning, Critical, Question };
    // The application's own pictures a prompt may show instead of the icon;
    // the prompts implementation picks the image, so that the models load
    // no picture of the widgets.
    enum class Picture { None, Warning };

    struct Prompt
    {
        Icon icon = Icon::None;
        // A picture shown instead of the icon and the picture (a resource
        // path), when set.
        QString iconPicture;
        QString title;
        QString text;
        QString informativeText;
        // When set, a button of this text and the accepting role comes
        // first, answered as Accept.
        QString acceptText;
        Buttons buttons = Ok;
        Button defaultButton = NoButton;
        // False for the prompts that open over no window.
        bool overWindow = true;
        // A picture of the application's shown instead of the icon, when set
        // (last, so that the prompts listed member by member stay as they are).
        Picture picture = Picture::None;
    };

    // What to do with a file to be written that exists already.
    enum class Clash { Replace, KeepBoth, Skip, Cancel };
    struct ClashAnswer
    {
        Clash choice = Clash::Cancel;
        // The same for the clashes still to come in the batch.
        bool applyToAll = false;
    };

    virtual ~UserPrompts();

    // Shows the prompt until it is answered; the button pressed, Cancel
    // when the prompt was closed without one.
    virtual Button ask(Prompt const& prompt) = 0;
    // Asks what to do with fileName, which exists already.
    virtual ClashAnswer askFileNameClash(QString const& fileName) = 0;
    // Lists the (file name, error text) pairs of a batch's failed files.
    virtual void showFileErrors(std::vector<std::pair<QString, QString>> const& errors) = 0;
    // The window that the models' own dialogs and file choosers open over;
    // may be null.
    virtual QWidget* dialogParent() = 0;

    // The message-box shapes the models use: an acknowledged message with
    // an Ok button, and a question with the given buttons.
    void information(QString const& title, QString const& text);
    void warning(QString const& title, QString const& text);
    void critical(QString const& title, QString const& text);
    Button question(QString const& title, QString const& text, Buttons buttons, Button defaultButton = NoButton);

    // The prompts the models ask through: the installed ones, else the
    // default the widget kit registers when it loads (the message boxes),
    // else prompts that answer Cancel to everything.
    static UserPrompts& current();
    // Installs prompts, as a test does (null restores the default); not
    // owned, they must outlive their installation.
    static void install(UserPrompts* prompts);
    // Registers the default; the widget kit's message boxes do, once.
    static void setDefault(UserPrompts* prompts);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UserPrompts::Buttons)
