/*
 * Builds a small scene of a root node, four linked panels and one group, gives the items different
 * states and paints it into an image. The items come from the scene's own render and the link
 * lines from a second pass, both at four image pixels per scene unit. Two sampled pixels and the
 * group's rectangle are then checked; the picture goes to disk only when the environment variable
 * names a folder.
 */
#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/canvas_group.h>

#include <QDir>
#include <QImage>
#include <QPainter>

namespace CanvasScenePictureTestCases {

using CanvasSceneFixture::CanvasSceneTest;

// The scene drawn as the view would draw it; saved as a PNG into the folder
// named by QV_CANVAS_PICTURES, for a person to look at.
TEST_F(CanvasSceneTest, DrawsTheProjectsContent)
{
    FixtureTemplate wide = makeTemplate(FixTemplateKey{0x0101, 3, 1});
    wide.setDimensions(64, 32, 640, 320);
    unsigned int const panel = addTemplate(wide);
    unsigned int const root = addFixture(rootTemplate, layer, QPointF(10, 10));
    std::vector<unsigned int> f;
    // The column is i % 2 and the row i / 2: f[0] lies at (60, 20), f[3] at (140, 70).
    for (int i = 0; i < 4; ++i)
        f.push_back(addFixture(panel, layer, QPointF(60 + 80 * (i % 2), 20 + 50 * (i / 2)), NodeAddress(i + 1) << 16));
    link(root, 1, f[0]);
    link(f[0], 255, f[1]);
    link(f[1], 255, f[3]);
    link(f[3], 255, f[2]);
    unsigned int const group = addGroup({f[2], f[3]});
    edit([&] {
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))
            ->setColour(QColor(40, 160, 90));
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))
            ->setName(QStringLiteral("Upper row"));
    });
    d().groupNamesShown = true;
    open();
    item(f[0])->set(CanvasFixture::Configured);
    item(f[1])->set(CanvasFixture::Configured | CanvasFixture::Warning);
    item(f[3])->set(CanvasFixture::Configured | CanvasFixture::Error | CanvasFixture::Beacon);
    item(f[1])->setSelected(true);
    d().links().line(f[3], 255)->error = true;

    scene->setSceneRect(0, 0, 240, 150);
    QImage image(960, 600, QImage::Format_ARGB32);
    image.fill(QColor(230, 230, 230));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene->render(&painter, QRectF(), scene->sceneRect());
        // render() restores the painter when it returns, so the scale of 960 / 240 = 4 has to be
        // set again for the lines.
        painter.setWorldTransform(QTransform::fromScale(4, 4));
        d().links().drawLines(&painter, scene->sceneRect());
    }
    QByteArray const folder = qgetenv("QV_CANVAS_PICTURES");
    if (!folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("canvas_scene.png")));

    // The selected fixture is filled dark blue, an unselected one light grey.
    auto at = [&image](QPointF const& scenePoint) { return image.pixelColor((scenePoint * 4).toPoint()); };
    // Scene point (180, 45) is pixel (720, 180), inside f[1], which was selected.
    EXPECT_EQ(at(QPointF(60 + 80 + 40, 20 + 25)), QColor(32, 64, 128));
    EXPECT_EQ(at(QPointF(60 + 40, 20 + 25)), QColor(192, 192, 192));
    EXPECT_NE(d().groupItems().at(group)->fixturesRect(), QRectF());
}

} // namespace CanvasScenePictureTestCases
