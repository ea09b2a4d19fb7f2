#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QAbstractListModel>
#include <QString>
#include <QVector>

// The sub-fixtures configured on one port of a root node, one row per
// device, within the port's limits of devices and pixels: an addition that
// would break either limit adds nothing at all. Rows read "n: name" and carry
// their type key under Qt::UserRole + 1. GUI thread only.
class RootNodeSubDevicesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int keyRole = Qt::UserRole + 1;

    explicit RootNodeSubDevicesModel(QObject* parent = nullptr);
    ~RootNodeSubDevicesModel() override;

    void setMaximumDevices(unsigned int count) { m_maximumDevices = count; }
    unsigned int maximumDevices() const { return m_maximumDevices; }
    void setMaximumPixels(unsigned int count) { m_maximumPixels = count; }
    unsigned int maximumPixels() const { return m_maximumPixels; }
    unsigned int usedPixels() const { return m_usedPixels; }

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;

    // count devices of the key's type at the end; nothing for an unknown
    // type or when the devices or the pixels would exceed the port's limits.
    void addDevices(unsigned int count, FixTemplateKey const& key, unsigned int group);
    void clear();
    // The group every row shares, -1 when they differ; kept until the rows
    // change, and returned unchanged while there are no rows.
    int commonGroup() const;

private:
    struct Entry {
        QString name;
        FixTemplateKey key;
        unsigned int group = 0;
        unsigned int pixels = 0;
    };

    unsigned int m_maximumDevices = 0;
    unsigned int m_maximumPixels = 0;
    unsigned int m_usedPixels = 0;
    QVector<Entry> m_rows;
    mutable int m_commonGroup = -1;
    mutable bool m_commonGroupStale = true;
};
