#include <gorvik_widgets/input/hex_spin_box.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(HexSpinBoxTest, AcceptsNoMoreDigitsThanTheMaximumHas)
{
    HexSpinBox box;
    box.setRange(0, 0xFFF);
    EXPECT_EQ(box.digits(), 3);
    struct Case {
        const char* text;
        QValidator::State state;
    };
    Case const cases[] = {
        {"0xFFF", QValidator::Acceptable}, {"0xa", QValidator::Acceptable},  {"0x0", QValidator::Acceptable},
        {"0x", QValidator::Intermediate},   {"0", QValidator::Intermediate},   {"0xFFFF", QValidator::Invalid},
        {"0xG", QValidator::Invalid},       {"FF", QValidator::Invalid},       {"0x1 ", QValidator::Invalid},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        int pos = text.size();
        EXPECT_EQ(box.validate(text, pos), c.state);
    }
}

TEST(HexSpinBoxTest, DigitCountFollowsTheMaximum)
{
    struct Case {
        uint maximum;
        int digits;
    };
    Case const cases[] = {{0, 1}, {15, 1}, {16, 2}, {255, 2}, {256, 3}, {0xFFFF, 4}, {0x10000, 5}, {4294967295u, 8}};
    HexSpinBox box;
    EXPECT_EQ(box.digits(), 8);
    EXPECT_EQ(box.maximum(), 4294967295.0);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.maximum);
        box.setRange(0, c.maximum);
        EXPECT_EQ(box.digits(), c.digits);
    }
}

TEST(HexSpinBoxTest, ShowsAndReadsUpperCaseHexadecimal)
{
    HexSpinBox box;
    box.setRange(0, 0xFFF);
    QSignalSpy changed(&box, qOverload<uint32_t>(&HexSpinBox::valueChanged));
    box.setValue(255);
    EXPECT_EQ(box.text(), QStringLiteral("0xFF"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<uint32_t>(), 255u);

    box.show();
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("ab1")); // the prefix stays
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), double(0xAB1));
    EXPECT_EQ(box.text(), QStringLiteral("0xAB1"));

    // A fourth digit is refused.
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, QStringLiteral("2"));
    EXPECT_EQ(box.findChild<QLineEdit*>()->text(), QStringLiteral("0xAB1"));

    EXPECT_EQ(box.valueFromText(QStringLiteral("0x7f")), 127.0);
    EXPECT_EQ(box.valueFromText(QStringLiteral("zz")), 0.0);
    EXPECT_EQ(box.textFromValue(4294967295.0), QStringLiteral("FFFFFFFF"));
}

} // namespace
