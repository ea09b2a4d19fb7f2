#pragma once

#include <appengine/parts/panel_osd_controller.h>

#include <QObject>

#include <set>

class PanelParameterWriter;

// Drives the panels' on-screen display from the client: writes the display,
// page and font parameters to the selected panels, switches the display off
// on every panel or a given set, and offers the fifteen keyboard shortcuts.
// Its two flags are only the client's belief, read by the display widgets to
// draw their state; nothing is read back from the panels. Made once by the
// engine; GUI thread only.
class HalcytePanelOsdController : public QObject, public PanelOsdController
{
    Q_OBJECT

public:
    // Flags of writeOsdParams.
    enum OsdParam : unsigned int {
        PageControl = 1,
        LargeFonts = 2,
        Active = 4,
    };
    // Page-control values past the numbered pages.
    enum PageStep : unsigned int {
        NextPage = 251,
        PreviousPage = 252,
        NextSubpage = 253,
        PreviousSubpage = 254,
    };

    // The writer must outlive the controller.
    explicit HalcytePanelOsdController(PanelParameterWriter& writer, QObject* parent = nullptr);
    ~HalcytePanelOsdController() override;

    QList<QAction*> actions() const override;
    void setOsdDisabledOnAssociatedPanels(std::set<quint64> const& addresses) override;
    void setOsdDisabledOnAllPanels() override;

    bool isOsdActive() const { return m_osdActive; }
    bool isLargeFont() const { return m_largeFont; }
    // Takes the devices' reported display state, writing nothing (the
    // display control follows the device model with it).
    void setOsdActive(bool active) { m_osdActive = active; }

    void toggleOsdMode();
    // Writes the parameters that `flags` names, each the low byte of value,
    // to every selected panel in one batch, and asks for a repaint.
    void writeOsdParams(unsigned int flags, unsigned int value);
    void nextPage();
    void previousPage();
    void nextSubpage();
    void previousSubpage();
    // A numbered page, 0 to 8; any other value writes nothing, so that it
    // cannot pass for a page step.
    void setCurrentPage(int page);
    void toggleOsdFontSize();
    void setFontSize(bool large);
    void disableOsd(std::set<quint64> const& panels);

signals:
    void repaintOsdWidget();

private:
    void createActions();

    PanelParameterWriter& m_writer;
    bool m_osdActive = false;
    bool m_largeFont = false;
    QList<QAction*> m_actions;
};
