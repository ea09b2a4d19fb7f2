#pragma once

#include <halcyte_objects/data_model/frame_rate.h>

#include <QSortFilterProxyModel>

class CanvasProperties;
namespace Archive {
class ObjectChangeSignal;
}

// The genlock rates that do not exceed the canvas's frame rate, though always
// those up to 60 Hz. Sorted by rate. Owned by the platform configuration,
// which calls its project hooks. GUI thread only.
class GenlockFrameRateProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GenlockFrameRateProxyModel(QObject* parent = nullptr);
    ~GenlockFrameRateProxyModel() override;

    void onProjectOpened();
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void refreshCanvasProperties(CanvasProperties const& properties);

    FrameRate const& limit() const { return m_limit; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    // By effective rate, which the generic comparison of QVariant values
    // cannot tell for a frame rate.
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

private:
    FrameRate m_limit{60.0, false};
};
