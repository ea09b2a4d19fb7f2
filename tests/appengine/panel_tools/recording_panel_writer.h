#pragma once

#include <appengine/topology/panel_parameter_writer.h>

#include <QString>
#include <QStringList>

#include <vector>

// Stands in for the application object behind the panel writes and keeps
// every call, each as text: one line per panel, "<address hex>: <pid>=<hex
// bytes> ..." in the order given, and for the one-value form
// "<addr>,<addr>: <pid>=<bytes>".
class RecordingPanelWriter : public PanelParameterWriter
{
public:
    struct Call {
        QStringList panels;
        bool persistent = false;
    };

    void setPanelParameters(ParameterWritesByPanel const& writes, bool persistent) override
    {
        Call call;
        call.persistent = persistent;
        for (auto const& panel : writes)
            call.panels << QStringLiteral("%1: %2").arg(panel.first, 0, 16).arg(describe(panel.second));
        calls.push_back(call);
    }

    void setPanelParameter(std::set<NodeAddress> const& panels, PID const& pid, QByteArray const& value,
                           bool persistent) override
    {
        QStringList addresses;
        for (NodeAddress address : panels)
            addresses << QString::number(address, 16);
        Call call;
        call.persistent = persistent;
        call.panels << QStringLiteral("%1: %2").arg(addresses.join(QLatin1Char(',')), describe({{pid, value}}));
        calls.push_back(call);
    }

    static QString describe(ParameterWrites const& writes)
    {
        QStringList parts;
        for (PIDValue const& write : writes)
            parts << QStringLiteral("%1=%2").arg(write.first.id).arg(QString::fromLatin1(write.second.toHex(' ')));
        return parts.join(QLatin1Char(' '));
    }

    // The panels of the only call; a failure names the calls seen.
    QStringList single() const
    {
        if (calls.size() != 1)
            return {QStringLiteral("%1 calls").arg(calls.size())};
        return calls.front().panels;
    }

    std::vector<Call> take() { return std::exchange(calls, {}); }

    std::vector<Call> calls;
};
