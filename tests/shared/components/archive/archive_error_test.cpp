/*
 * Checks the numbers, texts and exception of the archive's errors. The first two tests turn
 * integers into error codes and compare the looked-up text, inside and outside the table. The last
 * two build exceptions from a code and three ids, and check the message, the accessors, copying
 * and catching by the base class.
 */
#include <archive/archive_error.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <string>

namespace {

using Archive::archive_exception;
using Archive::Error;

TEST(ArchiveError, EveryCodeHasItsText)
{
    // The texts users see, misspellings included.
    char const* const texts[] = {
        "Internal error",
        "Commit failure",
        "Database already present",
        "Database not present",
        "Database not initialised",
        "File open error",
        "Unknown array",
        "File save error",
        "Array not present",
        "Array load error",
        "Recover ID failed",
        "Swap error",
        "Find error",
        "Edit transaction already started",
        "Edit transaction not started",
        "Edit transaction calling transponders",
        "ID allocation failed on add",
        "Added object already exists",
        "Sequence number mismatch on add",
        "Removed invalid object",
        "Sequence number mismatch on remove",
        "Restored object has pending edits",
        "Restored object already esixts",
        "Restored invalid object",
        "ID allocation failed on restore",
        "Replaced object has pending edits",
        "Replaced invalid object",
        "Sequence number mismatch on replace",
        "Directory number already used",
        "Restored invalid object",
        "Directory number already used",
        "Directory number not used",
    };
    // A text's position in the list is its code, so code 8 must give "Array not present". Codes 23
    // and 29 share a text, as do 28 and 30; dropping such a repeat would shift each later text to
    // the wrong code.
    for (int code = 0; code < 32; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Archive::getErrorString(Error(code)), QString::fromLatin1(texts[code]));
    }
}

TEST(ArchiveError, ValuesOutsideTheTableAreUnknown)
{
    // 31 is the last code with a text, so -1 and 32 are the nearest values on either side.
    for (int code : {-1, 32, 1000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Archive::getErrorString(Error(code)), QStringLiteral("Unknown error"));
    }
}

TEST(ArchiveError, WhatNamesCodeObjectArrayAndDatabase)
{
    struct Case {
        Error code;
        unsigned int objId;
        unsigned int arrayId;
        unsigned int dbId;
        char const* expected;
    };
    // The message gives the code as a signed number and the ids as unsigned ones: -5 stays -5,
    // while the id 0xFFFFFFFF reads 4294967295.
    Case const cases[] = {
        {Archive::ArrayNotPresent, 0xFFFFFFFF, 12, 1, "Archive error 8 (ObjId 4294967295, ArrayId 12, dbId 1)"},
        {Archive::InternalError, 0, 0, 0, "Archive error 0 (ObjId 0, ArrayId 0, dbId 0)"},
        {Error(-5), 7, 8, 9, "Archive error -5 (ObjId 7, ArrayId 8, dbId 9)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected);
        archive_exception const error(c.code, c.objId, c.arrayId, c.dbId);
        EXPECT_STREQ(error.what(), c.expected);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.objectId(), c.objId);
        EXPECT_EQ(error.arrayId(), c.arrayId);
        EXPECT_EQ(error.databaseId(), c.dbId);
    }
}

TEST(ArchiveError, WhatIsStableAndTheExceptionIsARuntimeError)
{
    archive_exception const error(Archive::SwapError, 3, 2, 1);
    // Keeps the characters, not the pointer, so the later calls are compared with text that cannot
    // change underneath.
    std::string const first = error.what();
    EXPECT_EQ(std::string(error.what()), first);

    archive_exception const copy = error;
    EXPECT_STREQ(copy.what(), first.c_str());

    try {
        throw error;
    } catch (std::runtime_error const& caught) {
        EXPECT_STREQ(caught.what(), first.c_str());
    }
}

} // namespace
