/*
 * Runs the application offline and takes platforms through the life of a project: created by the
 * form, edited, undone, saved, closed and reopened, or replaced by a project of another platform.
 * A table names the edits, and helpers keep those the current configuration has a model for, so
 * one test body serves platforms with different features. The fixture owns the application: SetUp
 * creates it, TearDown closes an open project and destroys it. Models are reached through the
 * current project's configuration, which the tests fetch again after creating or opening one.
 */
#include "remote_app_arguments.h"
#include "test_management_app.h"

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/undo_stack.h>
#include <models/presets/preset_editor.h>
#include <gorvik_widgets/editing/gated_editor.h>
#include <gorvik_widgets/models/abstract_property_model.h>
#include <halcyte_objects/video/video_input_setting_types.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FamilyConfigurationsEndToEndTestCases {

// One edit of a registered model: the property and the value it is given.
struct Edit {
    PropertyId id;
    // Index of the value within the model, not a PropertyId: the Canvas entry writes 41 to
    // property 13 of that model.
    int property;
    // Written with setValue and then expected back unchanged from value().
    QVariant value;
};

// An edit of the registered models whose settings need neither a selection
// nor a connected processor (the stacking switches of the other stages are
// refused while the project has stacking disabled): the tracking markers'
// background gain and the failover unlock time among them.
std::vector<Edit> editsOf(PlatformConfiguration const& configuration)
{
    // An ID may appear only once, because the test stores the earlier values in a map keyed by ID
    // and a second entry would overwrite the first. Each value has to be accepted by the model and
    // add one undo step.
    std::vector<Edit> const all = {
        {PropertyId::Scaler, 17, QVariant::fromValue(ScalingInterpolationMode::NearestNeighbour)},
        {PropertyId::Blackout, 4, 7},
        {PropertyId::LiveControlProfile, 3, 7},
        {PropertyId::Canvas, 13, 41},
        {PropertyId::Failover, 7, 12u},
        {PropertyId::HiddenMarkerGlobal, 4, 55},
    };
    // Entries without a model on this platform are dropped, so callers can use getPropertyModel on
    // the rest without a null check.
    std::vector<Edit> edits;
    for (Edit const& edit : all)
        if (configuration.getPropertyModel(edit.id))
            edits.push_back(edit);
    return edits;
}

// The colour stages whose values the preset editor writes are edited offline
// through their enable switch (action 0), which commits at once; a switch
// that cannot be used yet (a LUT stage without a table) is left out.
std::vector<PropertyId> switchesOf(PlatformConfiguration const& configuration)
{
    // The conditions run from left to right, so a null model or action is never dereferenced. The
    // result reflects what can be switched at the time of the call; the test uses the same list
    // again after reopening.
    std::vector<PropertyId> switches;
    for (PropertyId id :
         {PropertyId::ColourReplace, PropertyId::ColourCorrection, PropertyId::ColourCurves, PropertyId::ColourLut})
        if (AbstractPropertyModel* const model = configuration.getPropertyModel(id))
            if (model->action(0) && model->action(0)->isCheckable() && model->action(0)->isEnabled())
                switches.push_back(id);
    return switches;
}

class FamilyConfigurationsEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body but not TearDown, which is why m_app starts
        // as null and is checked there.
        ASSERT_TRUE(m_files.isValid());
        m_app = static_cast<RemoteManagementApp*>(RemoteManagementApp::create(m_arguments.argc(), m_arguments.argv()));
        // Delivers events already queued for the application object; the main window is looked up
        // only after this.
        QCoreApplication::sendPostedEvents(m_app);
        ASSERT_NE(MainWindow::get(), nullptr);
    }
    void TearDown() override
    {
        if (m_app && m_app->projectSession().hasCurrentProject())
            m_app->closeProject(false);
        // The project is closed first, since m_app must not be used after this call.
        ManagementApp::destroy();
    }

    // New, a platform, a name, Create, as the user does it.
    bool createThroughTheForm(Platform platform, QString const& name)
    {
        BlankSlateWidget* const start = MainWindow::get()->startPage();
        start->newAction()->trigger();
        CreateProjectWidget* const form = start->createProjectPage();
        // findData gives -1 for a platform the form does not offer; the helper then gives up
        // before filling in the form.
        int const index = form->platformEdit->findData(unsigned(platform));
        if (index < 0)
            return false;
        form->platformEdit->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so it is
        // sent by hand for the form to see a real selection.
        emit form->platformEdit->activated(index);
        form->directoryEdit->setText(m_files.path());
        // keyClicks adds to the text already there, so a name filled in beforehand has to go
        // first.
        form->nameEdit->clear();
        QTest::keyClicks(form->nameEdit, name);
        QTest::mouseClick(form->createButton, Qt::LeftButton);
        return m_app->projectSession().isOpen();
    }

    QUndoStack* undoStack() const
    {
        ProcessorUiCore* const core = m_app->engine().processorUiCore.get();
        return core && core->undoStack ? core->undoStack->mainStack() : nullptr;
    }

    TemporaryHome m_home;
    QTemporaryDir m_files;
    // Outlives the application, which TearDown destroys before the members go.
    RemoteAppArguments m_arguments{{"--offline"}};
    RemoteManagementApp* m_app = nullptr;
};

TEST_F(FamilyConfigurationsEndToEndTest, EveryPlatformCreatesEditsUndoesSavesAndReopens)
{
    struct Case {
        Platform platform;
        char const* className;
    } const cases[] = {
        {Platform::W6, "W6PlatformConfiguration"}, {Platform::Q7, "Q7PlatformConfiguration"},
        {Platform::J4, "J4PlatformConfiguration"}, {Platform::KV70, "KV70PlatformConfiguration"},
        {Platform::X9, "X9PlatformConfiguration"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.className);
        // The platform number makes each name distinct, as all projects of the loop share one
        // directory.
        QString const name = QStringLiteral("Show%1").arg(int(c.platform));
        ASSERT_TRUE(createThroughTheForm(c.platform, name));
        std::shared_ptr<PlatformConfiguration> const configuration = m_app->getPlatformConfiguration();
        ASSERT_TRUE(configuration);
        EXPECT_STREQ(configuration->metaObject()->className(), c.className);
        EXPECT_TRUE(configuration->isOffline());
        EXPECT_EQ(configuration->platform(), c.platform);

        // Every id the configuration offers answers with a model, but for
        // the two editors that are offered without one.
        for (int id = 1; id <= 31; ++id) {
            if (!configuration->supportsProperty(PropertyId(id)))
                continue;
            AbstractPropertyModel* const model = configuration->getPropertyModel(PropertyId(id));
            // Compares two conditions, so it fails both when 30 or 31 has a model and when another
            // offered ID has none.
            EXPECT_EQ(model == nullptr, id == 30 || id == 31) << id;
        }

        // One edit through each model, each one step on the undo stack.
        QUndoStack* const stack = undoStack();
        ASSERT_NE(stack, nullptr);
        // Starts from an empty stack, so that undoing everything later stops at the values
        // recorded below and not at an earlier state.
        stack->clear();
        std::map<int, QVariant> before;
        std::vector<Edit> const edits = editsOf(*configuration);
        ASSERT_FALSE(edits.empty());
        for (Edit const& edit : edits) {
            AbstractPropertyModel* const model = configuration->getPropertyModel(edit.id);
            before[int(edit.id)] = model->value(edit.property);
            int const steps = stack->count();
            EXPECT_TRUE(model->setValue(edit.property, edit.value)) << int(edit.id);
            // The preset editor gates a run of edits into one step: end the gate as its expiry would.
            if (auto* const gated = dynamic_cast<Gorvik::Deprecated::GatedEditor*>(m_app->engine().presetEditor.get()))
                if (QTimer* const gate = gated->findChild<QTimer*>(QStringLiteral("commitTimer")); gate && gate->isActive())
                    gated->commitNow();
            QCoreApplication::processEvents();
            EXPECT_EQ(stack->count(), steps + 1) << int(edit.id);
            EXPECT_EQ(model->value(edit.property), edit.value) << int(edit.id);
        }
        std::vector<PropertyId> const switches = switchesOf(*configuration);
        bool const colourStages = configuration->supportsProperty(PropertyId::ColourReplace);
        // Of the four candidates the LUT stage is expected to drop out for want of a table. That
        // leaves three with a curve model, two without one, and none where the colour stages are
        // missing.
        EXPECT_EQ(switches.size(), !colourStages ? 0u : configuration->getColourCurveModel() ? 3u : 2u);
        std::map<int, bool> switchedBefore;
        for (PropertyId id : switches) {
            QAction* const enable = configuration->getPropertyModel(id)->action(0);
            switchedBefore[int(id)] = enable->isChecked();
            int const steps = stack->count();
            enable->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(stack->count(), steps + 1) << int(id);
            EXPECT_NE(enable->isChecked(), switchedBefore[int(id)]) << int(id);
        }
        // Takes back the switches first and then the edits: with six edits and three switches,
        // nine undos.
        while (stack->canUndo())
            stack->undo();
        QCoreApplication::processEvents();
        for (Edit const& edit : edits)
            EXPECT_EQ(configuration->getPropertyModel(edit.id)->value(edit.property), before[int(edit.id)])
                << int(edit.id);
        for (PropertyId id : switches)
            EXPECT_EQ(configuration->getPropertyModel(id)->action(0)->isChecked(), switchedBefore[int(id)]) << int(id);

        // Saved, closed and opened again: the same values.
        QString const saved = m_files.filePath(name + QStringLiteral("Copy.hfb"));
        // Saved after undoing, so the reopened project has to show the values from before the
        // edits, not the edited ones.
        ASSERT_TRUE(m_app->saveProjectAs(saved));
        m_app->closeProject(false);
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_app->openProject(saved));
        std::shared_ptr<PlatformConfiguration> const reopened = m_app->getPlatformConfiguration();
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->platform(), c.platform);
        for (Edit const& edit : edits)
            EXPECT_EQ(reopened->getPropertyModel(edit.id)->value(edit.property), before[int(edit.id)])
                << int(edit.id);
        for (PropertyId id : switches)
            EXPECT_EQ(reopened->getPropertyModel(id)->action(0)->isChecked(), switchedBefore[int(id)]) << int(id);
        m_app->closeProject(false);
        QCoreApplication::processEvents();
    }
}

TEST_F(FamilyConfigurationsEndToEndTest, APlatformChangeReplacesTheConfigurationAndItsModels)
{
    ASSERT_TRUE(createThroughTheForm(Platform::W6, QStringLiteral("First")));
    // The weak pointer here and the QPointer below watch without owning; lock() creates an owner
    // only for its own statement. A shared pointer kept here would itself hold the configuration
    // alive and make the expired() check fail.
    std::weak_ptr<PlatformConfiguration> first = m_app->getPlatformConfiguration();
    ASSERT_FALSE(first.expired());
    QPointer<AbstractPropertyModel> const firstOutput = first.lock()->getPropertyModel(PropertyId::Output);
    ASSERT_FALSE(firstOutput.isNull());
    m_app->closeProject(false);
    QCoreApplication::processEvents();

    ASSERT_TRUE(createThroughTheForm(Platform::KV70, QStringLiteral("Second")));
    std::shared_ptr<PlatformConfiguration> const second = m_app->getPlatformConfiguration();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->platform(), Platform::KV70);
    EXPECT_TRUE(first.expired()) << "the W6 configuration is gone";
    EXPECT_TRUE(firstOutput.isNull()) << "and its models with it";
    EXPECT_TRUE(second->supportsProperty(PropertyId::CameraEditor));
}

} // namespace FamilyConfigurationsEndToEndTestCases
