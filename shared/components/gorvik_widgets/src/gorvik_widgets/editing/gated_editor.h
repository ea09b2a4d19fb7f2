#pragma once

#include <QObject>

#include <chrono>

class QTimer;

namespace Gorvik {
namespace Deprecated {

// Turns a stream of rapid edits (a slider being dragged, a spin box held
// down) into few commits: each edit names its field and asks for a commit
// after a delay, which happens when the delay runs out or at once when the
// user moves to another field. It also numbers undo points: a new one starts
// when the field changes and 5 s after each commit. The subclass makes the
// actual commit. A commit still pending when the editor is destroyed is not
// made, so owners call commitNow() first. GUI thread only.
class GatedEditor : public QObject
{
    Q_OBJECT

public:
    explicit GatedEditor(QObject* parent = nullptr);
    ~GatedEditor() override;

    std::chrono::milliseconds undoPointInterval() const;

    // Writes the pending edits of the field under the undo point.
    virtual bool commitEdits(int editField, int undoPoint) = 0;

    // A change of field first commits the old field's pending edits, then
    // starts a new undo point.
    void setEditField(int field);
    // Schedules a commit unless one is pending; a pending commit keeps its
    // first deadline.
    void gatedCommit(unsigned int milliseconds);
    // Commits at once, dropping any pending deadline.
    bool commitNow();

public slots:
    bool commit();
    void insertUndoPoint();

private:
    int m_editField = 0;
    int m_undoPoint = 0;
    QTimer* m_commitTimer;
    QTimer* m_undoPointTimer;
};

} // namespace Deprecated
} // namespace Gorvik
