/*
 * Keeps a ready-made thumbnail of the pattern or stored frame on show and paints it into a recess,
 * together with the "Fallback" and "Offline" labels and a scroll mark. Values from the tile's own
 * model, the fallback model and the frame property model arrive through the update methods and are
 * kept in fields. Where a field affects the picture, cacheTestPatternPixmap looks it up again in
 * the test pattern model or the frame store and asks for a repaint. renderBody then draws from the
 * cached thumbnail. An active fallback frame takes the place of the tile's own pattern.
 */
#include "test_pattern_tile.h"

#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/test_patterns/test_pattern_property_model.h>
#include <models/platform/platform_context.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_gui/checkered_brush.h>
#include <gorvik_gui/dpi.h>

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace TestPatternTileParts {

// The platform feature bit under which a stored frame marked transparent
// may be shown on a checkerboard.
constexpr quint64 transparentFramesFeature = quint64(1) << 38;

// The cell size of the checkerboard behind a transparent frame.
constexpr unsigned int checkerCellSize = 10;

// Patterns that scroll diagonally (grid, checkerboard, SMPTE bars) and to
// the right (colour bars, gradient, the 45 degree grid).
constexpr quint8 diagonalScrollTypes[] = {10, 12, 22};
constexpr quint8 rightScrollTypes[] = {14, 17, 26};

// Taking the array by reference keeps its length in the type, which std::begin and std::end need;
// a plain pointer would lose it.
template <std::size_t N>
bool listed(quint8 const (&types)[N], quint8 type)
{
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// A QVariant holding the pattern-or-frame type and one holding a bare TestPatternType have
// different type ids, so each is tested for. Anything else, such as a plain number or the invalid
// value used when there is no model, becomes type 0.
TestPatternTypeOrFrame patternFrom(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<TestPatternTypeOrFrame>())
        return value.value<TestPatternTypeOrFrame>();
    if (value.userType() == qMetaTypeId<TestPatternType>())
        return value.value<TestPatternType>();
    return TestPatternType(0);
}

// The "Fallback" label: centred, at the bottom, wrapped.
constexpr int fallbackLabelFlags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap;

} // namespace TestPatternTileParts

TestPatternTile::TestPatternTile(PropertyWidgetList& list, PlatformContext const& configuration)
    : StackingTile(list)
    , m_configuration(configuration)
    , m_scrollDiagonal(Gorvik::getDpiScaledPixmap(
          QStringLiteral(":/images/test_patterns/test_pattern_scroll_diagonal_22x22.png"), 22))
    , m_scrollRight(
          Gorvik::getDpiScaledPixmap(QStringLiteral(":/images/test_patterns/test_pattern_scroll_right_22x22.png"), 22))
{
    registerFrameMetaTypes();
    setPropertyId(PropertyId::TestPattern);
    setObjectName(QStringLiteral("testPatternTile"));
}

TestPatternTile::~TestPatternTile() = default;

FallbackFramePropertyModel* TestPatternTile::fallbackFramePropertyModel() const
{
    return m_fallbackModel;
}

TestPatternModel* TestPatternTile::testPatternModel() const
{
    return m_testPatternModel;
}

FrameStoreModel* TestPatternTile::frameStoreModel() const
{
    return m_frameStoreModel;
}

FramePropertyModel* TestPatternTile::framePropertyModel() const
{
    return m_framePropertyModel;
}

QString TestPatternTile::getTitle() const
{
    return tr("Pattern");
}

bool TestPatternTile::isOffline() const
{
    return readProperty<bool>(TestPatternPropertyModel::OfflineProperty, false);
}

// Replays the model's present values through updatePropertyValue, the path later changes take as
// well, so both fill the fields in the same way. The setters of the test pattern model and the
// frame store call it too, because a new source means the thumbnail has to be looked up again.
void TestPatternTile::onPropertyModelChange()
{
    emit repaintRequested();
    AbstractPropertyModel* const model = propertyModel();
    // Without a model the tile falls back to its first state, so a removed
    // model leaves no picture of its pattern behind.
    auto const valueOf = [model](int id) { return model ? model->value(id) : QVariant(); };
    updatePropertyValue(TestPatternPropertyModel::EnabledProperty, valueOf(TestPatternPropertyModel::EnabledProperty));
    updatePropertyValue(TestPatternPropertyModel::ActivePatternProperty,
                        valueOf(TestPatternPropertyModel::ActivePatternProperty));
    // The scroll mark follows the model's present state from the start, not
    // only from its next change.
    updatePropertyValue(TestPatternPropertyModel::ScrollingProperty,
                        valueOf(TestPatternPropertyModel::ScrollingProperty));
    if (!model) {
        setControlAction(nullptr);
        return;
    }
    bool const offline = model->value(TestPatternPropertyModel::OfflineProperty).toBool();
    // An offline stage gets no switch: triggerControl then does nothing, and render lets the body
    // reach down to the margin.
    setControlAction(offline ? nullptr : model->action(0));
}

void TestPatternTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    StackingTile::updatePropertyValue(propertyId, value);
    switch (propertyId) {
    case TestPatternPropertyModel::OfflineProperty:
        emit repaintRequested();
        break;
    case TestPatternPropertyModel::ScrollingProperty:
        // The scroll mark is painted over the thumbnail and is not part of it, so a repaint is
        // enough and nothing is rebuilt.
        m_scrolling = value.toBool();
        emit repaintRequested();
        break;
    case TestPatternPropertyModel::ActivePatternProperty:
        m_pattern = TestPatternTileParts::patternFrom(value);
        cacheTestPatternPixmap();
        break;
    case TestPatternPropertyModel::EnabledProperty:
        // The flag decides between the icon's normal and disabled look, which is baked into the
        // thumbnail, so the thumbnail must be rebuilt.
        m_enabled = value.toBool();
        cacheTestPatternPixmap();
        break;
    default:
        break;
    }
}

void TestPatternTile::setFallbackFramePropertyModel(FallbackFramePropertyModel* model)
{
    if (model == m_fallbackModel)
        return;
    if (m_fallbackModel)
        disconnect(m_fallbackModel, nullptr, this, nullptr);
    m_fallbackModel = model;
    if (model) {
        connect(model, &AbstractPropertyModel::valueChanged, this, &TestPatternTile::updateFallbackFrameValue);
        connect(model, &AbstractPropertyModel::flagsChanged, this, &TestPatternTile::updateFallbackFrameFlags);
    }
    // The signals connected above tell only of later changes, so the new model's present values
    // are read here.
    onFallbackFramePropertyModelChange();
}

void TestPatternTile::updateFallbackFrameValue(int id, QVariant const& value)
{
    if (!m_fallbackModel)
        return;
    switch (id) {
    case FallbackFramePropertyModel::ActiveProperty:
        m_fallbackActive = value.toBool();
        cacheTestPatternPixmap();
        break;
    case FallbackFramePropertyModel::FrameProperty: {
        bool ok = false;
        int const frame = value.toInt(&ok);
        // A value that does not convert to a number counts as frame 0.
        m_fallbackFrame = ok ? frame : 0;
        cacheTestPatternPixmap();
        break;
    }
    case FallbackFramePropertyModel::EnabledProperty:
        // This flag affects just the label and the room left for the picture, both worked out in
        // renderBody, so the thumbnail stays as it is.
        m_fallbackEnabled = value.toBool();
        emit repaintRequested();
        break;
    default:
        break;
    }
}

void TestPatternTile::updateFallbackFrameFlags(int, AbstractPropertyModel::Flags)
{
}

void TestPatternTile::onFallbackFramePropertyModelChange()
{
    if (!m_fallbackModel)
        return;
    // The frame number comes before the active flag, so when the fallback turns active the lookup
    // already uses the new model's number. The other way round, a picture for the old number would
    // be fetched first.
    for (int const id : {FallbackFramePropertyModel::EnabledProperty, FallbackFramePropertyModel::FrameProperty,
                         FallbackFramePropertyModel::ActiveProperty})
        refreshFallbackFrameValue(id);
}

void TestPatternTile::refreshFallbackFrameValue(int id)
{
    if (m_fallbackModel)
        updateFallbackFrameValue(id, m_fallbackModel->value(id));
}

QVariant TestPatternTile::fallbackFrameValue(int id) const
{
    return m_fallbackModel ? m_fallbackModel->value(id) : QVariant();
}

QVariant TestPatternTile::framePropertyValue(int id) const
{
    return m_framePropertyModel ? m_framePropertyModel->value(id) : QVariant();
}

void TestPatternTile::setTestPatternModel(TestPatternModel* model)
{
    if (m_testPatternModel)
        disconnect(m_testPatternModel, nullptr, this, nullptr);
    m_testPatternModel = model;
    if (model)
        connect(model, &QAbstractItemModel::dataChanged, this, &TestPatternTile::cacheTestPatternPixmap);
    // This runs for a null model too: a pattern type can then no longer be looked up, and its
    // thumbnail is cleared.
    onPropertyModelChange();
}

void TestPatternTile::setFrameStoreModel(FrameStoreModel* model)
{
    if (m_frameStoreModel)
        disconnect(m_frameStoreModel, nullptr, this, nullptr);
    m_frameStoreModel = model;
    if (model)
        connect(model, &FrameStoreModel::somethingChanged, this, &TestPatternTile::cacheTestPatternPixmap);
    // Both the tile's own pattern and the fallback can name a stored frame, so both are read again
    // against the new store.
    onPropertyModelChange();
    onFallbackFramePropertyModelChange();
}

void TestPatternTile::setFramePropertyModel(FramePropertyModel* model)
{
    if (m_framePropertyModel)
        disconnect(m_framePropertyModel, nullptr, this, nullptr);
    m_framePropertyModel = model;
    if (!model)
        return;
    connect(model, &AbstractPropertyModel::valueChanged, this, &TestPatternTile::updateFramePropertyValue);
    onFramePropertyModelChange();
}

void TestPatternTile::updateFramePropertyValue(int id, QVariant const& value)
{
    // Of this model only the alpha property affects the picture, through the checkerboard test in
    // cacheTestPatternPixmap; other changes cost no rebuild.
    if (!m_framePropertyModel || id != FramePropertyModel::ActiveEnableAlphaProperty)
        return;
    m_frameFlag = value.toBool();
    cacheTestPatternPixmap();
}

void TestPatternTile::refreshFramePropertyValue(int id)
{
    if (m_framePropertyModel)
        updateFramePropertyValue(id, m_framePropertyModel->value(id));
}

void TestPatternTile::onFramePropertyModelChange()
{
    refreshFramePropertyValue(FramePropertyModel::ActiveEnableAlphaProperty);
}

TestPatternTypeOrFrame TestPatternTile::shownPattern() const
{
    // The cast to unsigned int selects the frame alternative of the result. With the fallback
    // active on frame 3 it holds the number 3 as a frame, never as a pattern type.
    if (m_fallbackActive)
        return static_cast<unsigned int>(m_fallbackFrame);
    return m_pattern;
}

QPixmap const& TestPatternTile::scrollPixmap(TestPatternTypeOrFrame const& pattern) const
{
    using namespace TestPatternTileParts;
    // The method returns a reference, so the null picture that stands for "no mark" has to outlive
    // the call.
    static QPixmap const none;
    // get_if gives null for a stored frame, so frames, an active fallback among them, have no
    // scroll mark.
    TestPatternType const* const type = std::get_if<TestPatternType>(&pattern);
    if (!type)
        return none;
    // Type 12, for example, gets the diagonal mark, 17 the one to the right, and 11, in neither
    // list, none.
    if (listed(diagonalScrollTypes, quint8(*type)))
        return m_scrollDiagonal;
    if (listed(rightScrollTypes, quint8(*type)))
        return m_scrollRight;
    return none;
}

void TestPatternTile::cacheTestPatternPixmap()
{
    using namespace TestPatternTileParts;
    TestPatternTypeOrFrame const shown = shownPattern();
    QModelIndex index;
    if (TestPatternType const* const type = std::get_if<TestPatternType>(&shown)) {
        if (m_testPatternModel)
            index = m_testPatternModel->indexForTestPattern(*type);
    } else if (m_frameStoreModel) {
        index = m_frameStoreModel->indexForFrame(std::get<unsigned int>(shown));
    }
    // The index is still invalid when the model needed is not set, and may be when the entry is
    // not found. Clearing the thumbnail keeps the previous picture from staying on show;
    // renderBody then leaves the recess bare.
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        m_thumbnail = QPixmap();
        emit repaintRequested();
        return;
    }

    QIcon const icon = index.data(Qt::DecorationRole).value<QIcon>();
    // A new QPixmap has undefined contents, so one of the two fills below must cover it before the
    // icon, which may have transparent parts, is painted.
    QPixmap pixmap(int(Gorvik::dpiScaled(64)), int(Gorvik::dpiScaled(36)));
    QPainter painter(&pixmap);
    auto const definition = std::shared_ptr<PlatformDefinition const>(m_configuration.getPlatformDefinition());
    // The checkerboard needs all of these at once: a frame with alpha, alpha enabled in the frame
    // property model, and a platform with the feature bit. The definition is tested for null
    // before its flags are read.
    bool const checkered = index.data(FrameStoreModel::HasAlphaRole).toBool() && m_frameFlag && definition
        && (definition->capabilityFlags() & transparentFramesFeature) != 0;
    if (checkered)
        painter.fillRect(pixmap.rect(), CheckeredBrush(checkerCellSize));
    else
        painter.fillRect(pixmap.rect(), Qt::black);
    // An active fallback is drawn in its normal look even while the pattern is disabled.
    QIcon::Mode const mode = m_enabled || m_fallbackActive ? QIcon::Normal : QIcon::Disabled;
    icon.paint(&painter, pixmap.rect(), Qt::AlignCenter, mode, QIcon::Off);
    // Painting ends before the assignment so that m_thumbnail can share the data; Qt makes a deep
    // copy of a pixmap that is still being painted on.
    painter.end();
    m_thumbnail = pixmap;
    emit repaintRequested();
}

void TestPatternTile::renderBody(QPainter& painter, QRectF const& body) const
{
    using Gorvik::dpiScaled;
    QString const fallbackText = tr("Fallback");
    QRectF label;
    if (m_fallbackEnabled) {
        QPen const pen = painter.pen();
        painter.setPen(m_fallbackActive ? HalcyteColours::white : HalcyteColours::lightestGrey);
        // drawText stores the rectangle the text took in label, and the offline branch below needs
        // its top edge.
        painter.drawText(body, TestPatternTileParts::fallbackLabelFlags, fallbackText, &label);
        painter.setPen(pen);
    }
    if (isOffline()) {
        // "Offline" goes just above the "Fallback" label rather than over it.
        QRectF rest = body;
        if (m_fallbackEnabled)
            rest.setBottom(label.top());
        renderOffline(painter, rest);
        return;
    }

    QPixmap const& recess = getRecessPixmap(64);
    // Centres a block 66 units wide, the 64 of the thumbnail plus one on either side. In a body at
    // x 3 and 70 wide it starts at 3 + (70 - 66) / 2 = 5, and the picture at 6.
    QPointF const at(body.x() + (body.width() - dpiScaled(66)) / 2, body.y() + dpiScaled(1));
    double removed = 0;
    if (m_fallbackEnabled) {
        double const labelHeight = QFontMetrics(painter.font()).boundingRect(fallbackText).height();
        // The rows by which recess and label together overrun the body. With a label 12 high, a
        // recess of 38 and a body of 47 that is 1 + 12 + 38 - 47 = 4; in a body of 60 the sum is
        // negative and nothing is removed.
        removed = std::max(0.0, dpiScaled(1) + labelHeight + recess.height() - body.height());
    }
    renderRecess(painter, at, removed);

    if (m_thumbnail.isNull())
        return;
    // The picture loses its rows half at the top and half at the bottom, so its middle stays in
    // view. With 4 rows removed from 36, drawing starts at row 2 and takes 32 rows. Source and
    // target have the same size, so the picture is cropped, not squeezed.
    int const cropTop = int(removed / 2);
    int const cropHeight = int(m_thumbnail.height() - removed);
    if (cropHeight <= 0)
        return;
    QPointF const picture(at.x() + dpiScaled(1), at.y() + dpiScaled(1));
    painter.drawPixmap(QRectF(picture, QSizeF(m_thumbnail.width(), cropHeight)), m_thumbnail,
                       QRectF(0, cropTop, m_thumbnail.width(), cropHeight));

    TestPatternTypeOrFrame const shown = shownPattern();
    QPixmap const& scroll = scrollPixmap(shown);
    if (!m_scrolling || scroll.isNull())
        return;
    int const side = int(dpiScaled(22));
    // Measured from the cropped height, so the mark sits in the visible bottom-right corner: for a
    // picture 64 wide cropped to 32 rows, a mark of 22 starts 42 across and 10 down.
    painter.drawPixmap(QRectF(picture.x() + m_thumbnail.width() - side, picture.y() + cropHeight - side, side, side),
                       scroll, QRectF(scroll.rect()));
}

void TestPatternTile::renderRecess(QPainter& painter, QPointF const& at, double removedRows) const
{
    QPixmap const& recess = getRecessPixmap(64);
    if (recess.isNull())
        return;
    // The exact comparison works because std::max in renderBody yields precisely 0.0 when nothing
    // has to go.
    if (removedRows == 0) {
        Gorvik::drawPixmap(painter, at, recess);
        return;
    }
    // The recess loses the rows out of its middle, so its rounded top and
    // bottom edges stay; both halves are drawn straight from the cached
    // picture rather than from a shortened copy.
    double const rows = recess.height() - removedRows;
    if (rows <= 0)
        return;
    // An odd row goes to the upper half. A recess of 38 less 5 rows leaves 33: 17 on top and 16
    // below, the lower half read from source row 5 + 17 = 22 to the end at 38.
    int const top = int(std::ceil(rows / 2));
    int const bottom = int(rows - std::ceil(rows / 2));
    int const width = recess.width();
    painter.drawPixmap(QRectF(at.x(), at.y(), width, top), recess, QRectF(0, 0, width, top));
    // With a single row left the upper half takes it, and there is no lower half to draw.
    if (bottom > 0)
        painter.drawPixmap(QRectF(at.x(), at.y() + top, width, bottom), recess,
                           QRectF(0, int(removedRows + std::ceil(rows / 2)), width, bottom));
}
