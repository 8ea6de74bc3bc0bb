// The lock against an assistive technology that counts the accessibility ids upwards,
// where Qt makes interfaces of its own: at each event of a widget, and so while a widget
// is still being built, of the class it has then (a password table as a plain table),
// which no later request for the widget returns and no withdrawal reaches.

#include <QAccessible>
#include <QtTest>

#include "LockedRecordScan.h"
#include "VaultRoadTest.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
}

class TestLockedRecordIds : public VaultRoadTest
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The bridge to the accessibility bus comes up with the first question to it.
        QVERIFY(QTest::qWaitFor([]() { return QAccessible::isActive(); }, 10000));
    }

    void init()
    {
        _createVault();
        _startWindow();
    }

    void cleanup() { _endSession(); }

    void lockLeavesNoRecordBehindAnyAccessibleId_data()
    {
        QTest::addColumn<bool>("isReadEndingUnderLock");
        QTest::newRow("plain lock, every tab shown") << false;
        QTest::newRow("read ending under the lock") << true;
    }

    void lockLeavesNoRecordBehindAnyAccessibleId()
    {
        QFETCH(bool, isReadEndingUnderLock);

        LockedRecordScan(*_pointerFixture, *_pointerRoad, *_pointerVault, PASSWORD).run(isReadEndingUnderLock);
    }
};

QTEST_MAIN(TestLockedRecordIds)
#include "tst_LockedRecordIds.moc"
