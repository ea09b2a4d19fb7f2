/*
 * Gives the session tests small archive records that hold one string each. The template's tag
 * argument makes each alias a separate type, and the same tag registers it with a factory that
 * creates it as an Archive::ObjectBase. The SessionArrayOf specialisations tie a record type to an
 * array number, which must match the array the tests add such objects to.
 */
#pragma once

#include <halcyte_session_data/database_wrapper/session_array_of.h>

#include <archive/object_base.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <QString>

// Stored records that stand in for the session classes: one per session
// array the accessors are tried on, and one of another class that shares
// their arrays.
template <unsigned int ClassTag>
class SessionTestRecord : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = ClassTag;

    SessionTestRecord() = default;
    explicit SessionTestRecord(QString text)
        : text(std::move(text))
    {
    }

    // Must read just what save writes, in the same order. clone copies a new field by itself, but
    // load and save have to be extended by hand.
    void load(InStream& in) override { in >> text; }
    void save(OutStream& out) const override { out << text; }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new SessionTestRecord(*this); }

    QString text;
};

// Array 3 holds id 0 only.
using SettingsRecord = SessionTestRecord<0x2501>;
// Array 2 holds ids 0 to 65534.
using WideRecord = SessionTestRecord<0x2502>;
// Never read through an accessor; put beside the others.
using OtherRecord = SessionTestRecord<0x2503>;
// Array 1 holds id 0 only.
using LibraryRecord = SessionTestRecord<0x2504>;

// Has to be declared before anything instantiates SessionArrayOf for this type, as C++ allows no
// later specialisation.
template <>
struct DatabaseWrapper::ArchiveInterface::SessionArrayOf<SettingsRecord> {
    static constexpr unsigned int value = 3;
};
// The replication test puts an OtherRecord at id 9 of this array, so an object found there need
// not be a WideRecord.
template <>
struct DatabaseWrapper::ArchiveInterface::SessionArrayOf<WideRecord> {
    static constexpr unsigned int value = 2;
};
template <>
struct DatabaseWrapper::ArchiveInterface::SessionArrayOf<LibraryRecord> {
    static constexpr unsigned int value = 1;
};

// Being inline, each registrar is one object in the whole program however many sources include
// this header, so its constructor runs once.
inline TagRegistrar const s_settingsRecordRegistration(SettingsRecord::Tag, QStringLiteral("SessionTestSettings"),
                                                       &createAs<Archive::ObjectBase, SettingsRecord>,
                                                       &typeid(Archive::ObjectBase));
inline TagRegistrar const s_wideRecordRegistration(WideRecord::Tag, QStringLiteral("SessionTestWide"),
                                                   &createAs<Archive::ObjectBase, WideRecord>,
                                                   &typeid(Archive::ObjectBase));
inline TagRegistrar const s_otherRecordRegistration(OtherRecord::Tag, QStringLiteral("SessionTestOther"),
                                                    &createAs<Archive::ObjectBase, OtherRecord>,
                                                    &typeid(Archive::ObjectBase));
inline TagRegistrar const s_libraryRecordRegistration(LibraryRecord::Tag, QStringLiteral("SessionTestLibrary"),
                                                      &createAs<Archive::ObjectBase, LibraryRecord>,
                                                      &typeid(Archive::ObjectBase));
