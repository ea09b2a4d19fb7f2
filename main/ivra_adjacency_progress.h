#pragma once

#include <QDialog>

#include <functional>

// The modal dialog that follows the processor's work on the fixture
// adjacencies before the on-screen adjustment mode is entered; accepted
// when the user confirms. The dialog itself belongs to the adjustment
// editor, which installs a factory for it; without one the mode is entered
// without waiting. GUI thread only.
class IvraAdjacencyProgress : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    ~IvraAdjacencyProgress() override;

    // Reads the current progress and starts following it.
    virtual void initialise() = 0;

    using Factory = std::function<IvraAdjacencyProgress*(QWidget* parent)>;
    // Replaces the installed factory (an empty one removes it).
    static void setFactory(Factory factory);
    // A new dialog owned by the caller; null without a factory.
    static IvraAdjacencyProgress* create(QWidget* parent);
};
