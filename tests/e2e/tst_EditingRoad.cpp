// What a user edits on the password tabs reaches the vault and comes back: tabs and
// records made through the window's own boxes and record editor, saved into a simulated
// vault over a pseudo-terminal, then found again by a search after a fresh start.

#include <QCheckBox>
#include <QClipboard>
#include <QTextEdit>
#include <QtTest>

#include "CheckedCall.h"
#include "DeviceRoadDriver.h"
#include "KeyboardInput.h"
#include "PasswordTabWidget.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    // Both init and the window's unlock use this phrase, so the image written into the vault can
    // be read back with it.
    const QString PASSWORD = QStringLiteral("correct horse 42");
}

// Each case gets a fresh simulated vault in init, but the window is started and stopped by the
// case itself, so one case can close it and open a new window on the same vault.
class TestEditingRoad : public QObject
{
    Q_OBJECT

private:
    // Owned by this class and created again for each window; _stopWindow resets it to null so
    // cleanup can call it a second time.
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerVault = nullptr;

    // A failed QVERIFY here returns only from this helper, not from the test. The password view's
    // field must exist before openWithPassword types into it, and the case goes on only once the
    // tabs are shown.
    void _startWindowAndOpen()
    {
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
        QVERIFY(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "lineEditPasswordField") != nullptr);
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }

    // The road was built from the fixture, so it is deleted first. Deleting a null pointer does
    // nothing, so a window that is already stopped is skipped.
    void _stopWindow()
    {
        delete _pointerRoad;
        _pointerRoad = nullptr;
        delete _pointerFixture;
        _pointerFixture = nullptr;
    }

    // This looks the widget up in the record editor. Callers narrow it with qobject_cast, which
    // gives null if the widget has another type.
    QWidget *_editorWidget(const QString &objectName) const { return _pointerRoad->find<QWidget>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, objectName); }

    // A missing or disabled button fails the check, and the object name is put in the failure
    // message.
    void _clickOnPage(FormContentEditor::ViewId viewId, const QString &objectName) const
    {
        QPushButton *pointerButton = _pointerRoad->find<QPushButton>(viewId, objectName);
        QVERIFY2(pointerButton != nullptr && pointerButton->isEnabled(), qPrintable(objectName));
        QTest::mouseClick(pointerButton, Qt::LeftButton);
    }

    void _createTab(const QString &name)
    {
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonNewTab"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG));
        CHECKED(typeText(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "lineEdit"), name));
        CHECKED(_clickOnPage(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonOk"));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }

    // The fields come in the order name, login, password, website, note, and at least five are
    // needed. The note is set directly rather than typed.
    void _addRecord(const QStringList &fields)
    {
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonNewPassword"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION));
        CHECKED(typeText(qobject_cast<QLineEdit *>(_editorWidget("lineEditName")), fields.at(0)));
        CHECKED(typeText(qobject_cast<QLineEdit *>(_editorWidget("lineEditLogin")), fields.at(1)));
        CHECKED(typeText(qobject_cast<QLineEdit *>(_editorWidget("lineEditPassword")), fields.at(2)));
        CHECKED(typeText(qobject_cast<QLineEdit *>(_editorWidget("lineEditWebSite")), fields.at(3)));
        QTextEdit *pointerNote = qobject_cast<QTextEdit *>(_editorWidget("textEditNote"));
        QVERIFY(pointerNote != nullptr);
        pointerNote->setPlainText(fields.at(4));
        CHECKED(_clickOnPage(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonSave"));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }

    // With a single vault plugged in, the save goes straight to the confirmation box. After Yes,
    // the wait lasts until another box replaces the confirmation, with 30 seconds allowed for the
    // whole write.
    void _saveToVault()
    {
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QVERIFY(_pointerRoad->waitUntil(
            [&]() {
                return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG &&
                       _pointerRoad->messageBoxTitle() != "Confirm saving device";
            },
            30000));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }

private slots:
    void init()
    {
        // The state file holds the same encrypted image in both arguments, and the vault is
        // started before any window opens.
        _pointerVault = new SimulatedVault();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        QVERIFY(_pointerVault->start());
    }

    void cleanup()
    {
        // The selected device must be released once the window is gone.
        _stopWindow();
        delete _pointerVault;
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void editedTabsAndRecordsSurviveASaveAndAFreshStart()
    {
        CHECKED(_startWindowAndOpen());
        // This count is taken before a sample tab is removed. Afterwards the new tab is last: with
        // three samples, two remain at 0 and 1, and the new tab is at index 2.
        const int sampleTabsCount = VaultContent::sampleTabs().size();

        // A new tab with two records; the second (Zeta) is renamed and gets a generated
        // password, copied on the way.
        CHECKED(_createTab(QString::fromUtf8("Caf\xC3\xA9 & Co")));
        CHECKED(_addRecord({"Zeta", "me@example.com", "first password", "zeta.example.com", "line 1\nline 2"}));
        CHECKED(_addRecord({"Mu", "", "", "", ""}));
        PasswordTable *pointerTable = _pointerFixture->find<PasswordTabWidget>("tabWidget")->getCurrentTable();
        QVERIFY(pointerTable != nullptr);
        // Row 1 holds Zeta, the record the comment above calls the second; after its rename to
        // Alpha, the expected tab lists it first.
        pointerTable->setCurrentCell(1, 0);
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonEditPassword"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION));
        CHECKED(typeText(qobject_cast<QLineEdit *>(_editorWidget("lineEditName")), "Alpha"));
        CHECKED(_clickOnPage(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonGeneratePassword"));
        const QString generatedPassword = qobject_cast<QLineEdit *>(_editorWidget("lineEditPassword"))->text();
        QVERIFY(!generatedPassword.isEmpty());
        CHECKED(_clickOnPage(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonCopyPassword"));
        CHECKED(_clickOnPage(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonSave"));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(QGuiApplication::clipboard()->text(), generatedPassword);
        QVERIFY(_pointerFixture->find<QPushButton>("pushButtonClearClipboard")->isEnabled());

        // The first sample tab goes, after its question.
        _pointerFixture->find<PasswordTabWidget>("tabWidget")->setCurrentIndex(0);
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonRemoveTab"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));

        // The expected result drops the first sample tab and appends the new tab at the end.
        QList<VaultTab> expectedTabs = VaultContent::sampleTabs().mid(1);
        expectedTabs.append(VaultTab{QString::fromUtf8("Caf\xC3\xA9 & Co"),
                                     {{"Alpha", "me@example.com", generatedPassword, "zeta.example.com", "line 1\nline 2"}, {"Mu", "", "", "", ""}}});
        QCOMPARE(_pointerRoad->shownTabs(), expectedTabs);
        CHECKED(_saveToVault());

        // What the vault holds, read without the window's own image code.
        _stopWindow();
        // Closing the window leaves the clipboard empty, although it held the generated password.
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        _pointerVault->stop();
        QList<VaultTab> savedTabs;
        // Memory bank 0 is decrypted with the test's own reader, so an error in the window's image
        // code cannot hide itself.
        QVERIFY(VaultContent::readEncryptedImage(_pointerVault->memory(0), PASSWORD, savedTabs));
        QCOMPARE(savedTabs, expectedTabs);

        // A fresh start finds the records again, by a search in all tabs.
        QVERIFY(_pointerVault->start());
        CHECKED(_startWindowAndOpen());
        QCOMPARE(_pointerRoad->shownTabs(), expectedTabs);
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        pointerTabWidget->setCurrentIndex(0);
        QLineEdit *pointerSearch = _pointerFixture->find<QLineEdit>("lineEditSearch");
        // Zeta now survives only in the website, and the search text differs from it in case. The
        // match must therefore come from the URL field, whatever the letter case.
        CHECKED(typeText(pointerSearch, "ZETA.example"));
        // The search starts from tab 0, so only the all-tabs search can reach the new tab, which
        // is last.
        _pointerFixture->find<QCheckBox>("checkBoxSearchInAllTabs")->setChecked(true);
        QTest::keyClick(pointerSearch, Qt::Key_Return);
        QCOMPARE(pointerTabWidget->currentIndex(), sampleTabsCount - 1);
        pointerTable = pointerTabWidget->getCurrentTable();
        QCOMPARE(pointerTable->currentRow(), 0);
        // With three sample tabs, the search lands on index 2, row 0 (Alpha), in the URL column.
        QCOMPARE(pointerTable->currentColumn(), int(PasswordTable::Password::FIELD_ID_URL));
    }
};

// QTEST_MAIN builds the application and runs init and cleanup around each test slot.
QTEST_MAIN(TestEditingRoad)
#include "tst_EditingRoad.moc"
