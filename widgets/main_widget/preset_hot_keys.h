#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class ArchiveCommand;
class QShortcut;
class QWidget;

// The thirty-six keys that apply presets 1 to 36 at once: Ctrl+Alt+Shift with
// 1 to 9, 0 and A to Z, in that order, on the window of the widget they are
// made for. The main widget enables them while a project is open and no
// editing task is active. GUI thread only.
class PresetHotKeys : public QObject
{
    Q_OBJECT

public:
    // Makes the command that applies a preset; may make nothing.
    using CommandFactory = std::function<std::unique_ptr<ArchiveCommand>(double presetNumber)>;

    static constexpr unsigned int Count = 36;

    // The keys start disabled. Without a factory a key applies nothing.
    PresetHotKeys(CommandFactory factory, QWidget* widget);
    ~PresetHotKeys() override;

    bool isEnabled() const { return m_enabled; }
    // Enables or disables every key; the same value changes nothing.
    void setEnabled(bool enabled);

    // The key character of presets 1 to 36; empty for any other number.
    static QString getHotKeyForPresetNumber(unsigned int presetNumber);

    // The key of a preset (1 to 36), null for any other number.
    QShortcut* shortcut(unsigned int presetNumber) const;

private:
    void apply(unsigned int presetNumber) const;

    CommandFactory m_factory;
    std::array<QShortcut*, Count> m_shortcuts{};
    bool m_enabled = true;
};
