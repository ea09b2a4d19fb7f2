/*
 * Paints one row of a processor list: a picture of the device on the left, then labelled lines of
 * text and a status line. What a row shows comes from the model's roles, read afresh on each
 * paint, while scaled pictures and the label column's width are kept in the delegate between
 * paints. paint() sorts a row into placeholder, offline or ordinary by its key, then hands state,
 * platform and version to processorRowStatus(), which chooses between the project name and a red
 * message. User-given names are looked up by address in the direct connect model, either the one
 * set here or that of the running comms.
 */
#include "discovered_processor_delegate.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_core/software_version.h>
#include <gorvik_gui/dpi.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <os/net_address.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/direct_connect/offline_processors_model.h>
#include <processor_comms/models/discovered_processor.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/remote_processor_comms.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

// The context must be the same as in the QT_TRANSLATE_NOOP entries below, otherwise the lookup
// falls back to the source text. Translating on each call lets a row follow the translator
// installed at that moment.
QString processorRowText(char const* text)
{
    return QCoreApplication::translate("DiscoveredProcessorDelegate", text);
}

// Rows carrying this key are painted at half opacity. A row with no valid key at all is a
// placeholder instead, and that is tested first.
constexpr unsigned int processorRowOfflineKey = 0xFFFFFFFFu;

// paint() picks these by position, so their order is tied to the indices 0 to 4 used there. They
// stay untranslated here and go through processorRowText() when measured or drawn.
char const* const processorRowLabels[] = {
    QT_TRANSLATE_NOOP("DiscoveredProcessorDelegate", "Name"),
    QT_TRANSLATE_NOOP("DiscoveredProcessorDelegate", "Firmware Version"),
    QT_TRANSLATE_NOOP("DiscoveredProcessorDelegate", "Processor Type"),
    QT_TRANSLATE_NOOP("DiscoveredProcessorDelegate", "IP Address"),
    QT_TRANSLATE_NOOP("DiscoveredProcessorDelegate", "Project"),
};

// Platforms without a picture, such as codes 4 and 5, give an empty path; getProcessorIcon() turns
// that into a null pixmap and paint() leaves the space blank.
QString processorRowPicturePath(unsigned int platform)
{
    switch (platform) {
    case 0: return QStringLiteral(":/renders/W6_640x180.png");
    case 1: return QStringLiteral(":/renders/Q7_640x180.png");
    case 2: return QStringLiteral(":/renders/J4_640x180.png");
    case 3: return QStringLiteral(":/renders/KV70_640x180.png");
    case 6: return QStringLiteral(":/renders/X9_640x180.png");
    default: return QString();
    }
}

// Equality of all four parts, not an ordering: two versions that differ only in the build byte
// already count as incompatible.
bool processorRowSameBytes(SoftwareVersion const& a, SoftwareVersion const& b)
{
    return a.majorVersion() == b.majorVersion() && a.minorVersion() == b.minorVersion()
        && a.patchVersion() == b.patchVersion() && a.buildByte() == b.buildByte();
}

// Accepts either the enum itself or anything convertible to a number. A missing or unconvertible
// value counts as Online. The number is not range-checked, so an unfamiliar one reaches the
// default branch of processorRowStatus() and shows no status line.
DiscoveredProcessor::State processorRowState(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<DiscoveredProcessor::State>())
        return value.value<DiscoveredProcessor::State>();
    bool ok = false;
    int const number = value.toInt(&ok);
    return ok ? DiscoveredProcessor::State(number) : DiscoveredProcessor::Online;
}

// The text of the status line and whether it is a message (red, no label).
struct ProcessorRowStatus
{
    QString text;
    // True by default, so a status built from its text alone is a red message; only the project
    // line has to spell out all three members.
    bool message = true;
    bool shown = true;
};

ProcessorRowStatus processorRowStatus(QModelIndex const& index, DiscoveredProcessor::State state,
                                      unsigned int platform, bool compatible, SoftwareVersion const& version)
{
    switch (state) {
    case DiscoveredProcessor::Online:
        // The project appears only when the platform is known and the version matches exactly. The
        // version is judged before the platform: a row with both a differing version and
        // Platform::None reports the version, not the unknown platform.
        if (platform != unsigned(Platform::None) && compatible) {
            QString const project = index.data(DiscoveredProcessorsModel::ProjectNameRole).toString();
            return {project.isEmpty() ? processorRowText("No project loaded") : project, false, true};
        }
        if (compatible)
            return {processorRowText("Platform is unknown")};
        // Reached only when some part of the version differs, so whatever does not rank as newer
        // is reported as older.
        return {DiscoveredProcessorDelegate::isNewerThanOwn(version)
                    ? processorRowText("Firmware version is newer than Quorvel Remote")
                    : processorRowText("Firmware version is older than Quorvel Remote")};
    case DiscoveredProcessor::ShuttingDown: return {processorRowText("Shutting down...")};
    case DiscoveredProcessor::Rebooting: return {processorRowText("Rebooting...")};
    case DiscoveredProcessor::ShutdownAborted: return {processorRowText("User aborted shutdown")};
    case DiscoveredProcessor::RebootAborted: return {processorRowText("User aborted reboot")};
    case DiscoveredProcessor::RebootShutdownFailed: return {processorRowText("Reboot/Shutdown Failed")};
    case DiscoveredProcessor::Offline: {
        QDateTime const lastSeen = index.data(DirectConnect::OfflineProcessorsModel::LastSeenRole).toDateTime();
        if (lastSeen.isValid())
            return {processorRowText("Offline (last seen at %1)").arg(lastSeen.toString(Qt::TextDate))};
        return {processorRowText("Offline")};
    }
    default: return {QString(), true, false};
    }
}

} // namespace

DiscoveredProcessorDelegate::DiscoveredProcessorDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
{
}

DiscoveredProcessorDelegate::~DiscoveredProcessorDelegate() = default;

// Passing null is a choice of its own: the flag records that a model was set, so
// directConnectModel() then returns null and addresses are drawn without names, rather than
// falling back to the comms' model.
void DiscoveredProcessorDelegate::setDirectConnectModel(DirectConnect::Model* model)
{
    m_directConnect = model;
    m_directConnectSet = true;
}

DirectConnect::Model* DiscoveredProcessorDelegate::directConnectModel() const
{
    if (m_directConnectSet)
        return m_directConnect;
    // qobject_cast gives null for a null instance as well as for comms of another kind, so callers
    // must expect null.
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    return comms ? comms->directConnectModel() : nullptr;
}

// The text from the model wins over the numeric version. Without it, 0.0.0 means unknown whatever
// the build byte holds, and gives an empty string that paint() shows as "Unknown".
QString DiscoveredProcessorDelegate::shownVersion(QModelIndex const& index)
{
    QString const sent = index.data(DiscoveredProcessorsModel::VersionTextRole).toString();
    if (!sent.isEmpty())
        return sent;
    SoftwareVersion const version = index.data(DiscoveredProcessorsModel::VersionRole).value<SoftwareVersion>();
    bool const known = version.majorVersion() || version.minorVersion() || version.patchVersion();
    return known ? version.toString(false) : QString();
}

bool DiscoveredProcessorDelegate::isNewerThanOwn(SoftwareVersion const& version)
{
    // The version's own order ranks a release above RC, BETA and DEBUG.
    return version > SoftwareVersion::currentVersion;
}

QSize DiscoveredProcessorDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const&) const
{
    // Five text lines to match the rows drawn by paint(), a margin above and below, and one pixel
    // for the separator. With a font height of 16 and a scaled margin of 4 this is 5 * 16 + 2 * 4
    // + 1 = 89.
    double const height = 5.0 * option.fontMetrics.height() + 2.0 * Gorvik::dpiScaled(m_verticalMargin) + 1.0;
    return QSize(100, int(height));
}

// Each picture is scaled once and then served from the cache by platform code.
QPixmap DiscoveredProcessorDelegate::getProcessorIcon(Platform platform) const
{
    unsigned int const code = unsigned(platform);
    auto const cached = m_pictures.constFind(code);
    if (cached != m_pictures.constEnd())
        return *cached;
    QString const path = processorRowPicturePath(code);
    if (path.isEmpty())
        return QPixmap();
    QPixmap const picture = Gorvik::getDpiScaledPixmap(path, m_iconWidth, m_iconHeight);
    m_pictures.insert(code, picture);
    return picture;
}

void DiscoveredProcessorDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option,
                                        QModelIndex const& index) const
{
    QRect const r = option.rect;
    int const h = option.fontMetrics.height();
    // Negative means not measured yet. The widest translated label sets one column width, so the
    // right-aligned labels end at the same edge and the values start in line.
    if (m_labelWidth < 0) {
        int widest = 0;
        for (char const* label : processorRowLabels)
            widest = std::max(widest, option.fontMetrics.horizontalAdvance(processorRowText(label)));
        m_labelWidth = widest;
    }

    painter->save();

    QVariant const key = index.data(DiscoveredProcessorsModel::KeyRole);
    bool const placeholder = !key.isValid();
    bool const faded = !placeholder && key.toUInt() == processorRowOfflineKey;
    SoftwareVersion const version = index.data(DiscoveredProcessorsModel::VersionRole).value<SoftwareVersion>();
    // Compatibility rests on the numeric version, even where shownVersion() displays the model's
    // text instead.
    bool const compatible = processorRowSameBytes(version, SoftwareVersion::currentVersion);
    unsigned int const platform = index.data(DiscoveredProcessorsModel::PlatformRole).toUInt();
    DiscoveredProcessor::State const state = processorRowState(index.data(DiscoveredProcessorsModel::StateRole));

    QColor pen;
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(r, option.palette.brush(QPalette::Highlight));
        pen = option.palette.color(QPalette::HighlightedText);
    } else {
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(r, option.palette.brush(QPalette::AlternateBase));
        // White marks the same rows for which processorRowStatus() gives a project instead of a
        // message; the others are greyed. Selected rows take the palette's colour regardless.
        bool const bright = placeholder
            || (state == DiscoveredProcessor::Online && compatible && platform != unsigned(Platform::None));
        pen = bright ? QColor(Qt::white) : HalcyteColours::lightestGrey;
    }
    painter->setPen(pen);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the base part of the option, such as rectangle, state and palette. It must
        // come before the flags are added, since it overwrites the state. Some styles draw the
        // frame only with State_KeyboardFocusChange set.
        focus.QStyleOption::operator=(option);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        QPalette::ColorGroup const group =
            (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = option.palette.color(
            group, (option.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
    }

    if (placeholder) {
        QFont font = option.font;
        font.setPointSizeF(12.0);
        painter->setFont(font);
        painter->drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    } else {
        // Set after the background and focus frame, which stay at full strength; picture, text and
        // separator are faded until restore().
        if (faded)
            painter->setOpacity(0.5);
        double const m = Gorvik::dpiScaled(m_verticalMargin);
        double const s = Gorvik::dpiScaled(m_spacing);
        double const w = Gorvik::dpiScaled(m_iconWidth);
        if (platform != unsigned(Platform::None)) {
            QPixmap const picture = getProcessorIcon(Platform(platform));
            if (!picture.isNull())
                Gorvik::drawPixmap(*painter, QRectF(r.topLeft(), QSizeF(w, Gorvik::dpiScaled(m_iconHeight))),
                                   picture);
        }

        // Columns run picture, gap, label, gap, value. For a row at x 0 and 600 wide, with picture
        // 200, gap 10 and labels 120, the label starts at 210 and the value at 340, leaving it
        // 260. The picture's width is reserved even when none is drawn.
        QRect label(int(r.x() + w + s), int(r.y() + m), m_labelWidth, h);
        QRect value(int(r.x() + w + s + m_labelWidth + s), int(r.y() + m),
                    int(r.width() - (w + s + m_labelWidth + s)), h);
        // Draws a label and its value, then moves both rectangles down one text height, so the
        // order of the calls is the order on screen.
        auto const line = [&](char const* labelText, QString const& valueText, bool bold = false) {
            painter->setFont(option.font);
            painter->drawText(label, Qt::AlignRight | Qt::AlignVCenter, processorRowText(labelText));
            if (bold) {
                QFont font = option.font;
                font.setWeight(QFont::Bold);
                painter->setFont(font);
            }
            painter->drawText(value, Qt::AlignLeft | Qt::AlignVCenter, valueText);
            painter->setFont(option.font);
            label.translate(0, h);
            value.translate(0, h);
        };

        line(processorRowLabels[0], index.data(Qt::DisplayRole).toString(), true);
        QString const shown = shownVersion(index);
        line(processorRowLabels[1], shown.isEmpty() ? processorRowText("Unknown") : shown);
        QString type = Halcyte::getPlatformString(Platform(platform));
        // These codes read as unknown whatever getPlatformString() returned for them.
        if (platform == 5 || platform >= unsigned(Platform::None))
            type = processorRowText("Unknown");
        line(processorRowLabels[2], type);
        NetAddress const address = index.data(DiscoveredProcessorsModel::AddressRole).value<NetAddress>();
        QString addressText = QString::fromStdString(address.toString(true));
        // An entry named "Stage left" adds " [Stage left]" after the address; with no model, no
        // entry or an empty name the address stands alone.
        if (DirectConnect::Model const* const entries = directConnectModel()) {
            std::optional<QString> const name = entries->name(address);
            if (name && !name->isEmpty())
                addressText += QStringLiteral(" [%1]").arg(*name);
        }
        line(processorRowLabels[3], addressText);

        ProcessorRowStatus const status = processorRowStatus(index, state, platform, compatible, version);
        if (status.shown && !status.message) {
            line(processorRowLabels[4], status.text);
        } else if (status.shown) {
            // Four calls of line() have already moved the value rectangle to the fifth row, so the
            // message lands where the project would be, without a label. Red is used on selected
            // rows too.
            painter->setPen(QColor(Qt::red));
            painter->drawText(value, Qt::AlignLeft | Qt::AlignVCenter, status.text);
        }
    }

    // Drawn for placeholders as well, on the rectangle's last pixel row, which sizeHint() allows
    // for.
    painter->setPen(HalcyteColours::blue);
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter->restore();
}
