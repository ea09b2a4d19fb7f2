/*
 * Drives a canvas capacity editor with key presses and compares its fields, labels, warnings and
 * capacityChanged signals with the limits of the chosen platform. The fixture shows one widget and
 * spies on it; a test first picks a platform through usePlatform(), then edits fields with type()
 * or sets a whole capacity in code. User edits are expected to be announced, while
 * setCanvasCapacity() must stay silent. The last test builds its own window instead, because focus
 * and tab order need neighbouring widgets.
 */
#include <widgets/controls/canvas_capacity_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <platform_configurations/create_platform_definition.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

namespace {

class CanvasCapacityWidgetTest : public ::testing::Test
{
protected:
    CanvasCapacityWidgetTest()
    {
        // Counts carry the locale's group separators.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // The order matters: the widget is built under the locale set above, is shown because
        // child visibility is checked later, and gets its spy last so that nothing emitted during
        // set-up is recorded.
        m_widget = std::make_unique<CanvasCapacityWidget>();
        m_widget->show();
        m_spy = std::make_unique<QSignalSpy>(m_widget.get(), &CanvasCapacityWidget::capacityChanged);
    }
    // The default locale is process-wide, so it goes back to C for whatever test runs next.
    ~CanvasCapacityWidgetTest() override { QLocale::setDefault(QLocale::c()); }

    void usePlatform(Platform platform)
    {
        m_definition = createPlatformDefinition(platform);
        // A failed ASSERT_TRUE returns from this helper before the null pointer is dereferenced,
        // but it does not end the calling test.
        ASSERT_TRUE(m_definition);
        m_widget->setPlatformDefinition(*m_definition);
    }

    // Replaces the field's text by typing, a key at a time.
    static void type(QAbstractSpinBox* field, QString const& text)
    {
        // Ctrl+A selects the old text so that the first key replaces it. No Return or focus change
        // follows, so the tests depend on the editor taking the value while it is being typed.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }

    // Gives a default capacity when nothing was emitted, so a test that must prove a signal
    // arrived has to check the spy as well.
    CanvasCapacity lastEmitted() const
    {
        return m_spy->isEmpty() ? CanvasCapacity() : m_spy->last().at(0).value<CanvasCapacity>();
    }
    // An unset property reads as 0, which differs from both styles the tests expect.
    unsigned int labelStyle(QLabel const* label) const
    {
        return label->property(HalcyteStyle::LabelStyleProperty).toUInt();
    }
    // A spin box draws its text through an inner line edit, so the warning colour has to be looked
    // for in that child's palette.
    QLineEdit* heightLine() const { return m_widget->heightEdit->findChild<QLineEdit*>(); }

    // Members are destroyed in reverse order: the spy, then the widget it watches, then the
    // definition that was handed to the widget.
    std::shared_ptr<PlatformDefinition> m_definition;
    std::unique_ptr<CanvasCapacityWidget> m_widget;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(CanvasCapacityWidgetTest, WidthIsEvenAndWithinRange)
{
    usePlatform(Platform::X9);
    // An odd width ends on the even number below it: 1921 becomes 1920, in the field, in the
    // capacity and in the signal alike. Typing a width also marks the capacity as custom.
    type(m_widget->widthEdit, QStringLiteral("1921"));
    EXPECT_EQ(m_widget->widthEdit->value(), 1920);
    EXPECT_EQ(m_widget->canvasCapacity().size.width(), 1920);
    EXPECT_TRUE(m_widget->canvasCapacity().custom);
    ASSERT_FALSE(m_spy->isEmpty());
    EXPECT_EQ(lastEmitted().size.width(), 1920);

    // 4095 lies above the even maximum of 4094, so the field must not accept it as typed. What it
    // holds instead is left open. The height has no evenness rule and may reach 4095.
    type(m_widget->widthEdit, QStringLiteral("4095"));
    EXPECT_NE(m_widget->widthEdit->text(), QStringLiteral("4095"));
    EXPECT_NE(m_widget->canvasCapacity().size.width(), 4095);
    EXPECT_EQ(m_widget->widthEdit->maximum(), 4094);
    EXPECT_EQ(m_widget->heightEdit->maximum(), 4095);
    EXPECT_EQ(m_widget->widthEdit->singleStep(), 2);
}

TEST_F(CanvasCapacityWidgetTest, PixelCountsAgainstTheMaximum)
{
    struct Case {
        char const* name;
        Platform platform;
        char const* size;
        char const* rate;
        bool ultraLowLatency;
        char const* pixels;
        char const* maximum;
        bool warning;
    };
    // For X9 and KV70 the expected maximum is 540,000,000 divided by the rate, and halved again
    // for ultra-low latency: 540,000,000 / 60 = 9,000,000, / 120 = 4,500,000, and / 120 / 2 =
    // 2,250,000. W6 has the fixed limit 4096 x 2160 = 8,847,360. Its cases use width 4094, the
    // widest the field takes, so 4094 x 2160 stays below the limit and two more lines, 4094 x
    // 2162, pass it.
    Case const cases[] = {
        {"4K UHD at 60 Hz", Platform::X9, "3840x2160", "60", false, "8,294,400 Pixels", "9,000,000 Pixels Max", false},
        {"4K UHD at 120 Hz", Platform::X9, "3840x2160", "120", false, "8,294,400 Pixels", "4,500,000 Pixels Max", true},
        {"ultra-low latency halves the budget", Platform::KV70, "1920x1080", "120", true, "2,073,600 Pixels",
         "2,250,000 Pixels Max", false},
        {"an equal count is allowed", Platform::X9, "3000x1500", "120", false, "4,500,000 Pixels",
         "4,500,000 Pixels Max", false},
        {"the rate does not limit W6", Platform::W6, "4094x2160", "120", false, "8,843,040 Pixels",
         "8,847,360 Pixels Max", false},
        {"beyond 4096 x 2160 on W6", Platform::W6, "4094x2162", "60", false, "8,851,228 Pixels",
         "8,847,360 Pixels Max", true},
    };
    // The cases share one widget, so rate and check box carry over from one to the next. That is
    // why every case types its rate again and toggles the box only when its state differs.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        usePlatform(c.platform);
        QStringList const size = QString::fromLatin1(c.size).split(QLatin1Char('x'));
        type(m_widget->widthEdit, size.at(0));
        type(m_widget->heightEdit, size.at(1));
        // Platforms without a rate limit hide these two fields, so there is nothing to type into
        // and the case's rate goes unused.
        if (m_widget->frameRateEdit->isVisible()) {
            type(m_widget->frameRateEdit, QString::fromLatin1(c.rate));
            if (m_widget->ultraLowLatencyEdit->isChecked() != c.ultraLowLatency)
                QTest::keyClick(m_widget->ultraLowLatencyEdit, Qt::Key_Space);
        }
        EXPECT_EQ(m_widget->pixelsLabel->text(), QString::fromLatin1(c.pixels));
        EXPECT_EQ(m_widget->maxPixelsLabel->text(), QString::fromLatin1(c.maximum));
        EXPECT_EQ(m_widget->pixelsWarning(), c.warning);
        // Validity mirrors the pixel warning here only because no case also breaks the height
        // limit; the single ultra-low latency case is 1080 high.
        EXPECT_EQ(m_widget->isCanvasCapacityValid(), !c.warning);
        EXPECT_EQ(labelStyle(m_widget->pixelsLabel), c.warning ? 4u : 2u);
        EXPECT_EQ(m_widget->pixelsLabel->palette().color(QPalette::WindowText),
                  c.warning ? HalcyteColours::red : HalcyteColours::white);
        // The last signal must describe the final state; one sent before the last edit would carry
        // an older size or rate.
        EXPECT_TRUE(lastEmitted() == m_widget->canvasCapacity());
    }
}

TEST_F(CanvasCapacityWidgetTest, RowsFollowTheFrameRateLimit)
{
    struct Case {
        Platform platform;
        bool limited;
    };
    // The limited platforms come first, so the rows have to disappear again on the same widget and
    // not merely start out hidden.
    for (Case const& c : {Case{Platform::X9, true}, Case{Platform::KV70, true}, Case{Platform::W6, false},
                          Case{Platform::J4, false}, Case{Platform::Q7, false}}) {
        SCOPED_TRACE(Halcyte::getPlatformString(c.platform).toStdString());
        usePlatform(c.platform);
        // The casts give the braced list a single element type, without which the loop would not
        // compile.
        for (QWidget* widget : {static_cast<QWidget*>(m_widget->frameRateLabel),
                                static_cast<QWidget*>(m_widget->frameRateEdit),
                                static_cast<QWidget*>(m_widget->ultraLowLatencyLabel),
                                static_cast<QWidget*>(m_widget->ultraLowLatencyEdit),
                                static_cast<QWidget*>(m_widget->maxPixelsLabel)})
            EXPECT_EQ(widget->isVisible(), c.limited) << widget->objectName().toStdString();
        EXPECT_TRUE(m_widget->widthEdit->isVisible());
        EXPECT_TRUE(m_widget->pixelsLabel->isVisible());
    }
}

TEST_F(CanvasCapacityWidgetTest, UltraLowLatencyLimitsTheHeight)
{
    usePlatform(Platform::X9);
    // Taken before any warning, as the baseline the colour must return to at the end.
    QColor const normalText = heightLine()->palette().color(QPalette::Text);
    QTest::keyClick(m_widget->ultraLowLatencyEdit, Qt::Key_Space);
    ASSERT_TRUE(m_widget->canvasCapacity().ultraLowLatency);
    EXPECT_EQ(m_widget->maxUllHeight(), 2047);

    // The limit is inclusive: 2047 is still valid and 2048 is the first height that warns.
    type(m_widget->heightEdit, QStringLiteral("2047"));
    EXPECT_FALSE(m_widget->heightWarning());
    EXPECT_TRUE(m_widget->isCanvasCapacityValid());

    type(m_widget->heightEdit, QStringLiteral("2048"));
    EXPECT_TRUE(m_widget->heightWarning());
    EXPECT_FALSE(m_widget->isCanvasCapacityValid());
    // A palette keeps separate colours for each group, so the red must be set in all three or it
    // would vanish when the window loses focus or the field is disabled. HighlightedText covers
    // digits that are selected.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(heightLine()->palette().color(group, QPalette::Text), HalcyteColours::red);
        EXPECT_EQ(heightLine()->palette().color(group, QPalette::HighlightedText), HalcyteColours::red);
    }

    // Turning the mode off lifts only the limit. The height stays at 2048, and the warning and its
    // colour go.
    QTest::keyClick(m_widget->ultraLowLatencyEdit, Qt::Key_Space);
    EXPECT_FALSE(m_widget->canvasCapacity().ultraLowLatency);
    EXPECT_FALSE(m_widget->heightWarning());
    EXPECT_EQ(heightLine()->palette().color(QPalette::Text), normalText);
    EXPECT_EQ(lastEmitted().size.height(), 2048);
    EXPECT_FALSE(lastEmitted().ultraLowLatency);
}

TEST_F(CanvasCapacityWidgetTest, FrameRateEditClearsTheFractionKeepsCustom)
{
    usePlatform(Platform::X9);
    // A fractional rate is the nominal rate divided by 1.001, so 60 is shown as 59.94.
    CanvasCapacity shown(QSize(1920, 1080), FrameRate{60.0, true});
    m_widget->setCanvasCapacity(shown);
    EXPECT_EQ(m_widget->frameRateEdit->text(), QStringLiteral("59.94"));
    EXPECT_TRUE(m_spy->isEmpty());

    // Typing a rate stores exactly that number, so the fraction flag must be cleared or 50 would
    // mean about 49.95. Unlike typing a width, it leaves the custom flag as it was.
    type(m_widget->frameRateEdit, QStringLiteral("50"));
    EXPECT_EQ(m_widget->canvasCapacity().frameRate.rate, 50.0);
    EXPECT_FALSE(m_widget->canvasCapacity().frameRate.fractional);
    EXPECT_FALSE(m_widget->canvasCapacity().custom);
}

TEST_F(CanvasCapacityWidgetTest, SetCanvasCapacityShowsWithoutAnnouncing)
{
    usePlatform(Platform::X9);
    CanvasCapacity capacity(QSize(3840, 2160), FrameRate{120.0, false});
    capacity.ultraLowLatency = true;
    capacity.custom = true;
    // This capacity breaks both limits at once: 3840 x 2160 is 8,294,400 pixels against
    // 540,000,000 / 120 / 2 = 2,250,000, and the height 2160 exceeds 2047. Neither stops the
    // values from being shown.
    m_widget->setCanvasCapacity(capacity);
    EXPECT_TRUE(m_spy->isEmpty());
    EXPECT_TRUE(m_widget->canvasCapacity() == capacity);
    EXPECT_EQ(m_widget->widthEdit->value(), 3840);
    EXPECT_EQ(m_widget->heightEdit->value(), 2160);
    EXPECT_EQ(m_widget->frameRateEdit->value(), 120.0);
    EXPECT_TRUE(m_widget->ultraLowLatencyEdit->isChecked());
    EXPECT_EQ(m_widget->pixelsLabel->text(), QStringLiteral("8,294,400 Pixels"));
    EXPECT_EQ(m_widget->maxPixelsLabel->text(), QStringLiteral("2,250,000 Pixels Max"));
    EXPECT_TRUE(m_widget->pixelsWarning());
    EXPECT_TRUE(m_widget->heightWarning());

    // The same capacity again changes nothing, not even a field the user
    // is half-way through.
    m_widget->widthEdit->findChild<QLineEdit*>()->setText(QStringLiteral("38"));
    m_widget->setCanvasCapacity(capacity);
    EXPECT_EQ(m_widget->widthEdit->findChild<QLineEdit*>()->text(), QStringLiteral("38"));
    EXPECT_TRUE(m_spy->isEmpty());

    // A default capacity differs from the one shown, so it is taken over, again without a signal,
    // and both earlier warnings are dropped.
    m_widget->setCanvasCapacity(CanvasCapacity());
    EXPECT_TRUE(m_spy->isEmpty());
    EXPECT_FALSE(m_widget->pixelsWarning());
    EXPECT_FALSE(m_widget->heightWarning());
    EXPECT_TRUE(m_widget->isCanvasCapacityValid());
}

TEST_F(CanvasCapacityWidgetTest, FocusAndTabOrder)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* editor = new CanvasCapacityWidget(&window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(before);
    column->addWidget(editor);
    // X9 limits the frame rate, so all four fields are visible. Tab skips hidden widgets, and the
    // order below would be shorter on a platform such as W6.
    editor->setPlatformDefinition(*createPlatformDefinition(Platform::X9));
    // The last widget of the chain is returned so that a caller can continue its own tab order
    // from there.
    EXPECT_EQ(editor->setChildTabOrder(before), editor->ultraLowLatencyEdit);
    EXPECT_EQ(editor->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(editor->focusProxy(), editor->widthEdit);

    window.show();
    // Keyboard focus only takes effect in the active window, so the test waits for activation
    // before it moves focus.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::OtherFocusReason);
    QWidget* const order[] = {editor->widthEdit, editor->heightEdit, editor->frameRateEdit,
                              editor->ultraLowLatencyEdit};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Focus may rest on the field itself or on a child such as a spin box's line edit; either
        // counts.
        EXPECT_EQ(QApplication::focusWidget() == expected
                      || QApplication::focusWidget()->parentWidget() == expected,
                  true)
            << expected->objectName().toStdString();
        if (expected == editor->widthEdit) {
            // The whole width is selected, ready to be typed over.
            QApplication::processEvents();
            auto* const line = editor->widthEdit->findChild<QLineEdit*>();
            EXPECT_EQ(line->selectedText(), QStringLiteral("1920"));
        }
    }

    // Also when the field is clicked into.
    auto* const line = editor->widthEdit->findChild<QLineEdit*>();
    // After the loop focus is on the check box, so this click really brings it back to the width.
    // A plain click at the left edge would set the cursor there and leave nothing selected, so the
    // selection has to survive the click's own handling.
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(2, line->height() / 2));
    ASSERT_TRUE(editor->widthEdit->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(line->selectedText(), QStringLiteral("1920"));
}

} // namespace
