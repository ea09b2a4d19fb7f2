#pragma once

#include "preset_buttons_widget.h"

#include <widgets/main_widget/parts/preset_directory_widget.h>

#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/preset/preset_directory.h>

#include <archive/object_ptr.h>

#include <QPixmap>
#include <QPointer>

#include <utility>
#include <vector>

class IdChangeSet;
class KeyboardModifierMonitor;
class PresetEditor;
class PresetHotKeys;
class QTextEdit;
class SelectionManager;
class StateMachine;

// The preset page's grid: one tile per stored preset in ascending number,
// with its number, name, kind icons and active light; a click selects, a
// double click applies. While the machine records a preset it shows the 128
// numbered slots instead, with the kinds a recording would store on the
// hovered slot, and a click records the edit preset into the slot. It also
// renames a preset in place and offers Rename, Delete and Delete all. Made by
// the main widget, which owns it through the scroll area it sits in; the
// machine, editor, hot keys and monitor must outlive it. GUI thread only.
class HalcytePresetDirectoryWidget : public PresetButtonsWidget, public PresetDirectoryWidget
{
    Q_OBJECT

public:
    // The highest number the grid gives a tile.
    static constexpr int maximumNumber = 128;

    HalcytePresetDirectoryWidget(StateMachine& machine, PresetEditor& editor, PresetHotKeys& hotKeys,
                                 KeyboardModifierMonitor& monitor, QWidget* parent);
    ~HalcytePresetDirectoryWidget() override;

    QWidget* widget() override { return this; }
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) override;
    void onProjectOpened() override;
    void onProjectClosed() override;
    void onPresetArrayChange(Archive::ArrayChangeSignal const& signal) override;

    // Switches the record layout, as entering or leaving the record state does.
    void setEditing(bool editing);
    bool isRecordLayout() const { return m_recordLayout; }

    // The top-left corner of the tile showing the number; (0, 0) for none.
    QPoint numberToPos(double number) const;
    // Whether the preset of the number may be applied; true when there is none.
    bool isEnabled(double number) const;
    bool isSelected(double number) const;

    // The in-place name editor; null before the first rename.
    QTextEdit* nameEditor() const { return m_nameEditor; }
    double renamingNumber() const { return m_renamingNumber; }
    void startRename(double number);
    void endRename();

    // The name area of the tile at (x, y).
    QRectF getNameRect(int x, int y) const;
    // The number text of a tile: its hot key while Control, Alt and Shift
    // alone are held and the keys are on, else its whole number.
    QString numberText(double number) const;

protected:
    void drawPresetBase(double number, bool selected, QPainter& painter, int x, int y) override;
    int getVisibleCount() const override;
    void handlePress(double number, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                     unsigned int clickCount) override;
    void handleRelease(double number, Qt::KeyboardModifiers modifiers) override;
    double indexToNumber(unsigned int index) const override;

    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Position = PresetDirectory::const_iterator;

    void enteredRecordPresetState();
    void exitedRecordPresetState();
    void followSelection();
    void refreshCachedData();
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void updateKindMask();
    // The directory's position of the number, or its end.
    Position find(double number) const;
    bool hasPresets() const;
    void drawPreset(Position const& position, int x, int y, QPainter& painter);
    void drawPresetKinds(Preset::Kinds kinds, int x, int y, bool faded, QPainter& painter);
    void drawPresetActive(double number, int x, int y, QPainter& painter);
    void deleteAll();

    StateMachine& m_machine;
    PresetEditor& m_editor;
    PresetHotKeys& m_hotKeys;
    KeyboardModifierMonitor& m_monitor;
    QPointer<SelectionManager> m_followedSelection;

    Archive::ConstObjectPtr<PresetDirectory> m_directory;
    bool m_recordLayout = false;
    QTextEdit* m_nameEditor = nullptr;
    double m_renamingNumber = 0;
    bool m_nameChanged = false;
    QPixmap m_disabledTile;
    QPixmap m_indicatorOff;
    QPixmap m_indicatorOn;
    std::vector<std::pair<Preset::Kind, QPixmap>> m_kindIcons;
};
