/*
 * Exercises the model that turns the gamuts of selected fixture types into chart triangles. The
 * model has two inputs: selection changes handed over by select(), and changes of the template
 * state array, forwarded by the watcher that SetUp() installs. Tests store gamuts through
 * setTypeGamuts(), then compare the triangles, points and count signals that come out. The last
 * test puts the same model behind a chart item and checks rendered pixels.
 */
#include "colour_space_database.h"

#include <models/colour_space/gravisk_gamut_triangles_layer_model.h>

#include <gorvik_widgets/chart/gamut_triangles_layer_item.h>

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

namespace GraviskGamutTrianglesLayerModelTestCases {

QPointF const d65{0.3127, 0.329};
GraviskGamut const wide = ColourSpaceDatabaseTest::gamutOf({0.70, 0.29}, {0.17, 0.79}, {0.13, 0.05}, d65);
GraviskGamut const narrow = ColourSpaceDatabaseTest::gamutOf({0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, d65);

class GraviskGamutTrianglesLayerModelTest : public ColourSpaceDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base only leaves the base function, so the macro is needed to
        // stop here before the model is used.
        ASSERT_NO_FATAL_FAILURE(ColourSpaceDatabaseTest::SetUp());
        watchArray(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_model.onFixtureTemplateStateArrayChange(s); });
        m_model.onProjectOpened();
    }

    // Passes both halves of a selection change to the model. Ids left out of both lists keep their
    // state, so a second call with an empty off list adds to the selection.
    void select(std::vector<unsigned int> const& on, std::vector<unsigned int> const& off = {})
    {
        auto const [deselected, selected] = selection(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, on, off);
        m_model.handleSelectionChange(deselected, selected);
    }

    std::vector<QPolygonF> triangles() const
    {
        std::vector<QPolygonF> all;
        for (unsigned int i = 0; i < m_model.getTriangleCount(); ++i)
            all.push_back(m_model.getTriangle(i));
        return all;
    }

    // Corners run red, green, blue. Polygons compare point by point, so the same triangle started
    // at another corner would count as different.
    static QPolygonF triangleOf(GraviskGamut const& g)
    {
        return QPolygonF({g.redTarget(), g.greenTarget(), g.blueTarget()});
    }

    GraviskGamutTrianglesLayerModel m_model;
};

TEST_F(GraviskGamutTrianglesLayerModelTest, EqualGamutsAreDrawnOnceInAnOrderOfTheirOwn)
{
    setTypeGamuts(typeAId, {wide});
    setTypeGamuts(typeBId, {narrow, wide});
    QSignalSpy counts(&m_model, &GamutTrianglesLayerModel::triangleCountChanged);
    QSignalSpy data(&m_model, &GamutTrianglesLayerModel::triangleDataChanged);
    select({typeBId});
    EXPECT_EQ(counts.count(), 1);
    std::vector<QPolygonF> const onlyB = triangles();
    // Type B stays selected, so the gamuts are now wide, narrow and wide: three entries but two
    // distinct triangles. The count remains 2 and no further count signal is due.
    select({typeAId});
    EXPECT_EQ(counts.count(), 1) << "the same triangles again";
    // Sorted by the red point's x: the narrow gamut first, whatever was selected first.
    EXPECT_EQ(triangles(), (std::vector<QPolygonF>{triangleOf(narrow), triangleOf(wide)}));
    EXPECT_EQ(onlyB, triangles());
    // Points are not merged as triangles are: type A's wide red point comes first, then both of
    // type B's, with the duplicate kept.
    EXPECT_EQ(m_model.getPoints(Gravisk::Red),
              (std::vector<QPointF>{wide.redTarget(), narrow.redTarget(), wide.redTarget()}));
    EXPECT_EQ(data.count(), 0);

    // Drawn as unfilled thin white outlines.
    EXPECT_EQ(m_model.getTrianglePen(0).color(), QColor(Qt::white));
    // Width zero is Qt's cosmetic pen, one pixel wide at any scale. A width in scene units would
    // be magnified along with a chart whose coordinates lie below 1.
    EXPECT_EQ(m_model.getTrianglePen(0).widthF(), 0.0);
    EXPECT_EQ(m_model.getTriangleBrush(0).style(), Qt::NoBrush);
    EXPECT_TRUE(m_model.getTriangleText(1).isEmpty());
}

TEST_F(GraviskGamutTrianglesLayerModelTest, TypesWithoutGamutsClearTheTrianglesOnce)
{
    setTypeGamuts(typeAId, {wide});
    select({typeAId});
    ASSERT_EQ(m_model.getTriangleCount(), 1u);
    QSignalSpy counts(&m_model, &GamutTrianglesLayerModel::triangleCountChanged);
    select({typeBId}, {typeAId});
    EXPECT_EQ(m_model.getTriangleCount(), 0u);
    EXPECT_EQ(counts.count(), 1);
    // The key stays selected although it yields no triangle, which is what lets the later gamut
    // report take effect without a new selection.
    EXPECT_EQ(m_model.selectedKeys(), (std::vector<FixTemplateKey>{typeB}));

    // The processor reports a gamut for the selected type.
    setTypeGamuts(typeBId, {narrow});
    EXPECT_EQ(counts.count(), 2);
    EXPECT_EQ(triangles(), (std::vector<QPolygonF>{triangleOf(narrow)}));

    m_model.onProjectClosed();
    EXPECT_EQ(counts.count(), 3);
    EXPECT_TRUE(m_model.selectedKeys().empty());
    m_model.onProjectClosed();
    EXPECT_EQ(counts.count(), 3) << "nothing left to clear";
}

TEST_F(GraviskGamutTrianglesLayerModelTest, StateChangesWithoutASelectionAndOtherArraysAreIgnored)
{
    QSignalSpy counts(&m_model, &GamutTrianglesLayerModel::triangleCountChanged);
    setTypeGamuts(typeAId, {wide});
    // The id is one that would select a type, but it arrives under the fixture array, so the array
    // has to be checked and not just the number.
    auto const [deselected, selected] = selection(Halcyte::FIXTURE_ARRAY_ID, {typeAId});
    m_model.handleSelectionChange(deselected, selected);
    EXPECT_EQ(counts.count(), 0);
    EXPECT_TRUE(m_model.selectedKeys().empty());
}

TEST_F(GraviskGamutTrianglesLayerModelTest, TheChartItemDrawsTheTriangles)
{
    setTypeGamuts(typeAId, {narrow});
    select({typeAId});
    QGraphicsScene scene;
    // The scene takes ownership of the item in addItem(). The model belongs to the fixture and
    // outlives the local scene.
    auto* item = new GamutTrianglesLayerItem;
    scene.addItem(item);
    item->setModel(&m_model);
    // 400 by 450 pixels cover 0.8 by 0.9 units, which gives 500 pixels per unit on both axes, the
    // factor used in the pixel checks below.
    QImage picture(400, 450, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is saved or read.
        QPainter painter(&picture);
        scene.render(&painter, QRectF(0, 0, 400, 450), QRectF(0, 0, 0.8, 0.9));
    }
    // Saving the picture is optional and happens when the variable names a folder. It is flipped
    // vertically there because image rows grow downwards while the chart's y grows upwards.
    QByteArray const folder = qgetenv("QV_CHART_PICTURE_DIR");
    if (!folder.isEmpty())
        picture.mirrored(false, true).save(QString::fromLocal8Bit(folder) + QStringLiteral("/gamut_triangles.png"));
    // The edge from blue to red passes (0.395, 0.195); the inside stays black.
    EXPECT_GT(picture.pixelColor(int(0.395 * 500), int(0.195 * 500)).lightness(), 60);
    // Pixel (180, 165) is close to the triangle's centroid at about (0.363, 0.33), well away from
    // the outlines.
    EXPECT_EQ(picture.pixelColor(int(0.36 * 500), int(0.33 * 500)), QColor(Qt::black));
}

} // namespace GraviskGamutTrianglesLayerModelTestCases
