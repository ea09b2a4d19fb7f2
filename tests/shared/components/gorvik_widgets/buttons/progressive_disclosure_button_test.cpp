/*
 * Drives a disclosure button with simulated clicks and a key press and checks which of two sibling
 * labels are visible afterwards. The fixture lays out the button and both labels in one form and
 * shows it first, because isVisible() stays false while a parent is hidden.
 */
#include <gorvik_widgets/buttons/progressive_disclosure_button.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

class ProgressiveDisclosureButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&form);
        button = new ProgressiveDisclosureButton(&form);
        button->setText(QStringLiteral("More options"));
        layout->addWidget(button);
        for (auto*& label : labels) {
            label = new QLabel(QStringLiteral("option"), &form);
            layout->addWidget(label);
        }
        form.show();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test goes on with
        // an unexposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void click() { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2)); }

    QWidget form;
    ProgressiveDisclosureButton* button = nullptr;
    QLabel* labels[2] = {};
};

TEST_F(ProgressiveDisclosureButtonTest, CheckingShowsAndUncheckingHidesTheWidgets)
{
    button->addWidget(labels[0]);
    button->addWidget(labels[1]);
    EXPECT_FALSE(labels[0]->isVisible());
    EXPECT_FALSE(labels[1]->isVisible());

    click();
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(labels[0]->isVisible());
    EXPECT_TRUE(labels[1]->isVisible());

    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_FALSE(labels[0]->isVisible());

    // The owner checking the button opens the section as well.
    button->setChecked(true);
    EXPECT_TRUE(labels[1]->isVisible());
}

TEST_F(ProgressiveDisclosureButtonTest, RemovedWidgetStaysShown)
{
    button->addWidget(labels[0]);
    button->removeWidget(labels[0]);
    EXPECT_TRUE(labels[0]->isVisible());
    // The second click unchecks the button, which would hide a label that was still registered.
    click();
    click();
    EXPECT_TRUE(labels[0]->isVisible());
    button->removeWidget(labels[1]); // never added
    EXPECT_TRUE(labels[1]->isVisible());
}

TEST_F(ProgressiveDisclosureButtonTest, DeletedWidgetIsForgotten)
{
    button->addWidget(labels[0]);
    // The form owns the label, and deleting a child also takes it off its parent, so it is not
    // deleted twice.
    delete labels[0];
    click();
    click();
    EXPECT_FALSE(button->isChecked());
}

TEST_F(ProgressiveDisclosureButtonTest, SizeFitsArrowAndText)
{
    QFontMetrics const metrics = button->fontMetrics();
    // The arrow takes a square as high as the font: a height of 16 and a text 80 wide give 98 by
    // 16.
    QSize const expected(metrics.height() + metrics.horizontalAdvance(button->text()) + 2, metrics.height());
    EXPECT_EQ(button->minimumSizeHint(), expected);
    EXPECT_EQ(button->sizeHint(), expected);
}

} // namespace
