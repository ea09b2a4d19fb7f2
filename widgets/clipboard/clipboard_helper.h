#pragma once

#include <QObject>

class QAction;

// Owns the Copy and Paste actions (published as HalcyteActions::copy and
// HalcyteActions::paste, both disabled at first) and carries the slots they
// trigger, with the one that follows the system clipboard. Made and deleted
// by Clipboard::initialise and Clipboard::cleanup; GUI thread only.
class ClipboardHelper : public QObject
{
    Q_OBJECT

public:
    ClipboardHelper();
    ~ClipboardHelper() override;

    QAction* copyAction() const { return m_copy; }
    QAction* pasteAction() const { return m_paste; }

    void retranslate();

    // Whether the system clipboard holds data of the format; false when it
    // holds no data at all.
    static bool hasData(char const* mimeType);
    // Whether it holds fixtures or groups.
    static bool pasteAvailable();

public slots:
    // The selected fixtures (or panels) or groups, under one format.
    void copyToClipboard();
    // The clipboard's fixtures or groups onto the current layer, one step on
    // from the last paste, or centred where a context menu was opened.
    void pasteFromClipboard();
    // Drops the cached content and re-evaluates Paste.
    void handleClipboardChange();

private:
    QAction* m_copy;
    QAction* m_paste;
};
