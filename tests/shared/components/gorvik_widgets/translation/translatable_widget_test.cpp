/*
 * Checks when translated texts are set, in what order and with which signals held back. On first
 * show and on a LanguageChange event the base template runs the form's retranslateUi, then the
 * widget's retranslate, then refreshes the combos given to addEnumCombo. Form, widget and text
 * function log themselves in g_calls, which all tests share, so it is cleared before an order is
 * compared. BracketTranslator makes a language change visible; changeLanguage has to follow its
 * creation and its destruction, because the event is only posted.
 */
#include <gorvik_widgets/translation/translatable_widget.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

// Translates every text into "<<text>>" while it is installed.
class BracketTranslator : public QTranslator
{
public:
    // Installed for as long as the object lives, so leaving a test's inner block is what switches
    // the language back.
    BracketTranslator() { QCoreApplication::installTranslator(this); }
    ~BracketTranslator() override { QCoreApplication::removeTranslator(this); }
    // A QTranslator with no file loaded counts as empty, and installTranslator announces no
    // language change for an empty one.
    bool isEmpty() const override { return false; }
    QString translate(char const*, char const* source, char const*, int) const override
    {
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(source));
    }
};

enum class Level { Off = 0, Low = 1, High = 2 };

QString levelText(Level level)
{
    // One entry for each text asked for, so the log tells how many items were refreshed.
    g_calls.push_back("combo");
    switch (level) {
    case Level::Off:
        return QCoreApplication::translate("Level", "Off");
    case Level::Low:
        return QCoreApplication::translate("Level", "Low");
    case Level::High:
        return QCoreApplication::translate("Level", "High");
    }
    return QString();
}

} // namespace

// What the user-interface compiler makes of a form with a title and a combo.
namespace Ui {
class LevelsForm
{
public:
    QLabel* title = nullptr;
    QComboBox* levels = nullptr;

    void setupUi(QWidget* widget)
    {
        title = new QLabel(widget);
        levels = new QComboBox(widget);
        // Two items from outside the enumeration, one without data and one whose data is no
        // number. They push Off to index 2, Low to 3 and High to 4.
        levels->addItem(QStringLiteral("Earlier"));
        levels->addItem(QStringLiteral("Other"), QStringLiteral("not a number"));
        retranslateUi(widget);
    }
    void retranslateUi(QWidget*)
    {
        g_calls.push_back("form");
        title->setText(QCoreApplication::translate("LevelsForm", "Levels"));
        // The widget's retranslate sets this tooltip too, so the text that remains tells which of
        // the two ran last.
        title->setToolTip(QCoreApplication::translate("LevelsForm", "From the form"));
    }
};
} // namespace Ui

namespace {

class LevelsWidget : public TranslatableWidget<QWidget, Ui::LevelsForm>
{
public:
    explicit LevelsWidget(QWidget* parent = nullptr)
        : TranslatableWidget(parent)
    {
        static std::array<Level, 3> const values = {Level::Off, Level::Low, Level::High};
        // The base constructor has already set up the form, so levels points to the combo here.
        m_combo = addEnumCombo(EnumCombo<Level>::create(levels, values, &levelText));
    }

    using TranslatableWidget::event;

    EnumCombo<Level>* m_combo = nullptr;
    bool m_throw = false;

protected:
    void retranslate() override
    {
        g_calls.push_back("widget");
        // The widget's own signals are blocked here: the title change of the
        // window is not reported.
        setWindowTitle(QCoreApplication::translate("LevelsWidget", "Window"));
        title->setToolTip(QCoreApplication::translate("LevelsWidget", "From the widget"));
        // Thrown while the widget's signals are blocked, which is the state that has to be undone
        // on the way out.
        if (m_throw)
            throw std::runtime_error("retranslate failed");
    }
};

class PlainLabel : public TranslatableWidget<QLabel>
{
public:
    using TranslatableWidget::TranslatableWidget;
    int retranslations = 0;

protected:
    void retranslate() override
    {
        ++retranslations;
        setText(QCoreApplication::translate("PlainLabel", "Hello"));
    }
};

void changeLanguage()
{
    // Installing a translator tells every window, as a posted event.
    QCoreApplication::processEvents();
}

TEST(TranslatableWidget, TextsAreSetOnFirstShowAndOnEveryLanguageChange)
{
    PlainLabel label;
    EXPECT_EQ(label.text(), QString());
    // Construction alone sets no text. show() does so directly, with no posted event to wait for.
    label.show();
    EXPECT_EQ(label.text(), QStringLiteral("Hello"));
    EXPECT_EQ(label.retranslations, 1);
    {
        BracketTranslator const translator;
        changeLanguage();
        EXPECT_EQ(label.text(), QStringLiteral("<<Hello>>"));
        EXPECT_EQ(label.retranslations, 2);
    }
    // The translator is gone by now, but the label keeps the bracketed text until the posted event
    // is handled.
    changeLanguage();
    EXPECT_EQ(label.text(), QStringLiteral("Hello"));
}

TEST(TranslatableWidget, FormThenWidgetThenCombosWithTheWidgetsSignalsBlocked)
{
    LevelsWidget widget;
    // Setting up the form has already run retranslateUi once and logged it.
    g_calls.clear();
    QSignalSpy titles(&widget, &QWidget::windowTitleChanged);
    // The enumeration items follow the two the form put there.
    ASSERT_EQ(widget.levels->count(), 5);
    EXPECT_EQ(widget.levels->itemText(2), QStringLiteral("Off"));
    EXPECT_EQ(widget.levels->itemData(4, Qt::UserRole), QVariant(2));

    widget.show();
    // All five items are asked for, the form's own two included, hence five combo entries.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"form", "widget", "combo", "combo", "combo", "combo", "combo"}));
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Window"));
    EXPECT_EQ(widget.title->toolTip(), QStringLiteral("From the widget"));
    EXPECT_EQ(titles.count(), 0);
    EXPECT_FALSE(widget.signalsBlocked());
    // Items without a number carry value 0.
    EXPECT_EQ(widget.levels->itemText(0), QStringLiteral("Off"));
    EXPECT_EQ(widget.levels->itemText(1), QStringLiteral("Off"));

    // A block set by the caller must outlast the retranslation: the earlier state is put back,
    // rather than signals simply being switched on.
    widget.blockSignals(true);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&widget, &change);
    EXPECT_TRUE(widget.signalsBlocked());
}

TEST(TranslatableWidget, BlockingIsRestoredWhenRetranslatingThrows)
{
    LevelsWidget widget;
    widget.m_throw = true;
    QEvent change(QEvent::LanguageChange);
    // Called directly, through the event that LevelsWidget makes public, because Qt does not
    // support exceptions passing through its event delivery.
    EXPECT_THROW(widget.event(&change), std::runtime_error);
    EXPECT_FALSE(widget.signalsBlocked());
}

TEST(EnumCombo, LanguageChangeKeepsTheCurrentItemAndEmitsNothing)
{
    LevelsWidget widget;
    widget.show();
    // Index 3 is Low, value 1. It is chosen before the spies exist, so they count only what the
    // language change causes.
    widget.levels->setCurrentIndex(3);
    EXPECT_EQ(widget.m_combo->currentValue(), 1);
    QSignalSpy indexes(widget.levels, QOverload<int>::of(&QComboBox::currentIndexChanged));
    QSignalSpy texts(widget.levels, &QComboBox::currentTextChanged);
    {
        BracketTranslator const translator;
        changeLanguage();
        EXPECT_EQ(widget.levels->itemText(3), QStringLiteral("<<Low>>"));
        EXPECT_EQ(widget.title->text(), QStringLiteral("<<Levels>>"));
    }
    EXPECT_EQ(widget.levels->currentIndex(), 3);
    EXPECT_EQ(widget.m_combo->currentValue(), 1);
    EXPECT_EQ(indexes.count(), 0);
    // The current text did change, from Low to its bracketed form, yet not even this signal is
    // sent.
    EXPECT_EQ(texts.count(), 0);
    EXPECT_FALSE(widget.levels->signalsBlocked());
}

TEST(EnumCombo, CurrentValueIsZeroWithoutAReadableItem)
{
    QComboBox combo;
    std::array<int, 2> const values = {5, 7};
    // The plus turns the lambda into a plain function pointer, the form in which LevelsWidget
    // passes levelText.
    auto const enumCombo = EnumCombo<int>::create(&combo, values, +[](int v) { return QString::number(v); });
    // QComboBox makes the first item added to an empty box the current one.
    EXPECT_EQ(enumCombo->currentValue(), 5);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(enumCombo->currentValue(), 0);
    combo.addItem(QStringLiteral("x"), QStringLiteral("y"));
    // Index 2 is the item just added, after 5 and 7; its data is no number and reads as 0, just as
    // having no current item does.
    combo.setCurrentIndex(2);
    EXPECT_EQ(enumCombo->currentValue(), 0);
}

} // namespace
