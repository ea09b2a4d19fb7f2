#pragma once

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/map_changes.h>

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

#include <map>
#include <set>
#include <vector>

class Fixture;
class IdChangeSet;
class Panel;
class Parameter;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

// The device parameters of the selected panels as a two-column table (name,
// value), while every selected panel has the same fixture type: one row per
// visible, readable parameter of that type. The value cell shows the value
// every selected panel reports, or a summary when they differ; an edit of it
// writes the new value to every selected panel through the application
// object's panel operations, and the new values come back with the panel
// changes the processor's reports cause. Made by the platform configuration,
// which forwards the project close, the fixture and panel changes, the
// configured-fixture changes, the selection changes and the language change.
// GUI thread only.
class ParameterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Under Qt::UserRole + 1 and + 2 both columns give the PID's id and
    // instance.
    static constexpr int PidIdRole = Qt::UserRole + 1;
    static constexpr int PidInstanceRole = Qt::UserRole + 2;

    // The value names of a parameter whose values are ids into a list of the
    // fixture type.
    struct NamedIdList {
        std::map<unsigned char, QString> names;
        std::map<unsigned char, QString> descriptions;
        std::vector<unsigned char> order;
    };

    // One row.
    struct ParameterDatum {
        PID pid;
        QString name;
        int type = 0;
        int unit = 0;
        std::map<unsigned int, QVariant> panelValues;
        QVariant value;
        QString unitText;
        QVariant minimum;
        QVariant maximum;
        bool editable = false;
        QString text;
    };

    explicit ParameterModel(QObject* parent);
    ~ParameterModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

    // The latest answer of cacheFixturesConfigured: whether a selected
    // fixture is configured on the processor.
    bool fixturesConfigured() const { return m_fixturesConfigured; }
    FixTemplateKey const& typeKey() const { return m_typeKey; }

    void refresh(bool force);
    void reset();
    void cacheValues(Parameter const& parameter, ParameterDatum& datum);
    void mergeValues(ParameterDatum& datum);
    QString valueToString(ParameterDatum const& datum, QVariant const& value, bool withUnit) const;
    void cacheFixturesConfigured();

    void onProjectClosed();
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures, ConfiguredFixtureChanges const& rootNodes);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void retranslate();

private:
    QVariant editValue(ParameterDatum const& datum) const;
    NamedIdList const* namedIds(PID const& pid) const;
    bool writeParameter(FixTemplateKey const& typeKey, std::set<NodeAddress> const& panels, PID const& pid,
                        QVariant const& value) const;

    std::vector<ParameterDatum> m_rows;
    FixTemplateKey m_typeKey;
    bitvector m_panelSelection;
    std::set<NodeAddress> m_panelAddresses;
    std::map<PID, NamedIdList> m_namedIds;
    bool m_fixturesConfigured = false;
    bool m_fixturesConfiguredInEffect = false;
};
