/*
 * Runs two single-shot timers: one delays a commit, the other advances the undo point some time
 * after the latest commit. Both the timer and commitNow go through commit.
 */
#include "gated_editor.h"

#include <QTimer>

#include <climits>

namespace Gorvik {
namespace Deprecated {

namespace {
constexpr std::chrono::milliseconds kUndoPointInterval{5000};
}

GatedEditor::GatedEditor(QObject* parent)
    : QObject(parent)
    , m_commitTimer(new QTimer(this))
    , m_undoPointTimer(new QTimer(this))
{
    // Named so that tests can drive the timers instead of waiting for them.
    m_commitTimer->setObjectName(QStringLiteral("commitTimer"));
    m_undoPointTimer->setObjectName(QStringLiteral("undoPointTimer"));
    m_commitTimer->setSingleShot(true);
    m_undoPointTimer->setSingleShot(true);
    m_undoPointTimer->setInterval(int(kUndoPointInterval.count()));
    connect(m_commitTimer, &QTimer::timeout, this, &GatedEditor::commit);
    connect(m_undoPointTimer, &QTimer::timeout, this, &GatedEditor::insertUndoPoint);
}

GatedEditor::~GatedEditor() = default;

std::chrono::milliseconds GatedEditor::undoPointInterval() const
{
    return std::chrono::milliseconds(m_undoPointTimer->interval());
}

void GatedEditor::setEditField(int field)
{
    if (field == m_editField)
        return;
    // The old field's edits must go out before the field and undo point change. With field 1
    // pending under undo point 4, moving to field 2 calls commitEdits(1, 4), and later edits go
    // under 5.
    if (m_commitTimer->isActive()) {
        m_commitTimer->stop();
        commitEdits(m_editField, m_undoPoint);
        m_undoPointTimer->start();
    }
    m_editField = field;
    ++m_undoPoint;
}

void GatedEditor::gatedCommit(unsigned int milliseconds)
{
    // QTimer takes an int, so larger delays are capped at INT_MAX.
    if (!m_commitTimer->isActive())
        m_commitTimer->start(int(qMin(milliseconds, unsigned(INT_MAX))));
}

bool GatedEditor::commitNow()
{
    m_commitTimer->stop();
    return commit();
}

bool GatedEditor::commit()
{
    bool const committed = commitEdits(m_editField, m_undoPoint);
    // Restarts a running timer, so commits less than 5 s apart in one field share an undo point.
    m_undoPointTimer->start();
    return committed;
}

void GatedEditor::insertUndoPoint()
{
    ++m_undoPoint;
}

} // namespace Deprecated
} // namespace Gorvik
