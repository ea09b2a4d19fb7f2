/*
 * Checks helpers that create the usual parts of a form: named child widgets, aligned labels,
 * sunken lines and stretching spacers. The widgets get the form as their parent and are destroyed
 * with it, whereas a spacer belongs to the caller until it is put into a layout. The tables cover
 * both the default arguments and explicit ones.
 */
#include <gorvik_widgets/layout/form_builder.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>

namespace FormBuilderTestCases {

TEST(FormBuilderTest, MakesNamedChildrenOfTheForm)
{
    QWidget form;
    QCheckBox* const box = FormBuilder::child<QCheckBox>(&form, "enabledCheckBox");
    EXPECT_EQ(box->parent(), &form);
    EXPECT_EQ(box->objectName(), QStringLiteral("enabledCheckBox"));
}

TEST(FormBuilderTest, AlignsLabels)
{
    struct Case {
        const char* name;
        // When true, the label is made without an alignment argument and the alignment field is
        // not read. Passing any value would bypass the default that the case is there to check.
        bool defaultAlignment;
        Qt::Alignment alignment;
        Qt::Alignment expected;
    };
    Case const cases[] = {
        {"label column", true, {}, Qt::AlignRight | Qt::AlignVCenter},
        {"centred", false, Qt::AlignCenter, Qt::AlignCenter},
        {"left", false, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own form, which deletes the label at the end of the round.
        QWidget form;
        QLabel* const label = c.defaultAlignment ? FormBuilder::label<QLabel>(&form, "nameLabel")
                                                 : FormBuilder::label<QLabel>(&form, "nameLabel", c.alignment);
        EXPECT_EQ(label->parent(), &form);
        EXPECT_EQ(label->objectName(), QStringLiteral("nameLabel"));
        EXPECT_EQ(label->alignment(), c.expected);
    }
}

TEST(FormBuilderTest, DrawsSunkenLines)
{
    struct Case {
        const char* name;
        char const* objectName;
        Qt::Orientation orientation;
        QFrame::Shape shape;
    };
    // The line's direction selects the shape: horizontal gives HLine and vertical gives VLine.
    Case const cases[] = {
        {"across, named", "line", Qt::Horizontal, QFrame::HLine},
        {"down, named", "divider", Qt::Vertical, QFrame::VLine},
        {"across, unnamed", nullptr, Qt::Horizontal, QFrame::HLine},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget form;
        QFrame* const line = FormBuilder::sunkenLine(&form, c.objectName, c.orientation);
        EXPECT_EQ(line->parent(), &form);
        // A null name is allowed and leaves the object name empty.
        EXPECT_EQ(line->objectName(), c.objectName ? QString::fromLatin1(c.objectName) : QString());
        EXPECT_EQ(line->frameShape(), c.shape);
        EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    }
}

TEST(FormBuilderTest, SpacersTakeTheRowsFreeWidth)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    Case const cases[] = {{"default", 0, 20}, {"wide hint", 40, 20}, {"no height", 0, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Width 0 with height 20 selects the call without arguments, so the first case checks the
        // defaults themselves. Another case with these numbers would take the same path.
        QSpacerItem const* const spacer = c.width == 0 && c.height == 20 ? FormBuilder::rowSpacer()
                                                                         : FormBuilder::rowSpacer(c.width, c.height);
        EXPECT_EQ(spacer->sizeHint(), QSize(c.width, c.height));
        // Expanding takes up the spare width of a row, while the Minimum policy makes the height
        // hint a lower bound.
        EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
        // The spacer was not added to a layout, and a QSpacerItem has no parent to delete it, so
        // the test does.
        delete spacer;
    }
}

} // namespace FormBuilderTestCases
