#pragma once

#include <gorvik_widgets/layout/widget_array.h>

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>

class PlatformDefinition;

// The column of the create-project form that chooses which redundant output
// loops start enabled: one check box per loop of the platform, named by the
// two outputs (or trunks) it joins, and the mask of ticked loops (bit i for
// loop i). GUI thread only.
class CableRedundancyEditWidget : public WidgetArray<QCheckBox, QVBoxLayout, QWidget>
{
    Q_OBJECT

public:
    explicit CableRedundancyEditWidget(QWidget* parent = nullptr);
    ~CableRedundancyEditWidget() override;

    // One box per loop of the platform, named for it.
    void setPlatformDefinition(PlatformDefinition const& definition);
    // Unticks every box; the mask becomes 0. Emits nothing.
    void reset();
    void retranslate(PlatformDefinition const& definition);

    quint32 enabledLoops() const { return m_enabledLoops; }
    unsigned int loopCount() const { return m_loopCount; }

signals:
    void enabledLoopsChanged(uint mask);

protected:
    void initialiseWidget(QCheckBox* box) override;

private:
    unsigned int m_loopCount = 0;
    quint32 m_enabledLoops = 0;
};
