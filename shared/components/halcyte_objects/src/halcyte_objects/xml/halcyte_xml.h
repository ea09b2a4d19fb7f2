/*
 * Declares shared QString objects for XML names, with elements under Tag and attributes under
 * Attr, so one text can serve in both roles without a clash. The extern declarations give each
 * including unit the same object; a new name also needs one definition in a source file, or code
 * that uses it will not link. Such names can serve as keys of XmlStreamer's parser tables, where
 * letter case is ignored, while QXmlStreamWriter emits a name exactly as stored. Changing a text
 * can therefore alter both which documents are read and what is written.
 */
#pragma once

#include <QString>

// The element and attribute names of the system's fixture, pack, library,
// live-control, processor-status and colour-uniformity XML documents.
// Readers and writers use these shared constants in place of literals, so no
// name is built per element. Each constant's identifier is its text, except
// Attr::hasMlcData ("HasMlcData"). The texts are case-sensitive: "Id" and
// "id" are different attributes. The constants are built before main and
// must not be used by another unit's static initialisers.
namespace HalcyteXml {

namespace Tag {

// Names of a fixture type.
extern QString const Description;
// Attr declares a Name too, so code that imports both namespaces with using-directives must still
// qualify it: the bare identifier would be ambiguous.
extern QString const Name;
extern QString const ShortName;
extern QString const Name32;
extern QString const Name24;
extern QString const Name16;
extern QString const Name8;
// The digit is part of the name and is not parsed as an index. Table lookup compares whole names,
// so each variant needs its own entry; an entry for NameVariant1 does not catch NameVariant2.
extern QString const NameVariant1;
extern QString const NameVariant2;
extern QString const NameVariant3;
extern QString const NameVariant4;
extern QString const NameSet;
extern QString const Id;
extern QString const Platform;

// Fixture definitions.
extern QString const Fixture;
extern QString const Capabilities;
// Differs from Parameter by its last letter only, and both are valid keys, so a mix-up compiles.
// With the default unknown-element mode, parseElements then skips the unmatched element with its
// children and reports no error.
extern QString const Parameters;
extern QString const TestPatterns;
extern QString const ColourCalibrations;
extern QString const PhysicalProperties;
extern QString const Dimensions;
extern QString const Width;
extern QString const Height;
extern QString const IcType;
extern QString const Module;
extern QString const SubDevice;
extern QString const Entry;
extern QString const Size;
// The British spelling is part of the document format. Lookup forgives letter case but not
// spelling, so "colour" matches this name and "Color" does not.
extern QString const Colour;
extern QString const Output;
extern QString const BankId;
extern QString const Scope;
extern QString const CanvasProperties;
extern QString const LinkIn;
extern QString const LinkOut;
extern QString const HorizontalPixels;
extern QString const VerticalPixels;
extern QString const HorizontalLDMs;
extern QString const VerticalLDMs;
extern QString const Shape;
extern QString const ShapeOrientation;
extern QString const ShapeRadius;
extern QString const Luminance;
extern QString const FrameDelay;
extern QString const LoadPenalty;
extern QString const RotationPenalty;
extern QString const Parameter;
extern QString const Unit;
extern QString const Access;
extern QString const Persistent;
extern QString const Custom;
extern QString const Capability;
extern QString const ColourCalibration;
extern QString const TestPattern;
extern QString const CurrentGains;
extern QString const DefaultCurrentGain;
extern QString const GainControl;
extern QString const Settings;
extern QString const Setting;
extern QString const Visible;
extern QString const Cacheable;
// Minimum and Maximum are separate names from Min and Max below; a table keyed with one pair does
// not pick up the other.
extern QString const Minimum;
extern QString const Maximum;
// The capital letter keeps this a legal identifier, since class is a C++ keyword; the same holds
// for Default.
extern QString const Class;
extern QString const AutoDetect;
extern QString const PortCount;
extern QString const MaximumDevicesPerPort;
extern QString const MaximumPixelsPerPort;
extern QString const ExternalEeprom;
extern QString const PixelPitch;
extern QString const Default;

// Fixture packs, metadata and revisions.
extern QString const Revision;
extern QString const ReleaseStatus;
extern QString const Manufacturer;
extern QString const Manufacturers;
extern QString const MetaData;
extern QString const Author;
extern QString const Md5Sum;
extern QString const Timestamp;
extern QString const Note;
extern QString const Identity;
extern QString const FixturePackage;
extern QString const FileList;
extern QString const FixtureList;
extern QString const Issue;
// Attr::Type has the same text but goes through parseAttributes. A parser registered for the child
// element does not see an attribute of that name, nor the reverse.
extern QString const Type;
extern QString const CreationSource;
extern QString const CreationDate;
extern QString const File;
extern QString const Fpga;
extern QString const Nios;
extern QString const RevisionLog;
extern QString const CreationNote;
extern QString const ReleaseNote;
extern QString const FirmwareVersion;
// Declared in Attr as well, like FirmwareVersion and Revision. XmlStreamer has separate
// SoftwareVersion factories for elements and attributes, so the chosen factory must fit the form
// the document uses.
extern QString const TilesmithVersion;
extern QString const FirmwareBuildRevision;

// The fixture library's pack order and preferences.
extern QString const PackOrder;
extern QString const Pack;
extern QString const PackId;
extern QString const PackPreference;
extern QString const PackPreferences;

// Live controls.
extern QString const LiveControls;
extern QString const LiveControl;
extern QString const Group;
extern QString const Min;
extern QString const Max;

// Network topology.
extern QString const macaddress;
// The network names are entirely lower case, and a writer emits them that way. When read through a
// parser table, "MacAddress" would match this key too, but "MacAddress1" would not.
extern QString const node;
extern QString const nodeaddress;
extern QString const upstreamnodeaddress;
extern QString const nodetype;
extern QString const tree;
extern QString const flags;
extern QString const networkinterface;
extern QString const configuration;

// Live-control inputs.
extern QString const VideoInput;
extern QString const ByteOrder;

// Key and text entries.
extern QString const text;
extern QString const key;

// The processor status export.
extern QString const ProcessorStatus;
extern QString const Firmware;
extern QString const BootLoaderVersion;
extern QString const HubPICVersion;
extern QString const FrontPanelVersion;
extern QString const MainFPGAVersion;
extern QString const FPGAVersion;
extern QString const Hardware;
extern QString const ProductType;
extern QString const SerialNumber;
extern QString const MainFPGAMacAddress;
// Spelled with "MAC", whereas MainFPGAMacAddress has "Mac". Making them uniform would not disturb
// case-insensitive lookup, but it would change the written documents for any consumer that
// compares names exactly.
extern QString const FPGAMACAddressA;
extern QString const FPGAMACAddressB;
extern QString const DIPSwitches;
extern QString const BootSource;
extern QString const BootReason;
extern QString const Uptime;
extern QString const UserStorageCapacity;
extern QString const UserStorageAvailable;
extern QString const SystemStorageCapacity;
extern QString const SystemStorageAvailable;
extern QString const ManagementNetwork;
extern QString const IPAddress;
extern QString const SubnetMask;
extern QString const DefaultGateway;
extern QString const Temperature;
// Short names such as Front, Rear and Main carry no context of their own. A table given to
// parseElements covers only the direct children of the current element, so the same name can have
// another parser under another parent.
extern QString const Front;
extern QString const Rear;
extern QString const Fan;
extern QString const Fan1Status;
extern QString const Fan1Speed;
extern QString const Fan2Status;
extern QString const Fan2Speed;
extern QString const Fan3Status;
extern QString const Fan3Speed;
extern QString const DroppedPackets;
extern QString const DVIIOCard;
extern QString const SDIIOCard;
extern QString const DMXIOCard;
extern QString const EthIOCard;
extern QString const EthExpIOCard;
extern QString const Serial;
extern QString const OutputLog;
extern QString const Comments;
extern QString const ApplicationInfo;
extern QString const CryptoStatus;
extern QString const MainBoardRevision;
extern QString const CexVendor;
extern QString const CexModel;
extern QString const Date;
extern QString const Time;
// Unrelated to the stream version, which is no element: XmlStreamer::load takes that from the
// "StreamVersion" processing instruction ahead of the root element.
extern QString const Version;
extern QString const DSPFPGAVersion;
extern QString const DSPMacAddress1;
extern QString const DSPMacAddress2;
extern QString const DSP;
extern QString const ManagementMACAddress;
extern QString const Present;
// The numbered names here and DSPMacAddress1 are distinct keys, because lookup matches the whole
// name and not its ending.
extern QString const MacAddress1;
extern QString const MacAddress2;
extern QString const MacAddress3;
extern QString const MacAddress4;
extern QString const BuiltIn;
extern QString const MainMCUVersion;
extern QString const HDMIMCUVersion;
extern QString const Ambient;
extern QString const Main;
extern QString const PSU;
extern QString const CPU;
extern QString const GPU;
extern QString const PHYFirmwareVersion;
extern QString const EthIOCardTemperature;
extern QString const CopperPHYA;
extern QString const CopperPHYB;
extern QString const OvertempState;
extern QString const SFPA;
extern QString const SFPB;
extern QString const SFPC;
extern QString const SFPD;
extern QString const Engine;
extern QString const BufferFlipDelay;
extern QString const MaxFrameTime1;
extern QString const MaxFrameTime2;
extern QString const MaxFrameTime3;
extern QString const MaxFrameTime4;
extern QString const BOMRevision;

// Later fixture and pack names.
extern QString const MaxFrameRate;
extern QString const Part;
extern QString const Option;
extern QString const OperatingModes;
// The singular forms in this group are names in their own right. For a wrapper with repeated
// items, makeCollectionParser takes the item's name as itemName, while the wrapper's name is the
// key in the enclosing table.
extern QString const OperatingMode;
extern QString const FanControlSettings;
extern QString const FanControlSetting;
extern QString const CobAssembly;
extern QString const LedType;

} // namespace Tag

namespace Attr {

// Attributes without a table entry are passed over by parseAttributes with no error, so a wrong
// constant here shows up only as a target value that was never set.
extern QString const ManufacturerId;
extern QString const FamilyId;
extern QString const ProductId;
extern QString const Type;
extern QString const Group;
extern QString const Pid;
extern QString const Id;
// Differs from Id in case only. One AttributeParserMap can hold just one of the two, and that
// entry serves both spellings; if an element carries both, its parser runs twice and a plain
// QString parser keeps the later value. The choice between them matters when writing.
extern QString const id;
extern QString const Name;
extern QString const name;
extern QString const type;
extern QString const Scope;
extern QString const scope;
extern QString const instance;
extern QString const registervalue;
extern QString const display;
extern QString const CardType;
extern QString const PhysicalLayer;
extern QString const LEDDriverType;
extern QString const FPGAType;
extern QString const value;
extern QString const FormatVersion;
extern QString const Organisation;
extern QString const Machine;
extern QString const FileType;
extern QString const Version;
extern QString const TilesmithVersion;
extern QString const Revision;
extern QString const SourceUUID;
extern QString const FirmwareVersion;
extern QString const Issue;
extern QString const x;
extern QString const y;
extern QString const dead;
extern QString const dim;
extern QString const bright;
extern QString const File;
extern QString const SectionType;
// The identifier starts in lower case but the text does not, so the constant's name must not be
// copied as a literal where the exact spelling counts.
extern QString const hasMlcData;

} // namespace Attr

} // namespace HalcyteXml
