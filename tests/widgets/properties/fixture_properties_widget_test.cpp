/*
 * Runs the fixture panel against a real configuration, selection and database. SetUp stores two
 * tile templates and a layer and opens a platform; a test then adds fixtures, makes the panel and
 * selects. The selection reaches the panel through the property model, while the panel's edits
 * leave as commands that end on the undo stack. The stored change comes back through the fixture
 * array watch and the model, and that is when a field takes its new value. Tests therefore look at
 * both ends, the stored fixture and the shown text, and at the stack count to see that merely
 * showing a value sends nothing.
 */
#include "panel_database_test.h"
#include "project/project_model_platform.h"

#include <widgets/properties/fixture_properties_widget.h>
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>
#include <widgets/position_units/rotation_spin_box.h>

#include <models/project/fixture_property_model.h>

#include <commands/archive_command.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/fixture/fixture.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/display/elided_label.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>

#include <memory>

namespace FixturePropertiesWidgetTestCases {

FixTemplateKey const tileKey(1, 1, 1);
FixTemplateKey const otherTileKey(1, 1, 2);
FixTemplateKey const rootKey(1, 2, 1);

// Capability bits of the platform: panels turn in right angles (7) or at
// any angle (8); the canvas runs at high frame rates (25). The canvas is
// not interpolated, so positions show in pixels of one millimetre.
constexpr quint64 rightAngles = ProjectModelPlatform::bit(7);
// The masks are joined with | into one set of capabilities; openPlatform(0) gives a platform with
// none of them.
constexpr quint64 anyAngle = ProjectModelPlatform::bit(8);
constexpr quint64 frameRates = ProjectModelPlatform::bit(25);

// Built from the code point, so the comparison does not depend on the encoding of the source file.
QString const degreeSign = QString(QChar(0x00B0));

// Every text of the panel's context in capitals, as a second language.
class ShoutingTranslator : public QTranslator
{
public:
    // A translator without a loaded file counts as empty, and Qt announces no language change for
    // an empty one. Without this override the panel would never retranslate.
    bool isEmpty() const override { return false; }
    QString translate(char const* context, char const* source, char const* = nullptr, int = -1) const override
    {
        // A null string means "no translation here", so texts of other contexts keep their normal
        // wording.
        if (QByteArray(context) != "FixturePropertiesWidget")
            return QString();
        // A placeholder such as %1 has no letters and survives the capitals, so values can still
        // be filled in afterwards.
        return QString::fromUtf8(source).toUpper();
    }
};

class FixturePropertiesWidgetTest : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        // Fixes the decimal point, so that "7.5px" and "59.94Hz" read the same on a machine with
        // another locale.
        QLocale::setDefault(QLocale::c());
        // The way back from the database: without this watch a committed change to a fixture would
        // not be passed to the configuration, and the fields would keep their old values.
        watchArray(Halcyte::FIXTURE_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onFixtureArrayChange(Archive::ArrayChange<Fixture>(s));
        });
        FixtureTemplate tile = makeTemplate(tileKey);
        tile.setName(QStringLiteral("Tile A"));
        // Only this tile gets a frame rate. Tile B is left without one so that a mixed selection
        // can be checked against it.
        tile.setMaxFrameRate(59.94);
        tileType = addTemplate(tile);
        FixtureTemplate other = makeTemplate(otherTileKey);
        other.setName(QStringLiteral("Tile B"));
        otherType = addTemplate(other);
        layer = addLayer();
        // The usual platform of the tests. A test that needs another one opens it again before
        // making its panel.
        openPlatform(anyAngle | frameRates);
    }

    void openPlatform(quint64 capabilities)
    {
        openConfiguration(std::make_shared<ProjectModelPlatform>(capabilities));
    }

    // Returns nothing because it uses an ASSERT. A failure leaves just this function, so callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void makePanel()
    {
        m_panel = std::make_unique<FixturePropertiesWidget>(m_configuration);
        m_panel->resize(413, 260);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        QApplication::setActiveWindow(m_panel.get());
    }

    // Each command the model asks for, with the text of the field at that
    // moment, before the command changes anything.
    void recordFieldAtEachCommand(QWidget* field)
    {
        // Takes over the running of commands. The text is read through the property system, so the
        // same recorder serves spin boxes and the lock button. The list is not cleared between
        // calls, so entries of an earlier field stay in front.
        ArchiveCommand::setRunner([this, field](smart_ptr<ArchiveCommand>& command) {
            m_fieldAtCommand.append(field->property("text").toString());
            // A command that cannot be prepared is not pushed, and the caller is told so.
            if (!command->prepare())
                return false;
            // The stack takes ownership and carries the command out as it is pushed, which is why
            // the text had to be recorded before this.
            m_stack.push(command.release());
            return true;
        });
    }

    // Replaces the previous selection rather than adding to it.
    void select(std::initializer_list<unsigned int> fixtureIds)
    {
        selection().selectFixtures(ids(fixtureIds), SelectionManager::ClearAndSelect);
    }

    static void typeInto(QAbstractSpinBox* field, QString const& text)
    {
        // The old text is selected so that typing replaces it, and Return finishes the edit, which
        // is when the value is sent.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Reads the inner line edit, so the suffix is part of the result. It is looked up as a child
    // because the spin box's own accessor is protected.
    static QString shown(QAbstractSpinBox* field) { return field->findChild<QLineEdit*>()->text(); }

    Archive::ConstObjectPtr<Fixture> fixture(unsigned int id) const
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    }

    // Belongs to the configuration open at the moment, so it must be fetched anew after
    // openPlatform.
    FixturePropertyModel* model() const { return m_configuration->projectPropertyModels().fixturePropertyModel(); }

    void TearDown() override
    {
        // The panel is built on the configuration and has to be destroyed before the base class
        // takes that down.
        m_panel.reset();
        PanelDatabaseTest::TearDown();
    }

    unsigned int tileType = 0;
    unsigned int otherType = 0;
    unsigned int layer = 0;
    QStringList m_fieldAtCommand;
    std::unique_ptr<FixturePropertiesWidget> m_panel;
};

// Walks one panel through no selection, a single fixture, two different ones and a grouped one. A
// fact that the selected fixtures share is shown; one that differs is blanked or dashed.
TEST_F(FixturePropertiesWidgetTest, ShowsTheSelectionsFactsAndBlanksWhatDiffers)
{
    // The three fixtures share y = 7.5. Only b has another x and another type, and only the third
    // is in a group.
    unsigned int const a = addFixture(tileType, layer, QPointF(5, 7.5));
    unsigned int const b = addFixture(otherType, layer, QPointF(12.25, 7.5));
    unsigned int const grouped = addFixture(tileType, layer, QPointF(5, 7.5));
    unsigned int const group = addGroup({grouped});
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->headerLabel()->text(), QStringLiteral("Fixture"));
    EXPECT_FALSE(m_panel->closeAction()->isVisible());
    EXPECT_EQ(m_panel->manufacturerLabel->text(), QStringLiteral("Manufacturer"));
    EXPECT_EQ(m_panel->maxFrameRateLabel->text(), QStringLiteral("Max Frame Rate"));
    EXPECT_EQ(m_panel->label->text(), QStringLiteral("Positive is clockwise"));
    EXPECT_EQ(m_panel->xPositionLabel->text(), QStringLiteral("X"));
    EXPECT_EQ(m_panel->typeDisplay->text(), QStringLiteral("-")) << "nothing selected";

    select({a});
    EXPECT_EQ(m_panel->manufacturerDisplay->text(), QStringLiteral("-")) << "no library names the maker";
    EXPECT_EQ(m_panel->typeDisplay->text(), QStringLiteral("Tile A"));
    EXPECT_EQ(m_panel->resolutionDisplay->text(), QStringLiteral("4x2 pixels"));
    EXPECT_EQ(m_panel->maxFrameRateDisplay->text(), QStringLiteral("Up to 59.94Hz"));
    EXPECT_EQ(m_panel->groupDisplay->text(), QStringLiteral("Ungrouped"));
    EXPECT_EQ(shown(m_panel->xPositionEdit), QStringLiteral("5px"));
    EXPECT_EQ(shown(m_panel->yPositionEdit), QStringLiteral("7.5px"));
    EXPECT_EQ(shown(m_panel->rotationEdit), QStringLiteral("0") + degreeSign);
    EXPECT_EQ(m_panel->lockButton->text(), QStringLiteral("Lock to prevent edits"));

    select({a, b});
    EXPECT_EQ(m_panel->typeDisplay->text(), QStringLiteral("-"));
    EXPECT_EQ(m_panel->maxFrameRateDisplay->text(), QStringLiteral("Up to 59.94Hz")) << "B has no rate of its own";
    EXPECT_EQ(shown(m_panel->xPositionEdit), QString());
    // The suffix goes too; otherwise a field with differing values would read "px" instead of
    // being empty.
    EXPECT_EQ(m_panel->xPositionEdit->suffix(), QString());
    EXPECT_EQ(shown(m_panel->yPositionEdit), QStringLiteral("7.5px"));

    select({a, grouped});
    EXPECT_EQ(m_panel->groupDisplay->text(), QString()) << "in different groups";
    select({grouped});
    // A group without a name is shown by its id counted from one, so id 0 reads "Group 1".
    EXPECT_EQ(m_panel->groupDisplay->text(), QStringLiteral("Group %1").arg(group + 1));
    edit([&] {
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))
            ->setName(QStringLiteral("Left wing"));
    });
    // Selecting away and back makes the panel fill the group text again, now with the new name.
    select({a});
    select({grouped});
    EXPECT_EQ(m_panel->groupDisplay->text(), QStringLiteral("Left wing"));
    EXPECT_EQ(shown(m_panel->xPositionEdit), QStringLiteral("5px")) << "filled again, with its suffix";
    EXPECT_EQ(m_stack.count(), 0) << "showing the model's values sends nothing back";
}

// Feeds values straight into the panel without a selection, which reaches cases that are awkward
// to set up with real fixtures.
TEST_F(FixturePropertiesWidgetTest, ComposedTextsOfTheFacts)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    struct Case {
        int property;
        QVariant value;
        char const* text;
    };
    // Property 2 is the resolution, 3 the frame rate, 0 the manufacturer and 4 the group. A size
    // with a zero side, a rate of zero and a missing value all give a dash. Rates have two
    // decimals, so 50 reads "50.00". For the group, -1 means ungrouped and -2 leaves the text
    // blank.
    Case const cases[] = {
        {2, QVariant(QSize(0, 16)), "-"},          {2, QVariant(QSize(64, 32)), "64x32 pixels"},
        {2, QVariant(), "-"},                       {3, QVariant(0.0), "-"},
        {3, QVariant(50.0), "Up to 50.00Hz"},       {3, QVariant(59.94), "Up to 59.94Hz"},
        {0, QVariant(QStringLiteral("Maker")), "Maker"}, {0, QVariant(), "-"},
        {4, QVariant(-1), "Ungrouped"},             {4, QVariant(-2), ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        m_panel->updatePropertyValue(c.property, c.value);
        QString const text = c.property == 2   ? m_panel->resolutionDisplay->text()
                             : c.property == 3 ? m_panel->maxFrameRateDisplay->text()
                             : c.property == 0 ? m_panel->manufacturerDisplay->text()
                                               : m_panel->groupDisplay->text();
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

// A step does not change the field itself. It goes out as an offset, the model applies it to the
// fixture, and the field shows what comes back.
TEST_F(FixturePropertiesWidgetTest, StepsGoToTheModelAsOffsetsAndTheFieldWaitsForItsAnswer)
{
    unsigned int const a = addFixture(tileType, layer, QPointF(5, 7.5));
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a});
    recordFieldAtEachCommand(m_panel->xPositionEdit);
    m_panel->xPositionEdit->setFocus();
    // At the moment of the command the field must still read 5px; afterwards 5 + 1 gives 6.
    QTest::keyClick(m_panel->xPositionEdit, Qt::Key_Up);
    EXPECT_EQ(m_fieldAtCommand, QStringList{QStringLiteral("5px")}) << "the step did not move the field";
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(fixture(a)->position(), QPointF(6, 7.5));
    EXPECT_EQ(shown(m_panel->xPositionEdit), QStringLiteral("6px")) << "the model's answer";

    QPoint const centre = m_panel->xPositionEdit->rect().center();
    // One notch downwards, so x returns from 6 to 5 in an undo step of its own.
    QWheelEvent wheel(centre, m_panel->xPositionEdit->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_panel->xPositionEdit, &wheel);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(fixture(a)->position(), QPointF(5, 7.5));

    recordFieldAtEachCommand(m_panel->yPositionEdit);
    m_panel->yPositionEdit->setFocus();
    // A page is ten steps: 7.5 - 10 = -2.5, which also shows that positions may be negative.
    QTest::keyClick(m_panel->yPositionEdit, Qt::Key_PageDown);
    EXPECT_EQ(fixture(a)->position(), QPointF(5, -2.5));
    EXPECT_EQ(shown(m_panel->yPositionEdit), QStringLiteral("-2.5px"));

    recordFieldAtEachCommand(m_panel->rotationEdit);
    m_panel->rotationEdit->setFocus();
    QTest::keyClick(m_panel->rotationEdit, Qt::Key_Down);
    // The last entry is taken because the list still holds the texts recorded for x and y.
    EXPECT_EQ(m_fieldAtCommand.last(), QStringLiteral("0") + degreeSign);
    EXPECT_DOUBLE_EQ(fixture(a)->rotation(), -1);
    EXPECT_EQ(shown(m_panel->rotationEdit), QStringLiteral("-1") + degreeSign);
    // Key up, wheel, page down and rotation down make four.
    EXPECT_EQ(m_stack.count(), 4) << "one undo step per step";

    m_stack.undo();
    EXPECT_EQ(shown(m_panel->rotationEdit), QStringLiteral("0") + degreeSign);
}

// A typed value is absolute, unlike a step: both fixtures end at the same x, whatever they had
// before, and keep their y.
TEST_F(FixturePropertiesWidgetTest, TypedValuesAreOneEditEach)
{
    unsigned int const a = addFixture(tileType, layer, QPointF(5, 7.5));
    unsigned int const b = addFixture(tileType, layer, QPointF(8, 7.5));
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a, b});
    // The field is blank here because the fixtures are at 5 and 8. One entry moves both and makes
    // a single undo step.
    typeInto(m_panel->xPositionEdit, QStringLiteral("20.5"));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(fixture(a)->position(), QPointF(20.5, 7.5));
    EXPECT_EQ(fixture(b)->position(), QPointF(20.5, 7.5));
    EXPECT_EQ(shown(m_panel->xPositionEdit), QStringLiteral("20.5px"));

    typeInto(m_panel->rotationEdit, QStringLiteral("270"));
    EXPECT_EQ(m_stack.count(), 2);
    // Angles are brought into the range around zero: 270 - 360 = -90.
    EXPECT_DOUBLE_EQ(fixture(a)->rotation(), -90);
    EXPECT_EQ(shown(m_panel->rotationEdit), QStringLiteral("-90") + degreeSign);

    // Entering and leaving a field without typing must not count as finishing an edit.
    m_panel->yPositionEdit->setFocus();
    m_panel->lockButton->setFocus();
    EXPECT_EQ(m_stack.count(), 2) << "passing through a field edits nothing";
}

// On a platform limited to right angles the panel rounds what it shows, but the fixture keeps its
// own angle until the user edits it.
TEST_F(FixturePropertiesWidgetTest, RightAngleRoundingIsShownNotSent)
{
    unsigned int const a = addFixture(tileType, layer);
    edit([&] { modFixture(a)->setRotation(45); });
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a});
    EXPECT_EQ(shown(m_panel->rotationEdit), QStringLiteral("45") + degreeSign);

    // The new platform is given to the model directly, so the panel and the selection stay in
    // place while the capabilities change.
    model()->onProjectOpened(ProjectModelPlatform(rightAngles | frameRates));
    // Makes sure that the model reports the restriction before the panel's reaction to it is
    // checked.
    ASSERT_TRUE(int(model()->flags(7)) & 0x1000);
    EXPECT_TRUE(m_panel->rotationEdit->isAxisAligned());
    EXPECT_EQ(shown(m_panel->rotationEdit), QStringLiteral("90") + degreeSign);
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_DOUBLE_EQ(fixture(a)->rotation(), 45);

    m_panel->rotationEdit->setFocus();
    QTest::keyClick(m_panel->rotationEdit, Qt::Key_Up);
    EXPECT_EQ(m_stack.count(), 1) << "a right-angle step is one offset of 90";
    // The offset is added to the stored angle, not to the shown one: 45 + 90 = 135, whereas the
    // rounded 90 would have given 180.
    EXPECT_DOUBLE_EQ(fixture(a)->rotation(), 135);
}

TEST_F(FixturePropertiesWidgetTest, FlagsHideAndDisableRows)
{
    unsigned int const a = addFixture(tileType, layer);
    // Opened before the panel is made, because the panel is built on whichever configuration is
    // open then.
    openPlatform(0);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a});
    // isHidden tells whether the row itself was hidden, independent of the window around it.
    EXPECT_TRUE(m_panel->maxFrameRateLabel->isHidden());
    EXPECT_TRUE(m_panel->maxFrameRateDisplay->isHidden());
    EXPECT_EQ(m_panel->maxFrameRateDisplay->text(), QStringLiteral("Up to 59.94Hz")) << "filled while hidden";
    EXPECT_TRUE(m_panel->rotationContainer->isHidden()) << "no panel rotation on this platform";
    EXPECT_TRUE(m_panel->rotationLabel->isHidden());
    EXPECT_TRUE(m_panel->xPositionEdit->isEnabled());

    // Gaining the capabilities later must bring the rows back on the living panel, not just on a
    // new one.
    model()->onProjectOpened(ProjectModelPlatform(anyAngle | frameRates));
    EXPECT_FALSE(m_panel->rotationContainer->isHidden());
    EXPECT_FALSE(m_panel->maxFrameRateDisplay->isHidden());
    EXPECT_FALSE(m_panel->rotationEdit->isAxisAligned());
}

// The button's caption and checked state follow the stored lock, so an undo restores them along
// with the fields it had disabled.
TEST_F(FixturePropertiesWidgetTest, TheLockIsSentAndItsTextFollowsTheModel)
{
    unsigned int const a = addFixture(tileType, layer);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a});
    EXPECT_FALSE(m_panel->lockButton->isChecked());
    EXPECT_FALSE(m_panel->lockButton->icon().isNull());
    recordFieldAtEachCommand(m_panel->lockButton);
    QTest::mouseClick(m_panel->lockButton, Qt::LeftButton);
    EXPECT_EQ(m_fieldAtCommand, QStringList{QStringLiteral("Lock to prevent edits")}) << "unchanged until reported";
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(fixture(a)->isLocked());
    EXPECT_TRUE(m_panel->lockButton->isChecked());
    EXPECT_EQ(m_panel->lockButton->text(), QStringLiteral("Unlock to edit"));
    EXPECT_FALSE(m_panel->xPositionEdit->isEnabled()) << "the model disables a locked selection's geometry";
    EXPECT_FALSE(m_panel->rotationEdit->isEnabled());
    EXPECT_TRUE(m_panel->lockButton->isEnabled()) << "the lock itself is never disabled";

    m_stack.undo();
    EXPECT_FALSE(m_panel->lockButton->isChecked());
    EXPECT_EQ(m_panel->lockButton->text(), QStringLiteral("Lock to prevent edits"));
    EXPECT_TRUE(m_panel->yPositionEdit->isEnabled());
}

// The two buttons carry the model's actions, so enabling, tool tips and clicks come from there and
// not from the panel.
TEST_F(FixturePropertiesWidgetTest, ChangeAndReorientAreTheModelsActions)
{
    // A fixture that is not a panel, needed to see the type button disabled.
    unsigned int const rootType = addTemplate(makeTemplate(rootKey, FixtureClass::RootNode));
    unsigned int const tile = addFixture(tileType, layer);
    unsigned int const root = addFixture(rootType, layer);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->changeTypeButton->defaultAction(), model()->action(0));
    EXPECT_EQ(m_panel->reorientButton->defaultAction(), model()->action(1));
    // The form's own short caption stays on the type button; the rest comes
    // from the action.
    EXPECT_EQ(m_panel->changeTypeButton->text(), QStringLiteral("Change"));
    EXPECT_EQ(m_panel->changeTypeButton->toolTip(), QStringLiteral("Change the type of the selected fixtures"));
    EXPECT_EQ(m_panel->reorientButton->text(), QStringLiteral("Reorient"));
    EXPECT_EQ(m_panel->reorientButton->toolTip(), model()->action(1)->toolTip());
    EXPECT_TRUE(m_panel->reorientButton->autoRaise());

    select({root});
    EXPECT_FALSE(m_panel->changeTypeButton->isEnabled()) << "only panels change type";
    select({tile});
    EXPECT_TRUE(m_panel->changeTypeButton->isEnabled());

    // Watches the action rather than the button, which shows that the click really arrives at the
    // model's action.
    QSignalSpy reoriented(model()->action(1), &QAction::triggered);
    QTest::mouseClick(m_panel->reorientButton, Qt::LeftButton);
    EXPECT_EQ(reoriented.count(), 1);
    // A tool button follows the enabled state of its default action.
    model()->action(1)->setEnabled(false);
    EXPECT_FALSE(m_panel->reorientButton->isEnabled());
}

TEST_F(FixturePropertiesWidgetTest, WithoutAModelNothingIsShownOrSent)
{
    closeConfiguration();
    // Built directly with a null configuration, as makePanel would pass the current one. Keys and
    // clicks must then be harmless and leave the stack empty.
    m_panel = std::make_unique<FixturePropertiesWidget>(nullptr);
    m_panel->show();
    EXPECT_EQ(m_panel->reorientButton->defaultAction(), nullptr);
    m_panel->rotationEdit->setFocus();
    QTest::keyClick(m_panel->rotationEdit, Qt::Key_Up);
    QTest::mouseClick(m_panel->lockButton, Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 0);
}

// The composed texts hold values as well as words, so the panel has to build them again when the
// language changes. Doing so must not look like an edit.
TEST_F(FixturePropertiesWidgetTest, ALanguageChangeRetranslatesTheComposedTexts)
{
    unsigned int const a = addFixture(tileType, layer);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a});
    ShoutingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Qt posts the language change to the top-level windows, so the panel hears of it once events
    // are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_panel->groupDisplay->text(), QStringLiteral("UNGROUPED"));
    EXPECT_EQ(m_panel->resolutionDisplay->text(), QStringLiteral("4X2 PIXELS"));
    EXPECT_EQ(m_panel->maxFrameRateDisplay->text(), QStringLiteral("UP TO 59.94HZ"));
    EXPECT_EQ(m_panel->lockButton->text(), QStringLiteral("LOCK TO PREVENT EDITS"));
    EXPECT_EQ(m_panel->positionLabel->text(), QStringLiteral("POSITION"));
    // Already a capital, so this caption reads the same in both languages.
    EXPECT_EQ(m_panel->xPositionLabel->text(), QStringLiteral("X"));
    // Removing the translator announces another change, and the panel must find its way back to
    // the source texts.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_panel->groupDisplay->text(), QStringLiteral("Ungrouped"));
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace FixturePropertiesWidgetTestCases
