/*
 * Holds the W6 status form as one constant table: titled groups of rows, each tying a caption and
 * a value label to a property id of the status model and to the kind that decides how its value
 * becomes text. setupUi in the header hands the table to setupForm, and StatusFormWidget is driven
 * by the same table when values and flags arrive. A new row of an existing kind is therefore a
 * change of data here. The ids follow one numbering that the Welk form uses too: id 5 is the main
 * FPGA version in both.
 */
#include "w6_status_form.h"

#include <QtGlobal>

namespace Ui {

// Builds the table on the first call and returns the same object afterwards; C++ runs the
// initialisation of a function-local static once, even if two threads arrive together.
// QT_TRANSLATE_NOOP marks a literal for the translation tools and yields it unchanged, so the
// table holds source texts and stays valid across a language change. The context in the macros and
// the table's first string must both read W6StatusWidget: a lookup under another context finds
// nothing, and Qt then gives back the source text.
StatusFormTable const& W6StatusWidget::statusTable()
{
    using K = StatusValueKind;
    // A row lists its caption, the value label's object name, the initial text, the property id
    // and the kind. Optional fields follow: a flag, true just where the initial text is itself
    // marked for translation, and a partner id. In the row 21, K::Storage, false, 20 one text is
    // made from properties 21 and 20, and false is written out to reach the partner field. Product
    // Type has id -1 and a fixed text, so no property feeds it. A group's number is its column, 0
    // left and 1 right. Rows stand in display order, not id order: Fan 1 Status (48) precedes Fan
    // 1 Speed (45).
    static StatusFormTable const table{
        "W6StatusWidget",
        {
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Firmware"), 0,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Firmware Version"), "firmwareVersionDisplay", "0.0.0", 0, K::FirmwareVersion},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Bootloader Version"), "bootloaderVersionDisplay", "0.0.0", 2, K::TwoPartVersion},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "PIC Version"), "picVersionDisplay", "0.0.0", 3, K::TwoPartVersion},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Front Panel Version"), "frontPanelVersionDisplay", "0.0.0", 4, K::TwoPartVersion},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Main FPGA Version"), "mainFpgaVersionDisplay", "0.0", 5, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "DSP FPGA Version"), "dspFpgaVersionDisplay", "0.0", 6, K::TextOrDash},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Hardware"), 0,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Product Type"), "productTypeDisplay", QT_TRANSLATE_NOOP("W6StatusWidget", "W6"), -1, K::Fixed, true},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Serial Number"), "serialNumberDisplay", "-", 10, K::Text},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Management MAC Address"), "managementMacAdddressDisplay", "00:00:00:00:00:00", 11, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "DSP MAC Address 2"), "dspMacAddress2Display", "00:00:00:00:00:00", 12, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Main FPGA MAC Address"), "mainFpgaMacAddressDisplay", "00:00:00:00:00:00", 13, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "DIP Switches"), "dipSwitchesDisplay", "-", 16, K::DipSwitches},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Boot Source"), "bootSourceDisplay", "-", 17, K::BootSource},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Boot Reason"), "bootReasonDisplay", "-", 18, K::BootReason},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Uptime"), "uptimeDisplay", "-", 19, K::Text},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "User Storage Capacity (Available/Total)"), "userStorageCapacityDisplay", "-", 21, K::Storage, false, 20},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "System Storage Capacity (Available/Total)"), "systemStorageCapacityDisplay", "-", 23, K::Storage, false, 22},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Crypto Status"), "cryptoStatusDisplay", "-", 24, K::Crypto},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Network"), 0,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "IP Address"), "ipAddressDisplay", "0.0.0.0", 25, K::Address},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Subnet Mask"), "subnetMaskDisplay", "0.0.0.0", 26, K::Address},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Default Gateway"), "defaultGatewayDisplay", "0.0.0.0", 27, K::Address},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Temperatures"), 0,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Front"), "frontTempDisplay", "0", 30, K::Temperature},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Rear"), "rearTempDisplay", "0", 31, K::Temperature},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "FPGA"), "fpgaTempDisplay", "0", 32, K::Temperature},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "DSP"), "dspTempDisplay", "0", 33, K::Temperature},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Overtemp State"), "overtempStateDisplay", "-", 44, K::OvertempState},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Fans"), 0,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Fan 1 Status"), "fan1StatusDisplay", "-", 48, K::FanStatus},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Fan 1 Speed"), "fan1SpeedDisplay", "0", 45, K::FanSpeed},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Fan 2 Status"), "fan2StatusDisplay", "-", 49, K::FanStatus},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Fan 2 Speed"), "fan2SpeedDisplay", "0", 46, K::FanSpeed},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "DVI IO Card"), 1,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Present"), "dviPresentDisplay", "-", 54, K::YesNo},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Revision"), "dviRevisionDisplay", "-", 55, K::NumberOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Serial"), "dviSerialDisplay", "-", 56, K::TextOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "FPGA Version"), "dviFpgaVersionDisplay", "0.0", 57, K::TextOrEmpty},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "SDI IO Card"), 1,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Present"), "sdiPresentDisplay", "-", 58, K::YesNo},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Revision"), "sdiRevisionDisplay", "-", 59, K::NumberOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Serial"), "sdiSerialDisplay", "-", 60, K::TextOrEmpty},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "DMX IO Card"), 1,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Present"), "dmxPresentDisplay", "-", 61, K::YesNo},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Revision"), "dmxRevisionDisplay", "-", 62, K::NumberOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Serial"), "dmxSerialDisplay", "-", 63, K::TextOrEmpty},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Ethernet IO Card"), 1,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Present"), "ethPresentDisplay", "-", 64, K::YesNo},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Revision"), "ethRevisionDisplay", "-", 65, K::NumberOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Serial"), "ethSerialDisplay", "-", 67, K::TextOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "MAC Address 1"), "ethMacAddress1Display", "00:00:00:00:00:00", 69, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "MAC Address 2"), "ethMacAddress2Display", "00:00:00:00:00:00", 70, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "MAC Address 3"), "ethMacAddress3Display", "00:00:00:00:00:00", 71, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "MAC Address 4"), "ethMacAddress4Display", "00:00:00:00:00:00", 72, K::TextOrDash},
         }},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Ethernet Expansion IO Card"), 1,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Present"), "ethExpPresentDisplay", "-", 77, K::YesNo},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Revision"), "ethExpRevisionDisplay", "-", 78, K::NumberOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Serial"), "ethExpSerialDisplay", "-", 79, K::TextOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "FPGA Version"), "ethExpFpgaVersionDisplay", "0.0", 80, K::TextOrEmpty},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "MAC Address 1"), "ethExpMacAddress1Display", "00:00:00:00:00:00", 81, K::TextOrDash},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "MAC Address 2"), "ethExpMacAddress2Display", "00:00:00:00:00:00", 82, K::TextOrDash},
         }, "ethExpCardWidget", "gridLayout_3"},
        {QT_TRANSLATE_NOOP("W6StatusWidget", "Dropped Packets"), 1,
         {
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Port 1"), "droppedPackets1Display", "0/0/0/0/0", 83, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Port 2"), "droppedPackets2Display", "0/0/0/0/0", 84, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Port 3"), "droppedPackets3Display", "0/0/0/0/0", 85, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Port 4"), "droppedPackets4Display", "0/0/0/0/0", 86, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Port 5"), "droppedPackets5Display", "0/0/0/0/0", 87, K::DroppedPackets},
             {QT_TRANSLATE_NOOP("W6StatusWidget", "Port 6"), "droppedPackets6Display", "0/0/0/0/0", 88, K::DroppedPackets},
         }},
        },
        {45, 46, 48, 49, 21, 23},
        {
        {77, {"ethExpCardWidget"}},
        {87, {"droppedPackets5Label", "droppedPackets5Display"}},
        {88, {"droppedPackets6Label", "droppedPackets6Display"}},
        },
        {45, 46, 48, 49, 77, 87, 88, 21, 23},
    };
    // The lists that close the table concern flags, not values. The first holds the fan and
    // storage ids, the rows for the warning colour. The map names the widgets that an id shows or
    // hides: 87 covers the caption and value of port 5, while 77 names the container
    // ethExpCardWidget and so takes ids 78 to 82 with it. The last list is the ids of both joined,
    // so an id added to either belongs there too. droppedPackets5Label stands in no row; it is the
    // display name with Display replaced by Label, so renaming a display means renaming its map
    // entries.
    return table;
}

} // namespace Ui
