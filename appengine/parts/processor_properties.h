#pragma once

#include <QObject>
#include <QString>

// The connected processor's own settings, as far as the shell reads and
// writes them: its user name and its log level. The shell holds it through
// this interface; the processor communications subsystem implements it and
// installs the process's instance. GUI thread only.
class ProcessorProperties : public QObject
{
    Q_OBJECT

public:
    ~ProcessorProperties() override;

    // The installed instance; null until one is installed.
    static ProcessorProperties* get();
    static void install(ProcessorProperties* properties);

    virtual QString userName() const = 0;
    // One of the processor log levels (130 to 135).
    virtual unsigned int logLevel() const = 0;
    // Stores the level, emits changed and sends the properties to the
    // connected processor.
    virtual void setLogLevel(unsigned int level) = 0;

signals:
    // After any property changed, here or on the processor.
    void changed();

protected:
    explicit ProcessorProperties(QObject* parent = nullptr);
};
