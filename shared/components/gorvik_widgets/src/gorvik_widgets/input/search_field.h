#pragma once

#include <QLineEdit>
#include <QPixmap>

class QAction;

// The filter box of lists and trees: a line edit with a magnifying glass at
// its left, a placeholder, a clear button shown only while there is
// something to clear, and the Up and Down keys handed to the owner so that
// the list below can move its selection while the focus stays here. GUI
// thread only.
class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(QWidget* parent = nullptr);
    ~SearchField() override;

    QAction* clearAction() const { return m_clearAction; }

    QSize minimumSizeHint() const override;

signals:
    void upPressed();
    void downPressed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onTextChanged(QString const& text);
    void retranslate();
    int frameWidth() const;

    QPixmap m_searchPixmap;
    QAction* m_clearAction;
};
