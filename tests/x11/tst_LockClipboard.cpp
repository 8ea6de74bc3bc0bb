// The clipboard and the primary selection at the lock, the Clear button and the exit, on
// the real xcb platform with xclip as the other program: what the program offered goes,
// also once a clipboard manager holds it, and a copy of another text made since in
// another program outlives every clearing.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "DeviceRoadDriver.h"
#include "MainWindowFixture.h"
#include "OtherX11Program.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "SimulatedVault.h"
#include "VaultContent.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
    const QString OTHER_COPY = QStringLiteral("copied in another program");

    // The first record of the first sample tab, the one the tests copy and edit.
    QString sampleField(int fieldId)
    {
        return VaultContent::sampleTabs().at(0).records.at(0).at(fieldId);
    }
}

class TestLockClipboard : public QObject
{
    Q_OBJECT

private:
    SimulatedVault *_pointerVault = nullptr;
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;

    FormContentEditor *_window() const { return _pointerFixture->pointerWindow; }

    void _openSample()
    {
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        QVERIFY(_pointerVault->start({"--name", "Blue vault"}));
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        pointerTabWidget->setCurrentIndex(0);
        pointerTabWidget->getTable(0)->setCurrentCell(0, PasswordTable::Password::FIELD_ID_PASSWORD);
    }

    // The table's "Copy to clipboard" on the current cell, the password.
    void _copyPasswordFromTable()
    {
        _pointerFixture->find<PasswordTabWidget>("tabWidget")->getTable(0)->actions().at(0)->trigger();
        QCOMPARE(OtherX11Program::read("clipboard"), sampleField(PasswordTable::Password::FIELD_ID_PASSWORD));
    }

    void _lock()
    {
        QTest::keyClick(_window(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
    }

    void _unlock()
    {
        QLineEdit *pointerField = _pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword");
        QTest::keyClicks(pointerField, PASSWORD);
        QTest::keyClick(pointerField, Qt::Key_Return);
        QVERIFY(_pointerFixture->currentViewId() != FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
    }

    void _quit()
    {
        delete _pointerRoad;
        _pointerRoad = nullptr;
        delete _pointerFixture;
        _pointerFixture = nullptr;
    }

    // Offers the text: "table copy" copies the password from the table to the clipboard,
    // "login" and "note" select that text in the record editor, which offers it in the
    // primary selection. Returns the selection that holds it.
    QString _offer(const QString &offer, QString &offeredText)
    {
        if (offer == "table copy")
        {
            _copyPasswordFromTable();
            offeredText = sampleField(PasswordTable::Password::FIELD_ID_PASSWORD);
            return "clipboard";
        }
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonEditPassword"), Qt::LeftButton);
        if (_pointerFixture->currentViewId() != FormContentEditor::VIEW_ID_PASSWORD_INFORMATION)
            return QString();
        QWidget *pointerField = offer == "login"
                                    ? static_cast<QWidget *>(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditLogin"))
                                    : _pointerRoad->find<QTextEdit>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "textEditNote");
        offeredText = sampleField(offer == "login" ? PasswordTable::Password::FIELD_ID_LOGIN : PasswordTable::Password::FIELD_ID_NOTE);
        pointerField->setFocus();
        QTest::keyClick(pointerField, Qt::Key_End, offer == "login" ? Qt::NoModifier : Qt::ControlModifier);
        QTest::keyClick(pointerField, Qt::Key_Home, offer == "login" ? Qt::ShiftModifier : Qt::ShiftModifier | Qt::ControlModifier);
        return "primary";
    }

    void _clear(const QString &clearing)
    {
        if (clearing == "lock")
            _lock();
        else if (clearing == "Clear button")
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonClearClipboard"), Qt::LeftButton);
        else if (clearing == "Ctrl+K")
        {
            // A text field with the focus keeps Ctrl+K for itself (delete to the end).
            _window()->setFocus();
            QTest::keyClick(_window(), Qt::Key_K, Qt::ControlModifier);
        }
        else
            _quit();
    }

    static bool _isOwnedByThisProcess(const QString &selection)
    {
        const QClipboard *pointerClipboard = QGuiApplication::clipboard();
        return selection == "clipboard" ? pointerClipboard->ownsClipboard() : pointerClipboard->ownsSelection();
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb" || !QGuiApplication::clipboard()->supportsSelection())
            QFAIL("This test needs the xcb platform and its primary selection.");
        if (!OtherX11Program::isAvailable())
            QFAIL("xclip, which plays the other program, is missing.");
    }

    void init() { _pointerVault = new SimulatedVault(); }

    void cleanup()
    {
        _quit();
        delete _pointerVault;
        _pointerVault = nullptr;
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    // Whatever the program offered goes at the lock: a copied password on the clipboard,
    // a record's text selected in the editor in the primary selection.
    void lockEmptiesWhatTheProgramOffered_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::newRow("password copied from the table") << "table copy";
        QTest::newRow("login selected in the editor") << "login";
        QTest::newRow("note selected in the editor") << "note";
    }

    void lockEmptiesWhatTheProgramOffered()
    {
        QFETCH(QString, offer);

        _openSample();
        QString offeredText;
        const QString selection = _offer(offer, offeredText);
        QVERIFY(!selection.isEmpty());
        QCOMPARE(OtherX11Program::read(selection), offeredText);

        _lock();
        QCOMPARE(OtherX11Program::read(selection), QString());
        _unlock();
    }

    // The program offers, then another program takes the selection over, and one clearing
    // runs. A clipboard manager takes each copy over with the same text: that text is
    // still the program's and goes. A text of the other program's own stays. The Clear
    // button is on the tabs page only, not above the record editor.
    void clearingAfterAnotherProgramTookTheSelection_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("clearing");
        QTest::addColumn<bool>("isSameText");
        for (bool isSameText : {true, false})
        {
            const QString holder = isSameText ? "clipboard manager" : "other text";
            for (const char *clearing : {"lock", "Clear button", "Ctrl+K", "exit"})
                QTest::newRow(qPrintable(QString("clipboard, %1, %2").arg(holder, clearing))) << QString("table copy") << QString(clearing) << isSameText;
            for (const char *clearing : {"lock", "Ctrl+K", "exit"})
                QTest::newRow(qPrintable(QString("primary selection, %1, %2").arg(holder, clearing))) << QString("login") << QString(clearing) << isSameText;
        }
    }

    void clearingAfterAnotherProgramTookTheSelection()
    {
        QFETCH(QString, offer);
        QFETCH(QString, clearing);
        QFETCH(bool, isSameText);

        _openSample();
        QString offeredText;
        const QString selection = _offer(offer, offeredText);
        QVERIFY(!selection.isEmpty());
        const QString heldText = isSameText ? offeredText : OTHER_COPY;
        OtherX11Program otherProgram(selection, heldText);
        QTRY_VERIFY_WITH_TIMEOUT(!_isOwnedByThisProcess(selection), 10000);
        QCOMPARE(OtherX11Program::read(selection), heldText);

        _clear(clearing);
        QCOMPARE(OtherX11Program::read(selection), isSameText ? QString() : OTHER_COPY);
    }
};

QTEST_MAIN(TestLockClipboard)
#include "tst_LockClipboard.moc"
