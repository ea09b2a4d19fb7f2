#include <gorvik_widgets/input/ip_address_edit.h>

#include "../refusal_notice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

unsigned int ip(unsigned int a, unsigned int b, unsigned int c, unsigned int d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// The note of a refused entry.
QString refusal(QString const& entry, char const* kept)
{
    return QStringLiteral("%1 is not an IP address: it is four numbers from 0 to 255 with periods between them. The "
                          "address stays %2.")
        .arg(entry, QLatin1String(kept));
}

// The edit sits in an active window beside a second widget that can take the focus away.
class IPAddressEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_edit = new IPAddressEdit(&m_window);
        m_other = new QLineEdit(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void focusEdit()
    {
        m_edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(m_edit->hasFocus());
    }

    // Keys as the user types them: digits and periods as text, anything else by name.
    void type(QString const& keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char('<'))
                QTest::keyClick(m_edit, Qt::Key_Backspace);
            else if (c == QLatin1Char('>'))
                QTest::keyClick(m_edit, Qt::Key_Right);
            else if (c == QLatin1Char('['))
                QTest::keyClick(m_edit, Qt::Key_Left);
            else
                QTest::keyClick(m_edit, c.toLatin1());
        }
    }

    QWidget m_window;
    IPAddressEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;
};

TEST_F(IPAddressEditTest, TypingFillsOctetsAndMovesOnWhenAnOctetIsFull)
{
    struct Case {
        unsigned int start;
        const char* keys; // '<' Backspace, '>' Right, '[' Left
        const char* text;
        const char* selected;
        int selectedByte;
        unsigned int address;
    };
    Case const cases[] = {
        {0, "1921", "192.1.0.0", "", 1, ip(192, 1, 0, 0)},
        {0, "25", "25.0.0.0", "", 0, ip(25, 0, 0, 0)},
        // A digit that would take an octet above 255 stays in it: the text
        // is no address, and the last whole one is kept.
        {0, "256", "256.0.0.0", "", 0, ip(25, 0, 0, 0)},
        {0, "2567", "256.7.0.0", "", 1, ip(25, 0, 0, 0)},
        {ip(10, 20, 30, 40), "999<", "99.20.30.40", "", 0, ip(99, 20, 30, 40)},
        {0, "255", "255.0.0.0", "", 0, ip(255, 0, 0, 0)},
        // An octet reading 0 passes any digit on to the next one.
        {0, "01", "0.1.0.0", "", 1, ip(0, 1, 0, 0)},
        {0, "10.2.3.4", "10.2.3.4", "", 3, ip(10, 2, 3, 4)},
        // A full last octet drops further digits.
        {0, ">>>2559", "0.0.0.255", "", 3, ip(0, 0, 0, 255)},
        {0, "1.", "1.0.0.0", "0", 1, ip(1, 0, 0, 0)},
        {ip(10, 20, 30, 40), ">>[", "10.20.30.40", "20", 1, ip(10, 20, 30, 40)},
        // Neither a period nor Right moves past the last octet.
        {0, ">>>.", "0.0.0.0", "0", 3, 0},
        {0, ">>>>>", "0.0.0.0", "0", 3, 0},
        {0, "[[", "0.0.0.0", "0", 0, 0},
        // Deleting the only digit leaves 0 selected.
        {ip(10, 20, 30, 40), ">3<", "10.0.30.40", "0", 1, ip(10, 0, 30, 40)},
        {ip(10, 20, 30, 40), ">2<", "10.0.30.40", "0", 1, ip(10, 0, 30, 40)},
        {ip(10, 20, 30, 40), ">23<", "10.2.30.40", "", 1, ip(10, 2, 30, 40)},
        // Backspace on a selected 0 clears the octet before it too.
        {ip(10, 20, 0, 40), ">><", "10.0.0.40", "0", 1, ip(10, 0, 0, 40)},
        {ip(10, 20, 0, 40), "<", "0.20.0.40", "0", 0, ip(0, 20, 0, 40)},
        {0, "<", "0.0.0.0", "0", 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.keys);
        m_other->setFocus();
        m_edit->setAddress(c.start);
        focusEdit();
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(m_edit->text(), QLatin1String(c.text));
        EXPECT_EQ(m_edit->selectedText(), QLatin1String(c.selected));
        EXPECT_EQ(m_edit->selectedByte(), c.selectedByte);
        EXPECT_EQ(m_edit->address(), c.address);
    }
}

TEST_F(IPAddressEditTest, AnEntryWithAnOctetAbove255IsRefusedAsAWhole)
{
    struct Case {
        char const* keys;
        bool byReturn; // else the focus leaves
        bool acceptableAsTyped;
        unsigned int address;
        char const* text;
        char const* refused; // named by the note below the edit; empty: no note
    } const cases[] = {
        {"999.1.2.3", true, false, ip(10, 20, 30, 40), "10.20.30.40", "999.1.2.3"},
        {"999.1.2.3", false, false, ip(10, 20, 30, 40), "10.20.30.40", "999.1.2.3"},
        {">>300", false, false, ip(10, 20, 30, 40), "10.20.30.40", "10.20.300.40"},
        {"192.168.1.2", true, true, ip(192, 168, 1, 2), "192.168.1.2", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.keys);
        m_other->setFocus();
        m_edit->setAddress(ip(10, 20, 30, 40));
        focusEdit();
        std::vector<unsigned int> seen;
        QMetaObject::Connection const follow = QObject::connect(
            m_edit, &IPAddressEdit::addressEdited, [&] { seen.push_back(m_edit->address()); });
        QSignalSpy finished(m_edit, &QLineEdit::editingFinished);
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(m_edit->hasAcceptableInput(), c.acceptableAsTyped);
        if (c.byReturn)
            QTest::keyClick(m_edit, Qt::Key_Return);
        else
            m_other->setFocus();
        QObject::disconnect(follow);
        EXPECT_EQ(m_edit->text(), QLatin1String(c.text));
        EXPECT_EQ(m_edit->address(), c.address);
        EXPECT_TRUE(m_edit->hasAcceptableInput());
        EXPECT_EQ(shownRefusalNotice(m_edit), *c.refused ? refusal(c.refused, c.text) : QString());
        hideRefusalNotice(m_edit);
        // Whoever follows the typed octets ends on the address that stands.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.address);
        if (c.byReturn) {
            EXPECT_EQ(finished.count(), 1);
        }
    }
}

TEST_F(IPAddressEditTest, EachChangedOctetIsReportedOnce)
{
    focusEdit();
    QSignalSpy edited(m_edit, &IPAddressEdit::addressEdited);
    std::vector<unsigned int> seen;
    QObject::connect(m_edit, &IPAddressEdit::addressEdited, [&] { seen.push_back(m_edit->address()); });
    type(QStringLiteral("192"));
    EXPECT_EQ(seen, (std::vector<unsigned int>{ip(1, 0, 0, 0), ip(19, 0, 0, 0), ip(192, 0, 0, 0)}));
    type(QStringLiteral(">[")); // moving commits nothing
    EXPECT_EQ(edited.count(), 3);
    m_edit->setAddress(ip(1, 2, 3, 4));
    EXPECT_EQ(edited.count(), 3);
}

TEST_F(IPAddressEditTest, ReturnFinishesEditing)
{
    focusEdit();
    QSignalSpy returned(m_edit, &QLineEdit::returnPressed);
    QSignalSpy finished(m_edit, &QLineEdit::editingFinished);
    QTest::keyClick(m_edit, Qt::Key_Return);
    QTest::keyClick(m_edit, Qt::Key_Enter);
    EXPECT_EQ(returned.count(), 2);
    EXPECT_EQ(finished.count(), 2);
    QTest::keyClick(m_edit, Qt::Key_A); // swallowed
    EXPECT_EQ(m_edit->text(), QLatin1String("0.0.0.0"));
}

TEST_F(IPAddressEditTest, PasteTakesOnlyAWholeAddress)
{
    struct Case {
        const char* clip;
        unsigned int address;
        bool refused; // a note below the edit says why
    };
    Case const cases[] = {
        {"10.0.0.1", ip(10, 0, 0, 1), false},  {"255.255.255.255", ip(255, 255, 255, 255), false},
        {"10.0.0.256", ip(9, 9, 9, 9), true},  {"a.b.c.d", ip(9, 9, 9, 9), true},
        {"10.0.0", ip(9, 9, 9, 9), true},      {" 10.0.0.1", ip(9, 9, 9, 9), true},
        {"10.0.0.1.5", ip(9, 9, 9, 9), true},  {"", ip(9, 9, 9, 9), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.clip);
        m_edit->setAddress(ip(9, 9, 9, 9));
        focusEdit();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        QSignalSpy edited(m_edit, &IPAddressEdit::addressEdited);
        QTest::keySequence(m_edit, QKeySequence::Paste);
        EXPECT_EQ(m_edit->address(), c.address);
        EXPECT_EQ(edited.count(), 0);
        EXPECT_EQ(m_edit->selectedByte(), 0);
        EXPECT_EQ(shownRefusalNotice(m_edit),
                  c.refused ? refusal(QString::fromLatin1(c.clip).simplified(), "9.9.9.9") : QString());
        hideRefusalNotice(m_edit);
    }
    // A long text is shown by its beginning.
    m_edit->setAddress(ip(9, 9, 9, 9));
    QApplication::clipboard()->setText(QString(100, QLatin1Char('x')));
    m_edit->paste();
    EXPECT_EQ(shownRefusalNotice(m_edit), refusal(QString(40, QLatin1Char('x')) + QStringLiteral("..."), "9.9.9.9"));
    hideRefusalNotice(m_edit);
    m_edit->setAddress(0);
    QApplication::clipboard()->setText(QStringLiteral("010.0.0.1"));
    m_edit->paste();
    EXPECT_EQ(m_edit->text(), QLatin1String("010.0.0.1")); // the clipboard text stands as it is
    EXPECT_EQ(m_edit->address(), ip(10, 0, 0, 1));
}

TEST_F(IPAddressEditTest, FlagRules)
{
    m_edit->setAddress(ip(10, 1, 2, 3));
    m_edit->setFlag(IPAddressEdit::MulticastAddress, true);
    EXPECT_EQ(m_edit->address(), ip(224, 1, 2, 3));
    m_edit->setAddress(ip(239, 1, 2, 3));
    EXPECT_EQ(m_edit->address(), ip(239, 1, 2, 3));
    m_edit->setAddress(ip(240, 1, 2, 3));
    EXPECT_EQ(m_edit->text(), QLatin1String("224.1.2.3"));

    // A first octet typed outside the range is mended on leaving it, silently.
    focusEdit();
    type(QStringLiteral("1"));
    EXPECT_EQ(m_edit->text(), QLatin1String("1.1.2.3"));
    QSignalSpy edited(m_edit, &IPAddressEdit::addressEdited);
    type(QStringLiteral(">"));
    EXPECT_EQ(m_edit->text(), QLatin1String("224.1.2.3"));
    EXPECT_EQ(edited.count(), 0);
    type(QStringLiteral("[<<"));
    EXPECT_EQ(m_edit->text(), QLatin1String("224.1.2.3"));

    m_edit->setFlag(IPAddressEdit::MulticastAddress, false);
    type(QStringLiteral(">>>"));
    EXPECT_EQ(m_edit->selectedByte(), 3);
    m_edit->setFlag(IPAddressEdit::LastTwoOctetsFixed, true);
    EXPECT_EQ(m_edit->text(), QLatin1String("224.1.255.255"));
    EXPECT_EQ(m_edit->selectedByte(), 0);
    type(QStringLiteral(">>>"));
    EXPECT_EQ(m_edit->selectedByte(), 1);
    m_edit->setAddress(ip(10, 1, 2, 3));
    EXPECT_EQ(m_edit->address(), ip(10, 1, 255, 255));
}

TEST_F(IPAddressEditTest, EmptyWhenZeroShowsTheAddressOnlyWhileFocused)
{
    m_other->setFocus();
    m_edit->setFlag(IPAddressEdit::EmptyWhenZero, true);
    EXPECT_EQ(m_edit->text(), QString());
    QSignalSpy changed(m_edit, &QLineEdit::textChanged);
    focusEdit();
    EXPECT_EQ(m_edit->text(), QLatin1String("0.0.0.0"));
    EXPECT_EQ(m_edit->selectedText(), QLatin1String("0"));
    EXPECT_EQ(m_edit->selectedByte(), 0);
    m_other->setFocus();
    EXPECT_EQ(m_edit->text(), QString());
    EXPECT_EQ(changed.count(), 0);
    m_edit->setAddress(ip(1, 0, 0, 0));
    EXPECT_EQ(m_edit->text(), QLatin1String("1.0.0.0"));
    m_edit->setFlag(IPAddressEdit::EmptyWhenZero, false);
    m_edit->setAddress(0);
    EXPECT_EQ(m_edit->text(), QLatin1String("0.0.0.0"));
}

TEST_F(IPAddressEditTest, ClickSelectsTheOctetUnderTheCursor)
{
    m_edit->setAddress(ip(111, 222, 33, 4));
    focusEdit();
    int const y = m_edit->height() / 2;
    int x = 0;
    while (x < m_edit->width() && m_edit->cursorPositionAt(QPoint(x, y)) < 6) // between the 2s of 222
        ++x;
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    EXPECT_EQ(m_edit->selectedByte(), 1);
    EXPECT_EQ(m_edit->selectedText(), QLatin1String("222"));
}

TEST_F(IPAddressEditTest, ByteBoundsAndLookUp)
{
    m_edit->setAddress(ip(1, 22, 133, 4));
    unsigned int start = 0;
    unsigned int end = 0;
    unsigned int const bounds[4][2] = {{0, 1}, {2, 4}, {5, 8}, {9, 10}};
    for (unsigned int i = 0; i < 4; ++i) {
        m_edit->getByteBounds(i, &start, &end);
        EXPECT_EQ(start, bounds[i][0]);
        EXPECT_EQ(end, bounds[i][1]);
    }
    unsigned int const octetAt[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3};
    for (unsigned int p = 0; p < 11; ++p)
        EXPECT_EQ(m_edit->findByte(p), octetAt[p]) << p;
    m_edit->setByte(2, 7);
    EXPECT_EQ(m_edit->text(), QLatin1String("1.22.7.4"));
    EXPECT_EQ(m_edit->address(), ip(1, 22, 133, 4));
    EXPECT_DEATH(m_edit->setByte(4, 1), "Assert: 'index < 4' is FALSE");
}

} // namespace
