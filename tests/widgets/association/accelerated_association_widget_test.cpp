/*
 * Puts the association tool on a tool bar in a real window, types digit keys at the window, and
 * reads the outcome from the tool's code text and state and from the colours of the widget's
 * pixels. The base fixture supplies the tool; the derived one adds the window and finds the widget
 * the bar made. The last test uses the base fixture alone and swaps the program-wide widget maker,
 * which it must put back.
 */
#include <widgets/association/accelerated_association_widget.h>

#include "accelerated_association_tool_fixture.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace AcceleratedAssociationToolTestCases {

namespace {

// The widget as a tool bar shows it: its window's digit keys type, and the
// typed places are drawn in the text colour, red when the code is unknown.
class AcceleratedAssociationWidgetTest : public AcceleratedAssociationToolTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in a called function returns only from that function; the macro makes
        // this SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(AcceleratedAssociationToolTest::SetUp());
        QPalette palette = window.palette();
        // Fixed black and white make the pixel counts independent of the desktop's own palette.
        palette.setColor(QPalette::Window, HalcyteColours::black);
        palette.setColor(QPalette::WindowText, HalcyteColours::white);
        window.setPalette(palette);
        QToolBar* bar = window.addToolBar(QStringLiteral("Code"));
        bar->addAction(tool.get());
        widget = qobject_cast<AcceleratedAssociationWidget*>(bar->widgetForAction(tool.get()));
        ASSERT_NE(widget, nullptr);
        window.show();
        QApplication::setActiveWindow(&window);
        // The tests send their keys to the window and not to the widget, so they wait until it is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The pixels of the widget's grab close to the colour.
    int pixelsNear(QColor const& colour, char const* grabName)
    {
        QImage const image = widget->grab().toImage();
        // With QV_GRAB_DIR set, the grabs are also saved there for a person to look at. The count
        // does not depend on whether saving works.
        if (QByteArray const dir = qgetenv("QV_GRAB_DIR"); !dir.isEmpty()) {
            QString const path = QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(grabName);
            image.save(path + ".png");
            window.grab().save(path + "-window.png");
        }
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QColor const pixel = image.pixelColor(x, y);
                // Each channel must differ by less than 12: for a channel of 255, 244 still counts
                // and 243 does not. Blended edge pixels of the text mostly fall outside.
                if (qAbs(pixel.red() - colour.red()) < 12 && qAbs(pixel.green() - colour.green()) < 12
                    && qAbs(pixel.blue() - colour.blue()) < 12)
                    ++count;
            }
        }
        return count;
    }

    QMainWindow window;
    // Not owned here: the tool bar got it for the tool's action.
    AcceleratedAssociationWidget* widget = nullptr;
};

TEST_F(AcceleratedAssociationWidgetTest, KeysTypeAndColoursShowTheState)
{
    QFont const plain = QApplication::font(widget);
    // The factor 1.9 leaves room for rounding: a plain 10 point font needs more than 19 points
    // here, not exactly 20.
    EXPECT_GT(widget->font().pointSizeF(), plain.pointSizeF() * 1.9) << "a doubled font";
    EXPECT_GE(widget->minimumSizeHint().width(), QFontMetrics(widget->font()).horizontalAdvance(QStringLiteral("0000")));
    EXPECT_EQ(widget->sizeHint(), widget->minimumSizeHint());

    EXPECT_EQ(pixelsNear(HalcyteColours::white, "code-empty"), 0) << "nothing typed";
    EXPECT_GT(pixelsNear(HalcyteColours::midLightGrey, "code-empty"), 0);

    QTest::keyClick(&window, Qt::Key_4);
    QTest::keyClick(&window, Qt::Key_2);
    // Places not typed yet read as 0, so the text alone cannot tell 42 from 4200; the colours show
    // the difference.
    EXPECT_EQ(tool->codeText(), QStringLiteral("4200"));
    EXPECT_GT(pixelsNear(HalcyteColours::white, "code-typing"), 0);
    EXPECT_EQ(pixelsNear(HalcyteColours::red, "code-typing"), 0);

    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(tool->codeText(), QStringLiteral("4000"));
    QTest::keyClick(&window, Qt::Key_9);
    QTest::keyClick(&window, Qt::Key_9);
    QTest::keyClick(&window, Qt::Key_9);
    // With the 2 taken back, the three nines complete the code 4999, which the tool does not know.
    // The typed places then turn from white to red.
    EXPECT_EQ(tool->state(), State::Unknown);
    EXPECT_GT(pixelsNear(HalcyteColours::red, "code-unknown"), 0);
    EXPECT_EQ(pixelsNear(HalcyteColours::white, "code-unknown"), 0);

    QSize const fourPlaces = widget->minimumSizeHint();
    tool->setCodeLength(6);
    EXPECT_GT(widget->minimumSizeHint().width(), fourPlaces.width()) << "the size follows the code length";
}

// The topology links no widget family: the code widget comes from the maker
// the program sets at start-up (here the test programs' support), and
// without one a tool bar shows the tool as a plain button.
TEST_F(AcceleratedAssociationToolTest, TheCodeWidgetComesFromTheMakerSetAtStartUp)
{
    // The maker is shared by the whole program, so it is kept here to be restored.
    AcceleratedAssociationTool::WidgetMaker const maker = AcceleratedAssociationTool::widgetMaker();
    ASSERT_NE(maker, nullptr);
    QToolBar withMaker;
    withMaker.addAction(tool.get());
    EXPECT_NE(qobject_cast<AcceleratedAssociationWidget*>(withMaker.widgetForAction(tool.get())), nullptr);

    AcceleratedAssociationTool::setWidgetMaker(nullptr);
    QToolBar withoutMaker;
    withoutMaker.addAction(tool.get());
    QWidget* const shown = withoutMaker.widgetForAction(tool.get());
    // Restored before the check, so that a failure cannot leave later tests without a maker.
    AcceleratedAssociationTool::setWidgetMaker(maker);
    EXPECT_NE(qobject_cast<QToolButton*>(shown), nullptr);
}

} // namespace

} // namespace AcceleratedAssociationToolTestCases
