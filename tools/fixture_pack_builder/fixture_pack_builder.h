#pragma once

#include <QString>

// Makes a fixture pack bundle from the readable sources of a pack: a folder
// holding "manifest.xml" (the pack's identity and description; its file and
// fixture lists are made here), "manufacturers.xml" and one fixture template
// document per fixture type ("*.qfd", any name). Each template is read with
// the program's own template reader, listed in the manifest under its key and
// stored under the name the pack folder reader looks for; the pack is written
// with the program's own pack writer and the bundle is then read back whole
// (header, archive, manifest and every template) before it counts as made.
// Runs at build time, on one thread.
class FixturePackBuilder
{
public:
    // Writes the bundle at bundlePath (replacing it). False with a message
    // naming the file and the cause when a source cannot be read, two
    // templates share a key, or the bundle does not read back; no bundle is
    // left behind then.
    static bool build(QString const& sourceFolder, QString const& bundlePath, QString& error);
};
