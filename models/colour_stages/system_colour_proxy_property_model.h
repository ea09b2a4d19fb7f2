#pragma once

#include "colour_proxy_property_model.h"

class SystemColourPropertyModel;

// The global colour model with the live controls whose target is the whole
// canvas. Registered by the family configurations under PropertyId 21 and
// owned by them; GUI thread only.
class SystemColourProxyPropertyModel : public ColourProxyPropertyModel
{
    Q_OBJECT

public:
    SystemColourProxyPropertyModel(SystemColourPropertyModel* source, QObject* parent);
    ~SystemColourProxyPropertyModel() override;

    // The controls stop counting; their callbacks go with the project.
    void onProjectClosed();

protected:
    void cacheControlIds() override;
};
