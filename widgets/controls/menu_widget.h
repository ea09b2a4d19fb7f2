#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QList>
#include <QPointer>
#include <QWidget>

class MenuToolBar;
class QStackedWidget;
class QToolButton;

// A full-page navigation frame: a Back button and a tool bar on the left, a
// stack of pages on the right. Pages are pushed as the user goes deeper and
// popped by Back or Escape; at the root Back reports backPressed. The tool
// bar shows the actions of the page on top. GUI thread only.
class MenuWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit MenuWidget(QWidget* parent = nullptr);
    ~MenuWidget() override;

    // Adds a page to the stack without showing it.
    void addWidget(QWidget* page);
    // Makes an added page the only (root) page and shows it.
    void setWidget(QWidget* page);
    // Shows an added page on top of the history.
    void pushWidget(QWidget* page);
    // Returns to the page below the top one, if any.
    void popWidget();
    void setBackVisibleAtRoot(bool visible);
    void updateBackButton();

    QWidget* currentPage() const;
    int historySize() const { return m_history.size(); }
    QToolButton* backButton() const { return m_backButton; }
    MenuToolBar* toolBar() const { return m_toolBar; }

signals:
    void backPressed();

protected:
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void back();
    void showTop();
    void pageChanged();
    void pruneHistory();

    QToolButton* m_backButton;
    MenuToolBar* m_toolBar;
    QStackedWidget* m_stack;
    // Guarded: a page deleted or taken out of the stack leaves the history.
    QList<QPointer<QWidget>> m_history;
    bool m_backVisibleAtRoot = false;
};
