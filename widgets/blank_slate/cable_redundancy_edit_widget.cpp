#include "cable_redundancy_edit_widget.h"

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QSignalBlocker>

CableRedundancyEditWidget::CableRedundancyEditWidget(QWidget* parent)
    : WidgetArray(parent)
{
    // Empty until a platform gives it loops.
    hide();
}

CableRedundancyEditWidget::~CableRedundancyEditWidget() = default;

void CableRedundancyEditWidget::setPlatformDefinition(PlatformDefinition const& definition)
{
    m_loopCount = definition.getRedundantLoopCount();
    resize(m_loopCount);
    retranslate(definition);
}

void CableRedundancyEditWidget::reset()
{
    for (QCheckBox* box : widgets()) {
        QSignalBlocker const blocker(box);
        box->setChecked(false);
    }
    m_enabledLoops = 0;
}

void CableRedundancyEditWidget::retranslate(PlatformDefinition const& definition)
{
    bool const trunks = definition.getPlatform() == Platform::KV70;
    for (int i = 0; i < widgetCount(); ++i) {
        unsigned int const first = 2 * unsigned(i);
        QString const text = trunks ? tr("Trunk %1 loops back to trunk %2")
                                          .arg(definition.getTrunkName(first), definition.getTrunkName(first + 1))
                                    : tr("Port %1 loops back to port %2")
                                          .arg(definition.getOutputName(first), definition.getOutputName(first + 1));
        widget(i)->setText(text);
    }
}

void CableRedundancyEditWidget::initialiseWidget(QCheckBox* box)
{
    connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
        int const index = indexOf(box);
        if (index < 0)
            return;
        quint32 const bit = quint32(1) << (unsigned(index) % 32);
        if (checked)
            m_enabledLoops |= bit;
        else
            m_enabledLoops &= ~bit;
        emit enabledLoopsChanged(m_enabledLoops);
    });
}
