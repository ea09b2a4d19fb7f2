#pragma once

#include <QString>

#include <string>

namespace Solvenor {

struct FirmwareVersionRecord;

// The firmware a profile was made for as text: the first version's short
// form, a space, the second version's short form, " r" and the revision
// ("1.2 3.4 r56").
std::string formatFirmwareVersionPair(FirmwareVersionRecord const& record);
QString firmwareVersionPairText(FirmwareVersionRecord const& record);

} // namespace Solvenor
