#pragma once

#include <QByteArray>
#include <QString>

class ProcessorStatus;
class QDateTime;

// Hands a processor's status to support: the status record as an XML file,
// or a zip archive in the temporary folder holding a diagnostics text and
// the status XML, or, for a connected processor, a request that the
// processor prepare the data itself (it answers later with a file). Static
// operations only; GUI thread.
class ProcessorStatusExporter
{
public:
    ProcessorStatusExporter() = delete;

    // The text of the diagnostics entry: this program cannot read the
    // processor's kernel debug data.
    static QByteArray const& debugfsText();

    // Sends the status export request to the connected peer. False when there
    // are no processor communications or the send failed.
    static bool exportProcessorStatusFromRemote();

    // Writes the record as XML over the file at the path. Nothing for a null
    // path (a cancelled save dialog) or record; false when nothing was written.
    static bool exportProcessorStatus(ProcessorStatus const* status, QString const& path);

    // Builds, in the system temporary folder, the archive
    // <serial>_processor_status_<yyyy-MM-dd_hh-mm-ss>.zip holding
    // <serial>_debugfs.txt then <serial>_state.xml, and returns its full path;
    // the caller removes it. The serial number is cleaned of characters that
    // could leave the folder. A null string when there is no record or the
    // archive could not be written (nothing is left behind then).
    static QString createProcessorStatusFile(ProcessorStatus const* status);
    // The same, stamped with the given local time.
    static QString createProcessorStatusFile(ProcessorStatus const* status, QDateTime const& now);

    // Copies the temporary file over the destination (unless the destination
    // is a null string: the save was cancelled) and then removes the
    // temporary file in every case, except when both name the same file.
    // False when a destination was given and the copy failed.
    static bool saveProcessorStatusFile(QString const& temporaryPath, QString const& destinationPath);

    // The file-name prefix of the record's serial number, cleaned.
    static QString cleanSerialNumber(ProcessorStatus const& status);
};
