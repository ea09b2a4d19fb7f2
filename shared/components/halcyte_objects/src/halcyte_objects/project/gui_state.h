#pragma once

#include <archive/object_base.h>

#include <QPointF>
#include <QtGlobal>

// Where the canvas view was left when the project was last viewed. A project
// singleton (Halcyte::guiStateTag), saved with the project.
class GuiState : public Archive::ObjectBase
{
public:
    GuiState() = default;

    // The zoom level, then the view centre; no version branches.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    GuiState* clone() const override;

    static unsigned int _getClassTag() { return 134; }

    // Percent; 0 makes the view zoom to fit.
    quint16 zoomLevel = 0;
    // The canvas scene point at the centre of the view.
    QPointF viewCentre;
};

// The type registry's factory: the defaults, as a stored object.
void* createGuiState();
