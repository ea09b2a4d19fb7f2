#include "export_test_project.h"

#include <widgets/export/export_canvas_widget.h>
#include <widgets/export/label_placer.h>

#include <appengine/halcyte_preferences.h>

#include <gorvik_widgets/settings/versioned_settings.h>

#include <file_size_limit.h>
#include <modal_answer.h>
#include <png_file_reader.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

using Option = ExportCanvasWidget::Option;

class ExportCanvasTest : public ExportTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectTest::SetUp());
        HalcytePreferences::get()->setValue(HalcytePreferences::CanvasExportSettings, 0u);
        setCanvasSize(QSize(480, 400));
        a = addFixture(wideTemplate, layer, QPointF(20, 20));
        b = addFixture(wideTemplate, layer, QPointF(100, 20));
        c = addFixture(wideTemplate, layer, QPointF(160, 20));
        root = addFixture(rootTemplate, layer, QPointF(300, 100));
        link(a, 255, b);
        group = addGroup({b, c});
        setGroupColour(group, QColor(200, 40, 40));
        activeArea.area.setRect(QRect(220, 200, 100, 80));
    }

    // The canvas drawn with the options, by a fresh dialog.
    QImage render(quint32 options)
    {
        ExportCanvasWidget dialog(activeArea, nullptr);
        setChecks(dialog, options);
        background = dialog.palette().color(QPalette::Current, QPalette::Window).rgba();
        return dialog.renderImage();
    }

    static void setChecks(ExportCanvasWidget& dialog, quint32 options)
    {
        dialog.showGroupsCheckBox->setChecked(options & Option::Groups);
        std::pair<QCheckBox*, quint32> const boxes[] = {
            {dialog.fixtureOutlineCheckBox, Option::FixtureOutline}, {dialog.showActiveAreaCheckBox, Option::ActiveArea},
            {dialog.colourByGroupCheckBox, Option::ColourByGroup},   {dialog.showGroupNamesCheckBox, Option::GroupNames},
            {dialog.showTopologyCheckBox, Option::Topology},         {dialog.rearViewCheckBox, Option::RearView},
            {dialog.showRootNodesCheckBox, Option::RootNodes}};
        for (auto const& [box, bit] : boxes)
            box->setChecked(options & bit);
    }

    // How many pixels of the rectangle (inclusive) pass the test.
    static int count(QImage const& image, QRect const& area, std::function<bool(QRgb)> const& test)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    }

    // The bounding box of the pixels that differ between two images.
    static QRect difference(QImage const& one, QImage const& two)
    {
        QRect box;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (one.pixel(x, y) != two.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // A click on the box's indicator: the box spans the dialog's width, its text only part of it.
    static void clickBox(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->height() / 2, box->height() / 2));
    }

    static bool dark(QRgb pixel) { return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128; }
    static bool isWhite(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

    unsigned int a = 0, b = 0, c = 0, root = 0, group = 0;
    QRgb background = 0;
};

TEST_F(ExportCanvasTest, OpensNoSmallerThanItsFormAndWiderThanItsTitle)
{
    VersionedSettings::get()->removeGroup(QStringLiteral("Geometry/ExportCanvas"), true);
    ExportCanvasWidget dialog(activeArea, nullptr);
    QDialog bare;
    Ui::ExportCanvasWidget form;
    form.setupUi(&bare);
    EXPECT_EQ(dialog.size(), bare.size().expandedTo(dialog.layout()->sizeHint()));
    // The window manager draws the title in a bar as wide as the dialog, beside its own buttons.
    EXPECT_GT(dialog.width(), QFontMetrics(dialog.font()).horizontalAdvance(dialog.windowTitle()));
}

// With every option off: the background and the white bodies, nothing else;
// the root node is left out.
TEST_F(ExportCanvasTest, EveryOptionOffDrawsBodiesOnly)
{
    open();
    QImage const image = render(0);
    ASSERT_EQ(image.size(), QSize(480, 400));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(40, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(120, 30), qRgb(255, 255, 255)) << "grouped, but not coloured by group";
    EXPECT_EQ(image.pixel(40, 5), background);
    EXPECT_EQ(image.pixel(309, 130), background) << "root nodes hidden";
    EXPECT_EQ(count(image, image.rect(), [&](QRgb p) { return p != background && !isWhite(p); }), 0);
}

// The outline: a black frame around each body and a filled corner marker
// at the type's top-left corner.
TEST_F(ExportCanvasTest, OutlineDrawsFrameAndCornerMarker)
{
    open();
    QImage const plain = render(0);
    QImage const outlined = render(Option::FixtureOutline);
    EXPECT_EQ(count(plain, QRect(40, 15, 1, 6), dark), 0);
    EXPECT_EQ(count(outlined, QRect(40, 15, 1, 6), dark), 1) << "one frame row above the body";
    EXPECT_EQ(count(outlined, QRect(15, 30, 6, 1), dark), 1) << "one frame column left of the body";
    EXPECT_TRUE(isWhite(plain.pixel(21, 21)));
    EXPECT_TRUE(dark(outlined.pixel(21, 21))) << "the corner marker";
    EXPECT_TRUE(isWhite(outlined.pixel(30, 30))) << "the marker stays in the corner";
    EXPECT_TRUE(isWhite(outlined.pixel(57, 37))) << "no marker at the other corners";
}

// The root node's port rings need both its options; either alone shows no ring.
TEST_F(ExportCanvasTest, RootNodeRingsNeedBothOptions)
{
    open();
    QRect const secondRing(305, 126, 10, 9);
    struct Case {
        quint32 options;
        bool body;
        bool rings;
    } const cases[] = {{0, false, false},
                       {Option::FixtureOutline, false, false},
                       {Option::RootNodes, true, false},
                       {Option::FixtureOutline | Option::RootNodes, true, true}};
    for (Case const& k : cases) {
        QImage const image = render(k.options);
        EXPECT_EQ(isWhite(image.pixel(302, 140)), k.body) << k.options;
        EXPECT_EQ(count(image, secondRing, [](QRgb p) { return qRed(p) < 200; }) > 0, k.rings) << k.options;
    }
}

// Colour by group tints the grouped bodies; an ungrouped fixture and one
// whose group is missing stay white. Group outlines follow the group's shape.
TEST_F(ExportCanvasTest, GroupTintsAndOutlines)
{
    unsigned int const strayed = addFixture(wideTemplate, layer, QPointF(20, 80));
    edit([&] { modFixture(strayed)->setGroupId(150); });
    open();
    QImage const tinted = render(Option::ColourByGroup);
    int h = 0, s = 0, v = 0;
    QColor(200, 40, 40).getHsv(&h, &s, &v);
    EXPECT_EQ(tinted.pixel(120, 30), QColor::fromHsv(h, s / 2, std::min(2 * v, 255)).rgba());
    EXPECT_EQ(tinted.pixel(180, 30), QColor::fromHsv(h, s / 2, std::min(2 * v, 255)).rgba());
    EXPECT_TRUE(isWhite(tinted.pixel(40, 30)));
    EXPECT_TRUE(isWhite(tinted.pixel(40, 90))) << "a missing group counts as none";

    QImage const outlined = render(Option::Groups | Option::GroupNames);
    QImage const plain = render(0);
    EXPECT_EQ(plain.pixel(150, 19), background);
    EXPECT_NE(outlined.pixel(150, 19), background) << "the outline spans the gap between the members";
    EXPECT_EQ(outlined.pixel(150, 30), background) << "unfilled";
    EXPECT_EQ(count(outlined, QRect(0, 60, 100, 60), [&](QRgb p) { return p != plain.pixel(0, 0) && !isWhite(p); }),
              0)
        << "nothing drawn for the missing group";
}

// Names sit on the group's first edge nearest the origin, in a box the size
// of the English default name; a label that would cover an earlier one moves
// one box down; the view from behind puts them at the mirrored place, readable.
TEST_F(ExportCanvasTest, GroupNamesFollowTheSpiral)
{
    open();
    QImage const outlines = render(Option::Groups);
    QImage const named = render(Option::Groups | Option::GroupNames);
    QRect const label = difference(outlines, named);
    QFont font = QApplication::font();
    font.setPointSize(400 / 80);
    QFontMetricsF const labelMetrics(font, const_cast<QImage*>(&named));
    double const width = labelMetrics.horizontalAdvance(QStringLiteral("Group %1").arg(group + 1));
    EXPECT_EQ(Halcyte::groupName(group), QStringLiteral("Group %1").arg(group + 1));
    EXPECT_NEAR(label.left(), 100, 1);
    EXPECT_NEAR(label.top(), 20, 1);
    EXPECT_NEAR(label.width(), width, 2);
    EXPECT_NEAR(label.height(), labelMetrics.height(), 2);

    QImage const rear = render(Option::Groups | Option::GroupNames | Option::RearView);
    QImage const rearOutlines = render(Option::Groups | Option::RearView);
    QRect const mirrored = difference(rearOutlines, rear);
    EXPECT_NEAR(mirrored.left(), 480 - 200, 1) << "at the mirrored top-left of the first group";
    EXPECT_NEAR(mirrored.top(), 20, 1);
}

// A second group whose label would start inside the first one's is moved
// one box down, the spiral's first step.
TEST_F(ExportCanvasTest, OverlappingLabelMovesOneBoxDown)
{
    unsigned int const d = addFixture(wideTemplate, layer, QPointF(104, 22));
    unsigned int const second = addGroup({d});
    setGroupColour(second, QColor(20, 20, 200), QStringLiteral("B"));
    open();
    QImage const named = render(Option::Groups | Option::GroupNames);
    QRect const labels = difference(render(Option::Groups), named);
    QFont font = QApplication::font();
    font.setPointSize(400 / 80);
    QFontMetricsF const metrics(font, const_cast<QImage*>(&named));
    EXPECT_NEAR(labels.top(), 20, 1);
    EXPECT_NEAR(labels.bottom() + 1, 22 + 2 * metrics.height(), 3) << "the second label one box lower";
}

// A canvas under 80 pixels high keeps the application font for the names.
TEST_F(ExportCanvasTest, LowCanvasKeepsApplicationFont)
{
    setCanvasSize(QSize(300, 60));
    open();
    QImage const named = render(Option::Groups | Option::GroupNames);
    QRect const label = difference(render(Option::Groups), named);
    QFontMetricsF const metrics(QApplication::font(), const_cast<QImage*>(&named));
    EXPECT_NEAR(label.height(), metrics.height(), 2);
}

// Links run from the output point to the next fixture's input point with a
// dark grey head half-way; under 200 pixels the head has size 0.
TEST_F(ExportCanvasTest, TopologyDrawsLinksWithArrows)
{
    auto const grey = [](QRgb p) { return p == QColor(Qt::darkGray).rgba(); };
    open();
    QImage const plain = render(0);
    QImage const linked = render(Option::Topology);
    EXPECT_EQ(plain.pixel(70, 30), background);
    EXPECT_TRUE(dark(linked.pixel(70, 30))) << "the link between the two centres";
    EXPECT_TRUE(dark(linked.pixel(90, 30)));
    EXPECT_GT(count(linked, QRect(78, 26, 9, 9), grey), 0) << "the arrow head";
    EXPECT_EQ(count(linked, QRect(0, 0, 480, 400), [](QRgb p) { return qBlue(p) > 170 && qRed(p) < 10; }), 0);
    EXPECT_TRUE(dark(linked.pixel(330, 30)) == false) << "c has no link";

    setCanvasSize(QSize(480, 150));
    QImage const low = render(Option::Topology);
    EXPECT_TRUE(dark(low.pixel(70, 30)));
    EXPECT_EQ(count(low, QRect(78, 26, 9, 9), grey), 0) << "no visible head";
}

// A link from or to a fixture without template is not drawn.
TEST_F(ExportCanvasTest, LinkToFixtureWithoutTemplateIsNotDrawn)
{
    unsigned int const lost = addFixture(999, layer, QPointF(20, 200));
    link(c, 255, lost);
    link(lost, 255, a);
    open();
    QImage const linked = render(Option::Topology);
    EXPECT_EQ(count(linked, QRect(0, 45, 480, 150), dark), 0);
}

// The active area as a dashed white frame; the view from behind mirrors
// bodies and the area.
TEST_F(ExportCanvasTest, ActiveAreaAndRearView)
{
    open();
    QImage const plain = render(0);
    QImage const area = render(Option::ActiveArea);
    QRect const topEdge(220, 199, 100, 3);
    EXPECT_EQ(count(plain, topEdge, isWhite), 0);
    int const dashes = count(area, topEdge, isWhite);
    EXPECT_GT(dashes, 60);
    EXPECT_LT(dashes, 300) << "dashed, not solid";

    QImage const rear = render(Option::ActiveArea | Option::RearView);
    EXPECT_EQ(rear.pixel(40, 30), background);
    EXPECT_TRUE(isWhite(rear.pixel(479 - 40, 30)));
    EXPECT_EQ(rear, area.mirrored(true, false));
}

// The spiral: each box goes to the first free cell around its own place;
// when all 25 are taken, its own place, unrecorded.
TEST(LabelPlacer, WalksTheSpiral)
{
    LabelPlacer placer;
    QRectF const box(10, 20, 4, 2);
    std::vector<QPointF> const expected = {
        {10, 20}, {10, 22}, {6, 22},  {6, 20},  {6, 18},  {10, 18}, {14, 18}, {14, 20}, {14, 22},
        {14, 24}, {10, 24}, {6, 24},  {2, 24},  {2, 22},  {2, 20},  {2, 18},  {2, 16},  {6, 16},
        {10, 16}, {14, 16}, {18, 16}, {18, 18}, {18, 20}, {18, 22}, {18, 24}, {10, 20}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(placer.place(box), expected[i]) << i;
    EXPECT_EQ(placer.place(QRectF(100, 100, 4, 2)), QPointF(100, 100)) << "a free box stays";
    EXPECT_EQ(placer.place(QRectF(12, 21, 4, 2)), QPointF(12, 21)) << "every cell taken: its own place";
}

// The dialog: the stored options set the boxes, names need groups; Export
// asks for the file with the project's name and date, writes the PNG that a
// separate decoder reads back as renderImage, stores the options and closes.
TEST_F(ExportCanvasTest, ExportsThroughTheDialog)
{
    open();
    state.path = QStringLiteral("/projects/Main Stage.hcp");
    HalcytePreferences::get()->setValue(HalcytePreferences::CanvasExportSettings,
                                        uint(Option::GroupNames | Option::Topology));
    ExportCanvasWidget dialog(activeArea, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Canvas Image"));
    EXPECT_EQ(dialog.buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Export"));
    EXPECT_EQ(dialog.buttonBox->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Close"));
    EXPECT_TRUE(dialog.showGroupNamesCheckBox->isChecked());
    EXPECT_FALSE(dialog.showGroupNamesCheckBox->isEnabled());
    EXPECT_TRUE(dialog.showTopologyCheckBox->isChecked());
    dialog.show();
    clickBox(dialog.showGroupsCheckBox);
    EXPECT_TRUE(dialog.showGroupNamesCheckBox->isEnabled());
    clickBox(dialog.showGroupsCheckBox);
    EXPECT_FALSE(dialog.showGroupNamesCheckBox->isChecked()) << "groups off takes the names off";
    clickBox(dialog.showGroupsCheckBox);
    clickBox(dialog.showGroupNamesCheckBox);
    clickBox(dialog.fixtureOutlineCheckBox);
    clickBox(dialog.rearViewCheckBox);
    ExportTest::screenshot(&dialog, "export_canvas_dialog");

    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("canvas.png"));
    QString proposed;
    QString message;
    ModalAnswer::next<QFileDialog>([&](QFileDialog* files) {
        proposed = ModalAnswer::fileNameEdit(files)->text();
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            message = box->windowTitle() + QLatin1Char('|') + box->text();
            ModalAnswer::click(box, box->button(QMessageBox::Ok));
        });
        ModalAnswer::enter(files, path);
    });
    QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("Main Stage "))) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(message, QStringLiteral("Canvas Image Exported|The canvas image was exported successfully"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    quint32 const stored = Option::FixtureOutline | Option::Groups | Option::GroupNames | Option::Topology |
                           Option::RearView;
    EXPECT_EQ(HalcytePreferences::get()->value(HalcytePreferences::CanvasExportSettings).toUInt(), stored);

    ExportTest::keepExport(path, "export_canvas_image.png");
    QvTest::PngPixels const png = QvTest::readPngFile(path);
    ASSERT_TRUE(png.isValid()) << png.error.toStdString();
    QImage const expected = dialog.renderImage();
    ASSERT_EQ(QSize(png.width, png.height), expected.size());
    int mismatches = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            mismatches += png.pixel(x, y).rgba() != expected.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(mismatches, 0);
}

// Cancelling the file dialog keeps the dialog open, writes nothing and
// still stores the options; a file that cannot be written is reported.
TEST_F(ExportCanvasTest, CancelAndFailureKeepTheDialogOpen)
{
    open();
    ExportCanvasWidget dialog(activeArea, nullptr);
    dialog.show();
    clickBox(dialog.showTopologyCheckBox);
    ModalAnswer::next<QFileDialog>([](QFileDialog* files) { ModalAnswer::cancel(files); });
    QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(HalcytePreferences::get()->value(HalcytePreferences::CanvasExportSettings).toUInt(),
              quint32(Option::Topology));

    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("missing/canvas.png"));
    QString message;
    ModalAnswer::next<QFileDialog>([&](QFileDialog* files) {
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            message = box->windowTitle() + QLatin1Char('|') + box->text();
            ModalAnswer::click(box, box->button(QMessageBox::Ok));
        });
        ModalAnswer::enter(files, path);
    });
    QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Canvas Image Export Error|Failed to export canvas image: ")))
        << message.toStdString();
    EXPECT_TRUE(dialog.isVisible());
}

// Exporting over a file the user agreed to replace writes beside it: on a
// full disk the old file stays whole and the message says why.
TEST_F(ExportCanvasTest, AFailedExportKeepsTheReplacedFileAndSaysWhy)
{
    open();
    ExportCanvasWidget dialog(activeArea, nullptr);
    dialog.show();
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("canvas.png"));
    QByteArray const previous(4096, 'p');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(previous), previous.size());
    }
    QString message;
    ModalAnswer::next<QFileDialog>([&](QFileDialog* files) {
        ModalAnswer::next<QMessageBox>([&](QMessageBox* overwrite) {
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                message = box->windowTitle() + QLatin1Char('|') + box->text();
                ModalAnswer::click(box, box->button(QMessageBox::Ok));
            });
            ModalAnswer::clickButton(overwrite, QStringLiteral("Overwrite"));
        });
        ModalAnswer::enter(files, path);
    });
    {
        FileSizeLimit const full(64);
        ASSERT_TRUE(full.isActive());
        QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("Canvas Image Export Error|Failed to export canvas image: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("canvas.png")})
        << "nothing half written is left beside it";
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
