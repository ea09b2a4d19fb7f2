#pragma once

#include <widgets/main_window/pages/file_transfer_page.h>

#include <QPixmap>

class FileTransferProgressHandler;
class HalcyteProgressWidget;
class QLabel;

// The page that shows a file transfer with the processor: a picture of its
// direction, the transfer's text and its progress, with Cancel cancelling
// the main window's transfer handler. GUI thread only.
class FileTransferWidget : public FileTransferPage
{
    Q_OBJECT
public:
    FileTransferWidget(FileTransferProgressHandler* handler, QWidget* parent = nullptr);
    ~FileTransferWidget() override;

    void setProgress(unsigned long value, unsigned long maximum) override;
    void setText(QString const& text) override;
    // The importing picture while the client sends, the exporting one while
    // the processor sends (it exports to the client).
    QPixmap const* pixmap() const;
    bool importing() const { return m_importing; }

    HalcyteProgressWidget* progressWidget() const { return m_progress; }

private:
    QPixmap m_importingPixmap;
    QPixmap m_exportingPixmap;
    FileTransferProgressHandler* m_handler;
    bool m_importing = false;
    HalcyteProgressWidget* m_progress = nullptr;
    QLabel* m_picture = nullptr;
};
