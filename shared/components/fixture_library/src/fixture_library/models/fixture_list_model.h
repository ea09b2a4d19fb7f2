#pragma once

#include <QAbstractListModel>

#include <vector>

class FixtureLibraryModel;
class FixtureTemplate;
class FixTemplateKey;

// A flat list of the winning template of every fixture type the library
// view shows, in that view's order, each named "<manufacturer> <type>".
// Rebuilt whenever the library view resets or gains or loses rows; the
// templates belong to the installed fixture library, which the list asks for
// them and for manufacturer names. Owned with the library's other models;
// GUI thread only.
class FixtureListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FixtureListModel(FixtureLibraryModel const& library);

    void rebuild();
    // The index of the first template with the key; invalid when none.
    QModelIndex indexForKey(FixTemplateKey const& key, int column) const;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<FixtureTemplate const*> m_templates;
    FixtureLibraryModel const& m_library;
};
