#pragma once

#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/translation/translatable_widget.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QWidget>

#include <set>

class FixtureLibrary;
class FixtureLibraryFilterModel;
class QComboBox;
class QLabel;
class QTreeView;

// The fixture library as a tree of manufacturers and their types, with the
// choice of the source pack of the selected types (or the pack priority
// order) below it. Every change goes to the library, whose own signals
// refresh the tree; collapsed manufacturers stay collapsed across resets.
// GUI thread only.
class FixtureLibraryWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // handler may be null: the page's own silent handler is used.
    FixtureLibraryWidget(FixtureLibrary& library, QWidget* parent = nullptr, ProgressHandler* handler = nullptr);
    ~FixtureLibraryWidget() override;

    QTreeView* tree() const { return m_tree; }
    QComboBox* packsCombo() const { return m_packsCombo; }
    FixtureLibraryFilterModel* filterModel() const { return m_filter; }

public slots:
    void setUnusedTypesHidden(bool hidden);
    void refreshFirmwareList();
    void setCurrentFirmwareVersion(int index);
    void onEndResetModel();
    void onCollapsed(QModelIndex const& index);
    void onExpanded(QModelIndex const& index);

protected:
    void retranslate() override;

private:
    FixtureLibrary& m_library;
    std::set<FixTemplateKey> m_selectedKeys;
    FixtureLibraryFilterModel* m_filter;
    std::set<quint16> m_collapsedManufacturers;
    ProgressHandler m_ownHandler;
    ProgressHandler* m_handler;
    QTreeView* m_tree;
    QLabel* m_label;
    QComboBox* m_packsCombo;
};
