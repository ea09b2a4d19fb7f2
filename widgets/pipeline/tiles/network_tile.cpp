/*
 * Shows the output stage as a status line above a grid of groups with load bars, with layout and
 * painting kept apart. readDefinition copies the trunk and output structure into members,
 * layoutLoadViewGroups turns them into rectangles and prepared texts, and renderBody draws these
 * while asking the model for the current loads, links and loop states. A new load therefore needs
 * just a repaint, but a change of structure, of enabled loops or of a trunk's VQ mode needs a new
 * layout. The definition has to be read before the layout, which takes its group and bar counts
 * from it.
 */
#include "network_tile.h"

#include <models/output/output_property_model.h>
#include <models/platform/platform_context.h>
#include <models/platform/property_id.h>
#include <widgets/style/layout_helpers.h>

#include <gorvik_gui/dpi.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace NetworkTileLayout {

// Group fonts shrink in half points but not below this size.
constexpr double SmallestGroupFontSize = 6.5;

} // namespace NetworkTileLayout

QColor const NetworkTile::activeColour(255, 255, 255);
QColor const NetworkTile::errorColour(225, 29, 37);
QColor const NetworkTile::loadedColour(0, 192, 0);
QColor const NetworkTile::loadBarColour(22, 24, 26);
QColor const NetworkTile::inactiveColour(180, 180, 180);

NetworkTile::NetworkTile(PropertyWidgetList& list, PlatformContext const& configuration)
    : PipelineTile(list)
    , m_configuration(configuration)
    , m_groupFont(PipelineTile::font())
{
    // Preparing sets the font that size() measures with. It has to be the font renderStatusLine
    // paints with, or the alignment there would use wrong widths.
    for (QStaticText* text : {&m_bitDepthText, &m_frameRateText, &m_unitText}) {
        text->setTextFormat(Qt::PlainText);
        text->prepare(QTransform(), PipelineTile::font());
    }
    setPropertyId(PropertyId::NetworkEditor);
    setObjectName(QStringLiteral("networkTile"));
    // The group count is still 0 here, so this sets the texts but leaves the load view empty until
    // a model change or updateLoadView reads the definition.
    NetworkTile::retranslate();
}

NetworkTile::~NetworkTile() = default;

QString NetworkTile::getTitle() const
{
    return tr("Network");
}

void NetworkTile::retranslate()
{
    // The number and its translated suffix form one string, so the text is rebuilt from the
    // model's value, or from 0 without a model.
    updateBitDepthText(readProperty<unsigned int>(OutputPropertyModel::NetworkBitDepthProperty, 0u));
    updateFrameRateText(readProperty<double>(OutputPropertyModel::OutputFrameRateProperty, 0.0));
    m_unitText.setText(tr("Hz", "unit: hertz"));
    layoutLoadViewGroups();
    emit repaintRequested();
}

void NetworkTile::updateBitDepthText(unsigned int bits)
{
    m_bitDepthText.setText(QString::number(bits) + tr("b", "unit: bit"));
    repaintUnlessOffline();
}

void NetworkTile::updateFrameRateText(double rate)
{
    // The processor reports -1 while it does not know its output rate: a
    // dash then, never a negative rate.
    m_frameRateKnown = rate >= 0.0;
    // Two decimals are kept even for whole rates: 50 gives "50.00".
    QString const text = m_frameRateKnown ? QString::number(rate, 'f', 2) : QStringLiteral("\u2013");
    m_frameRateText.setText(text);
    m_frameRateAdvance = QFontMetricsF(PipelineTile::font()).horizontalAdvance(text);
    repaintUnlessOffline();
}

void NetworkTile::onPropertyModelChange()
{
    // Without a model an invalid value takes the same path as a real one and converts to 0, so the
    // texts of the previous model do not linger.
    AbstractPropertyModel const* const model = propertyModel();
    updatePropertyValue(OutputPropertyModel::NetworkBitDepthProperty,
                        model ? model->value(OutputPropertyModel::NetworkBitDepthProperty) : QVariant());
    updatePropertyValue(OutputPropertyModel::OutputFrameRateProperty,
                        model ? model->value(OutputPropertyModel::OutputFrameRateProperty) : QVariant());
    // Must come before the layout, which would otherwise place the groups of the former structure.
    readDefinition();
    layoutLoadViewGroups();
    emit repaintRequested();
}

void NetworkTile::updateLoadView()
{
    readDefinition();
    layoutLoadViewGroups();
}

void NetworkTile::updateOnlineView()
{
    repaintUnlessOffline();
}

void NetworkTile::readDefinition()
{
    // The configuration must already hold a definition when this runs.
    PlatformDefinition const& definition = *m_configuration.getPlatformDefinition();
    m_multiTrunk = definition.getTrunkCount() > 1;
    m_redundancy = definition.getRedundantLoopCount() != 0;
    m_outputsPerTrunk = definition.getOutputsPerTrunk();
    // Four trunks of ten outputs give four groups, one per trunk; a single trunk of ten outputs
    // gives ten groups, one per output.
    m_groupCount = m_multiTrunk ? definition.getTrunkCount() : m_outputsPerTrunk;
}

void NetworkTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case OutputPropertyModel::OfflineProperty:
        // Repaints unconditionally: repaintUnlessOffline would swallow the very change to offline
        // and leave the old load view on screen.
        emit repaintRequested();
        return;
    case OutputPropertyModel::NetworkBitDepthProperty:
        updateBitDepthText(value.toUInt());
        return;
    case OutputPropertyModel::OutputFrameRateProperty:
        updateFrameRateText(value.toDouble());
        return;
    case OutputPropertyModel::LoopStatesChangedProperty:
    case OutputPropertyModel::ProcessorLoadProperty:
        repaintUnlessOffline();
        return;
    // Enabled loops affect both the split into columns and the position of the bars, so a repaint
    // alone would show stale geometry.
    case OutputPropertyModel::RedundantLoopsProperty:
        layoutLoadViewGroups();
        return;
    default:
        break;
    }
    // Ids in a family are the family constant plus an index, so the test looks at the family's
    // bits. Use and link states change colours only, whereas the VQ mode changes how many bars a
    // trunk has and so needs a layout.
    if (propertyId & (OutputPropertyModel::OutputInUseFamily | OutputPropertyModel::TrunkLinkFamily))
        repaintUnlessOffline();
    else if (propertyId & OutputPropertyModel::TrunkVqModeFamily)
        layoutLoadViewGroups();
}

void NetworkTile::updatePropertyFlags(int propertyId, AbstractPropertyModel::Flags)
{
    // These flags choose colours and move nothing, so no layout is needed.
    if (propertyId == OutputPropertyModel::ProcessorLoadProperty
        || propertyId == OutputPropertyModel::OutputFrameRateProperty)
        repaintUnlessOffline();
}

void NetworkTile::repaintUnlessOffline()
{
    // While offline, renderBody returns before it draws any of these values, so a repaint would
    // change nothing.
    if (!isOffline())
        emit repaintRequested();
}

bool NetworkTile::isOffline() const
{
    return readProperty<bool>(OutputPropertyModel::OfflineProperty, false);
}

bool NetworkTile::isFrameRateOutOfRange() const
{
    AbstractPropertyModel const* const model = propertyModel();
    return model && (model->flags(OutputPropertyModel::OutputFrameRateProperty) & OutputPropertyModel::OutOfRange);
}

bool NetworkTile::isProcessorOverloaded() const
{
    AbstractPropertyModel const* const model = propertyModel();
    return model && (model->flags(OutputPropertyModel::ProcessorLoadProperty) & OutputPropertyModel::Overloaded);
}

bool NetworkTile::isGroupRedundancyEnabled(unsigned int group) const
{
    // Groups pair up by index: groups 2 and 3 both ask for loop 1. Without redundant loops in the
    // definition the model is not asked at all.
    return m_redundancy
           && readProperty<bool>(OutputPropertyModel::LoopEnabledFamily + int(getRedundantLoopIndex(group)), false);
}

LoopCableRedundancyState NetworkTile::getLoopRedundancyState(unsigned int group) const
{
    AbstractPropertyModel const* const model = propertyModel();
    QVariant const value =
        model ? model->value(OutputPropertyModel::LoopStateFamily + int(getRedundantLoopIndex(group))) : QVariant();
    if (!value.isValid())
        return CableRedundancyState::NoLoop;
    // The value is accepted in three forms, tried in turn: the optional state, which may itself be
    // empty, the bare state, and whatever converts to an unsigned number. A text such as "abc"
    // fails the last and gives none.
    if (value.userType() == qMetaTypeId<LoopCableRedundancyState>())
        return value.value<LoopCableRedundancyState>();
    if (value.userType() == qMetaTypeId<CableRedundancyState>())
        return value.value<CableRedundancyState>();
    bool ok = false;
    unsigned int const number = value.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return CableRedundancyState(number);
}

bool NetworkTile::isDirectConnectTrunk(unsigned int trunk) const
{
    return readProperty<bool>(OutputPropertyModel::TrunkVqModeFamily + int(trunk), false);
}

bool NetworkTile::isGroupLinked(unsigned int group) const
{
    // With one trunk the group number is an output number, so the output's in-use state takes the
    // place of a trunk link.
    int const family = m_multiTrunk ? OutputPropertyModel::TrunkLinkFamily : OutputPropertyModel::OutputInUseFamily;
    return readProperty<bool>(family + int(group), false);
}

PlatformDefinition::InterfaceType NetworkTile::getInterfaceType(unsigned int group) const
{
    using Type = PlatformDefinition::InterfaceType;
    if (!m_multiTrunk)
        return Type::VideoOutput;
    return isDirectConnectTrunk(group) ? Type::VQInterface : Type::TrunkOutput;
}

double NetworkTile::getOutputLoad(unsigned int output) const
{
    return readProperty<double>(OutputPropertyModel::OutputLoadFamily + int(output), 0.0);
}

bool NetworkTile::isOutputOverloaded(unsigned int output) const
{
    AbstractPropertyModel const* const model = propertyModel();
    return model
           && (model->flags(OutputPropertyModel::OutputLoadFamily + int(output)) & OutputPropertyModel::Overloaded);
}

std::optional<std::vector<unsigned int>> NetworkTile::groupOutputs(unsigned int group) const
{
    auto list = m_configuration.getPlatformDefinition()->getInterfaceIndices(getInterfaceType(group),
                                                                          m_multiTrunk ? group : 0);
    // With one trunk each group stands for a single output, its own number. The definition's list
    // then matters only for whether it exists.
    if (list && !m_multiTrunk)
        return std::vector<unsigned int>{group};
    return list;
}

bool NetworkTile::isGroupLoaded(unsigned int group) const
{
    auto const outputs = groupOutputs(group);
    if (!outputs)
        return false;
    // One output with a load is enough; an empty list counts as not loaded.
    return std::any_of(outputs->begin(), outputs->end(),
                       [this](unsigned int output) { return getOutputLoad(output) > 0.0; });
}

QColor NetworkTile::getGroupNameColour(unsigned int group) const
{
    // The link is tested first, so an unlinked group stays grey even if a load is reported. The
    // overload here is the processor's, so all linked and loaded names turn red together, while
    // the bars follow each output's own flag.
    if (!isGroupLinked(group))
        return inactiveColour;
    if (!isGroupLoaded(group))
        return activeColour;
    return isProcessorOverloaded() ? errorColour : loadedColour;
}

QStringList NetworkTile::getGroupNames() const
{
    PlatformDefinition const& definition = *m_configuration.getPlatformDefinition();
    QStringList names;
    for (unsigned int group = 0; group < m_groupCount; ++group)
        names << (m_multiTrunk ? definition.getTrunkName(group) : definition.getOutputName(group));
    return names;
}

double NetworkTile::getStatusLineHeight() const
{
    return std::max({m_bitDepthText.size().height(), m_frameRateText.size().height(), m_unitText.size().height()});
}

QRectF NetworkTile::getLoadViewRect() const
{
    QRectF const contents = contentsRect();
    // The same offset is added to the top and taken from the height, so the bottom edge stays on
    // that of the contents. The negative term moves the view up slightly towards the status line.
    double const offset = getStatusLineHeight() + headerRect().height() + Gorvik::dpiScaled(-2);
    return QRectF(contents.x(), contents.y() + offset, contents.width(), contents.height() - offset);
}

QSize NetworkTile::getLoadViewGridSize() const
{
    unsigned int const count = m_groupCount;
    if (count == 0)
        return QSize(0, 0);
    // Rounds up so that no column needs more than four rows: 4 groups give one column, 5 to 8 give
    // two and 9 give three.
    unsigned int const columns = (count + 3) / 4;
    // Prefers equal columns to full ones: 6 groups become 3 + 3 instead of 4 + 2. Ten groups do
    // not divide by their three columns and stay 4 + 4 + 2.
    bool even = count > 4 && count % 4 != 0 && count % columns == 0;
    if (even && m_redundancy) {
        // A column may not end with the first group of an enabled pair:
        // that would split the loop's line between two columns.
        for (unsigned int column = 1; column <= columns && even; ++column) {
            // For 6 groups in two columns the first column ends with group 2, whose partner is 3.
            // If their loop is enabled the grid falls back to four rows, and as four is even, no
            // pair is split.
            unsigned int const last = count / columns * column - 1;
            if (last % 2 == 0 && isGroupRedundancyEnabled(last))
                even = false;
        }
    }
    unsigned int const rows = even ? count / columns : std::min(count, 4u);
    return QSize(int(columns), int(rows));
}

QMarginsF NetworkTile::getGroupContentsMargins() const
{
    double const margin = Gorvik::dpiScaled(1);
    // The extra room on the left keeps the names clear of the loop line, which is drawn along the
    // cell's left edge.
    double const left = margin + (m_redundancy ? Gorvik::dpiScaled(2) : 0.0);
    return QMarginsF(left, margin, margin, margin);
}

std::vector<QRectF> NetworkTile::getGroupOutputRects(QRectF const& bars, unsigned int group) const
{
    std::vector<QRectF> rects;
    if (m_outputsPerTrunk == 0)
        return rects;
    double const barHeight = std::min(Gorvik::dpiScaled(8), bars.height());
    double const barTop = bars.y() + (bars.height() - barHeight) / 2;
    if (!m_multiTrunk || isDirectConnectTrunk(group)) {
        rects.emplace_back(bars.x(), barTop, bars.width(), barHeight);
        return rects;
    }
    unsigned int const count = m_outputsPerTrunk;
    double const barWidth = Gorvik::dpiScaled(3.5);
    // Each bar has a gap on both sides. For a width of 100 and ten bars of 3.5 the gap is (100 -
    // 35) / 20 = 3.25, so bars start at 3.25, 13.25 and so on. In a narrow space the lower limit
    // applies instead.
    double const gap = std::max(Gorvik::dpiScaled(0.5), (bars.width() - count * barWidth) / (2 * count));
    for (unsigned int bar = 0; bar < count; ++bar)
        rects.emplace_back(bars.x() + gap + bar * (2 * gap + barWidth), barTop, barWidth, barHeight);
    return rects;
}

QRectF NetworkTile::getLoadedBarRect(QRectF const& bar, double load, bool vertical)
{
    if (vertical) {
        // For a bar 8 high, a load of 0.5 gives 4, 0.05 is raised from 0.4 to 1, and 1.5 is cut to
        // 8. The top then moves down by the unfilled part.
        double const height = std::min(bar.height(), std::max(1.0, load * bar.height()));
        return QRectF(bar.x(), bar.y() + bar.height() - height, bar.width(), height);
    }
    double const width = std::min(bar.width(), std::max(1.0, load * bar.width()));
    return QRectF(bar.x(), bar.y(), width, bar.height());
}

void NetworkTile::layoutLoadViewGroups()
{
    using namespace NetworkTileLayout;
    // Cleared before the test, so a structure without groups leaves no old ones behind. The early
    // return also keeps the divisions by rows and columns below from meeting a zero.
    m_groupLayout.clear();
    if (m_groupCount == 0)
        return;
    QSize const grid = getLoadViewGridSize();
    int const columns = grid.width();
    int const rows = grid.height();

    double const spacing = Gorvik::dpiScaled(2);
    QRectF const loadView = getLoadViewRect();
    double const rowHeight = loadView.height() / rows;

    // The names shrink in half points until the tallest fits a row.
    QStringList const names = getGroupNames();
    QFont font = PipelineTile::font();
    double nameWidth = -1.0;
    double nameHeight = -1.0;
    if (font.pointSizeF() >= SmallestGroupFontSize) {
        for (;;) {
            QFontMetricsF const metrics(font);
            nameWidth = 0.0;
            nameHeight = 0.0;
            // The widest name sets one name column for all groups, so the bars of a grid column
            // start at the same x.
            for (QString const& name : names) {
                QSizeF const size = metrics.size(0, name);
                nameWidth = std::max(nameWidth, size.width());
                nameHeight = std::max(nameHeight, size.height());
            }
            if (rowHeight >= nameHeight)
                break;
            font.setPointSizeF(font.pointSizeF() - 0.5);
            if (font.pointSizeF() < SmallestGroupFontSize)
                break;
        }
    }
    m_groupFont = font;

    double const cellWidth = (loadView.width() - (columns - 1) * spacing) / columns;
    // Rows are packed at the height of the names and not stretched: names 12 high in rows of 20
    // give cells of 12, with the spare space left at the bottom.
    double const cellHeight = std::min(nameHeight, rowHeight);
    QMarginsF const margins = getGroupContentsMargins();
    // Name and bar areas are worked out once, for the first cell; every group then gets them moved
    // by its own offset.
    QRectF const inner(loadView.x() + margins.left(), loadView.y() + margins.top(),
                       cellWidth - margins.left() - margins.right(), cellHeight - margins.top() - margins.bottom());
    QRectF const nameRect =
        Layout::alignedRect(Qt::AlignLeft | Qt::AlignVCenter, QSizeF(nameWidth, nameHeight), inner);
    double const gap = Gorvik::dpiScaled(3);
    QRectF const barsRect(inner.x() + nameRect.width() + gap, inner.y(), inner.width() - nameRect.width() - gap,
                          inner.height());

    m_groupLayout.reserve(m_groupCount);
    for (unsigned int group = 0; group < m_groupCount; ++group) {
        // Groups fill the grid column by column: with three rows, group 4 lands in column 1, row
        // 1.
        int const column = int(group) / rows;
        int const row = int(group) % rows;
        QPointF const offset(column * (cellWidth + spacing), row * cellHeight);
        // The first group of an enabled pair draws its bars between its own
        // row and its partner's.
        double const shift = (group % 2 == 0 && isGroupRedundancyEnabled(group)) ? cellHeight / 2 : 0.0;
        GroupLayoutItem item;
        item.cell = QRectF(loadView.x() + offset.x(), loadView.y() + offset.y(), cellWidth, cellHeight);
        item.name.setTextFormat(Qt::PlainText);
        item.name.setText(names.value(int(group)));
        // Prepared with the font renderBody sets; with another one Qt would have to lay the text
        // out again while painting.
        item.name.prepare(QTransform(), m_groupFont);
        item.nameRect = nameRect.translated(offset);
        for (QRectF const& bar : getGroupOutputRects(barsRect, group))
            item.bars.push_back(bar.translated(offset).translated(0, shift));
        m_groupLayout.push_back(std::move(item));
    }
    repaintUnlessOffline();
}

void NetworkTile::renderBody(QPainter& painter, QRectF const& body) const
{
    if (isOffline()) {
        renderOffline(painter, body);
        return;
    }
    renderStatusLine(painter, body);

    painter.save();
    painter.setFont(m_groupFont);
    // The position in the layout is the group number, because the layout adds one item per group
    // in ascending order.
    for (unsigned int group = 0; group < m_groupLayout.size(); ++group) {
        GroupLayoutItem const& item = m_groupLayout[group];
        bool const redundant = isGroupRedundancyEnabled(group);
        // The second group of an enabled pair has bars in its layout, but they are not drawn: the
        // first group's bars, shifted half a cell down, stand for both.
        if (!(redundant && group % 2 == 1))
            renderLoadBars(painter, group, item);
        painter.setPen(getGroupNameColour(group));
        QRectF const name = Layout::alignedRect(Qt::AlignHCenter | Qt::AlignVCenter, item.name.size(), item.nameRect);
        painter.drawStaticText(name.topLeft(), item.name);
        if (redundant) {
            LoopCableRedundancyState const state = getLoopRedundancyState(group);
            // A missing state counts as not intact, so the line is drawn in the error colour.
            bool const intact = state && *state == CableRedundancyState::Loop;
            painter.setPen(intact ? loadedColour : errorColour);
            double const x = item.cell.x();
            double const middle = item.cell.center().y();
            // Each group draws half of the line, the first from its middle down and the second
            // from its top to its middle. With cells 12 high these are 6 to 12 and 12 to 18, which
            // meet at the shared edge.
            double const end = group % 2 == 0 ? item.cell.bottom() : item.cell.top();
            painter.drawLine(QPointF(x, middle), QPointF(x, end));
        }
    }
    painter.restore();
}

void NetworkTile::renderStatusLine(QPainter& painter, QRectF const& body) const
{
    painter.save();
    painter.setFont(PipelineTile::font());
    double const bitPart = m_bitDepthText.size().width() + Gorvik::dpiScaled(3);
    double framePart = m_frameRateAdvance + m_unitText.size().width();
    // The unit is dropped when both parts would not fit with it, and also beside the dash of an
    // unknown rate.
    bool const withUnit = m_frameRateKnown && body.width() >= bitPart + framePart;
    if (!withUnit)
        framePart = m_frameRateText.size().width();
    // A quarter of the spare width goes to each side and half stays between the parts: a body of
    // 100 with parts of 60 gives insets of 10 and 20 in the middle. Without spare width the inset
    // is 0.
    double const inset = std::max(0.0, body.width() - (bitPart + framePart)) * 0.25;
    QRectF const inner(body.x() + inset, body.y(), body.width() - 2 * inset, body.height());

    painter.setPen(activeColour);
    painter.drawStaticText(
        Layout::alignedRect(Qt::AlignLeft | Qt::AlignTop, m_bitDepthText.size(), inner).topLeft(), m_bitDepthText);
    // Set after the bit depth is drawn, so that text keeps its normal colour while the rate and
    // its unit both turn red.
    if (isFrameRateOutOfRange())
        painter.setPen(errorColour);
    if (withUnit) {
        // This box is exactly as wide as rate and unit together, so aligning one left and the
        // other right puts them side by side.
        QRectF const frame(inner.x() + inner.width() - framePart, inner.y(), framePart, inner.height());
        painter.drawStaticText(
            Layout::alignedRect(Qt::AlignLeft | Qt::AlignTop, m_frameRateText.size(), frame).topLeft(),
            m_frameRateText);
        painter.drawStaticText(Layout::alignedRect(Qt::AlignRight | Qt::AlignTop, m_unitText.size(), frame).topLeft(),
                               m_unitText);
    } else {
        painter.drawStaticText(
            Layout::alignedRect(Qt::AlignRight | Qt::AlignTop, m_frameRateText.size(), inner).topLeft(),
            m_frameRateText);
    }
    painter.restore();
}

void NetworkTile::renderLoadBars(QPainter& painter, unsigned int group, GroupLayoutItem const& item) const
{
    auto const outputs = groupOutputs(group);
    if (!outputs)
        return;
    // The hint is put back at the end, because renderBody goes on to draw names and loop lines
    // with the same painter.
    bool const antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Several bars are narrow and fill from the bottom; a lone bar fills from the left.
    bool const vertical = item.bars.size() >= 2;
    // Bounded by both lists, since their lengths come from different sources: a direct-connect
    // trunk has one bar, however many outputs are listed.
    for (std::size_t bar = 0; bar < item.bars.size() && bar < outputs->size(); ++bar) {
        unsigned int const output = (*outputs)[bar];
        QRectF const& rect = item.bars[bar];
        double const load = getOutputLoad(output);
        // Handled apart because getLoadedBarRect would still return one unit for a load of 0.
        if (load <= 0.0) {
            painter.fillRect(rect, loadBarColour);
        } else if (isOutputOverloaded(output)) {
            // An overloaded output colours its whole bar, whatever the load value.
            painter.fillRect(rect, errorColour);
        } else {
            painter.fillRect(rect, loadBarColour);
            painter.fillRect(getLoadedBarRect(rect, load, vertical), loadedColour);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}
