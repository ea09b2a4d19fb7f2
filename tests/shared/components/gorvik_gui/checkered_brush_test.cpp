/*
 * Checks how checkered brushes paint their tile, share it and order their keys. Colours and cell
 * size together form the key under which a tile is cached, and the counts read through static
 * functions show brushes joining and leaving an entry. Those counts span the whole process, so the
 * sharing test measures against a starting value instead of expecting absolute totals.
 */
#include <gorvik_gui/checkered_brush.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <memory>

namespace {

TEST(CheckeredBrush, TextureHasTheSecondColourTopLeftAndBottomRight)
{
    // A cell size of 3 gives a 6 by 6 tile, two cells each way. Pixel (4, 4) fails both
    // comparisons, so they agree and it is black; (4, 1) fails just one and is white.
    CheckeredBrush const brush(QColor(Qt::white), QColor(Qt::black), 3);
    QImage const texture = brush.texture().toImage();
    ASSERT_EQ(texture.size(), QSize(6, 6));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            bool const second = (x < 3) == (y < 3);
            EXPECT_EQ(texture.pixelColor(x, y), second ? QColor(Qt::black) : QColor(Qt::white)) << x << ", " << y;
        }
    }
    // Without colours given, the light grey 192 takes the second colour's place at the top left
    // and 128 the first's.
    CheckeredBrush const grey(2);
    QImage const greyTexture = grey.texture().toImage();
    EXPECT_EQ(greyTexture.pixelColor(0, 0), QColor(192, 192, 192));
    EXPECT_EQ(greyTexture.pixelColor(2, 0), QColor(128, 128, 128));
}

TEST(CheckeredBrush, BrushesOfTheSameLookShareOneTextureUntilTheLastGoes)
{
    int const before = CheckeredBrush::cachedTextureCount();
    CheckeredBrush::Key const key{QColor(10, 20, 30), QColor(40, 50, 60), 5};
    auto first = std::make_unique<CheckeredBrush>(key.first, key.second, key.cellSize);
    auto second = std::make_unique<CheckeredBrush>(key.first, key.second, key.cellSize);
    // Differs in cell size alone, which is enough for an entry of its own. It outlives the other
    // brushes, so the final count is one above the start.
    CheckeredBrush const other(key.first, key.second, 6);
    EXPECT_EQ(CheckeredBrush::cachedTextureCount(), before + 2);
    EXPECT_EQ(CheckeredBrush::textureUseCount(key), 2);
    EXPECT_EQ(first->texture().cacheKey(), second->texture().cacheKey());
    EXPECT_NE(first->texture().cacheKey(), other.texture().cacheKey());
    {
        CheckeredBrush copy(*first);
        EXPECT_EQ(CheckeredBrush::textureUseCount(key), 3);
        // Assignment has to release the old texture as well as take the new one: uses of the key
        // fall from 3 to 2 here, and the copy's destruction then leaves them at 2.
        copy = other;
        EXPECT_EQ(CheckeredBrush::textureUseCount(key), 2);
    }
    first.reset();
    EXPECT_EQ(CheckeredBrush::textureUseCount(key), 1);
    EXPECT_EQ(CheckeredBrush::cachedTextureCount(), before + 2);
    second.reset();
    EXPECT_EQ(CheckeredBrush::textureUseCount(key), 0);
    EXPECT_EQ(CheckeredBrush::cachedTextureCount(), before + 1);
}

TEST(CheckeredBrush, KeysOrderByFirstColourThenSecondThenCellSize)
{
    using Key = CheckeredBrush::Key;
    QColor const a(1, 0, 0);
    QColor const b(2, 0, 0);
    // The later fields point the other way on purpose, so a comparison that looked at cell size
    // first would fail. The inner parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    EXPECT_TRUE((Key{a, b, 9} < Key{b, a, 1}));
    EXPECT_TRUE((Key{a, a, 9} < Key{a, b, 1}));
    EXPECT_TRUE((Key{a, b, 1} < Key{a, b, 2}));
    EXPECT_FALSE((Key{a, b, 2} < Key{a, b, 2}));
}

} // namespace
