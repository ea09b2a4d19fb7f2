#include <gorvik_widgets/input/rect_constrainer.h>
#include <gorvik_widgets/input/rect_edit_widget.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the width twice the height, and the rectangle's left edge at or
// right of 0.
class AspectConstrainer : public RectConstrainer
{
public:
    int getMinimumX() const override { return 0; }
    int getMaximumX() const override { return maximumX; }
    int getMinimumY() const override { return -10; }
    int getMaximumY() const override { return 1000; }
    int getMinimumWidth() const override { return 2; }
    int getMaximumWidth() const override { return 4000; }
    int getMinimumHeight() const override { return 1; }
    int getMaximumHeight() const override { return 2000; }
    Gorvik::Edges constrain(QRect& rect, Gorvik::Edges edges) const override
    {
        Gorvik::Edges moved;
        if (edges.testFlag(Gorvik::RightEdge) && rect.height() != rect.width() / 2) {
            rect.setHeight(rect.width() / 2);
            moved |= Gorvik::BottomEdge;
        } else if (edges.testFlag(Gorvik::BottomEdge) && rect.width() != rect.height() * 2) {
            rect.setWidth(rect.height() * 2);
            moved |= Gorvik::RightEdge;
        }
        return moved;
    }
    void changeLimits(int x)
    {
        maximumX = x;
        emit constraintsChanged();
    }
    int maximumX = 5000;
};

std::string str(QRect const& r, Gorvik::Edges edges)
{
    return QStringLiteral("%1,%2 %3x%4 edges %5")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(int(edges))
        .toStdString();
}

class RectEditWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = new RectEditWidget(&window);
        editor->setValue(QRect(0, 0, 100, 50));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spy = std::make_unique<QSignalSpy>(editor, &RectEditWidget::rectChanged);
        timer = editor->findChild<QTimer*>();
        ASSERT_NE(timer, nullptr);
    }

    void type(QSpinBox* box, QString const& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void fireTimer()
    {
        ASSERT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 500);
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }

    std::vector<std::string> takeSignals()
    {
        std::vector<std::string> out;
        for (QList<QVariant> const& args : *spy)
            out.push_back(str(args.at(0).toRect(), args.at(1).value<Gorvik::Edges>()));
        spy->clear();
        return out;
    }

    using Signals = std::vector<std::string>;

    QWidget window;
    RectEditWidget* editor = nullptr;
    QTimer* timer = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(RectEditWidgetTest, TypedWidthIsCommittedLiveAndAgainWhenEditingFinishes)
{
    type(editor->widthBox(), QStringLiteral("640"));
    EXPECT_EQ(takeSignals(), Signals{});

    fireTimer();
    EXPECT_EQ(takeSignals(), Signals{"0,0 640x50 edges 8"});
    EXPECT_EQ(editor->value(), QRect(0, 0, 100, 50));

    // Further live commits report the same change until it is finished.
    editor->commitEdit(false);
    EXPECT_EQ(takeSignals(), Signals{"0,0 640x50 edges 8"});

    QTest::keyClick(editor->widthBox(), Qt::Key_Return);
    EXPECT_EQ(takeSignals(), Signals{"0,0 640x50 edges 8"});
    EXPECT_EQ(editor->value(), QRect(0, 0, 640, 50));
    EXPECT_FALSE(timer->isActive());

    // Nothing pending: finishing again reports nothing.
    editor->onEditFinished();
    EXPECT_EQ(takeSignals(), Signals{});
}

TEST_F(RectEditWidgetTest, EditingAnotherFieldCommitsThePendingOneAtOnce)
{
    type(editor->topBox(), QStringLiteral("7"));
    type(editor->leftBox(), QStringLiteral("3"));
    EXPECT_EQ(takeSignals(), Signals{"0,7 100x50 edges 1"});
    EXPECT_EQ(editor->value(), QRect(0, 7, 100, 50));
    EXPECT_TRUE(timer->isActive());

    fireTimer();
    EXPECT_EQ(takeSignals(), Signals{"3,7 100x50 edges 2"});
    // A value set by the owner completes the pending edit first.
    editor->leftBox()->setValue(4);
    editor->setValue(QRect(1, 1, 10, 10));
    EXPECT_EQ(takeSignals(), Signals{"4,7 100x50 edges 2"});
    EXPECT_EQ(editor->value(), QRect(1, 1, 10, 10));
}

TEST_F(RectEditWidgetTest, ConstrainerCorrectsTheRectangleAndGivesTheRanges)
{
    AspectConstrainer constrainer;
    editor->setConstrainer(&constrainer);
    EXPECT_EQ(editor->leftBox()->minimum(), 0);
    EXPECT_EQ(editor->topBox()->minimum(), -10);
    EXPECT_EQ(editor->widthBox()->maximum(), 4000);
    EXPECT_EQ(editor->heightBox()->maximum(), 2000);
    EXPECT_EQ(editor->shownRect(), QRect(0, 0, 100, 50));

    type(editor->widthBox(), QStringLiteral("640"));
    fireTimer();
    EXPECT_EQ(takeSignals(), Signals{"0,0 640x320 edges 12"});
    EXPECT_EQ(editor->heightBox()->value(), 50);
    QTest::keyClick(editor->widthBox(), Qt::Key_Enter);
    EXPECT_EQ(takeSignals(), Signals{"0,0 640x320 edges 12"});
    EXPECT_EQ(editor->heightBox()->value(), 320);

    // A value that breaks the constraint is shown corrected, and the value
    // itself is kept.
    editor->setValue(QRect(5, 5, 300, 10));
    EXPECT_EQ(editor->value(), QRect(5, 5, 300, 10));
    EXPECT_EQ(editor->shownRect(), QRect(5, 5, 300, 150));
    EXPECT_EQ(editor->heightBox()->value(), 150);

    constrainer.changeLimits(77);
    EXPECT_EQ(editor->leftBox()->maximum(), 77);

    // Without the constrainer the ranges it set stay.
    editor->setConstrainer(nullptr);
    EXPECT_EQ(editor->leftBox()->maximum(), 77);
    EXPECT_EQ(editor->shownRect(), QRect(5, 5, 300, 10));
    constrainer.changeLimits(99);
    EXPECT_EQ(editor->leftBox()->maximum(), 77);
}

TEST_F(RectEditWidgetTest, FocusedFieldIsNeverOverwritten)
{
    editor->heightBox()->setFocus();
    ASSERT_TRUE(editor->heightBox()->hasFocus());
    editor->setValue(QRect(1, 2, 3, 4));
    EXPECT_EQ(editor->leftBox()->value(), 1);
    EXPECT_EQ(editor->topBox()->value(), 2);
    EXPECT_EQ(editor->widthBox()->value(), 3);
    EXPECT_EQ(editor->heightBox()->value(), 50);
}

TEST_F(RectEditWidgetTest, LabelsAndTabOrder)
{
    QStringList texts;
    for (QLabel* label : editor->findChildren<QLabel*>())
        texts << label->text();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Height", "Left", "Top", "Width"}));

    QSpinBox* boxes[] = {editor->leftBox(), editor->topBox(), editor->widthBox(), editor->heightBox()};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setFocus();
        QTest::keyClick(boxes[i], Qt::Key_Tab);
        EXPECT_TRUE(boxes[i + 1]->hasFocus()) << i;
    }
}

} // namespace
