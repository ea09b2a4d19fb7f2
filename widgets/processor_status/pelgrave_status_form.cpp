/*
 * Holds the content of one status form as data instead of code: titled groups, each with rows that
 * give a caption, an object name, a short text, a number and a value kind. statusTable() builds
 * the table once and hands out a reference to it. The lists after the groups refer back to rows by
 * the same numbers and names, so rows and lists have to be changed together.
 */
#include "pelgrave_status_form.h"

#include <QtGlobal>

namespace Ui {

// The table is a function-local static: the first call constructs it, and later calls return the
// same const object, so callers can hold the reference instead of copying. Captions are stored
// untranslated, because QT_TRANSLATE_NOOP only marks them for lupdate and yields the source text.
// Whoever shows them has to look the translation up under the context PelgraveStatusWidget, which
// is also the table's first entry.
StatusFormTable const& PelgraveStatusWidget::statusTable()
{
    using K = StatusValueKind;
    // Entries are positional, so their order within a row matters. Example of the links: the
    // second fan's speed row carries 46, and 46 stands in both plain number lists. Storage rows
    // carry a second number at the end, 21 with 20 and 23 with 22, and only 21 and 23 recur in the
    // lists. The last list is the first one's six numbers plus 84, 85 and 86, the three that have
    // label and display names between the lists; port 1's 83 is in none. Captions such as Fan
    // Status repeat, so the object names tell rows apart.
    static StatusFormTable const table{
        "PelgraveStatusWidget",
        {
        {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Firmware"), 0,
         {
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Firmware Version"), "firmwareVersionDisplay", "0.0.0", 0, K::FirmwareVersion},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Bootloader Version"), "bootloaderVersionDisplay", "0.0.0", 2, K::TwoPartVersion},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "FPGA Version"), "fpgaVersionDisplay", "0.0", 5, K::TextOrDash},
         }},
        {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Hardware"), 0,
         {
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Product Type"), "productTypeDisplay", "-", 9, K::ProductType},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Serial Number"), "serialNumberDisplay", "-", 10, K::Text},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Management MAC Address"), "managementMacAddressDisplay", "00:00:00:00:00:00", 11, K::TextOrDash},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Ethernet IO MAC Address 1"), "ethMacAddress1Display", "00:00:00:00:00:00", 69, K::TextOrDash},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Ethernet IO MAC Address 2"), "ethMacAddress2Display", "00:00:00:00:00:00", 70, K::TextOrDash},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Ethernet IO MAC Address 3"), "ethMacAddress3Display", "00:00:00:00:00:00", 71, K::TextOrDash},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Ethernet IO MAC Address 4"), "ethMacAddress4Display", "00:00:00:00:00:00", 72, K::TextOrDash},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "DIP Switches"), "dipSwitchesDisplay", "-", 16, K::DipSwitches},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Boot Source"), "bootSourceDisplay", "-", 17, K::BootSource},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Boot Reason"), "bootReasonDisplay", "-", 18, K::BootReason},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Uptime"), "uptimeDisplay", "-", 19, K::Text},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "User Storage Capacity (Available/Total)"), "userStorageCapacityDisplay", "-", 21, K::Storage, false, 20},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "System Storage Capacity (Available/Total)"), "systemStorageCapacityDisplay", "-", 23, K::Storage, false, 22},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Crypto Status"), "cryptoStatusDisplay", "-", 24, K::Crypto},
         }},
        {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Network"), 1,
         {
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "IP Address"), "ipAddressDisplay", "0.0.0.0", 25, K::Address},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Subnet Mask"), "subnetMaskDisplay", "0.0.0.0", 26, K::Address},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Default Gateway"), "defaultGatewayDisplay", "0.0.0.0", 27, K::Address},
         }},
        {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Dropped Packets"), 1,
         {
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Port 1"), "droppedPackets1Display", "0/0/0", 83, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Port 2"), "droppedPackets2Display", "0/0/0", 84, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Port 3"), "droppedPackets3Display", "0/0/0", 85, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Port 4"), "droppedPackets4Display", "0/0/0", 86, K::DroppedPackets},
         }},
        {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Temperature"), 1,
         {
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "DSP"), "dspTempDisplay", "0", 33, K::Temperature},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Overtemp State"), "overtempStateDisplay", "-", 44, K::OvertempState},
         }},
        {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Fan"), 1,
         {
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Fan Status"), "fan1StatusDisplay", "-", 48, K::FanStatus},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Fan Speed"), "fan1SpeedDisplay", "0", 45, K::FanSpeed},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Fan Status"), "fan2StatusDisplay", "-", 49, K::FanStatus},
             {QT_TRANSLATE_NOOP("PelgraveStatusWidget", "Fan Speed"), "fan2SpeedDisplay", "0", 46, K::FanSpeed},
         }},
        },
        {45, 46, 48, 49, 21, 23},
        {
        {84, {"droppedPackets2Label", "droppedPackets2Display"}},
        {85, {"droppedPackets3Label", "droppedPackets3Display"}},
        {86, {"droppedPackets4Label", "droppedPackets4Display"}},
        },
        {45, 46, 48, 49, 84, 85, 86, 21, 23},
    };
    return table;
}

} // namespace Ui
