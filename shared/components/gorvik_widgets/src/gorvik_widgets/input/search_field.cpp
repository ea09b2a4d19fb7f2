/*
 * Widens the left text margin of a line edit to paint an icon there, and keeps a trailing clear
 * action in step with the text and the editable state. Keys are handled in two stages: event()
 * claims Escape, Up and Down as shortcut overrides, and keyPressEvent() acts on them when they
 * arrive as ordinary key presses.
 */
#include "search_field.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

SearchField::SearchField(QWidget* parent)
    : QLineEdit(parent)
    , m_searchPixmap(QStringLiteral(":/icons/magnifying_glass.png"))
    , m_clearAction(addAction(QIcon(QStringLiteral(":/icons/clear.png")), QLineEdit::TrailingPosition))
{
    m_clearAction->setVisible(false);
    retranslate();
    // Must agree with paintEvent(), which draws the icon at frameWidth() + 3: a frame of 2 and an
    // icon 16 wide give a margin of 21, the x at which the icon ends.
    setTextMargins(frameWidth() + m_searchPixmap.width() + 3, 0, 0, 0);
    connect(m_clearAction, &QAction::triggered, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &SearchField::onTextChanged);
}

SearchField::~SearchField() = default;

int SearchField::frameWidth() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

void SearchField::retranslate()
{
    m_clearAction->setToolTip(tr("Clear"));
    setPlaceholderText(tr(" Search"));
}

void SearchField::onTextChanged(QString const& text)
{
    // Also called from event() with unchanged text, so that a change of the enabled or read-only
    // state is taken into account.
    m_clearAction->setVisible(!text.isEmpty() && !isReadOnly() && isEnabled());
}

QSize SearchField::minimumSizeHint() const
{
    int const f = frameWidth();
    return QLineEdit::minimumSizeHint().expandedTo(
        QSize(m_searchPixmap.width() + 2 * f, m_searchPixmap.height() + 2 * f));
}

void SearchField::paintEvent(QPaintEvent* event)
{
    // The base class paints first; its background would otherwise cover the icon.
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(frameWidth() + 3, (height() - m_searchPixmap.height()) / 2, m_searchPixmap);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        clear();
        break;
    case Qt::Key_Up:
        emit upPressed();
        break;
    case Qt::Key_Down:
        emit downPressed();
        break;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

bool SearchField::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Leaves the switch by break, so that the base class still handles the focus change.
        selectAll();
        break;
    case QEvent::LanguageChange:
        retranslate();
        break;
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
        // A field that cannot be edited shows no clear button, whenever it
        // became so.
        onTextChanged(text());
        break;
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Escape is claimed only when there is something to clear, so
            // that shortcuts bound to it work in an empty field.
            if (!text().isEmpty())
                event->accept();
            // Returns before the base class sees the key, so the accepted flag stays as it was set
            // here.
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            event->accept();
            return true;
        }
        // The application's undo and redo stay in force while the field
        // has focus.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return false;
        break;
    }
    default:
        break;
    }
    return QLineEdit::event(event);
}
