/*
 * Drives the layout export dialog through its own widgets and checks the CSV files it writes.
 * SetUp builds a small project with three fixtures, opens it and shows the dialog. The tests then
 * move columns to the selected list with choose, press Export through exportTo and read the file
 * back with a separate CSV reader. File dialogs and message boxes are modal, so their answers are
 * queued before the click that opens them. The cells come from getFixtureDetails, keyed by column
 * number, and writeCsv is also called directly with devices that fail or hold the output in
 * memory.
 */
#include "export_test_project.h"

#include <widgets/export/export_fixtures_widget.h>

#include <file_size_limit.h>
#include <modal_answer.h>
#include <rfc4180_reader.h>

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The names are in alphabetical order, which is the order of the full list. It is not the order of
// the keys in getFixtureDetails, where the type name has key 0 and the fixture id key 9.
QStringList const allColumns = {
    QStringLiteral("Family ID"),       QStringLiteral("Fixture ID"), QStringLiteral("Group"),
    QStringLiteral("Layer"),           QStringLiteral("MAC Address"), QStringLiteral("Manufacturer ID"),
    QStringLiteral("Product ID"),      QStringLiteral("Rotation"),    QStringLiteral("Serial Number"),
    QStringLiteral("Topology Offset"), QStringLiteral("Type Name"),   QStringLiteral("X Position"),
    QStringLiteral("Y Position")};

// A device that takes nothing: every write fails.
class RefusingDevice : public QIODevice
{
protected:
    // QIODevice takes -1 from these two methods as an error, unlike 0, which means that no bytes
    // were moved.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(char const*, qint64) override { return -1; }
};

// Holds the project and the open dialog for one test. GoogleTest makes a new object per test, so
// the chosen columns and the files in dir don't carry over.
class ExportFixturesTest : public ExportTest::ProjectTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp would only leave that method; this wrapper ends this
        // one too, before it uses a half-built project.
        ASSERT_NO_FATAL_FAILURE(ProjectTest::SetUp());
        // The upper six bytes of the address become the MAC text and the lower 16 bits the
        // sub-address: 0a:1b:2c:3d:4e:5f and 2. The next fixture has sub-address 0, which its cell
        // leaves out.
        first = addFixture(wideTemplate, layer, QPointF(20, 20), NodeAddress(0x0a1b2c3d4e5f0002ull));
        second = addFixture(wideTemplate, layer, QPointF(100, 20), NodeAddress(0x0000000000110000ull));
        // No type is found for template 999, so this fixture covers the empty type cells.
        lost = addFixture(999, layer, QPointF(300, 300), NodeAddress(0x0000000000220000ull));
        edit([&] {
            // Both rotations lie above 180, so the cells have to show them less a full turn: 270
            // as -90 and 190 as -170.
            modFixture(first)->setRotation(270);
            modFixture(lost)->setRotation(190);
        });
        link(first, 255, second);
        group = addGroup({second});
        // The name holds a comma, quotes and a line break, the three things that force a cell to
        // be quoted.
        setGroupColour(group, Qt::red, QStringLiteral("Left, \"upper\"\nrow"));
        addPanel(NodeAddress(0x0000000000110000ull));
        open();
        // Built after open(), as the dialog works on the topology of the opened project.
        dialog = std::make_unique<ExportFixturesWidget>(topology, *engine.fixtureTopology, nullptr);
        dialog->show();
    }

    void TearDown() override
    {
        // The dialog was given the project's topology, so it goes before the base class takes the
        // project down.
        dialog.reset();
        ProjectTest::TearDown();
    }

    QStringList selectedColumns() const
    {
        // Rows are read from top to bottom, which is also the column order of the exported file.
        QStringList names;
        for (int i = 0; i < dialog->listSelected->count(); ++i)
            names << dialog->listSelected->item(i)->text();
        return names;
    }

    // Selects the columns in "listAll" by ctrl-clicks, in this order, and presses ">>".
    void choose(QStringList const& names)
    {
        // Ctrl-clicks add to the selection, so one left from an earlier call would be moved along.
        // A name given twice would be switched off again by its second click.
        dialog->listAll->clearSelection();
        for (QString const& name : names) {
            QList<QListWidgetItem*> const found = dialog->listAll->findItems(name, Qt::MatchExactly);
            // A failed ASSERT leaves only this method; the calling test goes on.
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            // The click goes to a point in the viewport, so the item must be scrolled into view
            // before its rectangle is read.
            dialog->listAll->scrollToItem(found[0]);
            QTest::mouseClick(dialog->listAll->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              dialog->listAll->visualItemRect(found[0]).center());
        }
        QTest::mouseClick(dialog->selectButton, Qt::LeftButton);
    }

    // Presses Export, answers the file dialog with the path, returns the message shown.
    QString exportTo(QString const& path)
    {
        QString message;
        // The click below doesn't return until the dialogs are closed, so the answers are set up
        // first. The message box's answer is registered inside the file dialog's, before the path
        // is entered. The path must not name an existing file: the question about overwriting
        // would then take the answer meant for the outcome.
        ModalAnswer::next<QFileDialog>([&](QFileDialog* files) {
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                message = box->windowTitle() + QLatin1Char('|') + box->text();
                ModalAnswer::click(box, box->button(QMessageBox::Ok));
            });
            ModalAnswer::enter(files, path);
        });
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return message;
    }

    static std::vector<QStringList> readBack(QString const& path)
    {
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT can't be used in a method that returns a
        // value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QvTest::readRfc4180(QString::fromUtf8(file.readAll()));
    }

    // The failure's message, naming the file and why it was not written.
    static QString exportFailure(QString const& path, QString const& cause)
    {
        // Both values go into one arg call, so a "%2" inside the path is not taken for the place
        // of the cause.
        return QStringLiteral("Export Device Layout|Failed to export the layout\nCannot write %1: %2").arg(path, cause);
    }

    std::unique_ptr<ExportFixturesWidget> dialog;
    unsigned int first = 0, second = 0, lost = 0, group = 0;
    QTemporaryDir dir;
};

// The dialog's texts and the thirteen columns in header order.
TEST_F(ExportFixturesTest, ListsEveryColumn)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export Device Layout"));
    EXPECT_EQ(dialog->buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Export"));
    EXPECT_EQ(dialog->buttonBox->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Close"));
    EXPECT_EQ(dialog->selectButton->text(), QStringLiteral(">>"));
    EXPECT_EQ(dialog->unselectButton->text(), QStringLiteral("<<"));
    QStringList listed;
    for (int i = 0; i < dialog->listAll->count(); ++i)
        listed << dialog->listAll->item(i)->text();
    EXPECT_EQ(listed, allColumns);
    EXPECT_EQ(dialog->listSelected->count(), 0);
}

// Every column's cell: hex widths, the sub-address after a comma, rotation
// brought into -180..180, empty cells for a missing type, the group's name,
// the layer's name and the place in the data string.
TEST_F(ExportFixturesTest, CellsOfEveryColumn)
{
    // Lists only the cells worth checking for each fixture, by column number.
    struct Case {
        unsigned int fixture;
        std::map<int, QString> cells;
    } const cases[] = {
        {first,
         {{0, QStringLiteral("Wide, Panel")}, {1, QStringLiteral("0x0a")}, {2, QStringLiteral("0x0b")},
          {3, QStringLiteral("0x0042")}, {6, QStringLiteral("-90")}, {7, QString()},
          {8, QStringLiteral("Front \"A\"")}, {9, QString::number(first)}, {11, QStringLiteral("0a:1b:2c:3d:4e:5f,2")},
          {12, QString()}, {13, QStringLiteral("0")}}},
        {second,
         {{0, QStringLiteral("Wide, Panel")}, {4, QStringLiteral("100")}, {5, QStringLiteral("20")},
          {6, QStringLiteral("0")}, {7, QStringLiteral("Left, \"upper\"\nrow")}, {11, QStringLiteral("00:00:00:00:00:11")},
          {13, QStringLiteral("1")}}},
        {lost,
         {{0, QString()}, {1, QString()}, {2, QString()}, {3, QString()}, {6, QStringLiteral("-170")},
          {7, QString()}, {13, QStringLiteral("0")}}},
    };
    for (Case const& c : cases) {
        auto const fixture = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, c.fixture);
        std::map<int, QString> const details = dialog->getFixtureDetails(*fixture);
        // Thirteen cells with keys up to 13: key 10 is not used. The cases below name each of the
        // other keys at least once.
        EXPECT_EQ(details.size(), 13u);
        for (auto const& [column, text] : c.cells)
            EXPECT_EQ(details.at(column), text) << c.fixture << " column " << column;
    }
}

// ">>" appends the chosen columns in the order of the selection and never
// twice; "<<" removes the chosen ones; dragging reorders the export.
TEST_F(ExportFixturesTest, ChoosingAndOrderingColumns)
{
    // Clicked against the order of the full list, so that the order of clicks and the order of the
    // list give different results.
    choose({QStringLiteral("Type Name"), QStringLiteral("Fixture ID")});
    EXPECT_EQ(selectedColumns(), (QStringList{QStringLiteral("Type Name"), QStringLiteral("Fixture ID")}))
        << "in the order of the clicks";
    // "Type Name" is already chosen: it keeps its place and only "Layer" is added.
    choose({QStringLiteral("Type Name"), QStringLiteral("Layer")});
    EXPECT_EQ(selectedColumns(),
              (QStringList{QStringLiteral("Type Name"), QStringLiteral("Fixture ID"), QStringLiteral("Layer")}));
    EXPECT_EQ(dialog->listAll->count(), 13) << "the columns stay in the full list";

    dialog->listSelected->clearSelection();
    QListWidgetItem* const type = dialog->listSelected->item(0);
    QTest::mouseClick(dialog->listSelected->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialog->listSelected->visualItemRect(type).center());
    QTest::mouseClick(dialog->unselectButton, Qt::LeftButton);
    EXPECT_EQ(selectedColumns(), (QStringList{QStringLiteral("Fixture ID"), QStringLiteral("Layer")}));

    // Drag "Layer" above "Fixture ID".
    EXPECT_EQ(dialog->listSelected->dragDropMode(), QAbstractItemView::InternalMove);
    // takeItem hands the item to the caller and insertItem gives it back to the list. This makes
    // the same change of rows as a drag, without moving the mouse.
    QListWidgetItem* const layerItem = dialog->listSelected->takeItem(1);
    dialog->listSelected->insertItem(0, layerItem);
    EXPECT_EQ(selectedColumns(), (QStringList{QStringLiteral("Layer"), QStringLiteral("Fixture ID")}));
    // The comma operator runs the export first and then yields the path, so the file exists when
    // readBack opens it.
    std::vector<QStringList> const rows = readBack(
        (exportTo(dir.filePath(QStringLiteral("order.csv"))), dir.filePath(QStringLiteral("order.csv"))));
    // The header and one row for each of the three fixtures.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("Layer"), QStringLiteral("Fixture ID")}));
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("Front \"A\""), QString::number(first)}));
}

// The file: the header, one row per fixture in id order, every cell that
// holds a comma, a quote or a line break quoted with inner quotes doubled,
// UTF-8, each line ended by a line feed; success is reported.
TEST_F(ExportFixturesTest, ExportWritesQuotedRows)
{
    // The proposed file name is taken from this path without its folder and extension.
    state.path = QStringLiteral("/projects/Main Stage.hcp");
    choose(allColumns);
    ExportTest::screenshot(dialog.get(), "export_layout_dialog");
    QString proposed;
    // Spelled out instead of calling exportTo, because the proposed name must be read before the
    // path replaces it.
    ModalAnswer::next<QFileDialog>([&](QFileDialog* files) {
        proposed = ModalAnswer::fileNameEdit(files)->text();
        ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Ok)); });
        ModalAnswer::enter(files, dir.filePath(QStringLiteral("layout.csv")));
    });
    QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("Main Stage - "))) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".csv")));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";

    QFile file(dir.filePath(QStringLiteral("layout.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    // The raw bytes are checked as well, since the reader removes the quoting and would not show
    // how it was written.
    EXPECT_TRUE(bytes.contains("\"0a:1b:2c:3d:4e:5f,2\""));
    EXPECT_TRUE(bytes.contains("\"Left, \"\"upper\"\"\nrow\""));
    EXPECT_TRUE(bytes.contains("\"Front \"\"A\"\"\""));
    EXPECT_FALSE(bytes.contains('\r'));
    std::vector<QStringList> const rows = QvTest::readRfc4180(QString::fromUtf8(bytes));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], allColumns);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 13);
        // Row 0 is the header, so row i belongs to fixture i - 1 in the order SetUp added them.
        // Column 1 is the fixture id.
        EXPECT_EQ(rows[i][1], QString::number(std::vector<unsigned int>{first, second, lost}[i - 1]));
    }
    EXPECT_EQ(rows[1][4], QStringLiteral("0a:1b:2c:3d:4e:5f,2"));
    EXPECT_EQ(rows[2][2], QStringLiteral("Left, \"upper\"\nrow"));
    EXPECT_EQ(rows[1][3], QStringLiteral("Front \"A\""));
}

// The export works out every offset in one pass: the same as each
// fixture's own walk, with a ring of three and a fixture linked to itself
// beside the string of two.
TEST_F(ExportFixturesTest, TopologyOffsetsOfStringsAndRingsMatchEachFixturesOwnWalk)
{
    std::vector<unsigned int> ring;
    for (int i = 0; i < 3; ++i)
        ring.push_back(addFixture(wideTemplate, layer, QPointF(500 + 100 * i, 500), NodeAddress(0x30000ull + i)));
    // The remainder closes the ring: 0 to 1, 1 to 2 and 2 back to 0.
    for (std::size_t i = 0; i < ring.size(); ++i)
        link(ring[i], 255, ring[(i + 1) % ring.size()]);
    unsigned int const self = addFixture(wideTemplate, layer, QPointF(900, 900), NodeAddress(0x40000ull));
    link(self, 255, self);
    // Indexed again as a project opening would index them.
    GeometryCache::get()->onProjectOpened();
    engine.fixtureTopology->onProjectOpened();

    choose({QStringLiteral("Fixture ID"), QStringLiteral("Topology Offset")});
    QString const path = dir.filePath(QStringLiteral("offsets.csv"));
    ASSERT_EQ(exportTo(path), QStringLiteral("Export Device Layout|The layout was exported successfully"));
    std::vector<QStringList> const rows = readBack(path);
    // The header, three fixtures from SetUp, three in the ring and the one linked to itself.
    ASSERT_EQ(rows.size(), 8u);
    std::map<unsigned int, QString> offsets;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        unsigned int const id = rows[i].value(0).toUInt();
        offsets[id] = rows[i].value(1);
        auto const fixture = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        // Key 13 is the topology offset. The single-fixture call serves as the reference for the
        // value worked out for the whole export.
        EXPECT_EQ(rows[i].value(1), dialog->getFixtureDetails(*fixture).at(13)) << id;
    }
    EXPECT_EQ(offsets.at(first), QStringLiteral("0"));
    EXPECT_EQ(offsets.at(second), QStringLiteral("1"));
    // A ring has no first fixture, so each member counts the two others before the walk comes back
    // to it. The fixture linked to itself has no others and gets 0.
    for (unsigned int id : ring)
        EXPECT_EQ(offsets.at(id), QStringLiteral("2")) << id;
    EXPECT_EQ(offsets.at(self), QStringLiteral("0"));
}

// Export waits for a column: with none chosen it is disabled.
TEST_F(ExportFixturesTest, ExportWaitsForAColumn)
{
    QPushButton* const exportButton = dialog->buttonBox->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(exportButton->isEnabled()) << "nothing chosen yet";

    choose({QStringLiteral("Layer")});
    EXPECT_TRUE(exportButton->isEnabled());
    // Only selected rows are removed, so the last column has to be selected first.
    dialog->listSelected->selectAll();
    QTest::mouseClick(dialog->unselectButton, Qt::LeftButton);
    EXPECT_FALSE(exportButton->isEnabled()) << "the last column was taken away";
}

// A full disk, a folder that does not exist and a device that takes nothing
// are reported as failures, and an earlier file stays whole.
TEST_F(ExportFixturesTest, WriteFailuresAreReported)
{
    // The header alone has 142 characters with all the columns, well over the limit of 64 bytes
    // set below.
    choose(allColumns);
    QString const path = dir.filePath(QStringLiteral("full.csv"));
    {
        // The block closes the file, and so writes its text out, before the limit applies.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\n");
    }
    {
        FileSizeLimit const limit(64);
        ASSERT_TRUE(limit.isActive());
        QString message;
        // Three dialogs follow one another: the file dialog, the question about overwriting and
        // the outcome. Each handler registers the next one before it closes its own dialog.
        ModalAnswer::next<QFileDialog>([&](QFileDialog* files) {
            // The question before overwriting, then the outcome.
            ModalAnswer::next<QMessageBox>([&](QMessageBox* question) {
                ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                    message = box->windowTitle() + QLatin1Char('|') + box->text();
                    ModalAnswer::click(box, box->button(QMessageBox::Ok));
                });
                ModalAnswer::click(question, question->button(QMessageBox::Ok));
            });
            ModalAnswer::enter(files, path);
        });
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(message, exportFailure(path, QStringLiteral("only part of the layout could be written")))
            << message.toStdString();
    }
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The old text is still there although the export had started writing.
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier\n"));

    QString const missing = dir.filePath(QStringLiteral("missing/layout.csv"));
    // Nothing exists at this path, so no question about overwriting comes up and exportTo can be
    // used.
    EXPECT_EQ(exportTo(missing), exportFailure(missing, QStringLiteral("No such file or directory")));

    RefusingDevice refusing;
    // The device must be open, or QIODevice would turn the write down before it reached writeData.
    // The buffer after it is left closed to cover just that case.
    refusing.open(QIODevice::WriteOnly);
    EXPECT_FALSE(ExportFixturesWidget::writeCsv(&refusing, QList<QStringList>{QStringList{QStringLiteral("a")}}));
    QBuffer closed;
    EXPECT_FALSE(ExportFixturesWidget::writeCsv(&closed, QList<QStringList>{QStringList{QStringLiteral("a")}}));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ExportFixturesWidget::writeCsv(
        &buffer, QList<QStringList>{QStringList{QStringLiteral("a,b"), QString::fromUtf8("\xc3\xa9")}, QStringList()}));
    // "a,b" is quoted for its comma, "é" is written bare as its two UTF-8 bytes, and the row
    // without cells leaves only its line feed.
    EXPECT_EQ(buffer.data(), QByteArray("\"a,b\",\xc3\xa9\n\n"));
}

// An export longer than the blocks it is written in gives the UTF-8 of
// its whole text: lines of many lengths with character pairs, quoted cells
// and line breaks inside cells end on every side of a block's end.
TEST_F(ExportFixturesTest, LongExportsAreTheUtf8OfTheirWholeText)
{
    // One character outside the basic plane: two QChars in the string and four bytes in UTF-8. If
    // a block ended between the two halves and each were encoded alone, the character would be
    // lost.
    QString const pair = QString::fromUtf8("\xf0\x9f\x98\x80");
    QList<QStringList> rows;
    QString text;
    for (int i = 0; i < 3000; ++i) {
        // The run of "é" grows from 0 to 196 characters and starts again, so line ends and pairs
        // fall at shifting places. Each "é" is one QChar but two bytes, so counts of characters
        // and of bytes differ.
        QString const plain = QString(i % 197, QChar(0xE9)) + pair;
        QString const number = QString::number(i);
        rows << QStringList{plain, QStringLiteral("a,\"b\"\n") + number, QString()};
        // The expected text is put together by hand with the quotes already doubled. The empty
        // third cell shows only as the comma before the line feed.
        text += plain + QStringLiteral(",\"a,\"\"b\"\"\n") + number + QStringLiteral("\",\n");
    }
    // Makes sure the text is longer than four times 65536 characters, so that the writing has to
    // pass several block ends.
    ASSERT_GT(text.size(), 4 * (1 << 16));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ExportFixturesWidget::writeCsv(&buffer, rows));
    EXPECT_EQ(buffer.data(), text.toUtf8());
}

} // namespace
