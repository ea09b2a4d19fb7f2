#pragma once

// The window's thread (the application's main thread) never waits for a
// reader: the window would stop drawing, with no Cancel to end the wait. A
// read that waits for one (readBoundedImage, a reading process's start and
// each of its answers) calls check() as it starts, which tells the watcher
// installed when it is called on the window's thread. The tests install a
// watcher that fails the test; the program installs none, and the read
// goes on where it is asked. Any thread.
class WindowThreadReads
{
public:
    // read: what is read, as a plain literal ("an image").
    using Watcher = void (*)(char const* read);

    // Installs watcher (null removes it).
    static void setWatcher(Watcher watcher);
    static void check(char const* read);
};
