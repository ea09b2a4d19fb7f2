/*
 * Shows the filtered list in a popup frame and turns the view's mouse and key events into a choice
 * or a close. It needs setModel() first; each opening then calls setCurrentIndex(), updateSize()
 * and show(). choose() maps the picked row to the source model, closes the popup and emits
 * itemSelected(), while hideEvent() restores the button and the short list.
 */
#include "gorvik_widgets/input/show_more_combo_box_popup.h"

#include "gorvik_widgets/input/show_more_combo_box.h"
#include "gorvik_widgets/views/shrink_wrapped_list_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

ShowMoreComboBoxPopup::ShowMoreComboBoxPopup(ShowMoreComboBox* comboBox)
    : QFrame(comboBox, Qt::Popup), m_comboBox(comboBox), m_view(new ShrinkWrappedListView(this)),
      m_more(new QToolButton(this))
{
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setMouseTracking(true);
    // Both objects are watched because key events go to the view and mouse events to its viewport.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    setFocusProxy(m_view);

    m_more->setText(tr("More..."));
    m_more->setAutoRaise(true);
    connect(m_more, &QToolButton::clicked, this, &ShowMoreComboBoxPopup::showMore);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_more, 0, Qt::AlignHCenter);

    QStyleOptionComboBox option;
    // The options come from the combo box, so that the style picks the frame meant for its
    // drop-down.
    option.initFrom(comboBox);
    setFrameStyle(style()->styleHint(QStyle::SH_ComboBox_PopupFrameStyle, &option, comboBox));
    setLineWidth(1);
}

void ShowMoreComboBoxPopup::setModel(ShowMoreComboBoxFilterModel* model)
{
    m_model = model;
    m_view->setModel(model);
}

void ShowMoreComboBoxPopup::setCurrentIndex(QModelIndex const& sourceIndex, QAbstractItemView::ScrollHint scrollHint)
{
    if (!m_model)
        return;
    QModelIndex const index = m_model->mapFromSource(sourceIndex);
    // A current item that the filter hides has no row in the proxy model, so there is nothing to
    // select.
    if (!index.isValid())
        return;
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index, scrollHint);
}

void ShowMoreComboBoxPopup::updateSize()
{
    layout()->activate();
    m_view->invalidateSizeHint();
    QSize const hint = layout()->sizeHint();
    // The layout's hint leaves out the frame's own margins, so they are added here.
    int const height = hint.height() + contentsMargins().top() + contentsMargins().bottom() +
                       m_view->contentsMargins().top() + m_view->contentsMargins().bottom();
    QRect rect(m_comboBox->mapToGlobal(m_comboBox->rect().bottomLeft()), QSize(hint.width(), height));

    QScreen* screen = m_comboBox->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect const available = screen->availableGeometry();
    // A popup too far right is shifted: with the screen ending at 1919, one at 1800 and 200 wide
    // moves to 1720. One too tall is shortened instead, which keeps its top beneath the combo box.
    if (rect.right() > available.right())
        rect.moveRight(available.right());
    if (rect.bottom() > available.bottom())
        rect.setBottom(available.bottom());
    setGeometry(rect);
}

void ShowMoreComboBoxPopup::showMore()
{
    // Hidden before updateSize(), so that the new size leaves no room for the button.
    m_more->hide();
    if (!m_model)
        return;
    m_model->setShowingMore(true);
    updateSize();
}

void ShowMoreComboBoxPopup::hideEvent(QHideEvent* event)
{
    // Resetting here covers every way of closing, including a click outside, which Qt handles
    // without calling hidePopup() on the combo box.
    m_more->show();
    if (m_model)
        m_model->setShowingMore(false);
    QFrame::hideEvent(event);
}

bool ShowMoreComboBoxPopup::choose(QModelIndex const& proxyIndex)
{
    // A key press can follow the override that already chose and closed.
    if (!m_model || !proxyIndex.isValid() || !isVisible())
        return false;
    // Mapped before hidePopup(), because the hide event can refilter the model and make the proxy
    // index stale.
    QModelIndex const source = m_model->mapToSource(proxyIndex);
    Qt::ItemFlags const needed = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // An item lacking either flag, such as a disabled one, is refused and the popup stays open.
    if (!source.isValid() || (source.flags() & needed) != needed)
        return false;
    m_comboBox->hidePopup();
    // Emitted after closing, so slots that open a window do not find the popup still in front.
    emit itemSelected(source);
    return true;
}

bool ShowMoreComboBoxPopup::eventFilter(QObject* watched, QEvent* event)
{
    bool const fromView = watched == m_view || watched == m_view->viewport();
    if (!fromView)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched != m_view->viewport())
            break;
        // Uses the current index, which the MouseMove case moves to the item under the pointer.
        // The release is consumed even if the item is refused.
        choose(m_view->currentIndex());
        return true;
    case QEvent::MouseMove:
        if (watched == m_view->viewport() && isVisible()) {
            QModelIndex const index = m_view->indexAt(static_cast<QMouseEvent*>(event)->pos());
            // Disabled items can be made current too; the view would refuse them.
            if (index.isValid())
                m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        }
        break;
    // Key presses are handled too, because not every platform offers the
    // override to the list first.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(m_view->currentIndex());
            return true;
        case Qt::Key_Down:
            // Plain Down goes on to the view and moves the selection; only Alt+Down closes the
            // popup.
            if (!(key->modifiers() & Qt::AltModifier))
                break;
            m_comboBox->hidePopup();
            return true;
        case Qt::Key_F4:
            m_comboBox->hidePopup();
            return true;
        default:
            // Cancel is the platform's standard sequence, usually Escape.
            if (key->matches(QKeySequence::Cancel)) {
                m_comboBox->hidePopup();
                return true;
            }
            break;
        }
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
