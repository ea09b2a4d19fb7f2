#pragma once

// Fails the running test when a read that waits for a reader is asked on
// the window's thread (the test's main thread) while it lives: the window
// would stop drawing, with no Cancel (WindowThreadReads). Header only.

#include <gorvik_core/window_thread_reads.h>

#include <gtest/gtest.h>

class WindowThreadReadGuard
{
public:
    WindowThreadReadGuard() { WindowThreadReads::setWatcher(&failed); }
    ~WindowThreadReadGuard() { WindowThreadReads::setWatcher(nullptr); }
    WindowThreadReadGuard(WindowThreadReadGuard const&) = delete;
    WindowThreadReadGuard& operator=(WindowThreadReadGuard const&) = delete;

private:
    static void failed(char const* read)
    {
        ADD_FAILURE() << "the window's thread waited for a reader to read " << read;
    }
};
