/*
 * Runs the model's template import as a user would, by triggering its action and answering the
 * dialogs it opens. Those dialogs block the caller, so the answers are queued on the event loop
 * beforehand: each one arranges for its successor before it closes its dialog, and after the last
 * a watcher looks out for unexpected ones. The outcome is then read from the files in the user
 * folder. A last test covers the message handler that collects texts.
 */
#include "../../appengine/live_controls/template_documents.h"
#include "../../platform_configurations/test_platform_configuration.h"

#include <models/live_control/concatenating_message_handler.h>
#include <models/live_control/live_control_profile_property_model.h>

#include <appengine/live_controls/engine_live_control_template_access.h>
#include <appengine/live_controls/live_control_library.h>

#include <modal_answer.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace LiveControlTemplateImportTestCases {

using TemplateDocuments::control;
using TemplateDocuments::document;
using Answer = std::function<void(QDialog*)>;

// Once the answered dialogs are done: a further dialog fails the test and
// is closed rather than left waiting, until the import has returned.
void refuseFurtherDialogs(std::shared_ptr<bool> const& done)
{
    // A zero timer also fires inside the event loop of a modal dialog, which is what lets the
    // watcher notice one while the import is blocked. It arms itself again until the import has
    // returned or a dialog has turned up.
    QTimer::singleShot(0, [done] {
        if (*done)
            return;
        if (QWidget* const modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog too many: " << modal->metaObject()->className();
            // Without this the import would wait on the dialog for ever and the failure above
            // would never be reported.
            modal->close();
            return;
        }
        refuseFurtherDialogs(done);
    });
}

// Answers the modal dialogs in turn, each answer scheduling the next before
// it closes its own dialog.
void answerInTurn(std::shared_ptr<std::vector<Answer>> const& answers, std::size_t i, std::shared_ptr<bool> const& done)
{
    // The lambda owns its share of the answers and the flag, as it runs after this function has
    // returned. The list must not be empty, because entry i is used without a check.
    ModalAnswer::next<QDialog>([answers, i, done](QDialog* dialog) {
        // Has to precede the answer: closing this dialog lets the import go straight on to the
        // next one, which would then find nobody waiting for it.
        if (i + 1 < answers->size())
            answerInTurn(answers, i + 1, done);
        else
            refuseFurtherDialogs(done);
        (*answers)[i](dialog);
    });
}

// Picks the files of the folder in the import's file dialog.
Answer pick(QString const& folder, QStringList const& names)
{
    // Folder and names are captured by value, since the answer runs long after the caller's
    // temporaries are gone.
    return [folder, names](QDialog* dialog) {
        auto* const files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return ModalAnswer::fail(dialog, "not the file dialog");
        files->setDirectory(folder);
        // The dialog takes several files as quoted names separated by spaces, so a.xml and b.xml
        // are entered as "a.xml" "b.xml". The bare names are resolved against the directory set
        // above.
        ModalAnswer::enter(files, QLatin1Char('"') + names.join(QStringLiteral("\" \"")) + QLatin1Char('"'));
    };
}

// Answers an overwrite question about the file with the button of the text.
Answer overwriteAnswer(QString const& fileName, QString const& button, QStringList* asked)
{
    // The pointer to the list of questions is kept until the answer runs, so the list has to live
    // until the import is over.
    return [fileName, button, asked](QDialog* dialog) {
        auto* const box = qobject_cast<QMessageBox*>(dialog);
        if (!box)
            return ModalAnswer::fail(dialog, "not a message box");
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Overwrite Confirmation"));
        EXPECT_EQ(box->informativeText(), QStringLiteral("Do you want to overwrite it?"));
        *asked << box->text();
        // Cancel is a standard button and is found by its role, while the other answers are found
        // by their text.
        if (button == QStringLiteral("Cancel"))
            return ModalAnswer::click(box, box->button(QMessageBox::Cancel));
        ModalAnswer::clickButton(box, button);
    };
}

// A library over a built-in and a user folder in a temporary folder, whose
// user folder holds "b.xml" (template "Old B"), and three template files
// "a.xml", "b.xml" and "c.xml" (templates "A", "B" and "C") elsewhere, with
// the model whose action imports them.
class LiveControlTemplateImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points Qt's standard locations at test folders for the duration of a test, away from the
        // user's own. TearDown switches it back, as the setting is global to the process.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("builtin"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("user"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("outside"))));
        // This file is what makes the import of b.xml a duplicate; a.xml and c.xml have no
        // counterpart unless a test adds one.
        write(QStringLiteral("user/b.xml"), QStringLiteral("Old B"));
        for (QString const& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            write(QStringLiteral("outside/%1.xml").arg(name), name.toUpper());
        m_library = std::make_unique<LiveControlLibrary>(path(QStringLiteral("builtin")), path(QStringLiteral("user")));
        m_library->load();
        m_access = std::make_unique<EngineLiveControlTemplateAccess>(m_library.get());
        LiveControlTemplateAccess::install(m_access.get());
        m_configuration = std::make_unique<TestConfiguration>(Platform::W6, true);
        // No project is opened, since the tests use nothing of the model but its import action.
        m_model = std::make_unique<LiveControlProfilePropertyModel>(*m_configuration, nullptr);
    }
    void TearDown() override
    {
        m_model.reset();
        m_configuration.reset();
        m_access.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    QString path(QString const& relative) const { return m_root.filePath(relative); }
    void write(QString const& relative, QString const& templateName, QByteArray const& bytes = QByteArray())
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Null bytes mean that a proper document is wanted under the template name; anything else
        // is written as it stands and the name is ignored. The file is flushed and closed when the
        // function returns.
        file.write(bytes.isNull() ? document(control(QStringLiteral("Red Gain")), templateName) : bytes);
    }
    // The template name in the user folder's file, empty when there is none.
    QString userTemplate(QString const& fileName) const
    {
        QFile file(path(QStringLiteral("user/") + fileName));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        QString const text = QString::fromUtf8(file.readAll());
        // 6 is the length of the opening tag. In "<Name>Old B</Name>" the start lands on the O and
        // the distance to the closing tag is 5, which gives "Old B".
        int const start = text.indexOf(QStringLiteral("<Name>")) + 6;
        return text.mid(start, text.indexOf(QStringLiteral("</Name>")) - start);
    }

    // Triggers the import action with the dialogs answered in turn; fails
    // for an answer left over or a dialog more than answered.
    void import(std::vector<Answer> answers)
    {
        // Shared with the watcher, whose timer may still be pending when this function returns.
        auto const done = std::make_shared<bool>(false);
        answerInTurn(std::make_shared<std::vector<Answer>>(std::move(answers)), 0, done);
        // Returns only after the import has run its dialogs, so the answers must have been queued
        // before.
        m_model->action(0)->trigger();
        *done = true;
        // Runs the event loop on after the import, so that the watcher sees the flag and stops,
        // and pending timers do not spill over into the next test.
        for (int pass = 0; pass < 1100; ++pass)
            QApplication::processEvents();
    }

    QTemporaryDir m_root;
    std::unique_ptr<LiveControlLibrary> m_library;
    std::unique_ptr<EngineLiveControlTemplateAccess> m_access;
    std::unique_ptr<TestConfiguration> m_configuration;
    std::unique_ptr<LiveControlProfilePropertyModel> m_model;
};

TEST_F(LiveControlTemplateImportTest, SkippingADuplicateImportsTheOthers)
{
    QStringList asked;
    import({pick(path(QStringLiteral("outside")), {"a.xml", "b.xml", "c.xml"}),
            overwriteAnswer(QStringLiteral("b.xml"), QStringLiteral("Skip"), &asked)});
    // One question only: just b.xml exists in the user folder.
    EXPECT_EQ(asked, QStringList{QStringLiteral("b.xml already exists.")});
    EXPECT_EQ(userTemplate(QStringLiteral("a.xml")), QStringLiteral("A"));
    EXPECT_EQ(userTemplate(QStringLiteral("b.xml")), QStringLiteral("Old B"));
    EXPECT_EQ(userTemplate(QStringLiteral("c.xml")), QStringLiteral("C"));
}

TEST_F(LiveControlTemplateImportTest, SkippingTheLastFileImportsTheOthers)
{
    // Written after the library was loaded, yet the import is expected to ask about it. Skipping
    // at the very end must not drop the files accepted before it.
    write(QStringLiteral("user/c.xml"), QStringLiteral("Old C"));
    QStringList asked;
    import({pick(path(QStringLiteral("outside")), {"a.xml", "b.xml", "c.xml"}),
            overwriteAnswer(QStringLiteral("b.xml"), QStringLiteral("Overwrite"), &asked),
            overwriteAnswer(QStringLiteral("c.xml"), QStringLiteral("Skip"), &asked)});
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(userTemplate(QStringLiteral("a.xml")), QStringLiteral("A"));
    EXPECT_EQ(userTemplate(QStringLiteral("b.xml")), QStringLiteral("B"));
    EXPECT_EQ(userTemplate(QStringLiteral("c.xml")), QStringLiteral("Old C"));
}

TEST_F(LiveControlTemplateImportTest, CancelAbandonsTheWholeImport)
{
    // With b.xml from the setup, all three files now exist, so the cancel comes after two
    // overwrites were already agreed to.
    write(QStringLiteral("user/a.xml"), QStringLiteral("Old A"));
    write(QStringLiteral("user/c.xml"), QStringLiteral("Old C"));
    QStringList asked;
    import({pick(path(QStringLiteral("outside")), {"a.xml", "b.xml", "c.xml"}),
            overwriteAnswer(QStringLiteral("a.xml"), QStringLiteral("Overwrite"), &asked),
            overwriteAnswer(QStringLiteral("b.xml"), QStringLiteral("Overwrite"), &asked),
            overwriteAnswer(QStringLiteral("c.xml"), QStringLiteral("Cancel"), &asked)});
    EXPECT_EQ(asked.size(), 3);
    // Still the old content in spite of the answer Overwrite, so no file may be copied before the
    // last question is answered.
    EXPECT_EQ(userTemplate(QStringLiteral("a.xml")), QStringLiteral("Old A"));
    EXPECT_EQ(userTemplate(QStringLiteral("b.xml")), QStringLiteral("Old B"));
    EXPECT_EQ(userTemplate(QStringLiteral("c.xml")), QStringLiteral("Old C"));
}

TEST_F(LiveControlTemplateImportTest, SkippingEveryFileImportsNothingAndShowsNoBox)
{
    QStringList asked;
    import({pick(path(QStringLiteral("outside")), {"b.xml"}),
            overwriteAnswer(QStringLiteral("b.xml"), QStringLiteral("Skip"), &asked)});
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(userTemplate(QStringLiteral("b.xml")), QStringLiteral("Old B"));
    // The folder holds nothing new either. A closing message box would have been reported by the
    // watcher, as only two dialogs are answered.
    EXPECT_EQ(QDir(path(QStringLiteral("user"))).entryList(QDir::Files), QStringList{QStringLiteral("b.xml")});
}

TEST_F(LiveControlTemplateImportTest, FailuresAreShownTogetherInOneBox)
{
    // The root element is never closed, so this is not well-formed XML and its import has to fail.
    write(QStringLiteral("outside/broken.xml"), QString(), QByteArray("<LiveControlProfile>"));
    QString title;
    QString text;
    import({pick(path(QStringLiteral("outside")), {"a.xml", "broken.xml"}), [&](QDialog* dialog) {
                auto* const box = qobject_cast<QMessageBox*>(dialog);
                if (!box)
                    return ModalAnswer::fail(dialog, "not a message box");
                title = box->windowTitle();
                // Copied out here, while the box is open, because the checks run after the import
                // has returned.
                text = box->text();
                ModalAnswer::click(box, box->button(QMessageBox::Ok));
            }});
    EXPECT_EQ(title, QStringLiteral("Import Control Profiles"));
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(text.count(QLatin1Char('\n')), 0) << "one failure, one line";
    // The failure of one file does not hold back the others, and the broken one leaves nothing
    // behind in the user folder.
    EXPECT_EQ(userTemplate(QStringLiteral("a.xml")), QStringLiteral("A"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("user/broken.xml"))));
}

TEST_F(LiveControlTemplateImportTest, CancellingTheFileDialogDoesNothing)
{
    import({[](QDialog* dialog) { ModalAnswer::cancel(qobject_cast<QFileDialog*>(dialog)); }});
    // Only the file from the setup is there, so nothing was copied.
    EXPECT_EQ(QDir(path(QStringLiteral("user"))).entryList(QDir::Files), QStringList{QStringLiteral("b.xml")});
}

TEST(ConcatenatingMessageHandlerTest, CollectsTextsAndDropsCaptions)
{
    ConcatenatingMessageHandler handler;
    EXPECT_TRUE(handler.messages().isEmpty());
    handler.handleStringMessage(QStringLiteral("Failed to import a.xml"));
    // Only the second argument is kept. Both kinds of message end up in one list, in the order of
    // their arrival.
    handler.handleCaptionedMessage(QStringLiteral("Caption"), QStringLiteral("Bad size"));
    EXPECT_EQ(handler.messages(), (QStringList{QStringLiteral("Failed to import a.xml"), QStringLiteral("Bad size")}));
}

} // namespace LiveControlTemplateImportTestCases
