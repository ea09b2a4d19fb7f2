#pragma once

#include "pipeline_tile.h"

#include <halcyte_objects/colour_processing/colour_lut_data.h>

#include <archive/object_ptr.h>

#include <QImage>
#include <QPixmap>

// The tile of the 3D LUT stage: a small colour cube with the project's LUT
// applied at the stage's strength while the switch is on, and the cube
// dimmed and half grey while it is off. The LUT picture is worked out only
// when the strength, the LUT number or the stored LUT changes; painting
// just draws one of the two cached pictures. Owned by its platform
// configuration; GUI thread only.
class ColourLutTile : public PipelineTile
{
    Q_OBJECT

public:
    explicit ColourLutTile(PropertyWidgetList& list);
    ~ColourLutTile() override;

    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    // Works the LUT picture out again when one of its inputs changed, and
    // asks for a repaint.
    void refreshImage();

    float strength() const { return m_strength; }
    int lutIndex() const { return m_lutIndex; }
    QImage const& baseImage() const { return m_baseImage; }
    // Null without a LUT.
    QPixmap const& activePixmap() const { return m_activePixmap; }
    QPixmap const& inactivePixmap() const { return m_inactivePixmap; }
    // How often the LUT picture was worked out.
    int lutPictureBuilds() const { return m_lutPictureBuilds; }

    // The cube dimmed and half desaturated.
    static QImage dimmedImage(QImage const& base);

private:
    float m_strength = 1.0f;
    int m_lutIndex = -1;
    QImage m_baseImage;
    QPixmap m_activePixmap;
    QPixmap m_inactivePixmap;
    // What the active picture was made from, so that an unchanged input
    // does not make it again.
    Archive::ConstObjectPtr<ColourLutData> m_builtFrom;
    float m_builtStrength = -1.0f;
    int m_lutPictureBuilds = 0;
};
