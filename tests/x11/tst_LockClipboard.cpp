// The clipboard and the primary selection at the lock, the Clear button and the exit, on
// the real xcb platform with xclip as the other program: what the program offered goes at
// the lock, and a copy made since in another program outlives every clearing.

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
        QString selection = "primary";
        QString offeredText;
        if (offer == "table copy")
        {
            _copyPasswordFromTable();
            selection = "clipboard";
            offeredText = sampleField(PasswordTable::Password::FIELD_ID_PASSWORD);
        }
        else
        {
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonEditPassword"), Qt::LeftButton);
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
            QWidget *pointerField =
                offer == "login" ? static_cast<QWidget *>(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditLogin"))
                                 : _pointerRoad->find<QTextEdit>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "textEditNote");
            offeredText = sampleField(offer == "login" ? PasswordTable::Password::FIELD_ID_LOGIN : PasswordTable::Password::FIELD_ID_NOTE);
            pointerField->setFocus();
            QTest::keyClick(pointerField, Qt::Key_End, offer == "login" ? Qt::NoModifier : Qt::ControlModifier);
            QTest::keyClick(pointerField, Qt::Key_Home, offer == "login" ? Qt::ShiftModifier : Qt::ShiftModifier | Qt::ControlModifier);
        }
        QCOMPARE(OtherX11Program::read(selection), offeredText);

        _lock();
        QCOMPARE(OtherX11Program::read(selection), QString());
        _unlock();
    }

    // The program copies, another program copies over it, then one clearing runs: the other
    // program's copy stays.
    void anotherProgramsLaterCopyOutlivesEveryClearing_data()
    {
        QTest::addColumn<QString>("clearing");
        QTest::newRow("lock") << "lock";
        QTest::newRow("Clear button") << "Clear button";
        QTest::newRow("Ctrl+K") << "Ctrl+K";
        QTest::newRow("exit") << "exit";
    }

    void anotherProgramsLaterCopyOutlivesEveryClearing()
    {
        QFETCH(QString, clearing);

        _openSample();
        _copyPasswordFromTable();
        OtherX11Program otherProgram("clipboard", OTHER_COPY);
        QVERIFY(otherProgram.waitUntilHeld());

        if (clearing == "lock")
            _lock();
        else if (clearing == "Clear button")
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonClearClipboard"), Qt::LeftButton);
        else if (clearing == "Ctrl+K")
            QTest::keyClick(_window(), Qt::Key_K, Qt::ControlModifier);
        else
            _quit();
        QCOMPARE(OtherX11Program::read("clipboard"), OTHER_COPY);
    }
};

QTEST_MAIN(TestLockClipboard)
#include "tst_LockClipboard.moc"
