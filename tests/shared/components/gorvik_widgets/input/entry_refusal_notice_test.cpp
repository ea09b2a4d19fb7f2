#include <gorvik_widgets/input/entry_refusal_notice.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace EntryRefusalNoticeTestCases {

// The note shows below its field, inside the screen even for a field at the
// screen's right edge, and one note per window takes each new text.
TEST(EntryRefusalNoticeTest, ShowsBelowItsFieldInsideTheScreen)
{
    QRect const area = QGuiApplication::primaryScreen()->availableGeometry();
    QLineEdit field;
    field.resize(60, 24);
    field.move(area.right() + 1 - field.width(), area.top() + 100);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));

    EntryRefusalNotice::show(&field, QStringLiteral("A refusal long enough to pass the screen's right edge"));
    auto* const note = field.findChild<QLabel*>(QLatin1String(EntryRefusalNotice::objectName));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(area.contains(note->frameGeometry())) << "note at " << note->x() << "," << note->y();
    EXPECT_EQ(note->y(), field.mapToGlobal(QPoint(0, field.height())).y());

    EntryRefusalNotice::show(&field, QStringLiteral("Another"));
    EXPECT_EQ(field.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(note->text(), QStringLiteral("Another"));
}

} // namespace EntryRefusalNoticeTestCases
