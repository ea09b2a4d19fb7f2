#pragma once

class QString;

// The proposed name of an export file: the pattern's %1 becomes the complete
// base name of the open project's file (empty when none is known), %2 the
// local date and time as "ddd MMM dd hh.mm.ss yyyy" with English day and
// month names whatever the locale.
QString exportFileName(QString const& pattern);
