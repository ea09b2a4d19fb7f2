/*
 * Shows the about page, built as HTML from a template whose $ names are replaced step by step. The
 * work waits for the first show event and is repeated after retranslate has marked the page as out
 * of date. createContent starts from the template each time, fills in the device, build and
 * licence texts, has retranslate add the version and hands the result to the browser.
 */
#include "about_widget.h"

#include <appengine/run_mode.h>
#include <gorvik_core/software_version.h>
#include <gorvik_gui/dpi.h>

#include <QCoreApplication>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Falls back to the given text when there is no translation. Translations must keep the % and $
// marks, which are filled in afterwards.
QString aboutText(char const* text)
{
    return QCoreApplication::translate("AboutWidget", text);
}

// The template of the page; %1 to %6 are translated texts, the $ names are
// filled in afterwards.
char const* const aboutTemplate =
    "<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body>"
    "<h3>Quorvel $DEVICE</h3><div>%1</div><div>%2</div><div><img src = \"$LOGO_PATH\"></div>"
    "<h3>%3</h3><pre>$EULA</pre><h3>%4</h3><div>%5</div><div>%6</div><pre>$LICENSE</pre></body></html>";

// pre-wrap lets the long lines of the licence texts wrap at the browser's width.
char const* const aboutStyleSheet = "DIV { margin-bottom: 10px; } PRE { white-space: pre-wrap } ";

// The whole of a text resource; false when it cannot be opened.
bool aboutResource(QString const& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    file.close();
    return true;
}

} // namespace

AboutWidget::AboutWidget(QWidget* parent)
    : AboutWidget(buildDate(), buildTime(), parent)
{
}

AboutWidget::AboutWidget(QString const& buildDate, QString const& buildTime, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_browser(new QTextBrowser(this))
    , m_buildDate(buildDate)
    , m_buildTime(buildTime)
{
    m_browser->setReadOnly(true);
    m_browser->setFrameStyle(0);
    QPalette palette = m_browser->palette();
    // A transparent base lets the surface behind the browser show through; the white text relies
    // on that surface being dark.
    palette.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::All, QPalette::Text, Qt::white);
    m_browser->setPalette(palette);
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser, 1);
    // Leaves m_built false, so the first show event builds the page.
    retranslate();
}

QString AboutWidget::buildDate()
{
    // Fixed when this source is compiled, in the form "Mmm dd yyyy"; the year handling in
    // createContent relies on the year coming last.
    return QStringLiteral(__DATE__);
}

QString AboutWidget::buildTime()
{
    return QStringLiteral(__TIME__);
}

void AboutWidget::showEvent(QShowEvent*)
{
    if (m_built)
        return;
    createContent();
    // Has to follow createContent, which calls retranslate and so clears the flag.
    m_built = true;
}

void AboutWidget::createContent()
{
    // Must be registered before setHtml, under the very name the template's link uses.
    m_browser->document()->addResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css")),
                                       QString::fromLatin1(aboutStyleSheet));
    // One arg call with all six texts replaces the marks in a single pass, so a % sign inside a
    // translation is not taken for a mark.
    m_text = QString::fromLatin1(aboutTemplate)
                 .arg(aboutText("$VERSION_STR $VERSION built on $DATE $TIME"),
                      aboutText("Developed by Vintrell Systems Ltd."), aboutText("End User License Agreement"),
                      aboutText("Other licenses"),
                      aboutText("All other software $COPYRIGHT 2009-$YEAR Vintrell Systems Ltd."),
                      aboutText("Portions of the software are covered under the following licenses:"));
    m_text.replace(QStringLiteral("$DEVICE"),
                   RunMode::current() == RunMode::Offline ? aboutText("Offline Editor") : aboutText("Remote"));
    m_text.replace(QStringLiteral("$DATE"), m_buildDate);
    m_text.replace(QStringLiteral("$TIME"), m_buildTime);
    // Two digits complete the range: a build date ending in 2031 gives "2009-31". This runs before
    // the licence agreement is inserted, whose own $YEAR takes all four digits.
    m_text.replace(QStringLiteral("$YEAR"), m_buildDate.right(2));
    m_text.replace(QStringLiteral("$COPYRIGHT"), QString::fromUtf8("\xC2\xA9"));
    m_text.replace(QStringLiteral("$LOGO_PATH"),
                   Gorvik::getDpiScaledImagePath(QStringLiteral(":/logos/vintrell_logo.png")));

    QByteArray bytes;
    if (aboutResource(QStringLiteral(":/eula.txt"), bytes)) {
        bytes.replace("$YEAR", m_buildDate.right(4).toLatin1());
        // Line ends become explicit breaks in the HTML.
        bytes.replace("\r\n", "<br/>");
        m_text.replace(QStringLiteral("$EULA"), QString::fromUtf8(bytes));
    }
    if (aboutResource(QStringLiteral(":/source_licenses.txt"), bytes)) {
        bytes.replace("\r\n", "<br/>");
        m_text.replace(QStringLiteral("$LICENSE"), QString::fromUtf8(bytes));
    }
    // Before setHtml, so that the version is already in the text the browser receives.
    retranslate();
    m_browser->setHtml(m_text);
}

void AboutWidget::retranslate()
{
    // "$VERSION" begins "$VERSION_STR": the longer name goes first.
    m_text.replace(QStringLiteral("$VERSION_STR"), aboutText("Version"));
    m_text.replace(QStringLiteral("$VERSION"),
                   aboutText("%1 (Revision %2)")
                       .arg(SoftwareVersion::currentVersion.toString(false), SoftwareVersion::getBuildRevision()));
    // A page already on display stays as it is; the next show event rebuilds it in the new
    // language.
    m_built = false;
}
