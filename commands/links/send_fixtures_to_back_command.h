#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector_fwd.h>

#include <map>

// Puts fixtures under all others: each gets the z value one below the
// lowest, and the process-wide lowest z value is lowered once, when the
// command is made (undo does not raise it again). Refused, silently, when
// no fixture would change. GUI thread.
class SendFixturesToBackCommand : public ArchiveCommand
{
public:
    explicit SendFixturesToBackCommand(bitvector const& fixtureIds, QUndoCommand* parent = nullptr);

    bool prepare() override;

    // Fixture id to the z value to exchange.
    std::map<quint32, qint32> const& zValues() const { return m_zValues; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<quint32, qint32> m_zValues;
};
