#include <appengine/topology/accelerated_association_tool.h>
#include <appengine/topology/accelerated_association_widget.h>
#include <appengine/topology/panel_topology.h>

#include "topology_database_test.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>

namespace AcceleratedAssociationToolTestCases {

namespace {

using State = AcceleratedAssociationTool::State;

FixTemplateKey const tile{0x0100, 1, 1};
// Enough strings for codes 1 to 45.
constexpr unsigned int stringCount = 45;

class AcceleratedAssociationToolTest : public PanelTopologyDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelTopologyDatabaseTest::SetUp());
        addTemplate(0, tile);
        // One panel per string, each on its own segments.
        std::vector<std::pair<unsigned int, Panel*>> panels;
        for (unsigned int id = 1; id <= stringCount; ++id)
            panels.emplace_back(id, makePanel(NodeAddress(id) << 16, tile, id * 10, id * 10 + 1, PanelInterface(0, 0)));
        insert(panels);
        topology.getStringCodes(false);
        ASSERT_NE(topology.getStringForCode(45), PanelTopology::none);
        tool = std::make_unique<AcceleratedAssociationTool>(topology);
    }

    // Digits type, 'b' is a backspace.
    void type(std::string const& keys)
    {
        for (char key : keys) {
            if (key == 'b')
                tool->backspace();
            else
                tool->appendDigit(unsigned(key - '0'));
        }
    }

    std::unique_ptr<AcceleratedAssociationTool> tool;
};

TEST_F(AcceleratedAssociationToolTest, TypedDigitsFormTheCode)
{
    constexpr unsigned int noCode = 0;
    struct Case {
        char const* name;
        unsigned int codeLength;
        std::string keys;
        char const* text;
        quint32 value;
        unsigned int digits;
        State state;
        // The code whose string was selected, once; noCode for none.
        unsigned int selectedCode;
    };
    Case const cases[] = {
        {"leading zeros", 4, "0042", "0042", 42, 4, State::Selected, 42},
        {"digits stand at their places", 4, "12", "1200", 1200, 2, State::Incomplete, noCode},
        {"backspace clears the last digit", 4, "12b", "1000", 1000, 1, State::Incomplete, noCode},
        {"backspace to nothing", 4, "1b", "0000", 0, 0, State::Empty, noCode},
        {"backspace on nothing", 4, "b", "0000", 0, 0, State::Empty, noCode},
        {"an unknown code", 4, "9999", "9999", 9999, 4, State::Unknown, noCode},
        {"the next digit starts afresh", 4, "99995", "5000", 5000, 1, State::Incomplete, noCode},
        {"digits after a selection are ignored", 4, "00427", "0042", 42, 4, State::Selected, 42},
        {"backspace after a selection", 4, "0042b3", "0043", 43, 4, State::Selected, 43},
        {"five places", 5, "00042", "00042", 42, 5, State::Selected, 42},
        {"above 16 bits names no string", 5, "65578", "65578", 65578, 5, State::Unknown, noCode},
        {"digits out of range are ignored", 4, ":", "0000", 0, 0, State::Empty, noCode},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        tool = std::make_unique<AcceleratedAssociationTool>(topology);
        tool->setCodeLength(c.codeLength);
        QSignalSpy selected(tool.get(), &AcceleratedAssociationTool::stringSelected);
        type(c.keys);
        EXPECT_EQ(tool->codeText(), QString::fromLatin1(c.text));
        EXPECT_EQ(tool->value(), c.value);
        EXPECT_EQ(tool->digitCount(), c.digits);
        EXPECT_EQ(tool->state(), c.state);
        if (c.selectedCode == noCode) {
            EXPECT_EQ(selected.count(), 0);
        } else {
            ASSERT_EQ(selected.count(), c.keys.find('b') == std::string::npos ? 1 : 2);
            EXPECT_EQ(selected.last().at(0).toUInt(), topology.getStringForCode(quint16(c.selectedCode)));
        }
    }
}

TEST_F(AcceleratedAssociationToolTest, SignalsOfTypingAndClearing)
{
    QSignalSpy code(tool.get(), &AcceleratedAssociationTool::codeChanged);
    QSignalSpy state(tool.get(), &AcceleratedAssociationTool::stateChanged);
    EXPECT_FALSE(tool->reset());
    EXPECT_EQ(code.count() + state.count(), 0) << "nothing to clear, nothing emitted";

    type("12");
    EXPECT_EQ(code.count(), 2);
    EXPECT_EQ(state.count(), 1) << "empty to incomplete once";
    EXPECT_TRUE(tool->reset());
    EXPECT_EQ(tool->codeText(), QStringLiteral("0000"));
    EXPECT_EQ(tool->state(), State::Empty);
    EXPECT_EQ(code.count(), 3);
    EXPECT_EQ(state.count(), 2);
    EXPECT_FALSE(tool->reset());
}

TEST_F(AcceleratedAssociationToolTest, CodeLengthFollowsTheTopology)
{
    QSignalSpy length(tool.get(), &AcceleratedAssociationTool::codeLengthChanged);
    QSignalSpy code(tool.get(), &AcceleratedAssociationTool::codeChanged);
    type("12");
    code.clear();

    emit topology.stringCodeLengthChanged(5);
    EXPECT_EQ(tool->codeText(), QStringLiteral("01200")) << "the new place is a typed leading zero";
    EXPECT_EQ(tool->digitCount(), 3u);
    EXPECT_EQ(tool->value(), 1200u);
    EXPECT_EQ(length.count(), 1);
    EXPECT_EQ(code.count(), 0);
    type("78");
    EXPECT_EQ(tool->value(), 1278u);

    tool->setCodeLength(5);
    EXPECT_EQ(length.count(), 1) << "the same length changes nothing";

    tool->setCodeLength(3);
    EXPECT_EQ(tool->codeText(), QStringLiteral("000"));
    EXPECT_EQ(tool->digitCount(), 0u);
    EXPECT_EQ(tool->value(), 0u);
    EXPECT_EQ(tool->state(), State::Empty);
    EXPECT_EQ(length.count(), 2);
    EXPECT_EQ(code.count(), 3) << "two digits, then the clearing";

    // With nothing typed the longer code stays empty, so that the first
    // digit typed lands in the first place.
    tool->setCodeLength(4);
    EXPECT_EQ(tool->codeText(), QStringLiteral("0000"));
    EXPECT_EQ(tool->digitCount(), 0u);
    type("0042");
    EXPECT_EQ(tool->state(), State::Selected);
}

// The widget as a tool bar shows it: its window's digit keys type, and the
// typed places are drawn in the text colour, red when the code is unknown.
class AcceleratedAssociationWidgetTest : public AcceleratedAssociationToolTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AcceleratedAssociationToolTest::SetUp());
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, HalcyteColours::black);
        palette.setColor(QPalette::WindowText, HalcyteColours::white);
        window.setPalette(palette);
        QToolBar* bar = window.addToolBar(QStringLiteral("Code"));
        bar->addAction(tool.get());
        widget = qobject_cast<AcceleratedAssociationWidget*>(bar->widgetForAction(tool.get()));
        ASSERT_NE(widget, nullptr);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The pixels of the widget's grab close to the colour.
    int pixelsNear(QColor const& colour, char const* grabName)
    {
        QImage const image = widget->grab().toImage();
        if (QByteArray const dir = qgetenv("QV_GRAB_DIR"); !dir.isEmpty()) {
            QString const path = QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(grabName);
            image.save(path + ".png");
            window.grab().save(path + "-window.png");
        }
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QColor const pixel = image.pixelColor(x, y);
                if (qAbs(pixel.red() - colour.red()) < 12 && qAbs(pixel.green() - colour.green()) < 12
                    && qAbs(pixel.blue() - colour.blue()) < 12)
                    ++count;
            }
        }
        return count;
    }

    QMainWindow window;
    AcceleratedAssociationWidget* widget = nullptr;
};

TEST_F(AcceleratedAssociationWidgetTest, KeysTypeAndColoursShowTheState)
{
    QFont const plain = QApplication::font(widget);
    EXPECT_GT(widget->font().pointSizeF(), plain.pointSizeF() * 1.9) << "a doubled font";
    EXPECT_GE(widget->minimumSizeHint().width(), QFontMetrics(widget->font()).horizontalAdvance(QStringLiteral("0000")));
    EXPECT_EQ(widget->sizeHint(), widget->minimumSizeHint());

    EXPECT_EQ(pixelsNear(HalcyteColours::white, "code-empty"), 0) << "nothing typed";
    EXPECT_GT(pixelsNear(HalcyteColours::midLightGrey, "code-empty"), 0);

    QTest::keyClick(&window, Qt::Key_4);
    QTest::keyClick(&window, Qt::Key_2);
    EXPECT_EQ(tool->codeText(), QStringLiteral("4200"));
    EXPECT_GT(pixelsNear(HalcyteColours::white, "code-typing"), 0);
    EXPECT_EQ(pixelsNear(HalcyteColours::red, "code-typing"), 0);

    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(tool->codeText(), QStringLiteral("4000"));
    QTest::keyClick(&window, Qt::Key_9);
    QTest::keyClick(&window, Qt::Key_9);
    QTest::keyClick(&window, Qt::Key_9);
    EXPECT_EQ(tool->state(), State::Unknown);
    EXPECT_GT(pixelsNear(HalcyteColours::red, "code-unknown"), 0);
    EXPECT_EQ(pixelsNear(HalcyteColours::white, "code-unknown"), 0);

    QSize const fourPlaces = widget->minimumSizeHint();
    tool->setCodeLength(6);
    EXPECT_GT(widget->minimumSizeHint().width(), fourPlaces.width()) << "the size follows the code length";
}

} // namespace

} // namespace AcceleratedAssociationToolTestCases
