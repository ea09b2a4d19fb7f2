#pragma once

#include <QMetaObject>
#include <QWidget>

#include <functional>
#include <utility>

class QAbstractItemModel;
class QLabel;

// The overlay that explains the heat-map display mode: a vertical colour bar
// between the top and bottom temperatures of the range that colours the
// fixtures. Shown only in the heat-map mode. GUI thread only.
class CanvasTemperatureScale : public QWidget
{
public:
    // Refreshes the panel model's temperature range and gives its minimum
    // and maximum.
    using TemperatureRange = std::function<std::pair<double, double>()>;

    explicit CanvasTemperatureScale(QWidget* parent = nullptr);
    ~CanvasTemperatureScale() override;

    // The panel model whose changes move the labels; one at a time: a new
    // model (or null) drops the previous one's connection.
    void setPanelModel(QAbstractItemModel* model, TemperatureRange range);
    // Shown exactly in the heat-map mode (5).
    void setCanvasDisplayMode(int mode);
    // Both labels from the range, widened to [0, 70] at least.
    void updateLabels();

    QLabel* maxLabel() const { return m_maxLabel; }
    QLabel* minLabel() const { return m_minLabel; }

private:
    QLabel* m_maxLabel;
    QLabel* m_minLabel;
    QMetaObject::Connection m_connection;
    TemperatureRange m_range;
};
