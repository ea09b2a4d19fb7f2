/*
 * Converts the I2C and SPI settings of modules between enumeration values, key texts and display
 * texts. Each enumeration has one static table, built on first use, that serves all its
 * conversions: keyText for the stored form, displayText for the translated one and parse for
 * reading a key back. Parsers take key texts, so a translated display text must not be stored or
 * fed to them. "Invalid" is itself a key, so a parsed Invalid may come from that word or from a
 * text that matched nothing.
 */
#include "module_buses.h"

#include <halcyte_objects/vocabulary/key_text_table.h>

#include <QCoreApplication>
#include <QString>

using Halcyte::KeyTextTable;

namespace {

// Must stay equal to the context written in the QT_TRANSLATE_NOOP marks below, which need a
// literal of their own; with a different context the lookup would find no translation and show the
// English text.
char const* const busesContext = "QObject";

KeyTextTable<I2CBus> const& i2cBusStrings()
{
    static KeyTextTable<I2CBus> const table{
        {I2CBus::Main, QT_TRANSLATE_NOOP("QObject", "Main")},
        {I2CBus::Calibration, QT_TRANSLATE_NOOP("QObject", "Calibration")},
        {I2CBus::Invalid, QT_TRANSLATE_NOOP("QObject", "Invalid")},
    };
    return table;
}

KeyTextTable<I2CChannel> const& i2cChannelStrings()
{
    // "DS90UB90xQ" is left unmarked, so the translation tools don't collect it; i2cChannelUiStr
    // handles it separately.
    static KeyTextTable<I2CChannel> const table{
        {I2CChannel::Normal, QT_TRANSLATE_NOOP("QObject", "Normal")},
        {I2CChannel::ExternalMux, QT_TRANSLATE_NOOP("QObject", "External Mux")},
        {I2CChannel::DS90UB90xQ, "DS90UB90xQ"},
        {I2CChannel::Invalid, QT_TRANSLATE_NOOP("QObject", "Invalid")},
    };
    return table;
}

KeyTextTable<I2CMuxMode> const& i2cMuxModeStrings()
{
    static KeyTextTable<I2CMuxMode> const table{
        {I2CMuxMode::Internal, QT_TRANSLATE_NOOP("QObject", "Internal")},
        {I2CMuxMode::External, QT_TRANSLATE_NOOP("QObject", "External")},
        {I2CMuxMode::Invalid, QT_TRANSLATE_NOOP("QObject", "Invalid")},
    };
    return table;
}

KeyTextTable<SPIMuxMode> const& spiMuxModeStrings()
{
    static KeyTextTable<SPIMuxMode> const table{
        {SPIMuxMode::InternalOnly, QT_TRANSLATE_NOOP("QObject", "Internal Only")},
        {SPIMuxMode::MixedInternalExternal, QT_TRANSLATE_NOOP("QObject", "Mixed Internal/External")},
        {SPIMuxMode::ExternalOnly, QT_TRANSLATE_NOOP("QObject", "External Only")},
        {SPIMuxMode::Invalid, QT_TRANSLATE_NOOP("QObject", "Invalid")},
    };
    return table;
}

KeyTextTable<SPIMuxEncoding> const& spiMuxEncodingStrings()
{
    static KeyTextTable<SPIMuxEncoding> const table{
        {SPIMuxEncoding::Binary, QT_TRANSLATE_NOOP("QObject", "Binary")},
        {SPIMuxEncoding::OneHot, QT_TRANSLATE_NOOP("QObject", "One-Hot")},
        {SPIMuxEncoding::Invalid, QT_TRANSLATE_NOOP("QObject", "Invalid")},
    };
    return table;
}

KeyTextTable<SPIBankSelectPinSet> const& spiBankPinSetStrings()
{
    // The keys contain spaces around each plus sign, and these belong to the exact match:
    // "147+155+200" would parse to Invalid.
    static KeyTextTable<SPIBankSelectPinSet> const table{
        {SPIBankSelectPinSet::Pins147_155_200, QT_TRANSLATE_NOOP("QObject", "147 + 155 + 200")},
        {SPIBankSelectPinSet::Pins64_66_200, QT_TRANSLATE_NOOP("QObject", "64 + 66 + 200")},
        {SPIBankSelectPinSet::Invalid, QT_TRANSLATE_NOOP("QObject", "Invalid")},
    };
    return table;
}

// Older readers matched these two through the local 8-bit encoding; for the
// ASCII keys that is the same exact comparison.
QString throughLocal8Bit(QString const& text)
{
    // Reads each encoded byte as one Latin-1 character. ASCII comes back unchanged; with a UTF-8
    // locale an accented letter is two bytes, comes back as two characters and so matches no key.
    return QString::fromLatin1(text.toLocal8Bit());
}

} // namespace

QString i2cBusUiStr(I2CBus bus) { return i2cBusStrings().displayText(bus, busesContext, "???"); }
QString i2cBusStr(I2CBus bus) { return i2cBusStrings().keyText(bus, "???"); }
I2CBus strToI2cBus(QString const& text) { return i2cBusStrings().parse(throughLocal8Bit(text), I2CBus::Invalid); }

QString i2cChannelUiStr(I2CChannel channel)
{
    // Returns the key text directly, so the chip name never reaches the translator. The other
    // channels, and values without a text, go on to displayText.
    if (channel == I2CChannel::DS90UB90xQ)
        return i2cChannelStr(channel);
    return i2cChannelStrings().displayText(channel, busesContext, "???");
}

QString i2cChannelStr(I2CChannel channel) { return i2cChannelStrings().keyText(channel, "???"); }

I2CChannel strToI2CChannel(QString const& text)
{
    return i2cChannelStrings().parse(throughLocal8Bit(text), I2CChannel::Invalid);
}

QString i2cMuxModeUiStr(I2CMuxMode mode) { return i2cMuxModeStrings().displayText(mode, busesContext, "???"); }
// Despite its neutral name this gives the translated display text, as do the other functions
// ending in QStr below. For the key text that strToI2cMuxMode can read, use i2cMuxModeToStr.
QString i2cMuxModeQStr(I2CMuxMode mode) { return i2cMuxModeUiStr(mode); }
QString i2cMuxModeToStr(I2CMuxMode mode) { return i2cMuxModeStrings().keyText(mode, "???"); }
I2CMuxMode strToI2cMuxMode(QString const& text) { return i2cMuxModeStrings().parse(text, I2CMuxMode::Invalid); }

QString spiMuxModeUiStr(SPIMuxMode mode) { return spiMuxModeStrings().displayText(mode, busesContext, "???"); }
QString spiMuxModeQStr(SPIMuxMode mode) { return spiMuxModeUiStr(mode); }
QString spiMuxModeToStr(SPIMuxMode mode) { return spiMuxModeStrings().keyText(mode, "???"); }
SPIMuxMode strToSpiMuxMode(QString const& text) { return spiMuxModeStrings().parse(text, SPIMuxMode::Invalid); }

QString spiMuxEncodingUiStr(SPIMuxEncoding encoding) { return spiMuxEncodingStrings().displayText(encoding, busesContext, "???"); }
QString spiMuxEncodingQStr(SPIMuxEncoding encoding) { return spiMuxEncodingUiStr(encoding); }
QString spiMuxEncodingToStr(SPIMuxEncoding encoding) { return spiMuxEncodingStrings().keyText(encoding, "???"); }

// The fallback Invalid is 0xFFFFFFFF here and for the two mux modes, but 255 for the bus and
// channel and 2 for the pin set, so the raw numbers can't be compared across these enumerations.
SPIMuxEncoding strToSpiMuxEncoding(QString const& text)
{
    return spiMuxEncodingStrings().parse(text, SPIMuxEncoding::Invalid);
}

QString spiBankPinSetUiStr(SPIBankSelectPinSet pins)
{
    if (!spiBankPinSetStrings().text(pins))
        return QCoreApplication::translate(busesContext, "???");
    return spiBankPinSetStrings().displayText(pins, busesContext, "???");
}

QString spiBankPinSetQStr(SPIBankSelectPinSet pins) { return spiBankPinSetUiStr(pins); }
QString spiBankPinSetToStr(SPIBankSelectPinSet pins) { return spiBankPinSetStrings().keyText(pins, "???"); }

SPIBankSelectPinSet strToSpiBankPinSet(QString const& text)
{
    return spiBankPinSetStrings().parse(text, SPIBankSelectPinSet::Invalid);
}
