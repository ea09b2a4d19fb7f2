#include <widgets/background_scaling/image_scaler_widget.h>
#include <widgets/background_scaling/scale_background_dialog.h>
#include <models/project/canvas_property_model.h>
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>

#include "command_stack_test.h"
#include "modal_answer.h"
#include "qt_printers.h"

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

#include <functional>

namespace ScaleBackgroundDialogTestCases {

QByteArray backgroundPng()
{
    QImage image(QSize(240, 140), QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A project with a background image, whose command runner pushes the
// accepted commands on an undo stack.
class ScaleBackgroundDialogTest : public CommandStackTest
{
public:
    void SetUp() override
    {
        CommandStackTest::SetUp();
        QLocale::setDefault(QLocale::c());
        setBackground(backgroundPng());
    }

    void setBackground(QByteArray const& bytes)
    {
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
        edit([&] {
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))->backgroundScale = scale;
        });
    }
    static double storedScale() { return stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->backgroundScale; }

    // Draws the line on the dialog's image with the mouse.
    static void drawLine(ScaleBackgroundDialog& dialog, QPoint from, QPoint to)
    {
        ImageScalerWidget* const scaler = dialog.imageScaler;
        QTest::mousePress(scaler, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, scaler->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(scaler, &move);
        QTest::mouseRelease(scaler, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Types the length and confirms it with Return, which also presses the
    // dialog's default button, OK.
    static void typeLength(ScaleBackgroundDialog& dialog, QString const& text)
    {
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
    EXPECT_DOUBLE_EQ(storedScale(), 10.0);
    m_stack.undo();
    EXPECT_DOUBLE_EQ(storedScale(), 1.0);
}

TEST_F(ScaleBackgroundDialogTest, OkStoresNothingWithoutANewPositiveScale)
{
    struct Case
    {
        char const* name;
        double storedBefore;
        std::function<void(ScaleBackgroundDialog&)> act;
    };
    Case const cases[] = {
        {"no line", 1.0, [](ScaleBackgroundDialog&) {}},
        {"line of no length", 1.0,
         [](ScaleBackgroundDialog& d) { drawLine(d, QPoint(30, 30), QPoint(30, 30)); }},
        {"the stored scale again", 10.0,
         [](ScaleBackgroundDialog& d) {
             drawLine(d, QPoint(10, 10), QPoint(10, 110));
             typeLength(d, QStringLiteral("1000"));
         }},
        {"the stored scale from another measurement", 2.5,
         [](ScaleBackgroundDialog& d) {
             drawLine(d, QPoint(0, 5), QPoint(40, 5));
             typeLength(d, QStringLiteral("100"));
         }},
        {"a length that reads as zero", 1.0,
         [](ScaleBackgroundDialog& d) {
             drawLine(d, QPoint(10, 10), QPoint(60, 10));
             typeLength(d, QStringLiteral("0"));
         }},
        {"a line cleared with Escape", 1.0,
         [](ScaleBackgroundDialog& d) {
             drawLine(d, QPoint(10, 10), QPoint(60, 10));
             d.imageScaler->setFocus();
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
        if (dialog.isVisible())
            clickOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(m_stack.count(), 0);
        EXPECT_DOUBLE_EQ(storedScale(), c.storedBefore);
    }
}

// The field and the label read as one statement: without a line the field
// holds the stored scale, the length of one image pixel; with a line, the
// length typed for it.
TEST_F(ScaleBackgroundDialogTest, TheFieldAndItsLabelSayWhatTheLengthIsFor)
{
    setStoredScale(2.0);
    ScaleBackgroundDialog dialog;
    dialog.show();
    QLineEdit const* const field = dialog.dimensionSpinBox->findChild<QLineEdit*>();
    struct Step {
        char const* name;
        std::function<void()> act;
        char const* field;
        char const* label;
    };
    Step const steps[] = {
        {"before a line is drawn", [] {}, "2mm", "per image pixel"},
        {"a line drawn", [&] { drawLine(dialog, QPoint(10, 10), QPoint(110, 10)); }, "2mm", "per 100 image pixels"},
        {"its length typed",
         [&] {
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
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ScaleBackgroundDialogTest, StepsMoveTheLengthByATenthAndStopAtTheRange)
{
    ScaleBackgroundDialog dialog;
    dialog.show();
    drawLine(dialog, QPoint(10, 10), QPoint(110, 10));
    PositionSpinBox* const box = dialog.dimensionSpinBox;
    EXPECT_DOUBLE_EQ(box->maximum(), 1000.0);
    EXPECT_DOUBLE_EQ(box->minimum(), 0.0) << "0.001 shows as 0 with two decimals";

    struct Case
    {
        char const* name;
        double value;
        Qt::Key key;
        double expected;
    };
    Case const cases[] = {
        {"up", 5.0, Qt::Key_Up, 5.1},
        {"down", 5.0, Qt::Key_Down, 4.9},
        {"page up is ten steps", 5.0, Qt::Key_PageUp, 6.0},
        {"page down is ten steps", 5.0, Qt::Key_PageDown, 4.0},
        {"below the range is dropped", 0.05, Qt::Key_Down, 0.05},
        {"a page below the range is dropped, not clamped", 0.5, Qt::Key_PageDown, 0.5},
        {"above the range is dropped", 999.95, Qt::Key_Up, 999.95},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        box->setValue(c.value);
        QTest::keyClick(box, c.key);
        EXPECT_NEAR(box->value(), c.expected, 1e-9);
    }
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ScaleBackgroundDialogTest, ShowsTheStoredScaleInTheCanvasUnit)
{
    setStoredScale(25.4);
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
    PositionUnitMapper::horizontalInstance()->setCanvasUnit(CanvasUnit::Millimetres);

    setBackground(QByteArrayLiteral("\x89PNG\r\n\x1a\n broken"));
    ScaleBackgroundDialog broken;
    EXPECT_TRUE(broken.imageScaler->image().isNull());
}

// The canvas model links no widget family: it opens the dialog through the
// editor the program sets at start-up (here the test programs' support).
TEST_F(ScaleBackgroundDialogTest, TheCanvasModelOpensTheDialogThroughTheEditorSetAtStartUp)
{
    CanvasPropertyModel model(false, nullptr, nullptr);
    bool opened = false;
    ModalAnswer::next<ScaleBackgroundDialog>([&](ScaleBackgroundDialog* dialog) {
        opened = true;
        drawLine(*dialog, QPoint(10, 10), QPoint(110, 10));
        typeLength(*dialog, QStringLiteral("1000"));
    });
    model.editBackgroundScale();
    EXPECT_TRUE(opened);
    EXPECT_DOUBLE_EQ(storedScale(), 10.0);
}

} // namespace ScaleBackgroundDialogTestCases
