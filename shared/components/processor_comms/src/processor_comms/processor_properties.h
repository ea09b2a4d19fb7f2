#pragma once

#include "processor_props.h"

#include <QByteArray>
#include <QObject>

// The process-wide cache of the connected processor's settings. Filled when
// the processor sends its properties, edited by the settings pages and sent
// back on commit; also carries the password operations. Without a connected
// processor every sending operation does nothing. Created at start-up in
// both modes, destroyed at clean-up; used on the GUI thread only.
class ProcessorProperties : public QObject
{
    Q_OBJECT
public:
    using Data = ProcessorProps::DataV2;

    // A second create(), or get() before create(), stops the process.
    static void create();
    static ProcessorProperties* get();
    static void cleanup();

    Data const& data() const { return m_data; }

    // Replaces the whole record and emits changed (even when nothing
    // differs); sends nothing.
    ProcessorProperties& operator=(Data const& data);
    void setLogLevel(int level);
    // Sends the cached record; false when no processor is connected or the
    // send failed.
    bool commit();
    // Sends the record and, only when it was sent, makes it the cache
    // (emitting changed); false without a processor or when the send failed,
    // the cache then unchanged.
    bool commit(Data const& data);
    // An empty digest clears the password. Only a digest that was sent
    // changes the cached password flag; answers whether it was sent.
    bool setAuthDigest(QByteArray const& digest);
    bool checkAuthentication(QByteArray const& digest);
    // Sends a record of defaults; the cache keeps what it holds.
    void resetToDefaults();

    static bool networkSettingsChanged(Data const& a, Data const& b);
    bool networkSettingsWillChange(Data const& data) const { return networkSettingsChanged(m_data, data); }

signals:
    void changed(ProcessorProperties::Data const& oldData, ProcessorProperties::Data const& newData);

private:
    ProcessorProperties();

    Data m_data;
};

Q_DECLARE_METATYPE(ProcessorProperties::Data)
