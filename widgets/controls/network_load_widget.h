#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <QFont>
#include <QRectF>

#include <map>
#include <memory>

class PlatformDefinition;
class QHelpEvent;
class QPainter;
class QPaintEvent;

// The load bars of the network panel: one horizontal bar for the processor
// and one per output row (or, on processors with trunks, a row of small
// vertical bars per trunk), each filled in proportion to the used share of
// its capacity, green within it and red beyond; their tool tips give the
// load in percent or say "Overloaded". Everything is read from the output
// model, nothing written; the layout of outputs and trunks comes from the
// platform definition. GUI thread only.
class NetworkLoadWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit NetworkLoadWidget(QWidget* parent = nullptr);
    ~NetworkLoadWidget() override;

    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> definition);
    void refreshLoadBarMetrics();

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    // The size follows the model's rows and processor row.
    void onPropertyModelChange() override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    double labelWidth() const { return m_labelWidth; }
    unsigned int groupCount() const { return m_groupCount; }
    QRectF processorBarRect() const { return m_processorBarRect; }
    std::map<unsigned int, QRectF> const& barRects() const { return m_barRects; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void drawProcessorBar(QPainter& painter, double y, double rowHeight, double barAreaWidth);
    void drawSingleGroup(QPainter& painter, double y, unsigned int trunk, unsigned int output, double rowHeight,
                         double barAreaWidth);
    void drawMultiGroup(QPainter& painter, double y, unsigned int trunk, double rowHeight);
    void drawGroupName(QPainter& painter, double y, unsigned int trunk, unsigned int output, double rowHeight,
                       double x);
    void drawBorder(QPainter& painter, QRectF const& rect, double radius) const;
    void drawText(QPainter& painter, QRectF const& rect, QFont const& font, QString const& text, bool used) const;
    void drawLoopText(QPainter& painter, QRectF const& rect, QFont const& font, QString const& first,
                      QString const& second, bool firstUsed, bool secondUsed) const;
    void drawLoadBar(QPainter& painter, QRectF const& rect, double inset, Qt::Orientation orientation, bool used,
                     double load, bool overloaded) const;
    double getOutputLoad(unsigned int output) const;
    bool isOutputOverloaded(unsigned int output) const;
    bool isOutputUsed(unsigned int output) const;
    bool isDirectConnectTrunk(unsigned int trunk) const;
    void helpEvent(QHelpEvent* event);
    QColor usedColour() const;

    std::shared_ptr<PlatformDefinition const> m_definition;
    QFont m_bigFont;
    QFont m_mediumFont;
    double m_labelWidth = 0.0;
    double m_lineHeight = 0.0;
    unsigned int m_trunkCount = 0;
    unsigned int m_outputCount = 0;
    unsigned int m_groupCount = 0;
    unsigned int m_outputsPerTrunk = 0;
    unsigned int m_redundantLoopMask = 0;
    QRectF m_processorBarRect;
    std::map<unsigned int, QRectF> m_barRects;
};
