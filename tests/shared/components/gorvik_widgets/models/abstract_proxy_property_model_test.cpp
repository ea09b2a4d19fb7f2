/*
 * Checks a property model that answers by asking a source model and passes on the source's change
 * signals. Source gives fixed or settable answers and can send signals whose arguments contradict
 * them, while MarkingProxy alters the flags on their way through. Together they show that a
 * relayed signal carries the proxy's own current answer. Replacing, clearing or destroying the
 * source must cut the old connections.
 */
#include <gorvik_widgets/models/abstract_proxy_property_model.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <memory>

namespace {

// A source whose answers can be changed from the test; it signals a stale
// value on purpose so that relaying the argument would show.
class Source : public AbstractPropertyModel
{
public:
    QString label = QStringLiteral("Scaler");
    int level = 1;
    QVariant lastSet;
    // A child of the source, so it is destroyed along with it.
    QAction* reset = new QAction(this);

    QString name() const override { return label; }
    QVariant value(int propertyId) const override { return propertyId == 1 ? QVariant(level) : QVariant(); }
    bool setValue(int propertyId, QVariant const& value) override
    {
        lastSet = value;
        return propertyId == 1;
    }
    bool offsetValue(int propertyId, QVariant const& steps) override
    {
        level += steps.toInt();
        return propertyId == 1;
    }
    QVariant metaData(int propertyId, int key) const override
    {
        return propertyId == 1 && key == 0 ? QVariant(QStringLiteral("help")) : QVariant();
    }
    // Differs from the 3 that the base class gives by default, so a proxy that answered for itself
    // would be noticed.
    Flags flags(int) const override { return Visible; }
    QAction* action(int propertyId) const override { return propertyId == 2 ? reset : nullptr; }

    void signalStale()
    {
        // Neither -1 nor the empty flags match what value() and flags() return.
        emit valueChanged(1, QVariant(-1));
        emit flagsChanged(1, Flags());
    }
};

// Marks property 1 as controlled from elsewhere, the way proxy subclasses add bits.
class MarkingProxy : public AbstractProxyPropertyModel
{
public:
    Flags flags(int propertyId) const override
    {
        // The base call fetches the source's flags, here 2, and the extra bit turns them into
        // 0x1002 for property 1.
        Flags const source = AbstractProxyPropertyModel::flags(propertyId);
        return propertyId == 1 ? source | Flags(0x1000) : source;
    }
};

TEST(AbstractProxyPropertyModel, WithoutASourceEveryAnswerIsEmpty)
{
    AbstractProxyPropertyModel proxy;
    EXPECT_TRUE(proxy.name().isEmpty());
    EXPECT_FALSE(proxy.value(1).isValid());
    EXPECT_FALSE(proxy.setValue(1, 3));
    EXPECT_FALSE(proxy.offsetValue(1, 1.0));
    EXPECT_FALSE(proxy.metaData(1, 0).isValid());
    // Without a source the flags are 0, unlike the 3 of a plain AbstractPropertyModel.
    EXPECT_EQ(int(proxy.flags(1)), 0);
    EXPECT_EQ(proxy.action(2), nullptr);
    proxy.retranslate();
}

TEST(AbstractProxyPropertyModel, ForwardsEveryQuestionToItsSource)
{
    Source source;
    AbstractProxyPropertyModel proxy;
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.name(), QStringLiteral("Scaler"));
    EXPECT_EQ(proxy.value(1), QVariant(1));
    EXPECT_TRUE(proxy.setValue(1, 4));
    EXPECT_EQ(source.lastSet, QVariant(4));
    // Source merely records a set value in lastSet, so level is still 1 here and two steps bring
    // it to 3.
    EXPECT_TRUE(proxy.offsetValue(1, 2));
    EXPECT_EQ(source.level, 3);
    EXPECT_EQ(proxy.metaData(1, 0), QVariant(QStringLiteral("help")));
    EXPECT_EQ(int(proxy.flags(1)), int(AbstractPropertyModel::Visible));
    EXPECT_EQ(proxy.action(2), source.reset);
}

TEST(AbstractProxyPropertyModel, RelaysChangesWithItsOwnAnswersReadAgain)
{
    Source source;
    MarkingProxy proxy;
    QSignalSpy values(&proxy, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&proxy, &AbstractPropertyModel::flagsChanged);
    proxy.setSourceModel(&source);
    // Setting the same source again must not connect a second time, or each change below would
    // arrive twice.
    proxy.setSourceModel(&source);
    EXPECT_EQ(values.count() + flags.count(), 0) << "a source change itself signals nothing";

    // Changing the field sends nothing by itself; signalStale() then announces -1 while value()
    // answers 8.
    source.level = 8;
    source.signalStale();
    ASSERT_EQ(values.count(), 1) << "one set of connections only";
    EXPECT_EQ(values.at(0).at(1), QVariant(8)) << "the value read again, not the one sent";
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(int(flags.at(0).at(1).value<AbstractPropertyModel::Flags>()), 0x1002);
    EXPECT_EQ(int(proxy.flags(1)), 0x1002);
}

TEST(AbstractProxyPropertyModel, AFormerSourceIsNoLongerHeard)
{
    Source first;
    Source second;
    second.level = 20;
    AbstractProxyPropertyModel proxy;
    QSignalSpy values(&proxy, &AbstractPropertyModel::valueChanged);

    proxy.setSourceModel(&first);
    proxy.setSourceModel(&second);
    // The former source still exists and still emits, so a count of 0 shows that it was
    // disconnected.
    first.signalStale();
    EXPECT_EQ(values.count(), 0);
    second.signalStale();
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(1), QVariant(20));

    // The count stays at 1 after this, as clearing the source also has to drop the connections.
    proxy.setSourceModel(nullptr);
    second.signalStale();
    EXPECT_EQ(values.count(), 1);
    EXPECT_FALSE(proxy.value(1).isValid());

    // Held by pointer so that it can be destroyed while the proxy still has it as its source.
    auto doomed = std::make_unique<Source>();
    proxy.setSourceModel(doomed.get());
    doomed.reset();
    EXPECT_FALSE(proxy.value(1).isValid()) << "a destroyed source leaves the proxy answering empty";
    EXPECT_EQ(int(proxy.flags(1)), 0);
}

} // namespace
