#pragma once

#include <archive/archive_types.h>

#include <QString>
#include <QWidgetAction>

class PanelTopology;

// Picks a discovered string by its code: collects the digits the operator
// types (read from the wall, where the processor shows the codes) into a
// row of places filled from the left, and once the last place is filled
// looks the code up in the panel topology; a string with that code is
// announced by stringSelected. The user-interface core makes one at
// start-up, without a parent, and publishes it as an action; each tool bar
// that shows it gets its own code widget, made by the widget maker the
// program sets at start-up. GUI thread only.
class AcceleratedAssociationTool : public QWidgetAction
{
    Q_OBJECT

public:
    enum class State : unsigned int {
        // No digit typed.
        Empty = 0,
        Incomplete = 1,
        // The complete code named a string.
        Selected = 2,
        // The complete code names no string.
        Unknown = 3,
    };

    static constexpr unsigned int initialCodeLength = 4;

    // Makes the code widget a tool bar shows for the tool. The widgets that
    // draw the code are a widget family's, which the topology does not link:
    // the program sets the maker at start-up. With none set a tool bar shows
    // the tool as a plain button.
    using WidgetMaker = QWidget* (*)(AcceleratedAssociationTool& tool, QWidget* parent);
    static void setWidgetMaker(WidgetMaker maker);
    static WidgetMaker widgetMaker();

    // The topology is not owned and must outlive the tool.
    explicit AcceleratedAssociationTool(PanelTopology& topology, QObject* parent = nullptr);

    // The typed digits, each at its place from the left: 4 and 2 typed into
    // four places give 4200.
    quint32 value() const { return m_value; }
    unsigned int digitCount() const { return m_digitCount; }
    unsigned int codeLength() const { return m_codeLength; }
    // The typed digits followed by "0" for each untyped place.
    QString const& codeText() const { return m_codeText; }
    State state() const { return m_state; }

    // A digit from 0 to 9; others are ignored.
    void appendDigit(unsigned int digit);
    void backspace();
    // Clears the code; false, and nothing emitted, when no digit is typed.
    bool reset();
    void setCodeLength(unsigned int length);

signals:
    void codeChanged();
    void codeLengthChanged();
    void stateChanged();
    void stringSelected(Archive::ObjectId stringId);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    // Clears the code without emitting codeChanged.
    void resetInternal();
    void setState(State state);
    void lookUpCode();

    PanelTopology& m_topology;
    quint32 m_value = 0;
    unsigned int m_digitCount = 0;
    unsigned int m_codeLength = initialCodeLength;
    QString m_codeText;
    State m_state = State::Empty;
};
