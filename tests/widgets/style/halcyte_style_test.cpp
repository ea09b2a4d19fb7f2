/*
 * Checks the application's style from its palette and named colours through label styles,
 * class-based polishing, metrics, hints and sizes to drawing and icons. Most tests walk a table of
 * cases, and SCOPED_TRACE tells which row failed. Widgets are created locally and handed to the
 * style directly, without being shown. Colours are compared as text through hex, and drawn
 * elements are judged by pixels of small images.
 */
#include <widgets/style/halcyte_style.h>
#include <widgets/style/styled_frame.h>

#include <gorvik_widgets/display/elided_label.h>
#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QSpinBox>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <string>

namespace {

// Alpha comes first in the text, so a colour with the right red, green and blue but some
// transparency still fails a comparison.
std::string hex(QColor const& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

HalcyteStyle* style()
{
    return HalcyteStyle::get();
}

// QPalette::setColor without a group writes all groups, so a disabled value survives only if it is
// set afterwards. Text shows this: white when active, darkGrey when disabled. WindowText has no
// separate disabled value and stays lightestGrey in both groups.
TEST(HalcyteStyleTest, PaletteSetsRolesInOrderSoDisabledValuesWin)
{
    QPalette const p = HalcyteStyle::makePalette();
    struct Case {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor expected;
    } const cases[] = {
        {QPalette::Active, QPalette::Window, HalcyteColours::darkGrey},
        {QPalette::Active, QPalette::WindowText, HalcyteColours::lightestGrey},
        {QPalette::Disabled, QPalette::WindowText, HalcyteColours::lightestGrey},
        {QPalette::Active, QPalette::Base, HalcyteColours::nearBlack},
        {QPalette::Active, QPalette::Text, HalcyteColours::white},
        {QPalette::Disabled, QPalette::Text, HalcyteColours::darkGrey},
        {QPalette::Inactive, QPalette::Button, HalcyteColours::midLightGrey},
        {QPalette::Active, QPalette::ButtonText, HalcyteColours::white},
        {QPalette::Disabled, QPalette::ButtonText, HalcyteColours::black},
        {QPalette::Disabled, QPalette::Highlight, HalcyteColours::blue},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " role " << c.role);
        EXPECT_EQ(hex(p.color(c.group, c.role)), hex(c.expected));
    }
}

// The other tests compare against the HalcyteColours constants and would follow a change to them.
// Here the values are written out, and the leading ff is the full alpha.
TEST(HalcyteStyleTest, NamedColoursAreOpaqueAndReachedThroughTheStyle)
{
    EXPECT_EQ(hex(HalcyteStyle::colours().red), "#ffe11d25");
    EXPECT_EQ(hex(HalcyteStyle::colours().lightBlue), "#ff0079bf");
    EXPECT_EQ(hex(HalcyteStyle::colours().darkGrey), "#ff16181a");
}

TEST(HalcyteStyleTest, LabelStylesSetFontAndTextColour)
{
    // An invalid colour stands for the inherited palette.
    QPalette const inherited = QLabel().palette();
    // Weight and colour vary separately: 0 and 1 keep the inherited colour, 2 and 3 use white, and
    // of these only 1 and 3 are bold. Styles 4 and 5 are bold with a colour of their own.
    struct Case {
        unsigned style;
        bool bold;
        QColor text;
    } const cases[] = {
        {0, false, QColor()},
        {1, true, QColor()},
        {2, false, HalcyteColours::white},
        {3, true, HalcyteColours::white},
        {4, true, HalcyteColours::red},
        {5, true, HalcyteColours::orange},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.style);
        QLabel label;
        style()->setLabelStyle(&label, c.style);
        // 75 is the weight of a bold QFont. Comparing two booleans lets the plain styles have
        // whatever other weight the default font brings.
        EXPECT_EQ(label.font().weight() == 75, c.bold);
        // A styled label keeps its colour when disabled, so the same value is expected in both
        // groups. Only the inherited colour may differ between them.
        for (auto group : {QPalette::Active, QPalette::Disabled}) {
            QColor const expected = c.text.isValid() ? c.text : inherited.color(group, QPalette::WindowText);
            EXPECT_EQ(hex(label.palette().color(group, QPalette::WindowText)), hex(expected));
        }
    }
}

TEST(HalcyteStyleTest, LabelStyleZeroUndoesAnEarlierStyleAndSixChangesNothing)
{
    QLabel label;
    style()->setLabelStyle(&label, 4);
    style()->setLabelStyle(&label, 0);
    EXPECT_NE(label.font().weight(), 75);
    // The attribute is cleared only when the label holds no palette of its own. Copying the
    // inherited colours back would look the same but would stop the label from following later
    // palette changes.
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetPalette));

    style()->setLabelStyle(&label, 4);
    // 6 lies just past the last style, 5. It must be ignored and not treated like 0, so the bold
    // red of style 4 stays.
    style()->setLabelStyle(&label, 6);
    EXPECT_EQ(label.font().weight(), 75);
    EXPECT_EQ(hex(label.palette().color(QPalette::WindowText)), hex(HalcyteColours::red));
}

TEST(HalcyteStyleTest, PolishAppliesTheLabelStylePropertyOnlyWhenSet)
{
    QLabel flagged;
    // The property has to be in place before polish, which reads it and applies the style of that
    // number.
    flagged.setProperty(HalcyteStyle::LabelStyleProperty, 4);
    style()->polish(&flagged);
    EXPECT_EQ(flagged.font().weight(), 75);
    EXPECT_EQ(hex(flagged.palette().color(QPalette::WindowText)), hex(HalcyteColours::red));

    QLabel unknown;
    // 9 is outside the styles 0 to 5, so this label must come out of polish just like the one
    // without the property.
    unknown.setProperty(HalcyteStyle::LabelStyleProperty, 9);
    QLabel plain;
    for (QLabel* label : {&unknown, &plain}) {
        style()->polish(label);
        EXPECT_NE(label->font().weight(), 75);
        EXPECT_FALSE(label->testAttribute(Qt::WA_SetPalette));
    }
}

// Each row builds a widget, has it polished and checks the result. make puts in the state that a
// rule should change or leave alone, so it must run before polish. Where a widget fits several
// rules, the earlier one decides.
TEST(HalcyteStyleTest, PolishRulesApplyByClassInOrder)
{
    // A frame keeps a sunken shadow only when a rule before the frame rule took it.
    auto sunken = [](QFrame* frame) { frame->setFrameShadow(QFrame::Sunken); };
    struct Case {
        char const* name;
        std::function<std::unique_ptr<QWidget>()> make;
        std::function<void(QWidget*)> check;
    } const cases[] = {
        {"ElidedLabel is a label before it is a frame",
         [&] {
             auto label = std::make_unique<ElidedLabel>();
             sunken(label.get());
             label->setProperty(HalcyteStyle::LabelStyleProperty, 2);
             return label;
         },
         [](QWidget* w) {
             // The label rule took the widget first, or the shadow would now be Plain as in the
             // text edit row. The white text shows that the label rule really ran, with style 2
             // from the property.
             EXPECT_EQ(static_cast<QFrame*>(w)->frameShadow(), QFrame::Sunken);
             EXPECT_EQ(hex(w->palette().color(QPalette::WindowText)), hex(HalcyteColours::white));
         }},
        {"spin box base black", [] { return std::make_unique<QSpinBox>(); },
         [](QWidget* w) {
             // Reading the Inactive group shows that black is not limited to the active window.
             EXPECT_EQ(hex(w->palette().color(QPalette::Inactive, QPalette::Base)), hex(HalcyteColours::black));
         }},
        {"combo box changes its view only",
         [] { return std::make_unique<QComboBox>(); },
         [](QWidget* w) {
             auto* combo = static_cast<QComboBox*>(w);
             // The popup's view is a separate widget with its own palette. The combo box itself
             // must not be given one, which the cleared attribute confirms.
             EXPECT_EQ(hex(combo->view()->palette().color(QPalette::Text)), hex(HalcyteColours::lightestGrey));
             EXPECT_EQ(hex(combo->view()->palette().color(QPalette::Window)), hex(HalcyteColours::midLightGrey));
             EXPECT_FALSE(combo->testAttribute(Qt::WA_SetPalette));
         }},
        {"check box disabled base", [] { return std::make_unique<QCheckBox>(); },
         [](QWidget* w) {
             EXPECT_EQ(hex(w->palette().color(QPalette::Disabled, QPalette::Base)),
                       hex(HalcyteColours::midLightGrey));
         }},
        {"list view loses its frame",
         [&] {
             auto view = std::make_unique<QListView>();
             sunken(view.get());
             return view;
         },
         [](QWidget* w) {
             // frameStyle combines shape and shadow, so 0 means that both are gone. Removing only
             // the shape would leave the bits of the sunken shadow set by make.
             EXPECT_EQ(static_cast<QFrame*>(w)->frameStyle(), 0);
             EXPECT_EQ(hex(w->palette().color(QPalette::Disabled, QPalette::Text)),
                       hex(HalcyteColours::midLightGrey));
         }},
        {"text edit only gets a plain shadow",
         [&] {
             auto edit = std::make_unique<QTextEdit>();
             sunken(edit.get());
             return edit;
         },
         [](QWidget* w) {
             auto* frame = static_cast<QFrame*>(w);
             // Only the shadow changes here: unlike the list view, the text edit keeps its panel
             // shape and gets no palette.
             EXPECT_EQ(frame->frameShadow(), QFrame::Plain);
             EXPECT_EQ(frame->frameShape(), QFrame::StyledPanel);
             EXPECT_FALSE(w->testAttribute(Qt::WA_SetPalette));
         }},
        {"styled frame gets a plain shadow",
         [&] {
             auto frame = std::make_unique<StyledFrame>();
             // Gives the frame a sunken shadow to lose; without it the check could pass on a frame
             // that polish never touched.
             frame->setFrameStyle(QFrame::HLine | QFrame::Sunken);
             return frame;
         },
         [](QWidget* w) { EXPECT_EQ(static_cast<QFrame*>(w)->frameShadow(), QFrame::Plain); }},
        {"line edit bold on black", [] { return std::make_unique<QLineEdit>(); },
         [](QWidget* w) {
             EXPECT_EQ(w->font().weight(), 75);
             EXPECT_EQ(hex(w->palette().color(QPalette::Base)), hex(HalcyteColours::black));
             EXPECT_EQ(hex(w->palette().color(QPalette::Disabled, QPalette::Text)),
                       hex(HalcyteColours::midLightGrey));
         }},
        {"menu base", [] { return std::make_unique<QMenu>(); },
         [](QWidget* w) { EXPECT_EQ(hex(w->palette().color(QPalette::Base)), hex(HalcyteColours::midLightGrey)); }},
        {"drag value bold and white", [] { return std::make_unique<DragValWidget>(); },
         [](QWidget* w) {
             EXPECT_EQ(w->font().weight(), 75);
             EXPECT_EQ(hex(w->palette().color(QPalette::WindowText)), hex(HalcyteColours::white));
             EXPECT_EQ(hex(w->palette().color(QPalette::Disabled, QPalette::WindowText)),
                       hex(HalcyteColours::lightGrey));
         }},
        {"segmented control, disabled values set last", [] { return std::make_unique<SegmentedControl>(); },
         [](QWidget* w) {
             // Blue must be written to all groups before the disabled grey. In the opposite order
             // the disabled Button would read blue, and the disabled Text nearWhite.
             QPalette const p = w->palette();
             EXPECT_EQ(hex(p.color(QPalette::Active, QPalette::Button)), hex(HalcyteColours::blue));
             EXPECT_EQ(hex(p.color(QPalette::Disabled, QPalette::Button)), hex(HalcyteColours::midLightGrey));
             EXPECT_EQ(hex(p.color(QPalette::Active, QPalette::Text)), hex(HalcyteColours::nearWhite));
             EXPECT_EQ(hex(p.color(QPalette::Disabled, QPalette::Text)), hex(HalcyteColours::lightGrey));
             EXPECT_EQ(hex(p.color(QPalette::Disabled, QPalette::Highlight)), hex(HalcyteColours::midLightGrey));
             EXPECT_EQ(hex(p.color(QPalette::Active, QPalette::Light)), hex(HalcyteColours::midLightGrey));
         }},
        {"slider's disabled highlight darker",
         [] {
             auto slider = std::make_unique<GorvikSlider>();
             QPalette p = slider->palette();
             // A highlight that is not one of the style's colours shows that the disabled shade is
             // worked out from the slider's own palette. darker(200) halves the brightness, so
             // (200, 100, 50) becomes about (100, 50, 25), while the active colour stays as set.
             p.setColor(QPalette::Highlight, QColor(200, 100, 50));
             slider->setPalette(p);
             return slider;
         },
         [](QWidget* w) {
             EXPECT_EQ(hex(w->palette().color(QPalette::Disabled, QPalette::Highlight)),
                       hex(QColor(200, 100, 50).darker(200)));
             EXPECT_EQ(hex(w->palette().color(QPalette::Active, QPalette::Highlight)), hex(QColor(200, 100, 50)));
         }},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto widget = c.make();
        // Polishing is called by hand because the widget is never shown. Each widget is destroyed
        // at the end of its pass, so no row sees the state of another.
        style()->polish(widget.get());
        c.check(widget.get());
    }
}

TEST(HalcyteStyleTest, MetricsAndHints)
{
    struct MetricCase {
        QStyle::PixelMetric metric;
        int expected;
    } const metrics[] = {
        {QStyle::PM_MenuBarItemSpacing, 0},
        {QStyle::PM_MenuBarHMargin, 0},
        {QStyle::PM_TabBarTabShiftVertical, 0},
        {QStyle::PM_ToolBarFrameWidth, 0},
    };
    for (auto const& c : metrics) {
        SCOPED_TRACE(c.metric);
        EXPECT_EQ(style()->pixelMetric(c.metric), c.expected);
    }
    // Stands for the metrics that the style passes on. The value is compared with the base style's
    // answer, since a fixed number would depend on the platform.
    EXPECT_EQ(style()->pixelMetric(QStyle::PM_ToolBarIconSize), style()->baseStyle()->pixelMetric(QStyle::PM_ToolBarIconSize));

    // Hints share one int result, so its meaning depends on the hint: a delay of 0 opens submenus
    // at once, the password character is a Unicode code point, and 1 means yes.
    struct HintCase {
        QStyle::StyleHint hint;
        int expected;
    } const hints[] = {
        {QStyle::SH_EtchDisabledText, 0},
        {QStyle::SH_Menu_SubMenuPopupDelay, 0},
        {QStyle::SH_LineEdit_PasswordCharacter, 0x2022},
        {QStyle::SH_DialogButtonBox_ButtonsHaveIcons, 1},
    };
    for (auto const& c : hints) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(style()->styleHint(c.hint), c.expected);
    }
}

TEST(HalcyteStyleTest, SizesOfTabsAndSpinBoxesWithSpecialText)
{
    // Tabs are sized without an option or a widget, so null must be accepted for both. Width is
    // raised to at least 0 and height to at least 20: (-3, 5) becomes (0, 20), while (40, 30) is
    // already large enough.
    EXPECT_EQ(style()->sizeFromContents(QStyle::CT_TabBarTab, nullptr, QSize(-3, 5), nullptr), QSize(0, 20));
    EXPECT_EQ(style()->sizeFromContents(QStyle::CT_TabBarTab, nullptr, QSize(40, 30), nullptr), QSize(40, 30));

    QSpinBox spin;
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    QSize const plain = style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(50, 20), &spin);
    // The option has no field for this text, so the style must ask the widget. As the option and
    // contents stay the same, the 4 extra pixels of width come from the text alone.
    spin.setSpecialValueText(QStringLiteral("Auto"));
    QSize const special = style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(50, 20), &spin);
    EXPECT_EQ(special, plain + QSize(4, 0));
}

// Draws one element into a white 40 by 20 image.
QImage drawn(std::function<void(QPainter&)> draw)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // An unusual pen makes a leak visible: an element that sets its own pen and does not restore
    // it fails the comparison after draw.
    QPen const pen(Qt::magenta);
    painter.setPen(pen);
    draw(painter);
    // EXPECT is needed here because ASSERT returns without a value, which a function returning an
    // image does not allow.
    EXPECT_EQ(painter.pen(), pen);
    return image;
}

TEST(HalcyteStyleTest, TabsAndMenuFramesAreDrawnFlat)
{
    QStyleOptionTab tab;
    // The tab fills the image, so x = 39 is its last column. The separator there is drawn whether
    // or not the tab is selected.
    tab.rect = QRect(0, 0, 40, 20);
    tab.state = QStyle::State_Enabled | QStyle::State_Selected;
    QImage selected = drawn([&](QPainter& p) { style()->drawControl(QStyle::CE_TabBarTabShape, &tab, &p); });
    EXPECT_EQ(hex(selected.pixelColor(10, 10)), hex(HalcyteColours::blue));
    EXPECT_EQ(hex(selected.pixelColor(39, 10)), hex(HalcyteColours::midLightGrey));

    tab.state = QStyle::State_Enabled;
    QImage plain = drawn([&](QPainter& p) { style()->drawControl(QStyle::CE_TabBarTabShape, &tab, &p); });
    // White is the fill from drawn, so an unselected tab leaves its body unpainted and shows what
    // lies behind it.
    EXPECT_EQ(hex(plain.pixelColor(10, 10)), hex(QColor(Qt::white)));
    EXPECT_EQ(hex(plain.pixelColor(39, 10)), hex(HalcyteColours::midLightGrey));

    QStyleOption frame;
    // One pixel short of the image each way, because a thin outline drawn with QPainter reaches
    // one pixel past the rectangle's size and still has to fit into 40 by 20.
    frame.rect = QRect(0, 0, 39, 19);
    QImage menu = drawn([&](QPainter& p) { style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &p); });
    EXPECT_EQ(hex(menu.pixelColor(0, 10)), hex(HalcyteColours::blue));
    EXPECT_EQ(hex(menu.pixelColor(10, 10)), hex(HalcyteColours::midLightGrey));

    // Elements that need a richer option draw nothing with a plain one.
    QImage nothing = drawn([&](QPainter& p) {
        // A plain QStyleOption fails the cast to the type each of these elements needs, and the
        // style must then return without painting.
        style()->drawControl(QStyle::CE_MenuBarItem, &frame, &p);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &frame, &p);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p);
    });
    QImage white(40, 20, QImage::Format_ARGB32);
    white.fill(Qt::white);
    // The whole image is compared, so a single stray pixel from one of the three calls fails the
    // test.
    EXPECT_EQ(nothing, white);
}

// The grey of an icon pixmap's middle drawn over the window colour, as a
// tool bar shows it.
int greyOverWindow(QPixmap const& pixmap)
{
    QImage image(pixmap.size(), QImage::Format_ARGB32);
    // The opaque background turns an icon's transparency into a measurable grey: the more it is
    // faded, the closer the middle pixel comes to the window colour.
    image.fill(HalcyteStyle::makePalette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return qGray(image.pixel(image.width() / 2, image.height() / 2));
}

TEST(HalcyteStyleTest, ADisabledLightIconIsDrawnFaded)
{
    // Icons ask the application's style for their disabled look.
    QPixmap light(22, 22);
    // qGray weights the channels 11, 16 and 5 out of 32, so equal channels give back their own
    // value. A result of 210 therefore means that the icon was drawn unchanged.
    light.fill(QColor(210, 210, 210));
    QStyleOption option;
    // The window colour #16181a has a grey of 23. An icon faded by opacity alone drops from 210 to
    // below 130 only at less than about 57 percent.
    option.palette = HalcyteStyle::makePalette();
    EXPECT_EQ(greyOverWindow(style()->generatedIconPixmap(QIcon::Normal, light, &option)), 210);
    EXPECT_EQ(greyOverWindow(style()->generatedIconPixmap(QIcon::Active, light, &option)), 210);
    // Well below the enabled icon: the window colour shows through it.
    EXPECT_LT(greyOverWindow(style()->generatedIconPixmap(QIcon::Disabled, light, &option)), 130);
}

TEST(HalcyteStyleTest, StandardIconsAreTheApplicationsOwn)
{
    // Copies of one QIcon share a cache key, while separately built icons have different ones.
    // Equal keys thus show that two roles are served by the same stored icon, not by two
    // lookalikes.
    auto key = [](QStyle::StandardPixmap p) { return style()->standardIcon(p).cacheKey(); };
    EXPECT_EQ(key(QStyle::SP_DialogOkButton), key(QStyle::SP_DialogApplyButton));
    EXPECT_EQ(key(QStyle::SP_DialogOkButton), key(QStyle::SP_DialogYesButton));
    EXPECT_EQ(key(QStyle::SP_DialogCancelButton), key(QStyle::SP_DialogNoButton));
    EXPECT_EQ(key(QStyle::SP_DialogCloseButton), key(QStyle::SP_DialogDiscardButton));
    // Rules out one icon shared by all the roles, with which the equalities above would also hold.
    EXPECT_NE(key(QStyle::SP_DialogOkButton), key(QStyle::SP_DialogCancelButton));

    for (auto p : {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_DialogCloseButton,
                   QStyle::SP_DialogResetButton, QStyle::SP_ToolBarHorizontalExtensionButton}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(style()->standardIcon(p).isNull());
    }
    // Both sizes of the warning and error pictures are in their icons.
    for (auto p : {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical}) {
        SCOPED_TRACE(p);
        // Asking for a 16 pixel pixmap would not prove the point, since QIcon can scale a larger
        // picture down. The list names the sizes really present, and more than these two are
        // allowed.
        QList<QSize> const sizes = style()->standardIcon(p).availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    }
}

} // namespace
