#pragma once

#include <gorvik_widgets/chart/gamut_triangles_layer_model.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <models/project/array_selection.h>

#include <QPolygonF>

#include <vector>

class IdChangeSet;
namespace Archive {
class ArrayChangeSignal;
}

// The gamut layer of the dynamic-calibration chart: one unfilled thin white
// triangle (red, green, blue) per distinct gamut that the live states of the
// selected fixture types hold, sorted by their points so that the order
// does not follow the selection. Also gives the points of one colour over
// all those gamuts, to which the view zooms. Made and fed by the platform
// configuration; GUI thread only.
class GraviskGamutTrianglesLayerModel : public GamutTrianglesLayerModel
{
public:
    explicit GraviskGamutTrianglesLayerModel(QObject* parent = nullptr);
    ~GraviskGamutTrianglesLayerModel() override;

    unsigned int getTriangleCount() const override;
    // Empty: the triangles carry no names.
    QString getTriangleText(unsigned int index) const override;
    QBrush getTriangleBrush(unsigned int index) const override;
    QPen getTrianglePen(unsigned int index) const override;
    // index must be below getTriangleCount().
    QPolygonF getTriangle(unsigned int index) const override;

    void onProjectOpened();
    void onProjectClosed();
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal);
    void refresh();

    // For each selected type in order and each gamut of its state, the
    // gamut's point of the colour; equal points all stay.
    std::vector<QPointF> getPoints(Gravisk::TargetColour colour) const;
    std::vector<FixTemplateKey> const& selectedKeys() const { return m_selectedKeys; }

private:
    std::vector<FixTemplateKey> m_selectedKeys;
    std::vector<QPolygonF> m_triangles;
    ArraySelection m_selection;
};
