#pragma once

#include <QAbstractItemDelegate>
#include <QMap>
#include <QPixmap>
#include <QPointer>

enum class Platform : unsigned int;
class SoftwareVersion;

namespace DirectConnect {
class Model;
} // namespace DirectConnect

// Draws the rows of the connect page's processor list: each processor as a
// card with the picture of its model and five lines of label and value
// (name, firmware, type, address and a status line), and the list's
// placeholder text centred while it is empty. Offline rows of the
// direct-connect list are drawn faded. GUI thread only.
class DiscoveredProcessorDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit DiscoveredProcessorDelegate(QObject* parent);
    ~DiscoveredProcessorDelegate() override;

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

    // The picture of a model, loaded once; null for models without one.
    QPixmap getProcessorIcon(Platform platform) const;

    // The list whose entry names follow the addresses; by default the
    // remote communications' own.
    void setDirectConnectModel(DirectConnect::Model* model);

    // Whether `version` is above this program's own (major, minor and patch
    // as numbers, then the build kind with a release highest, then the build
    // number).
    static bool isNewerThanOwn(SoftwareVersion const& version);
    // The version of a row's processor as it is shown: the text it sent
    // where the version cannot hold it, else the version's short text; empty
    // for the version 0.0.
    static QString shownVersion(QModelIndex const& index);

private:
    DirectConnect::Model* directConnectModel() const;

    mutable QMap<unsigned int, QPixmap> m_pictures;
    int const m_iconWidth = 256;
    int const m_iconHeight = 72;
    int const m_spacing = 10;
    int const m_verticalMargin = 4;
    // Measured at the first paint and kept, so that a change of language
    // never moves the value column.
    mutable int m_labelWidth = -1;
    QPointer<DirectConnect::Model> m_directConnect;
    bool m_directConnectSet = false;
};
