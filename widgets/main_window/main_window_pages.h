#pragma once

#include <functional>

class FileTransferPage;
class FileTransferProgressHandler;
class HalcyteAppEngine;
class InitialisationErrorPage;
class KeyboardModifierMonitor;
class QWidget;
class RemoteWaitingPage;
class SettingsPage;

// The main window's pages that other parts of the program supply, each made
// with the page stack as parent. Filled once at start-up, before the window
// is built; an empty slot leaves its page out, and whatever would show it
// does nothing. The remote pages are made in the remote client only. GUI
// thread only.
struct MainWindowPages
{
    std::function<SettingsPage*(HalcyteAppEngine& engine, KeyboardModifierMonitor& monitor, QWidget* parent)>
        settings;
    std::function<InitialisationErrorPage*(QWidget* parent)> initialisationError;
    std::function<RemoteWaitingPage*(QWidget* parent)> remoteWaiting;
    std::function<FileTransferPage*(FileTransferProgressHandler& handler, QWidget* parent)> fileTransfer;

    // The process's slots.
    static MainWindowPages& get();
};
