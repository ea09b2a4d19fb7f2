#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>

class FixtureLibraryModel;
class FixturePainter;
class PanelTopology;
class PlatformDefinition;
class QState;
class StateMachine;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The fixture types offered for adding, over a tree of fixture types whose
// column 0 gives a type's key (Qt::UserRole + 1) and class (Qt::UserRole + 2)
// and whose grouping rows carry a key with product id 0xFF: the types the
// fixture painter may place, optionally only those the project holds, those
// with a device online and those fast enough for the canvas; root nodes are
// hidden while an array is drawn, root nodes and sub-fixtures on platforms
// without them, and a search text keeps the types any of whose words occur
// in the manufacturer, the name or the short name. A grouping row stays
// while one of its types shows. Columns 0, 5 and 6 are shown. One instance
// is made by the engine's interface core; the application object passes it
// the project's hooks. GUI thread only.
class AddFixtureProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    AddFixtureProxyModel(PanelTopology& topology, FixturePainter& painter, StateMachine& stateMachine,
                         QObject* parent = nullptr);
    ~AddFixtureProxyModel() override;

    // The installed fixture library's model as the source.
    virtual void setLibraryModel(FixtureLibraryModel* model);

    // The project's hooks, from the application object; virtual for the
    // engine's doubles.
    virtual void onProjectOpened(PlatformDefinition const& definition);
    virtual void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);

    // Re-filters only on a change of the text.
    void setNameFilter(QString const& text);
    QString const& nameFilter() const { return m_nameFilter; }
    QStringList const& nameWords() const { return m_nameWords; }
    // Each re-filters only on a change.
    void setOnlyOnlineVisible(bool on);
    void setOnlyUsedVisible(bool on);
    void setOnlySupportedVisible(bool on);

    bool isDrawingArray() const { return m_drawingArray; }
    bool nodesSupported() const { return m_nodesSupported; }
    double canvasFrameRate() const { return m_canvasFrameRate; }
    bool isFractionalRate() const { return m_fractionalRate; }

public slots:
    void onlineTypesChanged();
    void fixturePainterChanged();

protected:
    // Without collaborators: the painter's filter and the online state then
    // pass every type (the engine's doubles).
    explicit AddFixtureProxyModel(QObject* parent = nullptr);

    bool filterAcceptsColumn(int sourceColumn, QModelIndex const& sourceParent) const override;
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool parentHasAcceptedChildren(int sourceRow, QModelIndex const& sourceParent) const;
    bool filterAcceptsCurrentRow(int sourceRow, QModelIndex const& sourceParent) const;

private:
    PanelTopology* m_topology = nullptr;
    FixturePainter* m_painter = nullptr;
    double m_canvasFrameRate = 60.0;
    bool m_fractionalRate = false;
    QString m_nameFilter;
    QStringList m_nameWords;
    bool m_onlyUsed = false;
    bool m_onlyOnline = false;
    bool m_onlySupported = false;
    bool m_drawingArray = false;
    bool m_nodesSupported = false;
    // The state added under the machine's drawing state to follow it.
    QPointer<QState> m_drawingState;
};
