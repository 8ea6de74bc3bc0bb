// What another program on the accessibility bus receives, as the AT-SPI bridge sends it
// from the real window, while the master password is typed to open a vault and to
// unlock the window: each typed character as a '*', never the password; a tab name typed
// in a normal field arrives as typed. No handler of the test's own here: the window's is
// the only one, and passes every event Qt's own way.

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtTest>

#include "VaultContent.h"
#include "VaultRoadTest.h"

namespace
{
    const QString PASSWORD = QStringLiteral("open sesame 42");
    const QString TAB_NAME = QStringLiteral("Garden");

    // The path under which the bridge publishes the widget's accessible object.
    QString accessiblePath(QWidget *pointerWidget)
    {
        return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(pointerWidget)));
    }
}

// An assistive technology client of its own: it asks the registry for the text-changed
// events, as a screen reader does, and keeps what each object's insertions carried.
class TextChangedListener : public QObject
{
    Q_OBJECT

public:
    bool listen()
    {
        const QDBusMessage addressReply =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (addressReply.type() != QDBusMessage::ReplyMessage)
            return false;
        _connection = QDBusConnection::connectToBus(addressReply.arguments().value(0).toString(), "listener");
        QDBusMessage registration =
            QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry", "RegisterEvent");
        registration << QStringLiteral("object:text-changed") << QStringList() << QString();
        return _connection.call(registration).type() == QDBusMessage::ReplyMessage &&
               _connection.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "TextChanged", this, SLOT(_slotTextChanged(QDBusMessage)));
    }

    QString insertedInto(const QString &path) const { return _insertedTexts.value(path); }

    // Every text that the object's events carried, inserted or deleted.
    QStringList textsOf(const QString &path) const { return _texts.value(path); }

    QStringList allTexts() const
    {
        QStringList texts;
        for (const QStringList &objectTexts : _texts)
            texts.append(objectTexts);
        return texts;
    }

private slots:
    void _slotTextChanged(const QDBusMessage &message)
    {
        const QList<QVariant> arguments = message.arguments();
        const QString text = qdbus_cast<QDBusVariant>(arguments.value(3)).variant().toString();
        _texts[message.path()].append(text);
        if (arguments.value(0).toString() == "insert")
            _insertedTexts[message.path()] += text;
    }

private:
    QDBusConnection _connection{QString()};
    QHash<QString, QString> _insertedTexts;
    QHash<QString, QStringList> _texts;
};

class TestPasswordFieldBusEvents : public VaultRoadTest
{
    Q_OBJECT

private:
    TextChangedListener _listener;

    // Signals arrive through the bus: until the object's insertions add up to the size.
    bool _waitForInsertions(const QString &path, qsizetype size) const
    {
        return DeviceRoadDriver::waitUntil([&]() { return _listener.insertedInto(path).size() >= size; });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QTest::qWaitFor([]() { return QAccessible::isActive(); }, 10000));
        QVERIFY(_listener.listen());
    }

    void cleanup() { _endSession(); }

    void typedMasterPasswordsReachListenersMasked()
    {
        _createVault();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        QVERIFY(_pointerVault->start({"--name", "Blue vault"}));
        _startWindow();
        const QString masked(PASSWORD.size(), u'*');

        _pointerRoad->openThroughMenu();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
        QLineEdit *pointerReadingField = _pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "lineEditPasswordField");
        const QString readingPath = accessiblePath(pointerReadingField);
        QTest::keyClicks(pointerReadingField, PASSWORD);
        QTest::keyClick(pointerReadingField, Qt::Key_Return);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QVERIFY(_waitForInsertions(readingPath, PASSWORD.size()));
        QCOMPARE(_listener.insertedInto(readingPath), masked);

        QVERIFY(_pointerRoad->addTab(TAB_NAME));
        const QString tabNamePath = accessiblePath(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "lineEdit"));
        // The field offers a name of its own, which the typing replaces.
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _listener.insertedInto(tabNamePath).endsWith(TAB_NAME); }));

        QTest::keyClick(_pointerFixture->pointerWindow, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
        QLineEdit *pointerLockField = _pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword");
        const QString lockPath = accessiblePath(pointerLockField);
        QTest::keyClicks(pointerLockField, PASSWORD);
        QTest::keyClick(pointerLockField, Qt::Key_Return);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QVERIFY(_waitForInsertions(lockPath, PASSWORD.size()));

        // Both fields were emptied on the way out, which came masked too.
        for (const QString &path : {readingPath, lockPath})
        {
            QCOMPARE(_listener.insertedInto(path), masked);
            QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _listener.textsOf(path).size() > PASSWORD.size(); }));
            for (const QString &text : _listener.textsOf(path))
                QVERIFY2(text.count(u'*') == text.size(), qPrintable(text));
        }
        for (const QString &text : _listener.allTexts())
            QVERIFY2(!text.contains(PASSWORD), qPrintable(text));
    }
};

QTEST_MAIN(TestPasswordFieldBusEvents)
#include "tst_PasswordFieldBusEvents.moc"
