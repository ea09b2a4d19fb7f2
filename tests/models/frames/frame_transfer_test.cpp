/*
 * Tests the import and export of frames from the triggered action to the stored rows or written
 * files. An import takes its paths from m_services.images, reads them on a worker, reports the
 * refused ones through the prompts and stores the rest as one undo command. An export takes its
 * folder from m_services.folder, builds numbered names, asks about clashes and then writes. Both
 * are finished when trigger() returns, so answers to prompts and dialogs have to be set up before
 * it. FrameTransfer's helpers are also called directly for defaults, file names and prompts.
 */
#include "frame_models_database.h"

#include <models/frames/frame_store_model.h>
#include <models/frames/frame_transfer.h>

#include <widgets/dialogs/error_dialog.h>
#include <widgets/dialogs/file_name_clash_dialog.h>

#include <halcyte_objects/frame_store/frame_image_data.h>

#include <gorvik_gui/bounded_image.h>

#include <cancelling_window_work.h>
#include <crafted_png.h>
#include <fake_user_prompts.h>
#include <modal_answer.h>
#include <photo_png.h>
#include <stand_in_reader.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace FrameTransferTestCases {

// Sources and exports have separate temporary folders, so a listing of m_out shows what the export
// wrote and what the test put there, never the imported files.
class FrameTransferTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        // The fatal checks stop the setup early: without valid folders the later file checks would
        // fail for reasons that have nothing to do with the transfer.
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        ASSERT_TRUE(m_files.isValid());
        ASSERT_TRUE(m_out.isValid());
        watchArray(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_model)
                m_model->onFrameStoreArrayChange(s);
        });
        // Stands for the folder a user would choose; a test may replace it before triggering the
        // export.
        m_services.folder = m_out.path();
    }
    void TearDown() override
    {
        // The watch registered in SetUp finds a null model from here on, so changes during the
        // base class's teardown are ignored.
        m_model.reset();
        FrameModelsDatabaseTest::TearDown();
    }

    FrameStoreModel& open()
    {
        m_model = std::make_unique<FrameStoreModel>(false, HalcyteOperations::platformDefinition(), nullptr);
        m_model->onProjectOpened(true);
        return *m_model;
    }

    // Writes a source file and gives back its full path, ready to be put in m_services.images.
    QString file(QString const& name, QByteArray const& bytes) { return writeFile(m_files.filePath(name), bytes); }

    // Answers the next clash questions with the buttons in turn, ticking
    // "Apply to all" when asked.
    static void answerClashes(QStringList buttons, bool applyToAll = false, QStringList* asked = nullptr)
    {
        // Ends the recursion. Each answered dialog sets up the answer for the next one with the
        // rest of the list: from Keep Both, Skip, Replace the first dialog takes Keep Both and
        // passes on Skip, Replace.
        if (buttons.isEmpty())
            return;
        // The dialog has no meta-object of its own: it is found as a message box.
        ModalAnswer::next<QMessageBox>([=](QMessageBox* dialog) {
            EXPECT_NE(dynamic_cast<FileNameClashDialog*>(dialog), nullptr);
            if (asked)
                asked->append(dialog->text());
            // Ticked before the click, because the click ends the dialog.
            if (applyToAll)
                dialog->checkBox()->setChecked(true);
            ModalAnswer::clickButton(dialog, buttons.first());
            // Set up after the click, so that it waits for the following dialog. The lambda holds
            // its own copy of the list but only a pointer to asked, which must therefore outlive
            // the action that shows the dialogs.
            answerClashes(buttons.mid(1), applyToAll, asked);
        });
    }
    static void answerClash(QString const& button, bool applyToAll = false, QStringList* asked = nullptr)
    {
        answerClashes(QStringList{button}, applyToAll, asked);
    }

    std::vector<QString> frameNames() const
    {
        std::vector<QString> names;
        for (int row = 0; row < m_model->rowCount(); ++row)
            names.push_back(m_model->item(row)->text());
        return names;
    }

    QTemporaryDir m_files;
    QTemporaryDir m_out;
    std::unique_ptr<FrameStoreModel> m_model;
};

TEST_F(FrameTransferTest, MoreFilesThanPlacesAskFirstAndOkImportsTheFirstOnes)
{
    // Ten frames leave 2 places on a platform that holds 12, so of five chosen files the first two
    // fit.
    store(std::vector<QString>(10, QStringLiteral("stored")));
    open();
    for (int i = 0; i < 5; ++i)
        m_services.images.append(file(QStringLiteral("f%1.png").arg(i), imageBytes("PNG")));
    // Cancel first (nothing stored), then Ok.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        FakeUserPrompts prompts;
        // The same selection is used in both passes. Cancel comes first because it leaves the ten
        // frames as they were; after Ok the store would be full.
        prompts.answers = {ok ? UserPrompts::Ok : UserPrompts::Cancel};
        m_model->browseForFramesAction()->trigger();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, QStringLiteral("You only have space for 2 more frame(s) in the frame store. You have selected "
                                       "5. Only the first 2 image(s) will be added to the frame store."));
        std::vector<QString> const names = frameNames();
        ASSERT_EQ(names.size(), ok ? 12u : 10u);
        if (ok) {
            // The names show that the list is cut at its end and keeps the order of selection.
            EXPECT_EQ(names[10], QStringLiteral("f0.png"));
            EXPECT_EQ(names[11], QStringLiteral("f1.png"));
        }
    }
}

TEST_F(FrameTransferTest, AFullStoreShowsZeroPlacesAndOkImportsNothing)
{
    installPlatform(2);
    store({QStringLiteral("a"), QStringLiteral("b")});
    open();
    m_services.images = QStringList{file(QStringLiteral("f.png"), imageBytes("PNG"))};
    FakeUserPrompts prompts;
    prompts.answers = {UserPrompts::Ok};
    // Compared after the import: agreeing to import nothing must not leave an empty step on the
    // undo stack.
    int const commands = m_stack.count();
    m_model->browseForFramesAction()->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    QString const text = prompts.asked[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("You only have space for 0 more frame(s)")));
    EXPECT_EQ(m_model->rowCount(), 2);
    EXPECT_EQ(m_stack.count(), commands);
}

// The files are read on a worker while this thread (the window's) runs its
// events: a timer here fires while a reader that answers nothing holds the
// first read, at the product's bound, and its Cancel ends the import with
// nothing stored and nothing told.
TEST_F(FrameTransferTest, TheFilesAreReadOffTheWindowsThreadAndCancelEndsTheImport)
{
    open();
    m_services.images = QStringList{file(QStringLiteral("a.png"), imageBytes("PNG")),
                                    file(QStringLiteral("b.png"), imageBytes("PNG"))};
    int const commands = m_stack.count();
    FakeUserPrompts prompts;
    CancellingWindowWork work;
    {
        // The inner block bounds the silent reader's life to the import. Since trigger() returns
        // only when the import has ended, the counts below are final.
        StandInReader const standIn("silent_images");
        m_model->browseForFramesAction()->trigger();
    }
    EXPECT_EQ(work.runs, 1);
    EXPECT_EQ(work.firedWhileWorking, 1);
    // The streamed message is evaluated only when the expectation fails, and then there is a first
    // prompt to show; front() is not reached on an empty list.
    EXPECT_TRUE(prompts.asked.empty()) << prompts.titlesAndTexts().front().toStdString();
    EXPECT_EQ(m_model->rowCount(), 0);
    EXPECT_EQ(m_stack.count(), commands);
}

// Each file is decoded once, by the import's read: once that has ended,
// every later read goes to a reader that answers nothing, and the frames
// are still stored, checked, without a word.
TEST_F(FrameTransferTest, AnImportedFileIsDecodedOnlyByTheImportsRead)
{
    open();
    m_services.images = QStringList{file(QStringLiteral("a.png"), imageBytes("PNG")),
                                    file(QStringLiteral("b.jpg"), imageBytes("JPEG"))};
    FakeUserPrompts prompts;
    CancellingWindowWork work(3600000);
    // Empty until the worker's read has ended, when afterWork creates the silent reader in it.
    // Creating it earlier would hold the import's own read as well.
    std::optional<StandInReader> later;
    work.afterWork = [&later] { later.emplace("silent_images", 1000); };
    m_model->browseForFramesAction()->trigger();
    // Removes the silent reader as soon as the import is over, before the results are checked.
    later.reset();
    EXPECT_EQ(work.runs, 1);
    EXPECT_TRUE(prompts.asked.empty()) << prompts.titlesAndTexts().front().toStdString();
    EXPECT_EQ(frameNames(), (std::vector<QString>{QStringLiteral("a.png"), QStringLiteral("b.jpg")}));
}

TEST_F(FrameTransferTest, AnInvalidFileIsReportedAndTheOthersAreStored)
{
    open();
    // The failing files first: the answers' polling must not run out while a
    // good file is compressed with events processed. A header declaring
    // 60000 x 60000 pixels is refused before anything is decoded, and a file
    // larger than a frame's image may be is not read at all (a sparse one
    // here, which reading would fill with 512 MB).
    QString const huge = m_files.filePath(QStringLiteral("huge.tif"));
    {
        QFile sparse(huge);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // One byte over the largest size allowed. The inner block closes the file before the
        // import opens it.
        ASSERT_TRUE(sparse.resize(qint64(FrameImageData::maxUncompressedSize) + 1));
    }
    // A JPEG cut in half, whose decoder gives the half it lacks as grey.
    QByteArray const jpeg = imageBytes("JPEG", 3000, 2000);
    QString const half = file(QStringLiteral("half.jpg"), jpeg.left(jpeg.size() / 2));
    m_services.images = QStringList{huge, file(QStringLiteral("bad.png"), QByteArray("not an image")),
                                    file(QStringLiteral("claimed.png"), craftedPngHeader(60000, 60000)), half,
                                    m_files.filePath(QStringLiteral("missing.png")),
                                    file(QStringLiteral("good.png"), imageBytes("PNG")),
                                    file(QStringLiteral("also.jpg"), imageBytes("JPEG"))};
    FakeUserPrompts prompts;
    // Five errors are expected, so one standing answer serves them instead of a list.
    prompts.otherwise = UserPrompts::Ok;
    m_model->browseForFramesAction()->trigger();
    std::vector<QString> const reports = prompts.titlesAndTexts();
    // Seven files are chosen and five refused, each with its own report in the order of selection.
    // The check is fatal because the lines below index the list up to 4.
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[0],
              QStringLiteral("Load error|The image at location \"%1\" is larger than a frame's image may be (512 MB)")
                  .arg(huge));
    EXPECT_EQ(reports[1], QStringLiteral("Load error|Invalid image data at location \"%1\"")
                              .arg(m_files.filePath(QStringLiteral("bad.png"))));
    // The header has no image behind it, so the refusal speaks of an unreadable size and not of
    // 60000 x 60000 pixels being too large.
    EXPECT_EQ(reports[2], QStringLiteral("Load error|Cannot use the image at location \"%1\": The image data is "
                                         "damaged: its size cannot be read before decoding.")
                              .arg(m_files.filePath(QStringLiteral("claimed.png"))));
    EXPECT_EQ(reports[3], QStringLiteral("Load error|Cannot use the image at location \"%1\": The image data is "
                                         "damaged: it ends early.")
                              .arg(half));
    EXPECT_EQ(reports[4], QStringLiteral("Load error|An image does not exist at location \"%1\"")
                              .arg(m_files.filePath(QStringLiteral("missing.png"))));
    EXPECT_EQ(frameNames(), (std::vector<QString>{QStringLiteral("good.png"), QStringLiteral("also.jpg")}));
    EXPECT_EQ(m_stack.count(), 1) << "one command for the whole import";
}

// A camera's 16-bit photo of 24 megapixels is imported, and keeps its depth
// in its metadata; one beyond the bound is refused with its size and the
// bound, not as invalid data.
TEST_F(FrameTransferTest, A16BitPhotoIsImportedAndOneTooLargeSaysItsSize)
{
    open();
    QByteArray const photoBytes = sixteenBitPhotoPng();
    // At 8 bytes a pixel, 6000 x 6000 takes 288,000,000 bytes, the 274 MB of the message. The
    // photo of 6000 x 4000 takes 192,000,000, about 183 MB, and stays under the bound of 256 MB.
    QString const large = file(QStringLiteral("large.png"), craftedPngWithEmptyData(6000, 6000, 16, 2));
    m_services.images = QStringList{large, file(QStringLiteral("photo.png"), photoBytes)};
    FakeUserPrompts prompts;
    prompts.otherwise = UserPrompts::Ok;
    m_model->browseForFramesAction()->trigger();
    EXPECT_EQ(prompts.titlesAndTexts(),
              std::vector<QString>{QStringLiteral("Load error|Cannot use the image at location \"%1\": The image of "
                                                  "6000 x 6000 pixels is too large: decoded, it takes 274 MB, more "
                                                  "than 256 MB.")
                                       .arg(large)});
    EXPECT_EQ(frameNames(), std::vector<QString>{QStringLiteral("photo.png")});

    // Calls the conversion directly to look at the metadata. Bytes and decoded image are both
    // handed in, so the path serves for the name.
    FrameImage const made = FrameTransfer::createFrameImage(QFileInfo(QStringLiteral("/x/photo.png")), photoBytes,
                                                            Gorvik::readBoundedImage(photoBytes));
    ASSERT_TRUE(made.metadata);
    EXPECT_EQ(made.metadata->size, QSize(6000, 4000));
    EXPECT_TRUE(made.metadata->atLeast10Bit);
}

TEST_F(FrameTransferTest, ANewFrameHasTheDefaultsOfAnImport)
{
    // Both kinds of image are tried because alpha is enabled by itself when the image has it and
    // stays off when it does not.
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha);
        QByteArray const bytes = imageBytes("PNG", 6, 2, alpha);
        FrameImage const made = FrameTransfer::createFrameImage(QFileInfo(QStringLiteral("/x/pic.png")), bytes,
                                                                Gorvik::readBoundedImage(bytes));
        ASSERT_TRUE(made.metadata && made.data);
        FrameImageMetadata const& m = *made.metadata;
        EXPECT_EQ(m.frameName(), QStringLiteral("pic.png"));
        EXPECT_EQ(m.origin.index(), 0u);
        // The format is the reader's lower-case name, which an export later uses as the file
        // extension.
        EXPECT_EQ(m.format, QByteArray("png"));
        EXPECT_EQ(m.size, QSize(6, 2));
        EXPECT_EQ(m.hasAlpha, alpha);
        EXPECT_EQ(m.enableAlpha, alpha);
        EXPECT_EQ(m.hdrFormat, HdrFormat::Sdr);
        EXPECT_EQ(m.pqMaxCll, 1000);
        EXPECT_FALSE(m.pqMaxCllOverride);
        EXPECT_EQ(int(m.scalingMode), 0);
        EXPECT_TRUE(m.useNativeColourSpace);
        EXPECT_EQ(m.colourSpace.targetsType, Gravisk::RgbRec2020);
        EXPECT_EQ(m.colourSpace.whiteTargetType, Gravisk::WhiteD65);
        EXPECT_EQ(m.colourSpace.whiteTemperature, 6500);
        // The native colour space starts equal to the chosen one, so switching between them
        // changes nothing on a new frame.
        EXPECT_TRUE(m.nativeColourSpace == m.colourSpace);
        EXPECT_EQ(made.data->uncompressedSize, bytes.size());
        // The stored data must give back the file's exact bytes; uncompressedSize is their length
        // before compression.
        EXPECT_EQ(made.data->imageData(), bytes);
        // No number is picked here; a new frame leaves it unset.
        EXPECT_FALSE(made.number);
    }
}

// The number is padded to as many digits as the capacity has: 1 gives one digit, 12 gives two, so
// 1 becomes 01, and 100 gives three, so 7 becomes 007.
TEST_F(FrameTransferTest, FileNamesArePaddedToTheCapacity)
{
    EXPECT_EQ(FrameTransfer::buildFileName(1, QStringLiteral("name"), 1), QStringLiteral("1-name"));
    EXPECT_EQ(FrameTransfer::buildFileName(1, QStringLiteral("name"), 12), QStringLiteral("01-name"));
    EXPECT_EQ(FrameTransfer::buildFileName(7, QStringLiteral("n"), 100), QStringLiteral("007-n"));
    EXPECT_EQ(FrameTransfer::addFormat(QStringLiteral("01-name"), QStringLiteral("png")), QStringLiteral("01-name.png"));
}

TEST_F(FrameTransferTest, ExportWritesTheImportedBytesUnderNumberedNames)
{
    open();
    QByteArray const jpeg = imageBytes("JPEG", 7, 3);
    QStringList paths;
    // The widths run from 2 to 5 pixels, so the files differ in content and a mix-up between
    // frames would show when the bytes are compared.
    for (int i = 0; i < 4; ++i)
        paths.append(file(QStringLiteral("p%1.png").arg(i), imageBytes("PNG", 2 + i, 2)));
    paths.append(file(QStringLiteral("sunset.jpg"), jpeg));
    m_services.images = paths;
    m_model->browseForFramesAction()->trigger();
    ASSERT_EQ(m_model->rowCount(), 5);

    m_model->exportFramesAction()->trigger();
    EXPECT_EQ(m_services.captions.value(0), QStringLiteral("Export all frames"));
    // The imported suffix is replaced by the stored format: sunset.jpg goes out as 05-sunset.jpeg.
    // Two digits come from the platform's capacity, not from the five frames.
    EXPECT_EQ(filesIn(m_out.path()),
              (QStringList{QStringLiteral("01-p0.png"), QStringLiteral("02-p1.png"), QStringLiteral("03-p2.png"),
                           QStringLiteral("04-p3.png"), QStringLiteral("05-sunset.jpeg")}));
    // Equal bytes show that the export writes the stored file as it was, without encoding the
    // image again.
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("05-sunset.jpeg"))), jpeg);
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("02-p1.png"))), readFile(paths[1]));
}

TEST_F(FrameTransferTest, ACapacityOfOneWritesOneDigit)
{
    installPlatform(1);
    open();
    m_services.images = QStringList{file(QStringLiteral("name.png"), imageBytes("PNG"))};
    m_model->browseForFramesAction()->trigger();
    m_model->exportFramesAction()->trigger();
    EXPECT_EQ(filesIn(m_out.path()), QStringList{QStringLiteral("1-name.png")});
}

TEST_F(FrameTransferTest, ClashesAreAnsweredPerFileOrForAll)
{
    open();
    store({QStringLiteral("name.png"), QStringLiteral("other.png"), QStringLiteral("third.png")});
    QByteArray const old("old");
    // The old content is not an image, so each later comparison tells plainly whether a file was
    // kept or overwritten.
    writeFile(m_out.filePath(QStringLiteral("01-name.png")), old);
    writeFile(m_out.filePath(QStringLiteral("02-other.png")), old);
    writeFile(m_out.filePath(QStringLiteral("03-third.png")), old);

    // Keep Both, then Skip, then Replace.
    QStringList asked;
    answerClashes({QStringLiteral("Keep Both"), QStringLiteral("Skip"), QStringLiteral("Replace")}, false, &asked);
    m_model->exportFramesAction()->trigger();
    EXPECT_EQ(asked.value(0), QStringLiteral("File named \"01-name.png\" already exists in the specified directory."));
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("01-name.png"))), old);
    // Keep Both leaves the old file alone and puts the counter before the extension.
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("01-name(1).png"))), pngBytes());
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("02-other.png"))), old) << "skipped";
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("03-third.png"))), pngBytes()) << "replaced";

    // Replace with "Apply to all": asked once, every clash overwritten.
    asked.clear();
    // All three names clash again in this second export, yet one question is expected because the
    // ticked box carries the answer over to the rest.
    answerClash(QStringLiteral("Replace"), true, &asked);
    m_model->exportFramesAction()->trigger();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("01-name.png"))), pngBytes());
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("02-other.png"))), pngBytes());
    // The fourth file is 01-name(1).png from the first export; replacing adds none.
    EXPECT_EQ(filesIn(m_out.path()).size(), 4);
}

TEST_F(FrameTransferTest, CancellingAClashWritesNothing)
{
    open();
    store({QStringLiteral("a.png"), QStringLiteral("b.png")});
    // Only the second frame clashes. The first has a free name, so its absence at the end shows
    // that questions are settled before any file is written.
    writeFile(m_out.filePath(QStringLiteral("02-b.png")), "old");
    answerClash(QStringLiteral("Cancel"));
    m_model->exportFramesAction()->trigger();
    EXPECT_EQ(filesIn(m_out.path()), QStringList{QStringLiteral("02-b.png")});
}

// The extension is the stored format, which the reader told when the frame
// was stored, and only when it is a plain name: the PNG bytes themselves are
// never looked at for one. A crafted format cannot leave the folder.
TEST_F(FrameTransferTest, TheExtensionIsTheStoredFormatWhenItIsAPlainName)
{
    struct Case {
        char const* label;
        QByteArray format;
        QString written;
    };
    Case const cases[] = {
        {"a crafted format", "png/../../escaped", QStringLiteral("01-evil")},
        {"no format", QByteArray(), QStringLiteral("01-evil")},
        {"the stored format, not the bytes'", "jpeg", QStringLiteral("01-evil.jpeg")},
    };
    open();
    std::vector<unsigned int> const ids = store({QStringLiteral("evil.png")});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        // Changes the format straight in the stored metadata, since an import takes it from the
        // reader and could not produce these values.
        edit([&] {
            Archive::ObjectPtr<FrameImageMetadata> const m(
                Archive::getMod(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, ids[0], Archive::CurrentDatabase));
            m->format = c.format;
        });
        QTemporaryDir outer;
        // The export folder lies one level inside the temporary one. Used as it stands, the
        // crafted format would turn 01-evil.png/../../escaped into a file beside inner, which the
        // last check of the loop would find.
        m_services.folder = outer.filePath(QStringLiteral("inner"));
        QDir().mkpath(m_services.folder);
        m_model->exportFramesAction()->trigger();
        // A refused or empty format leaves the name without an extension; the .png of the frame's
        // name is not used instead.
        EXPECT_EQ(filesIn(m_services.folder), QStringList{c.written});
        EXPECT_EQ(readFile(QDir(m_services.folder).filePath(c.written)), pngBytes());
        EXPECT_EQ(QDir(outer.path()).entryList(QDir::Files), QStringList());
    }
}

TEST_F(FrameTransferTest, WriteErrorsAreListedTogetherAtTheEnd)
{
    open();
    store({QStringLiteral("a.png"), QStringLiteral("b.png")});
    // A folder in the way of the second file's name.
    QDir(m_out.path()).mkdir(QStringLiteral("02-b.png"));
    QStringList listed;
    // The folder counts as a clash, so Replace is answered first, and the write then fails because
    // a folder cannot be overwritten by a file. The answer for the error dialog is set up inside
    // the first one, since that dialog comes second.
    ModalAnswer::next<QMessageBox>([&](QMessageBox* clash) {
        ModalAnswer::clickButton(clash, QStringLiteral("Replace"));
        ModalAnswer::next<QDialog>([&](QDialog* shown) {
            // The wait accepts any QDialog, so the type is checked here; an unexpected one fails
            // the test instead of being read as an error list.
            auto* const dialog = dynamic_cast<ErrorDialog*>(shown);
            if (!dialog)
                return ModalAnswer::fail(shown, "not the error dialog");
            for (int row = 0; row < dialog->table()->rowCount(); ++row)
                listed.append(dialog->table()->item(row, 0)->text());
            // The dialog is modal: until it is accepted, the export action does not return.
            dialog->accept();
            // The writes process events while they wait: room for many passes.
        }, 1000000);
    });
    m_model->exportFramesAction()->trigger();
    EXPECT_EQ(listed, QStringList{QStringLiteral("02-b.png")});
    // The failure of one file does not keep the other from being written.
    EXPECT_EQ(readFile(m_out.filePath(QStringLiteral("01-a.png"))), pngBytes());
}

TEST_F(FrameTransferTest, ThePromptsAreAskedThroughTheInstalledOnesAndTheirAnswerDecides)
{
    QString const missing = m_files.filePath(QStringLiteral("missing.png"));
    QString const junk = file(QStringLiteral("junk.png"), QByteArray("not an image"));
    // Fills the read result by hand, as the import's worker would. For a missing file the image is
    // null too, yet the report says it does not exist, so that check comes before the one for
    // invalid data.
    auto validate = [](QString const& path) {
        QFile file(path);
        Gorvik::BoundedImage read;
        read.image = QImage(path);
        read.notAnImage = read.image.isNull();
        return FrameTransfer::validateImageFile(path, file, read);
    };
    // Holds one prompt with the answer given to it and what both sides should see: icon, text,
    // buttons, whether it stands over the window, and the value returned to the caller.
    struct Case {
        char const* name;
        std::function<bool()> ask;
        UserPrompts::Button answer;
        bool expected;
        UserPrompts::Icon icon;
        QString titleAndText;
        UserPrompts::Buttons buttons;
        bool overWindow;
    };
    // Starts with the separator because this prompt has an empty title: titlesAndTexts() joins
    // title and text with a bar.
    QString const tooMany = QStringLiteral("|You only have space for 2 more frame(s) in the frame store. You have "
                                           "selected 5. Only the first 2 image(s) will be added to the frame store.");
    Case const cases[] = {
        {"too many frames, Ok", [] { return FrameTransfer::createTooManyFramesWarning(5, 2); }, UserPrompts::Ok, true,
         UserPrompts::Icon::None, tooMany, UserPrompts::Ok | UserPrompts::Cancel, false},
        {"too many frames, Cancel", [] { return FrameTransfer::createTooManyFramesWarning(5, 2); },
         UserPrompts::Cancel, false, UserPrompts::Icon::None, tooMany, UserPrompts::Ok | UserPrompts::Cancel, false},
        {"missing image", [&] { return validate(missing); }, UserPrompts::Ok, false, UserPrompts::Icon::Critical,
         QStringLiteral("Load error|An image does not exist at location \"%1\"").arg(missing), UserPrompts::Ok, true},
        {"invalid image", [&] { return validate(junk); }, UserPrompts::Ok, false, UserPrompts::Icon::Critical,
         QStringLiteral("Load error|Invalid image data at location \"%1\"").arg(junk), UserPrompts::Ok, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUserPrompts prompts;
        prompts.answers = {c.answer};
        // Ok lets the warning about too many frames pass, but for an image error it merely
        // confirms the message, and the validation still returns false.
        EXPECT_EQ(c.ask(), c.expected);
        ASSERT_EQ(prompts.asked.size(), 1u);
        UserPrompts::Prompt const& asked = prompts.asked[0];
        EXPECT_EQ(prompts.titlesAndTexts()[0], c.titleAndText);
        EXPECT_EQ(asked.icon, c.icon);
        EXPECT_EQ(asked.buttons, c.buttons);
        EXPECT_EQ(asked.overWindow, c.overWindow);
    }
}

TEST_F(FrameTransferTest, WithoutServicesNothingIsAsked)
{
    // Takes the installed services away before the actions run. A stored frame gives the export
    // something it could write, so the empty folder shows that it stopped for want of a service
    // and not of frames.
    FrameFileServices::install(nullptr);
    open();
    store({QStringLiteral("a.png")});
    m_model->browseForFramesAction()->trigger();
    m_model->exportFramesAction()->trigger();
    EXPECT_EQ(m_services.imageDialogs, 0);
    EXPECT_TRUE(filesIn(m_out.path()).isEmpty());
}

} // namespace FrameTransferTestCases
