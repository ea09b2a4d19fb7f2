#pragma once

#include <QtGlobal>
#include <QString>

// Counts the failures that model testers in warning mode report while it
// lives, so that a test can fail on them instead of only printing them.
// Other messages go on to the previous handler.
class ModelTesterFailures
{
public:
    ModelTesterFailures()
    {
        s_count = 0;
        s_previous = qInstallMessageHandler(&handle);
    }
    ~ModelTesterFailures() { qInstallMessageHandler(s_previous); }
    ModelTesterFailures(ModelTesterFailures const&) = delete;
    ModelTesterFailures& operator=(ModelTesterFailures const&) = delete;

    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, QMessageLogContext const& context, QString const& text)
    {
        if (context.category && qstrcmp(context.category, "qt.modeltest") == 0)
            ++s_count;
        else if (s_previous)
            s_previous(type, context, text);
    }

    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
};
