#pragma once

#include <QWidget>

// The page that shows a long file transfer to or from the processor; the
// remote client implements it on the main window's transfer handler. GUI
// thread only.
class FileTransferPage : public QWidget
{
public:
    using QWidget::QWidget;
    ~FileTransferPage() override = default;

    virtual void setProgress(unsigned long done, unsigned long total) = 0;
    virtual void setText(QString const& text) = 0;
};
