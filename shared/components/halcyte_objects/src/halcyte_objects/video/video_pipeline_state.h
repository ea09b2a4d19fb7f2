#pragma once

#include <archive/object_base.h>

#include <QRect>

// The area of the processor's video pipeline (array 9, object 10); its size
// bounds the canvas's active area. Kept in step with the processor, never
// saved in a project.
class VideoPipelineState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 181; }

    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    VideoPipelineState* clone() const override;

    QRect pipelineArea;
};
