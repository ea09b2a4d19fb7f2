/*
 * Pins the exact text of the XML element and attribute name constants, because a changed letter
 * would change the documents that are read or written with them. Two tables pair the address of
 * each constant with its expected text, and one helper walks either table. The last tests cover
 * what the tables cannot show: that equal texts in the two groups are still separate objects, and
 * that an attribute lookup tells apart names that differ only in letter case.
 */
#include <halcyte_objects/xml/halcyte_xml.h>

#include <qt_printers.h>

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

using namespace HalcyteXml;

// One table row. It holds a pointer and not a copy, which lets the helper compare identities as
// well as texts.
struct Name {
    // Only the address is stored when the table is set up. The string is read when a test runs, so
    // the table does not depend on the constants being initialised before it.
    QString const* constant;
    // Kept as a plain literal, apart from the constant, so that a changed constant cannot change
    // its own expectation. The two can differ on purpose: Attr::hasMlcData begins with a small
    // letter, but its text is "HasMlcData".
    char const* text;
};

// Every element name in declaration order.
Name const elements[] = {
        {&Tag::Description, "Description"},
        {&Tag::Name, "Name"},
        {&Tag::ShortName, "ShortName"},
        {&Tag::Name32, "Name32"},
        {&Tag::Name24, "Name24"},
        {&Tag::Name16, "Name16"},
        {&Tag::Name8, "Name8"},
        {&Tag::NameVariant1, "NameVariant1"},
        {&Tag::NameVariant2, "NameVariant2"},
        {&Tag::NameVariant3, "NameVariant3"},
        {&Tag::NameVariant4, "NameVariant4"},
        {&Tag::NameSet, "NameSet"},
        {&Tag::Id, "Id"},
        {&Tag::Platform, "Platform"},
        {&Tag::Fixture, "Fixture"},
        {&Tag::Capabilities, "Capabilities"},
        {&Tag::Parameters, "Parameters"},
        {&Tag::TestPatterns, "TestPatterns"},
        {&Tag::ColourCalibrations, "ColourCalibrations"},
        {&Tag::PhysicalProperties, "PhysicalProperties"},
        {&Tag::Dimensions, "Dimensions"},
        {&Tag::Width, "Width"},
        {&Tag::Height, "Height"},
        {&Tag::IcType, "IcType"},
        {&Tag::Module, "Module"},
        {&Tag::SubDevice, "SubDevice"},
        {&Tag::Entry, "Entry"},
        {&Tag::Size, "Size"},
        {&Tag::Colour, "Colour"},
        {&Tag::Output, "Output"},
        {&Tag::BankId, "BankId"},
        {&Tag::Scope, "Scope"},
        {&Tag::CanvasProperties, "CanvasProperties"},
        {&Tag::LinkIn, "LinkIn"},
        {&Tag::LinkOut, "LinkOut"},
        {&Tag::HorizontalPixels, "HorizontalPixels"},
        {&Tag::VerticalPixels, "VerticalPixels"},
        {&Tag::HorizontalLDMs, "HorizontalLDMs"},
        {&Tag::VerticalLDMs, "VerticalLDMs"},
        {&Tag::Shape, "Shape"},
        {&Tag::ShapeOrientation, "ShapeOrientation"},
        {&Tag::ShapeRadius, "ShapeRadius"},
        {&Tag::Luminance, "Luminance"},
        {&Tag::FrameDelay, "FrameDelay"},
        {&Tag::LoadPenalty, "LoadPenalty"},
        {&Tag::RotationPenalty, "RotationPenalty"},
        {&Tag::Parameter, "Parameter"},
        {&Tag::Unit, "Unit"},
        {&Tag::Access, "Access"},
        {&Tag::Persistent, "Persistent"},
        {&Tag::Custom, "Custom"},
        {&Tag::Capability, "Capability"},
        {&Tag::ColourCalibration, "ColourCalibration"},
        {&Tag::TestPattern, "TestPattern"},
        {&Tag::CurrentGains, "CurrentGains"},
        {&Tag::DefaultCurrentGain, "DefaultCurrentGain"},
        {&Tag::GainControl, "GainControl"},
        {&Tag::Settings, "Settings"},
        {&Tag::Setting, "Setting"},
        {&Tag::Visible, "Visible"},
        {&Tag::Cacheable, "Cacheable"},
        {&Tag::Minimum, "Minimum"},
        {&Tag::Maximum, "Maximum"},
        {&Tag::Class, "Class"},
        {&Tag::AutoDetect, "AutoDetect"},
        {&Tag::PortCount, "PortCount"},
        {&Tag::MaximumDevicesPerPort, "MaximumDevicesPerPort"},
        {&Tag::MaximumPixelsPerPort, "MaximumPixelsPerPort"},
        {&Tag::ExternalEeprom, "ExternalEeprom"},
        {&Tag::PixelPitch, "PixelPitch"},
        {&Tag::Default, "Default"},
        {&Tag::Revision, "Revision"},
        {&Tag::ReleaseStatus, "ReleaseStatus"},
        {&Tag::Manufacturer, "Manufacturer"},
        {&Tag::Manufacturers, "Manufacturers"},
        {&Tag::MetaData, "MetaData"},
        {&Tag::Author, "Author"},
        {&Tag::Md5Sum, "Md5Sum"},
        {&Tag::Timestamp, "Timestamp"},
        {&Tag::Note, "Note"},
        {&Tag::Identity, "Identity"},
        {&Tag::FixturePackage, "FixturePackage"},
        {&Tag::FileList, "FileList"},
        {&Tag::FixtureList, "FixtureList"},
        {&Tag::Issue, "Issue"},
        {&Tag::Type, "Type"},
        {&Tag::CreationSource, "CreationSource"},
        {&Tag::CreationDate, "CreationDate"},
        {&Tag::File, "File"},
        {&Tag::Fpga, "Fpga"},
        {&Tag::Nios, "Nios"},
        {&Tag::RevisionLog, "RevisionLog"},
        {&Tag::CreationNote, "CreationNote"},
        {&Tag::ReleaseNote, "ReleaseNote"},
        {&Tag::FirmwareVersion, "FirmwareVersion"},
        {&Tag::TilesmithVersion, "TilesmithVersion"},
        {&Tag::FirmwareBuildRevision, "FirmwareBuildRevision"},
        {&Tag::PackOrder, "PackOrder"},
        {&Tag::Pack, "Pack"},
        {&Tag::PackId, "PackId"},
        {&Tag::PackPreference, "PackPreference"},
        {&Tag::PackPreferences, "PackPreferences"},
        {&Tag::LiveControls, "LiveControls"},
        {&Tag::LiveControl, "LiveControl"},
        {&Tag::Group, "Group"},
        {&Tag::Min, "Min"},
        {&Tag::Max, "Max"},
        {&Tag::macaddress, "macaddress"},
        {&Tag::node, "node"},
        {&Tag::nodeaddress, "nodeaddress"},
        {&Tag::upstreamnodeaddress, "upstreamnodeaddress"},
        {&Tag::nodetype, "nodetype"},
        {&Tag::tree, "tree"},
        {&Tag::flags, "flags"},
        {&Tag::networkinterface, "networkinterface"},
        {&Tag::configuration, "configuration"},
        {&Tag::VideoInput, "VideoInput"},
        {&Tag::ByteOrder, "ByteOrder"},
        {&Tag::text, "text"},
        {&Tag::key, "key"},
        {&Tag::ProcessorStatus, "ProcessorStatus"},
        {&Tag::Firmware, "Firmware"},
        {&Tag::BootLoaderVersion, "BootLoaderVersion"},
        {&Tag::HubPICVersion, "HubPICVersion"},
        {&Tag::FrontPanelVersion, "FrontPanelVersion"},
        {&Tag::MainFPGAVersion, "MainFPGAVersion"},
        {&Tag::FPGAVersion, "FPGAVersion"},
        {&Tag::Hardware, "Hardware"},
        {&Tag::ProductType, "ProductType"},
        {&Tag::SerialNumber, "SerialNumber"},
        {&Tag::MainFPGAMacAddress, "MainFPGAMacAddress"},
        {&Tag::FPGAMACAddressA, "FPGAMACAddressA"},
        {&Tag::FPGAMACAddressB, "FPGAMACAddressB"},
        {&Tag::DIPSwitches, "DIPSwitches"},
        {&Tag::BootSource, "BootSource"},
        {&Tag::BootReason, "BootReason"},
        {&Tag::Uptime, "Uptime"},
        {&Tag::UserStorageCapacity, "UserStorageCapacity"},
        {&Tag::UserStorageAvailable, "UserStorageAvailable"},
        {&Tag::SystemStorageCapacity, "SystemStorageCapacity"},
        {&Tag::SystemStorageAvailable, "SystemStorageAvailable"},
        {&Tag::ManagementNetwork, "ManagementNetwork"},
        {&Tag::IPAddress, "IPAddress"},
        {&Tag::SubnetMask, "SubnetMask"},
        {&Tag::DefaultGateway, "DefaultGateway"},
        {&Tag::Temperature, "Temperature"},
        {&Tag::Front, "Front"},
        {&Tag::Rear, "Rear"},
        {&Tag::Fan, "Fan"},
        {&Tag::Fan1Status, "Fan1Status"},
        {&Tag::Fan1Speed, "Fan1Speed"},
        {&Tag::Fan2Status, "Fan2Status"},
        {&Tag::Fan2Speed, "Fan2Speed"},
        {&Tag::Fan3Status, "Fan3Status"},
        {&Tag::Fan3Speed, "Fan3Speed"},
        {&Tag::DroppedPackets, "DroppedPackets"},
        {&Tag::DVIIOCard, "DVIIOCard"},
        {&Tag::SDIIOCard, "SDIIOCard"},
        {&Tag::DMXIOCard, "DMXIOCard"},
        {&Tag::EthIOCard, "EthIOCard"},
        {&Tag::EthExpIOCard, "EthExpIOCard"},
        {&Tag::Serial, "Serial"},
        {&Tag::OutputLog, "OutputLog"},
        {&Tag::Comments, "Comments"},
        {&Tag::ApplicationInfo, "ApplicationInfo"},
        {&Tag::CryptoStatus, "CryptoStatus"},
        {&Tag::MainBoardRevision, "MainBoardRevision"},
        {&Tag::CexVendor, "CexVendor"},
        {&Tag::CexModel, "CexModel"},
        {&Tag::Date, "Date"},
        {&Tag::Time, "Time"},
        {&Tag::Version, "Version"},
        {&Tag::DSPFPGAVersion, "DSPFPGAVersion"},
        {&Tag::DSPMacAddress1, "DSPMacAddress1"},
        {&Tag::DSPMacAddress2, "DSPMacAddress2"},
        {&Tag::DSP, "DSP"},
        {&Tag::ManagementMACAddress, "ManagementMACAddress"},
        {&Tag::Present, "Present"},
        {&Tag::MacAddress1, "MacAddress1"},
        {&Tag::MacAddress2, "MacAddress2"},
        {&Tag::MacAddress3, "MacAddress3"},
        {&Tag::MacAddress4, "MacAddress4"},
        {&Tag::BuiltIn, "BuiltIn"},
        {&Tag::MainMCUVersion, "MainMCUVersion"},
        {&Tag::HDMIMCUVersion, "HDMIMCUVersion"},
        {&Tag::Ambient, "Ambient"},
        {&Tag::Main, "Main"},
        {&Tag::PSU, "PSU"},
        {&Tag::CPU, "CPU"},
        {&Tag::GPU, "GPU"},
        {&Tag::PHYFirmwareVersion, "PHYFirmwareVersion"},
        {&Tag::EthIOCardTemperature, "EthIOCardTemperature"},
        {&Tag::CopperPHYA, "CopperPHYA"},
        {&Tag::CopperPHYB, "CopperPHYB"},
        {&Tag::OvertempState, "OvertempState"},
        {&Tag::SFPA, "SFPA"},
        {&Tag::SFPB, "SFPB"},
        {&Tag::SFPC, "SFPC"},
        {&Tag::SFPD, "SFPD"},
        {&Tag::Engine, "Engine"},
        {&Tag::BufferFlipDelay, "BufferFlipDelay"},
        {&Tag::MaxFrameTime1, "MaxFrameTime1"},
        {&Tag::MaxFrameTime2, "MaxFrameTime2"},
        {&Tag::MaxFrameTime3, "MaxFrameTime3"},
        {&Tag::MaxFrameTime4, "MaxFrameTime4"},
        {&Tag::BOMRevision, "BOMRevision"},
        {&Tag::MaxFrameRate, "MaxFrameRate"},
        {&Tag::Part, "Part"},
        {&Tag::Option, "Option"},
        {&Tag::OperatingModes, "OperatingModes"},
        {&Tag::OperatingMode, "OperatingMode"},
        {&Tag::FanControlSettings, "FanControlSettings"},
        {&Tag::FanControlSetting, "FanControlSetting"},
        {&Tag::CobAssembly, "CobAssembly"},
        {&Tag::LedType, "LedType"},
};

// Every attribute name in declaration order.
Name const attributes[] = {
        {&Attr::ManufacturerId, "ManufacturerId"},
        {&Attr::FamilyId, "FamilyId"},
        {&Attr::ProductId, "ProductId"},
        {&Attr::Type, "Type"},
        {&Attr::Group, "Group"},
        {&Attr::Pid, "Pid"},
        {&Attr::Id, "Id"},
        {&Attr::id, "id"},
        {&Attr::Name, "Name"},
        {&Attr::name, "name"},
        {&Attr::type, "type"},
        {&Attr::Scope, "Scope"},
        {&Attr::scope, "scope"},
        {&Attr::instance, "instance"},
        {&Attr::registervalue, "registervalue"},
        {&Attr::display, "display"},
        {&Attr::CardType, "CardType"},
        {&Attr::PhysicalLayer, "PhysicalLayer"},
        {&Attr::LEDDriverType, "LEDDriverType"},
        {&Attr::FPGAType, "FPGAType"},
        {&Attr::value, "value"},
        {&Attr::FormatVersion, "FormatVersion"},
        {&Attr::Organisation, "Organisation"},
        {&Attr::Machine, "Machine"},
        {&Attr::FileType, "FileType"},
        {&Attr::Version, "Version"},
        {&Attr::TilesmithVersion, "TilesmithVersion"},
        {&Attr::Revision, "Revision"},
        {&Attr::SourceUUID, "SourceUUID"},
        {&Attr::FirmwareVersion, "FirmwareVersion"},
        {&Attr::Issue, "Issue"},
        {&Attr::x, "x"},
        {&Attr::y, "y"},
        {&Attr::dead, "dead"},
        {&Attr::dim, "dim"},
        {&Attr::bright, "bright"},
        {&Attr::File, "File"},
        {&Attr::SectionType, "SectionType"},
        {&Attr::hasMlcData, "HasMlcData"},
};

// Walks the half-open range from begin up to but not including end, so it serves tables of any
// size. It uses EXPECT checks throughout, which means that one wrong row does not hide the rows
// after it. The pointers in the rows are dereferenced without a null check, so each row must name
// a real constant.
void expectExactNames(Name const* begin, Name const* end)
{
    // Collects the addresses seen so far in this call. The set is local, so the element and
    // attribute tables do not affect each other.
    std::set<QString const*> constants;
    for (Name const* name = begin; name != end; ++name) {
        // Failures inside the loop all report the same source line, so the expected text is added
        // to tell which row failed.
        SCOPED_TRACE(name->text);
        // The comparison is case-sensitive. This matters because names such as "Id" and "id", or
        // "Name" and "name", are different attributes.
        EXPECT_EQ(*name->constant, QLatin1String(name->text));
        // The second member of the insert result is false if the address is already in the set.
        // This catches a row that was pasted twice: with two rows for Tag::Width both texts would
        // match, and if Tag::Height had been lost in exchange the row count would match too. Only
        // the repeated address gives it away.
        EXPECT_TRUE(constants.insert(name->constant).second);
    }
}

TEST(HalcyteXml, ElementNamesAreExact)
{
    // A row added or removed without changing this number stops the build. The number counts table
    // rows, so a new constant needs its own row here as well as the higher count.
    static_assert(std::size(elements) == 215);
    expectExactNames(std::begin(elements), std::end(elements));
}

TEST(HalcyteXml, AttributeNamesAreExact)
{
    // Works like the count of the elements: the row and the number must be changed together.
    static_assert(std::size(attributes) == 39);
    expectExactNames(std::begin(attributes), std::end(attributes));
}

TEST(HalcyteXml, SharedTextsAreSeparateConstants)
{
    // Both groups hold the text "Id", so the strings compare equal.
    EXPECT_EQ(Tag::Id, Attr::Id);
    // Compares addresses, not texts. If one name were an alias of the other, a change meant for
    // the element name would silently change the attribute name as well.
    EXPECT_NE(&Tag::Id, &Attr::Id);
    EXPECT_EQ(Tag::Type, Attr::Type);
    // The element and the attribute are pinned to the same text, so renaming just one of them
    // fails here in addition to its own table.
    EXPECT_EQ(Tag::TilesmithVersion, Attr::TilesmithVersion);
}

TEST(HalcyteXml, AttributesMatchOnlyTheirOwnSpelling)
{
    // Each row gives a tiny document with one attribute, the constant to look up in it, and
    // whether the lookup should succeed.
    struct Case {
        char const* document;
        // A reference to the constant itself, so every row must name one and no string is copied.
        // The constants outlive the table.
        QString const& attribute;
        bool found;
    };
    // The rows that expect false hold an attribute whose spelling differs from the constant in
    // letter case alone. For "<e Id='1'/>" the lookup of Attr::Id succeeds and that of Attr::id
    // fails. The first two rows use one constant against two spellings and show that its text
    // decides, not its C++ name: "HasMlcData" is found, "hasMlcData" is not.
    Case const cases[] = {
        {"<e HasMlcData='1'/>", Attr::hasMlcData, true},
        {"<e hasMlcData='1'/>", Attr::hasMlcData, false},
        {"<e Id='1'/>", Attr::Id, true},
        {"<e Id='1'/>", Attr::id, false},
        {"<e id='1'/>", Attr::Id, false},
        {"<e name='x'/>", Attr::Name, false},
        {"<e Name='x'/>", Attr::name, false},
        {"<e type='x'/>", Attr::Type, false},
        {"<e scope='x'/>", Attr::scope, true},
        {"<e scope='x'/>", Attr::Scope, false},
    };
    for (Case const& c : cases) {
        // The document alone does not identify a row, since "<e Id='1'/>" and "<e scope='x'/>"
        // occur twice with different constants. The reported attribute result tells the two apart.
        SCOPED_TRACE(c.document);
        // A stream reader only moves forward, so each row gets a new one.
        QXmlStreamReader reader(QByteArray(c.document));
        // The reader starts before the document and has no attributes until it stands on the root
        // element. This must be an ASSERT: if the element were not reached, the attribute list
        // would be empty and the rows that expect false would pass without testing anything.
        ASSERT_TRUE(reader.readNextStartElement());
        // The lookup by the reader compares names exactly. The streamer's parser maps, in
        // contrast, match names in any letter case, so code that queries attributes directly
        // cannot rely on that tolerance.
        EXPECT_EQ(reader.attributes().hasAttribute(c.attribute), c.found);
    }
}

} // namespace
