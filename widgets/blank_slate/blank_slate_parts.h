#pragma once

#include <QString>

#include <functional>

class LogFilterModel;
class QAbstractItemDelegate;
class QObject;
class QWidget;

// The pieces of the start page that other parts of the program supply: the
// processor-connect page and the connected processor's serial (processor
// connection), the log view (widget kit, over the engine's log) and the
// drawing of the processor's project list (widget kit). Each is filled once
// at start-up, before the start page is built; an empty slot leaves its
// piece out (an empty page, the list's plain drawing, no serial). GUI thread
// only.
struct BlankSlateParts
{
    // The page shown in the remote client while no processor is connected,
    // with the application object as its connect delegate.
    std::function<QWidget*(QWidget* parent)> processorConnectPage;
    // The serial number of the connected processor.
    std::function<QString()> connectedProcessorSerial;
    // The table of the engine's filtered log.
    std::function<QWidget*(LogFilterModel& model, QWidget* parent)> logView;
    // The item delegate of the processor's project list.
    std::function<QAbstractItemDelegate*(QObject* parent)> projectFileDelegate;

    // The process's slots.
    static BlankSlateParts& get();
};
