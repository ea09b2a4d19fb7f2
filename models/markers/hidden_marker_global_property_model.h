#pragma once

#include "hidden_marker_property_model.h"

#include <memory>

class HiddenMarkerParameters;

// The tracking-marker settings of the whole project: presents the global
// record of the video properties and edits it through one undoable command
// per change. Its copy of the record follows the image by file name only,
// so new bytes under the same name do not announce property 7, and property
// 7 reads as an image with the name and no bytes. GUI thread only.
class HiddenMarkerGlobalPropertyModel : public HiddenMarkerPropertyModel
{
    Q_OBJECT

public:
    explicit HiddenMarkerGlobalPropertyModel(QObject* parent);
    ~HiddenMarkerGlobalPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;

protected:
    void refreshVideoProperties(VideoProperties const& properties) override;
    void onResetToDefaultsTrigger() override;

private:
    std::unique_ptr<HiddenMarkerParameters> m_record;
};
