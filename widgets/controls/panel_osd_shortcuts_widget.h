#pragma once

#include "panel_osd_shortcuts_widget_form.h"

#include <gorvik_widgets/popovers/popover_pointer.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

class QRect;
class QSignalMapper;

// The on-screen display's pages and font sizes with their keyboard
// shortcuts, shown in a popover by the on-screen display remote. Each entry
// is also a button that selects its page or font size on the panels through
// the application's controller, as the shortcut would; selecting a font size
// always sets it, never toggles. The shortcuts themselves belong to the
// controller's actions; this list only names them. GUI thread only.
class PanelOsdShortcutsWidget : public TranslatableWidget<QWidget, Ui::PanelOsdShortcutsWidget>
{
    Q_OBJECT

public:
    explicit PanelOsdShortcutsWidget(QWidget* parent = nullptr);
    ~PanelOsdShortcutsWidget() override;

    // Shows widget in a popover at rect of anchor, on the edge given.
    static PopoverPointer show(QWidget* widget, QWidget* anchor, QRect const& rect, Qt::Edge edge);

public slots:
    // The command of a key character: "0" to "8" a page, "-" and "=" the
    // small and the large font.
    void handleButtonClicked(int key);

protected:
    void retranslate() override;

private:
    QSignalMapper* m_mapper = nullptr;
};
