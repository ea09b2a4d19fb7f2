#include "test_management_app.h"

#include <modal_answer.h>

#include <main/log_saving.h>

#include <appengine/parts/log_model.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace SaveLogTestCases {

class RecordingLogModel : public LogModel
{
public:
    RecordingLogModel(bool writes, QString* written)
        : m_writes(writes)
        , m_written(written)
    {
    }
    bool saveLog(QString const& path) const override
    {
        *m_written = path;
        return m_writes;
    }
    void prependMessage(unsigned int, QDateTime const&, QString const&, bool) override {}
    void removeRemoteMessages() override {}

private:
    bool m_writes;
    QString* m_written;
};

TEST(SaveLog, TheChosenPathGoesToTheLogModelAndAFailureIsShown)
{
    TemporaryHome home;
    TestManagementApp app;
    QTemporaryDir folder;
    struct Case {
        char const* name;
        bool cancel;
        bool writes;
        bool written;
        int boxes;
    } const cases[] = {
        {"saved", false, true, true, 0},
        {"cannot write", false, false, true, 1},
        {"cancelled", true, true, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString written;
        app.engine().logModel = std::make_unique<RecordingLogModel>(c.writes, &written);
        QString const target = folder.filePath(QStringLiteral("events.csv"));
        QString boxTitle;
        QString boxText;
        int boxes = 0;
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save log"));
            if (c.cancel)
                ModalAnswer::cancel(dialog);
            else
                ModalAnswer::enter(dialog, target);
            if (c.boxes) {
                ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                    ++boxes;
                    boxTitle = box->windowTitle();
                    boxText = box->text();
                    box->accept();
                });
            }
        });
        LogSaving::askAndSave(app.engine());
        EXPECT_EQ(written.isEmpty(), !c.written);
        if (c.written) {
            EXPECT_EQ(written, target);
        }
        EXPECT_EQ(boxes, c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxTitle, QStringLiteral("Save log"));
            EXPECT_EQ(boxText, QStringLiteral("Failed to save log to ") + target);
        }
    }
    app.engine().logModel.reset();
}

} // namespace SaveLogTestCases
