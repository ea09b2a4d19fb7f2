/*
 * Covers the path from a logical DPI to the image that gets drawn: rounding the DPI, deriving a
 * marked file name, loading icons and pixmaps, and painting them. The rounding and naming tests
 * pass their inputs directly, whereas the image tests depend on the DPI of the running
 * application. They use real files in a temporary directory.
 */
#include <gorvik_gui/dpi.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

TEST(Dpi, LogicalDpiRoundsToWholeMultiplesOfTheReference)
{
    struct Case {
        double logical;
        int rounded;
    };
    // The ratio to 96 is rounded to a whole number, at least 1 in these cases, and halves go up:
    // 143 / 96 is 1.49 and stays at 96, 144 / 96 is 1.5 and becomes 192, and 240 / 96 is 2.5 and
    // becomes 288.
    Case const cases[] = {{72, 96}, {96, 96}, {143, 96}, {144, 192}, {192, 192}, {240, 288}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.logical);
        EXPECT_EQ(Gorvik::roundedDpi(c.logical), c.rounded);
    }
}

TEST(Dpi, TheReferenceAttributeGivesExactly96)
{
    // The attribute is application-wide, so its old value is put back for later tests. The checks
    // between are EXPECTs, which carry on after a failure and so still reach the restoring line.
    bool const before = QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    EXPECT_EQ(Gorvik::defaultDpi(), 96);
    EXPECT_EQ(Gorvik::defaultDpiX(), 96);
    EXPECT_EQ(Gorvik::defaultDpiY(), 96);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, before);
    EXPECT_EQ(Gorvik::dpiScaled(12.5), 12.5);
}

TEST(Dpi, HighResolutionPathsGoAfterTheBaseName)
{
    struct Case {
        char const* path;
        char const* marker;
        char const* expected;
    };
    // The marker takes the place of the first dot in the file name and brings its own dot along,
    // so "." leaves a path unchanged. In a.b.png it lands after a, not before the extension.
    Case const cases[] = {
        {"f/a.png", "@2x.", "f/a@2x.png"},
        {":/icons/a.b.png", "@2x.", ":/icons/a@2x.b.png"},
        {"/f/a.png", ".", "/f/a.png"},
        {"/f/a.tar.gz", ".", "/f/a.tar.gz"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Gorvik::imagePathWithMarker(QString::fromLatin1(c.path), QString::fromLatin1(c.marker)),
                  QString::fromLatin1(c.expected));
    }
}

class DpiImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("a.png"));
        m_variant = m_dir.filePath(QStringLiteral("a@2x.png"));
        // The two files differ in size and colour, so picking the wrong one shows up in the tests
        // as 32 pixels or as blue.
        ASSERT_TRUE(image(16, Qt::red).save(m_path));
        ASSERT_TRUE(image(32, Qt::blue).save(m_variant));
    }

    static QImage image(int size, QColor colour)
    {
        QImage result(size, size, QImage::Format_ARGB32);
        result.fill(colour);
        return result;
    }

    QTemporaryDir m_dir;
    QString m_path;
    QString m_variant;
};

// The offscreen screen has the reference DPI, so images keep their paths.
TEST_F(DpiImages, AtTheReferenceDpiEveryPathIsItsOwnImage)
{
    ASSERT_EQ(Gorvik::highResolutionMarker(), QStringLiteral("."));
    EXPECT_EQ(Gorvik::getDpiScaledImagePath(m_path), m_path);
    QString const missing = m_dir.filePath(QStringLiteral("missing.png"));
    EXPECT_EQ(Gorvik::getDpiScaledImagePath(missing), missing);

    // A missing file in the list is skipped without spoiling the icon; with nothing but missing
    // files the icon is null.
    QIcon const icon = Gorvik::getDpiScaledIcon({missing, m_path});
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_TRUE(Gorvik::getDpiScaledIcon({missing}).isNull());

    EXPECT_EQ(Gorvik::getDpiScaledPixmap(m_path, 8).size(), QSize(8, 8));
    // The image fits inside the given box with its shape kept: 16 by 16 in 12 by 10 scales by the
    // smaller ratio, 10 / 16, to 10 by 10. Without a size it stays at 16.
    EXPECT_EQ(Gorvik::getDpiScaledPixmap(m_path, 12, 10).size(), QSize(10, 10));
    EXPECT_EQ(Gorvik::getDpiScaledPixmap(m_path).size(), QSize(16, 16));
    EXPECT_TRUE(Gorvik::getDpiScaledPixmap(missing).isNull());
}

TEST_F(DpiImages, PixmapsAreDrawnWhole)
{
    QPixmap const pixmap = Gorvik::getDpiScaledPixmap(m_path);
    QImage target(64, 64, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels of its target are read.
        QPainter painter(&target);
        Gorvik::drawPixmap(painter, 2.0, 3.0, pixmap);
        Gorvik::drawPixmap(painter, QPointF(40, 40), pixmap);
        // The rectangle form squeezes all 16 pixels into 8, unlike the two position forms, which
        // draw at full size.
        Gorvik::drawPixmap(painter, QRectF(0, 30, 8, 8), pixmap);
    }
    struct Case {
        int x, y;
        QColor colour;
    };
    // Points sit on both sides of the edges. Drawn at (2, 3), 16 pixels cover x 2 to 17 and y 3 to
    // 18, so (17, 18) is red and (18, 18) white; the scaled copy ends at (7, 37).
    Case const cases[] = {
        {2, 3, Qt::red},   {17, 18, Qt::red},  {18, 18, Qt::white}, {1, 3, Qt::white},
        {40, 40, Qt::red}, {55, 55, Qt::red},  {56, 56, Qt::white}, {7, 37, Qt::red},
        {8, 37, Qt::white},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(target.pixelColor(c.x, c.y), c.colour);
    }
}

} // namespace
