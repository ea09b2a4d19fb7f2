#pragma once

#include "abstract_error_model.h"

#include <halcyte_objects/fixture/fixture_errors.h>

#include <gorvik_widgets/models/model_helper.h>

namespace Archive {
class ObjectChangeSignal;
}

// The errors the application records against configured fixtures, one row
// per (fixture, error type) in key order, mirroring the stored
// FixtureErrors; it only reads them. Owned by the platform configuration,
// which calls its hooks after each commit. GUI thread only.
class FixtureErrorModel : public AbstractErrorModel, public ModelHelper
{
    Q_OBJECT

public:
    explicit FixtureErrorModel(QObject* parent = nullptr);
    ~FixtureErrorModel() override;

    void onProjectOpened();
    void onProjectClosed();
    void onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal);

    // The index's internal pointer is the row's map entry.
    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    void emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight) override;

private:
    void resetModel(FixtureErrors::ErrorMap const& map);
    // Removes and inserts runs of rows and reports changed values, so that
    // the views keep their place.
    void updateModel(FixtureErrors::ErrorMap const& map);

    FixtureErrors::ErrorMap m_rows;
};
