/*
 * Tests text wrapped over several lines whose last line is elided when text remains. The drawing
 * goes to a recording device, which hands back each line's text and baseline, so the tests check
 * line count, ellipsis and position without looking at pixels. Expected distances are multiples of
 * the line spacing of the same font the painter uses.
 */
#include <gorvik_gui/elided_text.h>

#include <text_recorder.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// Has to stay too long for three lines of width 150 at this font size, since the tests expect an
// ellipsis even there.
QString const kLongText = QStringLiteral(
    "The quick brown fox jumps over the lazy dog while the band plays on and the lights go down over the wall");
QChar const kEllipsis(0x2026);

class ElidedText : public ::testing::Test
{
protected:
    std::vector<TextRecorder::Item> draw(QRectF const& rect, QString const& text, Qt::Alignment alignment,
                                         unsigned int maxLines)
    {
        QPainter painter(&m_device);
        painter.setFont(font());
        Gorvik::renderMultiLineElidedText(painter, rect, text, alignment, maxLines);
        return m_device.lines();
    }

    // Used for painting and for measuring alike; setting it on just one side would make the
    // expected spacings wrong.
    static QFont font()
    {
        QFont f;
        f.setPixelSize(12);
        return f;
    }

    TextRecorder m_device;
};

TEST_F(ElidedText, DrawsFullLinesThenTheRestElided)
{
    auto const lines = draw(QRectF(0, 0, 150, 400), kLongText, Qt::AlignLeft, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].text.contains(kEllipsis));
    EXPECT_TRUE(lines[1].text.endsWith(kEllipsis));
    EXPECT_TRUE(kLongText.startsWith(lines[0].text.trimmed())) << lines[0].text.toStdString();
    // The ellipsis is a single character, so dropping one leaves plain text that must occur in the
    // original.
    QString const rest = lines[1].text.chopped(1);
    EXPECT_TRUE(kLongText.contains(rest)) << rest.toStdString();
    EXPECT_NEAR(lines[1].baseline.y() - lines[0].baseline.y(), QFontMetricsF(font()).lineSpacing(), 1.0);
}

TEST_F(ElidedText, LineCountFollowsTheLimitAndTheRectangle)
{
    double const s = QFontMetricsF(font()).lineSpacing();
    struct Case {
        char const* name;
        QRectF rect;
        QString text;
        unsigned int maxLines;
        std::size_t lines;
        bool elided;
    };
    // The smaller of the limit and the number of whole lines that fit decides, but one line is
    // always expected: a height of 3.5 spacings holds 3 lines under the largest possible limit,
    // and 1.5 spacings hold one. The ellipsis depends on text being left over, not on reaching the
    // limit.
    Case const cases[] = {
        {"zero counts as one", {0, 0, 150, 400}, kLongText, 0, 1, true},
        {"one line", {0, 0, 150, 400}, kLongText, 1, 1, true},
        {"a short text simply ends", {0, 0, 400, 400}, QStringLiteral("Short"), 3, 1, false},
        {"as many as fit", {0, 0, 150, 3.5 * s}, kLongText, 0xFFFFFFFFu, 3, true},
        {"a low rectangle holds one", {0, 0, 150, 1.5 * s}, kLongText, 5, 1, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device per case keeps the lines of earlier cases out of the count, and the scope
        // below ends painting before they are read.
        TextRecorder device;
        {
            QPainter painter(&device);
            painter.setFont(font());
            Gorvik::renderMultiLineElidedText(painter, c.rect, c.text, Qt::AlignLeft, c.maxLines);
        }
        auto const lines = device.lines();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.back().text.endsWith(kEllipsis), c.elided);
    }
}

TEST_F(ElidedText, BottomAndCentreAlignmentPlaceTheBlockOfLines)
{
    double const s = QFontMetricsF(font()).lineSpacing();
    QRectF const rect(0, 10, 150, 200);
    // Measuring shifts from this baseline cancels the font's ascent and the rectangle's own offset
    // of 10.
    double const top = draw(rect, kLongText, Qt::AlignLeft, 2).front().baseline.y();
    struct Case {
        char const* name;
        Qt::Alignment alignment;
        double shift;
    };
    // The free height is 200 less two line spacings. With a spacing of 14, centring moves the
    // block down by half of 172, which is 86, and bottom alignment by 173, one unit more than the
    // free height. The tolerance of 0.5 is tight enough to notice that unit.
    Case const cases[] = {
        {"bottom", Qt::AlignLeft | Qt::AlignBottom, 200 + 1 - 2 * s},
        {"centre", Qt::AlignLeft | Qt::AlignVCenter, (200 - 2 * s) / 2},
        {"top", Qt::AlignLeft | Qt::AlignTop, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TextRecorder device;
        {
            QPainter painter(&device);
            painter.setFont(font());
            Gorvik::renderMultiLineElidedText(painter, rect, kLongText, c.alignment, 2);
        }
        EXPECT_NEAR(device.lines().front().baseline.y() - top, c.shift, 0.5);
    }
}

} // namespace
