#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QAbstractListModel>
#include <QString>
#include <vector>

class FixtureTemplate;

// The sub-fixture types a root node supports, in key order: the type's name,
// its key under Qt::UserRole + 1 and its group under Qt::UserRole + 2. GUI
// thread only.
class SupportedSubDevicesModel : public QAbstractListModel
{
public:
    static constexpr int keyRole = Qt::UserRole + 1;
    static constexpr int groupRole = Qt::UserRole + 2;

    explicit SupportedSubDevicesModel(QObject* parent = nullptr);
    ~SupportedSubDevicesModel() override;

    // Replaces the entries by the supported sub-devices of the root node's
    // type whose templates are known; null leaves none.
    void setFixtureTemplate(FixtureTemplate const* rootNode);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

private:
    struct Entry {
        QString name;
        FixTemplateKey key;
        unsigned int group = 0;
    };
    std::vector<Entry> m_entries;
};
