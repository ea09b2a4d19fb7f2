/*
 * Checks the text for each platform code, where known models give a fixed name and other codes
 * give the translated "Unknown".
 */
#include <halcyte_objects/vocabulary/platform.h>

#include <marking_translator.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

namespace {

TEST(Platform, ModelNamesAreUntranslatedAndOthersUnknown)
{
    MarkingTranslator const translator;
    QString const unknown = MarkingTranslator::marked("QObject", QStringLiteral("Unknown"));
    struct Case {
        unsigned int code;
        QString text;
    };
    // Code 5 is a gap inside the range, so 6 is named although 5 is not. The largest unsigned
    // value must also fall back to "Unknown".
    Case const cases[] = {
        {0, QStringLiteral("W6")}, {1, QStringLiteral("Q7")}, {2, QStringLiteral("J4")},
        {3, QStringLiteral("KV70")}, {4, QStringLiteral("PC")}, {5, unknown},
        {6, QStringLiteral("X9")}, {7, unknown}, {8, unknown}, {0xFFFFFFFF, unknown},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Halcyte::getPlatformString(Platform(c.code)), c.text);
    }
}

} // namespace
