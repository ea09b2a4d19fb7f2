#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <set>
#include <vector>

class AddFixtureProxyModel;
class QAction;
class QItemSelection;
class QModelIndex;
class QTimer;
class QTreeView;
class SearchField;

// Builds and drives the tree from which the user picks a fixture type: a
// search field, a tree over the add-fixture filter and the Used, Online and
// Supported filter toggles. It keeps the current type's key and selects its
// row whenever the tree changes, remembers which top rows the user expanded
// and opens them again after a rebuild, and reports a picked type through
// the callback. It lays nothing out: its users adopt the search field and
// the tree into their layouts (until then it owns them) and show the toggles
// where they like. Until initialise() it neither follows model changes nor
// reports selections; disable() returns it to that. The proxy is not owned
// and must outlive it. GUI thread only.
class FixtureTypesWidgetDelegate : public QObject
{
    Q_OBJECT

public:
    using PickCallback = std::function<void(FixTemplateKey const&)>;

    // The callback must not be empty.
    FixtureTypesWidgetDelegate(AddFixtureProxyModel& proxy, PickCallback const& onPick, QObject* parent = nullptr);
    ~FixtureTypesWidgetDelegate() override;

    SearchField* searchField() const { return m_searchField; }
    QTreeView* treeView() const { return m_treeView; }
    QAction* usedToggle() const { return m_usedToggle; }
    QAction* onlineToggle() const { return m_onlineToggle; }
    QAction* supportedToggle() const { return m_supportedToggle; }
    FixTemplateKey const& currentKey() const { return m_currentKey; }
    std::set<FixTemplateKey> const& expandedKeys() const { return m_expandedKeys; }
    bool isInitialised() const { return !m_connections.empty(); }

    void initialise();
    void disable();

    void setOnlyUsedVisible(bool on);
    void setOnlyOnlineVisible(bool on);
    void onSearchTextChanged(QString const& text);
    void startModelChangedTimer();
    // Makes the key current and selects its row; the same key does nothing.
    void setCurrentFixtureTemplateKey(FixTemplateKey const& key);
    // Selects, expands to and shows the key's row, when the tree holds one.
    void selectFromKey(FixTemplateKey const& key);
    void fixtureSelectionChanged(QItemSelection const& selected, QItemSelection const& deselected);
    void clearExpandedIndex(QModelIndex const& index);
    void cacheExpandedIndex(QModelIndex const& index);
    // Replaces a current type that no longer exists with the first plain
    // fixture type, reports the result, re-expands the remembered rows and
    // selects the current type.
    void onModelChanged();

    virtual void retranslate();

private:
    QModelIndex indexForKey(FixTemplateKey const& key) const;

    AddFixtureProxyModel* m_proxy;
    PickCallback m_onPick;
    // Owned until a layout adopts them.
    SearchField* m_searchField = nullptr;
    QTreeView* m_treeView = nullptr;
    QAction* m_usedToggle = nullptr;
    QAction* m_onlineToggle = nullptr;
    QAction* m_supportedToggle = nullptr;
    FixTemplateKey m_currentKey;
    bool m_restoring = false;
    std::set<FixTemplateKey> m_expandedKeys;
    QTimer* m_modelChangedTimer = nullptr;
    std::vector<QMetaObject::Connection> m_connections;
};
