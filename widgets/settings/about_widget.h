#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QString>

class QTextBrowser;

// The "About" page: one rich-text document with the program's name, mode,
// version and build, the developer credit, the maker's logo, the licence
// agreement and the licences of the software the program contains. It is
// assembled at the first show and again at the first show after a change
// of language. GUI thread only.
class AboutWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
public:
    explicit AboutWidget(QWidget* parent = nullptr);
    // With the build date ("Mar 20 2025") and time ("13:38:03") given.
    AboutWidget(QString const& buildDate, QString const& buildTime, QWidget* parent = nullptr);

    void createContent();
    QTextBrowser* browser() const { return m_browser; }
    QString const& pageText() const { return m_text; }
    bool isBuilt() const { return m_built; }

    // When this program was built, in the forms above.
    static QString buildDate();
    static QString buildTime();

protected:
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    QString m_text;
    QTextBrowser* m_browser;
    bool m_built = false;
    QString m_buildDate;
    QString m_buildTime;
};
