/*
 * Tests the library of control profile templates as an item model filled from XML files in a
 * built-in folder and a user folder. The fixture gives each test fresh temporary folders; a test
 * writes template files there, builds the library with make() and calls load() when it needs the
 * files read. Results are compared mainly through rows(), which flattens the model into one
 * string, and through the messages gathered by a collecting handler. Files to be imported or
 * parsed directly are kept in a third folder that the library does not scan.
 */
#include "template_documents.h"

#include <appengine/live_controls/live_control_library.h>

#include <os/message_handler.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace LiveControlLibraryTestCases {

using TemplateDocuments::control;
using TemplateDocuments::document;

namespace {

// Keeps messages in order of arrival, so a test can check both their text and their number. A
// captioned message is stored as caption, colon and text, so it cannot pass for a plain one in the
// exact comparisons.
class CollectingHandler : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override { messages << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        messages << caption + QLatin1Char(':') + text;
    }
    QStringList messages;
};

// Creates the parent folders first, so tests can name nested paths directly. A failed ASSERT
// leaves only this helper: the test is marked as failed but goes on running.
void writeFile(QString const& path, QByteArray const& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The display texts of the rows, joined by "|".
QString rows(LiveControlLibrary const& library)
{
    QStringList texts;
    for (int row = 0; row < library.rowCount(); ++row)
        texts << library.data(library.index(row), Qt::DisplayRole).toString();
    return texts.join(QLatin1Char('|'));
}

// The built-in folder has a temporary directory of its own, while the user and outside folders are
// subfolders of a second one. Neither subfolder exists until a test writes into it or the library
// creates it.
class LiveControlLibraryTest : public ::testing::Test
{
protected:
    QString builtIn(QString const& name) const { return m_builtIn.filePath(name); }
    QString user(QString const& name) const { return m_root.filePath(QStringLiteral("user/") + name); }
    QString outside(QString const& name) const { return m_root.filePath(QStringLiteral("outside/") + name); }

    // Builds the library without loading it, so a test can attach signal spies before the first
    // load. The model tester listens to the model from here on and aborts the run as soon as the
    // model breaks the item model rules, for instance with wrong row signals.
    LiveControlLibrary& make()
    {
        m_library = std::make_unique<LiveControlLibrary>(m_builtIn.path(), m_root.filePath(QStringLiteral("user")));
        m_tester = std::make_unique<QAbstractItemModelTester>(m_library.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        return *m_library;
    }

    QTemporaryDir m_builtIn;
    QTemporaryDir m_root;
    std::unique_ptr<LiveControlLibrary> m_library;
    // Declared after the library so that it is destroyed first, while the model it watches still
    // exists.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(LiveControlLibraryTest, EveryFailureNamesTheFileAndTheCause)
{
    QString const red = control("Red Gain");
    struct Case {
        char const* file;
        QByteArray bytes;
        QString cause;
    };
    // Several inputs sit just past a limit. 4294967296 is one more than an unsigned 32-bit number
    // can hold, and -32769 and 32768 lie one outside the signed 16-bit range. In too_many.xml, 257
    // instances of a 16-bit control need two 8-bit channels each, which makes 514 and exceeds 512.
    // The attribute case writes Count but expects count, as names are reported in lower case.
    Case const cases[] = {
        {"instances_word.xml", document("<Group instances=\"many\">" + red + "</Group>"), "Bad instances value"},
        {"instances_negative.xml", document("<Group instances=\"-1\">" + red + "</Group>"), "Bad instances value"},
        {"instances_too_big.xml", document("<Group instances=\"4294967296\">" + red + "</Group>"),
         "Bad instances value"},
        {"attribute.xml", document("<VideoInput Count=\"2\">" + control("Hue") + "</VideoInput>"),
         "Unexpected attribute: count"},
        {"no_type.xml", document("<LiveControl><Size>8</Size></LiveControl>"), "Missing type"},
        {"bad_type.xml", document(control("red gain")), "Bad type: red gain"},
        {"hue_in_group.xml", document("<Group>" + control("Hue") + "</Group>"), "Hue is not a valid Group property"},
        {"freeze_in_input.xml", document("<VideoInput>" + control("Freeze") + "</VideoInput>"),
         "Freeze is not a valid Video Input property"},
        {"offset_global.xml", document(control("X Offset")), "X Offset is not a valid Global property"},
        {"twice_in_group.xml", document("<Group>" + red + red + "</Group>"),
         "Red Gain is already assigned to a channel in this subset"},
        {"twice_global.xml", document(control("Freeze") + control("Freeze")),
         "Freeze is already assigned to a channel"},
        {"size_word.xml", document(control("Freeze", "<Size>eight</Size>")), "Bad size"},
        {"size_12.xml", document(control("Freeze", "<Size>12</Size>")), "Size must be 8 or 16 bits"},
        {"byte_order.xml", document(control("Freeze", "<ByteOrder>big-endian</ByteOrder>")), "Bad byte order"},
        {"min_word.xml", document(control("Freeze", "<Min>low</Min>")), "Bad min"},
        {"min_below.xml", document(control("Freeze", "<Min>-32769</Min>")), "Bad min"},
        {"max_above.xml", document(control("Freeze", "<Max>32768</Max>")), "Bad max"},
        {"max_fraction.xml", document(control("Freeze", "<Max>1.5</Max>")), "Bad max"},
        {"no_name.xml", document(control("Freeze"), QString()), "Name is missing"},
        {"no_controls.xml", document(QString()), "No controls were found"},
        {"too_many.xml", document("<Group instances=\"257\">" + control("Red Gain", "<Size>16</Size>") + "</Group>"),
         "The channel count is greater than 512"},
        {"element_in_text.xml", document(control("Freeze", "<Min><b/></Min>")), "Expected character data."},
        {"truncated.xml", document(control("Freeze")).left(120), "Premature end of document."},
        {"empty.xml", QByteArray(), "Error near line 1: Premature end of document."},
        {"not_xml.xml", QByteArray("\x01\x02 binary", 9), "Error near line 1: "},
    };
    LiveControlLibrary& library = make();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        QString const path = outside(QString::fromLatin1(c.file));
        writeFile(path, c.bytes);
        CollectingHandler handler;
        EXPECT_FALSE(library.loadProfileTemplate(path, false, true, &handler).isValid());
        // Has to be an ASSERT, because the checks below read the first message.
        ASSERT_EQ(handler.messages.size(), 1);
        QString const expected = QStringLiteral("Error parsing control profile definition %1: %2")
                                     .arg(QString::fromLatin1(c.file), c.cause);
        // The reader's own texts after the head's prefix are its business.
        if (c.cause.endsWith(QLatin1String(": "))) {
            EXPECT_TRUE(handler.messages[0].startsWith(expected)) << handler.messages[0].toStdString();
        } else {
            EXPECT_EQ(handler.messages[0], expected);
        }
    }
    // None of the failed files added a row; only the None row is there.
    EXPECT_EQ(library.rowCount(), 1);
    // A file that does not open gives no message.
    CollectingHandler handler;
    EXPECT_FALSE(library.loadProfileTemplate(outside("missing.xml"), false, true, &handler).isValid());
    EXPECT_TRUE(handler.messages.isEmpty());
}

// Built-in rows come first, ordered by path, so a/nested.XML precedes b.xml; the user's rows
// follow and carry a star. The suffix matches in either case and subfolders are searched, while
// the .bak file, the hidden file and the file with an unknown control type give no row.
TEST_F(LiveControlLibraryTest, LoadsTemplateFilesOfBothFoldersInNameOrder)
{
    writeFile(builtIn("b.xml"), document(control("Freeze"), "Beta"));
    writeFile(builtIn("a/nested.XML"), document(control("Freeze"), "Nested"));
    writeFile(builtIn("c.xml"), document(control("Freeze"), "Shared"));
    writeFile(builtIn("d.xml.bak"), document(control("Freeze"), "Backup"));
    writeFile(builtIn(".hidden.xml"), document(control("Freeze"), "Hidden"));
    writeFile(builtIn("broken.xml"), document(control("Nonsense"), "Broken"));
    // The user's own file of a built-in name takes the built-in row.
    writeFile(user("deep/er/shared.xml"), document(control("Blackout") + control("Freeze"), "Shared"));
    writeFile(user("mine.xml"), document(control("Freeze"), "Mine"));

    LiveControlLibrary& library = make();
    QSignalSpy changed(&library, &QAbstractItemModel::dataChanged);
    library.load();
    EXPECT_EQ(rows(library), QStringLiteral("None|Nested|Beta|Shared*|Mine*"));
    // The user's Shared overwrites row 3 in place, so the model reports one data change instead of
    // a removal and an insertion.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 3);

    QModelIndex const shared = library.nameToIndex(QStringLiteral("Shared"));
    EXPECT_EQ(shared.row(), 3);
    EXPECT_EQ(library.data(shared, LiveControlLibrary::nameRole).toString(), QStringLiteral("Shared"));
    EXPECT_EQ(library.source(shared), LiveControlLibrary::User);
    ASSERT_NE(library.getProfileTemplate(shared), nullptr);
    // The user's file has two controls and the built-in one has one, so the count proves which of
    // them is in the row.
    EXPECT_EQ(library.getProfileTemplate(shared)->count(), 2u);
    EXPECT_FALSE(library.data(shared, Qt::DecorationRole).isValid());
}

TEST_F(LiveControlLibraryTest, LoadMakesAMissingUserFolder)
{
    LiveControlLibrary& library = make();
    library.load();
    EXPECT_TRUE(QDir(user(QString())).exists());
    EXPECT_EQ(rows(library), QStringLiteral("None"));
    EXPECT_EQ(library.data(library.index(0), LiveControlLibrary::nameRole).toString(), QStringLiteral("None"));
}

TEST_F(LiveControlLibraryTest, NamesAndRowsLookUp)
{
    writeFile(builtIn("a.xml"), document(control("Freeze"), "Alpha"));
    LiveControlLibrary& library = make();
    library.load();
    // An empty name leads to the None row, whereas an unknown name gives an invalid index.
    EXPECT_EQ(library.nameToIndex(QString()).row(), 0);
    EXPECT_EQ(library.nameToIndex(QStringLiteral("Alpha")).row(), 1);
    // Names compare exactly.
    EXPECT_FALSE(library.nameToIndex(QStringLiteral("alpha")).isValid());
    // The None row is a valid row without a template, so callers must expect a null pointer even
    // for a valid index.
    EXPECT_EQ(library.getProfileTemplate(library.index(0)), nullptr);
    EXPECT_EQ(library.getProfileTemplate(QModelIndex()), nullptr);
    // With two rows, index 2 is just past the end and yields no data.
    EXPECT_FALSE(library.data(library.index(2), Qt::DisplayRole).isValid());
    EXPECT_EQ(library.getLibraryPath(QStringLiteral("x.xml")), user("x.xml"));
    EXPECT_FALSE(library.hasProfileTemplate(QStringLiteral("x.xml")));
    // An empty file is enough here: the check looks for the file name in the user folder and does
    // not need a template that parses.
    writeFile(user("x.xml"), QByteArray());
    EXPECT_TRUE(library.hasProfileTemplate(QStringLiteral("x.xml")));
}

TEST_F(LiveControlLibraryTest, ExternalTemplatesComeAndGoWithTheProject)
{
    writeFile(builtIn("a.xml"), document(control("Freeze"), "Alpha"));
    LiveControlLibrary& library = make();
    library.load();
    LiveControlProfileTemplate project;
    project.setName(QStringLiteral("Alpha"));
    // The name is already taken by a built-in template, so the project's one is ignored. The
    // source stays BuiltIn, and the count of 1 shows that the empty project template has not
    // replaced the contents.
    library.addExternalProfileTemplate(project);
    EXPECT_EQ(library.source(library.nameToIndex(QStringLiteral("Alpha"))), LiveControlLibrary::BuiltIn);
    EXPECT_EQ(library.getProfileTemplate(library.index(1))->count(), 1u);

    QSignalSpy inserted(&library, &QAbstractItemModel::rowsInserted);
    project.setName(QStringLiteral("Project"));
    library.addExternalProfileTemplate(project);
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row: 2, directly after None and Alpha.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(rows(library), QStringLiteral("None|Alpha|Project"));

    QSignalSpy reset(&library, &QAbstractItemModel::modelReset);
    // Removal is announced as a model reset, so indexes held from before it are no longer valid.
    library.removeExternalProfileTemplates();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(rows(library), QStringLiteral("None|Alpha"));

    library.addExternalProfileTemplate(project);
    writeFile(builtIn("b.xml"), document(control("Freeze"), "Beta"));
    // Reads the folders again and drops the external template in the same single reset, which
    // brings the spy's count to 2. Beta appears without another call to load().
    library.refresh();
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(rows(library), QStringLiteral("None|Alpha|Beta"));
}

TEST_F(LiveControlLibraryTest, ImportCopiesIntoTheUserFolder)
{
    LiveControlLibrary& library = make();
    library.load();
    writeFile(outside("new.xml"), document(control("Freeze"), "New"));
    CollectingHandler handler;
    library.importProfileTemplates({outside("new.xml")}, &handler);
    EXPECT_TRUE(handler.messages.isEmpty()) << handler.messages.join('\n').toStdString();
    EXPECT_EQ(fileBytes(user("new.xml")), fileBytes(outside("new.xml")));
    EXPECT_EQ(rows(library), QStringLiteral("None|New*"));
    // No leftovers beside it.
    EXPECT_EQ(QDir(user(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("new.xml")});

    // Importing the user folder's own file leaves it in place.
    library.importProfileTemplates({user("new.xml")}, &handler);
    EXPECT_TRUE(handler.messages.isEmpty()) << handler.messages.join('\n').toStdString();
    EXPECT_EQ(fileBytes(user("new.xml")), fileBytes(outside("new.xml")));
}

// The import overwrites the file and updates the existing row, seen as one data change. The
// control count going from 1 to 2 shows that the new contents were also read into the model.
TEST_F(LiveControlLibraryTest, ImportReplacesTheTemplateOfTheSameFileName)
{
    writeFile(user("same.xml"), document(control("Freeze"), "Same"));
    LiveControlLibrary& library = make();
    library.load();
    writeFile(outside("same.xml"), document(control("Freeze") + control("Blackout"), "Same"));
    QSignalSpy changed(&library, &QAbstractItemModel::dataChanged);
    CollectingHandler handler;
    library.importProfileTemplates({outside("same.xml")}, &handler);
    EXPECT_TRUE(handler.messages.isEmpty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fileBytes(user("same.xml")), fileBytes(outside("same.xml")));
    EXPECT_EQ(library.getProfileTemplate(library.nameToIndex(QStringLiteral("Same")))->count(), 2u);
}

// One batch mixes three different failures with a good file placed last. Each failure gives one
// message, in the order of the list, and does not stop the files after it.
TEST_F(LiveControlLibraryTest, AFailedImportKeepsTheUsersEarlierFile)
{
    QByteArray const earlier = document(control("Freeze"), "Kept");
    writeFile(user("kept.xml"), earlier);
    // Makes folder.xml a directory that is not empty in the user folder, so it cannot be removed
    // to make room for the imported file of that name.
    writeFile(user("folder.xml/inside"), "x");
    LiveControlLibrary& library = make();
    library.load();
    writeFile(outside("kept.xml"), document(control("Nonsense"), "Kept"));
    writeFile(outside("folder.xml"), document(control("Freeze"), "Folder"));
    writeFile(outside("fine.xml"), document(control("Freeze"), "Fine"));

    CollectingHandler handler;
    library.importProfileTemplates(
        {outside("kept.xml"), outside("absent.xml"), outside("folder.xml"), outside("fine.xml")}, &handler);
    EXPECT_EQ(handler.messages,
              (QStringList{QStringLiteral("Error parsing control profile definition kept.xml: Bad type: Nonsense"),
                           QStringLiteral("Failed to import ") + outside("absent.xml"),
                           QStringLiteral("Failed to remove folder.xml")}));
    EXPECT_EQ(fileBytes(user("kept.xml")), earlier);
    // Both the file and the loaded template must survive, as a template that does not parse may
    // replace neither.
    EXPECT_EQ(library.getProfileTemplate(library.nameToIndex(QStringLiteral("Kept")))->count(), 1u);
    EXPECT_FALSE(library.nameToIndex(QStringLiteral("Folder")).isValid());
    EXPECT_EQ(rows(library), QStringLiteral("None|Kept*|Fine*"));
    // Only files are listed, so the directory folder.xml does not appear; anything else in the
    // list would be a leftover of a failed import.
    EXPECT_EQ(QDir(user(QString())).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("fine.xml"), QStringLiteral("kept.xml")}));
}

TEST_F(LiveControlLibraryTest, ImportWithoutAUserFolderDoesNothing)
{
    // Built directly and not through make(), which would pass a user folder. With nowhere to copy
    // to, the import ends without a row and without a message.
    LiveControlLibrary library(m_builtIn.path(), QString());
    writeFile(outside("new.xml"), document(control("Freeze"), "New"));
    CollectingHandler handler;
    library.importProfileTemplates({outside("new.xml")}, &handler);
    EXPECT_EQ(library.rowCount(), 1);
    EXPECT_TRUE(handler.messages.isEmpty());
}

TEST_F(LiveControlLibraryTest, FolderLinksLeadingBackUpAreScannedOnce)
{
    writeFile(builtIn("a.xml"), document(control("Freeze"), "Alpha"));
    // The link points at the folder that contains it, so a.xml can also be reached as loop/a.xml,
    // loop/loop/a.xml and so on. The scan has to notice that it has already visited the folder, or
    // it would keep descending.
    ASSERT_TRUE(QFile::link(m_builtIn.path(), builtIn("loop")));
    LiveControlLibrary& library = make();
    library.load();
    EXPECT_EQ(rows(library), QStringLiteral("None|Alpha"));
}

// Relies on nothing having initialised the shared library earlier in the process; the tests above
// build their own instances and leave it alone.
TEST(LiveControlLibrarySingleton, InitialiseMakesOneLibrary)
{
    QTemporaryDir folder;
    EXPECT_FALSE(LiveControlLibrary::isInitialised());
    EXPECT_EQ(LiveControlLibrary::get(), nullptr);
    QDir(folder.path()).mkpath(QStringLiteral("builtin"));
    QFile file(folder.filePath(QStringLiteral("builtin/a.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document(control("Freeze"), "Alpha"));
    // Closing flushes the buffered bytes to disk, so the library finds the whole document when it
    // reads the file next.
    file.close();
    LiveControlLibrary::initialise(folder.filePath(QStringLiteral("builtin")), folder.filePath(QStringLiteral("user")));
    ASSERT_TRUE(LiveControlLibrary::isInitialised());
    LiveControlLibrary* const library = LiveControlLibrary::get();
    // None and Alpha are there without a call to load(), so initialise() also loads.
    EXPECT_EQ(library->rowCount(), 2);
    // A second call with other folders changes nothing: the same instance stays, with its first
    // user folder.
    LiveControlLibrary::initialise(QString(), QString());
    EXPECT_EQ(LiveControlLibrary::get(), library);
    EXPECT_EQ(library->userFolder(), folder.filePath(QStringLiteral("user")));
}

} // namespace
} // namespace LiveControlLibraryTestCases
