#pragma once

#include <QLabel>
#include <QMetaObject>

#include <memory>

class PlatformConfiguration;

// The identity of the connected processor in the main widget's top bar: its
// user-given name with its serial number in brackets, or the serial alone for
// an unnamed processor. Follows the processor's properties and the serial of
// the configuration's processor status. Remote client only. GUI thread only.
class SerialNumberLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SerialNumberLabel(QWidget* parent = nullptr);
    ~SerialNumberLabel() override;

    // Follows the configuration's processor-status serial; none follows
    // nothing.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    // Without a configuration the text stays as it is.
    void refresh();

private:
    std::shared_ptr<PlatformConfiguration> m_configuration;
    QMetaObject::Connection m_statusConnection;
};
