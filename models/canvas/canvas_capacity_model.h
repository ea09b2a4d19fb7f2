#pragma once

#include <QAbstractItemModel>

class PlatformDefinition;

// The canvas capacities a processor family offers by default, one per row
// (display text and, under role 256, the CanvasCapacity), followed on
// families that allow it by one row for a custom capacity, which carries no
// capacity. Its rows follow the platform definition, fixed for the model's
// life. Its users create it without parent and own it. GUI thread only.
class CanvasCapacityModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int CapacityRole = Qt::UserRole;

    explicit CanvasCapacityModel(PlatformDefinition const& definition, QObject* parent = nullptr);
    ~CanvasCapacityModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const& child) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    // The row of the custom capacity, or -1 when the family has none.
    int customRow() const;

private:
    PlatformDefinition const& m_definition;
};
