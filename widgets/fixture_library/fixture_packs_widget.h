#pragma once

#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/translation/translatable_widget.h>
#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <QWidget>

#include <optional>
#include <vector>

class FixtureLibrary;
class QAction;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTreeView;

// The fixture packs of the library in priority order, the content of the
// one selected pack beside them, and the actions that add, remove, export,
// move and restore packs. Every change goes through the library's own
// operations, so the page serves a library on disk and a processor's alike.
// GUI thread only.
class FixturePacksWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit FixturePacksWidget(FixtureLibrary& library, QWidget* parent = nullptr);
    ~FixturePacksWidget() override;

    // The Add road: a file chooser, the bundle's header read, the question
    // about other issues of the pack, then the library's import, whose
    // failure is told in one error box with its reasons. An import into the
    // offline editor's library runs under the window's busy display with
    // its Cancel (WindowWork::runHere), and one cancelled ends without a
    // word; handler then goes unused. The id of the
    // added pack; none when the user cancelled or the import failed. Also
    // what the empty-library offer runs, without the page.
    static std::optional<FixturePackId> importPackFromChooser(QWidget* parent, FixtureLibrary& library,
                                                              ProgressHandler& handler);

    // Null returns to the page's own silent handler.
    void setProgressHandler(ProgressHandler* handler);

    QTreeView* packsView() const { return m_addedPacksView; }
    QTreeView* contentView() const { return m_singlePackView; }
    QStackedWidget* stack() const { return m_stackedWidget; }
    QLabel* noPackLabel() const { return m_noPackLabel; }
    QAction* addAction() const { return m_add; }
    QAction* removeAction() const { return m_remove; }
    QAction* exportAction() const { return m_export; }
    QAction* moveUpAction() const { return m_moveUp; }
    QAction* moveDownAction() const { return m_moveDown; }
    QAction* restoreDefaultsAction() const { return m_restoreDefaults; }

    void movePack(int from, int to);
    void selectPack(QModelIndex const& index);
    Q_INVOKABLE void afterPackAdded(uint packId);

public slots:
    void addPack();
    void removePacks();
    void exportPack();
    void movePackUp();
    void movePackDown();
    void restoreDefaults();
    void selectDefaultPack();
    void onSelectionChanged();
    void reorderPacks(std::vector<FixturePackId> const& order, FixturePackId const& packToSelect);

protected:
    void retranslate() override;

private:
    void selectRow(int row);

    FixtureLibrary& m_library;
    ProgressHandler m_ownHandler;
    ProgressHandler* m_handler;
    QSplitter* m_splitter;
    QTreeView* m_addedPacksView;
    QStackedWidget* m_stackedWidget;
    QWidget* m_packPage;
    QTreeView* m_singlePackView;
    QWidget* m_emptyPage;
    QLabel* m_noPackLabel;
    QAction* m_add;
    QAction* m_remove;
    QAction* m_export;
    QAction* m_moveUp;
    QAction* m_moveDown;
    QAction* m_restoreDefaults;
};
