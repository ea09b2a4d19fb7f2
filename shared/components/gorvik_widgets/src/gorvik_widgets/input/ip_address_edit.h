#pragma once

#include <QLineEdit>

// A line edit for a dotted IPv4 address, edited octet by octet: one octet is
// always selected, digits overwrite or extend it, and the cursor keys, the
// period and Backspace move between octets. An octet typed above 255 makes
// the text no address (hasAcceptableInput() is false): nothing of it is
// stored, and Return or leaving the edit brings back the address it had when
// it took the focus.
class IPAddressEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum Flag : unsigned int {
        // The first octet must lie in 224 to 239; any other value becomes 224.
        MulticastAddress = 1,
        // The third and fourth octets are 255 and cannot be edited.
        LastTwoOctetsFixed = 2,
        // 0.0.0.0 shows as empty text while the edit has no focus.
        EmptyWhenZero = 4,
    };

    explicit IPAddressEdit(QWidget* parent = nullptr);
    IPAddressEdit(unsigned int address, QWidget* parent);

    // The first octet is bits 31 to 24. Emits no addressEdited().
    void setAddress(unsigned int address);
    unsigned int address() const;

    void setFlag(unsigned int flag, bool on);
    unsigned int flags() const { return m_flags; }
    int selectedByte() const { return m_selected; }

    bool editNextByte();
    bool editPreviousByte();
    void selectEditedByte();

    // Replaces the text of one octet; the stored octets are left alone.
    void setByte(unsigned int index, unsigned int value);
    void getByteBounds(unsigned int index, unsigned int* start, unsigned int* end) const;
    // The octet holding a text position, at most the last editable one.
    unsigned int findByte(unsigned int position) const;

public slots:
    // Takes a whole dotted address from the clipboard; anything else is ignored.
    void paste();

signals:
    void addressEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int lastEditableByte() const;
    void updateText();
    bool applyFlagRules();
    void validateByte(int index);
    void moveSelection(int index, bool validate = true);
    QString byteText(int index) const;
    void typeDigit(QKeyEvent* event);
    void backspace(QKeyEvent* event);
    void commit();
    bool isWholeAddress() const;
    void refuseUnfinishedAddress();
    void showZeroBlocked(bool empty);

    unsigned int m_octets[4] = {0, 0, 0, 0};
    int m_selected = 0;
    unsigned int m_flags = 0;
    bool m_edited = false;
    // The address when editing began (set, or focus taken).
    unsigned int m_addressBeforeEdit = 0;
};
