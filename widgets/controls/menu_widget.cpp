/*
 * Keeps a history of pages whose last entry is the one to show, and lets the stack, the tool bar
 * and the Back button follow it. setWidget, pushWidget and popWidget change the history and call
 * showTop; the stack's currentChanged then reaches pageChanged, which refills the tool bar and
 * updates the button. A page must be in the stack before it can be set or pushed. Taking a page
 * out of the stack leads to pruneHistory, which drops its entries.
 */
#include "menu_widget.h"

#include "menu_tool_bar.h"
#include "vertical_scroll_area.h"

#include <widgets/style/styled_frame.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/layout/shrink_wrapped_stacked_widget.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

MenuWidget::MenuWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_backButton(new QToolButton)
    , m_toolBar(new MenuToolBar)
    , m_stack(new ShrinkWrappedStackedWidget)
{
    int const n = style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/back_22x22.png")}));
    m_backButton->setIconSize(QSize(n, n));
    m_backButton->setAutoRaise(true);
    m_toolBar->setIconSize(QSize(n, n));

    auto* line = new StyledFrame;
    line->setFrameStyle(QFrame::VLine);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_backButton, 0, Qt::AlignTop);
    // The tool bar of a page with many entries scrolls as well.
    auto* const entries = new VerticalScrollArea;
    entries->setObjectName(QStringLiteral("toolBarScrollArea"));
    entries->setScrolledWidget(m_toolBar);
    entries->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(entries, 0);
    layout->addWidget(line);
    // A page taller than the window scrolls rather than making the window
    // taller than the screen.
    // The pages keep one width; the height is the current page's, so that a
    // short page does not scroll for the sake of a taller one.
    static_cast<ShrinkWrappedStackedWidget*>(m_stack)->setFixedDimension(Qt::Horizontal);
    auto* const pages = new VerticalScrollArea;
    pages->setObjectName(QStringLiteral("pageScrollArea"));
    pages->setScrolledWidget(m_stack);
    layout->addWidget(pages, 1);

    connect(m_backButton, &QToolButton::clicked, this, &MenuWidget::back);
    connect(m_stack, &QStackedWidget::currentChanged, this, &MenuWidget::pageChanged);
    connect(m_stack, &QStackedWidget::widgetRemoved, this, &MenuWidget::pruneHistory);
    retranslate();
    updateBackButton();
}

MenuWidget::~MenuWidget() = default;

void MenuWidget::addWidget(QWidget* page)
{
    m_stack->addWidget(page);
}

void MenuWidget::setWidget(QWidget* page)
{
    if (!page || m_stack->indexOf(page) < 0)
        return;
    m_history = {QPointer<QWidget>(page)};
    showTop();
}

void MenuWidget::pushWidget(QWidget* page)
{
    if (!page || m_stack->indexOf(page) < 0)
        return;
    // Duplicates are kept: pushing the page already on top adds a second entry, and it then takes
    // two steps back to leave it.
    m_history.append(page);
    showTop();
}

void MenuWidget::popWidget()
{
    // The root entry stays: [A, B] becomes [A], and [A] is left alone.
    if (m_history.size() < 2)
        return;
    m_history.removeLast();
    showTop();
}

void MenuWidget::setBackVisibleAtRoot(bool visible)
{
    if (visible == m_backVisibleAtRoot)
        return;
    m_backVisibleAtRoot = visible;
    if (m_history.size() == 1)
        m_backButton->setVisible(visible);
}

void MenuWidget::updateBackButton()
{
    m_backButton->setVisible(m_backVisibleAtRoot || m_history.size() > 1);
}

QWidget* MenuWidget::currentPage() const
{
    return m_stack->currentWidget();
}

void MenuWidget::retranslate()
{
    m_backButton->setToolTip(tr("Back"));
}

void MenuWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_history.size() >= 2) {
        popWidget();
        event->accept();
        return;
    }
    // At the root Escape counts as Back only while the button is kept visible there; otherwise the
    // key goes on, still ignored, to the parent widget.
    if (m_backVisibleAtRoot) {
        emit backPressed();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MenuWidget::back()
{
    if (m_history.size() < 2) {
        emit backPressed();
        return;
    }
    popWidget();
}

void MenuWidget::showTop()
{
    QWidget* top = m_history.back();
    if (m_stack->currentWidget() == top)
        pageChanged(); // the stack reports no change; the history's length may have changed
    else
        m_stack->setCurrentWidget(top);
}

void MenuWidget::pruneHistory()
{
    // Taken before the clean-up, to tell whether the page on top went. If [A, B, C] loses B, C is
    // still last and just the button needs updating. If it loses C, the stack has already moved to
    // a neighbour of its own choice, and showTop brings back B.
    QWidget* const top = m_history.isEmpty() ? nullptr : m_history.back().data();
    m_history.erase(std::remove_if(m_history.begin(), m_history.end(),
                                   [this](QPointer<QWidget> const& page) {
                                       return !page || m_stack->indexOf(page) < 0;
                                   }),
                    m_history.end());
    if (!m_history.isEmpty() && m_history.back() != top)
        showTop();
    else
        updateBackButton();
}

void MenuWidget::pageChanged()
{
    // The old page's actions must go first, or they would stay beside the new ones. The page's
    // list is read at this moment, so an action added to it later appears at the next refill.
    m_toolBar->clear();
    if (QWidget* page = m_stack->currentWidget())
        m_toolBar->addActions(page->actions());
    updateBackButton();
}
