/*
 * Edits a rectangle through four spin boxes and reports each change after correction by an
 * optional constrainer. onEdit() notes the edited field in m_pending and restarts a timer; when it
 * runs out, commitEdit(false) announces the rectangle but leaves the fields alone. Finishing the
 * edit, turning to another field or calling setValue() during the delay runs commitEdit(true),
 * which also adopts the result and clears m_pending. m_value holds the rectangle as set or
 * committed, m_shown the corrected one that edits start from.
 */
#include "rect_edit_widget.h"

#include "rect_constrainer.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

namespace {

// Each change restarts the delay, so typing 1, 2, 0 without a pause of half a second gives one
// commit with 120.
int const commitDelayMs = 500;

// Without the block, valueChanged() would reach onEdit() and pass for a user's edit. The earlier
// block state is restored, not just cleared, so a block set by a caller survives.
void setBlocked(QSpinBox* box, int value)
{
    bool const wasBlocked = box->blockSignals(true);
    box->setValue(value);
    box->blockSignals(wasBlocked);
}

// Blocked as well, because a narrower range can clamp the value and so emit valueChanged().
void setRangeBlocked(QSpinBox* box, int minimum, int maximum)
{
    bool const wasBlocked = box->blockSignals(true);
    box->setRange(minimum, maximum);
    box->blockSignals(wasBlocked);
}

} // namespace

RectEditWidget::RectEditWidget(QWidget* parent)
    : QWidget(parent)
    , m_shown(m_value)
    , m_timer(new QTimer(this))
    , m_leftLabel(new QLabel(this))
    , m_topLabel(new QLabel(this))
    , m_widthLabel(new QLabel(this))
    , m_heightLabel(new QLabel(this))
    , m_left(new QSpinBox(this))
    , m_top(new QSpinBox(this))
    , m_width(new QSpinBox(this))
    , m_height(new QSpinBox(this))
{
    qRegisterMetaType<Gorvik::Edges>("Gorvik::Edges");
    m_timer->setSingleShot(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    struct Cell {
        QLabel* label;
        QSpinBox* box;
        int row;
        int column;
    };
    Cell const cells[] = {{m_leftLabel, m_left, 0, 0},
                          {m_topLabel, m_top, 0, 2},
                          {m_widthLabel, m_width, 1, 0},
                          {m_heightLabel, m_height, 1, 2}};
    for (Cell const& cell : cells) {
        cell.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell.label->setBuddy(cell.box);
        // Replaces the QSpinBox default of 0 to 99, which would cut off negative and larger
        // coordinates.
        cell.box->setRange(-32768, 32767);
        layout->addWidget(cell.label, cell.row, cell.column);
        layout->addWidget(cell.box, cell.row, cell.column + 1);
        connect(cell.box, qOverload<int>(&QSpinBox::valueChanged), this, &RectEditWidget::onEdit);
        connect(cell.box, &QSpinBox::editingFinished, this, &RectEditWidget::onEditFinished);
    }
    layout->setColumnStretch(4, 1);
    // The overload without arguments is the one that leaves the fields alone, as the user may
    // still be typing.
    connect(m_timer, &QTimer::timeout, this, qOverload<>(&RectEditWidget::commitEdit));
    retranslate();
}

RectEditWidget::~RectEditWidget() = default;

void RectEditWidget::retranslate()
{
    m_leftLabel->setText(tr("Left"));
    m_topLabel->setText(tr("Top"));
    m_widthLabel->setText(tr("Width"));
    m_heightLabel->setText(tr("Height"));
}

void RectEditWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void RectEditWidget::setValue(QRect const& rect)
{
    // A waiting edit is committed first, so that it is reported and not lost. The timer is stopped
    // before that: a slot of rectChanged() that calls setValue() then does not enter this branch
    // again.
    if (m_timer->isActive()) {
        m_timer->stop();
        commitEdit(true);
    }
    if (rect == m_value)
        return;
    // Kept uncorrected, so that updateRanges() can start from it. A width of 500 shown as 400
    // under a limit of 400 can return to 500 once the limit rises.
    m_value = rect;
    m_shown = rect;
    if (m_constrainer)
        m_constrainer->constrain(m_shown, Gorvik::allEdges());
    updateFields(Gorvik::allEdges());
}

RectConstrainer* RectEditWidget::constrainer() const
{
    return m_constrainer;
}

void RectEditWidget::setConstrainer(RectConstrainer* constrainer)
{
    // Otherwise the previous constrainer's changes would still trigger updateRanges().
    if (m_constrainer)
        disconnect(m_constrainer, nullptr, this, nullptr);
    m_constrainer = constrainer;
    updateRanges();
    if (constrainer)
        connect(constrainer, &RectConstrainer::constraintsChanged, this, &RectEditWidget::updateRanges);
}

void RectEditWidget::insertIntoTabOrder(QWidget* before, QWidget* after)
{
    if (before)
        setTabOrder(before, m_left);
    setTabOrder(m_left, m_top);
    setTabOrder(m_top, m_width);
    setTabOrder(m_width, m_height);
    if (after)
        setTabOrder(m_height, after);
}

Gorvik::Edges RectEditWidget::satisfyConstraints(QRect& rect, Gorvik::Edges edges) const
{
    if (!m_constrainer)
        return edges;
    return edges | m_constrainer->constrain(rect, edges);
}

void RectEditWidget::onEdit()
{
    m_timer->stop();
    QObject const* box = sender();
    // Width and height stand for the right and bottom edges, as changing them leaves the top left
    // corner in place.
    Gorvik::Edge edge = Gorvik::LeftEdge;
    if (box == m_top)
        edge = Gorvik::TopEdge;
    else if (box == m_width)
        edge = Gorvik::RightEdge;
    else if (box == m_height)
        edge = Gorvik::BottomEdge;
    // Another field's edit is still waiting, so it is committed while m_pending names its box.
    // With nothing pending the call returns at once.
    if (m_pending != Gorvik::Edges(edge))
        commitEdit(true);
    m_pending = edge;
    m_timer->start(commitDelayMs);
}

void RectEditWidget::onEditFinished()
{
    m_timer->stop();
    commitEdit(true);
}

void RectEditWidget::commitEdit()
{
    commitEdit(false);
}

void RectEditWidget::commitEdit(bool showMods)
{
    if (!m_pending)
        return;
    // Starts from m_shown each time, so the steps of one edit do not add up. Left and Top move the
    // whole rectangle: at left 10 and width 100, typing 30 for the left keeps the width at 100.
    QRect rect = m_shown;
    if (m_pending == Gorvik::TopEdge)
        rect.moveTop(m_top->value());
    else if (m_pending == Gorvik::LeftEdge)
        rect.moveLeft(m_left->value());
    else if (m_pending == Gorvik::BottomEdge)
        rect.setHeight(m_height->value());
    else
        rect.setWidth(m_width->value());
    Gorvik::Edges const moved = satisfyConstraints(rect, m_pending);
    // If the constrainer undoes the edit, nothing is announced, but a full commit still refreshes
    // the fields.
    if (rect != m_shown)
        emit rectChanged(rect, moved);
    if (!showMods)
        return;
    m_value = rect;
    m_shown = rect;
    updateFields(moved);
    // Lets a later editingFinished() without a new edit return at the top.
    m_pending = {};
}

// Starts again from m_value, so corrections made under earlier limits do not linger. The ranges
// are set before the fields, because a spin box clamps a new value to its current range.
void RectEditWidget::updateRanges()
{
    m_shown = m_value;
    if (m_constrainer) {
        setRangeBlocked(m_left, m_constrainer->getMinimumX(), m_constrainer->getMaximumX());
        setRangeBlocked(m_top, m_constrainer->getMinimumY(), m_constrainer->getMaximumY());
        setRangeBlocked(m_width, m_constrainer->getMinimumWidth(), m_constrainer->getMaximumWidth());
        setRangeBlocked(m_height, m_constrainer->getMinimumHeight(), m_constrainer->getMaximumHeight());
        m_constrainer->constrain(m_shown, Gorvik::allEdges());
    }
    updateFields(Gorvik::allEdges());
}

void RectEditWidget::updateFields(Gorvik::Edges edges)
{
    struct Field {
        Gorvik::Edge edge;
        QSpinBox* box;
        int value;
    };
    Field const fields[] = {{Gorvik::LeftEdge, m_left, m_shown.x()},
                            {Gorvik::TopEdge, m_top, m_shown.y()},
                            {Gorvik::RightEdge, m_width, m_shown.width()},
                            {Gorvik::BottomEdge, m_height, m_shown.height()}};
    for (Field const& field : fields) {
        // The box with the focus is skipped, so that text being typed is not replaced.
        if (edges.testFlag(field.edge) && !field.box->hasFocus())
            setBlocked(field.box, field.value);
    }
}
