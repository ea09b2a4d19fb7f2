/*
 * Checks that three severity levels give cached 16-pixel icons and that other levels give a null
 * icon. It also loads the images directly by resource path, since an icon alone does not show
 * which files exist.
 */
#include <halcyte_objects/vocabulary/severity_icon.h>

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QString>

namespace {

TEST(SeverityIcon, EachLevelHasItsOwnImageMadeOnce)
{
    struct Case {
        SeverityLevel level;
        char const* path;
    };
    Case const cases[] = {
        {SeverityLevel::Information, ":/icons/information_16x16.png"},
        {SeverityLevel::Warning, ":/icons/warning_16x16.png"},
        {SeverityLevel::Error, ":/icons/error_16x16.png"},
    };
    // Zero stands for no previous icon; afterwards each key is compared with that of the row
    // before.
    qint64 previousKey = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        QIcon const icon = Halcyte::toIcon(c.level);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
        // An equal cache key on a second call shows that the same icon is handed out, not a newly
        // built one.
        EXPECT_EQ(Halcyte::toIcon(c.level).cacheKey(), icon.cacheKey());
        EXPECT_NE(icon.cacheKey(), previousKey);
        previousKey = icon.cacheKey();

        // The images behind the paths: 16 pixels, and 32 for dense screens.
        QString const path = QString::fromLatin1(c.path);
        EXPECT_EQ(QImage(path).size(), QSize(16, 16));
        EXPECT_EQ(QImage(QString(path).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"))).size(),
                  QSize(32, 32));
    }
}

TEST(SeverityIcon, OtherLevelsHaveNoIcon)
{
    // None is a named level without an icon; 4 and -1 are numbers outside the table above.
    for (SeverityLevel level : {SeverityLevel::None, SeverityLevel(4), SeverityLevel(-1)}) {
        SCOPED_TRACE(int(level));
        EXPECT_TRUE(Halcyte::toIcon(level).isNull());
    }
}

} // namespace
