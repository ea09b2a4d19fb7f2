/*
 * Checks the size and drawing of a button with a bold title and an optional wrapped description
 * below it. The size tests compare hints and heights with font metrics, so they hold for different
 * fonts. The drawing test installs a style that records text rectangles, and renders the button
 * both raised and held down.
 */
#include <gorvik_widgets/buttons/command_button.h>

#include <gtest/gtest.h>

#include <QProxyStyle>

#include <vector>

namespace {

TEST(CommandButtonTest, TitleOnlyButtonHasItsMinimumSize)
{
    CommandButton button;
    button.setText(QStringLiteral("Go"));
    QSize const hint = button.sizeHint();
    EXPECT_GE(hint.height(), 41);
    EXPECT_GE(hint.width(), 152);
    EXPECT_EQ(button.descriptionHeight(300), 0);
    EXPECT_TRUE(button.sizePolicy().hasHeightForWidth());
    // 75 is QFont::Bold on the weight scale of Qt 5.
    EXPECT_EQ(button.titleFont().weight(), 75);
    EXPECT_EQ(button.descriptionOffset(), QFontMetrics(button.titleFont()).height() + 10);
}

TEST(CommandButtonTest, HeightForWidthGrowsWithTheDescriptionLines)
{
    CommandButton button;
    button.setText(QStringLiteral("Offline"));
    button.setDescription(QStringLiteral("Work on a project without any processor connected, and send it later "
                                         "when a processor is found on the network."));
    // At 2000 wide the description needs few lines, while at 150 it wraps into at least two more.
    // Hence the height must grow by two line spacings or more.
    int const line = QFontMetrics(button.font()).lineSpacing();
    int const wide = button.heightForWidth(2000);
    int const narrow = button.heightForWidth(150);
    EXPECT_GE(wide, button.descriptionOffset() + line);
    EXPECT_GE(narrow - wide, 2 * line);
    EXPECT_GE(button.sizeHint().height(), 60);

    button.setDescription(QString());
    // Without a description the width no longer matters. With a title 17 high the offset is 17 +
    // 10 = 27 and the height max(20, 37) = 37.
    EXPECT_EQ(button.heightForWidth(10), std::max(20, button.descriptionOffset() + 10));
}

// Shifts pressed buttons by (2, 3) and records where texts are drawn.
class ShiftingStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, QStyleOption const* option, QWidget const* widget) const override
    {
        if (metric == PM_ButtonShiftHorizontal)
            return 2;
        if (metric == PM_ButtonShiftVertical)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawItemText(QPainter* painter, QRect const& rect, int flags, QPalette const& palette, bool enabled,
                      QString const& text, QPalette::ColorRole role) const override
    {
        // Recorded before the base class draws, in call order, so the title comes first and the
        // description second.
        texts.push_back({text, rect, flags});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
    struct Drawn {
        QString text;
        QRect rect;
        int flags;
    };
    // Mutable because drawItemText is const in QStyle.
    mutable std::vector<Drawn> texts;
};

TEST(CommandButtonTest, HeldDownButtonShiftsTitleAndDescription)
{
    // Declared before the button, so it outlives it: setStyle does not take ownership.
    ShiftingStyle style;
    CommandButton button;
    button.setStyle(&style);
    button.setText(QStringLiteral("Online"));
    button.setDescription(QStringLiteral("Connect"));
    button.resize(button.sizeHint());

    // Renders the button at once, without showing it or waiting for a paint event.
    button.grab();
    ASSERT_EQ(style.texts.size(), 2u);
    EXPECT_EQ(style.texts[0].text, QStringLiteral("Online"));
    EXPECT_EQ(style.texts[0].rect, button.titleRect());
    EXPECT_EQ(style.texts[1].rect, button.descriptionRect());
    EXPECT_TRUE(style.texts[1].flags & Qt::TextWordWrap);

    // Without this the second rendering would be appended, and the indices below would still name
    // the raised texts.
    style.texts.clear();
    button.setDown(true);
    button.grab();
    ASSERT_EQ(style.texts.size(), 2u);
    // Both rectangles move by the style's shift, while titleRect() and descriptionRect() keep
    // giving the unshifted places.
    EXPECT_EQ(style.texts[0].rect, button.titleRect().translated(2, 3));
    EXPECT_EQ(style.texts[1].rect, button.descriptionRect().translated(2, 3));
    button.setStyle(nullptr);
}

} // namespace
