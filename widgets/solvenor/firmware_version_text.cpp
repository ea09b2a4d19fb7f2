/*
 * Builds the version text once as a standard string and converts it for Qt, so that both functions
 * give the same wording.
 */
#include "firmware_version_text.h"

#include <halcyte_objects/solvenor/common_metadata.h>

namespace Solvenor {

std::string formatFirmwareVersionPair(FirmwareVersionRecord const& record)
{
    return record.first.toStdString(false) + ' ' + record.second.toStdString(false) + " r"
           + std::to_string(record.revision);
}

QString firmwareVersionPairText(FirmwareVersionRecord const& record)
{
    return QString::fromStdString(formatFirmwareVersionPair(record));
}

} // namespace Solvenor
