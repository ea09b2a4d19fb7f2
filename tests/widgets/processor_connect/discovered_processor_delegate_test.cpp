/*
 * Paints single list rows with the delegate and checks what was drawn, once as recorded text and
 * pixmap calls and once as pixels. A plain row description becomes a model item, the fixture
 * appends it to its model, and the resulting index goes to the delegate's paint call with a
 * freshly built style option. Recorded items keep their drawing order, so the tests address them
 * by position: labels at even indexes, their values right after them, and an unlabelled status
 * message last. Model, delegate and direct-connect entries live for one test, so rows, entries and
 * the delegate's remembered label width carry over between paints within that test only.
 */
#include <widgets/processor_connect/discovered_processor_delegate.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <text_recorder.h>

#include <gorvik_core/software_version.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <os/net_address.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/direct_connect/offline_processors_model.h>
#include <processor_comms/models/discovered_processor.h>
#include <processor_comms/models/discovered_processors_model.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <vector>

namespace DiscoveredProcessorDelegateTestCases {

using Roles = DiscoveredProcessorsModel;
using State = DiscoveredProcessor::State;

// The expected results below need this version to be a beta: the cases that rank a release above
// it and a debug build below it depend on that.
SoftwareVersion const own = SoftwareVersion::currentVersion;

// One row as the discovered or offline list gives it.
struct ProcessorRow
{
    // 0 is drawn as W6; the tests use 7 as a value the delegate doesn't know.
    unsigned int platform = 0;
    // A version equal to our own counts as neither older nor newer, so a default row reaches the
    // project line instead of a status message.
    SoftwareVersion version = own;
    State state = DiscoveredProcessor::Online;
    // Left empty, the row reads "No project loaded".
    QString project;
    bool offline = false;
    // Stays an invalid date unless a case sets it, which is how an offline processor that was
    // never seen is expressed.
    QDateTime lastSeen;
    NetAddress address{0x0A000005, 5000};
    QString identity = QStringLiteral("Stage (SIM0001)");
};

// Turns a row into an item that carries its values under the roles the delegate reads. The caller
// owns the result until it is appended to a model.
QStandardItem* processorItem(ProcessorRow const& row)
{
    auto* const item = new QStandardItem(row.identity);
    // Offline rows get the signed key -1, online rows the unsigned key 7. All online rows share
    // that key, which is enough here because they are painted singly and never looked up by it.
    item->setData(row.offline ? QVariant(-1) : QVariant(7u), Roles::KeyRole);
    item->setData(int(row.platform), Roles::PlatformRole);
    item->setData(QVariant::fromValue(row.address), Roles::AddressRole);
    item->setData(QVariant::fromValue(row.version), Roles::VersionRole);
    item->setData(!row.offline, Roles::OnlineRole);
    item->setData(row.project, Roles::ProjectNameRole);
    item->setData(QVariant::fromValue(row.state), Roles::StateRole);
    // Only offline rows carry this role. A default lastSeen is still stored, as an invalid date,
    // and then the message is plain "Offline" without a time.
    if (row.offline)
        item->setData(row.lastSeen, DirectConnect::OfflineProcessorsModel::LastSeenRole);
    return item;
}

// Changes nothing but the last component of our own version, so a comparison is decided by it
// alone. Kind and build number share this one byte: callers combine them with a bitwise or, as in
// Beta | 3.
SoftwareVersion withKind(unsigned char kind)
{
    return SoftwareVersion(own.majorVersion(), own.minorVersion(), own.patchVersion(), kind);
}

// Rows painted one at a time, as text items and as pixels.
class DiscoveredProcessorDelegateTest : public ::testing::Test
{
protected:
    // The entries file lies in the temporary folder, so m_folder has to be declared before
    // m_entries: members are initialised in declaration order. The folder is removed again with
    // the fixture.
    DiscoveredProcessorDelegateTest()
        : m_entries(nullptr, m_folder.filePath(QStringLiteral("direct.json")))
    {
        m_delegate.setDirectConnectModel(&m_entries);
    }

    // Builds the option a view would pass. Font and metrics must be set before sizeHint is asked,
    // since the row height is derived from the metrics; the width is fixed at 900 pixels.
    QStyleOptionViewItem option(QStyle::State state = QStyle::State_Enabled) const
    {
        QStyleOptionViewItem result;
        result.font = QApplication::font();
        result.fontMetrics = QFontMetrics(result.font);
        result.palette = QApplication::palette();
        result.state = state;
        result.rect = QRect(0, 0, 900, m_delegate.sizeHint(result, QModelIndex()).height());
        return result;
    }

    // The model takes ownership of the item. The index is taken after appending because an item
    // outside a model has no valid one.
    QModelIndex add(QStandardItem* item)
    {
        m_model.appendRow(item);
        return item->index();
    }

    // Starts a new recorder for each paint, so the items and m_recorder->pixmaps() describe the
    // latest call only. The recorder is a member so that a test can still inspect the pixmaps
    // afterwards.
    std::vector<TextRecorder::Item> recorded(QModelIndex const& index, QStyle::State state = QStyle::State_Enabled)
    {
        m_recorder = std::make_unique<TextRecorder>();
        QPainter painter(m_recorder.get());
        m_delegate.paint(&painter, option(state), index);
        return m_recorder->items();
    }

    QImage image(QModelIndex const& index, QStyle::State state = QStyle::State_Enabled)
    {
        QStyleOptionViewItem const o = option(state);
        QImage result(o.rect.size(), QImage::Format_ARGB32);
        // A known background lets tests tell pixels the delegate coloured from those left black.
        result.fill(Qt::black);
        QPainter painter(&result);
        m_delegate.paint(&painter, o, index);
        return result;
    }

    // The text drawn right of the given label, or of the last label when
    // the line has a message only.
    static std::vector<QString> texts(std::vector<TextRecorder::Item> const& items)
    {
        // Keeps the drawing order, so position 3 is the firmware value and position 7 the address.
        std::vector<QString> result;
        for (auto const& item : items)
            result.push_back(item.text);
        return result;
    }
    // Returns the first exact match, or null when the text was not drawn, which tests also use to
    // prove a line's absence. The pointer refers into the given vector and must not outlive it.
    static TextRecorder::Item const* find(std::vector<TextRecorder::Item> const& items, QString const& text)
    {
        for (auto const& item : items)
            if (item.text == text)
                return &item;
        return nullptr;
    }

    QTemporaryDir m_folder;
    // Declared before m_delegate, which is given its address, so it is destroyed after the
    // delegate.
    DirectConnect::Model m_entries;
    QStandardItemModel m_model;
    DiscoveredProcessorDelegate m_delegate{nullptr};
    std::unique_ptr<TextRecorder> m_recorder;
};

TEST_F(DiscoveredProcessorDelegateTest, EveryRowHasTheHeightOfFiveLines)
{
    QStyleOptionViewItem const o = option();
    // With a font height of 16 this is 5 * 16 + 9 = 89 pixels. The index is invalid on purpose:
    // the height depends on the font, not on the row.
    EXPECT_EQ(m_delegate.sizeHint(o, QModelIndex()), QSize(100, 5 * o.fontMetrics.height() + 2 * 4 + 1));
}

TEST_F(DiscoveredProcessorDelegateTest, ACompatibleProcessorShowsFiveWhiteLinesWithItsProject)
{
    QString const version = own.toString(false);
    std::vector<QString> const expected{QStringLiteral("Name"),
                                        QStringLiteral("Stage (SIM0001)"),
                                        QStringLiteral("Firmware Version"),
                                        version,
                                        QStringLiteral("Processor Type"),
                                        QStringLiteral("W6"),
                                        QStringLiteral("IP Address"),
                                        QStringLiteral("10.0.0.5:5000"),
                                        QStringLiteral("Project"),
                                        QStringLiteral("No project loaded")};
    auto const items = recorded(add(processorItem({})));
    EXPECT_EQ(texts(items), expected);
    for (auto const& item : items) {
        EXPECT_EQ(item.pen, QColor(Qt::white)) << item.text.toStdString();
        EXPECT_EQ(item.opacity, 1.0);
    }
    EXPECT_TRUE(find(items, QStringLiteral("Stage (SIM0001)"))->font.bold());
    EXPECT_FALSE(find(items, QStringLiteral("W6"))->font.bold());
    // Labels end where the values begin, each pair on one line.
    EXPECT_LT(find(items, QStringLiteral("Name"))->baseline.x(), find(items, QStringLiteral("Stage (SIM0001)"))->baseline.x());
    EXPECT_EQ(find(items, QStringLiteral("Project"))->baseline.y(), find(items, QStringLiteral("No project loaded"))->baseline.y());
    // Has to stop the test on failure, because the next line reads the first pixmap.
    ASSERT_EQ(m_recorder->pixmaps().size(), 1u);
    EXPECT_EQ(m_recorder->pixmaps()[0].target, QRectF(0, 0, 256, 72));

    ProcessorRow named;
    named.project = QStringLiteral("Main show");
    // The project value is drawn last, so back() picks it out.
    EXPECT_EQ(texts(recorded(add(processorItem(named)))).back(), QStringLiteral("Main show"));
}

// The status line per state and version; messages are red and unlabelled,
// the rest of such a row grey.
TEST_F(DiscoveredProcessorDelegateTest, StatusLinesFollowStateAndVersion)
{
    struct Case
    {
        char const* name;
        ProcessorRow row;
        QString message; // empty: no status line at all
    };
    // Starts from a default row and applies one change, so each case states only what differs from
    // an online, compatible processor.
    auto row = [](auto change) {
        ProcessorRow r;
        change(r);
        return r;
    };
    QDateTime const seen(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The version cases each isolate one step of the comparison. "older" lowers the minor version
    // but uses patch 9, so the minor version must outweigh the patch; the kind cases keep all
    // three numbers equal. The rebooting case pairs its state with version 1.0.0 to show that the
    // state message wins over the version message.
    std::vector<Case> const cases{
        {"unknown platform", row([](ProcessorRow& r) { r.platform = 7; }), QStringLiteral("Platform is unknown")},
        {"older", row([](ProcessorRow& r) { r.version = SoftwareVersion(own.majorVersion(), own.minorVersion() - 1, 9, 0); }),
         QStringLiteral("Firmware version is older than Quorvel Remote")},
        {"newer", row([](ProcessorRow& r) { r.version = SoftwareVersion(own.majorVersion(), own.minorVersion(), own.patchVersion() + 1, 0); }),
         QStringLiteral("Firmware version is newer than Quorvel Remote")},
        {"release above beta", row([](ProcessorRow& r) { r.version = withKind(SoftwareVersion::Release); }),
         QStringLiteral("Firmware version is newer than Quorvel Remote")},
        {"rc above beta", row([](ProcessorRow& r) { r.version = withKind(SoftwareVersion::RC | 1); }),
         QStringLiteral("Firmware version is newer than Quorvel Remote")},
        {"later beta", row([](ProcessorRow& r) { r.version = withKind(SoftwareVersion::Beta | (own.buildNumber() + 1)); }),
         QStringLiteral("Firmware version is newer than Quorvel Remote")},
        {"debug below beta", row([](ProcessorRow& r) { r.version = withKind(SoftwareVersion::Debug | 9); }),
         QStringLiteral("Firmware version is older than Quorvel Remote")},
        {"shutting down", row([](ProcessorRow& r) { r.state = DiscoveredProcessor::ShuttingDown; }), QStringLiteral("Shutting down...")},
        {"rebooting, whatever its version", row([](ProcessorRow& r) { r.state = DiscoveredProcessor::Rebooting; r.version = SoftwareVersion(1, 0, 0, 0); }),
         QStringLiteral("Rebooting...")},
        {"shutdown aborted", row([](ProcessorRow& r) { r.state = DiscoveredProcessor::ShutdownAborted; }), QStringLiteral("User aborted shutdown")},
        {"reboot aborted", row([](ProcessorRow& r) { r.state = DiscoveredProcessor::RebootAborted; }), QStringLiteral("User aborted reboot")},
        {"failed", row([](ProcessorRow& r) { r.state = DiscoveredProcessor::RebootShutdownFailed; }), QStringLiteral("Reboot/Shutdown Failed")},
        {"offline, seen", row([&](ProcessorRow& r) { r.state = DiscoveredProcessor::Offline; r.offline = true; r.lastSeen = seen; }),
         QStringLiteral("Offline (last seen at %1)").arg(seen.toString(Qt::TextDate))},
        {"offline, never seen", row([](ProcessorRow& r) { r.state = DiscoveredProcessor::Offline; r.offline = true; }), QStringLiteral("Offline")},
        {"unknown state", row([](ProcessorRow& r) { r.state = DiscoveredProcessor::Unknown; }), QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const items = recorded(add(processorItem(c.row)));
        // Four label and value pairs make 8 items, and a message without a label makes 9. Failing
        // here ends the test before the fixed indexes below could run past the end.
        ASSERT_EQ(items.size(), c.message.isEmpty() ? 8u : 9u);
        // The status takes the place of the project line, and even a row without a message leaves
        // that line out.
        EXPECT_EQ(find(items, QStringLiteral("Project")), nullptr);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(items[i].pen, HalcyteColours::lightestGrey) << items[i].text.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(items[8].text, c.message);
            EXPECT_EQ(items[8].pen, QColor(Qt::red));
            // In the value column, on the fifth line.
            EXPECT_EQ(items[8].baseline.x(), items[1].baseline.x());
            EXPECT_GT(items[8].baseline.y(), items[7].baseline.y());
        }
        // Offline rows of the direct-connect list are faded.
        EXPECT_EQ(items[0].opacity, c.row.offline ? 0.5 : 1.0);
    }
}

TEST_F(DiscoveredProcessorDelegateTest, UnknownVersionsTypesAndNamedAddresses)
{
    ProcessorRow zero;
    // Version 0.0.0 reads as unknown even though its kind byte is not zero.
    zero.version = SoftwareVersion(0, 0, 0, SoftwareVersion::Beta | 3);
    EXPECT_EQ(texts(recorded(add(processorItem(zero))))[3], QStringLiteral("Unknown"));

    ProcessorRow unknown;
    unknown.platform = 7;
    auto const items = recorded(add(processorItem(unknown)));
    EXPECT_EQ(items[5].text, QStringLiteral("Unknown"));
    // No picture for a platform without one.
    EXPECT_TRUE(m_recorder->pixmaps().empty());
    // Asked directly, the delegate returns a null icon for a platform without a picture, while the
    // others get one of the 256 by 72 size the row reserves.
    EXPECT_TRUE(m_delegate.getProcessorIcon(Platform::PC).isNull());
    EXPECT_FALSE(m_delegate.getProcessorIcon(Platform::KV70).isNull());
    EXPECT_EQ(m_delegate.getProcessorIcon(Platform::X9).size(), QSize(256, 72));

    m_entries.setEntries({{QStringLiteral("Stage"), 0x0A000005, quint16(5000)}});
    EXPECT_EQ(texts(recorded(add(processorItem({}))))[7], QStringLiteral("10.0.0.5:5000 [Stage]"));
    ProcessorRow elsewhere;
    elsewhere.address = NetAddress(0x0A000006, 5000);
    EXPECT_EQ(texts(recorded(add(processorItem(elsewhere))))[7], QStringLiteral("10.0.0.6:5000"));
}

TEST_F(DiscoveredProcessorDelegateTest, ASelectedRowTakesTheHighlightButMessagesStayRed)
{
    ProcessorRow older;
    // Must be lower than our own version, so that the row has a ninth item with the red message.
    older.version = SoftwareVersion(1, 0, 0, 0);
    QModelIndex const index = add(processorItem(older));
    QStyle::State const selected = QStyle::State_Enabled | QStyle::State_Selected;
    auto const items = recorded(index, selected);
    QColor const highlightedText = QApplication::palette().color(QPalette::HighlightedText);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(items[i].pen, highlightedText);
    EXPECT_EQ(items[8].pen, QColor(Qt::red));

    QImage const picture = image(index, selected);
    QColor const highlight = QApplication::palette().color(QPalette::Highlight);
    // Right of the texts, above the bottom line: the highlight.
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, 2), highlight);
    // The separating line in the last pixel row is drawn over the highlight, so selection doesn't
    // hide it.
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 1), HalcyteColours::blue);
    EXPECT_EQ(image(index).pixelColor(picture.width() - 2, 2), QColor(Qt::black));
}

TEST_F(DiscoveredProcessorDelegateTest, ThePlaceholderIsCentredAtTwelvePoints)
{
    // Only the display text is set and none of the processor roles, which makes the delegate draw
    // a single centred text instead of labelled lines.
    auto* const item = new QStandardItem(QStringLiteral("No processors found"));
    QModelIndex const index = add(item);
    auto const items = recorded(index);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, QStringLiteral("No processors found"));
    EXPECT_EQ(items[0].pen, QColor(Qt::white));
    EXPECT_EQ(items[0].font.pointSizeF(), 12.0);
    QStyleOptionViewItem const o = option();
    // Measured with the recorded font, since the placeholder is drawn at 12 points whatever font
    // the option has. A text 160 pixels wide would have to start at (900 - 160) / 2 = 370, give or
    // take one pixel.
    double const width = QFontMetricsF(items[0].font).horizontalAdvance(items[0].text);
    EXPECT_NEAR(items[0].baseline.x(), (o.rect.width() - width) / 2, 1.0);
    EXPECT_TRUE(m_recorder->pixmaps().empty());

    QImage const picture = image(index);
    // Left edge, middle and right edge: the bottom line spans the full width.
    for (int x : {0, picture.width() / 2, picture.width() - 1})
        EXPECT_EQ(picture.pixelColor(x, picture.height() - 1), HalcyteColours::blue);
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, 0), QColor(Qt::black));
}

TEST_F(DiscoveredProcessorDelegateTest, TheLabelColumnKeepsItsFirstWidth)
{
    QModelIndex const index = add(processorItem({}));
    // This first paint fixes the label width at the normal font, so it has to come before the one
    // with the larger font.
    double const valueX = recorded(index)[1].baseline.x();
    QStyleOptionViewItem wide = option();
    wide.font.setPointSizeF(wide.font.pointSizeF() * 2);
    wide.fontMetrics = QFontMetrics(wide.font);
    // Painted by hand because recorded() always builds the default option. The same delegate must
    // be used, as it holds the remembered width.
    TextRecorder recorder;
    QPainter painter(&recorder);
    m_delegate.paint(&painter, wide, index);
    painter.end();
    // Labels at twice the size would need a wider column, so an unchanged x shows that the width
    // was not measured again.
    EXPECT_EQ(recorder.items()[1].baseline.x(), valueX);
}

} // namespace DiscoveredProcessorDelegateTestCases
