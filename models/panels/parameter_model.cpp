/*
 * Builds one row per listed parameter of the selected fixture type, and keeps each selected
 * panel's decoded value beside the merged value and text that the views read. Selection, project
 * and configuration events lead to refresh or reset, which rebuild the table inside a model reset;
 * panel changes instead update the held values in place and announce the rows they touched. Edits
 * take another path: setData hands the encoded value to the panel operations and leaves the rows
 * alone. Rows depend on the type key, the panel selection, the named id lists and the configured
 * flag in effect, so these must be set before rows are built.
 */
#include "parameter_model.h"

#include "parameter_edit_values.h"

#include <models/prompts/user_prompts.h>

#include <appengine/halcyte_selection_manager.h>
#include <appengine/panel_operations.h>

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>

#include <gorvik_widgets/models/model_row_runs.h>
#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/array_change.h>
#include <archive/object_access.h>

#include <QColor>
#include <QStringList>

#include <limits>

namespace {

constexpr unsigned int parameterModelPanelArray = Halcyte::PANEL_ARRAY_ID;
constexpr unsigned int parameterModelFixtureArray = Halcyte::FIXTURE_ARRAY_ID;
// Sizes the empty bit set made in the constructor; refresh later replaces it with a copy of the
// selection manager's set.
constexpr std::size_t parameterModelPanelCapacity = 2048;
// A selected panel of the wrong protocol version reports nothing.
constexpr quint32 parameterModelWrongProtocolFlag = 0x4;

// The parameters whose values are ids into a list of the fixture type.
constexpr PID parameterModelTestPattern(7, 0);
constexpr PID parameterModelCalibration(200, 0);
constexpr PID parameterModelOperatingMode(218, 0);
constexpr PID parameterModelFanControl(224, 0);
// Not one of the list parameters: refresh makes no list for it, and setData asks the user before
// it is switched on.
constexpr PID parameterModelFanOff(14, 0);
// The two plain ids below are matched without regard to the instance, unlike the PIDs above, which
// match one instance only.
constexpr quint16 parameterModelSolvenorProfileId = 220;
constexpr quint16 parameterModelColourGainId = 208;

// One field with all bits set is enough to make the key invalid, whatever the other two hold.
bool parameterModelKeyValid(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

// Identity, versions and the root node's name are shown elsewhere.
bool parameterModelListed(Parameter const& parameter)
{
    // A write-only parameter can report no value to show, so it is left out even when it is marked
    // visible.
    if (!parameter.testProperty(Parameter::Visible) || parameter.access() == Parameter::WriteOnly)
        return false;
    switch (parameter.pid().id) {
    case 1:
    case 2:
    case 3:
    case 11:
    case 1050:
        return false;
    default:
        return true;
    }
}

// The text is appended directly to the number, so 12.5 with a percent unit reads "12.5%". A unit
// without a case here gives an empty text and the bare number is shown.
QString parameterModelUnitText(int unit)
{
    switch (unit) {
    case Parameter::DeciCelcius:
        return QString(QChar(0x00B0)) + QLatin1Char('C');
    case Parameter::Degrees:
        return QString(QChar(0x00B0));
    case Parameter::CentiPercent:
    case Parameter::DeciPercent:
    case Parameter::Percent:
        return QStringLiteral("%");
    case Parameter::RevolutionsPerMinute:
        return QStringLiteral("rpm");
    case Parameter::Minutes:
        return QStringLiteral("m");
    case Parameter::HertzRes16:
        return QStringLiteral("Hz");
    case Parameter::Volts:
        return QStringLiteral("V");
    default:
        return QString();
    }
}

bool parameterModelIsInteger(int type)
{
    return type == Parameter::UnsignedInt || type == Parameter::SignedInt;
}

} // namespace

ParameterModel::ParameterModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_panelSelection(parameterModelPanelCapacity)
{
    registerParameterEditValueTypes();
}

ParameterModel::~ParameterModel() = default;

int ParameterModel::rowCount(QModelIndex const& parent) const
{
    // The table is flat: Qt asks with a valid parent for the children of a cell, and there are
    // none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ParameterModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : 2;
}

// Null means that the parameter's values are not list ids. Both editValue and valueToString test
// this first, so a list parameter is treated as a list whatever its type and unit are.
ParameterModel::NamedIdList const* ParameterModel::namedIds(PID const& pid) const
{
    auto const found = m_namedIds.find(pid);
    return found == m_namedIds.end() ? nullptr : &found->second;
}

QVariant ParameterModel::data(QModelIndex const& index, int role) const
{
    // The row and column are checked against the current table because an index kept across a
    // rebuild may point past the new end.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0
        || index.row() >= int(m_rows.size()) || index.column() > 1)
        return QVariant();
    ParameterDatum const& datum = m_rows[std::size_t(index.row())];
    bool const valueColumn = index.column() == 1;
    switch (role) {
    case Qt::DisplayRole:
        return valueColumn ? datum.text : datum.name;
    case Qt::DecorationRole:
        // Only the value cells of the colour gains get a swatch, and the PID's instance picks it:
        // 0 is red, 1 green and 2 blue.
        if (!valueColumn || datum.pid.id != parameterModelColourGainId)
            return QVariant();
        switch (datum.pid.instance) {
        case 0:
            return QColor(Qt::red);
        case 1:
            return QColor(Qt::green);
        case 2:
            return QColor(Qt::blue);
        default:
            return QVariant();
        }
    case Qt::EditRole:
        return valueColumn ? editValue(datum) : QVariant();
    case Qt::TextAlignmentRole:
        return int(valueColumn ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
    case PidIdRole:
        return int(datum.pid.id);
    case PidInstanceRole:
        return int(datum.pid.instance);
    default:
        return QVariant();
    }
}

// The type of the returned variant tells an editor what it is editing, so the order of the tests
// matters: list parameters first, then the profile, then booleans, and percent units last.
QVariant ParameterModel::editValue(ParameterDatum const& datum) const
{
    if (NamedIdList const* const list = namedIds(datum.pid)) {
        NamedIdEditValue edit;
        edit.value = datum.value.isValid() ? datum.value.toInt() : -1;
        edit.names = list->names;
        edit.descriptions = list->descriptions;
        edit.order = list->order;
        return QVariant::fromValue(edit);
    }
    if (datum.pid.id == parameterModelSolvenorProfileId)
        return QVariant::fromValue(SolvenorProfileEditValue{datum.value.toString()});
    if (datum.type == Parameter::Boolean)
        // As a check state, which the editors recognise by its type; mixed
        // values show the partial state.
        return QVariant::fromValue(datum.value.isValid() ? Qt::CheckState(datum.value.toInt()) : Qt::PartiallyChecked);
    // Zero and -1 can be real values of a number, so differing panels are marked with the lowest
    // int instead. It lies outside the range that is passed along with it.
    int const mixed = std::numeric_limits<int>::lowest();
    int const value = datum.value.isValid() ? datum.value.toInt() : mixed;
    if (datum.unit == Parameter::DeciPercent)
        return QVariant::fromValue(DeciPercentEditValue{value, datum.minimum.toInt(), datum.maximum.toInt()});
    if (datum.unit == Parameter::CentiPercent)
        return QVariant::fromValue(CentiPercentEditValue{value, datum.minimum.toInt(), datum.maximum.toInt()});
    // Parameters of other units pass their merged value unchanged, which is an invalid variant
    // while the panels differ.
    return datum.value;
}

QVariant ParameterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Name");
    if (section == 1)
        return tr("Value");
    return QVariant();
}

Qt::ItemFlags ParameterModel::flags(QModelIndex const& index) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled;
    // The name column stays read-only; the row's flag was worked out in refresh from the
    // parameter's access and the configured state.
    if (index.column() == 1 && m_rows[std::size_t(index.row())].editable)
        result |= Qt::ItemIsEditable;
    return result;
}

// Rebuilds the whole table from the current selection. Without force it returns early when type
// and panels are unchanged, so callers whose change lies elsewhere, such as the language or the
// configured state, must pass true.
void ParameterModel::refresh(bool force)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    bitvector const& panels = selection->getSelection(parameterModelPanelArray);
    FixtureTemplate const* const type = selection->getSelectedFixtureTemplate();
    if (!type) {
        // Only a table that still holds a valid type is emptied, which spares the views a reset on
        // each further call without a type.
        if (parameterModelKeyValid(m_typeKey))
            reset();
        return;
    }
    if (!force && type->key() == m_typeKey && panels == m_panelSelection)
        return;

    // Everything up to endResetModel happens inside the reset, so views drop their indexes first
    // and do not read half-built rows.
    beginResetModel();
    m_typeKey = type->key();
    m_panelSelection = panels;
    m_panelAddresses = selection->selectedNodeAddresses();

    // The lists must be filled before the rows, because cacheValues ends in valueToString, which
    // looks up the names. The references stay valid while further keys are added, as a std::map
    // does not move its elements.
    m_namedIds.clear();
    NamedIdList& patterns = m_namedIds[parameterModelTestPattern];
    for (auto const& [id, name] : type->testPatterns())
        patterns.names[id] = name;
    NamedIdList& calibrations = m_namedIds[parameterModelCalibration];
    for (ColCalEntry const& entry : type->colourCalibrations())
        calibrations.names[static_cast<unsigned char>(entry.id)] = entry.name;
    NamedIdList& modes = m_namedIds[parameterModelOperatingMode];
    for (OperatingModeEntry const& mode : type->operatingModes()) {
        // Entry 0 of the mode's names is the one shown; the order list keeps the sequence of the
        // type, which the maps lose by sorting on the id.
        modes.names[mode.operatingModeId] = mode.names.entry(0);
        modes.descriptions[mode.operatingModeId] = mode.description;
        modes.order.push_back(mode.operatingModeId);
    }
    NamedIdList& fans = m_namedIds[parameterModelFanControl];
    for (FanControlSettingEntry const& setting : type->fanControlSettings())
        fans.names[static_cast<unsigned char>(setting.value)] = setting.name;

    m_rows.clear();
    // An upper bound, since parameters that are not listed are skipped below.
    m_rows.reserve(type->parameters().size());
    for (Parameter const& parameter : type->parameters().entries()) {
        if (!parameterModelListed(parameter))
            continue;
        ParameterDatum datum;
        datum.pid = parameter.pid();
        datum.name = parameter.name();
        datum.type = int(parameter.type());
        datum.unit = int(parameter.unit());
        // With a configured fixture, each read-write parameter can be edited, and the profile
        // whatever its access. Without one, only the test pattern can be, and only if it is
        // read-write.
        if (m_fixturesConfiguredInEffect)
            datum.editable =
                parameter.access() == Parameter::ReadWrite || parameter.pid().id == parameterModelSolvenorProfileId;
        else
            datum.editable = parameter.pid() == parameterModelTestPattern && parameter.access() == Parameter::ReadWrite;
        if (parameterModelIsInteger(datum.type)) {
            datum.unitText = parameterModelUnitText(datum.unit);
            // The limits are read according to the sign of the type: the raw 32-bit limit
            // 0xFFFFFF9C is -100 for a signed parameter but 4294967196 for an unsigned one.
            if (datum.type == Parameter::SignedInt) {
                datum.minimum = int(qint32(parameter.minimum()));
                datum.maximum = int(qint32(parameter.maximum()));
            } else {
                datum.minimum = uint(parameter.minimum());
                datum.maximum = uint(parameter.maximum());
            }
        }
        // Must come after the PID, type, unit and unit text are set, since the values are read by
        // the PID and the merged text is formatted from the other three.
        cacheValues(parameter, datum);
        m_rows.push_back(std::move(datum));
    }
    endResetModel();
}

void ParameterModel::reset()
{
    beginResetModel();
    m_typeKey = FixTemplateKey();
    m_panelSelection.reset();
    m_panelAddresses.clear();
    m_namedIds.clear();
    m_rows.clear();
    endResetModel();
}

// Reads the parameter from each selected panel in the current database and then merges the
// results. The selection must already be stored in m_panelSelection.
void ParameterModel::cacheValues(Parameter const& parameter, ParameterDatum& datum)
{
    datum.panelValues.clear();
    for (std::size_t id = m_panelSelection.find_first(); id != bitvector::npos; id = m_panelSelection.find_next(id)) {
        Archive::ConstObjectPtr<Panel> const panel(
            Archive::get(parameterModelPanelArray, unsigned(id), Archive::CurrentDatabase));
        // A panel skipped here gets no entry at all, so it has no part in the comparison: with
        // panels 3 and 7 at 50 and a skipped panel 9, the row still shows 50.
        if (!panel || (panel->flags() & parameterModelWrongProtocolFlag))
            continue;
        datum.panelValues[unsigned(id)] = parameter.decode(panel->getRawParameterData(datum.pid, true));
    }
    mergeValues(datum);
}

// Derives the row's value and text from the values held per panel. The value is valid only if all
// held values are valid and equal; otherwise it stays invalid, which editValue and setData take to
// mean that the panels differ.
void ParameterModel::mergeValues(ParameterDatum& datum)
{
    datum.value = QVariant();
    if (!datum.panelValues.empty()) {
        QVariant const& first = datum.panelValues.begin()->second;
        // An invalid first value counts as a difference even if the others are invalid too, so an
        // unreadable parameter is not shown as a shared value.
        bool same = first.isValid();
        for (auto const& entry : datum.panelValues)
            same = same && entry.second == first;
        if (same)
            datum.value = first;
    }
    if (datum.value.isValid()) {
        datum.text = valueToString(datum, datum.value, true);
        return;
    }
    // Reached only for a freshly made row, whose text is still empty.
    if (datum.panelValues.empty())
        return;
    // Differing integers are summarised as their range. Panels that gave no valid value are passed
    // over.
    if (parameterModelIsInteger(datum.type)) {
        QVariant lowest;
        QVariant highest;
        for (auto const& entry : datum.panelValues) {
            QVariant const& value = entry.second;
            if (!value.isValid())
                continue;
            // Comparing as doubles handles signed and unsigned variants alike, and a double holds
            // each 32-bit integer exactly.
            if (!lowest.isValid() || value.toDouble() < lowest.toDouble())
                lowest = value;
            if (!highest.isValid() || value.toDouble() > highest.toDouble())
                highest = value;
        }
        if (!lowest.isValid()) {
            datum.text.clear();
            return;
        }
        // The unit is written once after the bracket, so the ends are formatted without it: 1250
        // and 5000 hundredths of a percent give "[12.50, 50.00] %".
        datum.text = QLatin1Char('[') + valueToString(datum, lowest, false) + QStringLiteral(", ")
                     + valueToString(datum, highest, false) + QStringLiteral("] ") + datum.unitText;
        return;
    }
    QStringList texts;
    for (auto const& entry : datum.panelValues) {
        QString const text = valueToString(datum, entry.second, true);
        // Booleans format to an empty text, so a mixed boolean row ends up with no text and shows
        // its state through the edit value instead.
        if (text.isEmpty())
            continue;
        texts << text;
        if (texts.size() == 3) {
            texts << QStringLiteral("...");
            break;
        }
    }
    datum.text = texts.join(QStringLiteral(", "));
}

// Formats one value for display. It needs the unit text and, for list parameters, the named lists
// to be in place already.
QString ParameterModel::valueToString(ParameterDatum const& datum, QVariant const& value, bool withUnit) const
{
    if (NamedIdList const* const list = namedIds(datum.pid)) {
        // The maps are keyed by a single byte, so only the low eight bits are looked up. An id
        // that the type does not list gives "Unknown" rather than a bare number.
        auto const found = list->names.find(static_cast<unsigned char>(value.toUInt() & 0xFF));
        return found == list->names.end() ? tr("Unknown") : found->second;
    }
    if (datum.type == Parameter::Boolean)
        return QString();
    QString text;
    // Only the two fractional percent units are scaled here: 1234 becomes "12.34" in hundredths,
    // and 125 becomes "12.5" in tenths. Temperatures, volts and hertz are just rounded, so 23.46
    // volts reads "23.5".
    switch (datum.unit) {
    case Parameter::DeciCelcius:
    case Parameter::Volts:
        text = QString::number(value.toDouble(), 'f', 1);
        break;
    case Parameter::CentiPercent:
        text = QString::number(value.toInt() / 100.0, 'f', 2);
        break;
    case Parameter::DeciPercent:
        text = QString::number(value.toInt() / 10.0, 'f', 1);
        break;
    case Parameter::Percent:
    case Parameter::Minutes:
        text = QString::number(value.toInt());
        break;
    case Parameter::HertzRes16:
        text = QString::number(value.toDouble(), 'f', 2);
        break;
    default:
        text = value.toString();
        break;
    }
    if (withUnit)
        text += datum.unitText;
    return text;
}

// Looks for the first selected fixture that counts as configured and stops there. The flag is
// cleared first, so each early return without a match leaves it false.
void ParameterModel::cacheFixturesConfigured()
{
    m_fixturesConfigured = false;
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    Archive::ConstObjectPtr<ConfiguredFixtures> const configured(Archive::get(Halcyte::configuredFixturesTag));
    if (!selection || !configured)
        return;
    bitvector const& fixtures = selection->getSelection(parameterModelFixtureArray);
    for (std::size_t id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id)) {
        quint32 const fixtureId = quint32(id);
        // An online root node counts as soon as one of its ports leads to another fixture. If none
        // does, the search goes on to the configured fixtures below.
        if (configured->onlineRootNodes().count(fixtureId)) {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(parameterModelFixtureArray, fixtureId, Archive::CurrentDatabase));
            if (fixture) {
                Archive::ConstObjectPtr<FixtureTemplate> const type(Archive::get(
                    Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase));
                // A type that cannot be found counts as having no ports, so the loop is skipped.
                unsigned int const ports = type ? type->portCount() : 0;
                for (unsigned int port = 0; port < ports; ++port) {
                    if (fixture->nextId(quint8(port)) != BaseFixture::noFixture) {
                        m_fixturesConfigured = true;
                        return;
                    }
                }
            }
        }
        if (configured->fixtures().count(fixtureId)) {
            m_fixturesConfigured = true;
            return;
        }
    }
}

void ParameterModel::onProjectClosed()
{
    reset();
}

// Unforced, so a fixture change that leaves the selected type and panels as they were does not
// rebuild the table.
void ParameterModel::onFixtureArrayChange(Archive::ArrayChange<Fixture> const&)
{
    refresh(false);
}

// Updates the held values without a model reset, so that the views keep their selection and any
// open editor while panels report.
void ParameterModel::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    if (m_rows.empty())
        return;
    FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(m_typeKey);
    if (!type)
        return;
    // One bit per row whose held value changed. Several panels may touch the same row, and the
    // bits let it be merged once, after all panels are taken in.
    bitvector marked(m_rows.size());
    auto const take = [&](Archive::ConstObjectPtr<Panel> const& panel) {
        if (!panel)
            return;
        std::size_t const id = panel->getObjectId();
        // The size is tested first because an id beyond the bit set must not be looked up in it.
        if (id >= m_panelSelection.size() || !m_panelSelection.test(id))
            return;
        for (std::size_t row = 0; row < m_rows.size(); ++row) {
            ParameterDatum& datum = m_rows[row];
            Parameter const* const parameter = type->parameter(datum.pid);
            if (!parameter)
                continue;
            QVariant const value = parameter->decode(panel->getRawParameterData(datum.pid, true));
            auto const held = datum.panelValues.find(unsigned(id));
            // Only a value that differs from the held one marks its row, so a panel that reports
            // the same again causes no repaint.
            if (held != datum.panelValues.end() && held->second != value) {
                held->second = value;
                marked.set(row);
            }
        }
    };
    for (auto const& panel : change.added)
        take(panel);
    for (auto const& entry : change.changed)
        take(entry.second);
    for (std::size_t row = marked.find_first(); row != bitvector::npos; row = marked.find_next(row))
        mergeValues(m_rows[row]);
    // Sent after merging, since a view may read the new text as soon as it gets the signal. Both
    // columns are included.
    Gorvik::forModelIndexes(this, marked, 0, 1, [this](QModelIndex const& first, QModelIndex const& last) {
        emit dataChanged(first, last);
    });
}

void ParameterModel::onConfiguredFixturesChange(ConfiguredFixtureChanges const&, ConfiguredFixtureChanges const&)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    unsigned int const kind = selection->selectedArrayId();
    // The configured state matters only while fixtures or panels are selected; for other kinds of
    // object the last answer is kept.
    if (kind != parameterModelFixtureArray && kind != parameterModelPanelArray)
        return;
    cacheFixturesConfigured();
    // The flag in effect is the one the rows were built with. When the new answer equals it, the
    // editable cells are already right and no rebuild is needed.
    if (m_fixturesConfigured == m_fixturesConfiguredInEffect)
        return;
    m_fixturesConfiguredInEffect = m_fixturesConfigured;
    // Forced, because the type and panels are usually unchanged here and only the editable flags
    // have to be worked out again.
    refresh(true);
}

void ParameterModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // A change of panels alone keeps the last answer, as the search depends on the selected
    // fixtures.
    if (deselected.contains(parameterModelFixtureArray) || selected.contains(parameterModelFixtureArray))
        cacheFixturesConfigured();
    // Must precede refresh, which reads this flag to decide what can be edited.
    m_fixturesConfiguredInEffect = m_fixturesConfigured;
    refresh(false);
}

void ParameterModel::retranslate()
{
    // Neither type nor panels change with the language, so without force the old texts would stay.
    refresh(true);
}

// Returns true when the edit was handed over or was not needed. The row keeps its old value until
// a panel change brings the new one.
bool ParameterModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 1 || index.row() < 0
        || index.row() >= int(m_rows.size()))
        return false;
    // Copies: the question below runs an event loop in which the rows and the
    // selection can be rebuilt.
    std::size_t const row = std::size_t(index.row());
    PID const pid = m_rows[row].pid;
    // Choosing the value that the panels already share sends nothing. While they differ the held
    // value is invalid, so a valid choice goes through even if it matches one of them.
    if (value == m_rows[row].value)
        return true;
    // Only switching the fans off needs the question; clearing the check writes at once.
    if (pid == parameterModelFanOff && value.canConvert<int>() && value.toInt() == int(Qt::Checked)) {
        FixTemplateKey const typeKey = m_typeKey;
        std::set<NodeAddress> const panels = m_panelAddresses;
        UserPrompts::Button const answer = UserPrompts::current().question(
            tr("Disable Fans"),
            tr("When turning off fans, ensure adequate cooling so that devices do not overheat. Are you sure you "
               "wish to turn off the fans?"),
            UserPrompts::Ok | UserPrompts::Cancel);
        if (answer != UserPrompts::Ok)
            return false;
        // The answer was given for this type's row and these panels; if the
        // table now shows something else, the edit no longer applies.
        if (m_typeKey != typeKey || row >= m_rows.size() || !(m_rows[row].pid == pid))
            return false;
        // Uses the copied panels, so the write goes to those selected when the question was asked,
        // even if the selection has moved since.
        return writeParameter(typeKey, panels, pid, value);
    }
    return writeParameter(m_typeKey, m_panelAddresses, pid, value);
}

// Looks the type up again by its key instead of keeping a pointer from refresh. The parameter's
// own definition encodes the value, the reverse of the decode in cacheValues. It returns false,
// with nothing sent, if the type, the parameter or the operations are missing.
bool ParameterModel::writeParameter(FixTemplateKey const& typeKey, std::set<NodeAddress> const& panels,
                                    PID const& pid, QVariant const& value) const
{
    FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(typeKey);
    if (!type)
        return false;
    Parameter const* const parameter = type->parameter(pid);
    PanelOperations* const operations = PanelOperations::get();
    if (!parameter || !operations)
        return false;
    operations->setPanelParameter(panels, pid, parameter->encode(value), true);
    return true;
}
