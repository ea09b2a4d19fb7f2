/*
 * Runs the background scale dialog as a user would: a line is drawn on its image, a length typed
 * for it, and OK or Return stores length / line length as the canvas background scale in
 * millimetres per pixel. The fixture stores a background image and sets or reads the scale in the
 * archive, while m_stack shows whether accepting pushed a command. Its static helpers draw, type
 * and click. A guard in the fixture fails a test whose dialog waits for a reader on the window's
 * thread.
 */
#include <widgets/background_scaling/image_scaler_widget.h>
#include <widgets/background_scaling/scale_background_dialog.h>
#include <models/project/canvas_background_images.h>
#include <models/project/canvas_property_model.h>
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>

#include "command_stack_test.h"
#include "modal_answer.h"
#include "qt_printers.h"
#include "window_thread_read_guard.h"

#include <halcyte_objects/canvas/archive_image_data.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <cmath>
#include <functional>

namespace ScaleBackgroundDialogTestCases {

QByteArray backgroundPng()
{
    // Large enough for the lines of these tests, which reach x 220 and y 120.
    QImage image(QSize(240, 140), QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes, so the PNG is made in memory and needs no file.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A project with a background image, whose command runner pushes the
// accepted commands on an undo stack.
class ScaleBackgroundDialogTest : public CommandStackTest
{
public:
    // As a member it watches from before SetUp until after TearDown, so reads made while preparing
    // the project count too.
    WindowThreadReadGuard guard;

    void SetUp() override
    {
        CommandStackTest::SetUp();
        // The expected texts, such as 666.67mm and 100000mm, need a decimal point and no group
        // separators whatever the machine's locale is. Set before a dialog is made.
        QLocale::setDefault(QLocale::c());
        setBackground(backgroundPng());
    }

    void TearDown() override
    {
        // The kept images are shared by the whole program, so they are dropped before the next
        // test.
        CanvasBackgroundImages::clear();
        CommandStackTest::TearDown();
    }

    // Stores bytes as the background; read: as the worker that read them
    // keeps them for the canvas (decoded here, as the tests' own bytes).
    void setBackground(QByteArray const& bytes, bool read = true)
    {
        // The image is kept under the bytes before they are stored. Bytes that do not decode keep
        // a null image, which stands for a refused background; with read false nothing is kept, as
        // if no worker had come to it yet.
        if (read)
            CanvasBackgroundImages::keep(bytes, QImage::fromData(bytes));
        // SetUp stores the first background, so a later call in a test finds the object and
        // changes its bytes in place.
        bool const exists = bool(Archive::get(Halcyte::canvasBackgroundTag));
        edit([&] {
            if (exists) {
                Archive::ObjectPtr<ArchiveImageData>(Archive::getMod(Halcyte::canvasBackgroundTag))->imageData = bytes;
                return;
            }
            auto* image = new ArchiveImageData;
            image->imageData = bytes;
            put(Halcyte::canvasBackgroundTag, image);
        });
    }
    void setStoredScale(double scale)
    {
        // Does not go through m_stack: tests that set a scale this way still expect a count of 0
        // afterwards.
        edit([&] {
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))->backgroundScale = scale;
        });
    }
    // Reads the archive and not the dialog, so a check on it shows what was really stored.
    static double storedScale() { return stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->backgroundScale; }

    // Draws the line on the dialog's image with the mouse, the keys held
    // while it moves (Shift snaps it).
    static void drawLine(ScaleBackgroundDialog& dialog, QPoint from, QPoint to,
                         Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        ImageScalerWidget* const scaler = dialog.imageScaler;
        QTest::mousePress(scaler, Qt::LeftButton, Qt::NoModifier, from);
        // Built by hand because QTest's mouse moves only move the cursor. The event carries the
        // left button as held, and the modifiers that make the widget snap.
        QMouseEvent move(QEvent::MouseMove, to, scaler->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, held);
        QApplication::sendEvent(scaler, &move);
        // The release carries the same keys, as for a user who lets go of the mouse before Shift.
        QTest::mouseRelease(scaler, Qt::LeftButton, held, to);
    }
    // Types the length and confirms it with Return, which also presses the
    // dialog's default button, OK.
    static void typeLength(ScaleBackgroundDialog& dialog, QString const& text)
    {
        // Selecting the old text makes the typed length replace it instead of being added to it.
        dialog.dimensionSpinBox->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(dialog.dimensionSpinBox, text);
        QTest::keyClick(dialog.dimensionSpinBox, Qt::Key_Return);
    }
    static void clickOk(ScaleBackgroundDialog& dialog)
    {
        QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
};

TEST_F(ScaleBackgroundDialogTest, AMeasuredLineAndItsLengthSetTheScale)
{
    ScaleBackgroundDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.dimensionSpinBox->isEnabled()) << "nothing to type a length for without a line";
    EXPECT_EQ(dialog.imagePixelLabel->text(), QStringLiteral("per image pixel"));

    drawLine(dialog, QPoint(10, 10), QPoint(110, 10));
    EXPECT_DOUBLE_EQ(dialog.lineLength(), 100.0);
    EXPECT_EQ(dialog.imagePixelLabel->text(), QStringLiteral("per 100 image pixels"));
    EXPECT_TRUE(dialog.dimensionSpinBox->isEnabled());

    typeLength(dialog, QStringLiteral("1000"));
    EXPECT_EQ(dialog.dimensionSpinBox->findChild<QLineEdit*>()->text(), QStringLiteral("1000mm"));

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Canvas Background Scale"));
    // 1000mm over a line of 100 pixels is 10mm per pixel. Undo brings back 1, the scale before the
    // dialog.
    EXPECT_DOUBLE_EQ(storedScale(), 10.0);
    m_stack.undo();
    EXPECT_DOUBLE_EQ(storedScale(), 1.0);
}

TEST_F(ScaleBackgroundDialogTest, OkStoresNothingWithoutANewPositiveScale)
{
    struct Case
    {
        char const* name;
        // Each case starts from this stored scale and must end with it.
        double storedBefore;
        std::function<void(ScaleBackgroundDialog&)> act;
    };
    Case const cases[] = {
        {"no line", 1.0, [](ScaleBackgroundDialog&) {}},
        {"line of no length", 1.0,
         [](ScaleBackgroundDialog& d) { drawLine(d, QPoint(30, 30), QPoint(30, 30)); }},
        {"the stored scale again", 10.0,
         [](ScaleBackgroundDialog& d) {
             // 100 pixels down and 1000mm give 1000 / 100 = 10, the scale already stored, so there
             // is nothing to change.
             drawLine(d, QPoint(10, 10), QPoint(10, 110));
             typeLength(d, QStringLiteral("1000"));
         }},
        {"the stored scale from another measurement", 2.5,
         [](ScaleBackgroundDialog& d) {
             // 100mm over 40 pixels is 2.5: another line and length, but again the stored scale.
             drawLine(d, QPoint(0, 5), QPoint(40, 5));
             typeLength(d, QStringLiteral("100"));
         }},
        {"a line cleared with Escape", 1.0,
         [](ScaleBackgroundDialog& d) {
             drawLine(d, QPoint(10, 10), QPoint(60, 10));
             d.imageScaler->setFocus();
             // A QDialog closes on Escape, so the image must keep the key from reaching it.
             QTest::keyClick(d.imageScaler, Qt::Key_Escape);
             EXPECT_TRUE(d.isVisible()) << "Escape on the image clears the line, not the dialog";
         }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setStoredScale(c.storedBefore);
        ScaleBackgroundDialog dialog;
        dialog.show();
        c.act(dialog);
        // Cases that type a length have already closed the dialog with Return; the others still
        // need OK.
        if (dialog.isVisible())
            clickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The stack is not cleared between cases, so a command pushed by one would also fail those
        // after it.
        EXPECT_EQ(m_stack.count(), 0);
        EXPECT_DOUBLE_EQ(storedScale(), c.storedBefore);
    }
}

// The field and the label read as one statement: without a line the field
// holds the stored scale, the length of one image pixel; with a line, the
// line's length at the stored scale until another length is typed for it.
TEST_F(ScaleBackgroundDialogTest, TheFieldAndItsLabelSayWhatTheLengthIsFor)
{
    setStoredScale(2.0);
    ScaleBackgroundDialog dialog;
    dialog.show();
    QLineEdit const* const field = dialog.dimensionSpinBox->findChild<QLineEdit*>();
    // The steps share one dialog and each goes on from the state the last one left, so their order
    // matters.
    struct Step {
        char const* name;
        std::function<void()> act;
        char const* field;
        char const* label;
    };
    // At the stored 2mm per pixel, a line of 100 pixels reads 200mm. Escape drops the typed 500
    // together with the line, and a line of no length counts as no line: both show the scale of
    // one pixel again.
    Step const steps[] = {
        {"before a line is drawn", [] {}, "2mm", "per image pixel"},
        {"a line drawn", [&] { drawLine(dialog, QPoint(10, 10), QPoint(110, 10)); }, "200mm", "per 100 image pixels"},
        {"its length typed",
         [&] {
             // Typed without Return, which would accept the dialog and end the steps.
             dialog.dimensionSpinBox->findChild<QLineEdit*>()->selectAll();
             QTest::keyClicks(dialog.dimensionSpinBox, QStringLiteral("500"));
         },
         "500mm", "per 100 image pixels"},
        {"the line cleared with Escape",
         [&] {
             dialog.imageScaler->setFocus();
             QTest::keyClick(dialog.imageScaler, Qt::Key_Escape);
         },
         "2mm", "per image pixel"},
        {"a line of no length", [&] { drawLine(dialog, QPoint(30, 30), QPoint(30, 30)); }, "2mm", "per image pixel"},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(field->text(), QString::fromLatin1(step.field));
        EXPECT_EQ(dialog.imagePixelLabel->text(), QString::fromLatin1(step.label));
    }
    // Drawing, typing and clearing push nothing as long as the dialog is not accepted.
    EXPECT_EQ(m_stack.count(), 0);
}

// A line drawn over the image shows its length at the stored scale: OK
// without typing a length keeps the scale exactly, however the field rounds.
TEST_F(ScaleBackgroundDialogTest, OkWithoutTypingKeepsTheStoredScale)
{
    struct Case
    {
        char const* name;
        double stored;
        QPoint from;
        QPoint to;
        char const* field;
        char const* label;
    };
    // The field shows stored scale times line length. 1000 / 300 over 200 pixels is 666.666...,
    // shown as 666.67; dividing that by 200 again would give 3.33335, another scale. Runs of 30
    // and 40 make a line of 50 pixels, and 50 * 2.5 = 125mm.
    Case const cases[] = {
        {"a line of 200 image pixels at 2", 2.0, {10, 10}, {210, 10}, "400mm", "per 200 image pixels"},
        {"a scale the field shows rounded", 1000.0 / 300, {20, 20}, {220, 20}, "666.67mm", "per 200 image pixels"},
        {"the lowest scale on a short line", 0.1, {10, 10}, {13, 10}, "0.3mm", "per 3 image pixels"},
        {"the highest scale", 1000.0, {10, 10}, {10, 110}, "100000mm", "per 100 image pixels"},
        {"an oblique line", 2.5, {10, 10}, {40, 50}, "125mm", "per 50 image pixels"},
        {"an oblique line of no whole length", 2.0, {10, 10}, {110, 110}, "282.84mm", "per 141.4 image pixels"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setStoredScale(c.stored);
        ScaleBackgroundDialog dialog;
        dialog.show();
        drawLine(dialog, c.from, c.to);
        EXPECT_EQ(dialog.dimensionSpinBox->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.field));
        EXPECT_EQ(dialog.imagePixelLabel->text(), QString::fromLatin1(c.label));
        EXPECT_FALSE(dialog.scaleRangeLabel->isVisible());
        clickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(m_stack.count(), 0);
        // Compared exactly, not nearly: a scale taken back from the rounded text of the field
        // would fail here.
        EXPECT_EQ(storedScale(), c.stored);
    }
}

// A line is measured by its length, as the user sees it, whichever way it
// slants; the length typed for it is stored over that length. A line along
// an axis, drawn so or snapped with Shift, measures its run as ever.
TEST_F(ScaleBackgroundDialogTest, ALineIsMeasuredByItsLength)
{
    struct Case
    {
        char const* name;
        QPoint from;
        QPoint to;
        Qt::KeyboardModifiers held;
        double pixels;
        char const* label;
        char const* typed;
        double scale;
    };
    // Runs of 100 and 100 give 141.42 pixels, and 282.84 / 141.42 is 2. Up and to the left, 30 and
    // 40 give 50 whatever their signs. With Shift the run of 100 across beats 85 down, so the end
    // snaps to y 10 and the line measures 100.
    Case const cases[] = {
        {"100 right and 100 down", {10, 10}, {110, 110}, Qt::NoModifier, std::hypot(100.0, 100.0),
         "per 141.4 image pixels", "282.84", 2.0},
        {"up and to the left", {130, 120}, {100, 80}, Qt::NoModifier, 50.0, "per 50 image pixels", "250", 5.0},
        {"the shortest slant", {10, 10}, {11, 11}, Qt::NoModifier, std::sqrt(2.0), "per 1.4 image pixels", "14.14",
         10.0},
        {"along an axis", {10, 10}, {10, 110}, Qt::NoModifier, 100.0, "per 100 image pixels", "1000", 10.0},
        {"snapped to an axis with Shift", {10, 10}, {110, 95}, Qt::ShiftModifier, 100.0, "per 100 image pixels",
         "1000", 10.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setStoredScale(1.0);
        // Each case pushes a command when accepted, so the stack is emptied to count this case's
        // alone.
        m_stack.clear();
        ScaleBackgroundDialog dialog;
        dialog.show();
        drawLine(dialog, c.from, c.to, c.held);
        EXPECT_DOUBLE_EQ(dialog.lineLength(), c.pixels);
        EXPECT_EQ(dialog.imagePixelLabel->text(), QString::fromLatin1(c.label));
        typeLength(dialog, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(m_stack.count(), 1);
        // The exact length is the divisor, not the label's rounded one: 282.84 / 141.4 would be
        // 2.0003.
        EXPECT_DOUBLE_EQ(storedScale(), QString::fromLatin1(c.typed).toDouble() / c.pixels);
        // As near as a length of two decimals comes to it.
        EXPECT_NEAR(storedScale(), c.scale, c.scale * 1e-3);
    }
}

// The dialog stores only scales the canvas panel's Scale field holds: a
// length that asks for another is explained under the field and OK waits
// for a length within the range; the limits themselves are stored.
TEST_F(ScaleBackgroundDialogTest, ALengthOutsideTheScaleRangeIsExplainedAndNotStored)
{
    // The limits follow the line: 50 pixels at 0.1 and at 1000mm per pixel give 5mm and 50000mm.
    QString const fiftyPixels = QStringLiteral("The scale must lie between 0.1mm and 1000mm per image pixel: for this "
                                               "line, type a length between 5mm and 50000mm.");
    struct Case
    {
        char const* name;
        // Taken over when nothing is typed: 0.01 on the line of 200 pixels is a length of 2mm,
        // below that line's lowest of 20mm.
        double stored;
        QPoint to; // from (10, 10)
        char const* typed; // none when null
        bool within;
        double expected; // the scale stored when within
        QString message;
    };
    // Lengths just past a limit must not be rounded into the range: 4.99 / 50 is 0.0998 and
    // 50000.01 / 50 is 1000.0002. The limits themselves, 5 / 50 = 0.1 and 50000 / 50 = 1000, are
    // accepted.
    Case const cases[] = {
        {"no length", 1.0, {60, 10}, "0", false, 0, fiftyPixels},
        {"just below the lowest scale", 1.0, {60, 10}, "4.99", false, 0, fiftyPixels},
        {"just above the highest scale", 1.0, {60, 10}, "50000.01", false, 0, fiftyPixels},
        {"far above the highest scale", 1.0, {60, 10}, "400000", false, 0, fiftyPixels},
        {"an earlier scale below the range, kept untyped", 0.01, {210, 10}, nullptr, false, 0,
         QStringLiteral("The scale must lie between 0.1mm and 1000mm per image pixel: for this line, type a length "
                        "between 20mm and 200000mm.")},
        {"the lowest scale", 1.0, {60, 10}, "5", true, 0.1, QString()},
        {"the highest scale", 1.0, {60, 10}, "50000", true, 1000.0, QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setStoredScale(c.stored);
        m_stack.clear();
        ScaleBackgroundDialog dialog;
        dialog.show();
        QPushButton* const ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
        drawLine(dialog, QPoint(10, 10), c.to);
        if (c.typed)
            typeLength(dialog, QString::fromLatin1(c.typed));
        // These cases are done once the limit is stored, since Return has closed the dialog; the
        // rest of the loop needs it open.
        if (c.within) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Return pressed OK";
            EXPECT_EQ(m_stack.count(), 1);
            EXPECT_EQ(storedScale(), c.expected) << "a limit is stored as the limit, not a hair beyond it";
            continue;
        }
        EXPECT_TRUE(dialog.isVisible()) << "Return did not press OK";
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(dialog.scaleRangeLabel->isVisible());
        EXPECT_EQ(dialog.scaleRangeLabel->text(), c.message);
        clickOk(dialog);
        // A direct accept() does not pass through the disabled button, so the dialog has to check
        // the range there as well.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << "neither OK nor accept() take a scale out of range";
        EXPECT_EQ(m_stack.count(), 0);
        EXPECT_EQ(storedScale(), c.stored);

        // A length within the range for this line clears the message and is stored.
        typeLength(dialog, QString::number(3 * dialog.lineLength()));
        // Three times the line's length is a scale of 3: 150mm for the line of 50 pixels, 600mm
        // for the one of 200.
        EXPECT_FALSE(dialog.scaleRangeLabel->isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(m_stack.count(), 1);
        EXPECT_DOUBLE_EQ(storedScale(), 3.0);
    }
}

TEST_F(ScaleBackgroundDialogTest, StepsMoveTheLengthByATenthAndStopAtTheRange)
{
    ScaleBackgroundDialog dialog;
    dialog.show();
    drawLine(dialog, QPoint(10, 10), QPoint(110, 10));
    PositionSpinBox* const box = dialog.dimensionSpinBox;
    double const top = box->maximum();
    // The line is 100 pixels long, so at the highest scale of 1000 its length is 100000mm, and the
    // field must be able to hold it.
    EXPECT_GE(top, CanvasPropertyModel::highestBackgroundScale * 100) << "every length a stored scale gives the line";
    EXPECT_DOUBLE_EQ(box->minimum(), 0.0) << "0.001 shows as 0 with two decimals";

    struct Case
    {
        char const* name;
        double value;
        Qt::Key key;
        double expected;
    };
    // A key moves the value by 0.1 and a page key by 1. A step that would leave the field's range
    // is dropped whole: 0.5 less a page is -0.5, so the value stays 0.5 and does not become 0. At
    // the top, top - 0.05 + 0.1 would pass the maximum.
    Case const cases[] = {
        {"up", 5.0, Qt::Key_Up, 5.1},
        {"down", 5.0, Qt::Key_Down, 4.9},
        {"page up is ten steps", 5.0, Qt::Key_PageUp, 6.0},
        {"page down is ten steps", 5.0, Qt::Key_PageDown, 4.0},
        {"a tenth on a long length", 200000.0, Qt::Key_Up, 200000.1},
        {"below the range is dropped", 0.05, Qt::Key_Down, 0.05},
        {"a page below the range is dropped, not clamped", 0.5, Qt::Key_PageDown, 0.5},
        {"above the range is dropped", top - 0.05, Qt::Key_Up, top - 0.05},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the start afresh for each case, so no case depends on the one before.
        box->setValue(c.value);
        QTest::keyClick(box, c.key);
        // A tenth has no exact binary form, so the sums are compared with a small tolerance.
        EXPECT_NEAR(box->value(), c.expected, 1e-9);
    }
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ScaleBackgroundDialogTest, ShowsTheStoredScaleInTheCanvasUnit)
{
    // One inch is 25.4mm, so in inches the field must show exactly 1in.
    setStoredScale(25.4);
    // The mapper is one shared instance. The unit is set before the dialog is made, so its first
    // text is already in inches.
    PositionUnitMapper::horizontalInstance()->setCanvasUnit(CanvasUnit::Inches);
    {
        ScaleBackgroundDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Background Scaling"));
        EXPECT_EQ(dialog.objectName(), QStringLiteral("ScaleBackgroundDialogForm"));
        EXPECT_EQ(dialog.dimensionSpinBox->unitMapper(), PositionUnitMapper::horizontalInstance());
        EXPECT_EQ(dialog.dimensionSpinBox->findChild<QLineEdit*>()->text(), QStringLiteral("1in"));
        EXPECT_EQ(dialog.scrollArea->widget(), dialog.imageScaler);
        EXPECT_EQ(dialog.imageScaler->sizeHint(), QSize(240, 140));
        EXPECT_EQ(dialog.imageScaler->focusPolicy(), Qt::ClickFocus);
    }
    // Put back because the other tests expect millimetres. The checks in the block above are not
    // fatal, so a failed one still reaches this line.
    PositionUnitMapper::horizontalInstance()->setCanvasUnit(CanvasUnit::Millimetres);

}

// The dialog shows the image the canvas shows, which a worker read: the
// window's thread reads nothing, and a background refused or not read yet
// shows none.
TEST_F(ScaleBackgroundDialogTest, ShowsTheImageAWorkerReadAndReadsNothingItself)
{
    struct Case
    {
        char const* name;
        QByteArray bytes;
        // Whether a worker has been at the bytes. False leaves them stored with no kept image.
        bool read;
        // (0, 0): no image.
        QSize shown;
    };
    Case const cases[] = {
        {"read", backgroundPng(), true, QSize(240, 140)},
        {"refused", QByteArrayLiteral("\x89PNG\r\n\x1a\n broken"), true, QSize(0, 0)},
        {"not read yet", QByteArrayLiteral("\x89PNG\r\n\x1a\n unread"), false, QSize(0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what SetUp or the case before kept, so the dialog can find only what this case
        // provides.
        CanvasBackgroundImages::clear();
        setBackground(c.bytes, c.read);
        // Never shown: the image must be there once the dialog is constructed. A read that waits
        // for a reader would make the fixture's guard fail the test.
        ScaleBackgroundDialog dialog;
        EXPECT_EQ(dialog.imageScaler->image().size(), c.shown);
    }
}

// The canvas model links no widget family: it opens the dialog through the
// editor the program sets at start-up (here the test programs' support).
TEST_F(ScaleBackgroundDialogTest, TheCanvasModelOpensTheDialogThroughTheEditorSetAtStartUp)
{
    CanvasPropertyModel model(false, nullptr, nullptr);
    bool opened = false;
    // Must be set up before the model is asked, since the answer acts on the dialog while it is
    // open. The Return typed at its end accepts and closes it.
    ModalAnswer::next<ScaleBackgroundDialog>([&](ScaleBackgroundDialog* dialog) {
        opened = true;
        drawLine(*dialog, QPoint(10, 10), QPoint(110, 10));
        typeLength(*dialog, QStringLiteral("1000"));
    });
    model.editBackgroundScale();
    // Tells a dialog that never opened apart from one that opened but stored another scale.
    EXPECT_TRUE(opened);
    // 1000mm typed for 100 pixels, as when the dialog is used directly.
    EXPECT_DOUBLE_EQ(storedScale(), 10.0);
}

} // namespace ScaleBackgroundDialogTestCases
