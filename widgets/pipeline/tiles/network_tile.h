#pragma once

#include "pipeline_tile.h"

#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QStaticText>
#include <QStringList>

#include <optional>
#include <vector>

class PlatformContext;

// The tile of the output stage: a status line with the output bit depth and
// frame rate, and a load view with one group per trunk (several trunks) or
// per output (one trunk), each with a load bar per output it carries;
// groups of an enabled redundant loop are joined by a line coloured by the
// loop's cable redundancy. The geometry of the load view and every text are
// computed when the structure or a value changes, never while painting.
// Owned by its platform configuration, which outlives it; GUI thread only.
class NetworkTile : public PipelineTile
{
    Q_OBJECT

public:
    // One group of the load view, in tile coordinates.
    struct GroupLayoutItem {
        QRectF cell;
        QStaticText name;
        QRectF nameRect;
        std::vector<QRectF> bars;
    };

    static QColor const activeColour;
    static QColor const errorColour;
    static QColor const loadedColour;
    static QColor const loadBarColour;
    static QColor const inactiveColour;

    NetworkTile(PropertyWidgetList& list, PlatformContext const& configuration);
    ~NetworkTile() override;

    QString getTitle() const override;
    void retranslate() override;
    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void updatePropertyFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    void updateBitDepthText(unsigned int bits);
    void updateFrameRateText(double rate);
    // Re-reads the trunk and output structure and lays the groups out again.
    void updateLoadView();
    void updateOnlineView();
    void layoutLoadViewGroups();

    bool isOffline() const;
    bool isFrameRateOutOfRange() const;
    bool isProcessorOverloaded() const;
    bool isGroupRedundancyEnabled(unsigned int group) const;
    static unsigned int getRedundantLoopIndex(unsigned int group) { return group / 2; }
    // State 1 (no loop) without a model or value; none when the value is not
    // a state.
    LoopCableRedundancyState getLoopRedundancyState(unsigned int group) const;
    bool isDirectConnectTrunk(unsigned int trunk) const;
    bool isGroupLinked(unsigned int group) const;
    PlatformDefinition::InterfaceType getInterfaceType(unsigned int group) const;
    double getOutputLoad(unsigned int output) const;
    bool isOutputOverloaded(unsigned int output) const;
    bool isGroupLoaded(unsigned int group) const;
    QColor getGroupNameColour(unsigned int group) const;
    QStringList getGroupNames() const;
    double getStatusLineHeight() const;
    QRectF getLoadViewRect() const;
    // Columns and rows; (0, 0) without groups.
    QSize getLoadViewGridSize() const;
    QMarginsF getGroupContentsMargins() const;
    std::vector<QRectF> getGroupOutputRects(QRectF const& bars, unsigned int group) const;
    // The loaded part of a bar: from the bottom when vertical, else from
    // the left; at least one unit for any load above 0, never past the bar.
    static QRectF getLoadedBarRect(QRectF const& bar, double load, bool vertical);

    unsigned int getGroupCount() const { return m_groupCount; }
    std::vector<GroupLayoutItem> const& getGroupLayout() const { return m_groupLayout; }
    QFont const& getGroupFont() const { return m_groupFont; }
    QString getBitDepthText() const { return m_bitDepthText.text(); }
    QString getFrameRateText() const { return m_frameRateText.text(); }
    QString getUnitText() const { return m_unitText.text(); }

private:
    void readDefinition();
    void repaintUnlessOffline();
    // The output numbers of the group's bars; none when the definition
    // gives no list for the group's interfaces.
    std::optional<std::vector<unsigned int>> groupOutputs(unsigned int group) const;
    void renderStatusLine(QPainter& painter, QRectF const& body) const;
    void renderLoadBars(QPainter& painter, unsigned int group, GroupLayoutItem const& item) const;

    PlatformContext const& m_configuration;
    bool m_multiTrunk = false;
    bool m_redundancy = false;
    unsigned int m_outputsPerTrunk = 0;
    unsigned int m_groupCount = 0;
    QStaticText m_bitDepthText;
    QStaticText m_frameRateText;
    QStaticText m_unitText;
    double m_frameRateAdvance = 0.0;
    // False while the processor reports no output rate (-1).
    bool m_frameRateKnown = true;
    std::vector<GroupLayoutItem> m_groupLayout;
    QFont m_groupFont;
};
