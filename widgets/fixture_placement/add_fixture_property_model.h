#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

// The header model of the library panel: no properties, only the panel's
// name "LIBRARY". GUI thread only.
class AddFixturePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    explicit AddFixturePropertyModel(QObject* parent = nullptr);
    ~AddFixturePropertyModel() override;

    QString name() const override;
};
