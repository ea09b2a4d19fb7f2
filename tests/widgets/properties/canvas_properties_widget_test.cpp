/*
 * Drives a CanvasPropertiesWidget with key presses, mouse clicks and direct slot calls, then
 * compares what the panel shows, what the archive stores and how many steps the undo stack holds.
 * The fixture passes archive changes on to the open configuration, so a write by the panel, a test
 * or an undo comes back to the fields through the model. Most tests seed the canvas, open a
 * configuration, call makePanel and only then act, because makePanel hands the panel the
 * configuration open at that moment. An unchanged undo count means that a value was merely shown
 * or is still pending; a higher one means that it was stored.
 */
#include "panel_database_test.h"

#include <widgets/controls/canvas_capacity_widget.h>
#include <widgets/controls/colour_picker_widget.h>
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/properties/canvas_properties_part.h>
#include <widgets/properties/canvas_properties_widget.h>

#include <models/canvas/canvas_capacity_model.h>
#include <models/project/canvas_property_model.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/buttons/action_check_box.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/popovers/popover.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/canvas_unit.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <set>

namespace CanvasPropertiesWidgetTestCases {

// Marks the canvas panel's texts and the capacity list's custom row, so
// that a test sees which texts were translated again.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file reports itself empty, and QCoreApplication then sends no
    // LanguageChange event when it is installed. Without this override the panel would not hear of
    // the translator.
    bool isEmpty() const override { return false; }
    // Puts matching texts in angle brackets, so "Pixels" from the panel's context becomes
    // "<Pixels>".
    QString translate(char const* context, char const* source, char const* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        QString const text = QString::fromUtf8(source);
        // The context covers the panel's own texts. The custom row is matched by how its text
        // begins, whatever its context.
        if (qstrcmp(context, "CanvasPropertiesWidget") == 0 || text.startsWith(QStringLiteral("Custom")))
            return QStringLiteral("<") + text + QStringLiteral(">");
        // A null string means "not found", so Qt goes on to the next translator and at last to the
        // source text.
        return QString();
    }
};

// Adds the panel and its input helpers to the base fixture, from which the tests take the
// configuration and the undo stack.
class CanvasPropertiesWidgetTest : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in a called function leaves only that function. The macro makes this one
        // return too.
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        watch(Halcyte::canvasPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            // Tests may change the canvas before they open a configuration, and then there is
            // nobody to tell.
            if (m_configuration)
                m_configuration->onCanvasPropertiesChange(s);
        });
        watch(Halcyte::canvasBackgroundTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onCanvasBackgroundChange(s);
        });
    }

    void TearDown() override
    {
        // The panel was handed m_configuration, so it is destroyed before the base fixture is
        // taken down.
        m_panel.reset();
        PanelDatabaseTest::TearDown();
        // The unit mappers are process-wide; the next test starts from
        // their defaults again.
        for (PositionUnitMapper* mapper :
             {PositionUnitMapper::horizontalInstance(), PositionUnitMapper::verticalInstance()}) {
            mapper->setPixelPitch(1.0);
            mapper->setCanvasUnit(CanvasUnit::Millimetres);
        }
    }

    // Needs an open configuration. The panel is really shown, because isVisible() is false for any
    // child of a hidden window and several tests check it. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that a failed exposure ends the test as well.
    void makePanel()
    {
        m_panel = std::make_unique<CanvasPropertiesWidget>();
        m_panel->setPlatformConfiguration(m_configuration);
        m_panel->resize(345, 415);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    // Looks the model up on each call, so after another openConfiguration the result belongs to
    // the new configuration. The cast is unchecked and a configuration must be open.
    CanvasPropertyModel* model() const
    {
        return static_cast<CanvasPropertyModel*>(m_configuration->getPropertyModel(PropertyId::Canvas));
    }

    // Changes the stored canvas without going through the panel. Tests that seed values this way
    // before opening a configuration still expect an undo count of 0 afterwards.
    void editCanvas(std::function<void(CanvasProperties&)> const& change)
    {
        edit([&] { change(*Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))); });
    }

    // Reads the archive afresh on each call, so an expectation sees the value after the latest
    // write or undo.
    static Archive::ConstObjectPtr<CanvasProperties> canvas()
    {
        return stored<CanvasProperties>(Halcyte::canvasPropertiesTag);
    }

    // Replaces the field's text as a user would and presses Return.
    static void typeInto(QWidget* field, QString const& text)
    {
        field->setFocus();
        // Selecting everything first makes the first typed character replace the old value instead
        // of being inserted into it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Home and End pick the first and last row of a closed combo box. A key press also emits
    // activated(), as a user's choice does; setCurrentIndex() would not.
    static void choose(QComboBox* list, Qt::Key key)
    {
        list->setFocus();
        QTest::keyClick(list, key);
    }

    std::unique_ptr<CanvasPropertiesWidget> m_panel;
};

TEST_F(CanvasPropertiesWidgetTest, ACustomSizeIsWrittenOnlyByApply)
{
    openConfiguration(Platform::X9);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    CanvasCapacityModel* const sizes = m_panel->capacityModel();
    ASSERT_NE(sizes, nullptr);
    ASSERT_GE(sizes->customRow(), 0);
    // Nothing was seeded, so the stored capacity is a default-constructed one and its row must be
    // selected.
    EXPECT_EQ(m_panel->canvasSizeEdit->currentData(CanvasCapacityModel::CapacityRole),
              QVariant::fromValue(CanvasCapacity())) << "the stored capacity's row";
    EXPECT_FALSE(m_panel->canvasCapacityWidget->isVisible());

    // End reaches the custom row only while that row is the last one, which the next line checks.
    choose(m_panel->canvasSizeEdit, Qt::Key_End);
    EXPECT_EQ(m_panel->canvasSizeEdit->currentIndex(), sizes->customRow());
    EXPECT_TRUE(m_panel->canvasCapacityWidget->isVisible());
    EXPECT_TRUE(m_panel->applyCustomCanvasSizeButton->isVisible());
    EXPECT_TRUE(m_panel->cancelCustomCanvasSizeButton->isVisible());
    EXPECT_TRUE(m_panel->applyCustomCanvasSizeButton->isEnabled());
    EXPECT_EQ(m_stack.count(), 0) << "choosing the custom row writes nothing";

    typeInto(m_panel->canvasCapacityWidget->widthEdit, QStringLiteral("2000"));
    EXPECT_EQ(m_stack.count(), 0) << "nor does entering a size";
    EXPECT_FALSE(canvas()->capacity.custom);

    QTest::mouseClick(m_panel->applyCustomCanvasSizeButton, Qt::LeftButton);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(canvas()->capacity.custom);
    // Only the width was typed; 1080 is the height the editor already held.
    EXPECT_EQ(canvas()->capacity.size, QSize(2000, 1080));
    EXPECT_FALSE(m_panel->applyCustomCanvasSizeButton->isVisible());
    EXPECT_FALSE(m_panel->cancelCustomCanvasSizeButton->isVisible());
    EXPECT_TRUE(m_panel->canvasCapacityWidget->isVisible()) << "the stored capacity is custom";
    EXPECT_EQ(m_panel->canvasSizeEdit->currentIndex(), sizes->customRow());

    // Back to a platform size: one step, and the editor goes.
    choose(m_panel->canvasSizeEdit, Qt::Key_Home);
    // Apply was the first step and this choice is the second. A platform size needs no Apply.
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(canvas()->capacity, sizes->data(sizes->index(0, 0), CanvasCapacityModel::CapacityRole).value<CanvasCapacity>());
    EXPECT_FALSE(m_panel->canvasCapacityWidget->isVisible());
    // The undo changes only the archive. The list returns to the custom row because the change
    // travels through the watch and the model back to the panel.
    m_stack.undo();
    EXPECT_EQ(canvas()->capacity.size, QSize(2000, 1080));
    EXPECT_EQ(m_panel->canvasSizeEdit->currentIndex(), sizes->customRow()) << "the model's answer is shown";
}

TEST_F(CanvasPropertiesWidgetTest, ApplyIsDisabledWhileTheEntryIsInvalid)
{
    openConfiguration(Platform::X9);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    choose(m_panel->canvasSizeEdit, Qt::Key_End);
    CanvasCapacityWidget* const editor = m_panel->canvasCapacityWidget;

    // The width of 4094 stays the same throughout the test, so the product decides: 4094 x 4000 is
    // 16,376,000 pixels and refused, 4094 x 2000 is 8,188,000 and accepted.
    typeInto(editor->widthEdit, QStringLiteral("4094"));
    typeInto(editor->heightEdit, QStringLiteral("4000"));
    EXPECT_FALSE(editor->isCanvasCapacityValid()) << "more pixels than the processor takes";
    EXPECT_FALSE(m_panel->applyCustomCanvasSizeButton->isEnabled());
    // A direct call bypasses the disabled button, so the slot has to check the entry itself.
    m_panel->applyCustomSize();
    EXPECT_EQ(m_stack.count(), 0) << "not even when asked directly";

    typeInto(editor->heightEdit, QStringLiteral("2000"));
    EXPECT_TRUE(m_panel->applyCustomCanvasSizeButton->isEnabled());
    QTest::mouseClick(m_panel->applyCustomCanvasSizeButton, Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(canvas()->capacity.size, QSize(4094, 2000));
}

TEST_F(CanvasPropertiesWidgetTest, HidingThePanelCancelsAHalfEnteredSize)
{
    openConfiguration(Platform::X9);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // Remembers the row of the stored capacity. Nothing is written in this test, so both ways of
    // cancelling must lead back to it.
    int const stored = m_panel->canvasSizeEdit->currentIndex();
    choose(m_panel->canvasSizeEdit, Qt::Key_End);
    typeInto(m_panel->canvasCapacityWidget->widthEdit, QStringLiteral("3000"));

    m_panel->hide();
    EXPECT_EQ(m_stack.count(), 0);
    // Shown again before the checks, since in a hidden panel every isVisible() would be false and
    // the expectations would prove nothing.
    m_panel->show();
    EXPECT_EQ(m_panel->canvasSizeEdit->currentIndex(), stored);
    EXPECT_FALSE(m_panel->canvasCapacityWidget->isVisible());
    EXPECT_FALSE(m_panel->applyCustomCanvasSizeButton->isVisible());
    EXPECT_FALSE(m_panel->cancelCustomCanvasSizeButton->isVisible());

    // Cancel does the same.
    choose(m_panel->canvasSizeEdit, Qt::Key_End);
    QTest::mouseClick(m_panel->cancelCustomCanvasSizeButton, Qt::LeftButton);
    EXPECT_EQ(m_panel->canvasSizeEdit->currentIndex(), stored);
    EXPECT_FALSE(m_panel->canvasCapacityWidget->isVisible());
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(CanvasPropertiesWidgetTest, ASizeThePlatformDoesNotOfferSelectsNoRow)
{
    editCanvas([](CanvasProperties& c) { c.capacity = CanvasCapacity(QSize(1000, 1000), FrameRate{60.0, false}); });
    openConfiguration(Platform::X9);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // An index of -1 is a combo box without a selection. The size editor goes with a custom
    // capacity, not with any size missing from the list.
    EXPECT_EQ(m_panel->canvasSizeEdit->currentIndex(), -1);
    EXPECT_FALSE(m_panel->canvasCapacityWidget->isVisible());
}

TEST_F(CanvasPropertiesWidgetTest, PitchItemsAreMillimetresAndUnitsGoByData)
{
    editCanvas([](CanvasProperties& c) {
        c.pixelPitch = 3.9;
        c.interpolated = true;
        c.units = CanvasUnit::Inches;
    });
    openConfiguration(Platform::W6);
    // The pitches are given out of order on purpose: the list must sort them, so 2.5 becomes row 0
    // and 3.9 row 1.
    model()->refreshPixelPitches({3.9, 2.5});
    ASSERT_NO_FATAL_FAILURE(makePanel());
    QComboBox* const pitches = m_panel->pixelPitchEdit;
    ASSERT_EQ(pitches->count(), 2);
    // Pitches read in millimetres with two decimals even though the canvas unit is inches here.
    EXPECT_EQ(pitches->itemText(0), QStringLiteral("2.50mm"));
    EXPECT_EQ(pitches->itemText(1), QStringLiteral("3.90mm"));
    EXPECT_EQ(pitches->currentText(), QStringLiteral("3.90mm"));
    EXPECT_TRUE(m_panel->interpolatedEdit->isChecked());
    EXPECT_TRUE(m_panel->interpolatedEdit->isEnabled()) << "two pitches in use";
    EXPECT_EQ(m_panel->unitsEdit->currentData(), QVariant(int(CanvasUnit::Inches)));
    EXPECT_EQ(m_stack.count(), 0) << "showing values sends nothing back";

    // The model keeps the pitch list hidden and disabled (flags 0); its slot
    // still writes the chosen item's pitch.
    EXPECT_FALSE(pitches->isVisible());
    EXPECT_FALSE(pitches->isEnabled());
    // The argument is a row, not a pitch. Row 0 holds 2.5, while 3.9 was stored. The slot is
    // called directly because a hidden, disabled list takes no user input.
    m_panel->setPixelPitch(0);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_DOUBLE_EQ(canvas()->pixelPitch, 2.5);
    EXPECT_EQ(pitches->currentText(), QStringLiteral("2.50mm")) << "the model's answer";

    struct Case {
        Qt::Key key;
        CanvasUnit unit;
    };
    // The canvas starts in inches, which is neither the first nor the last row, so both keys
    // really change the unit and each adds a step.
    Case const cases[] = {{Qt::Key_Home, CanvasUnit::Millimetres}, {Qt::Key_End, CanvasUnit::Pixels}};
    int steps = 1;
    for (Case const& c : cases) {
        choose(m_panel->unitsEdit, c.key);
        EXPECT_EQ(m_stack.count(), ++steps);
        EXPECT_EQ(canvas()->units, c.unit);
        EXPECT_EQ(m_panel->unitsEdit->currentData(), QVariant(int(c.unit)));
    }
    // The rows carry the unit's number as data, so a unit can be matched without its translated
    // text.
    EXPECT_EQ(m_panel->unitsEdit->itemData(0), QVariant(0));
    EXPECT_EQ(m_panel->unitsEdit->itemData(1), QVariant(1));
    EXPECT_EQ(m_panel->unitsEdit->itemData(2), QVariant(2));

    m_panel->interpolatedEdit->click();
    EXPECT_EQ(m_stack.count(), ++steps);
    EXPECT_FALSE(canvas()->interpolated);
    EXPECT_FALSE(m_panel->unitsEdit->isEnabled()) << "units need interpolation";
}

TEST_F(CanvasPropertiesWidgetTest, BackgroundFieldsStepAndTakeMillimetres)
{
    // The position and scale fields are enabled only while there is image data; a single character
    // is enough.
    edit([] { Archive::ObjectPtr<ArchiveImageData>(Archive::getMod(Halcyte::canvasBackgroundTag))->imageData = "x"; });
    editCanvas([](CanvasProperties& c) {
        c.pixelPitch = 2.5;
        c.interpolated = true;
        c.units = CanvasUnit::Millimetres;
        c.backgroundPosition = QPointF(100, 50);
        c.backgroundScale = 2.0;
    });
    openConfiguration(Platform::W6);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    PositionSpinBox* const x = m_panel->backgroundXEdit;
    ASSERT_TRUE(x->isEnabled());
    EXPECT_DOUBLE_EQ(x->value(), 100.0);
    EXPECT_DOUBLE_EQ(m_panel->backgroundYEdit->value(), 50.0);
    EXPECT_DOUBLE_EQ(m_panel->backgroundScaleEdit->value(), 2.0);

    x->setFocus();
    QTest::keyClick(x, Qt::Key_Up);
    ASSERT_EQ(m_stack.count(), 1) << "an arrow step is one edit";
    EXPECT_EQ(canvas()->backgroundPosition, QPointF(102.5, 50)) << "one canvas pixel of 2.5 mm";
    EXPECT_DOUBLE_EQ(x->value(), 102.5);

    QTest::keyClick(m_panel->backgroundScaleEdit, Qt::Key_Down);
    // One arrow step of the scale is 0.1, so 2.0 becomes 1.9.
    EXPECT_DOUBLE_EQ(canvas()->backgroundScale, 1.9);

    typeInto(m_panel->backgroundYEdit, QStringLiteral("75"));
    // X keeps the 102.5 from the arrow step: editing one coordinate must not reset the other.
    EXPECT_EQ(canvas()->backgroundPosition, QPointF(102.5, 75));

    // In pixels the typed number is pixels of 2.5 mm; the model gets millimetres.
    editCanvas([](CanvasProperties& c) { c.units = CanvasUnit::Pixels; });
    typeInto(x, QStringLiteral("40"));
    // 40 pixels x 2.5 mm = 100 mm. Y stays at 75 although the unit changed.
    EXPECT_EQ(canvas()->backgroundPosition, QPointF(100, 75));

    edit([] { Archive::ObjectPtr<ArchiveImageData>(Archive::getMod(Halcyte::canvasBackgroundTag))->imageData.clear(); });
    EXPECT_FALSE(x->isEnabled()) << "no image, no position";
    EXPECT_FALSE(m_panel->backgroundScaleEdit->isEnabled());
}

TEST_F(CanvasPropertiesWidgetTest, GridSpacingAndHdrAreOneStepEach)
{
    editCanvas([](CanvasProperties& c) {
        c.gridSpacing = 16;
        c.gridColour = QColor(10, 200, 30);
    });
    openConfiguration(Platform::X9);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->gridPixelsEdit->value(), 16);
    // The button's colour is optional, and reading an empty one is undefined, so the test stops
    // here if there is none.
    ASSERT_TRUE(m_panel->gridColourButton->colour().has_value());
    EXPECT_EQ(m_panel->gridColourButton->colour()->toQColor(), QColor(10, 200, 30));
    EXPECT_TRUE(m_panel->enableHdrEdit->isVisible());
    EXPECT_TRUE(m_panel->enableHdrEdit->isChecked());

    typeInto(m_panel->gridPixelsEdit, QStringLiteral("32"));
    EXPECT_EQ(canvas()->gridSpacing, 32);
    // How many steps typing takes is left open, so the HDR click is measured from the count
    // reached here.
    int const steps = m_stack.count();
    EXPECT_GE(steps, 1);
    m_panel->enableHdrEdit->click();
    EXPECT_EQ(m_stack.count(), steps + 1);
    EXPECT_FALSE(canvas()->hdrEnabled);

    openConfiguration(Platform::W6);
    // Opening a configuration does not reach the panel by itself; it has to be handed over again.
    m_panel->setPlatformConfiguration(m_configuration);
    EXPECT_FALSE(m_panel->enableHdrEdit->isVisible()) << "a platform without HDR";
}

TEST_F(CanvasPropertiesWidgetTest, TheGridColourIsPickedBelowItsButton)
{
    editCanvas([](CanvasProperties& c) { c.gridColour = QColor(0, 0, 255); });
    openConfiguration(Platform::X9);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    QTest::mouseClick(m_panel->gridColourButton, Qt::LeftButton);
    ASSERT_TRUE(m_panel->colourPopover().isVisible());
    // The cast gives null if the popover holds another kind of widget, which the next line
    // catches.
    auto* const picker = qobject_cast<ColourPickerWidget*>(m_panel->colourPopover().get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colour().toQColor(), QColor(0, 0, 255));

    auto* const red = picker->findChild<ColourPickerWidget::DoubleSpinBox*>(QStringLiteral("redSpinBox"));
    ASSERT_NE(red, nullptr);
    red->setFocus();
    red->selectAll();
    QTest::keyClicks(red, QStringLiteral("255"));
    QTest::keyClick(red, Qt::Key_Return);
    EXPECT_GE(m_stack.count(), 1);
    // Only red was typed, so blue keeps its 255 and (0, 0, 255) becomes (255, 0, 255).
    EXPECT_EQ(canvas()->gridColour, QColor(255, 0, 255));
    EXPECT_EQ(m_panel->gridColourButton->colour()->toQColor(), QColor(255, 0, 255));

    // One colour entry may take several steps, so everything is undone to get back to the seeded
    // blue.
    while (m_stack.canUndo())
        m_stack.undo();
    EXPECT_EQ(canvas()->gridColour, QColor(0, 0, 255));
    EXPECT_EQ(picker->colour().toQColor(), QColor(0, 0, 255)) << "the open picker follows the model";
    // Closes the popover while the panel still exists, so that it does not stay open into the next
    // test.
    Popover::closeAll();
}

TEST_F(CanvasPropertiesWidgetTest, TheVideoSnapshotIsOfferedOnlyWithAProcessor)
{
    openConfiguration(Platform::X9, true);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    QAction* const snapshot = model()->action(CanvasPropertyModel::SnapshotAction);
    // With true as the second argument the button still has its action but stays hidden; with
    // false, below, it is shown.
    EXPECT_EQ(m_panel->backgroundVideoFrameButton->defaultAction(), snapshot);
    EXPECT_FALSE(m_panel->backgroundVideoFrameButton->isVisible());

    openConfiguration(Platform::X9, false);
    m_panel->setPlatformConfiguration(m_configuration);
    // model() now returns the new configuration's model, so these checks fail for a button still
    // tied to the first one.
    EXPECT_EQ(m_panel->backgroundVideoFrameButton->defaultAction(), model()->action(CanvasPropertyModel::SnapshotAction));
    EXPECT_TRUE(m_panel->backgroundVideoFrameButton->isVisible());
    EXPECT_EQ(m_panel->backgroundBrowseButton->defaultAction(), model()->action(CanvasPropertyModel::BrowseAction));
    EXPECT_EQ(m_panel->backgroundClearButton->defaultAction(), model()->action(CanvasPropertyModel::ClearAction));
    EXPECT_EQ(m_panel->editBackgroundScaleButton->defaultAction(), model()->action(CanvasPropertyModel::EditAction));
    EXPECT_EQ(m_panel->showBackground->action(), model()->action(CanvasPropertyModel::ShowAction));
    EXPECT_EQ(m_panel->editsEnabledEdit->action(), model()->action(CanvasPropertyModel::CanvasEditsAction));
    // Setting a tool button's default action adds it to the widget's actions without removing the
    // previous one. A leftover would make this 2.
    EXPECT_EQ(m_panel->backgroundBrowseButton->actions().size(), 1) << "the old model's action is gone";
}

TEST_F(CanvasPropertiesWidgetTest, UnitAndCapacityNamesAreTranslatedAgain)
{
    openConfiguration(Platform::X9);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    int const custom = m_panel->capacityModel()->customRow();
    QString const before = m_panel->canvasSizeEdit->itemText(custom);
    EXPECT_EQ(m_panel->unitsEdit->itemText(0), QStringLiteral("Millimeters"));

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // QApplication posts the language change to the top-level windows, so the texts change only
    // once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_panel->unitsEdit->itemText(0), QStringLiteral("<Millimeters>"));
    EXPECT_EQ(m_panel->unitsEdit->itemText(2), QStringLiteral("<Pixels>"));
    // This text comes from the capacity list, not from the panel, so it shows that the list's rows
    // are renewed too.
    EXPECT_EQ(m_panel->canvasSizeEdit->itemText(custom), QStringLiteral("<") + before + QStringLiteral(">"));
    EXPECT_EQ(m_panel->canvasSizeLabel->text(), QStringLiteral("<Size>"));

    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_panel->unitsEdit->itemText(0), QStringLiteral("Millimeters"));
    EXPECT_EQ(m_panel->canvasSizeEdit->itemText(custom), before);
    // Renewing the row texts must not be taken for a choice and written to the canvas.
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(CanvasPropertiesWidgetTest, WithoutAConfigurationEditsAreDropped)
{
    // The panel is neither shown nor given a configuration, so the slots are called directly and
    // each has to cope with a missing model.
    m_panel = std::make_unique<CanvasPropertiesWidget>();
    m_panel->setPlatformConfiguration(nullptr);
    EXPECT_EQ(m_panel->propertyModel(), nullptr);
    m_panel->setGridPixels(5);
    m_panel->setBackgroundX(3.0);
    m_panel->offsetBackgroundY(1);
    m_panel->setCanvasSize(0);
    m_panel->applyCustomSize();
    m_panel->setGridColour(ColourData::fromQColor(Qt::red));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(CanvasPropertiesWidgetTest, TheMainWidgetsSlotMakesTheOnePanel)
{
    MainWidgetParts parts;
    installCanvasPropertiesPart(parts);
    ASSERT_TRUE(parts.canvasPropertiesWidget);
    // The factory returns a raw pointer and the caller takes ownership. The local owner destroys
    // the panel at the end of the test, before TearDown.
    std::unique_ptr<MainWidgetPanel> const made(parts.canvasPropertiesWidget(panelConfigurationEngine(), nullptr));
    auto* const panel = dynamic_cast<CanvasPropertiesWidget*>(made.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(made->widget(), panel);
    EXPECT_EQ(panel->parentWidget(), nullptr) << "the main widget owns it";

    openConfiguration(Platform::X9);
    made->setPlatformConfiguration(m_configuration);
    EXPECT_EQ(panel->propertyModel(), m_configuration->getPropertyModel(PropertyId::Canvas));
    EXPECT_EQ(panel->headerLabel()->text(), QStringLiteral("Canvas Properties"));
    EXPECT_FALSE(panel->closeAction()->isVisible());

    // A configuration's end leaves the panel on the sizes it had.
    int const rows = panel->canvasSizeEdit->count();
    // The panel lets go of the configuration before it is closed. Reading the rows afterwards
    // shows that the list does not depend on the closed configuration.
    made->setPlatformConfiguration(nullptr);
    closeConfiguration();
    EXPECT_EQ(panel->canvasSizeEdit->count(), rows);
    EXPECT_FALSE(panel->canvasSizeEdit->itemText(0).isEmpty());
}

} // namespace CanvasPropertiesWidgetTestCases
