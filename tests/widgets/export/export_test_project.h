#pragma once

// The export dialogs' project: the canvas tests' engine and database with a
// canvas of chosen size, a 40 x 20 pixel panel type and a three-port root
// node, an active area that follows the edit preset, and the application
// state that names the project file.

#include "canvas_scene_fixture.h"

#include <appengine/application_core_state.h>
#include <appengine/parts/canvas_active_area.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <inert_canvas_active_area.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QWidget>

namespace ExportTest {

// Saves what the user sees when QV_SCREENSHOT_DIR names a folder.
inline void screenshot(QWidget* widget, char const* name)
{
    QString const folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Keeps a copy of an exported file when QV_SCREENSHOT_DIR names a folder.
inline void keepExport(QString const& path, char const* name)
{
    QString const folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QFile::remove(folder + QLatin1Char('/') + QLatin1String(name));
    QFile::copy(path, folder + QLatin1Char('/') + QLatin1String(name));
}

// Only the geometry is read by the export.
class ActiveArea : public InertCanvasActiveArea
{
};

class CoreState : public ApplicationCoreState
{
public:
    RecentFilesModel* getRecentFilesModel() override { return nullptr; }
    bool hardwareInitAllowsProjectOpen() const override { return true; }
    QString currentProjectPath() const override { return path; }

    QString path;
};

class ProjectTest : public CanvasSceneFixture::CanvasSceneTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        ApplicationCoreState::install(&state);
        FixtureTemplate wide = makeTemplate(FixTemplateKey{0x0042, 0x0b, 0x0a});
        wide.setName(QStringLiteral("Wide, Panel"));
        wide.setDimensions(40, 20, 400, 200);
        wideTemplate = addTemplate(wide);
        edit([&] {
            Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layer, Archive::CurrentDatabase))
                ->setName(QStringLiteral("Front \"A\""));
        });
    }

    void TearDown() override
    {
        ApplicationCoreState::install(nullptr);
        CanvasSceneTest::TearDown();
    }

    void setCanvasSize(QSize const& size)
    {
        edit([&] {
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))
                ->capacity.setCustomSize(size);
        });
    }

    void setGroupColour(unsigned int groupId, QColor const& colour, QString const& name = QString())
    {
        edit([&] {
            Archive::ObjectPtr<Group> group(Archive::getMod(Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase));
            group->setColour(colour);
            if (!name.isNull())
                group->setName(name);
        });
    }

    ActiveArea activeArea;
    CoreState state;
    unsigned int wideTemplate = 0;
};

} // namespace ExportTest
