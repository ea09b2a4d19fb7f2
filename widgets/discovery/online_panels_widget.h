#pragma once

#include <widgets/main_widget/parts/main_widget_panel.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

#include <memory>

class PanelFilterModel;
class QAction;
class QIODevice;
class QTableView;

// The remote client's page of every device the processor discovered, one
// row each, in a sortable table whose columns the user moves, resizes and
// hides; the layout is kept under "Geometry/OnlinePanels". It filters to
// all, used or unused devices, exports the shown rows and columns as CSV,
// resets the devices' network receive-error counters, and creates the
// process-wide device actions whose behaviour the device property model
// supplies. Made once by the main widget; GUI thread only.
class OnlinePanelsWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public MainWidgetPanel
{
    Q_OBJECT

public:
    static constexpr int columnCount = 23;
    static char const* const geometryKey;
    static char const* const exportFolderKey;

    explicit OnlinePanelsWidget(QWidget* parent = nullptr);
    ~OnlinePanelsWidget() override;

    // MainWidgetPanel.
    QWidget* widget() override { return this; }
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;
    void onProjectOpened() override;
    void onProjectClosed() override;

    void retranslate() override;

    // The default width of a column in pixels, and whether it is shown.
    static int defaultColumnWidth(int column);
    static bool defaultColumnShown(int column);

    // Writes the bound model's shown columns as CSV to the open device;
    // false when there is no model or the writing failed.
    bool writeExport(QIODevice& device) const;

    QTableView* view() const { return m_view; }
    PanelFilterModel* model() const { return m_model; }
    QAction* resetColumnsAction() const { return m_resetColumnsAction; }
    QAction* resetSelectedAction() const { return m_resetSelectedAction; }
    QAction* resetAllAction() const { return m_resetAllAction; }

public slots:
    void saveColumns();
    void restoreColumns();
    void resetColumns();
    void resetSelectedPanelReceiveErrorCounters();
    void resetAllPanelReceiveErrorCounters();
    void exportPanels();

private:
    void createActions();

    QAction* m_resetColumnsAction = nullptr;
    QAction* m_resetSelectedAction = nullptr;
    QAction* m_resetAllAction = nullptr;
    QTableView* m_view = nullptr;
    PanelFilterModel* m_model = nullptr;
    bool m_restoring = false;
};
