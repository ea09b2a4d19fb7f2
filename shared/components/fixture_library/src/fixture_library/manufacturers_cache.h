#pragma once

#include <halcyte_objects/fixture_pack/manufacturer_map.h>

#include <QString>
#include <QtGlobal>

#include <optional>

class InStream;
class OutStream;
class QFileInfo;

// The library's table of manufacturer names gathered from manufacturers
// files (or, in the remote client, from the session archive): one id per
// name and one name per id, the first pair for either winning. The fixture
// index falls back on it when a pack does not name a manufacturer. Owned by
// value by the fixture library and used on its thread; nothing removes a
// pair but clear().
class ManufacturersCache
{
public:
    static unsigned int _getClassTag() { return 1015; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Adds the pairs of a manufacturers file. False when the file cannot be
    // opened or is not a well-formed manufacturers document; pairs read
    // before an error stay.
    bool load(QFileInfo const& file);
    // The error of the last failed load(QFileInfo), for the caller's report.
    QString const& lastError() const { return m_lastError; }

    std::optional<QString> getManufacturerName(unsigned int manufacturerId) const;
    // Adds one pair unless its id or its name is held already; whether added.
    bool insert(quint32 manufacturerId, QString const& name);
    void clear() { m_names.clear(); }
    std::size_t size() const { return m_names.size(); }
    ManufacturerMap const& names() const { return m_names; }

    // The number of pairs (32-bit), then each id (32-bit) and name in
    // ascending id order. Loading adds to what is held, dropping pairs
    // whose id or name is held already.
    void save(OutStream& out) const;
    void load(InStream& in);

    void printContents() const;

private:
    ManufacturerMap m_names;
    QString m_lastError;
};
