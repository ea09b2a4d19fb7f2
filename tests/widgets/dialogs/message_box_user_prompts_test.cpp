/*
 * Checks that prompts asked through MessageBoxUserPrompts appear as a QMessageBox with the texts,
 * icon, buttons and parent they describe, and that the clicked button comes back as the result.
 * Asking blocks while the box is open, so an answer is queued first; that lambda copies what the
 * box shows and then clicks. The comparisons run once the call has returned. The last test covers
 * which prompts are current by default and while a fake exists.
 */
#include <widgets/dialogs/message_box_user_prompts.h>

#include <fake_user_prompts.h>
#include <modal_answer.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <memory>

namespace MessageBoxUserPromptsTestCases {

using Button = UserPrompts::Button;

// What a shown box held, read before it is answered.
struct Shown
{
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QWidget* parent = nullptr;
};

TEST(MessageBoxUserPromptsTest, EachPromptIsABoxOfItsTextsAndButtonsAnsweredByTheButtonClicked)
{
    QWidget window;
    window.show();
    struct Case {
        char const* name;
        UserPrompts::Prompt prompt;
        char const* click;
        Button expected;
        QStringList buttons;
        QMessageBox::Icon icon;
        bool overWindow;
        char const* defaultButton;
    };
    // Leaves overWindow unset, so its cases also show that a box goes over the window unless told
    // otherwise.
    UserPrompts::Prompt question;
    question.icon = UserPrompts::Icon::Question;
    question.title = QStringLiteral("Frame Store");
    question.text = QStringLiteral("Remove?");
    question.buttons = UserPrompts::Yes | UserPrompts::No;
    UserPrompts::Prompt accepting;
    // The path leads to no picture, and the box must open all the same, with no icon.
    accepting.iconPicture = QStringLiteral(":/no/such/picture.png");
    accepting.text = QStringLiteral("Redundant processor detected.");
    accepting.informativeText = QStringLiteral("Please disconnect it first.");
    // acceptText adds a button beyond those named in buttons, and clicking it comes back as
    // Accept.
    accepting.acceptText = QStringLiteral("Disable Anyway");
    accepting.buttons = UserPrompts::Cancel;
    UserPrompts::Prompt windowless;
    windowless.text = QStringLiteral("Only the first 2 will be added.");
    windowless.buttons = UserPrompts::Ok | UserPrompts::Cancel;
    windowless.defaultButton = UserPrompts::Cancel;
    // Leaves the box without a parent, although the window is active at that moment.
    windowless.overWindow = false;
    // The expected buttons are listed in sorted order to match the sort in the lambda. The texts
    // keep their mnemonic mark where the box has one, such as &Yes.
    Case const cases[] = {
        {"question, yes", question, "&Yes", UserPrompts::Yes, {"&No", "&Yes"}, QMessageBox::Question, true, ""},
        {"question, no", question, "&No", UserPrompts::No, {"&No", "&Yes"}, QMessageBox::Question, true, ""},
        {"own button", accepting, "Disable Anyway", UserPrompts::Accept, {"Cancel", "Disable Anyway"},
         QMessageBox::NoIcon, true, ""},
        {"own box, cancel", accepting, "Cancel", UserPrompts::Cancel, {"Cancel", "Disable Anyway"},
         QMessageBox::NoIcon, true, ""},
        {"over no window", windowless, "OK", UserPrompts::Ok, {"Cancel", "OK"}, QMessageBox::NoIcon, false, "Cancel"},
    };
    // The prompts are never told about the window, so a box that has it as parent must have found
    // it through the application. That is why each round waits until the window is active before
    // asking.
    MessageBoxUserPrompts prompts;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is active again once the last box has gone.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto shown = std::make_shared<Shown>();
        ModalAnswer::next<QMessageBox>([shown, &c](QMessageBox* box) {
            shown->title = box->windowTitle();
            shown->text = box->text();
            shown->informativeText = box->informativeText();
            shown->icon = box->icon();
            for (QAbstractButton* const b : box->buttons())
                shown->buttons.append(b->text());
            shown->buttons.sort();
            shown->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            shown->parent = box->parentWidget();
            ModalAnswer::clickButton(box, QString::fromLatin1(c.click));
        });
        EXPECT_EQ(prompts.ask(c.prompt), c.expected);
        EXPECT_EQ(shown->title, c.prompt.title);
        EXPECT_EQ(shown->text, c.prompt.text);
        EXPECT_EQ(shown->informativeText, c.prompt.informativeText);
        EXPECT_EQ(shown->buttons, c.buttons);
        EXPECT_EQ(shown->icon, c.icon);
        EXPECT_EQ(shown->parent, c.overWindow ? &window : nullptr);
        if (*c.defaultButton) {
            EXPECT_EQ(shown->defaultButton, QString::fromLatin1(c.defaultButton));
        }
    }
}

TEST(MessageBoxUserPromptsTest, TheMessageShapesShowTheirIconAndAnOkButton)
{
    struct Case {
        char const* name;
        // A member of the UserPrompts base, called below on the box implementation, so that one
        // loop covers all three shapes.
        void (UserPrompts::*show)(QString const&, QString const&);
        QMessageBox::Icon icon;
    };
    Case const cases[] = {
        {"information", &UserPrompts::information, QMessageBox::Information},
        {"warning", &UserPrompts::warning, QMessageBox::Warning},
        {"critical", &UserPrompts::critical, QMessageBox::Critical},
    };
    MessageBoxUserPrompts prompts;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString shown;
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            for (QAbstractButton* const b : box->buttons())
                buttons.append(b->text());
            ModalAnswer::clickButton(box, QStringLiteral("OK"));
        });
        (prompts.*c.show)(QStringLiteral("Load error"), QStringLiteral("Can't open image"));
        EXPECT_EQ(shown, QStringLiteral("Load error|Can't open image"));
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    }
}

TEST(MessageBoxUserPromptsTest, ThePictureNamedByKindIsTheStylesPictureOfThatPath)
{
    // The models name the warning picture by kind; the box shows the same
    // image as a prompt naming the style's picture by its path.
    auto shownPicture = [](UserPrompts::Prompt const& prompt) {
        QImage picture;
        ModalAnswer::next<QMessageBox>([&picture](QMessageBox* box) {
            picture = box->iconPixmap().toImage();
            ModalAnswer::clickButton(box, QStringLiteral("OK"));
        });
        MessageBoxUserPrompts prompts;
        EXPECT_EQ(prompts.ask(prompt), UserPrompts::Ok);
        return picture;
    };
    // Names no buttons, yet the box has an OK that comes back as UserPrompts::Ok.
    UserPrompts::Prompt byKind;
    byKind.text = QStringLiteral("Selected image is larger than the current canvas size.");
    byKind.picture = UserPrompts::Picture::Warning;
    UserPrompts::Prompt byPath = byKind;
    // Cleared so that the path alone chooses the picture; otherwise both prompts would name it by
    // kind and the comparison would show nothing.
    byPath.picture = UserPrompts::Picture::None;
    byPath.iconPicture = QStringLiteral(":/icons/warning_32x32.png");
    QImage const kindPicture = shownPicture(byKind);
    // Two boxes without a picture would compare equal, so the first must be seen to hold one.
    ASSERT_FALSE(kindPicture.isNull());
    EXPECT_EQ(kindPicture, shownPicture(byPath));
}

TEST(MessageBoxUserPromptsTest, TheBoxesAreTheDefaultUntilOtherPromptsAreInstalled)
{
    // current() hands out the base type; the cast gives null unless the object really is the box
    // implementation.
    EXPECT_NE(dynamic_cast<MessageBoxUserPrompts*>(&UserPrompts::current()), nullptr);
    {
        // The fake becomes current by being constructed and gives way again when destroyed, so the
        // end of this scope brings the boxes back.
        FakeUserPrompts fake;
        EXPECT_EQ(&UserPrompts::current(), &fake);
    }
    EXPECT_NE(dynamic_cast<MessageBoxUserPrompts*>(&UserPrompts::current()), nullptr);
}

} // namespace MessageBoxUserPromptsTestCases
