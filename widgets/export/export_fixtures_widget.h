#pragma once

#include "export_fixtures_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <unordered_map>
#include <vector>

class Fixture;
class FixtureTopology;
class PanelTopology;
class QIODevice;

// The "Export Device Layout" dialog: the user picks, and orders, the columns
// of a comma-separated table with one row per fixture of the open project
// (type, type key, canvas position and rotation, group, layer, id, device
// address, discovered serial number, place in its data string) and writes it
// to a file. Made for one exec() by the main window's export action. GUI
// thread only.
class ExportFixturesWidget : public TranslatableWidget<QDialog, Ui::ExportFixturesWidget>
{
    Q_OBJECT

public:
    ExportFixturesWidget(PanelTopology& panelTopology, FixtureTopology& fixtureTopology, QWidget* parent);
    ~ExportFixturesWidget() override;

    // Every column's cell for the fixture, by column id.
    std::map<int, QString> getFixtureDetails(Fixture const& fixture) const;
    // The same with the topology offsets of the whole project worked out
    // beforehand (FixtureTopology::indexesOfFixturesInStrings()), as an
    // export of every fixture does.
    std::map<int, QString> getFixtureDetails(Fixture const& fixture,
                                             std::unordered_map<quint32, quint32> const& stringIndexes) const;
    // The export's rows: the header, then one row per fixture of the open
    // project in id order with the cells of the named columns in the
    // header's order. What every row shares (the canvas's scale, the
    // templates, layers and groups) is read once, not once per fixture.
    QList<QStringList> fixtureRows(QStringList const& header) const;
    // Writes the rows as UTF-8 comma-separated text, one line each; false,
    // writing nothing, when the device cannot be written, and false when a
    // write fails.
    static bool writeCsv(QIODevice* device, QList<QStringList> const& rows);

public slots:
    void selectRows();
    void unselectRows();
    void exportFixtures();

private:
    struct RowContext;
    // The cells of the columns (by id) of the fixture, appended to the row.
    void appendCells(Fixture const& fixture, std::vector<int> const& columns, RowContext& context,
                     QStringList& row) const;

    // Header texts (translated once, when built) to column ids.
    std::map<QString, int> m_columns;
    PanelTopology& m_panelTopology;
    FixtureTopology& m_fixtureTopology;
};
