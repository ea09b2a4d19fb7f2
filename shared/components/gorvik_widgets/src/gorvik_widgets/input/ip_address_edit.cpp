#include "gorvik_widgets/input/ip_address_edit.h"

#include "gorvik_widgets/input/entry_refusal_notice.h"

#include <os/debug.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegExp>
#include <QSignalBlocker>
#include <QStringList>
#include <QValidator>

namespace {

unsigned int const kMulticastFirst = 224;
unsigned int const kMulticastLast = 239;
unsigned int const kFixedOctet = 255;

QString const kOctetPattern = QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)");

// Why an entry is no address, with what stays in its place.
QString ipAddressEditRefusal(QString const& entry, QString const& kept)
{
    // A pasted text may be anything: a line of it is enough to recognise.
    constexpr int longestShown = 40;
    QString shown = entry.simplified();
    if (shown.size() > longestShown)
        shown = shown.left(longestShown) + QStringLiteral("...");
    return QCoreApplication::translate("IPAddressEdit",
                                       "%1 is not an IP address: it is four numbers from 0 to 255 with periods "
                                       "between them. The address stays %2.")
        .arg(shown, kept);
}

// The four octets of a dotted text, when each is a number of 0 to 255.
bool ipAddressEditOctets(QString const& text, unsigned int (&octets)[4])
{
    QStringList const parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        QString const& part = parts.at(i);
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar const c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        unsigned int const value = part.toUInt();
        if (value > 255)
            return false;
        octets[i] = value;
    }
    return true;
}

// Tells the line edit (and the item delegates that ask it) whether the text
// is a whole address. Typing is guarded by the edit itself, so nothing is
// refused here; an octet above 255 only makes the text unacceptable.
class IPAddressEditValidator : public QValidator
{
public:
    explicit IPAddressEditValidator(QObject* parent)
        : QValidator(parent)
    {
    }

    State validate(QString& input, int&) const override
    {
        unsigned int octets[4];
        return ipAddressEditOctets(input, octets) ? Acceptable : Intermediate;
    }
};

} // namespace

IPAddressEdit::IPAddressEdit(QWidget* parent) : IPAddressEdit(0, parent) {}

IPAddressEdit::IPAddressEdit(unsigned int address, QWidget* parent) : QLineEdit(parent)
{
    setDragEnabled(false);
    setValidator(new IPAddressEditValidator(this));
    setAddress(address);
}

void IPAddressEdit::setAddress(unsigned int address)
{
    for (int i = 0; i < 4; ++i)
        m_octets[i] = (address >> (24 - 8 * i)) & 0xFFu;
    applyFlagRules();
    updateText();
    m_addressBeforeEdit = this->address();
}

unsigned int IPAddressEdit::address() const
{
    return (m_octets[0] << 24) | (m_octets[1] << 16) | (m_octets[2] << 8) | m_octets[3];
}

void IPAddressEdit::setFlag(unsigned int flag, bool on)
{
    unsigned int const old = m_flags;
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
    if ((m_flags & LastTwoOctetsFixed) && m_selected > 1)
        m_selected = 0;
    bool const changed = applyFlagRules();
    if (changed || ((old ^ m_flags) & EmptyWhenZero))
        updateText();
}

int IPAddressEdit::lastEditableByte() const
{
    return (m_flags & LastTwoOctetsFixed) ? 1 : 3;
}

bool IPAddressEdit::applyFlagRules()
{
    bool changed = false;
    if ((m_flags & MulticastAddress) && (m_octets[0] < kMulticastFirst || m_octets[0] > kMulticastLast)) {
        m_octets[0] = kMulticastFirst;
        changed = true;
    }
    if (m_flags & LastTwoOctetsFixed) {
        for (int i = 2; i < 4; ++i) {
            changed = changed || m_octets[i] != kFixedOctet;
            m_octets[i] = kFixedOctet;
        }
    }
    return changed;
}

void IPAddressEdit::updateText()
{
    if ((m_flags & EmptyWhenZero) && address() == 0 && !hasFocus()) {
        clear();
        return;
    }
    setText(QStringLiteral("%1.%2.%3.%4").arg(m_octets[0]).arg(m_octets[1]).arg(m_octets[2]).arg(m_octets[3]));
    if (hasFocus()) {
        m_selected = 0;
        selectEditedByte();
    }
}

bool IPAddressEdit::isWholeAddress() const
{
    unsigned int octets[4];
    return ipAddressEditOctets(text(), octets);
}

void IPAddressEdit::validateByte(int index)
{
    // An octet typed above 255 is refused as a whole when editing ends, not
    // mended into another address here.
    bool inRange = false;
    if (byteText(index).toUInt(&inRange) > 255 || !inRange)
        return;
    unsigned int value = m_octets[index];
    if (index == 0 && (m_flags & MulticastAddress) && (value < kMulticastFirst || value > kMulticastLast))
        value = kMulticastFirst;
    else if (index >= 2 && (m_flags & LastTwoOctetsFixed))
        value = kFixedOctet;
    if (value != m_octets[index]) {
        m_octets[index] = value;
        setByte(index, value);
    }
}

void IPAddressEdit::moveSelection(int index, bool validate)
{
    if (validate)
        validateByte(m_selected);
    m_selected = index;
    selectEditedByte();
}

bool IPAddressEdit::editNextByte()
{
    if (m_selected >= lastEditableByte())
        return false;
    moveSelection(m_selected + 1);
    return true;
}

bool IPAddressEdit::editPreviousByte()
{
    if (m_selected <= 0)
        return false;
    moveSelection(m_selected - 1);
    return true;
}

void IPAddressEdit::selectEditedByte()
{
    unsigned int start = 0;
    unsigned int end = 0;
    getByteBounds(m_selected, &start, &end);
    setSelection(int(start), int(end - start));
}

void IPAddressEdit::setByte(unsigned int index, unsigned int value)
{
    unsigned int start = 0;
    unsigned int end = 0;
    getByteBounds(index, &start, &end);
    QString content = text();
    content.replace(int(start), int(end - start), QString::number(value));
    setText(content);
}

void IPAddressEdit::getByteBounds(unsigned int index, unsigned int* start, unsigned int* end) const
{
    G_ASSERT(index < 4);
    QString const content = text();
    int from = 0;
    for (unsigned int i = 0; i < index; ++i) {
        int const period = content.indexOf(QLatin1Char('.'), from);
        // Text without enough periods (an empty edit) has no such octet.
        if (period < 0) {
            from = content.size();
            break;
        }
        from = period + 1;
    }
    int const next = content.indexOf(QLatin1Char('.'), from);
    *start = unsigned(from);
    *end = unsigned(next < 0 ? content.size() : next);
}

unsigned int IPAddressEdit::findByte(unsigned int position) const
{
    unsigned int const periods = unsigned(text().left(int(position)).count(QLatin1Char('.')));
    return std::min(periods, unsigned(lastEditableByte()));
}

QString IPAddressEdit::byteText(int index) const
{
    unsigned int start = 0;
    unsigned int end = 0;
    getByteBounds(unsigned(index), &start, &end);
    return text().mid(int(start), int(end - start));
}

void IPAddressEdit::paste()
{
    QRegExp pattern(QStringLiteral("^") + kOctetPattern + QStringLiteral("\\.") + kOctetPattern +
                    QStringLiteral("\\.") + kOctetPattern + QStringLiteral("\\.") + kOctetPattern +
                    QStringLiteral("$"));
    QString const clip = QApplication::clipboard()->text();
    if (pattern.indexIn(clip) != 0) {
        if (!clip.isEmpty())
            EntryRefusalNotice::show(this, ipAddressEditRefusal(clip, text()));
        return;
    }
    for (int i = 0; i < 4; ++i)
        m_octets[i] = pattern.cap(i + 1).toUInt();
    setText(clip);
    m_selected = 0;
    selectEditedByte();
}

void IPAddressEdit::commit()
{
    // While an octet reads more than 255 the text is no address: nothing is
    // stored, and leaving the edit brings back the address it had.
    unsigned int octets[4];
    if (!ipAddressEditOctets(text(), octets))
        return;
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        changed = changed || octets[i] != m_octets[i];
        m_octets[i] = octets[i];
    }
    if (!changed)
        return;
    m_edited = true;
    emit addressEdited();
}

void IPAddressEdit::refuseUnfinishedAddress()
{
    // An empty text is the blank of EmptyWhenZero, not an entry.
    if (text().isEmpty() || isWholeAddress())
        return;
    bool const reported = address() != m_addressBeforeEdit;
    QString const refused = text();
    for (int i = 0; i < 4; ++i)
        m_octets[i] = (m_addressBeforeEdit >> (24 - 8 * i)) & 0xFFu;
    int const selected = m_selected;
    setText(QStringLiteral("%1.%2.%3.%4").arg(m_octets[0]).arg(m_octets[1]).arg(m_octets[2]).arg(m_octets[3]));
    EntryRefusalNotice::show(this, ipAddressEditRefusal(refused, text()));
    m_selected = selected;
    if (hasFocus())
        selectEditedByte();
    // Whoever followed the octets typed on the way gets the address back.
    if (reported)
        emit addressEdited();
}

void IPAddressEdit::typeDigit(QKeyEvent* event)
{
    if (!hasSelectedText()) {
        // A full octet passes the digit on; one that the digit would take
        // above 255 keeps it, so that the entry reads as typed and is refused
        // instead of becoming another address.
        QString const current = byteText(m_selected);
        bool const full = current == QLatin1String("0") || current.size() >= 3;
        if (full) {
            if (m_selected >= lastEditableByte())
                return;
            moveSelection(m_selected + 1);
        }
    }
    QLineEdit::keyPressEvent(event);
    commit();
}

void IPAddressEdit::backspace(QKeyEvent* event)
{
    if (cursorPosition() == 0)
        return;
    auto const zeroText = [this] {
        return QString::number(m_selected == 0 && (m_flags & MulticastAddress) ? kMulticastFirst : 0);
    };
    if (selectedText() == QLatin1String("0")) {
        if (m_selected == 0)
            return;
        // Leaving an emptied octet clears the one before it as well.
        --m_selected;
        setByte(unsigned(m_selected), zeroText().toUInt());
        selectEditedByte();
        commit();
        return;
    }
    if (!hasSelectedText() && text().at(cursorPosition() - 1) == QLatin1Char('.'))
        return;
    QLineEdit::keyPressEvent(event);
    int const cursor = cursorPosition();
    if (cursor == 0 || text().at(cursor - 1) == QLatin1Char('.')) {
        insert(zeroText());
        selectEditedByte();
    }
    commit();
}

void IPAddressEdit::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event == QKeySequence::Paste) {
        paste();
        return;
    }
    int const key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeDigit(event);
        return;
    }
    switch (key) {
    case Qt::Key_Period: {
        int const cursor = cursorPosition();
        if (cursor < text().size() && text().at(cursor) == QLatin1Char('.'))
            editNextByte();
        break;
    }
    case Qt::Key_Right:
        editNextByte();
        break;
    case Qt::Key_Left:
        editPreviousByte();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        refuseUnfinishedAddress();
        emit returnPressed();
        emit editingFinished();
        break;
    case Qt::Key_Backspace:
        backspace(event);
        break;
    default:
        break;
    }
    event->accept();
}

void IPAddressEdit::showZeroBlocked(bool empty)
{
    QSignalBlocker blocker(this);
    if (empty)
        clear();
    else
        setText(QStringLiteral("0.0.0.0"));
}

void IPAddressEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_addressBeforeEdit = address();
    if ((m_flags & EmptyWhenZero) && address() == 0) {
        showZeroBlocked(false);
        m_selected = 0;
    } else if (!m_edited) {
        m_selected = 0;
    }
    selectEditedByte();
}

void IPAddressEdit::focusOutEvent(QFocusEvent* event)
{
    refuseUnfinishedAddress();
    validateByte(m_selected);
    QLineEdit::focusOutEvent(event);
    deselect();
    if ((m_flags & EmptyWhenZero) && address() == 0)
        showZeroBlocked(true);
    m_edited = false;
}

void IPAddressEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    m_selected = int(findByte(unsigned(cursorPosition())));
    selectEditedByte();
}
