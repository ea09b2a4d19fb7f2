#pragma once

#include "stacking_property_model.h"

class QImage;

// The frame of the model of one video input, as far as its platform
// configuration drives it today: the input's stage shares stack group
// "Input", and the configuration hands it the thumbnails of its input. The
// model of the inputs' own settings fills it.
class VideoInputPropertyModel : public StackingPropertyModel
{
public:
    explicit VideoInputPropertyModel(QObject* parent)
        : StackingPropertyModel(StackGroup::Input, parent)
    {
    }

    // The latest picture of the input's video.
    virtual void setThumbnail(QImage const& image) = 0;
};
