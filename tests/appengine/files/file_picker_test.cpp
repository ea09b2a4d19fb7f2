/*
 * Drives the file pickers through real dialogs and checks the path returned, the outcome reported
 * and the path remembered under a settings key. A test usually seeds the key, queues an answer for
 * the next dialog and then calls the picker, which gets that answer while the call is still
 * running. The answer must be queued first, because the picker returns only once its dialog is
 * closed. Where one dialog leads to another, the second answer is queued from inside the first.
 * Files and the home folder are temporary and last for one test.
 */
#include <appengine/files/file_picker.h>

#include "../settings_sandbox.h"

#include <modal_answer.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

// Settings and the user's standard folders in a temporary place; files to
// choose in a folder of their own.
class FilePickerTest : public ::testing::Test
{
protected:
    // The old values are read in the initialiser list, before the body overwrites them. The
    // destructor puts them back in its body, so the environment no longer points into the
    // temporary home when the members are destroyed and that folder is removed.
    FilePickerTest()
        : m_oldHome(qgetenv("HOME"))
        , m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        // On Linux, Qt looks in this folder for the user's own choice of standard folders.
        // Pointing it into the temporary home keeps such a choice from deciding what documents()
        // returns.
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~FilePickerTest() override
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString documents() const
    {
        return QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    }
    QString path(QString const& name) const { return m_files.filePath(name); }
    // Makes an empty file: opening for writing creates it, and the QFile closes it on leaving. An
    // existing file of that name would be truncated. EXPECT is used because ASSERT works only in
    // functions that return void.
    QString makeFile(QString const& name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path(name);
    }
    // Creates missing parents too, and succeeds if the folder is already there.
    QString makeFolder(QString const& name) const
    {
        EXPECT_TRUE(QDir(m_files.path()).mkpath(name));
        return path(name);
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_home;
    QTemporaryDir m_files;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

TEST_F(FilePickerTest, DefaultBrowsePath)
{
    QString const file = makeFile(QStringLiteral("a.hfb"));
    QString const folder = makeFolder(QStringLiteral("folder"));
    struct Case {
        char const* name;
        // Null means that the key is absent, which is a different starting point from a stored
        // path.
        QString remembered;
        bool toFolder;
        bool mustExist;
        QString expected;
    };
    // The flags decide how far a remembered path is trimmed before the documents folder takes
    // over. For gone.hfb, which is not there, no flags hand the path on as it is, mustExist alone
    // falls back to documents, and toFolder with mustExist gives the folder around it, since that
    // exists. For none/gone.hfb that folder is missing as well, so documents is the answer. A
    // remembered path that is already a folder is not cut to its parent.
    Case const cases[] = {
        {"nothing remembered", QString(), false, false, documents()},
        {"nothing remembered, folder", QString(), true, true, documents()},
        {"a file", file, false, false, file},
        {"a file's folder", file, true, false, m_files.path()},
        {"a folder stays", folder, true, true, folder},
        {"a missing file is handed on", path(QStringLiteral("gone.hfb")), false, false, path(QStringLiteral("gone.hfb"))},
        {"a missing file that must exist", path(QStringLiteral("gone.hfb")), false, true, documents()},
        {"the existing folder of a missing file", path(QStringLiteral("gone.hfb")), true, true, m_files.path()},
        {"a missing folder", path(QStringLiteral("none/gone.hfb")), true, true, documents()},
    };
    // If there were no documents folder, the fallback cases would compare with nothing and prove
    // little.
    ASSERT_FALSE(documents().isEmpty());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one key, so it is either removed or overwritten each time; otherwise a
        // case would start from the path of the one before.
        if (c.remembered.isNull())
            QSettings().remove(QStringLiteral("File/Test"));
        else
            m_settings.seed(QStringLiteral("File/Test"), c.remembered);
        EXPECT_EQ(FilePicker::getDefaultBrowsePath(QStringLiteral("File/Test"), c.toFolder, c.mustExist), c.expected);
    }
}

TEST_F(FilePickerTest, FixedPickersUseTheirCaptionFilterAndKey)
{
    using One = std::function<QString(QWidget*, boost::shared_ptr<MountGuard>*)>;
    using Many = std::function<QStringList(QWidget*, boost::shared_ptr<MountGuard>*)>;
    QString const images = QStringLiteral("Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)");
    struct Case {
        char const* caption;
        QString filter;
        char const* key;
        // A case fills either this or the list version below. The other is an empty std::function,
        // which tests as false, and that choice also gives the file mode expected of the dialog.
        One one;
        Many many;
    };
    Case const cases[] = {
        {"Import live control profile", "*.xml", "File/LastLiveControlProfileTemplate", {},
         &FilePicker::browseForLiveControlProfileTemplates},
        {"Select IVRA settings to import", "*.ivra", "File/LastIvraSettings", &FilePicker::browseForIvraSettings, {}},
        {"Select fixture pack", "Fixture Pack (*.qfp *.qfpz)", "File/LastFixturePack",
         &FilePicker::browseForFixturePack, {}},
        {"Select processor firmware", "*.fw", "File/LastProcessorFirmware", &FilePicker::browseForProcessorFirmware,
         {}},
        {"Select an image", images, "File/LastBackgroundFile", &FilePicker::browseForBackgroundImage, {}},
        {"Select images", images, "File/LastImage", {}, &FilePicker::browseForImages},
        {"Select an image", images, "File/LastMaskFile", &FilePicker::browseForMaskImage, {}},
        {"Select an LUT", "LUTs (*.cube)", "File/LastLutFile", &FilePicker::browseForLutFile, {}},
        {"Select a Solvenor profile", "Solvenor profile (*.svp)", "File/LastSolvenorFile",
         &FilePicker::browseForSolvenorProfile, {}},
        {"Import Connection List", "JSON file(*.json)", "File/LastDirectConnectConfig",
         &FilePicker::browseForDirectConnectProfile, {}},
        {"Import notifications settings file", "*.xml", "File/LastNotificationsSettingsFile",
         &FilePicker::browseForNotificationSettingsFile, {}},
        {"Open project", "*.hfb", "File/LastProject",
         [](QWidget* parent, boost::shared_ptr<MountGuard>* guard) {
             return FilePicker::browseForProject(parent, QStringLiteral("Open project"),
                                                 QStringLiteral("File/LastProject"), guard);
         },
         {}},
        {"Open projects", "*.hfb", "File/LastProjects", {},
         [](QWidget* parent, boost::shared_ptr<MountGuard>* guard) {
             return FilePicker::browseForProjects(parent, QStringLiteral("Open projects"),
                                                  QStringLiteral("File/LastProjects"), guard);
         }},
    };
    int index = 0;
    for (Case const& c : cases) {
        // Traced by key and not by caption, because "Select an image" is the caption of both the
        // background and the mask picker.
        SCOPED_TRACE(c.key);
        // Each picker starts at the file it last chose, in a folder of its own.
        QString const folder = makeFolder(QString::number(++index));
        // The first case uses 1/previous.x and 1/chosen.x, the second 2/previous.x and 2/chosen.x.
        // With a folder per case, a picker that read another picker's key would open in the wrong
        // folder and be caught.
        QString const previous = makeFile(QStringLiteral("%1/previous.x").arg(index));
        QString const chosen = makeFile(QStringLiteral("%1/chosen.x").arg(index));
        m_settings.seed(QString::fromLatin1(c.key), previous);

        boost::shared_ptr<MountGuard> guard;
        // The lambda captures by reference, which is fine because it runs inside the picker call
        // below, while folder and chosen are still alive.
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.caption));
            EXPECT_EQ(dialog->nameFilters().value(0), c.filter);
            EXPECT_EQ(dialog->directory().absolutePath(), folder);
            EXPECT_EQ(ModalAnswer::fileNameEdit(dialog)->text(), QStringLiteral("previous.x"));
            EXPECT_EQ(dialog->fileMode(), c.one ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
            ModalAnswer::enter(dialog, chosen);
        });
        if (c.one)
            EXPECT_EQ(c.one(nullptr, &guard), chosen);
        else
            EXPECT_EQ(c.many(nullptr, &guard), QStringList{chosen});
        // The guard goes in empty and must come back empty for a file in the temporary folder.
        EXPECT_FALSE(guard);
        EXPECT_EQ(m_settings.raw(QString::fromLatin1(c.key)).toString(), chosen);
    }
}

TEST_F(FilePickerTest, SeveralFilesRememberTheFirst)
{
    QString const first = makeFile(QStringLiteral("first.xml"));
    QString const second = makeFile(QStringLiteral("second.xml"));
    // The seeded path makes the dialog open in its folder, which is what lets the bare names typed
    // below resolve to the two files.
    m_settings.seed(QStringLiteral("File/Several"), first);
    ModalAnswer::next<QFileDialog>([](QFileDialog* dialog) {
        // Several names go into the name field each in quotes with a space between them. The
        // picker has to return them as full paths in this order, and the key then holds only the
        // first.
        ModalAnswer::enter(dialog, QStringLiteral("\"first.xml\" \"second.xml\""));
    });
    QStringList const chosen = FilePicker::browseForExistingPaths(nullptr, QStringLiteral("Pick"), QStringLiteral("*.xml"),
                                                                  QStringLiteral("File/Several"), nullptr);
    EXPECT_EQ(chosen, (QStringList{first, second}));
    EXPECT_EQ(m_settings.raw(QStringLiteral("File/Several")).toString(), first);
}

TEST_F(FilePickerTest, CancelledOpenDialogsLeaveTheKeyAlone)
{
    m_settings.seed(QStringLiteral("File/Kept"), QStringLiteral("/kept"));
    ModalAnswer::next<QFileDialog>(&ModalAnswer::cancel);
    // A cancelled single or folder picker gives a null string, which is stricter than an empty
    // one; the picker for several files gives an empty list.
    EXPECT_TRUE(FilePicker::browseForExistingPath(nullptr, QStringLiteral("One"), QStringLiteral("*.x"),
                                                  QStringLiteral("File/Kept"), nullptr)
                    .isNull());
    ModalAnswer::next<QFileDialog>(&ModalAnswer::cancel);
    EXPECT_TRUE(FilePicker::browseForExistingPaths(nullptr, QStringLiteral("Many"), QStringLiteral("*.x"),
                                                   QStringLiteral("File/Kept"), nullptr)
                    .isEmpty());
    ModalAnswer::next<QFileDialog>(&ModalAnswer::cancel);
    EXPECT_TRUE(FilePicker::browseForExistingDirectory(nullptr, QStringLiteral("Folder"), QStringLiteral("File/Kept"),
                                                       nullptr)
                    .isNull());
    // One check after the three dialogs is enough: a write to the shared key by any of them would
    // have replaced the seeded text.
    EXPECT_EQ(m_settings.raw(QStringLiteral("File/Kept")).toString(), QStringLiteral("/kept"));
}

TEST_F(FilePickerTest, DirectoryPickerShowsFoldersOnly)
{
    QString const folder = makeFolder(QStringLiteral("chosen"));
    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Folder"));
        EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
        ModalAnswer::enter(dialog, folder);
    });
    EXPECT_EQ(FilePicker::browseForExistingDirectory(nullptr, QStringLiteral("Folder"), QStringLiteral("File/Dir"),
                                                     nullptr),
              folder);
    EXPECT_EQ(m_settings.raw(QStringLiteral("File/Dir")).toString(), folder);
}

// NotAsked means that no message box is expected, so no answer is queued for one.
enum class Overwrite { NotAsked, Overwrite, Cancel };

TEST_F(FilePickerTest, SavePathOutcomes)
{
    struct Case {
        char const* name;
        char const* typed;
        // A file made before the dialog.
        char const* existing;
        Overwrite answer;
        // Null: no path.
        char const* expected;
        FilePicker::Result result;
        // What the key holds afterwards.
        char const* remembered;
    };
    // The typed name is cleaned and given its suffix before the overwrite check. In a:b|c<d>e^f
    // the five characters : | < > ^ each become an underscore, and .hfb is added, giving
    // a_b_c_d_e_f.hfb. The suffix is compared by case, so upper.HFB gets a second one. In the last
    // case x:y becomes x_y.hfb, which exists, so that is the file the question must name. The
    // cases share a folder, so their resulting names have to differ.
    Case const cases[] = {
        {"suffix added", "plain", "", Overwrite::NotAsked, "plain.hfb", FilePicker::PathChosen, "plain.hfb"},
        {"suffix kept once", "once.hfb", "", Overwrite::NotAsked, "once.hfb", FilePicker::PathChosen, "once.hfb"},
        {"suffix case matters", "upper.HFB", "", Overwrite::NotAsked, "upper.HFB.hfb", FilePicker::PathChosen,
         "upper.HFB.hfb"},
        {"another suffix keeps it", "notes.txt", "", Overwrite::NotAsked, "notes.txt.hfb", FilePicker::PathChosen,
         "notes.txt.hfb"},
        {"name cleaned", "a:b|c<d>e^f", "", Overwrite::NotAsked, "a_b_c_d_e_f.hfb", FilePicker::PathChosen,
         "a_b_c_d_e_f.hfb"},
        {"overwritten", "taken", "taken.hfb", Overwrite::Overwrite, "taken.hfb", FilePicker::PathChosen,
         "taken.hfb"},
        {"cleaned name is the one asked about", "x:y", "x_y.hfb", Overwrite::Cancel, nullptr,
         FilePicker::OverwriteDeclined, "x_y.hfb"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const existing = QString::fromLatin1(c.existing);
        if (!existing.isEmpty())
            makeFile(existing);
        // Built from the remembered name and not the expected one, because a declined overwrite
        // returns no path yet still has a file that was asked about and remembered.
        QString const target = path(QString::fromLatin1(c.remembered));

        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            // The dialog's own question has to be off: it would check the name as typed, while the
            // picker asks about the cleaned name with its suffix.
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(dialog->nameFilters().value(0), QStringLiteral("Project (*.hfb)"));
            if (c.answer != Overwrite::NotAsked) {
                // Queued before the file dialog is accepted, because the question comes up after
                // that and before browseForSavePath returns. It uses c and target, which live in
                // the loop body until then.
                ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                    EXPECT_EQ(box->windowTitle(), QStringLiteral("Overwrite Confirmation"));
                    EXPECT_EQ(box->text(), QStringLiteral("%1 already exists.").arg(target));
                    EXPECT_EQ(box->informativeText(), QStringLiteral("Do you want to overwrite it?"));
                    EXPECT_EQ(box->buttons().size(), 2);
                    if (c.answer == Overwrite::Overwrite)
                        ModalAnswer::clickButton(box, QStringLiteral("Overwrite"));
                    else
                        ModalAnswer::click(box, box->button(QMessageBox::Cancel));
                });
            }
            // Typed as a full path, so it doesn't matter that from the second case on the dialog
            // starts from what the previous case left under the key.
            ModalAnswer::enter(dialog, path(QString::fromLatin1(c.typed)));
        });
        // No case expects Cancelled, so a picker that failed to write the result would be noticed.
        FilePicker::Result result = FilePicker::Cancelled;
        QString const chosen = FilePicker::browseForSavePath(nullptr, QStringLiteral("Save"), QStringLiteral("Project"),
                                                             QStringLiteral("hfb"), QString(),
                                                             QStringLiteral("File/LastProject"), nullptr, &result);
        EXPECT_EQ(result, c.result);
        if (c.expected) {
            EXPECT_EQ(chosen, path(QString::fromLatin1(c.expected)));
            // The picker itself neither creates nor deletes: the chosen file is there afterwards
            // exactly when the case made it beforehand.
            EXPECT_EQ(QFileInfo::exists(chosen), !existing.isEmpty())
                << "an existing file stays until the caller has the new one whole beside it";
        } else {
            EXPECT_TRUE(chosen.isNull());
        }
        if (c.answer == Overwrite::Cancel) {
            EXPECT_TRUE(QFileInfo::exists(target)) << "a declined overwrite keeps the file";
        }
        // Holds for the declined case too: the path is remembered even though none is returned.
        EXPECT_EQ(m_settings.raw(QStringLiteral("File/LastProject")).toString(), target);
    }
}

// The confirmed path comes with the file still there: the caller replaces
// it only once the new one is whole.
TEST_F(FilePickerTest, AConfirmedFileStaysWhenTheCallerReplacesIt)
{
    makeFile(QStringLiteral("kept.hfb"));
    QString const target = path(QStringLiteral("kept.hfb"));
    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
        ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::clickButton(box, QStringLiteral("Overwrite")); });
        // Typed without a suffix, so the question and the returned path both depend on .hfb being
        // added first.
        ModalAnswer::enter(dialog, path(QStringLiteral("kept")));
    });
    FilePicker::Result result = FilePicker::Cancelled;
    QString const chosen = FilePicker::browseForSavePath(nullptr, QStringLiteral("Save"), QStringLiteral("Project"),
                                                         QStringLiteral("hfb"), QString(),
                                                         QStringLiteral("File/LastProject"), nullptr, &result);
    EXPECT_EQ(result, FilePicker::PathChosen);
    EXPECT_EQ(chosen, target);
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(FilePickerTest, SaveDialogStartsAtTheDefaultName)
{
    QString const remembered = makeFile(QStringLiteral("old.hfb"));
    struct Case {
        char const* name;
        QString remembered;
        QString defaultName;
        QString folder;
        QString shownName;
    };
    // A default name replaces the file name but keeps the folder: old.hfb remembered and new.hfb
    // given opens the same folder showing new.hfb. If the remembered path is itself a folder, the
    // name goes inside it and not beside it. Without a default name the remembered file is shown.
    Case const cases[] = {
        {"the remembered path itself", remembered, QString(), m_files.path(), QStringLiteral("old.hfb")},
        {"the default name beside the remembered file", remembered, QStringLiteral("new.hfb"), m_files.path(),
         QStringLiteral("new.hfb")},
        {"the default name in the remembered folder", m_files.path(), QStringLiteral("new.hfb"), m_files.path(),
         QStringLiteral("new.hfb")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.seed(QStringLiteral("File/Start"), c.remembered);
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->directory().absolutePath(), c.folder);
            EXPECT_EQ(ModalAnswer::fileNameEdit(dialog)->text(), c.shownName);
            ModalAnswer::cancel(dialog);
        });
        // Starts as the opposite of the expected outcome, so Cancelled must really have been
        // written by the picker.
        FilePicker::Result result = FilePicker::PathChosen;
        EXPECT_TRUE(FilePicker::browseForSavePath(nullptr, QStringLiteral("Save"), QStringLiteral("Project"),
                                                  QStringLiteral("hfb"), c.defaultName, QStringLiteral("File/Start"),
                                                  nullptr, &result)
                        .isNull());
        EXPECT_EQ(result, FilePicker::Cancelled);
        EXPECT_EQ(m_settings.raw(QStringLiteral("File/Start")).toString(), c.remembered);
    }
}

TEST_F(FilePickerTest, CanOverwriteAnswers)
{
    enum Answer { OverwriteButton, SkipButton, CancelButton, Escape };
    struct Case {
        char const* name;
        bool offerSkip;
        Answer answer;
        int expected;
    };
    // The expected numbers are canOverwrite's return values: 0 for overwrite, 1 for skip, 2 for
    // cancel. Closing the box counts as cancel, and it must stay 2 and not become 1 when Skip is
    // offered.
    Case const cases[] = {
        {"overwrite", false, OverwriteButton, 0},
        {"cancel", false, CancelButton, 2},
        {"closed", false, Escape, 2},
        {"skip", true, SkipButton, 1},
        {"overwrite with skip offered", true, OverwriteButton, 0},
        {"cancel with skip offered", true, CancelButton, 2},
        {"closed with skip offered", true, Escape, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            // Overwrite and Cancel are there either way; Skip is the third button and appears only
            // when offered.
            EXPECT_EQ(box->buttons().size(), c.offerSkip ? 3 : 2);
            switch (c.answer) {
            case OverwriteButton:
                return ModalAnswer::clickButton(box, QStringLiteral("Overwrite"));
            case SkipButton:
                return ModalAnswer::clickButton(box, QStringLiteral("Skip"));
            case CancelButton:
                return ModalAnswer::click(box, box->button(QMessageBox::Cancel));
            case Escape:
                // Goes through the keyboard and not a button, to cover the way a message box picks
                // its own answer when it is dismissed.
                return QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        // No file is made for this path; the question is expected to come up without one.
        EXPECT_EQ(FilePicker::canOverwrite(nullptr, QStringLiteral("/x/y.hfb"), c.offerSkip), c.expected);
    }
}

TEST_F(FilePickerTest, ProcessFilterString)
{
    struct Case {
        char const* filter;
        QStringList expected;
    };
    // Only the first filter counts, so what follows ;; is dropped. The patterns are taken from the
    // parentheses at the end of the text: "Outer (a) inner (*.c)" gives *.c from the last pair. If
    // text follows the parentheses, as in "Trailing (*.a) text", the whole filter comes back as a
    // single entry, and so does a bare *.xml. Extra spaces between patterns leave no empty
    // entries, and "Empty ()" gives an empty list.
    Case const cases[] = {
        {"Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)",
         {"*.bmp", "*.gif", "*.jpg", "*.jpeg", "*.png", "*.tif", "*.tiff"}},
        {"Fixture Pack (*.qfp *.qfpz);;All (*)", {"*.qfp", "*.qfpz"}},
        {"*.xml", {"*.xml"}},
        {"*.xml;;*.json", {"*.xml"}},
        {"JSON file(*.json)", {"*.json"}},
        {"Spaced (  *.a   *.b )", {"*.a", "*.b"}},
        {"Outer (a) inner (*.c)", {"*.c"}},
        {"Trailing (*.a) text", {"Trailing (*.a) text"}},
        {"Empty ()", {}},
        {"", {""}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(FilePicker::processFilterString(QString::fromLatin1(c.filter)), c.expected);
    }
}

} // namespace
