/*
 * Makes one shortcut per preset on the widget's window and turns a key press into an archive
 * command. A press goes through apply, which asks the factory for the command and hands it to
 * ArchiveCommand::execute. Preset numbers start at 1, so the key characters and m_shortcuts are
 * both indexed by the number less one.
 */
#include "preset_hot_keys.h"

#include <commands/archive_command.h>

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

// The key of preset n is the character at position n - 1.
constexpr char kPresetHotKeyCharacters[] = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

} // namespace

PresetHotKeys::PresetHotKeys(CommandFactory factory, QWidget* widget)
    : QObject(widget)
    , m_factory(std::move(factory))
{
    // Has to be true here: the shortcuts are created enabled, and the call at the end would
    // otherwise return early and leave them so.
    m_enabled = true;
    for (unsigned int i = 0; i < Count; ++i) {
        QKeySequence const keys(QStringLiteral("Ctrl+Alt+Shift+") + QLatin1Char(kPresetHotKeyCharacters[i]),
                                QKeySequence::PortableText);
        auto* const shortcut = new QShortcut(keys, widget, nullptr, nullptr, Qt::WindowShortcut);
        unsigned int const presetNumber = i + 1;
        connect(shortcut, &QShortcut::activated, shortcut, [this, presetNumber] { apply(presetNumber); });
        m_shortcuts[i] = shortcut;
    }
    setEnabled(false);
}

PresetHotKeys::~PresetHotKeys() = default;

void PresetHotKeys::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    for (QShortcut* shortcut : m_shortcuts)
        shortcut->setEnabled(enabled);
}

QString PresetHotKeys::getHotKeyForPresetNumber(unsigned int presetNumber)
{
    if (presetNumber < 1 || presetNumber > Count)
        return QString();
    // Preset 1 gives 1, preset 10 gives 0, preset 11 gives A and preset 36 gives Z.
    return QString(QLatin1Char(kPresetHotKeyCharacters[presetNumber - 1]));
}

QShortcut* PresetHotKeys::shortcut(unsigned int presetNumber) const
{
    if (presetNumber < 1 || presetNumber > Count)
        return nullptr;
    return m_shortcuts[presetNumber - 1];
}

void PresetHotKeys::apply(unsigned int presetNumber) const
{
    if (!m_factory)
        return;
    std::unique_ptr<ArchiveCommand> command = m_factory(static_cast<double>(presetNumber));
    if (!command)
        return;
    // A command the runner refuses is deleted inside execute.
    ArchiveCommand::execute(std::move(command));
}
