#include <widgets/controls/language_picker.h>

#include <appengine/halcyte_preferences.h>

#include <settings_sandbox.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

namespace {

class LanguagePickerTest : public ::testing::Test
{
protected:
    LanguagePickerTest() { preferences()->setValue(HalcytePreferences::Language, QStringLiteral("en-GB")); }
    static HalcytePreferences* preferences() { return HalcytePreferences::get(); }
    static QString language() { return preferences()->value(HalcytePreferences::Language).toString(); }

    static SettingsSandbox& sandbox()
    {
        static SettingsSandbox instance;
        return instance;
    }
    SettingsSandbox& m_sandbox = sandbox();
};

TEST_F(LanguagePickerTest, PreferenceMovesThePickerWithoutEcho)
{
    LanguagePicker picker;
    EXPECT_EQ(picker.count(), 2);
    EXPECT_EQ(picker.currentIndex(), 0);
    EXPECT_EQ(picker.itemData(1, Qt::UserRole).toString(), QStringLiteral("zh-CN"));

    QSignalSpy changed(&picker, QOverload<int>::of(&QComboBox::currentIndexChanged));
    QSignalSpy activated(&picker, QOverload<int>::of(&QComboBox::activated));
    QSignalSpy written(preferences(), &Preferences::valueChanged);
    struct Case {
        QString value;
        int row;
    } const cases[] = {
        {QStringLiteral("zh-CN"), 1},
        {QStringLiteral("ZH-cn"), -1},
        {QStringLiteral("en-GB"), 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        preferences()->setValue(HalcytePreferences::Language, c.value);
        EXPECT_EQ(picker.currentIndex(), c.row);
        // The only write is the one made here.
        EXPECT_EQ(written.count(), 1);
        written.clear();
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(LanguagePickerTest, ChoosingAnEntryWritesThePreference)
{
    preferences()->setValue(HalcytePreferences::Language, QStringLiteral("zh-CN"));
    LanguagePicker picker;
    EXPECT_EQ(picker.currentIndex(), 1);
    picker.show();
    picker.setFocus();

    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(language(), QStringLiteral("en-GB"));
    EXPECT_EQ(m_sandbox.raw(QStringLiteral("Preferences/Language")).toString(), QStringLiteral("en-GB"));
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(language(), QStringLiteral("zh-CN"));
    EXPECT_EQ(picker.currentIndex(), 1);
}

TEST_F(LanguagePickerTest, HiddenTextLeavesTheFlagsAlone)
{
    LanguagePicker picker;
    QModelIndex const first = picker.model()->index(0, 0);
    EXPECT_EQ(first.data(Qt::DisplayRole).toString(), QStringLiteral("English"));
    EXPECT_FALSE(first.data(Qt::DecorationRole).value<QIcon>().isNull());

    QSignalSpy dataChanged(picker.model(), &QAbstractItemModel::dataChanged);
    picker.setTextVisible(false);
    picker.setTextVisible(false);
    EXPECT_EQ(dataChanged.count(), 1);
    EXPECT_FALSE(first.data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(first.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(picker.view()->model(), picker.model());
    EXPECT_TRUE(picker.currentText().isEmpty());
}

TEST_F(LanguagePickerTest, AutoRaisedPickerIsDrawnFlatWhileNotHovered)
{
    LanguagePicker plain;
    LanguagePicker raised;
    raised.setAutoRaise(true);
    for (LanguagePicker* p : {&plain, &raised}) {
        p->resize(140, 28);
        p->show();
    }
    QImage const plainShot = plain.grab().toImage();
    EXPECT_NE(raised.grab().toImage(), plainShot);
}

} // namespace
