/*
 * Drives the form for a new project with keys and clicks, then compares the data it would hand
 * over, the texts of its message boxes and the calls recorded by the delegate. Each test starts
 * from a newly built form without a configuration, which is how it works offline, with KV70 as the
 * platform. Boxes and dialogs block the click that opens them, so their answers are armed
 * beforehand. Two signal spies count how often the form was accepted or rejected.
 */
#include "blank_slate_fixture.h"

#include <widgets/blank_slate/cable_redundancy_edit_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/controls/canvas_capacity_widget.h>
#include <widgets/controls/vertical_scroll_area.h>

#include <gorvik_widgets/input/segmented_control.h>
#include <processor_comms/models/project_library.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

class CreateProjectWidgetTest : public ::testing::Test
{
protected:
    // The initialisers rely on the order of the members below: the form needs the delegate, and
    // the spies need the finished form to connect to.
    CreateProjectWidgetTest()
        : m_form(m_delegate)
        , m_accepted(&m_form, &CreateProjectWidget::accepted)
        , m_rejected(&m_form, &CreateProjectWidget::rejected)
    {
        m_form.setPlatformConfiguration(nullptr);
        m_form.resize(600, 800);
        m_form.show();
        // Qt delivers focus events only in the active window. The helpers move the focus between
        // fields and several tests check where it ends up.
        QApplication::setActiveWindow(&m_form);
    }

    // Picks the entry of a combo box in its popup list with the keyboard,
    // so that only the chosen entry is activated.
    static void choose(QComboBox* combo, int row)
    {
        // Home goes to the first entry and each Down moves one further, so row 2 takes Home, Down,
        // Down and Return.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // Catches a popup that skipped an entry. A failed ASSERT returns from this helper only:
        // the calling test is marked as failed but carries on.
        ASSERT_EQ(combo->currentIndex(), row);
    }
    // Clicks a check box on its indicator.
    static void tick(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Asks the form and not the application, so the answer is the form's own focus child even when
    // another window is active.
    QWidget* focused() const { return m_form.focusWidget(); }
    void choosePlatform(Platform platform)
    {
        // The platform is looked up by its number. If it is not listed, findData() gives -1, no
        // Down is sent, and the index check in choose() fails.
        choose(m_form.platformEdit, m_form.platformEdit->findData(unsigned(platform)));
    }
    // The custom size is the last entry. Only call this on a platform that offers one, such as
    // KV70 or X9: on W6, Q7 and J4 the last entry is an ordinary size.
    void chooseCustomSize() { choose(m_form.canvasSizeEdit, m_form.canvasSizeEdit->count() - 1); }
    static void typeInto(QWidget* field, QString const& text)
    {
        field->setFocus();
        // Selects the old content so that the typed text replaces it. With an empty text nothing
        // would be typed and the old content would stay.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    static void typeValue(QAbstractSpinBox* box, int value)
    {
        typeInto(box, QString::number(value));
        // Tab leaves the box, which completes the entry the way a user does before the value is
        // read.
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // Presses Create and returns the "Cannot create project" text, if any.
    QString pressCreate()
    {
        QString text;
        // Armed before the click, which does not return until the box is closed. If no box comes
        // up, the text stays empty and the answerer ends with this function. It ignores windows of
        // other types, so a file dialog that follows needs an answerer of its own.
        ModalAnswerer<QMessageBox> answer([&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Cannot create project"));
            text = box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::mouseClick(m_form.createButton, Qt::LeftButton);
        return text;
    }
    QStringList loopTexts() const
    {
        QStringList texts;
        for (QCheckBox* box : m_form.cableRedundancyEdit()->widgets())
            texts << box->text();
        return texts;
    }

    // The folders come before the form because the form takes the documents folder as its default
    // location, and HOME has to point to the temporary one by then.
    TemporaryUserFolders m_folders;
    RecordingDelegate m_delegate;
    CreateProjectWidget m_form;
    QSignalSpy m_accepted;
    QSignalSpy m_rejected;
};

TEST_F(CreateProjectWidgetTest, EachPlatformShowsItsCanvasLoopsAndOptions)
{
    QString const lowLatencyWarning = QStringLiteral("Canvas sizes other than 1920x1080 will enforce Low Latency mode.");
    QString const ports12 = QStringLiteral("Port 1 loops back to port 2");
    QString const ports34 = QStringLiteral("Port 3 loops back to port 4");
    struct Case {
        Platform platform;
        QSize nominal;
        QString customText;
        bool lowLatency, hdr;
        QStringList loops;
        bool failover;
        QString warning;
    };
    // An empty custom text means that the platform has no custom entry, and an empty warning that
    // the label is hidden. The order makes each step a real change, as the form starts on KV70 and
    // the first case is W6.
    Case const cases[] = {
        {Platform::W6, {1920, 1080}, {}, true, false, {ports12, ports34}, false, lowLatencyWarning},
        {Platform::Q7, {1920, 1080}, {}, true, false, {}, false, lowLatencyWarning},
        {Platform::J4, {1920, 1080}, {}, false, false, {ports12, ports34}, false, {}},
        {Platform::KV70, {3840, 2160}, QStringLiteral("Custom/Ultra Low Latency..."), false, true,
         {QStringLiteral("Trunk A loops back to trunk B"), QStringLiteral("Trunk C loops back to trunk D")}, true, {}},
        {Platform::X9, {3840, 2160}, QStringLiteral("Custom/Ultra Low Latency..."), false, true,
         {ports12, ports34, QStringLiteral("Port 5 loops back to port 6"), QStringLiteral("Port 7 loops back to port 8")},
         false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(Halcyte::getPlatformString(c.platform).toStdString());
        choosePlatform(c.platform);
        EXPECT_EQ(m_form.newProjectData().platform, quint8(c.platform));
        QVariant const selected = m_form.canvasSizeEdit->currentData(Qt::UserRole);
        // Stops here if the entry carries no capacity, since value() would then return a default
        // one and the size check would mislead.
        ASSERT_TRUE(selected.canConvert<CanvasCapacity>());
        EXPECT_EQ(selected.value<CanvasCapacity>().size, c.nominal);
        EXPECT_EQ(m_form.newProjectData().capacity.size, c.nominal);
        QString const lastText = m_form.canvasSizeEdit->itemText(m_form.canvasSizeEdit->count() - 1);
        if (c.customText.isEmpty()) {
            EXPECT_FALSE(lastText.startsWith(QStringLiteral("Custom")));
        } else {
            EXPECT_EQ(lastText, c.customText);
        }
        EXPECT_EQ(m_form.lowLatencyEdit->isVisible(), c.lowLatency);
        EXPECT_EQ(m_form.enableHdrEdit->isVisible(), c.hdr);
        EXPECT_EQ(loopTexts(), c.loops);
        EXPECT_EQ(m_form.cableRedundancyContainer->isVisible(), !c.loops.isEmpty());
        EXPECT_EQ(m_form.failoverContainer->isVisible(), c.failover);
        // The outer container shows when either part does. W6 has loops but no failover, so it is
        // visible; Q7 has neither, so it is hidden.
        EXPECT_EQ(m_form.redundancyContainer->isVisible(), c.failover || !c.loops.isEmpty());
        EXPECT_EQ(m_form.canvasSizeWarningLabel->isVisible(), !c.warning.isEmpty());
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(m_form.canvasSizeWarningLabel->text(), c.warning);
        }
        EXPECT_FALSE(m_form.canvasCapacityWidget->isVisible());
        EXPECT_TRUE(m_form.platformContainer->isVisible());
    }
}

// Uses an offline configuration, which keeps the platform and location fields in the form and so
// makes it taller.
TEST_F(CreateProjectWidgetTest, CreateAndCancelStayInViewOnAShortPage)
{
    // On the start page the form is a page of a scroll area as high as a small screen leaves it.
    m_form.setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, true));
    VerticalScrollArea page;
    page.setScrolledWidget(&m_form);
    page.resize(600, 360);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::processEvents();
    for (QPushButton* button : {m_form.createButton, m_form.cancelButton}) {
        // The button's place is converted to viewport coordinates, so lying inside the viewport's
        // rectangle means being fully in view without scrolling.
        QRect const placed(button->mapTo(page.viewport(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(page.viewport()->rect().contains(placed)) << button->text().toStdString();
    }
    // Takes the form out before the scroll area is destroyed. Qt parents delete their children,
    // and the form is a member of the fixture that must be destroyed only once.
    page.takeWidget();
}

TEST_F(CreateProjectWidgetTest, ConnectedProcessorFixesThePlatformAndHidesTheLocation)
{
    m_form.setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::W6, false));
    EXPECT_FALSE(m_form.isOffline());
    EXPECT_FALSE(m_form.platformContainer->isVisible());
    EXPECT_FALSE(m_form.directoryEdit->isVisible());
    EXPECT_FALSE(m_form.browseButton->isVisible());
    EXPECT_EQ(m_form.newProjectData().platform, quint8(Platform::W6));
    typeInto(m_form.nameEdit, QStringLiteral("Gala"));
    // On a connected processor a project has no folder, so the path is just the name with its
    // suffix. Offline, the same name gets the documents folder in front, and the typed name
    // survives the change of configuration.
    EXPECT_EQ(m_form.getPath(), QStringLiteral("Gala.hfb"));

    m_form.setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::J4, true));
    EXPECT_TRUE(m_form.isOffline());
    EXPECT_TRUE(m_form.platformContainer->isVisible());
    EXPECT_EQ(m_form.getPath(), m_folders.documents() + QStringLiteral("/Gala.hfb"));
}

TEST_F(CreateProjectWidgetTest, NamesBecomeOneCleanFileWithOneSuffix)
{
    ASSERT_EQ(m_form.directoryEdit->text(), m_folders.documents());
    QRegularExpression const defaultName(QStringLiteral("^KV70 Project \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d$"));
    EXPECT_TRUE(defaultName.match(m_form.defaultName()).hasMatch()) << m_form.defaultName().toStdString();
    // The default name is only a placeholder. The field itself is empty, which is why the first
    // case below types nothing and still gets a file name.
    EXPECT_EQ(m_form.nameEdit->placeholderText(), m_form.defaultName());

    struct Case {
        QString typed;
        QString file;
    };
    // Each forbidden character becomes one underscore and runs are not joined: the seven after "z"
    // give seven underscores. The suffix is left out only if the name already ends in it, so
    // "show.hfb" stays as it is and "show.hfb.bak" gets another one.
    Case const cases[] = {
        {QString(), m_form.defaultName() + QStringLiteral(".hfb")},
        {QStringLiteral("a/b"), QStringLiteral("a_b.hfb")},
        {QStringLiteral("show.hfb"), QStringLiteral("show.hfb")},
        {QStringLiteral("show.hfb.bak"), QStringLiteral("show.hfb.bak.hfb")},
        {QStringLiteral("x\\y?z|*^<>:\""), QStringLiteral("x_y_z_______.hfb")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        m_form.nameEdit->clear();
        QTest::keyClicks(m_form.nameEdit, c.typed);
        EXPECT_EQ(m_form.getPath(), m_folders.documents() + QLatin1Char('/') + c.file);
    }
}

TEST_F(CreateProjectWidgetTest, FailedChecksReportTheirTextAndMoveTheFocus)
{
    // A form with nothing typed is ready, because the default name takes the place of the empty
    // one.
    EXPECT_EQ(m_form.canCreateProject(), CreateProjectWidget::Ready);

    // 1: no location.
    m_form.directoryEdit->clear();
    QTest::keyClicks(m_form.nameEdit, QStringLiteral("Gala"));
    // Moves the focus elsewhere first, so that finding it in the name field afterwards shows that
    // the form put it there.
    m_form.browseButton->setFocus();
    EXPECT_EQ(pressCreate(), QStringLiteral("The project location has not been specified."));
    EXPECT_EQ(focused(), m_form.nameEdit);
    // Restored so that the next checks get past the location and reach the name.
    m_form.directoryEdit->setText(m_folders.documents());

    // 2: a name that cleans to nothing; the save dialog opens afterwards.
    typeInto(m_form.nameEdit, QStringLiteral("."));
    EXPECT_EQ(m_form.canCreateProject(), CreateProjectWidget::NameMissing);
    // The file dialog opens within the same click, after the message box is closed. Both answerers
    // run side by side, and each reacts only to its own type of window.
    ModalAnswerer<QFileDialog> dialog([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(pressCreate(), QStringLiteral("The project name has not been specified."));
    EXPECT_TRUE(dialog.answered);
    typeInto(m_form.nameEdit, QStringLiteral("Gala"));

    // 3: too many pixels for 60 Hz.
    chooseCustomSize();
    EXPECT_TRUE(m_form.canvasCapacityWidget->isVisible());
    // 4094 x 2400 is 9,825,600 pixels, above the limit of 9,000,000. The height alone is no
    // obstacle until ultra-low latency is ticked further down, where 2400 exceeds 2047.
    typeValue(m_form.canvasCapacityWidget->widthEdit, 4094);
    typeValue(m_form.canvasCapacityWidget->heightEdit, 2400);
    m_form.nameEdit->setFocus();
    // The number is formatted with the current locale, so the digit grouping matches wherever the
    // test runs.
    EXPECT_EQ(pressCreate(), QStringLiteral("The canvas size cannot exceed %1 pixels.").arg(QLocale().toString(9000000)));
    EXPECT_TRUE(m_form.canvasCapacityWidget->isAncestorOf(focused()));

    // 4: too tall for ultra-low latency, also reported before the pixel count.
    tick(m_form.canvasCapacityWidget->ultraLowLatencyEdit);
    EXPECT_TRUE(m_form.newProjectData().capacity.ultraLowLatency);
    m_form.nameEdit->setFocus();
    EXPECT_EQ(pressCreate(), QStringLiteral("The canvas height cannot exceed %1 pixels.").arg(QLocale().toString(2047)));
    EXPECT_TRUE(m_form.canvasCapacityWidget->isAncestorOf(focused()));

    // None of the failed attempts may reach the delegate or emit accepted.
    EXPECT_TRUE(m_delegate.created.empty());
    EXPECT_EQ(m_accepted.count(), 0);
}

TEST_F(CreateProjectWidgetTest, BrowsedExistingFileIsOverwrittenOnlyAfterOneQuestion)
{
    QString const existing = m_folders.documents() + QStringLiteral("/stage.hfb");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The dialog is answered with the name without its suffix.
    ModalAnswerer<QFileDialog> dialog([&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("New Project"));
        // The dialog's own overwrite question has to be off, as the form asks on Create and the
        // user would otherwise be asked twice.
        EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(m_folders.documents() + QStringLiteral("/stage"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(m_form.browseButton, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered);
    // The answer was a full path without a suffix. The form splits it into folder and name and
    // adds the suffix, so the result is the file that already exists.
    EXPECT_EQ(m_form.nameEdit->text(), QStringLiteral("stage.hfb"));
    EXPECT_EQ(m_form.directoryEdit->text(), m_folders.documents());
    EXPECT_EQ(QSettings().value(QStringLiteral("File/LastProject")).toString(), existing);

    int questions = 0;
    auto answerWith = [&](bool overwrite) {
        // Returned through a pointer because the answerer holds a timer and can be neither copied
        // nor moved. The flag and the path are captured by value, as the answer runs after
        // answerWith() has returned; the counter is a reference to the test's local.
        return std::make_unique<ModalAnswerer<QMessageBox>>([&questions, overwrite, existing](QMessageBox* box) {
            ++questions;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Project already exists"));
            EXPECT_EQ(box->text(), QStringLiteral("%1 already exists.").arg(existing));
            EXPECT_EQ(box->informativeText(), QStringLiteral("Do you want to overwrite it?"));
            if (!overwrite) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Overwrite"))
                    QTest::mouseClick(button, Qt::LeftButton);
        });
    };
    {
        // Each answerer lives for one click only, so one that was not needed could not answer the
        // next box by mistake.
        auto cancel = answerWith(false);
        QTest::mouseClick(m_form.createButton, Qt::LeftButton);
    }
    // One question in total, so browsing to the existing file did not ask anything.
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(m_delegate.created.empty());
    EXPECT_EQ(focused(), m_form.nameEdit);
    {
        auto overwrite = answerWith(true);
        QTest::mouseClick(m_form.createButton, Qt::LeftButton);
    }
    EXPECT_EQ(questions, 2);
    ASSERT_EQ(m_delegate.created.size(), 1u);
    EXPECT_EQ(m_delegate.created.front().name, existing);
    EXPECT_EQ(m_accepted.count(), 1);
    // A successful creation also resets the form, while the refused overwrite above left it in
    // place and put the focus on the name.
    EXPECT_TRUE(m_form.nameEdit->text().isEmpty());
}

TEST_F(CreateProjectWidgetTest, TheDefaultNameIsNeverQuestioned)
{
    // With the field empty, the path is built from the default name, so this puts a file exactly
    // where the project would go.
    QFile file(m_form.getPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Guards against a hang: if a question did come up, it would be rejected, and the check of
    // answered would report it.
    ModalAnswerer<QMessageBox> unexpected([](QMessageBox* box) { box->reject(); });
    QTest::keyClick(m_form.nameEdit, Qt::Key_Return);
    EXPECT_FALSE(unexpected.answered);
    ASSERT_EQ(m_delegate.created.size(), 1u);
    EXPECT_EQ(m_delegate.created.front().name, file.fileName());
}

TEST_F(CreateProjectWidgetTest, NonNominalCanvasForcesLowLatencyOnW6)
{
    choosePlatform(Platform::W6);
    ASSERT_TRUE(m_form.lowLatencyEdit->isEnabled());
    EXPECT_FALSE(m_form.lowLatencyEdit->isChecked());
    int const nominalRow = m_form.canvasSizeEdit->currentIndex();
    // Picks any row but the nominal one: 1 if the nominal is row 0, otherwise 0. The check of the
    // count makes sure that row 1 exists.
    int const otherRow = nominalRow == 0 ? 1 : 0;
    ASSERT_GT(m_form.canvasSizeEdit->count(), 1);

    choose(m_form.canvasSizeEdit, otherRow);
    EXPECT_FALSE(m_form.lowLatencyEdit->isEnabled());
    EXPECT_TRUE(m_form.lowLatencyEdit->isChecked());
    // The box shows the forced state, but the data still holds the user's own choice, which is off
    // here.
    EXPECT_FALSE(m_form.newProjectData().lowLatency);

    choose(m_form.canvasSizeEdit, nominalRow);
    EXPECT_TRUE(m_form.lowLatencyEdit->isEnabled());
    EXPECT_FALSE(m_form.lowLatencyEdit->isChecked());
    tick(m_form.lowLatencyEdit);
    EXPECT_TRUE(m_form.newProjectData().lowLatency);
    // The user's tick survives a detour through another size: back on the nominal canvas the box
    // shows it again, where it was clear before the tick.
    choose(m_form.canvasSizeEdit, otherRow);
    choose(m_form.canvasSizeEdit, nominalRow);
    EXPECT_TRUE(m_form.lowLatencyEdit->isChecked());
}

TEST_F(CreateProjectWidgetTest, CustomEntryShowsTheEditorAndTakesItsEdits)
{
    chooseCustomSize();
    EXPECT_TRUE(m_form.canvasCapacityWidget->isVisible());
    EXPECT_TRUE(m_form.canvasCapacityWidget->isAncestorOf(focused()));
    EXPECT_TRUE(m_form.newProjectData().capacity.custom);
    // The editor starts from the size that was selected before, so changing only the width below
    // gives 2000 x 2160.
    EXPECT_EQ(m_form.newProjectData().capacity.size, QSize(3840, 2160));
    typeValue(m_form.canvasCapacityWidget->widthEdit, 2000);
    EXPECT_EQ(m_form.newProjectData().capacity.size, QSize(2000, 2160));
    choose(m_form.canvasSizeEdit, 0);
    EXPECT_FALSE(m_form.canvasCapacityWidget->isVisible());
    EXPECT_FALSE(m_form.newProjectData().capacity.custom);
}

TEST_F(CreateProjectWidgetTest, CreateHandsOverEverythingEntered)
{
    QTest::keyClicks(m_form.nameEdit, QStringLiteral("Gala"));
    tick(m_form.enableHdrEdit);
    tick(m_form.enableSeamCorrectionBox);
    // The second loop alone gives 2 in enabledLoops further down. That is not the number of ticked
    // boxes, which would be 1.
    tick(m_form.cableRedundancyEdit()->widget(1));
    SegmentedControl* failover = m_form.failoverEdit;
    int x = 0;
    // Walks along the control until a point belongs to segment 2, so the test needs no segment
    // widths. If none is found, x stops at the width and the index check below fails. The click
    // lands 2 pixels past the edge.
    while (x < failover->width() && failover->hitTest(x) != 2)
        ++x;
    QTest::mouseClick(failover, Qt::LeftButton, {}, QPoint(x + 2, failover->height() / 2));
    ASSERT_EQ(failover->currentIndex(), 2);

    QTest::mouseClick(m_form.createButton, Qt::LeftButton);
    ASSERT_EQ(m_delegate.created.size(), 1u);
    NewProjectData const& data = m_delegate.created.front();
    EXPECT_EQ(data.platform, quint8(Platform::KV70));
    EXPECT_EQ(data.name, m_folders.documents() + QStringLiteral("/Gala.hfb"));
    EXPECT_EQ(data.capacity.size, QSize(3840, 2160));
    EXPECT_FALSE(data.lowLatency);
    EXPECT_TRUE(data.hdrEnabled);
    EXPECT_TRUE(data.seamCorrectionEnabled);
    EXPECT_FALSE(data.moduleCorrectionEnabled);
    EXPECT_EQ(data.enabledLoops, 2u);
    EXPECT_EQ(data.failoverDefaultState, 2u);
    EXPECT_EQ(m_accepted.count(), 1);

    // Back to the defaults, keeping the correction flags.
    EXPECT_TRUE(m_form.nameEdit->text().isEmpty());
    EXPECT_EQ(m_form.newProjectData().enabledLoops, 0u);
    EXPECT_EQ(failover->currentIndex(), 0);
    EXPECT_TRUE(m_form.enableHdrEdit->isChecked());
    EXPECT_TRUE(m_form.enableSeamCorrectionBox->isChecked());
}

TEST_F(CreateProjectWidgetTest, PlatformChangeResetsLoopsAndFailoverButKeepsNameAndHdr)
{
    QTest::keyClicks(m_form.nameEdit, QStringLiteral("Gala"));
    tick(m_form.enableHdrEdit);
    tick(m_form.cableRedundancyEdit()->widget(0));
    m_form.failoverEdit->setCurrentIndex(2);
    // Makes sure that the state set in code reached the data, as the later 0 would otherwise prove
    // nothing about the reset.
    ASSERT_EQ(m_form.newProjectData().failoverDefaultState, 2u);

    choosePlatform(Platform::X9);
    EXPECT_EQ(m_form.newProjectData().enabledLoops, 0u);
    EXPECT_EQ(m_form.newProjectData().failoverDefaultState, 0u);
    for (QCheckBox* box : m_form.cableRedundancyEdit()->widgets())
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(m_form.nameEdit->text(), QStringLiteral("Gala"));

    choosePlatform(Platform::W6);
    EXPECT_FALSE(m_form.enableHdrEdit->isVisible());
    QTest::keyClick(m_form.nameEdit, Qt::Key_Enter);
    ASSERT_EQ(m_delegate.created.size(), 1u);
    // W6 hides the HDR box but does not clear it, so the tick made on KV70 is still handed over.
    EXPECT_TRUE(m_delegate.created.front().hdrEnabled);
    EXPECT_EQ(m_delegate.created.front().platform, quint8(Platform::W6));
}

TEST_F(CreateProjectWidgetTest, CancelAndEscapeResetAndReject)
{
    // Both ways out have to behave alike. The name is typed anew in each round because the reset
    // before it emptied the field.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        QTest::keyClicks(m_form.nameEdit, QStringLiteral("Gala"));
        if (escape)
            QTest::keyClick(m_form.nameEdit, Qt::Key_Escape);
        else
            QTest::mouseClick(m_form.cancelButton, Qt::LeftButton);
        EXPECT_TRUE(m_form.nameEdit->text().isEmpty());
    }
    EXPECT_EQ(m_rejected.count(), 2);
    EXPECT_TRUE(m_delegate.created.empty());
}

TEST_F(CreateProjectWidgetTest, RemoteNameTakenOnTheProcessorIsQuestioned)
{
    ProjectLibrary::initialise();
    ProjectLibrary::instance()->handleModelReset({});
    // The stored name differs from the typed one in its capital letter and its suffix. It still
    // counts as taken, so the comparison ignores case and is made with the suffix added.
    ProjectLibrary::instance()->addProjectInternal(QStringLiteral("Gala.hfb"), QDateTime::currentDateTime());
    m_form.setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::KV70, false));
    QTest::keyClicks(m_form.nameEdit, QStringLiteral("gala"));
    QString text;
    ModalAnswerer<QMessageBox> answer([&](QMessageBox* box) {
        text = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(m_form.createButton, Qt::LeftButton);
    // Shows the name as it was typed and without a folder, since the project would go to the
    // processor and not to a local path.
    EXPECT_EQ(text, QStringLiteral("gala.hfb already exists."));
    EXPECT_TRUE(m_delegate.created.empty());
    // The library outlives the test, so the added project is removed again and cannot affect later
    // ones.
    ProjectLibrary::instance()->handleModelReset({});
}

} // namespace
