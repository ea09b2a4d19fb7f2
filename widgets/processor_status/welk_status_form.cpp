/*
 * Describes the Welk status form as a constant table that the shared form code reads to build the
 * widgets, fill in values and apply flags. It differs from the W6 table in more than its rows: the
 * product type comes from property 9 and is named by WelkStatusWidget::productTypeText, versions
 * also come in three and four parts, and some captions have object names of their own. Far more of
 * it depends on flags: fifteen ids can show or hide widgets here, against three in the W6 table.
 * The order of groups and rows is the order on the form.
 */
#include "welk_status_form.h"

#include <QtGlobal>

namespace Ui {

// Creates the table at first use and hands out a reference to that one constant object, so any
// number of forms can share it without copying its strings. The texts are looked up under the
// context WelkStatusWidget, which is separate from W6StatusWidget: Serial Number stands in both
// tables, yet each needs its own translation entry. Changing a caption here changes the key of
// that entry, and the new text appears untranslated until the translation files have it. Object
// names are plain literals without the macro, because widgets are found by them and they must not
// vary with the language.
StatusFormTable const& WelkStatusWidget::statusTable()
{
    using K = StatusValueKind;
    // Fields must be given in order, so a row that needs a late one spells out those before it.
    // The PHY Firmware Version row ends in false, -1 and a header name: no translated initial
    // text, no partner property, and a caption object called ethPhyFirmwareVersionHeader. The four
    // frame time rows do the same. Storage rows stop one field earlier, with a real partner: 23 is
    // read together with 22. The true flag goes with the initial texts marked for translation,
    // such as the dash of CEX Vendor; if a text gains or loses the macro, its flag has to change
    // with it.
    static StatusFormTable const table{
        "WelkStatusWidget",
        {
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Firmware"), 0,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Firmware Version"), "firmwareVersionDisplay", "0.0.0", 0, K::FirmwareVersion},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Main MCU Version"), "mainMCUVersionDisplay", "0.0.0", 7, K::ThreePartVersion},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "HDMI MCU Version"), "hdmiMCUVersionDisplay", "0.0.0", 8, K::ThreePartVersion},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Main FPGA Version"), "mainFpgaVersionDisplay", "0.0.0", 5, K::TextOrDash},
         }},
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Hardware"), 0,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Product Type"), "productTypeDisplay", QT_TRANSLATE_NOOP("WelkStatusWidget", "-"), 9, K::ProductType, true},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Serial Number"), "serialNumberDisplay", "-", 10, K::Text},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Management MAC Address"), "managementMacAdddressDisplay", "00:00:00:00:00:00", 11, K::TextOrDash},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "FPGA MAC Address A"), "fpgaMacAddressADisplay", "00:00:00:00:00:00", 14, K::TextOrDash},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "FPGA MAC Address B"), "fpgaMacAddressBDisplay", "00:00:00:00:00:00", 15, K::TextOrDash},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "DIP Switches"), "dipSwitchesDisplay", "-", 16, K::DipSwitches},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Boot Source"), "bootSourceDisplay", "-", 17, K::BootSource},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Boot Reason"), "bootReasonDisplay", "-", 18, K::BootReason},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Uptime"), "uptimeDisplay", "-", 19, K::Text},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "User Storage Capacity (Available/Total)"), "userStorageCapacityDisplay", "-", 21, K::Storage, false, 20},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "System Storage Capacity (Available/Total)"), "systemStorageCapacityDisplay", "-", 23, K::Storage, false, 22},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Crypto Status"), "cryptoStatusDisplay", "-", 24, K::Crypto},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Main Board Revision"), "mainBoardRevisionDisplay", QT_TRANSLATE_NOOP("WelkStatusWidget", "-"), 51, K::Number, true},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "CEX Vendor"), "cexVendorDisplay", QT_TRANSLATE_NOOP("WelkStatusWidget", "-"), 52, K::Text, true},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "CEX Model"), "cexModelDisplay", QT_TRANSLATE_NOOP("WelkStatusWidget", "-"), 53, K::Text, true},
         }},
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Network"), 0,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "IP Address"), "ipAddressDisplay", "0.0.0.0", 25, K::Address},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Subnet Mask"), "subnetMaskDisplay", "0.0.0.0", 26, K::Address},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Default Gateway"), "defaultGatewayDisplay", "0.0.0.0", 27, K::Address},
         }},
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Temperatures"), 0,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Ambient"), "ambientTempDisplay", "0", 28, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Main"), "mainTempDisplay", "0", 29, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "FPGA"), "fpgaTempDisplay", "0", 32, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "PSU"), "psuTempDisplay", "0", 34, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "CPU"), "cpuTempDisplay", "0", 35, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "GPU"), "gpuTempDisplay", "0", 36, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Overtemp State"), "overtempStateDisplay", QT_TRANSLATE_NOOP("WelkStatusWidget", "-"), 44, K::OvertempState, true},
         }},
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Fans"), 0,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Fan 1 Status"), "fan1StatusDisplay", "-", 48, K::FanStatus},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Fan 1 Speed"), "fan1SpeedDisplay", "0", 45, K::FanSpeed},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Fan 2 Status"), "fan2StatusDisplay", "-", 49, K::FanStatus},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Fan 2 Speed"), "fan2SpeedDisplay", "0", 46, K::FanSpeed},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Fan 3 Status"), "fan3StatusDisplay", "-", 50, K::FanStatus},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Fan 3 Speed"), "fan3SpeedDisplay", "0", 47, K::FanSpeed},
         }},
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Ethernet IO Card"), 1,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Present"), "ethPresentDisplay", "-", 64, K::YesNo},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Board Revision"), "ethBoardRevisionDisplay", "-", 65, K::NumberOrEmpty},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "BOM Revision"), "ethBomRevisionDisplay", "-", 66, K::NumberOrEmpty},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "PHY Firmware Version"), "ethPhyFirmwareVersionDisplay", "0.0.0", 68, K::FourPartVersion, false, -1, "ethPhyFirmwareVersionHeader"},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 1"), "ethMacAddress1Display", "00:00:00:00:00:00", 69, K::TextOrDash},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 2"), "ethMacAddress2Display", "00:00:00:00:00:00", 70, K::TextOrDash},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 3"), "ethMacAddress3Display", "00:00:00:00:00:00", 71, K::TextOrDash},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 4"), "ethMacAddress4Display", "00:00:00:00:00:00", 72, K::TextOrDash},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 5"), "ethMacAddress5Display", QT_TRANSLATE_NOOP("WelkStatusWidget", "00:00:00:00:00:00"), 73, K::TextOrDash, true},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 6"), "ethMacAddress6Display", QT_TRANSLATE_NOOP("WelkStatusWidget", "00:00:00:00:00:00"), 74, K::TextOrDash, true},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 7"), "ethMacAddress7Display", QT_TRANSLATE_NOOP("WelkStatusWidget", "00:00:00:00:00:00"), 75, K::TextOrDash, true},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "MAC Address 8"), "ethMacAddress8Display", QT_TRANSLATE_NOOP("WelkStatusWidget", "00:00:00:00:00:00"), 76, K::TextOrDash, true},
         }},
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Ethernet IO Card Temperatures"), 1,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Copper PHY A"), "ethTempCopperPhyADisplay", "0", 37, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Copper PHY B"), "ethTempCopperPhyBDisplay", "0", 38, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "SFP+ A"), "ethTempSfpADisplay", "0", 39, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "SFP+ B"), "ethTempSfpBDisplay", "0", 40, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "SFP+ C"), "ethTempSfpCDisplay", "0", 41, K::Temperature},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "SFP+ D"), "ethTempSfpDDisplay", "0", 42, K::Temperature},
         }, "ethTempsWidget", "gridLayout_5"},
        {QT_TRANSLATE_NOOP("WelkStatusWidget", "Engine"), 1,
         {
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Buffer Flip Delay"), "bufferFlipDisplay", QT_TRANSLATE_NOOP("WelkStatusWidget", "0"), 89, K::Nanoseconds, true},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Port 1 Max Frame Time"), "maxFrameTime1Display", "0", 90, K::MillisecondsFromNanoseconds, false, -1, "maxFrameTime1Header"},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Port 2 Max Frame Time"), "maxFrameTime2Display", "0", 91, K::MillisecondsFromNanoseconds, false, -1, "maxFrameTime2Header"},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Port 3 Max Frame Time"), "maxFrameTime3Display", "0", 92, K::MillisecondsFromNanoseconds, false, -1, "maxFrameTime3Header"},
             {QT_TRANSLATE_NOOP("WelkStatusWidget", "Port 4 Max Frame Time"), "maxFrameTime4Display", "0", 93, K::MillisecondsFromNanoseconds, false, -1, "maxFrameTime4Header"},
         }},
        },
        {45, 46, 47, 48, 49, 50, 21, 23},
        {
        {37, {"ethTempCopperPhyADisplay"}},
        {38, {"ethTempCopperPhyBDisplay"}},
        {39, {"ethTempSfpADisplay"}},
        {40, {"ethTempSfpBDisplay"}},
        {41, {"ethTempSfpCDisplay"}},
        {42, {"ethTempSfpDDisplay"}},
        {43, {"ethTempsWidget"}},
        {73, {"ethMacAddress5Label", "ethMacAddress5Display"}},
        {74, {"ethMacAddress6Label", "ethMacAddress6Display"}},
        {75, {"ethMacAddress7Label", "ethMacAddress7Display"}},
        {76, {"ethMacAddress8Label", "ethMacAddress8Display"}},
        {68, {"ethPhyFirmwareVersionHeader", "ethPhyFirmwareVersionDisplay"}},
        {91, {"maxFrameTime2Header", "maxFrameTime2Display"}},
        {92, {"maxFrameTime3Header", "maxFrameTime3Display"}},
        {93, {"maxFrameTime4Header", "maxFrameTime4Display"}},
        },
        {37, 38, 39, 40, 41, 42, 43, 73, 74, 75, 76, 68, 91, 92, 93, 45, 46, 47, 48, 49, 50, 21, 23},
    };
    // Id 43 has no row: it appears just in the map and the last list, and shows or hides the
    // container ethTempsWidget with the six temperatures 37 to 42 inside. Those six also have
    // entries of their own, which name the value label alone, whereas 73 to 76 name caption and
    // value. Ids with a header name in their row, 68 and 91 to 93, must repeat that name in the
    // map, as the usual Label ending does not apply to them. The last list joins the eight warning
    // ids with the fifteen map ids, 23 in total; keep it in step with both.
    return table;
}

} // namespace Ui
