/*
 * Takes a 3D LUT panel through loading, rejecting, showing and adjusting a LUT, with file choice
 * and failure report replaced by callbacks so that nothing waits for a user. chooseFile() writes a
 * file into a temporary folder and keeps its path in m_chosen; browse() clicks the button, the
 * callback hands over that path and a CubeLutFileReader parses the file. chooseFile() must
 * therefore come before browse(). Results are read from the panel's fields, the undo stack and the
 * colour preset, and reported failures are collected in m_failures.
 */
#include "colour_stage_panels_database.h"

#include <widgets/colour_properties/colour_lut_properties_widget.h>
#include <widgets/colour_properties/cube_lut_file_reader.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_double_spin_box_helper.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace ColourLutPanelTestCases {

class ColourLutPropertiesWidgetTest : public ColourStagePanelsDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the configuration is dereferenced below. If it
        // fails, the macro leaves before that happens.
        ASSERT_NO_FATAL_FAILURE(ColourStagePanelsDatabaseTest::SetUp());
        ASSERT_TRUE(m_folder.isValid());
        CubeFileParser::installMaker([] { return std::make_unique<CubeLutFileReader>(); });
        // The callback reads m_chosen when it is called, not when it is installed, so one chooser
        // serves several files in a row. Both callbacks capture this fixture and are valid only as
        // long as it lives.
        configuration->lut->setFileChooser([this](QWidget*, boost::shared_ptr<MountGuard>*) { return m_chosen; });
        configuration->lut->setFailureReport([this](QWidget*, QString const&, QString const& text) {
            m_failures << text;
        });
    }

    void TearDown() override
    {
        m_panel.reset();
        // The maker is installed on the class and not on an object, so it would outlast this
        // fixture. An empty one takes its place.
        CubeFileParser::installMaker({});
        ColourStagePanelsDatabaseTest::TearDown();
    }

    void makePanel()
    {
        m_panel = std::make_unique<ColourLutPropertiesWidget>(configuration);
        ASSERT_NO_FATAL_FAILURE(showPanel(*m_panel, QSize(400, 200)));
    }

    // Writes the file and makes it the one the user picks next.
    void chooseFile(QString const& name, QByteArray const& text)
    {
        m_chosen = m_folder.filePath(name);
        // The file is closed when this object goes out of scope, so the whole text is on disk
        // before browse() has it read.
        QFile file(m_chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Builds a well-formed file from optional header lines. Size 2 calls for 2 x 2 x 2 = 8 table
    // rows, hence the repetition.
    static QByteArray cube(QByteArray const& header)
    {
        return header + "LUT_3D_SIZE 2\n" + QByteArray("0 0 0\n").repeated(8);
    }

    void browse() { QTest::mouseClick(m_panel->browseButton, Qt::LeftButton); }

    // True only if label and display are both visible. isVisible() also depends on the parents, so
    // the panel must be on screen for this to mean anything.
    bool nameRowShown() const { return m_panel->nameLabel->isVisible() && m_panel->nameDisplay->isVisible(); }

    QTemporaryDir m_folder;
    QString m_chosen;
    QStringList m_failures;
    std::unique_ptr<ColourLutPropertiesWidget> m_panel;
};

TEST_F(ColourLutPropertiesWidgetTest, ABrowsedFileShowsItsNameTitleAndSource)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    QAction* const toggle = m_panel->getToggleAction();
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Enable 3D LUT"));
    // With no LUT loaded there is nothing to switch on; the action becomes available after the
    // first file.
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(nameRowShown());
    EXPECT_EQ(m_panel->browseButton->text(), QStringLiteral("Browse"));

    ASSERT_NO_FATAL_FAILURE(chooseFile(QStringLiteral("film.cube"), cube("TITLE \"Film look\"\n")));
    browse();
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_panel->fileNameEdit->text(), QStringLiteral("film.cube"));
    EXPECT_EQ(m_panel->nameDisplay->text(), QStringLiteral("Film look"));
    EXPECT_TRUE(nameRowShown());
    EXPECT_EQ(m_panel->sourceDisplay->text(), QStringLiteral("File"));
    EXPECT_TRUE(toggle->isEnabled());

    // A nameless LUT hides the row again.
    ASSERT_NO_FATAL_FAILURE(chooseFile(QStringLiteral("plain.cube"), cube("")));
    browse();
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(m_panel->fileNameEdit->text(), QStringLiteral("plain.cube"));
    EXPECT_FALSE(nameRowShown());

    // Undo returns from the nameless LUT to the named one, so the row hidden a moment ago has to
    // reappear.
    m_stack.undo();
    EXPECT_EQ(m_panel->fileNameEdit->text(), QStringLiteral("film.cube"));
    EXPECT_TRUE(nameRowShown());
}

TEST_F(ColourLutPropertiesWidgetTest, ARejectedFileIsReportedWithTheReadersReason)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // The row holds two numbers where three are needed, which leads to BadTableRow.
    ASSERT_NO_FATAL_FAILURE(chooseFile(QStringLiteral("broken.cube"), "LUT_3D_SIZE 2\n0 0\n"));
    browse();
    ASSERT_EQ(m_failures.size(), 1);
    // The report may put more text around the reader's reason, so the check only looks for it
    // inside.
    EXPECT_TRUE(m_failures[0].contains(CubeLutFileReader::errorText(CubeLutFileReader::BadTableRow)))
        << m_failures[0].toStdString();
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_TRUE(m_panel->fileNameEdit->text().isEmpty());
}

TEST_F(ColourLutPropertiesWidgetTest, StrengthGoesBothWaysWithoutEchoes)
{
    // Strength is stored in tenths of a percent: 425 shows as 42.5 in the spin box, while the
    // slider works on the stored number itself.
    editColour([](ColourPreset& colour) { colour.colourLut.strength = 425; });
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_DOUBLE_EQ(m_panel->strengthSpinBox->value(), 42.5);
    EXPECT_EQ(m_panel->strengthSlider->value(), 425);
    EXPECT_EQ(m_panel->strengthSpinBox->suffix(), QStringLiteral("%"));

    // From the model: shown, nothing sent back.
    editColour([](ColourPreset& colour) { colour.colourLut.strength = 1000; });
    EXPECT_DOUBLE_EQ(m_panel->strengthSpinBox->value(), 100.0);
    EXPECT_EQ(presetEditor->edits, 0);

    // From the user: one write for the typed value.
    m_panel->strengthSpinBox->setFocus();
    // Ctrl+A selects the old text so that typing replaces it, and Return commits. Four typed
    // characters must still give one write, of 12.5 x 10 = 125.
    QTest::keyClick(m_panel->strengthSpinBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_panel->strengthSpinBox, QStringLiteral("12.5"));
    QTest::keyClick(m_panel->strengthSpinBox, Qt::Key_Return);
    EXPECT_EQ(presetEditor->edits, 1);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(colour().colourLut.strength, 125);
    EXPECT_EQ(m_panel->strengthSlider->value(), 125);

    // No value clears both controls rather than showing 0.
    m_panel->updatePropertyValue(4, QVariant());
    // cleanText() leaves out the % suffix, which would keep text() from being empty.
    EXPECT_TRUE(m_panel->strengthSpinBox->cleanText().isEmpty());
    EXPECT_EQ(presetEditor->edits, 1);
}

TEST_F(ColourLutPropertiesWidgetTest, APanelMadeAfterLoadingShowsTheLutAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    ASSERT_NO_FATAL_FAILURE(chooseFile(QStringLiteral("night.cube"), cube("TITLE \"Night\"\n")));
    browse();
    // The LUT stays in the configuration when the panel goes. The new panel gets no change
    // announcement for it and must read the current values while it is being built.
    m_panel.reset();
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->fileNameEdit->text(), QStringLiteral("night.cube"));
    EXPECT_EQ(m_panel->nameDisplay->text(), QStringLiteral("Night"));
    EXPECT_EQ(m_panel->sourceDisplay->text(), QStringLiteral("File"));
    EXPECT_TRUE(nameRowShown());
    EXPECT_EQ(m_panel->headerLabel()->text(), QStringLiteral("3D LUT"));
    // The model's reset is in the header.
    ASSERT_TRUE(configuration->lut->action(1));
    EXPECT_TRUE(m_panel->actions().contains(configuration->lut->action(1)));
}

TEST_F(ColourLutPropertiesWidgetTest, WithoutAModelTheBrowseButtonDoesNothing)
{
    ColourLutPropertiesWidget panel(nullptr);
    ASSERT_NO_FATAL_FAILURE(showPanel(panel, QSize(400, 200)));
    EXPECT_EQ(panel.browseButton->defaultAction(), nullptr);
    // With a model the button takes its text, "Browse", from the default action; without one it
    // keeps its own.
    EXPECT_EQ(panel.browseButton->text(), QStringLiteral("Browse..."));
    QTest::mouseClick(panel.browseButton, Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace ColourLutPanelTestCases
