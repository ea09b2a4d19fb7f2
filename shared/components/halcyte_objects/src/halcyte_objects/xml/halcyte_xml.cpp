/*
 * Holds the names used in the program's XML as shared string constants, with element names in Tag
 * and attribute names in Attr. Several words occur in both namespaces, and some differ only in
 * case. XML names are case-sensitive, so the exact spelling of each literal is part of the file
 * format: changing one means that documents written with the old name no longer match. The strings
 * are objects built at start-up, so another unit's static initialisers must not rely on them being
 * ready.
 */
#include "halcyte_xml.h"

// Built in declaration order: elements, then attributes.
namespace HalcyteXml {

namespace Tag {

// Names of a fixture type.
QString const Description = QStringLiteral("Description");
// QStringLiteral lays the text out at compile time, so no conversion from Latin-1 is needed at
// start-up. This constant has the same text as Attr::Name, while Attr::name is a different XML
// name.
QString const Name = QStringLiteral("Name");
// A const object at namespace scope is local to its source file unless an extern declaration comes
// first. A new name therefore needs such a declaration before this definition if other units are
// to use it.
QString const ShortName = QStringLiteral("ShortName");
// The number is part of the name. Name32, Name24, Name16 and Name8 are separate elements, each
// needing its own lookup.
QString const Name32 = QStringLiteral("Name32");
QString const Name24 = QStringLiteral("Name24");
QString const Name16 = QStringLiteral("Name16");
QString const Name8 = QStringLiteral("Name8");
// The variants count from 1 to 4, so code that builds these names from a zero-based index has to
// add 1.
QString const NameVariant1 = QStringLiteral("NameVariant1");
QString const NameVariant2 = QStringLiteral("NameVariant2");
QString const NameVariant3 = QStringLiteral("NameVariant3");
QString const NameVariant4 = QStringLiteral("NameVariant4");
QString const NameSet = QStringLiteral("NameSet");
QString const Id = QStringLiteral("Id");
// Inside Tag this constant hides the global enumeration Platform; code there has to write
// ::Platform to reach the type.
QString const Platform = QStringLiteral("Platform");

// Fixture definitions.
QString const Fixture = QStringLiteral("Fixture");
// Several names here exist in plural and singular: Capabilities and Capability, Parameters and
// Parameter, TestPatterns and TestPattern, ColourCalibrations and ColourCalibration. Both forms
// compile, so a mix-up shows up only as an element that is not found.
QString const Capabilities = QStringLiteral("Capabilities");
QString const Parameters = QStringLiteral("Parameters");
QString const TestPatterns = QStringLiteral("TestPatterns");
QString const ColourCalibrations = QStringLiteral("ColourCalibrations");
QString const PhysicalProperties = QStringLiteral("PhysicalProperties");
QString const Dimensions = QStringLiteral("Dimensions");
QString const Width = QStringLiteral("Width");
QString const Height = QStringLiteral("Height");
QString const IcType = QStringLiteral("IcType");
QString const Module = QStringLiteral("Module");
QString const SubDevice = QStringLiteral("SubDevice");
QString const Entry = QStringLiteral("Entry");
QString const Size = QStringLiteral("Size");
// The British spelling is part of the format, here and in the ColourCalibration names; "Color"
// would not match.
QString const Colour = QStringLiteral("Colour");
QString const Output = QStringLiteral("Output");
QString const BankId = QStringLiteral("BankId");
// Same text as Attr::Scope, but not as Attr::scope, which is lower-case.
QString const Scope = QStringLiteral("Scope");
QString const CanvasProperties = QStringLiteral("CanvasProperties");
QString const LinkIn = QStringLiteral("LinkIn");
QString const LinkOut = QStringLiteral("LinkOut");
QString const HorizontalPixels = QStringLiteral("HorizontalPixels");
QString const VerticalPixels = QStringLiteral("VerticalPixels");
// LDMs has three capitals and a small s, and a lookup has to match that exactly.
QString const HorizontalLDMs = QStringLiteral("HorizontalLDMs");
QString const VerticalLDMs = QStringLiteral("VerticalLDMs");
QString const Shape = QStringLiteral("Shape");
QString const ShapeOrientation = QStringLiteral("ShapeOrientation");
QString const ShapeRadius = QStringLiteral("ShapeRadius");
QString const Luminance = QStringLiteral("Luminance");
QString const FrameDelay = QStringLiteral("FrameDelay");
QString const LoadPenalty = QStringLiteral("LoadPenalty");
QString const RotationPenalty = QStringLiteral("RotationPenalty");
QString const Parameter = QStringLiteral("Parameter");
QString const Unit = QStringLiteral("Unit");
QString const Access = QStringLiteral("Access");
QString const Persistent = QStringLiteral("Persistent");
QString const Custom = QStringLiteral("Custom");
QString const Capability = QStringLiteral("Capability");
QString const ColourCalibration = QStringLiteral("ColourCalibration");
QString const TestPattern = QStringLiteral("TestPattern");
QString const CurrentGains = QStringLiteral("CurrentGains");
QString const DefaultCurrentGain = QStringLiteral("DefaultCurrentGain");
QString const GainControl = QStringLiteral("GainControl");
// Settings and Setting are two names one letter apart, as with the plural and singular pairs
// above.
QString const Settings = QStringLiteral("Settings");
QString const Setting = QStringLiteral("Setting");
QString const Visible = QStringLiteral("Visible");
QString const Cacheable = QStringLiteral("Cacheable");
// Minimum and Maximum are distinct from the short Min and Max of the live controls, so the two
// pairs are not interchangeable.
QString const Minimum = QStringLiteral("Minimum");
QString const Maximum = QStringLiteral("Maximum");
// The capital keeps this identifier clear of the C++ keyword class; the same holds for Default
// below.
QString const Class = QStringLiteral("Class");
QString const AutoDetect = QStringLiteral("AutoDetect");
QString const PortCount = QStringLiteral("PortCount");
QString const MaximumDevicesPerPort = QStringLiteral("MaximumDevicesPerPort");
QString const MaximumPixelsPerPort = QStringLiteral("MaximumPixelsPerPort");
QString const ExternalEeprom = QStringLiteral("ExternalEeprom");
QString const PixelPitch = QStringLiteral("PixelPitch");
QString const Default = QStringLiteral("Default");

// Fixture packs, metadata and revisions.
QString const Revision = QStringLiteral("Revision");
// Hides the global enumeration ReleaseStatus inside Tag, where the type has to be written
// ::ReleaseStatus.
QString const ReleaseStatus = QStringLiteral("ReleaseStatus");
QString const Manufacturer = QStringLiteral("Manufacturer");
QString const Manufacturers = QStringLiteral("Manufacturers");
QString const MetaData = QStringLiteral("MetaData");
QString const Author = QStringLiteral("Author");
QString const Md5Sum = QStringLiteral("Md5Sum");
QString const Timestamp = QStringLiteral("Timestamp");
QString const Note = QStringLiteral("Note");
QString const Identity = QStringLiteral("Identity");
QString const FixturePackage = QStringLiteral("FixturePackage");
QString const FileList = QStringLiteral("FileList");
QString const FixtureList = QStringLiteral("FixtureList");
QString const Issue = QStringLiteral("Issue");
// Attr holds both Type and type, so this word has three constants but two different texts.
QString const Type = QStringLiteral("Type");
QString const CreationSource = QStringLiteral("CreationSource");
QString const CreationDate = QStringLiteral("CreationDate");
QString const File = QStringLiteral("File");
// Fpga is written in mixed case here, while the status export names use FPGA. Neither spelling can
// stand in for the other.
QString const Fpga = QStringLiteral("Fpga");
QString const Nios = QStringLiteral("Nios");
QString const RevisionLog = QStringLiteral("RevisionLog");
QString const CreationNote = QStringLiteral("CreationNote");
QString const ReleaseNote = QStringLiteral("ReleaseNote");
// FirmwareVersion and TilesmithVersion also exist in Attr with the same text. Swapping the
// namespaces compiles and yields the same string, so the mistake would be silent.
QString const FirmwareVersion = QStringLiteral("FirmwareVersion");
QString const TilesmithVersion = QStringLiteral("TilesmithVersion");
QString const FirmwareBuildRevision = QStringLiteral("FirmwareBuildRevision");

// The fixture library's pack order and preferences.
QString const PackOrder = QStringLiteral("PackOrder");
QString const Pack = QStringLiteral("Pack");
QString const PackId = QStringLiteral("PackId");
// PackPreference and PackPreferences differ by the final s alone.
QString const PackPreference = QStringLiteral("PackPreference");
QString const PackPreferences = QStringLiteral("PackPreferences");

// Live controls.
QString const LiveControls = QStringLiteral("LiveControls");
QString const LiveControl = QStringLiteral("LiveControl");
QString const Group = QStringLiteral("Group");
QString const Min = QStringLiteral("Min");
QString const Max = QStringLiteral("Max");

// Network topology.
QString const macaddress = QStringLiteral("macaddress");
// The names of this group are entirely lower-case, with no break between words: "nodeaddress"
// matches, "NodeAddress" does not.
QString const node = QStringLiteral("node");
QString const nodeaddress = QStringLiteral("nodeaddress");
QString const upstreamnodeaddress = QStringLiteral("upstreamnodeaddress");
QString const nodetype = QStringLiteral("nodetype");
QString const tree = QStringLiteral("tree");
QString const flags = QStringLiteral("flags");
QString const networkinterface = QStringLiteral("networkinterface");
QString const configuration = QStringLiteral("configuration");

// Live-control inputs.
QString const VideoInput = QStringLiteral("VideoInput");
QString const ByteOrder = QStringLiteral("ByteOrder");

// Key and text entries.
QString const text = QStringLiteral("text");
QString const key = QStringLiteral("key");

// The processor status export.
QString const ProcessorStatus = QStringLiteral("ProcessorStatus");
QString const Firmware = QStringLiteral("Firmware");
QString const BootLoaderVersion = QStringLiteral("BootLoaderVersion");
QString const HubPICVersion = QStringLiteral("HubPICVersion");
QString const FrontPanelVersion = QStringLiteral("FrontPanelVersion");
QString const MainFPGAVersion = QStringLiteral("MainFPGAVersion");
QString const FPGAVersion = QStringLiteral("FPGAVersion");
QString const Hardware = QStringLiteral("Hardware");
QString const ProductType = QStringLiteral("ProductType");
QString const SerialNumber = QStringLiteral("SerialNumber");
// The spelling of "Mac" varies between names: MainFPGAMacAddress has small letters,
// FPGAMACAddressA and ManagementMACAddress have capitals. Copy the constant rather than deriving
// one name from another.
QString const MainFPGAMacAddress = QStringLiteral("MainFPGAMacAddress");
// This pair is told apart by the letters A and B, whereas the DSPMacAddress and MacAddress names
// end in digits.
QString const FPGAMACAddressA = QStringLiteral("FPGAMACAddressA");
QString const FPGAMACAddressB = QStringLiteral("FPGAMACAddressB");
QString const DIPSwitches = QStringLiteral("DIPSwitches");
QString const BootSource = QStringLiteral("BootSource");
QString const BootReason = QStringLiteral("BootReason");
QString const Uptime = QStringLiteral("Uptime");
QString const UserStorageCapacity = QStringLiteral("UserStorageCapacity");
QString const UserStorageAvailable = QStringLiteral("UserStorageAvailable");
QString const SystemStorageCapacity = QStringLiteral("SystemStorageCapacity");
QString const SystemStorageAvailable = QStringLiteral("SystemStorageAvailable");
QString const ManagementNetwork = QStringLiteral("ManagementNetwork");
QString const IPAddress = QStringLiteral("IPAddress");
QString const SubnetMask = QStringLiteral("SubnetMask");
QString const DefaultGateway = QStringLiteral("DefaultGateway");
QString const Temperature = QStringLiteral("Temperature");
QString const Front = QStringLiteral("Front");
QString const Rear = QStringLiteral("Rear");
QString const Fan = QStringLiteral("Fan");
// Fans count from 1 to 3 and the number sits inside the name, as in "Fan2Speed", so it cannot
// simply be appended to a common prefix.
QString const Fan1Status = QStringLiteral("Fan1Status");
QString const Fan1Speed = QStringLiteral("Fan1Speed");
QString const Fan2Status = QStringLiteral("Fan2Status");
QString const Fan2Speed = QStringLiteral("Fan2Speed");
QString const Fan3Status = QStringLiteral("Fan3Status");
QString const Fan3Speed = QStringLiteral("Fan3Speed");
QString const DroppedPackets = QStringLiteral("DroppedPackets");
QString const DVIIOCard = QStringLiteral("DVIIOCard");
QString const SDIIOCard = QStringLiteral("SDIIOCard");
QString const DMXIOCard = QStringLiteral("DMXIOCard");
// EthIOCard is also the beginning of EthIOCardTemperature, so names have to be compared whole, not
// by prefix.
QString const EthIOCard = QStringLiteral("EthIOCard");
QString const EthExpIOCard = QStringLiteral("EthExpIOCard");
// Separate from SerialNumber, which is another element name.
QString const Serial = QStringLiteral("Serial");
QString const OutputLog = QStringLiteral("OutputLog");
QString const Comments = QStringLiteral("Comments");
QString const ApplicationInfo = QStringLiteral("ApplicationInfo");
QString const CryptoStatus = QStringLiteral("CryptoStatus");
QString const MainBoardRevision = QStringLiteral("MainBoardRevision");
QString const CexVendor = QStringLiteral("CexVendor");
QString const CexModel = QStringLiteral("CexModel");
QString const Date = QStringLiteral("Date");
QString const Time = QStringLiteral("Time");
// Attr::Version has the same text; the namespace tells the reader whether an element or an
// attribute is meant.
QString const Version = QStringLiteral("Version");
QString const DSPFPGAVersion = QStringLiteral("DSPFPGAVersion");
QString const DSPMacAddress1 = QStringLiteral("DSPMacAddress1");
QString const DSPMacAddress2 = QStringLiteral("DSPMacAddress2");
QString const DSP = QStringLiteral("DSP");
QString const ManagementMACAddress = QStringLiteral("ManagementMACAddress");
QString const Present = QStringLiteral("Present");
// Numbered from 1 to 4, while the DSPMacAddress names stop at 2.
QString const MacAddress1 = QStringLiteral("MacAddress1");
QString const MacAddress2 = QStringLiteral("MacAddress2");
QString const MacAddress3 = QStringLiteral("MacAddress3");
QString const MacAddress4 = QStringLiteral("MacAddress4");
QString const BuiltIn = QStringLiteral("BuiltIn");
QString const MainMCUVersion = QStringLiteral("MainMCUVersion");
QString const HDMIMCUVersion = QStringLiteral("HDMIMCUVersion");
QString const Ambient = QStringLiteral("Ambient");
QString const Main = QStringLiteral("Main");
QString const PSU = QStringLiteral("PSU");
QString const CPU = QStringLiteral("CPU");
QString const GPU = QStringLiteral("GPU");
QString const PHYFirmwareVersion = QStringLiteral("PHYFirmwareVersion");
QString const EthIOCardTemperature = QStringLiteral("EthIOCardTemperature");
QString const CopperPHYA = QStringLiteral("CopperPHYA");
QString const CopperPHYB = QStringLiteral("CopperPHYB");
QString const OvertempState = QStringLiteral("OvertempState");
// Lettered A to D rather than numbered, like CopperPHYA and CopperPHYB.
QString const SFPA = QStringLiteral("SFPA");
QString const SFPB = QStringLiteral("SFPB");
QString const SFPC = QStringLiteral("SFPC");
QString const SFPD = QStringLiteral("SFPD");
QString const Engine = QStringLiteral("Engine");
QString const BufferFlipDelay = QStringLiteral("BufferFlipDelay");
// MaxFrameTime1 to MaxFrameTime4 carry a number from 1; MaxFrameRate below is a single name
// without one.
QString const MaxFrameTime1 = QStringLiteral("MaxFrameTime1");
QString const MaxFrameTime2 = QStringLiteral("MaxFrameTime2");
QString const MaxFrameTime3 = QStringLiteral("MaxFrameTime3");
QString const MaxFrameTime4 = QStringLiteral("MaxFrameTime4");
QString const BOMRevision = QStringLiteral("BOMRevision");

// Later fixture and pack names.
QString const MaxFrameRate = QStringLiteral("MaxFrameRate");
QString const Part = QStringLiteral("Part");
QString const Option = QStringLiteral("Option");
// Another plural and singular pair, as is FanControlSettings with FanControlSetting.
QString const OperatingModes = QStringLiteral("OperatingModes");
QString const OperatingMode = QStringLiteral("OperatingMode");
QString const FanControlSettings = QStringLiteral("FanControlSettings");
QString const FanControlSetting = QStringLiteral("FanControlSetting");
QString const CobAssembly = QStringLiteral("CobAssembly");
QString const LedType = QStringLiteral("LedType");

} // namespace Tag

namespace Attr {

// ManufacturerId, FamilyId and ProductId correspond by name to the three fields of FixTemplateKey.
QString const ManufacturerId = QStringLiteral("ManufacturerId");
QString const FamilyId = QStringLiteral("FamilyId");
QString const ProductId = QStringLiteral("ProductId");
// Importing both Tag and Attr with using-directives makes shared names such as Type, Group and
// Scope ambiguous, so qualify them.
QString const Type = QStringLiteral("Type");
QString const Group = QStringLiteral("Group");
QString const Pid = QStringLiteral("Pid");
QString const Id = QStringLiteral("Id");
// Id and id are two different attributes to XML and could even stand on the same element. The same
// applies to Name and name, Type and type, and Scope and scope.
QString const id = QStringLiteral("id");
QString const Name = QStringLiteral("Name");
QString const name = QStringLiteral("name");
QString const type = QStringLiteral("type");
QString const Scope = QStringLiteral("Scope");
QString const scope = QStringLiteral("scope");
QString const instance = QStringLiteral("instance");
QString const registervalue = QStringLiteral("registervalue");
QString const display = QStringLiteral("display");
QString const CardType = QStringLiteral("CardType");
QString const PhysicalLayer = QStringLiteral("PhysicalLayer");
QString const LEDDriverType = QStringLiteral("LEDDriverType");
QString const FPGAType = QStringLiteral("FPGAType");
QString const value = QStringLiteral("value");
QString const FormatVersion = QStringLiteral("FormatVersion");
QString const Organisation = QStringLiteral("Organisation");
QString const Machine = QStringLiteral("Machine");
// Hides the global enumeration FileType inside Attr, where the type has to be written ::FileType.
QString const FileType = QStringLiteral("FileType");
QString const Version = QStringLiteral("Version");
QString const TilesmithVersion = QStringLiteral("TilesmithVersion");
QString const Revision = QStringLiteral("Revision");
QString const SourceUUID = QStringLiteral("SourceUUID");
QString const FirmwareVersion = QStringLiteral("FirmwareVersion");
QString const Issue = QStringLiteral("Issue");
QString const x = QStringLiteral("x");
QString const y = QStringLiteral("y");
QString const dead = QStringLiteral("dead");
QString const dim = QStringLiteral("dim");
QString const bright = QStringLiteral("bright");
QString const File = QStringLiteral("File");
QString const SectionType = QStringLiteral("SectionType");
// The identifier starts with a small h but the text with a capital H. Search files for
// "HasMlcData", and keep the literal as it is if the identifier is renamed.
QString const hasMlcData = QStringLiteral("HasMlcData");

} // namespace Attr

} // namespace HalcyteXml
