#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <vector>

// A program's argument vector that outlives the application object made
// from it (the Qt application keeps a reference to argc and argv).
class RemoteAppArguments
{
public:
    RemoteAppArguments(std::initializer_list<QByteArray> arguments)
    {
        m_storage << QByteArray("quorvel");
        for (QByteArray const& argument : arguments)
            m_storage << argument;
        for (QByteArray& argument : m_storage)
            m_pointers.push_back(argument.data());
        m_pointers.push_back(nullptr);
        m_count = int(m_storage.size());
    }
    RemoteAppArguments(RemoteAppArguments const&) = delete;
    RemoteAppArguments& operator=(RemoteAppArguments const&) = delete;

    int& argc() { return m_count; }
    char** argv() { return m_pointers.data(); }

private:
    QList<QByteArray> m_storage;
    std::vector<char*> m_pointers;
    int m_count = 0;
};
