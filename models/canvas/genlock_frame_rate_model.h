#pragma once

#include <QStandardItemModel>

class CanvasProperties;
class QStandardItem;
namespace Archive {
class ObjectChangeSignal;
}

// The frame rates the processor can genlock to: the fixed list of 32 rates,
// then the project canvas's own rate when the list lacks it. Display text and,
// under role 256, the FrameRate. Owned by the platform configuration, which
// calls its project hooks. GUI thread only.
class GenlockFrameRateModel : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int FrameRateRole = Qt::UserRole;
    static constexpr int FixedRowCount = 32;

    explicit GenlockFrameRateModel(QObject* parent = nullptr);
    ~GenlockFrameRateModel() override;

    // Reads the open project's canvas properties.
    void onProjectOpened();
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onProjectClosed();
    void refreshCanvasProperties(CanvasProperties const& properties);

private:
    QStandardItem* m_extraRow = nullptr;
};
