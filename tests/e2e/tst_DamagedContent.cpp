// A vault whose image decrypts but whose plain content is damaged opens with what could
// be read, then a warning that saving will replace the rest; the content counts as
// unsaved, so that Save is there as the warning says. A well-formed image opens without
// a word.

#include <QtTest>

#include <QPainter>
#include <QSvgRenderer>
#include <QSvgWidget>

#include "DeviceRoadDriver.h"
#include "ImageBytes.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Cryptography.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("damaged but readable");

    // The explicit count, 8 + 4 + 7 + 13 + 1 = 33, covers the five fields, each ended by a zero
    // byte, with the last one empty.
    const QByteArray RECORD = bytes("Webmail\x00"
                                    "ann\x00"
                                    "s3cret\x00"
                                    "mail.example\x00"
                                    "\x00",
                                    33);

    // The plain content, padded with random bytes (or the given byte) to a memory and
    // encrypted with the test password as a save would.
    QByteArray encryptedImage(const QByteArray &content, int padding)
    {
        QByteArray image = paddedMemory(content, padding);
        // A nonzero result from encrypt means failure; the empty array it then returns is caught
        // by the test's isEmpty check.
        if (Cryptography::encrypt(PASSWORD, Cryptography::WRITTEN_FORMAT_VERSION, reinterpret_cast<unsigned char *>(image.data())) != 0)
            return QByteArray();
        return image;
    }

    // What an image widget shows, and what an image renders to at the same size.
    const QSize ICON_SIZE(64, 64);

    QImage shownIcon(QSvgWidget *pointerWidget)
    {
        // Both helpers draw into the same 64x64 premultiplied image on a transparent background.
        // That makes the two QImage values comparable pixel for pixel.
        QImage image(ICON_SIZE, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        pointerWidget->renderer()->render(&painter, QRectF(QPointF(0, 0), ICON_SIZE));
        return image;
    }

    QImage renderedIcon(const QString &path)
    {
        QSvgRenderer renderer(path);
        QImage image(ICON_SIZE, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), ICON_SIZE));
        return image;
    }

    // Adds up the records of all tabs. This gives the "Records read" number in the warning; for
    // "record cut short" it is 1.
    int recordsCount(const QList<VaultTab> &tabs)
    {
        int count = 0;
        for (const VaultTab &tab : tabs)
            count += tab.records.size();
        return count;
    }
}

class TestDamagedContent : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row, so each row must end with the vault released.
    void cleanup() { QVERIFY(Device::getSelectedDevice() == nullptr); }

    void openingShowsWhatCouldBeRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("padding");
        QTest::addColumn<QList<VaultTab>>("expectedTabs");
        QTest::addColumn<bool>("isDamaged");
        // False when bytes past the content (the check value behind the payload) may be read as more.
        QTest::addColumn<bool>("isExact");

        const QStringList record = {"Webmail", "ann", "s3cret", "mail.example", ""};
        // In these rows a name followed by 0x03 opens a tab, each field ends with 0x00, and 0x04
        // closes the content. A padding of -1 uses the encryptedImage default rather than a fixed
        // byte.
        QTest::newRow("well formed") << (bytes("Mail\x03", 5) + RECORD + bytes("Empty\x03\x04", 7)) << -1 << QList<VaultTab>{{"Mail", {record}}, {"Empty", {}}}
                                     << false << true;
        QTest::newRow("well formed, no tab") << bytes("\x04", 1) << -1 << QList<VaultTab>() << false << true;
        QTest::newRow("record before any tab") << (RECORD + bytes("Mail\x03\x04", 6)) << -1 << QList<VaultTab>() << true << true;
        // "Bank" here is a field, not a tab name, since no 0x03 follows it. The two-field record
        // before 0x04 is dropped, leaving only Mail.
        QTest::newRow("record cut short") << (bytes("Mail\x03", 5) + RECORD +
                                              bytes("Bank\x00"
                                                    "bob\x00\x04",
                                                    10))
                                          << -1 << QList<VaultTab>{{"Mail", {record}}} << true << true;
        QTest::newRow("tab name cut short") << (bytes("Mail\x03", 5) + RECORD + bytes("Ban\x04", 4)) << -1 << QList<VaultTab>{{"Mail", {record}}} << true
                                            << true;
        // The 15 bytes are seven two-byte pieces plus 0x04. The fields a and b, begun under tab A,
        // are joined to c, d and e after B opens, so A stays empty and B holds one five-field
        // record.
        QTest::newRow("record begun before a tab name") << (bytes("A\x03"
                                                                  "a\x00"
                                                                  "b\x00"
                                                                  "B\x03"
                                                                  "c\x00"
                                                                  "d\x00"
                                                                  "e\x00\x04",
                                                                  15))
                                                        << -1 << QList<VaultTab>{{"A", {}}, {"B", {{"a", "b", "c", "d", "e"}}}} << true << true;
        // A lone 0xC3 starts a UTF-8 sequence that the next zero byte cuts off, so that field is
        // read as one replacement character.
        QTest::newRow("invalid UTF-8") << (bytes("Mail\x03"
                                                 "\xC3\x00"
                                                 "b\x00"
                                                 "c\x00"
                                                 "d\x00"
                                                 "e\x00\x04",
                                                 16))
                                       << -1 << QList<VaultTab>{{"Mail", {{QString(QChar::ReplacementCharacter), "b", "c", "d", "e"}}}} << true << true;
        // With no 0x04, padding with 'x' bytes lets the reader run past the record. Only the first
        // tabs are checked, which is why isExact is false.
        QTest::newRow("no end marker") << (bytes("Mail\x03", 5) + RECORD) << int('x') << QList<VaultTab>{{"Mail", {record}}} << true << false;
    }

    void openingShowsWhatCouldBeRead()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, padding);
        QFETCH(QList<VaultTab>, expectedTabs);
        QFETCH(bool, isDamaged);
        QFETCH(bool, isExact);

        MainWindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        DeviceRoadDriver road(fixture);
        SimulatedVault vault;
        const QByteArray image = encryptedImage(content, padding);
        QVERIFY(!image.isEmpty());
        QVERIFY(VaultContent::writeStateFile(vault.stateFilePath(), image, image));
        QVERIFY(vault.start());

        QVERIFY(road.openWithPassword(PASSWORD));
        // A damaged image lands on the message box and a well-formed one on the editor; either
        // ends the wait.
        QVERIFY(road.waitUntil(
            [&]()
            {
                const FormContentEditor::ViewId viewId = fixture.currentViewId();
                return viewId == FormContentEditor::VIEW_ID_CONTENT_EDITOR || viewId == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG;
            }));
        // The box comes from a deferred push: give it its turn.
        QTest::qWait(50);

        const QList<VaultTab> shownTabs = road.shownTabs();
        if (isExact)
            QCOMPARE(shownTabs, expectedTabs);
        else
            QCOMPARE(shownTabs.mid(0, expectedTabs.size()), expectedTabs);
        // Damaged content is to be saved, as the warning says: it counts as unsaved.
        QCOMPARE(road.isDataMarkedUnsaved(), isDamaged);
        // The write button follows the unsaved state: enabled only when damage was found.
        QCOMPARE(fixture.find<QPushButton>("pushButtonWriteDevice")->isEnabled(), isDamaged);

        if (!isDamaged)
        {
            QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
            return;
        }
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QCOMPARE(road.messageBoxTitle(), QString("Warning"));
        // The counts come from what is actually shown. For "tab name cut short" that gives Tabs
        // read: 1 and Records read: 1.
        QCOMPARE(road.messageBoxText(), QString("The content of this device is damaged: only part of it could be read.\nTabs read: %1. Records read: %2.\n"
                                                "Saving to the device will replace the damaged content with what is shown.")
                                            .arg(shownTabs.size())
                                            .arg(recordsCount(shownTabs)));
        // A warning, not a failure: its image is the warning one.
        QCOMPARE(shownIcon(road.find<QSvgWidget>(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "svgWidgetIcon")), renderedIcon(":/Images/Warning.svg"));
        // The second check proves that the two icons render differently, so the equality above
        // really identifies the warning image.
        QVERIFY(shownIcon(road.find<QSvgWidget>(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "svgWidgetIcon")) != renderedIcon(":/Images/Error.svg"));
        road.pressMessageBoxButton("pushButtonOk");
        QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        // Dismissing the warning keeps the content marked unsaved, and both Save routes stay
        // available.
        QVERIFY(road.isDataMarkedUnsaved());
        QVERIFY(fixture.find<QPushButton>("pushButtonWriteDevice")->isEnabled());
        QVERIFY(road.saveEntry()->isEnabled());
        // Nothing was written back behind the user's back.
        QVERIFY(vault.requests("write-block").isEmpty());
    }
};

QTEST_MAIN(TestDamagedContent)
#include "tst_DamagedContent.moc"
