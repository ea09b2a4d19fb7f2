/*
 * Drives a group properties panel with key presses, clicks and direct calls, then checks both what
 * the panel shows and what was stored. An edit from the panel goes through the undo stack into the
 * archive, whose change signals travel back through the model and refresh the panel. The watches
 * set up before a test close that loop. The tests with a model create their groups first, then
 * open a configuration, build the panel on it and select. The count on m_stack tells an edit from
 * a silent refresh, because changes made through the edit() helper do not appear there.
 */
#include "panel_database_test.h"
#include "project/project_model_platform.h"

#include <widgets/controls/colour_picker_widget.h>
#include <widgets/position_units/position_spin_box.h>
#include <widgets/position_units/rotation_spin_box.h>
#include <widgets/properties/group_properties_widget.h>
#include <widgets/property_view/controlled_property_label.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <commands/live_control_tracker.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/colour/hs_picker.h>
#include <gorvik_widgets/popovers/popover.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/preset/preset.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace GroupPropertiesWidgetTestCases {

FixTemplateKey const groupPanelKey(1, 1, 1);

// Connects the archive's change signals to the objects the panel's model depends on. Some of these
// are global and outlive a test, so whatever SetUp() and control() put into them has to be taken
// out again in TearDown().
class GroupPropertiesWidgetTest : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() returns only from that function. The macro makes
        // this one return as well, so nothing below runs on a half-built database.
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        // The group model follows the edit preset through the engine's
        // preset editor, which reports every change with all its bits.
        panelConfigurationEngine().presetEditor = std::make_unique<ProjectModelPresetEditor>();
        // The lambda looks the editor up when the signal arrives and does not test it for null, so
        // presetEditor must be set before the first preset change and stay set until the last one.
        watch(Halcyte::editPresetTag, [](Archive::ObjectChangeSignal const&) {
            emit panelConfigurationEngine().presetEditor->notifier()->changed(0x7F);
        });
        // Groups are added before open() in these tests, so this signal also arrives while there
        // is no configuration yet; the null check covers that.
        watchArray(Halcyte::GROUP_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onGroupArrayChange(s);
        });
        watchArray(Halcyte::CONTROL_ARRAY_ID,
                   [](Archive::ArrayChangeSignal const& s) { LiveControlTracker::get().onControlArrayChange(s); });
        // This is the path by which setLiveControl() reaches the panel: the profile changes in the
        // archive, the configuration hears of it here and the model reports new flags and values.
        watch(Halcyte::liveControlProfileTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onLiveControlProfileChange(s);
        });
        // groupAt() builds its fixtures from this template and layer, so both must exist before a
        // test body starts.
        panelType = addTemplate(makeTemplate(groupPanelKey));
        layer = addLayer();
    }

    void TearDown() override
    {
        // The panel was built on the configuration's model, so it goes before the base class takes
        // the project down.
        m_panel.reset();
        PanelDatabaseTest::TearDown();
        // The tracker is shared by the whole process. Driven bits left by control() would
        // otherwise mark a group with the same id in a later test.
        LiveControlTracker::get().onProjectClosed();
        GeometryCache::cleanup();
        // Goes last because the preset watch dereferences the editor: a preset change signalled
        // during the teardown above must still find one.
        panelConfigurationEngine().presetEditor.reset();
    }

    // Free rotation (bit 8), right angles only (bit 7) or none (0).
    void open(quint64 capabilities = ProjectModelPlatform::bit(8))
    {
        openConfiguration(std::make_shared<ProjectModelPlatform>(capabilities));
    }

    // Returns void because ASSERT_TRUE needs that, so a failure here does not stop the caller by
    // itself; tests wrap the call in ASSERT_NO_FATAL_FAILURE. The wait matters because the
    // visibility checks and the simulated input need a window that is really on screen.
    void makePanel()
    {
        m_panel = std::make_unique<GroupPropertiesWidget>(m_configuration);
        m_panel->resize(338, 304);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    // Creates a group with one fixture and gives it a placement in preset 0 with the anchor at the
    // origin. An empty name leaves the stored name untouched, which is how tests get a group that
    // shows its default name. The return value is the id that select(), placed() and storedName()
    // take.
    unsigned int groupAt(QPointF const& offset, double rotation = 0, QString const& name = QString())
    {
        unsigned int const id = addGroup({addFixture(panelType, layer)}, offset);
        edit([&] {
            modPreset(0)->positionPreset()->addGroup(id, offset, QPointF(), rotation);
            if (!name.isEmpty())
                Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, id, Archive::CurrentDatabase))
                    ->setName(name);
        });
        return id;
    }

    // Replaces the selection and does not add to it: select({a, b}) followed by select({a}) leaves
    // only a selected.
    void select(std::initializer_list<unsigned int> groupIds)
    {
        selection().selectGroups(ids(groupIds, 200), SelectionManager::ClearAndSelect);
    }

    // Reads the stored edit preset and not the model or a field, so a test can tell an edit that
    // was saved from one that is merely displayed.
    static PositionPreset::Transformation placed(unsigned int groupId)
    {
        return stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(groupId);
    }

    static QString storedName(unsigned int groupId)
    {
        return stored<Group>(Halcyte::GROUP_ARRAY_ID, groupId)->name();
    }

    // A live control of the group's property (14 offset X, 16 rotation).
    void control(unsigned int groupId, quint8 property, double value)
    {
        // Writes the value as an archive object. That alone does not mark the property as driven
        // in the tracker, which is why the bit is set separately below.
        edit([&] {
            auto* live = new LiveControlValue;
            live->property = property;
            live->target = 2;
            live->groupId = groupId;
            live->value = value;
            unsigned int id = 0xFFFFFFFF;
            Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(live),
                               Archive::CurrentDatabase);
        });
        // The tracker knows what the profile drives, as the engine tells it.
        bitvector driven = LiveControlTracker::get().getControlled(groupId);
        // The bit is added to those already set for the group, so a second call keeps the first:
        // property 14 and then 16 leaves both bits set.
        driven.set(property);
        LiveControlTracker::get().setControlled(groupId, driven);
    }

    // Switches the profile as a whole, while control() decides which properties it drives. The
    // panel reacts only if a configuration is already open, since the watch does nothing without
    // one.
    void setLiveControl(bool enabled)
    {
        edit([&] {
            Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))->enabled = enabled;
        });
    }

    // Replaces the field's text as a user would and presses Return.
    static void typeInto(QWidget* field, QString const& text)
    {
        field->setFocus();
        // Selecting everything first makes the typed text replace the old one. Without it, typing
        // 5 into a field showing 20 would mix the new digit with the old ones.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    unsigned int panelType = 0;
    unsigned int layer = 0;
    // Tests that need a second panel assign a new one here. The new panel is constructed before
    // the old one is destroyed, so for a moment both exist.
    std::unique_ptr<GroupPropertiesWidget> m_panel;
};

TEST_F(GroupPropertiesWidgetTest, TheDefaultNameIsAPlaceholderAndAnUnchangedNameIsSilent)
{
    // An extra group ahead of the tested one, so that the name below is not simply that of the
    // first group.
    groupAt(QPointF());
    unsigned int const unnamed = groupAt(QPointF());
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->headerLabel()->text(), QStringLiteral("Group"));
    select({unnamed});
    EXPECT_EQ(m_panel->nameEdit->text(), QString());
    // The number in the default name is one above the id, so id 1 reads "Group 2". It is a
    // placeholder and not text, which keeps an untouched field from being taken for a name the
    // user typed.
    EXPECT_EQ(m_panel->nameEdit->placeholderText(), QStringLiteral("Group %1").arg(unnamed + 1));

    m_panel->nameEdit->setFocus();
    QTest::keyClick(m_panel->nameEdit, Qt::Key_Return);
    // QLineEdit reports a finished edit on Return and again when it loses focus. Moving the focus
    // away tests the second path, which must not send the shown name as a rename.
    m_panel->offsetXEdit->setFocus();
    EXPECT_EQ(m_stack.count(), 0) << "Return and leaving without a change rename nothing";

    typeInto(m_panel->nameEdit, QStringLiteral("Stage"));
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedName(unnamed), QStringLiteral("Stage"));
    EXPECT_EQ(m_panel->nameEdit->text(), QStringLiteral("Stage"));
    // With a stored name there is nothing to fall back on, so the placeholder is emptied.
    EXPECT_EQ(m_panel->nameEdit->placeholderText(), QString());
    m_panel->offsetXEdit->setFocus();
    EXPECT_EQ(m_stack.count(), 1) << "leaving the unchanged name builds nothing";

    // Clearing the name gives the default name back, as placeholder.
    m_panel->nameEdit->setFocus();
    // This time the change is committed by leaving the field and not by Return, so both ways of
    // finishing are covered with a real change as well.
    QTest::keyClick(m_panel->nameEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_panel->nameEdit, Qt::Key_Backspace);
    m_panel->offsetXEdit->setFocus();
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(storedName(unnamed), QString());
    EXPECT_EQ(m_panel->nameEdit->text(), QString());
    EXPECT_EQ(m_panel->nameEdit->placeholderText(), QStringLiteral("Group %1").arg(unnamed + 1));
}

TEST_F(GroupPropertiesWidgetTest, TheNineSnapButtonsSendTheirPoints)
{
    unsigned int const group = groupAt(QPointF());
    // The expected points come from the geometry cache, so it is loaded here, after the group and
    // its fixture have been stored.
    GeometryCache::get()->onProjectOpened();
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({group});
    QRectF const r =
        GeometryCache::get()->fixturesBoundingRect(stored<Group>(Halcyte::GROUP_ARRAY_ID, group)->fixtureIds(), false);
    // In an empty rectangle several of the nine points would coincide, and a button sending the
    // wrong one could pass.
    ASSERT_FALSE(r.isEmpty());
    struct Case {
        QToolButton* button;
        QPointF point;
    };
    // QRectF takes right as left plus width and bottom as top plus height. For a rectangle at (0,
    // 0) of 100 by 50, the top button gives (50, 0), the centre (50, 25) and the bottom right
    // (100, 50).
    Case const cases[] = {
        {m_panel->snapTopLeftButton, r.topLeft()},
        {m_panel->snapTopButton, QPointF(r.center().x(), r.top())},
        {m_panel->snapTopRightButton, r.topRight()},
        {m_panel->snapLeftButton, QPointF(r.left(), r.center().y())},
        {m_panel->snapCenterButton, r.center()},
        {m_panel->snapRightButton, QPointF(r.right(), r.center().y())},
        {m_panel->snapBottomLeftButton, r.bottomLeft()},
        {m_panel->snapBottomButton, QPointF(r.center().x(), r.bottom())},
        {m_panel->snapBottomRightButton, QPointF(r.right(), r.bottom())},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        EXPECT_EQ(c.button->iconSize(), QSize(32, 32));
        EXPECT_FALSE(c.button->icon().isNull());
        // Starting from an empty stack ties the count of one to this click, even if the stack
        // would merge it with the click before.
        m_stack.clear();
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(m_stack.count(), 1);
        EXPECT_EQ(placed(group).anchor, c.point);
        EXPECT_DOUBLE_EQ(m_panel->anchorXEdit->value(), c.point.x()) << "the model's answer is shown";
        EXPECT_DOUBLE_EQ(m_panel->anchorYEdit->value(), c.point.y());
    }
}

TEST_F(GroupPropertiesWidgetTest, OffsetsStepAndTakeTypedValues)
{
    unsigned int const a = groupAt(QPointF(10, 20));
    unsigned int const b = groupAt(QPointF(30, 20));
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a, b});
    // A blank field stands for differing values: x is 10 and 30. Both y values are 20, so that
    // field shows a number.
    EXPECT_EQ(m_panel->offsetXEdit->text(), QString()) << "the groups differ";
    EXPECT_DOUBLE_EQ(m_panel->offsetYEdit->value(), 20.0);

    m_panel->offsetXEdit->setFocus();
    // The blank field has no number to step from, so the step has to be applied to each group's
    // own offset: 10 becomes 11, 30 becomes 31, and the distance of 20 between them stays.
    QTest::keyClick(m_panel->offsetXEdit, Qt::Key_Up);
    ASSERT_EQ(m_stack.count(), 1) << "a step is one edit of every selected group";
    EXPECT_EQ(placed(a).offset, QPointF(11, 20));
    EXPECT_EQ(placed(b).offset, QPointF(31, 20));
    EXPECT_EQ(m_panel->offsetXEdit->text(), QString()) << "still different";

    // A typed value is absolute, unlike a step: both groups get y 5, and their stepped x values of
    // 11 and 31 must survive.
    typeInto(m_panel->offsetYEdit, QStringLiteral("5"));
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(placed(a).offset, QPointF(11, 5));
    EXPECT_EQ(placed(b).offset, QPointF(31, 5));
}

TEST_F(GroupPropertiesWidgetTest, RotationsShowBlankForMixedAndRoundToRightAnglesSilently)
{
    unsigned int const a = groupAt(QPointF(), 30);
    unsigned int const b = groupAt(QPointF(), 45);
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({a, b});
    EXPECT_EQ(m_panel->rotationEdit->text(), QString());
    select({a});
    EXPECT_EQ(m_panel->rotationEdit->text(), QStringLiteral("30°"));

    m_panel->rotationEdit->setFocus();
    QTest::keyClick(m_panel->rotationEdit, Qt::Key_Down);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_DOUBLE_EQ(placed(a).rotation, 29.0);
    EXPECT_EQ(m_panel->rotationEdit->text(), QStringLiteral("29°"));

    // The model turning to right angles: the field shows the nearest one
    // and sends nothing; steps are then quarter turns.
    AbstractPropertyModel* const model = m_panel->propertyModel();
    // The test emits the signal itself while the platform still allows free rotation, so only the
    // panel's answer to changed flags is examined here.
    emit model->flagsChanged(4, AbstractPropertyModel::Flags(0x1003));
    // The nearest multiple of 90 to 29 is 0. Only the display is rounded; the stored 29 must stay,
    // because showing a group may not alter it.
    EXPECT_EQ(m_panel->rotationEdit->text(), QStringLiteral("0°"));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_DOUBLE_EQ(placed(a).rotation, 29.0);
    // Rotation steps merge into one undo step; each case starts it empty.
    m_stack.clear();
    QTest::keyClick(m_panel->rotationEdit, Qt::Key_Up);
    EXPECT_EQ(m_stack.count(), 1);
    // The quarter turn is added to the stored angle and not to the one displayed: 29 + 90 = 119,
    // where the shown 0° would have given 90.
    EXPECT_DOUBLE_EQ(placed(a).rotation, 119.0);

    // A right-angle platform's panel starts in that mode.
    open(ProjectModelPlatform::bit(7));
    // The panel is built anew because the previous one belongs to the configuration opened
    // earlier.
    m_panel = std::make_unique<GroupPropertiesWidget>(m_configuration);
    m_panel->show();
    select({b});
    m_stack.clear();
    m_panel->rotationEdit->setFocus();
    QTest::keyClick(m_panel->rotationEdit, Qt::Key_Down);
    EXPECT_EQ(m_stack.count(), 1);
    // A quarter turn down from 45 is 45 - 90 = -45. The result is stored as it is and not wrapped
    // round to 315.
    EXPECT_DOUBLE_EQ(placed(b).rotation, -45.0);
}

TEST_F(GroupPropertiesWidgetTest, TheRotationCentreSectionHidesWithTheRotation)
{
    unsigned int const group = groupAt(QPointF());
    // Neither rotation bit is set, so the platform offers no rotation at all.
    open(0);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({group});
    EXPECT_FALSE(m_panel->rotationLabel->isVisible());
    EXPECT_FALSE(m_panel->rotationContainer->isVisible());
    EXPECT_FALSE(m_panel->rotationCenterContainer->isVisible());
    EXPECT_FALSE(m_panel->snapCenterButton->isVisible());
    // isVisible() is also false when a parent is hidden. This line shows that the panel itself is
    // on screen, so the checks above really speak for the rotation parts.
    EXPECT_TRUE(m_panel->offsetXEdit->isVisible());

    open();
    m_panel = std::make_unique<GroupPropertiesWidget>(m_configuration);
    m_panel->show();
    select({group});
    EXPECT_TRUE(m_panel->rotationContainer->isVisible());
    EXPECT_TRUE(m_panel->rotationCenterContainer->isVisible());
    EXPECT_TRUE(m_panel->snapCenterButton->isVisible());
}

TEST_F(GroupPropertiesWidgetTest, LiveControlMarksAndDisablesTheDrivenOffsets)
{
    unsigned int const group = groupAt(QPointF(10, 0));
    // The control exists before the panel does, so the label has to pick it up from the tracker
    // when the group is selected. Here 14 names the property and 4 is the value.
    control(group, 14, 4);
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({group});
    EXPECT_TRUE(m_panel->offsetXLabel->isControlled());
    // Controlled and active are separate states: a label is controlled as soon as a control exists
    // for its property, but active only while the profile is enabled. Until then the field stays
    // editable.
    EXPECT_FALSE(m_panel->offsetXLabel->isActive());
    EXPECT_TRUE(m_panel->offsetXEdit->isEnabled());
    EXPECT_FALSE(m_panel->offsetYLabel->isControlled());

    setLiveControl(true);
    EXPECT_TRUE(m_panel->offsetXLabel->isControlled());
    EXPECT_TRUE(m_panel->offsetXLabel->isActive());
    EXPECT_FALSE(m_panel->offsetXEdit->isEnabled()) << "0x4000 without the enabled bit";
    // The value of the control is added to the stored offset: 10 + 4 = 14. That this equals the
    // property's number is a coincidence.
    EXPECT_DOUBLE_EQ(m_panel->offsetXEdit->value(), 14.0) << "the driven value";
    EXPECT_TRUE(m_panel->offsetYEdit->isEnabled());
    // The anchor is disabled although only the x offset is driven, while the y offset above stays
    // editable.
    EXPECT_FALSE(m_panel->anchorXEdit->isEnabled()) << "the driven geometry's centre";
    EXPECT_FALSE(m_panel->anchorSnapContainer->isEnabled());

    setLiveControl(false);
    EXPECT_TRUE(m_panel->offsetXLabel->isControlled());
    EXPECT_FALSE(m_panel->offsetXLabel->isActive());
    EXPECT_TRUE(m_panel->offsetXEdit->isEnabled());
    EXPECT_TRUE(m_panel->anchorXEdit->isEnabled());
    // Showing driven values and going back to the stored ones must not be sent as edits.
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(GroupPropertiesWidgetTest, TheLockButtonLocksInOneStep)
{
    unsigned int const group = groupAt(QPointF());
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({group});
    EXPECT_FALSE(m_panel->lockButton->isChecked());
    EXPECT_EQ(m_panel->lockButton->text(), QStringLiteral("Lock to prevent edits"));
    EXPECT_TRUE(m_panel->offsetXEdit->isEnabled());

    // The button's state and text are checked after the click against the stored lock, and after
    // the undo without any click, so it has to follow the model and not just its own toggling.
    QTest::mouseClick(m_panel->lockButton, Qt::LeftButton);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(stored<Group>(Halcyte::GROUP_ARRAY_ID, group)->isLocked());
    EXPECT_EQ(m_panel->lockButton->text(), QStringLiteral("Unlock to edit"));
    EXPECT_FALSE(m_panel->offsetXEdit->isEnabled());
    EXPECT_FALSE(m_panel->anchorXEdit->isEnabled());
    m_stack.undo();
    EXPECT_FALSE(m_panel->lockButton->isChecked());
    EXPECT_TRUE(m_panel->offsetXEdit->isEnabled());
}

TEST_F(GroupPropertiesWidgetTest, APickerDragIsOneEditPerChangeAndTheButtonAndPickerFollow)
{
    unsigned int const group = groupAt(QPointF());
    edit([&] {
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))
            ->setColour(QColor(200, 40, 40));
    });
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    select({group});
    // An assertion and not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(m_panel->colourButton->colour().has_value());
    EXPECT_EQ(m_panel->colourButton->colour()->toQColor(), QColor(200, 40, 40));

    QTest::mouseClick(m_panel->colourButton, Qt::LeftButton);
    ASSERT_TRUE(m_panel->colourPopover().isVisible());
    auto* const picker = qobject_cast<ColourPickerWidget*>(m_panel->colourPopover().get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colour().toQColor(), QColor(200, 40, 40)) << "opened at the group's colour";
    // The square searched for next has to be visible to be dragged on, so the mode that shows it
    // is chosen first.
    picker->setMode(ColourPickerWidget::Mode::Hsi);
    auto* const square = picker->findChild<HSPicker*>(QStringLiteral("hsPicker"));
    ASSERT_NE(square, nullptr);
    ASSERT_TRUE(square->isVisible());

    QSignalSpy changes(picker, &ColourPickerWidget::colourChanged);
    QSignalSpy reports(m_panel->propertyModel(), &AbstractPropertyModel::valueChanged);
    // From here on the stack holds nothing but the drag, so undoing everything further down leads
    // back to the starting colour.
    m_stack.clear();
    QPoint const centre = square->rect().center();
    QTest::mousePress(square, Qt::LeftButton, {}, centre + QPoint(10, 0));
    for (int step = 1; step <= 3; ++step) {
        // The move events are built by hand so that they carry the left button as held down;
        // NoButton says that no button changed. The y offsets are 8, 16 and 24, each a new point
        // and so a chance for a new colour.
        QMouseEvent move(QEvent::MouseMove, centre + QPoint(10, 8 * step), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(square, &move);
    }
    // Released where the last move ended, so the release brings no further position.
    QTest::mouseRelease(square, Qt::LeftButton, {}, centre + QPoint(10, 24));
    ASSERT_GE(changes.count(), 2);
    int colourReports = 0;
    // The first argument of the signal is the property. Only reports for property 1 are counted,
    // each comparison adding 0 or 1, because an edit may lead to reports for other properties too.
    for (QList<QVariant> const& report : reports)
        colourReports += report.at(0).toInt() == 1;
    EXPECT_EQ(colourReports, changes.count()) << "every change of the picker is one edit the model reports";
    // Only a lower bound, as edits of one drag may be merged on the stack. The exact number of
    // edits is taken from the model's reports above.
    EXPECT_GE(m_stack.count(), 1);
    QColor const picked = picker->colour().toQColor();
    EXPECT_EQ(stored<Group>(Halcyte::GROUP_ARRAY_ID, group)->colour(), picked);
    EXPECT_EQ(m_panel->colourButton->colour()->toQColor(), picked) << "the button follows the model";

    // An undo while the picker is open shows in the picker too.
    while (m_stack.canUndo())
        m_stack.undo();
    EXPECT_EQ(m_panel->colourButton->colour()->toQColor(), QColor(200, 40, 40));
    EXPECT_EQ(picker->colour().toQColor(), QColor(200, 40, 40));
    Popover::closeAll();
    // Objects released with deleteLater() go only when their deferred delete event is delivered.
    // Sending it here lets the popover disappear without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_panel->colourPopover().isVisible());
}

TEST_F(GroupPropertiesWidgetTest, WithoutAModelEditsAreDropped)
{
    // No configuration is opened, so the panel gets a null model, and it is never shown.
    m_panel = std::make_unique<GroupPropertiesWidget>(nullptr);
    EXPECT_EQ(m_panel->propertyModel(), nullptr);
    typeInto(m_panel->nameEdit, QStringLiteral("Lost"));
    // The setters are called directly, so a missing model has to be handled in them and not only
    // by the controls that normally lead to them.
    m_panel->setOffsetX(3.0);
    m_panel->offsetRotation(1);
    m_panel->setAnchorPoint(Gorvik::Edges(12));
    m_panel->setLocked(true);
    m_panel->setGroupColour(ColourData::fromQColor(Qt::red));
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace GroupPropertiesWidgetTestCases
