/*
 * Turns the movement of an endless thumb wheel into adjustment steps for one adjustment type and
 * sends them to the tool in batches. Wheel steps add up in m_pendingSteps until a single-shot
 * timer calls commit. In the other direction the tool's notifier reports mask changes, nudges and
 * seam selections, which alter the frame, the wheel and the title. The tool is used only while
 * m_notifier is set, so the two are always replaced together.
 */
#include "ivra_mode_adjustment_control.h"

#include <widgets/controls/thumb_wheel_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <appengine/parts/ivra_mode_tool.h>
#include <appengine/parts/ivra_mode_tool_notifier.h>

#include <gorvik_gui/dpi.h>

#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace IvraModeAdjustmentControlHelpers {

using Type = Halcyte::IvraAdjustmentType;

// Null for the types whose title the control does not set.
char const* titleOf(Type type)
{
    // The macro only marks the texts for translation and returns them unchanged; setAdjustmentType
    // translates them with tr(), so the context named here must stay the class name.
    switch (type) {
    case Type::ColourHue:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "Hue");
    case Type::ColourSaturation:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "Saturation");
    case Type::ColourLuminance:
    case Type::WhiteLuminance:
    case Type::ModuleLuminance:
    case Type::SeamLuminance:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "Luminance");
    case Type::WhiteRedGain:
    case Type::ModuleRedGain:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "Red Gain");
    case Type::WhiteGreenGain:
    case Type::ModuleGreenGain:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "Green Gain");
    case Type::WhiteBlueGain:
    case Type::ModuleBlueGain:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "Blue Gain");
    case Type::SeamStartLuminance:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "Start Luminance");
    case Type::SeamEndLuminance:
        return QT_TRANSLATE_NOOP("IvraModeAdjustmentControl", "End Luminance");
    // Leads to the null return below, on which the caller keeps the title it has.
    case Type::NoAdjustment:
        break;
    }
    return nullptr;
}

QLabel* boldCentredLabel(QWidget* parent, char const* name)
{
    auto* const label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setWeight(75);
    label->setFont(bold);
    // The fixed height leaves the spare vertical room to the wheel, which has the layout's only
    // stretch.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace IvraModeAdjustmentControlHelpers

IvraModeAdjustmentControl::IvraModeAdjustmentControl(QWidget* parent)
    : TranslatableWidget(parent)
{
    using namespace IvraModeAdjustmentControlHelpers;
    m_titleLabel = boldCentredLabel(this, "titleLabel");
    m_shortcutLabel = boldCentredLabel(this, "shortcutLabel");
    QPalette keyPalette = m_shortcutLabel->palette();
    // Set for all three groups, so the shortcut keeps its colour when the window is inactive or
    // the control disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        keyPalette.setColor(group, QPalette::WindowText, HalcyteColours::nearWhite);
    m_shortcutLabel->setPalette(keyPalette);

    // Only the steps matter, never the wheel's position: it turns endlessly.
    m_thumbWheel = new ThumbWheelWidget(this);
    m_thumbWheel->setObjectName(QStringLiteral("thumbWheel"));
    m_thumbWheel->setFixedWidth(32);
    m_thumbWheel->setWrapsAround(true);
    connect(m_thumbWheel, &ThumbWheelWidget::valueChanged, this, [this](int steps) { onThumbWheelMoved(steps); });

    m_resetButton = new QToolButton(this);
    m_resetButton->setObjectName(QStringLiteral("resetButton"));
    m_resetButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    m_resetButton->setAutoRaise(true);
    connect(m_resetButton, &QToolButton::clicked, this, [this] { reset(); });

    m_commitTimer = new QTimer(this);
    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(CommitIntervalMs);
    connect(m_commitTimer, &QTimer::timeout, this, [this] { commit(); });

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_shortcutLabel);
    layout->addWidget(m_thumbWheel, 10, Qt::AlignHCenter);
    layout->addWidget(m_resetButton, 0, Qt::AlignHCenter);

    // Fills in the title, the shortcut and the button texts, so it has to come after the widgets
    // are made.
    retranslate();
}

IvraModeAdjustmentControl::~IvraModeAdjustmentControl() = default;

void IvraModeAdjustmentControl::setIvraModeTool(IvraModeTool* tool)
{
    // Drops every connection from the old notifier to this control, including the lambdas, which
    // have this as their context. Otherwise the old tool would go on moving the wheel.
    if (m_notifier)
        disconnect(m_notifier.data(), nullptr, this, nullptr);
    m_tool = tool;
    m_notifier = tool ? tool->notifier() : nullptr;
    if (m_notifier) {
        IvraModeToolNotifier* const notifier = m_notifier.data();
        connect(notifier, &IvraModeToolNotifier::adjustmentMaskChanged, this, [this] { indicateAdjustmentMask(); });
        connect(notifier, &IvraModeToolNotifier::nudgeThumbWheel, this,
                [this](Halcyte::IvraAdjustmentType type, int steps) { handleNudge(type, steps); });
        connect(notifier, &IvraModeToolNotifier::onSeamSelectionStateChanged, this,
                [this](bool vertical, bool horizontal) { onSeamSelectionChanged(vertical, horizontal); });
    }
    // Reads the new tool's mask at once instead of waiting for its next change; with no tool the
    // highlight goes away.
    indicateAdjustmentMask();
}

void IvraModeAdjustmentControl::setAdjustmentType(Halcyte::IvraAdjustmentType type)
{
    // Stored first, because indicateAdjustmentMask looks up the mask by m_type.
    m_type = type;
    if (char const* const title = IvraModeAdjustmentControlHelpers::titleOf(type))
        m_titleLabel->setText(tr(title));
    m_shortcutLabel->setText(getAdjustmentShortcut(type));
    indicateAdjustmentMask();
}

QString IvraModeAdjustmentControl::getAdjustmentShortcut(Halcyte::IvraAdjustmentType type)
{
    Qt::Key const key = Halcyte::keyFor(type);
    // A type without a key gets an empty label.
    if (key == Qt::Key_unknown)
        return QString();
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

void IvraModeAdjustmentControl::onThumbWheelMoved(int steps)
{
    // The timer starts with the first step and is not restarted by later ones, so a wheel kept
    // turning still sends once per interval. Steps of 2, 1 and -1 within one interval go out as a
    // single adjustment of 2.
    if (!m_commitTimer->isActive())
        m_commitTimer->start();
    m_pendingSteps += steps;
}

void IvraModeAdjustmentControl::commit()
{
    // Steps that cancel out, such as 3 and -3, send nothing.
    if (m_pendingSteps == 0)
        return;
    int const steps = m_pendingSteps;
    // Cleared first: a message box the send may raise must not see the steps again.
    m_pendingSteps = 0;
    if (m_notifier)
        m_tool->onColourAdjustment(m_type, steps);
}

void IvraModeAdjustmentControl::reset()
{
    if (m_notifier)
        m_tool->onIvraResetAdjustment(m_type);
}

void IvraModeAdjustmentControl::handleNudge(Halcyte::IvraAdjustmentType type, int steps)
{
    // A nudge names its type, and a control set to another type ignores it.
    if (type == m_type)
        m_thumbWheel->externalNudge(steps);
}

void IvraModeAdjustmentControl::indicateAdjustmentMask()
{
    bool masked = false;
    if (m_notifier) {
        std::vector<bool> const& mask = m_tool->adjustmentMask();
        // The type's numeric value is its index in the mask. A mask too short to hold it counts as
        // not set, so the range check must come before the lookup.
        auto const bit = static_cast<std::size_t>(m_type);
        masked = bit < mask.size() && mask[bit];
    }
    // Repaints only on a change, since the notifier may report a mask that differs in another
    // type's bit.
    if (masked == m_masked)
        return;
    m_masked = masked;
    update();
}

void IvraModeAdjustmentControl::onSeamSelectionChanged(bool verticalSelected, bool horizontalSelected)
{
    // With nothing selected the last title stays.
    if (!verticalSelected && !horizontalSelected)
        return;
    bool const start = m_type == Halcyte::IvraAdjustmentType::SeamStartLuminance;
    if (!start && m_type != Halcyte::IvraAdjustmentType::SeamEndLuminance)
        return;
    // A vertical seam runs from top to bottom, a horizontal one from left to right.
    if (verticalSelected && horizontalSelected)
        m_titleLabel->setText(start ? tr("Start Luminance") : tr("End Luminance"));
    else if (verticalSelected)
        m_titleLabel->setText(start ? tr("Top Luminance") : tr("Bottom Luminance"));
    else
        m_titleLabel->setText(start ? tr("Left Luminance") : tr("Right Luminance"));
}

void IvraModeAdjustmentControl::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_masked)
        return;
    QPainter painter(this);
    // The pen is centred on the widget's edge, so roughly half of its width of 4 falls outside and
    // is clipped.
    painter.setPen(QPen(QBrush(Qt::white), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // An alpha of 64 out of 255 tints the background by about a quarter; the child widgets are
    // painted later and lie above it.
    painter.setBrush(QColor(196, 196, 196, 64));
    painter.drawRect(rect());
}

void IvraModeAdjustmentControl::retranslate()
{
    // Setting the same type again fetches the title and the shortcut text anew in the current
    // language.
    setAdjustmentType(m_type);
    m_resetButton->setText(tr("Reset"));
    m_resetButton->setToolTip(tr("Reset"));
}
