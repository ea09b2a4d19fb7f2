/*
 * Serves the LUT settings of the edit preset, and the data object they name, from a set of cached
 * members. refresh() copies the settings from the preset editor and looks up the object, while
 * onColourLutDataArrayChange() picks up new data for the same number. Edits take the other way:
 * strength and reset go to the preset editor, the switch and file loading run archive commands.
 * None of these writes the cached members itself, so value() answers with the old state until a
 * refresh has run. onProjectOpened() reads the first state and subscribes to the editor.
 */
#include "colour_lut_property_model.h"

#include "cube_file_parser.h"

#include <models/prompts/user_prompts.h>

#include <appengine/files/file_picker.h>
#include <models/presets/preset_editor.h>

#include <commands/archive_command.h>
#include <commands/colour/colour_lut_commands.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/colour_processing/colour_lut_data.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QIcon>

#include <memory>
#include <utility>

namespace {

// The reader's limits and vocabulary for the LUT stage's files.
CubeFileParser::Settings lutStageCubeSettings()
{
    CubeFileParser::Settings settings;
    settings.initialStatus = 0;
    settings.title = QString();
    settings.minimum1dSize = 2;
    settings.maximum1dSize = 65536;
    settings.minimum3dSize = 2;
    // A 3D size counts the points along one edge, so 256 allows 256 x 256 x 256 = 16777216
    // entries.
    settings.maximum3dSize = 256;
    settings.commentCharacter = QChar(35);
    settings.titleQuote = QChar(34);
    for (char const* keyword : {"TITLE", "DOMAIN_MIN", "DOMAIN_MAX", "LUT_1D_SIZE", "LUT_3D_SIZE"}) {
        QString const text = QString::fromLatin1(keyword);
        settings.keywords.push_back({text, int(text.size())});
    }
    return settings;
}

} // namespace

ColourLutPropertyModel::ColourLutPropertyModel(PresetEditor& editor, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_editor(editor)
    , m_enable(new ToggleControlAction(ToggleControlType::Slide, this))
    , m_reset(new QAction(QIcon(QStringLiteral(":/icons/reset_to_defaults_16x16.png")), QString(), this))
    , m_browse(new QAction(this))
    , m_chooseFile(&FilePicker::browseForLutFile)
    // The prompts open over the window they choose, the one passed in.
    , m_reportFailure([](QWidget*, QString const& title, QString const& text) {
        UserPrompts::current().critical(title, text);
    })
{
    m_enable->setObjectName(QStringLiteral("3DLutToggle"));
    connect(m_enable, &QAction::toggled, this, &ColourLutPropertyModel::setEnabled);
    connect(m_reset, &QAction::triggered, this, &ColourLutPropertyModel::resetToDefaults);
    connect(m_browse, &QAction::triggered, this, &ColourLutPropertyModel::browseForFile);
    retranslate();
    // No data is cached yet, so this leaves the switch disabled and unchecked until a refresh
    // finds a table.
    refreshActions();
}

ColourLutPropertyModel::~ColourLutPropertyModel()
{
    // The listener captures this, so it must not outlive the model, even when the project was
    // never closed.
    m_editor.removeChangeListeners(this);
}

QString ColourLutPropertyModel::name() const
{
    return tr("3D LUT");
}

bool ColourLutPropertyModel::isEnabled() const
{
    return m_hasData && m_lut.enabled;
}

QVariant ColourLutPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case NameProperty:
        return m_name;
    case TitleProperty:
        return m_title;
    case SourceProperty:
        if (m_source == ColourLutData::File)
            return tr("File");
        if (m_source == ColourLutData::Network)
            return tr("IP");
        return QVariant();
    case DataIdProperty:
        return uint(m_lut.lutDataNumber);
    case StrengthProperty:
        return int(m_lut.strength);
    case ActiveProperty:
        return isEnabled();
    default:
        return QVariant();
    }
}

bool ColourLutPropertyModel::setValue(int propertyId, QVariant const& value)
{
    if (propertyId != StrengthProperty)
        return false;
    // True only says that the editor was handed the value; m_lut keeps the old strength until
    // refresh() runs.
    m_editor.setColourLutStrength(qint16(value.toInt()));
    return true;
}

AbstractPropertyModel::Flags ColourLutPropertyModel::flags(int propertyId) const
{
    // An empty title is not shown, which is why each title update also signals a flags change.
    if (propertyId == TitleProperty && m_title.isEmpty())
        return Editable;
    return Editable | Visible;
}

QAction* ColourLutPropertyModel::action(int actionId) const
{
    switch (actionId) {
    case EnableAction:
        return m_enable;
    case ResetAction:
        return m_reset;
    case BrowseAction:
        return m_browse;
    default:
        return nullptr;
    }
}

void ColourLutPropertyModel::retranslate()
{
    m_enable->setText(tr("3D LUT"));
    m_enable->setToolTip(tr("Enable 3D LUT"));
    m_reset->setText(tr("Reset To Defaults"));
    m_reset->setToolTip(tr("Reset the 3D LUT settings to defaults"));
    m_reset->setStatusTip(tr("Reset the 3D LUT settings to defaults"));
    m_browse->setText(tr("Browse"));
    // The source is the one value made of translated text, so it has to be read again after a
    // language change.
    emitValueChanged(SourceProperty);
}

void ColourLutPropertyModel::setFileChooser(FileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

void ColourLutPropertyModel::setFailureReport(FailureReport report)
{
    m_reportFailure = std::move(report);
}

void ColourLutPropertyModel::onProjectOpened()
{
    refresh();
    // Removing first leaves one listener when projects are opened twice without a close, so a
    // change does not refresh twice.
    m_editor.removeChangeListeners(this);
    m_editor.addChangeListener(this, [this](PresetEditor::ChangeFlags flags) {
        if (flags & PresetEditor::ColourLutChange)
            refresh();
    });
}

void ColourLutPropertyModel::onProjectClosed()
{
    m_editor.removeChangeListeners(this);
}

void ColourLutPropertyModel::onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData> const& change)
{
    // The settings may name a number whose object arrives later, or whose object is replaced while
    // the number stays. The preset's settings are the same in both cases, so the array change has
    // to trigger the update. Null entries are skipped.
    for (Archive::ConstObjectPtr<ColourLutData> const& added : change.added) {
        if (added && added->getObjectId() == m_lut.lutDataNumber) {
            refreshLutData(*added);
            break;
        }
    }
    for (auto const& changed : change.changed) {
        if (changed.second && changed.second->getObjectId() == m_lut.lutDataNumber) {
            refreshLutData(*changed.second);
            break;
        }
    }
}

void ColourLutPropertyModel::refreshLutData(ColourLutData const& data)
{
    m_name = data.fileName;
    m_title = data.title;
    m_source = data.source();
    // An object with an empty table counts as no data, which keeps isEnabled() false and the
    // switch disabled.
    m_hasData = data.size() != 0;
    for (int id : {NameProperty, TitleProperty, SourceProperty, DataIdProperty, ActiveProperty})
        emitValueChanged(id);
    emitFlagsChanged(TitleProperty);
    refreshActions();
}

void ColourLutPropertyModel::clearLutData()
{
    m_name.clear();
    m_title.clear();
    m_source = ColourLutData::NoTable;
    // ActiveProperty and the switch are left to refresh(), the caller, which compares and updates
    // them afterwards.
    m_hasData = false;
    for (int id : {NameProperty, TitleProperty, SourceProperty})
        emitValueChanged(id);
    emitFlagsChanged(TitleProperty);
}

void ColourLutPropertyModel::refreshActions()
{
    m_enable->setEnabled(m_hasData);
    // Showing the state must not run the switch's command.
    bool const blocked = m_enable->blockSignals(true);
    m_enable->setChecked(isEnabled());
    // Putting back the earlier state, not plain false, keeps a block that a caller had set.
    m_enable->blockSignals(blocked);
}

void ColourLutPropertyModel::refresh()
{
    // The old values are taken before m_lut is overwritten, because isEnabled() reads both m_lut
    // and m_hasData.
    quint32 const oldId = m_lut.lutDataNumber;
    bool const wasEnabled = isEnabled();
    quint16 const oldStrength = m_lut.strength;
    ColourPreset const* const colour = m_editor.getEditColourPreset();
    m_lut = colour ? colour->colourLut : ColourLut();
    if (m_lut.lutDataNumber != oldId)
        emitValueChanged(DataIdProperty);
    Archive::ConstObjectPtr<ColourLutData> const data(
        Archive::get(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, m_lut.lutDataNumber, Archive::CurrentDatabase));
    if (data)
        refreshLutData(*data);
    else
        clearLutData();
    if (m_lut.strength != oldStrength)
        emitValueChanged(StrengthProperty);
    // This covers the path through clearLutData(), which does not signal ActiveProperty: a
    // switched-on LUT whose object has gone turns from true to false here.
    if (isEnabled() != wasEnabled)
        emitValueChanged(ActiveProperty);
    refreshActions();
}

void ColourLutPropertyModel::setEnabled(bool enabled)
{
    ArchiveCommand::execute(std::make_unique<SetColourLutEnabledCommand>(enabled));
}

void ColourLutPropertyModel::resetToDefaults()
{
    m_editor.resetColourLutToDefaults();
}

void ColourLutPropertyModel::browseForFile()
{
    std::unique_ptr<CubeFileParser> parser = CubeFileParser::create();
    if (!parser) {
        qWarning() << "ColourLutPropertyModel: no cube file reader is installed; no LUT loaded";
        return;
    }
    // The chooser may fill this guard; it is held until the file has been parsed, and released
    // last.
    boost::shared_ptr<MountGuard> mountGuard;
    // An empty chooser counts as cancelled, since calling an empty std::function would throw.
    QString const path = m_chooseFile ? m_chooseFile(UserPrompts::current().dialogParent(), &mountGuard) : QString();
    if (path.isEmpty())
        return;
    parser->setSettings(lutStageCubeSettings());
    Archive::ConstObjectPtr<ColourLutData> const data = parser->parse(path);
    // The two-argument arg() in the failure text fills both places in one pass, so a path
    // containing %2 is not altered by the reason.
    if (data) {
        ArchiveCommand::execute(std::make_unique<ReplaceColourLutDataCommand>(0u, data));
    } else if (m_reportFailure) {
        // The loaded LUT stays: a file that cannot be read replaces nothing.
        m_reportFailure(UserPrompts::current().dialogParent(), tr("Load 3D LUT"),
                        tr("The LUT file \"%1\" could not be loaded.\n\n%2")
                            .arg(QDir::toNativeSeparators(path), parser->failure()));
    }
    mountGuard.reset();
}
