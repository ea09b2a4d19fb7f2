/*
 * Builds a fixed column of picture, line, message and reboot button in the constructor, and
 * afterwards changes only the picture. setPlatform maps a model number to a resource path through
 * pictureOf and loads it into the label. Until that call the label is empty.
 */
#include "shutdown_widget.h"

#include <widgets/style/styled_frame.h>

#include <gorvik_gui/dpi.h>
#include <halcyte_objects/processor/hardware.h>

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Models 0 and 1 share one picture; a number not listed gives an empty path, which setPlatform
// turns into an empty pixmap.
QString pictureOf(unsigned int model)
{
    switch (model) {
    case 0:
    case 1:
        return QStringLiteral(":/renders/W6_640x180.png");
    case 3:
        return QStringLiteral(":/renders/Q7_640x180.png");
    case 4:
        return QStringLiteral(":/renders/J4_640x180.png");
    case 7:
        return QStringLiteral(":/renders/KV70_640x180.png");
    case 9:
        return QStringLiteral(":/renders/X9_640x180.png");
    default:
        return QString();
    }
}

} // namespace

ShutdownWidget::ShutdownWidget(QWidget* parent)
    : QWidget(parent)
    , m_renderLabel(new QLabel)
{
    auto* line = new StyledFrame;
    line->setFrameStyle(QFrame::HLine);

    auto* message = new QLabel(tr("It is now safe to switch off the processor"));
    QFont large = message->font();
    large.setPointSizeF(18.0);
    message->setFont(large);

    auto* reboot = new QToolButton;
    reboot->setText(tr("Reboot"));
    reboot->setToolTip(tr("Reboot the processor"));
    int const edge = static_cast<int>(Gorvik::dpiScaled(32));
    reboot->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/restart_32x32.png")}));
    reboot->setIconSize(QSize(edge, edge));
    reboot->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    reboot->setAutoRaise(true);
    reboot->setFocusPolicy(Qt::NoFocus);
    // The click calls the reboot directly; no confirmation is asked for here.
    connect(reboot, &QToolButton::clicked, this, [] { Hardware::reboot(); });

    // The label, line, message and button are created without a parent. Adding them to a layout
    // installed on this widget makes them its children, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_renderLabel, 0, Qt::AlignCenter);
    layout->addWidget(line);
    layout->addWidget(message, 0, Qt::AlignHCenter);
    layout->addWidget(reboot, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

ShutdownWidget::~ShutdownWidget() = default;

void ShutdownWidget::setPlatform(unsigned int model)
{
    QString const path = pictureOf(model);
    m_renderLabel->setPixmap(path.isEmpty() ? QPixmap() : Gorvik::getDpiScaledPixmap(path));
}
