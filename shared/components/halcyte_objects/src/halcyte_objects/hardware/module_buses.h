#pragma once

#include <QtGlobal>

class QString;

// The I2C and SPI settings of the modules behind a receiver card, with
// display texts (translated, context "QObject"), key texts written into
// fixture definitions and parsers of the key texts (exact; an unknown text
// gives the enumeration's Invalid). A value without a text shows as "???".

enum class I2CBus : int {
    Main = 0,
    Calibration = 1,
    Invalid = 255,
};

enum class I2CChannel : int {
    Normal = 0,
    ExternalMux = 1,
    DS90UB90xQ = 2,
    Invalid = 255,
};

enum class I2CMuxMode : quint32 {
    Internal = 0,
    External = 1,
    Invalid = 0xFFFFFFFF,
};

enum class SPIMuxMode : quint32 {
    InternalOnly = 0,
    MixedInternalExternal = 1,
    ExternalOnly = 2,
    Invalid = 0xFFFFFFFF,
};

enum class SPIMuxEncoding : quint32 {
    Binary = 0,
    OneHot = 1,
    Invalid = 0xFFFFFFFF,
};

enum class SPIBankSelectPinSet : int {
    Pins147_155_200 = 0,
    Pins64_66_200 = 1,
    Invalid = 2,
};

QString i2cBusUiStr(I2CBus bus);
QString i2cBusStr(I2CBus bus);
I2CBus strToI2cBus(QString const& text);

// The chip name "DS90UB90xQ" is never translated.
QString i2cChannelUiStr(I2CChannel channel);
QString i2cChannelStr(I2CChannel channel);
I2CChannel strToI2CChannel(QString const& text);

QString i2cMuxModeUiStr(I2CMuxMode mode);
QString i2cMuxModeQStr(I2CMuxMode mode);
QString i2cMuxModeToStr(I2CMuxMode mode);
I2CMuxMode strToI2cMuxMode(QString const& text);

QString spiMuxModeUiStr(SPIMuxMode mode);
QString spiMuxModeQStr(SPIMuxMode mode);
QString spiMuxModeToStr(SPIMuxMode mode);
SPIMuxMode strToSpiMuxMode(QString const& text);

QString spiMuxEncodingUiStr(SPIMuxEncoding encoding);
QString spiMuxEncodingQStr(SPIMuxEncoding encoding);
QString spiMuxEncodingToStr(SPIMuxEncoding encoding);
SPIMuxEncoding strToSpiMuxEncoding(QString const& text);

// A value without a text displays as "???" passed through the translator.
QString spiBankPinSetUiStr(SPIBankSelectPinSet pins);
QString spiBankPinSetQStr(SPIBankSelectPinSet pins);
QString spiBankPinSetToStr(SPIBankSelectPinSet pins);
SPIBankSelectPinSet strToSpiBankPinSet(QString const& text);
