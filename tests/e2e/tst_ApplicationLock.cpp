// Auto-lock, the lock screen and the settings through the real window, against the
// simulator. The settings live in a portable store beside this program, which CMake
// builds into a directory of its own.

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHoverEvent>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "DeviceRoadDriver.h"
#include "FileDialog.h"
#include "FormContentEditorTestAccess.h"
#include "LocalWebServer.h"
#include "LockedRecordScan.h"
#include "ModalAnswerer.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "WebPageRecorder.h"
#include "platform/WindowCaptureExclusion.h"
#include "services/Configuration.h"
#include "services/Device.h"

namespace
{
    // The password that sampleTabs() is encrypted with in _openSample; it is also the only text
    // the lock screen accepts while the sample data are shown.
    const QString PASSWORD = QStringLiteral("correct horse 42");
    // The password of the second vault images; a test that opens them can tell which data the lock
    // screen now guards by which of the two passwords unlocks.
    const QString OTHER_PASSWORD = QStringLiteral("battery staple 7");
    // Compared exactly with the title of the box that a refused unlock shows, so any change to the
    // window's wording breaks these tests.
    const QString WRONG_PASSWORD_TITLE = QStringLiteral("Wrong master password");
    // The full text of that box, compared as one string, line break included.
    const QString WRONG_PASSWORD_TEXT = QStringLiteral("Wrong master password, please retry.\nYou can also quit the application.");

    // One tab with one record, its five fields in stored order (name, login, password, web site,
    // note). It differs from every sample tab, so shownTabs() shows whether a second opening
    // replaced the data.
    QList<VaultTab> otherTabs()
    {
        return {{"Other vault", {{"Forum", "ada", "hunter2", "forum.example", "from the second vault"}}}};
    }

    // The portable store beside the test program. _start writes it before the window exists,
    // checks that the window's settings use this same file, and cleanup removes it.
    QString portableStorePath()
    {
        return QCoreApplication::applicationDirPath() + "/Configuration.ini";
    }

    // What the store beside the program holds once it is written back.
    QVariant storedValue(const QString &key)
    {
        // The window's settings are written back first, so that a second QSettings reading the
        // file sees what the window holds in memory and not the file as it was before.
        Configuration::pointerSettings->sync();
        return QSettings(portableStorePath(), QSettings::IniFormat).value(key);
    }

    // Every key of the store after the same write-back. Comparing two of these maps shows that an
    // action wrote nothing at all, not just that one key kept its value.
    QVariantMap allStoredValues()
    {
        Configuration::pointerSettings->sync();
        const QSettings store(portableStorePath(), QSettings::IniFormat);
        QVariantMap values;
        for (const QString &key : store.allKeys())
            values.insert(key, store.value(key));
        return values;
    }

    // The input that _deliverInput sends to the current table. Data rows carry it as an int column
    // and the test casts it back. Key press, mouse move and wheel are expected to restart the
    // inactivity count; hover and focus are not.
    enum InputKind
    {
        INPUT_KEY_PRESS,
        INPUT_MOUSE_MOVE,
        INPUT_WHEEL,
        INPUT_HOVER,
        INPUT_FOCUS
    };
}

// Each test calls _start itself, with its own store values, because init makes only the vault and
// the temporary directory. cleanup deletes everything and requires that no device is left
// selected.
class TestApplicationLock : public QObject
{
    Q_OBJECT

private:
    // Made by _start and deleted by cleanup. A test that closes the window early deletes these and
    // sets them to null, so that the deletes in cleanup do nothing.
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerVault = nullptr;
    // Holds the CSV files a test writes or expects; it is removed with its files in cleanup.
    QTemporaryDir *_pointerDirectory = nullptr;
    // Lives as long as the test object, so any http or https page the window opens in any test is
    // recorded instead of shown. init empties the list.
    WebPageRecorder _recorder;

    // The window over a portable store holding the accepted terms and the given values.
    void _start(const QVariantMap &storedValues = {})
    {
        {
            // The store is opened inside its own block so that it is written and closed before the
            // window reads the file.
            QSettings store(portableStorePath(), QSettings::IniFormat);
            // Keys left by an earlier test are dropped, so each test sees only the two defaults
            // below and its own values.
            store.clear();
            store.setValue("LicenseAcceptedForApplicationVersion", APPLICATION_VERSION);
            // No test here asks the maker's server.
            store.setValue("IsNewApplicationVersionCheckEnabled", false);
            // The test's values come after the defaults and can override them;
            // updateQuestionIsNeverAnsweredUnderTheLock turns the version check back on this way.
            for (auto entry = storedValues.cbegin(); entry != storedValues.cend(); ++entry)
                store.setValue(entry.key(), entry.value());
        }
        _pointerFixture = new MainWindowFixture(MainWindowFixture::keepStoreEmpty);
        // Without this check a window reading some other settings file would make the stored
        // values of every row meaningless.
        QVERIFY(Configuration::pointerSettings->fileName() == portableStorePath());
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
    }

    FormContentEditor *_window() const { return _pointerFixture->pointerWindow; }

    // Stops the vault first, so each call unplugs and plugs it in again; the state file is written
    // while it is stopped. Returns false without starting when the file cannot be written.
    bool _startVault(const QByteArray &mainMemory, const QByteArray &backupMemory)
    {
        _pointerVault->stop();
        if (!VaultContent::writeStateFile(_pointerVault->stateFilePath(), mainMemory, backupMemory))
            return false;
        return _pointerVault->start({"--name", "Blue vault"});
    }

    void _openSample()
    {
        // Both memories get the same image, so the opening is not expected to ask which memory to
        // show.
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(_startVault(image, image));
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        // The seconds the real timer counted while the vault was read (many on a slow or
        // instrumented build) are no part of what a test drives through the tick slot.
        FormContentEditorTestAccess::restartInactivityCount(*_window());
    }

    // Calls the auto-lock timer's slot directly, once per second counted (the interval is checked
    // to be 1000 ms), so the tests do not depend on wall-clock time. With a one-minute delay, the
    // 60th call is the one that locks.
    void _tick(int secondsCount)
    {
        for (int second = 0; second < secondsCount; second++)
            FormContentEditorTestAccess::tickAutoLockTimer(*_window());
    }

    // The lock screen counts as shown only while it is the current view of the window.
    bool _isLocked() const { return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_APPLICATION_LOCKED; }

    // The delay runs out while the next modal window is open (the timer ticks inside its
    // event loop). A window that is still open afterwards gets, in the same turn, the
    // answer that a user without the password should never be able to give.
    void _lockInsideNextModal(ModalAnswerer &answerer, bool &isModalLeftOpen, const std::function<void(QDialog *)> &giveUnsafeAnswer)
    {
        answerer.runOnNextModal(
            [this, &isModalLeftOpen, giveUnsafeAnswer](QDialog *pointerDialog)
            {
                _tick(600);
                isModalLeftOpen = pointerDialog->isVisible();
                if (isModalLeftOpen)
                    giveUnsafeAnswer(pointerDialog);
            });
    }

    // For message boxes only: the dialog is cast to QMessageBox and the given button is clicked as
    // a user would.
    static std::function<void(QDialog *)> pressing(QMessageBox::StandardButton button)
    {
        return [button](QDialog *pointerDialog) { qobject_cast<QMessageBox *>(pointerDialog)->button(button)->click(); };
    }

    // For file dialogs only: the path is selected, then the dialog is accepted as its Open or Save
    // button would do.
    static std::function<void(QDialog *)> choosingFile(const QString &path)
    {
        return [path](QDialog *pointerDialog)
        {
            qobject_cast<QFileDialog *>(pointerDialog)->selectFile(path);
            // As the dialog's own button does; QFileDialog declares its override protected.
            pointerDialog->accept();
        };
    }

    // The lock screen, and nothing above it.
    void _verifyLockScreenAlone() const
    {
        // Besides the lock view being current, the menu bar must be hidden and no modal window or
        // popup may stay active above it.
        QVERIFY(_isLocked());
        QVERIFY(!_isMenuBarShown());
        QVERIFY(_window()->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void _click(FormContentEditor::ViewId viewId, const QString &objectName) const
    {
        // The button is checked to be enabled first, so that a click on a disabled button fails
        // the test instead of silently doing nothing.
        QPushButton *pointerButton = _pointerRoad->find<QPushButton>(viewId, objectName);
        QVERIFY(pointerButton->isEnabled());
        QTest::mouseClick(pointerButton, Qt::LeftButton);
    }

    // A tab added through the page's button: the data become unsaved.
    void _addTab(const QString &name)
    {
        QVERIFY(_pointerRoad->addTab(name));
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
    }

    // isHidden, unlike isVisible, reflects an explicit hide even when a parent is not shown.
    bool _isMenuBarShown() const { return !_pointerFixture->find<QMenuBar>("menubar")->isHidden(); }

    // Answers the held update request and returns once the window has handled the reply:
    // the slot that reads a reply schedules its deletion, so its destruction comes after
    // whatever the slot would have asked.
    bool _answerUpdateRequest(LocalWebServer &server, int requestIndex)
    {
        // The flag is set when the reply object is destroyed, not when it finishes, so the
        // window's slot has already run by then.
        bool isReplyHandled = false;
        // Connected before the answer is sent so the finished signal cannot be missed, and
        // disconnected afterwards so later replies never reach this function's local flag.
        const QMetaObject::Connection connection =
            connect(&FormContentEditorTestAccess::networkAccessManager(*_window()), &QNetworkAccessManager::finished, this,
                    [this, &isReplyHandled](QNetworkReply *pointerReply)
                    { connect(pointerReply, &QObject::destroyed, this, [&isReplyHandled]() { isReplyHandled = true; }); });
        // The body the update check reads; this answer is enough for the Help menu check to ask
        // its "Update available" question.
        server.answer(requestIndex, "Latest_Version=2.4\n");
        // Waits up to 30 seconds; false means the reply was never destroyed in that time.
        const bool isHandled = QTest::qWaitFor([&isReplyHandled]() { return isReplyHandled; }, 30000);
        disconnect(connection);
        return isHandled;
    }

    // Ctrl+L is sent to the window. nothingLocksWithoutAKnownPassword sends it together with a
    // direct trigger of the lock action, to show that neither locks while that action is disabled.
    void _pressLockShortcut() { QTest::keyClick(_window(), Qt::Key_L, Qt::ControlModifier); }

    template <typename T> T *_onLockScreen(const QString &objectName) const
    {
        return _pointerRoad->find<T>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, objectName);
    }

    template <typename T> T *_onSettings(const QString &objectName) const { return _pointerRoad->find<T>(FormContentEditor::VIEW_ID_SETTINGS, objectName); }

    // Types the password over whatever the field holds and presses Return.
    void _typeUnlockingPassword(const QString &password)
    {
        // The field is looked up on the lock view, so a test that calls this while not locked
        // fails at the lookup.
        QLineEdit *pointerField = _onLockScreen<QLineEdit>("lineEditPassword");
        // Whatever an earlier attempt left in the field is selected, so the typed text replaces it
        // instead of being appended.
        pointerField->selectAll();
        QTest::keyClicks(pointerField, password);
        QTest::keyClick(pointerField, Qt::Key_Return);
    }

    // A click on the box itself: a wide check box does not toggle on its empty part.
    void _clickCheckBox(const QString &objectName)
    {
        QCheckBox *pointerCheckBox = _onSettings<QCheckBox>(objectName);
        // Clicks 8 pixels from the left edge, half way down, where the indicator box is.
        QTest::mouseClick(pointerCheckBox, Qt::LeftButton, Qt::NoModifier, QPoint(8, pointerCheckBox->height() / 2));
    }

    // Whether the window asked the platform to keep it out of screen captures, which follows the
    // IsApplicationScreenshotAllowed setting.
    bool _isCaptureExcluded() const { return WindowCaptureExclusion::isExclusionRequested(_window()->winId()); }

    void _deliverInput(InputKind kind)
    {
        // The input goes to the current table of the password tabs, where the user would be
        // working.
        QWidget *pointerTable = _pointerFixture->find<PasswordTabWidget>("tabWidget")->getCurrentTable();
        switch (kind)
        {
            case INPUT_KEY_PRESS:
                QTest::keyClick(pointerTable, Qt::Key_Down);
                break;
            case INPUT_MOUSE_MOVE:
                // Two moves to different points, so the second is a change of position even if the
                // cursor already stood at the first.
                QTest::mouseMove(pointerTable, QPoint(20, 20));
                QTest::mouseMove(pointerTable, QPoint(40, 30));
                break;
            case INPUT_WHEEL:
            {
                // One wheel notch downwards (an angle delta of -120), sent directly to the table
                // so that no real device is needed.
                QWheelEvent wheelEvent(QPointF(20, 20), pointerTable->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                       Qt::NoScrollPhase, false);
                QApplication::sendEvent(pointerTable, &wheelEvent);
                break;
            }
            case INPUT_HOVER:
            {
                // A hover move from (20, 20) to (30, 30).
                QHoverEvent hoverEvent(QEvent::HoverMove, QPointF(30, 30), QPointF(30, 30), QPointF(20, 20));
                QApplication::sendEvent(pointerTable, &hoverEvent);
                break;
            }
            case INPUT_FOCUS:
            {
                // Focus coming to the table is not a user action of its own.
                QFocusEvent focusEvent(QEvent::FocusIn, Qt::OtherFocusReason);
                QApplication::sendEvent(pointerTable, &focusEvent);
                break;
            }
        }
    }

private slots:
    void init()
    {
        // Each test gets a new vault, not started yet, and an empty temporary directory.
        _pointerVault = new SimulatedVault();
        _pointerDirectory = new QTemporaryDir();
        _recorder.openedUrls.clear();
    }

    void cleanup()
    {
        // A file answer preset by a test but never used must not answer a dialog in the next test.
        FileDialog::setNextAnswer(FileDialog::Answer());
        // The road driver is built on the fixture, so it is deleted first.
        delete _pointerRoad;
        _pointerRoad = nullptr;
        delete _pointerFixture;
        _pointerFixture = nullptr;
        delete _pointerVault;
        delete _pointerDirectory;
        // The store file is removed so that the next test cannot see keys written by this test's
        // window.
        QFile::remove(portableStorePath());
        // Deleting the window and the vault must have ended every transfer and released the
        // device.
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    // One row per input kind, with whether that kind must restart the inactivity count.
    void autoLockFallsAfterTheDelayWithoutInput_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<bool>("isActivity");
        QTest::newRow("key press") << int(INPUT_KEY_PRESS) << true;
        QTest::newRow("mouse move") << int(INPUT_MOUSE_MOVE) << true;
        QTest::newRow("wheel") << int(INPUT_WHEEL) << true;
        QTest::newRow("hover") << int(INPUT_HOVER) << false;
        QTest::newRow("focus") << int(INPUT_FOCUS) << false;
    }

    void autoLockFallsAfterTheDelayWithoutInput()
    {
        QFETCH(int, input);
        QFETCH(bool, isActivity);

        // A one-minute delay stored before the window starts; the timer is expected to tick every
        // second.
        _start({{"ApplicationAutoLockingDelayMinutes", 1}});
        QCOMPARE(FormContentEditorTestAccess::autoLockTimerInterval(*_window()), 1000);
        _openSample();
        _tick(59);
        QVERIFY(!_isLocked());

        // The input comes after 59 counted seconds. If it counts as activity, the count restarts
        // and the next tick makes it 1; if not, the next tick makes it 60 and the lock falls.
        _deliverInput(static_cast<InputKind>(input));
        _tick(1);
        QCOMPARE(_isLocked(), !isActivity);
        if (isActivity)
        {
            // The count started again at the input.
            _tick(58);
            QVERIFY(!_isLocked());
            _tick(1);
            QVERIFY(_isLocked());
        }

        QVERIFY(!_isMenuBarShown());
        // The lock action is disabled while the lock screen is shown.
        QVERIFY(!_pointerFixture->find<QAction>("actionLockApplication")->isEnabled());
        // Seconds under the lock screen do not count.
        _tick(300);
        QVERIFY(_isLocked());

        // Typing the password is input: a full delay must pass again.
        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QVERIFY(_pointerFixture->find<QAction>("actionLockApplication")->isEnabled());
        // The count restarted when the password was typed, so 59 ticks leave the data open and the
        // 60th locks.
        _tick(59);
        QVERIFY(!_isLocked());
        _tick(1);
        QVERIFY(_isLocked());
        _typeUnlockingPassword(PASSWORD);
    }

    // With no vault opened yet there is no password to unlock with, so neither the timer, nor the
    // shortcut, nor the action may show the lock screen.
    void nothingLocksWithoutAKnownPassword()
    {
        _start({{"ApplicationAutoLockingDelayMinutes", 1}});
        QAction *pointerLock = _pointerFixture->find<QAction>("actionLockApplication");
        // The lock action starts disabled.
        QVERIFY(!pointerLock->isEnabled());
        // 120 ticks are twice the stored delay of one minute.
        _tick(120);
        _pressLockShortcut();
        pointerLock->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);

        // A first opening with a wrong password makes no password known either.
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(_startVault(image, image));
        QVERIFY(_pointerRoad->openWithPassword("a typo"));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        // The refused opening did not enable the lock action.
        QVERIFY(!pointerLock->isEnabled());
        _tick(120);
        pointerLock->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    // The page the lock screen covers: the tabs, the record editor, or the question asked before a
    // record is removed.
    void lockScreenWantsTheExactPassword_data()
    {
        QTest::addColumn<int>("coveredViewId");
        QTest::newRow("password tabs") << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QTest::newRow("record editor") << int(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        QTest::newRow("message box") << int(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    }

    void lockScreenWantsTheExactPassword()
    {
        QFETCH(int, coveredViewId);

        _start();
        _openSample();
        // The first record of the current table is the one the remove question asks about, so its
        // name must appear in the box text.
        PasswordTable *pointerTable = _pointerFixture->find<PasswordTabWidget>("tabWidget")->getCurrentTable();
        const int recordsCount = pointerTable->passwords.size();
        const QString removedName = pointerTable->passwords.first().fields[PasswordTable::Password::FIELD_ID_NAME];
        pointerTable->setCurrentCell(0, 0);
        if (coveredViewId == FormContentEditor::VIEW_ID_PASSWORD_INFORMATION)
        {
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonNewPassword"), Qt::LeftButton);
            QTest::keyClicks(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditName"), "Half typed");
        }
        else if (coveredViewId == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonRemovePassword"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(static_cast<FormContentEditor::ViewId>(coveredViewId)));
        // Read here, before any lock, and only compared in the message-box row, to show that the
        // box came back unchanged.
        const QString boxText = _pointerRoad->messageBoxText();

        // Each refused unlock opens a modal box; the answerer presses Ok on it and counts it.
        ModalAnswerer answerer(QMessageBox::Ok);
        // Two locks in a row: the second checks that whatever the first unlock left (the typed
        // password, the Show state) is cleared.
        for (int lockIndex = 0; lockIndex < 2; lockIndex++)
        {
            _pressLockShortcut();
            QVERIFY(_isLocked());
            QVERIFY(!_isMenuBarShown());

            // Whatever was typed or shown at the last lock, the screen starts masked and empty.
            QLineEdit *pointerField = _onLockScreen<QLineEdit>("lineEditPassword");
            QPushButton *pointerUnlock = _onLockScreen<QPushButton>("pushButtonUnlock");
            QPushButton *pointerShow = _onLockScreen<QPushButton>("pushButtonShow");
            QVERIFY(pointerField->text().isEmpty());
            QCOMPARE(pointerField->echoMode(), QLineEdit::Password);
            QCOMPARE(pointerShow->text(), QString("Show"));
            QVERIFY(!pointerUnlock->isEnabled());
            QVERIFY(pointerUnlock->isDefault());
            QTRY_VERIFY(pointerField->hasFocus());
            // Return on an empty field does not unlock, and the Unlock button is disabled.
            QTest::keyClick(pointerField, Qt::Key_Return);
            QVERIFY(_isLocked());

            // Upper case, a trailing space, a leading space and an unrelated word: the check is
            // exact, with no trimming and no change of case.
            for (const QString &wrongPassword : {PASSWORD.toUpper(), PASSWORD + " ", " " + PASSWORD, QString("nope")})
            {
                const int answeredCount = answerer.answeredCount();
                pointerField->selectAll();
                QTest::keyClicks(pointerField, wrongPassword);
                QVERIFY(pointerUnlock->isEnabled());
                QTest::mouseClick(pointerUnlock, Qt::LeftButton);
                // Each refused attempt shows exactly one box.
                QCOMPARE(answerer.answeredCount(), answeredCount + 1);
                QCOMPARE(answerer.lastTitle(), WRONG_PASSWORD_TITLE);
                QCOMPARE(answerer.lastText(), WRONG_PASSWORD_TEXT);
                QCOMPARE(answerer.lastIcon(), QMessageBox::Critical);
                QVERIFY(_isLocked());
                // The attempt stays, selected, so that typing replaces it.
                QCOMPARE(pointerField->text(), wrongPassword);
                QCOMPARE(pointerField->selectedText(), wrongPassword);
                // The offscreen platform does not give the window back its activation
                // when the box closes, as a desktop does.
                QVERIFY(_pointerFixture->showAndActivate());
                QTRY_VERIFY(pointerField->hasFocus());
            }

            // Show reveals the text and relabels the button; the next lock must start masked
            // again, which the second pass checks.
            QTest::mouseClick(pointerShow, Qt::LeftButton);
            QCOMPARE(pointerField->echoMode(), QLineEdit::Normal);
            QCOMPARE(pointerShow->text(), QString("Hide"));
            _typeUnlockingPassword(PASSWORD);
            QCOMPARE(int(_pointerFixture->currentViewId()), coveredViewId);
            // The menu bar comes back only with the password tabs; the record editor and the
            // message box keep it hidden.
            QCOMPARE(_isMenuBarShown(), coveredViewId == FormContentEditor::VIEW_ID_CONTENT_EDITOR);
            QVERIFY(pointerField->text().isEmpty());
        }

        // The covered page came back as it was.
        if (coveredViewId == FormContentEditor::VIEW_ID_PASSWORD_INFORMATION)
        {
            // The text half typed in the editor before the locks is still there.
            QCOMPARE(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditName")->text(), QString("Half typed"));
            QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonCancel"), Qt::LeftButton);
        }
        else if (coveredViewId == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)
        {
            QCOMPARE(_pointerRoad->messageBoxText(), boxText);
            QVERIFY(boxText.contains(removedName));
            // Yes on the remove question, kept through the locks, still removes the record it was
            // about.
            _pointerRoad->pressMessageBoxButton("pushButtonYes");
            QCOMPARE(pointerTable->passwords.size(), recordsCount - 1);
        }
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    // A save whose write, read-back and result box all happen under the lock screen.
    void transferEndingUnderTheLockKeepsIt()
    {
        _start();
        _openSample();
        // A new tab is added through the line input dialog so that there are unsaved data to
        // write.
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonNewTab"), Qt::LeftButton);
        QTest::keyClicks(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "lineEdit"), "Extra");
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonOk"), Qt::LeftButton);
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());

        // Save, then Yes on the confirmation box, starts the write; the write view is current
        // before the lock falls.
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_WRITE_DEVICE);
        // The auto-lock falls while the vault is written.
        _tick(600);
        QVERIFY(_isLocked());

        // The selected device goes back to null once the transfer ends; the short wait then lets
        // queued events run, and the lock must still be there.
        QVERIFY(DeviceRoadDriver::waitUntil([]() { return Device::getSelectedDevice() == nullptr; }));
        QTest::qWait(50);
        QVERIFY(_isLocked());
        QVERIFY(!_isMenuBarShown());
        // The write completed under the lock screen: the data are no longer marked unsaved.
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());

        _typeUnlockingPassword(PASSWORD);
        // The write's result box waited under the lock screen and shows only after the unlock.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);

        // The vault is stopped so that its main memory can be read back and decrypted.
        _pointerVault->stop();
        QList<VaultTab> savedTabs;
        QVERIFY(VaultContent::readEncryptedImage(_pointerVault->memory(0), PASSWORD, savedTabs));
        // The saved image holds what the window shows, the added tab included.
        QCOMPARE(savedTabs, _pointerRoad->shownTabs());
    }

    void openingUnderTheLockKeepsIt_data()
    {
        QTest::addColumn<QByteArray>("mainMemory");
        QTest::addColumn<QByteArray>("backupMemory");
        QTest::addColumn<QString>("typedPassword");
        // The password that the data on screen after the opening have.
        QTest::addColumn<QString>("unlockingPassword");
        // The box that the opening leaves under the lock screen, if any.
        QTest::addColumn<QString>("resultBoxText");

        // Both memories of each row get the same image, so the opening asks no memory question.
        const QByteArray other = VaultContent::encryptedImage(otherTabs(), OTHER_PASSWORD);
        const QByteArray sample = VaultContent::encryptedImage(VaultContent::sampleTabs(), OTHER_PASSWORD);
        // The second vault opens with OTHER_PASSWORD; its tabs then replace the sample on screen,
        // and only OTHER_PASSWORD unlocks.
        QTest::newRow("another vault") << other << other << OTHER_PASSWORD << OTHER_PASSWORD << QString();
        // A typo fails to decrypt; the sample data stay on screen, PASSWORD still unlocks, and the
        // failure box waits under the lock screen.
        QTest::newRow("wrong password") << other << other << "a typo" << PASSWORD << "Failed to decrypt data. Make sure you provided the correct password.";
    }

    void openingUnderTheLockKeepsIt()
    {
        QFETCH(QByteArray, mainMemory);
        QFETCH(QByteArray, backupMemory);
        QFETCH(QString, typedPassword);
        QFETCH(QString, unlockingPassword);
        QFETCH(QString, resultBoxText);

        _start();
        _openSample();
        QVERIFY(_startVault(mainMemory, backupMemory));
        // Yes answers any question the opening might ask; answeredCount stays 0 because nothing
        // modal may open above the lock.
        ModalAnswerer answerer(QMessageBox::Yes);
        QVERIFY(_pointerRoad->openWithPassword(typedPassword));
        // The lock falls while the read view is current, before the opening ends.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_READ_DEVICE);
        _pressLockShortcut();
        QVERIFY(_isLocked());

        QVERIFY(DeviceRoadDriver::waitUntil([]() { return Device::getSelectedDevice() == nullptr; }));
        QTest::qWait(50);
        QVERIFY(_isLocked());
        QVERIFY(!_isMenuBarShown());
        QCOMPARE(answerer.answeredCount(), 0);

        // Only the password of what the lock screen now covers unlocks.
        answerer.setAnswer(QMessageBox::Ok);
        // The password of the other data: it must be refused in both rows.
        const QString refusedPassword = unlockingPassword == PASSWORD ? OTHER_PASSWORD : PASSWORD;
        _typeUnlockingPassword(refusedPassword);
        QCOMPARE(answerer.lastTitle(), WRONG_PASSWORD_TITLE);
        QVERIFY(_isLocked());
        // The offscreen platform leaves the window inactive after a modal box.
        QVERIFY(_pointerFixture->showAndActivate());
        _typeUnlockingPassword(unlockingPassword);

        if (!resultBoxText.isEmpty())
        {
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
            QCOMPARE(_pointerRoad->messageBoxText(), resultBoxText);
            _pointerRoad->pressMessageBoxButton("pushButtonOk");
        }
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QVERIFY(_isMenuBarShown());
        // The tabs shown depend on which data the unlocking password belongs to.
        QCOMPARE(_pointerRoad->shownTabs(), unlockingPassword == OTHER_PASSWORD ? otherTabs() : VaultContent::sampleTabs());
        // The lock is still there for the data on screen.
        _pressLockShortcut();
        QVERIFY(_isLocked());
        _typeUnlockingPassword(unlockingPassword);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    // A view that replaces or takes off pages (a wizard page, the end of loading) while
    // the lock screen covers them.
    void pageChangesUnderTheLockKeepIt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("showView of page 0") << "show";
        QTest::newRow("popViews down to page 0") << "pop to page 0";
        QTest::newRow("popViews of one page") << "pop one page";
    }

    void pageChangesUnderTheLockKeepIt()
    {
        QFETCH(QString, change);

        _start();
        _openSample();
        // The settings view is pushed on top of the password tabs, so there is a page to replace
        // or pop.
        _pointerFixture->find<QAction>("actionSettings")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_SETTINGS);
        _pressLockShortcut();
        QVERIFY(_isLocked());

        // The row names tell the calls apart: popViews with a view id pops down to that page, and
        // with VIEW_IDS_COUNT it pops one page.
        if (change == "show")
            _window()->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        else if (change == "pop to page 0")
            _window()->popViews(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        else
            _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        // None of these changes takes the lock screen off or shows the menu bar.
        QVERIFY(_isLocked());
        QVERIFY(!_isMenuBarShown());
        // Nothing is left below the covered page to take the lock screen off.
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        _window()->popViews(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QVERIFY(_isLocked());

        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QVERIFY(_isMenuBarShown());
        // Popping one page after the unlock leaves the password tabs, the base page.
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    void wrongPasswordOnASecondOpenKeepsTheLock()
    {
        _start({{"ApplicationAutoLockingDelayMinutes", 1}});
        _openSample();
        // A second opening with a typo: the failure box is answered, and the sample data and their
        // password stay.
        QVERIFY(_pointerRoad->openWithPassword("a typo"));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        QVERIFY(_pointerFixture->find<QAction>("actionLockApplication")->isEnabled());

        _pressLockShortcut();
        QVERIFY(_isLocked());
        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // The stored one-minute delay still applies after the refused opening.
        _tick(60);
        QVERIFY(_isLocked());
        _typeUnlockingPassword(PASSWORD);
    }

    // How a stored delay becomes the second at which the lock falls: 0, -5 and text become 1
    // minute (60 s), 5000 is held to 1440 minutes (86 400 s), and 10 stays 600 s.
    void storedDelayIsAppliedWithinItsRange_data()
    {
        QTest::addColumn<QVariant>("storedDelay");
        QTest::addColumn<int>("lockingSecond");
        QTest::newRow("0") << QVariant(0) << 60;
        QTest::newRow("-5") << QVariant(-5) << 60;
        QTest::newRow("abc") << QVariant("abc") << 60;
        QTest::newRow("5000") << QVariant(5000) << 1440 * 60;
        QTest::newRow("10") << QVariant(10) << 600;
    }

    void storedDelayIsAppliedWithinItsRange()
    {
        QFETCH(QVariant, storedDelay);
        QFETCH(int, lockingSecond);

        _start({{"ApplicationAutoLockingDelayMinutes", storedDelay}});
        _openSample();
        // One tick before the expected second the data are still open, and the next tick locks.
        _tick(lockingSecond - 1);
        QVERIFY(!_isLocked());
        _tick(1);
        QVERIFY(_isLocked());
        _typeUnlockingPassword(PASSWORD);
        // Unlocking does not lock again at the next tick.
        _tick(1);
        QVERIFY(!_isLocked());
    }

    // What the settings view shows for given stored values: whether auto-locking is on, the delay
    // held to its range, and whether screenshots are allowed.
    void settingsViewShowsTheStoreAndCancelWritesNothing_data()
    {
        QTest::addColumn<QVariantMap>("storedValues");
        QTest::addColumn<bool>("isAutoLockingShown");
        QTest::addColumn<int>("shownDelay");
        QTest::addColumn<bool>("isScreenshotAllowedShown");

        // Nothing stored: auto-locking on, ten minutes, screenshots not allowed.
        QTest::newRow("defaults") << QVariantMap() << true << 10 << false;
        QTest::newRow("auto-lock off, screenshots allowed")
            << QVariantMap{{"IsApplicationAutoLockingEnabled", false}, {"ApplicationAutoLockingDelayMinutes", 3}, {"IsApplicationScreenshotAllowed", true}}
            << false << 3 << true;
        // 0, 5000 and text show as 1, 1440 and 1, the same range the lock itself applies.
        QTest::newRow("delay 0") << QVariantMap{{"ApplicationAutoLockingDelayMinutes", 0}} << true << 1 << false;
        QTest::newRow("delay 5000") << QVariantMap{{"ApplicationAutoLockingDelayMinutes", 5000}} << true << 1440 << false;
        QTest::newRow("delay abc") << QVariantMap{{"ApplicationAutoLockingDelayMinutes", "abc"}} << true << 1 << false;
    }

    void settingsViewShowsTheStoreAndCancelWritesNothing()
    {
        QFETCH(QVariantMap, storedValues);
        QFETCH(bool, isAutoLockingShown);
        QFETCH(int, shownDelay);
        QFETCH(bool, isScreenshotAllowedShown);

        _start(storedValues);
        // The timer ticks every 1000 ms when auto-locking is on, and its interval is 0 when it is
        // off.
        QCOMPARE(FormContentEditorTestAccess::autoLockTimerInterval(*_window()), isAutoLockingShown ? 1000 : 0);
        QCOMPARE(_isCaptureExcluded(), !isScreenshotAllowedShown);
        // The raw stored value (text or out of range) before the view is opened, so that Cancel
        // can be shown not to rewrite it.
        const QVariant storedDelay = storedValue("ApplicationAutoLockingDelayMinutes");
        const QVariantMap storedBeforeCancel = allStoredValues();

        QAction *pointerSettings = _pointerFixture->find<QAction>("actionSettings");
        pointerSettings->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_SETTINGS);
        QVERIFY(!_isMenuBarShown());
        // Unchecked because _start stores the version check as off.
        QVERIFY(!_onSettings<QCheckBox>("checkBoxNewApplicationVersionCheck")->isChecked());
        QCOMPARE(_onSettings<QCheckBox>("checkBoxApplicationAutoLocking")->isChecked(), isAutoLockingShown);
        QCOMPARE(_onSettings<QWidget>("widgetApplicationAutoLockingDelay")->isEnabled(), isAutoLockingShown);
        QCOMPARE(_onSettings<QSpinBox>("spinBoxApplicationAutoLocking")->value(), shownDelay);
        QCOMPARE(_onSettings<QCheckBox>("checkBoxAllowScreenshot")->isChecked(), isScreenshotAllowedShown);
        // Cancel, not Save, takes the focus when the view opens.
        QTRY_VERIFY(_onSettings<QPushButton>("pushButtonCancel")->hasFocus());

        // Changes abandoned with Cancel are neither written nor applied, and are gone at the next entry.
        _clickCheckBox("checkBoxApplicationAutoLocking");
        QCOMPARE(_onSettings<QWidget>("widgetApplicationAutoLockingDelay")->isEnabled(), !isAutoLockingShown);
        _clickCheckBox("checkBoxAllowScreenshot");
        _onSettings<QSpinBox>("spinBoxApplicationAutoLocking")->setValue(42);
        QTest::mouseClick(_onSettings<QPushButton>("pushButtonCancel"), Qt::LeftButton);
        // No vault was opened, so Cancel goes back to the start menu.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QCOMPARE(storedValue("ApplicationAutoLockingDelayMinutes"), storedDelay);
        QCOMPARE(storedValue("IsApplicationAutoLockingEnabled").toBool(), isAutoLockingShown);
        // The whole store is unchanged, not just the keys edited above.
        QCOMPARE(allStoredValues(), storedBeforeCancel);
        // Cancel applied nothing either: the timer and the capture exclusion are as before.
        QCOMPARE(FormContentEditorTestAccess::autoLockTimerInterval(*_window()), isAutoLockingShown ? 1000 : 0);
        QCOMPARE(_isCaptureExcluded(), !isScreenshotAllowedShown);

        pointerSettings->trigger();
        // The next entry reads the store again and shows none of the cancelled changes.
        QCOMPARE(_onSettings<QCheckBox>("checkBoxApplicationAutoLocking")->isChecked(), isAutoLockingShown);
        QCOMPARE(_onSettings<QSpinBox>("spinBoxApplicationAutoLocking")->value(), shownDelay);

        // Save writes the delay as shown, within its range.
        QTest::mouseClick(_onSettings<QPushButton>("pushButtonSave"), Qt::LeftButton);
        // Save writes the delay as shown: a stored 0, 5000 or text becomes 1, 1440 or 1.
        QCOMPARE(storedValue("ApplicationAutoLockingDelayMinutes").toInt(), shownDelay);
    }

    void savedSettingsAreWrittenAndApplied()
    {
        _start();
        // With screenshots not allowed by default, the window asks to be excluded from captures
        // from the start.
        QVERIFY(_isCaptureExcluded());
        _openSample();

        QAction *pointerSettings = _pointerFixture->find<QAction>("actionSettings");
        pointerSettings->trigger();
        // Auto-locking off greys out the delay widget; the delay can still be set and is saved.
        _clickCheckBox("checkBoxApplicationAutoLocking");
        QVERIFY(!_onSettings<QWidget>("widgetApplicationAutoLockingDelay")->isEnabled());
        _onSettings<QSpinBox>("spinBoxApplicationAutoLocking")->setValue(7);
        _clickCheckBox("checkBoxAllowScreenshot");
        _clickCheckBox("checkBoxNewApplicationVersionCheck");
        QTest::mouseClick(_onSettings<QPushButton>("pushButtonSave"), Qt::LeftButton);

        // Save goes back to the page under the settings view, here the password tabs.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(storedValue("IsApplicationAutoLockingEnabled").toBool(), false);
        // The delay is kept while auto-locking is off.
        QCOMPARE(storedValue("ApplicationAutoLockingDelayMinutes").toInt(), 7);
        QCOMPARE(storedValue("IsApplicationScreenshotAllowed").toBool(), true);
        QCOMPARE(storedValue("IsNewApplicationVersionCheckEnabled").toBool(), true);
        QCOMPARE(FormContentEditorTestAccess::autoLockTimerInterval(*_window()), 0);
        QVERIFY(!_isCaptureExcluded());
        // An hour of ticks does not lock while auto-locking is off.
        _tick(3600);
        QVERIFY(!_isLocked());
        // The File menu still locks with auto-locking off.
        _pressLockShortcut();
        QVERIFY(_isLocked());
        _typeUnlockingPassword(PASSWORD);

        pointerSettings->trigger();
        QCOMPARE(_onSettings<QSpinBox>("spinBoxApplicationAutoLocking")->value(), 7);
        _clickCheckBox("checkBoxApplicationAutoLocking");
        _clickCheckBox("checkBoxAllowScreenshot");
        QTest::mouseClick(_onSettings<QPushButton>("pushButtonSave"), Qt::LeftButton);
        // Turned on again, the timer ticks every second and the saved delay of seven minutes
        // applies.
        QCOMPARE(FormContentEditorTestAccess::autoLockTimerInterval(*_window()), 1000);
        QVERIFY(_isCaptureExcluded());
        QCOMPARE(storedValue("IsApplicationAutoLockingEnabled").toBool(), true);
        QCOMPARE(storedValue("IsApplicationScreenshotAllowed").toBool(), false);
        // 7 × 60 − 1 = 419 ticks leave the data open; the 420th locks.
        _tick(7 * 60 - 1);
        QVERIFY(!_isLocked());
        _tick(1);
        QVERIFY(_isLocked());
        _typeUnlockingPassword(PASSWORD);
    }
    // A popup menu open when the lock falls is closed; its entries, and every other
    // entry of the menus and the tables, act no more until the lock is lifted.
    void lockClosesPopupMenusAndStopsTheirActions_data()
    {
        // The table's context menu, the File menu of the menu bar, and the menu of the save
        // button.
        QTest::addColumn<QString>("popup");
        QTest::newRow("table context menu") << "context menu";
        QTest::newRow("File menu") << "File menu";
        QTest::newRow("save button menu") << "save menu";
    }

    void lockClosesPopupMenusAndStopsTheirActions()
    {
        QFETCH(QString, popup);

        _start();
        _openSample();
        // A new tab makes the data unsaved, so that Save and the quit question have something to
        // act on.
        _addTab("Extra");
        const QList<VaultTab> shownTabs = _pointerRoad->shownTabs();
        PasswordTable *pointerTable = _pointerFixture->find<PasswordTabWidget>("tabWidget")->getTable(0);
        _pointerFixture->find<PasswordTabWidget>("tabWidget")->setCurrentIndex(0);
        // The current cell is a password, so a copy entry that acted would put that password on
        // the clipboard.
        pointerTable->setCurrentCell(0, PasswordTable::Password::FIELD_ID_PASSWORD);
        QGuiApplication::clipboard()->clear();
        // An export that ran would write here without a dialog.
        const QString exportPath = _pointerDirectory->filePath("export.csv");
        // A preset answer lets an export run without any dialog, so a written file would prove it
        // acted.
        FileDialog::setNextAnswer(exportPath);
        // The vault's commands before the lock; any entry that reached the vault would add to
        // them.
        const QStringList vaultCommands = _pointerVault->commandLog();
        ModalAnswerer answerer(QMessageBox::No);

        bool isPopupLeftOpen = false;
        bool isCallbackRun = false;
        // These menus run their own event loop until they close, so the test's code waits; this
        // timer, polled every 10 ms inside that loop, finds the open popup and does the work.
        QTimer popupTimer;
        connect(&popupTimer, &QTimer::timeout, this,
                [&]()
                {
                    QWidget *pointerPopup = QApplication::activePopupWidget();
                    if (pointerPopup == nullptr || !pointerPopup->isVisible())
                        return;
                    popupTimer.stop();
                    // The entries are taken before the lock, which may close and change the menu.
                    const QList<QAction *> actions = pointerPopup->actions();
                    _tick(600);
                    isPopupLeftOpen = QApplication::activePopupWidget() != nullptr;
                    // What a click on each entry does, whether or not its menu is still open.
                    for (QAction *pointerAction : actions)
                        pointerAction->trigger();
                    // A popup still open is closed so that its event loop ends and the test can go
                    // on.
                    if (QApplication::activePopupWidget() != nullptr)
                        QApplication::activePopupWidget()->close();
                    isCallbackRun = true;
                });
        popupTimer.start(10);

        // A context menu and a button's menu run their own event loop until they close.
        if (popup == "context menu")
        {
            // The context menu is asked for at the centre of the current cell, on the table's
            // viewport as a right click would.
            const QPoint position = pointerTable->visualItemRect(pointerTable->currentItem()).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, position, pointerTable->viewport()->mapToGlobal(position));
            QApplication::sendEvent(pointerTable->viewport(), &event);
        }
        else if (popup == "File menu")
        {
            QMenuBar *pointerMenuBar = _pointerFixture->find<QMenuBar>("menubar");
            // A click on the File title of the menu bar opens that menu.
            QTest::mouseClick(pointerMenuBar, Qt::LeftButton, Qt::NoModifier,
                              pointerMenuBar->actionGeometry(_pointerFixture->find<QMenu>("menuFile")->menuAction()).center());
        }
        else
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonWriteDevice"), Qt::LeftButton);
        // The popup is opened above; this waits until the timer's work has run.
        QTRY_VERIFY(isCallbackRun);

        QVERIFY(!isPopupLeftOpen);
        _verifyLockScreenAlone();
        QTest::qWait(50);
        QVERIFY(_isLocked());
        // No entry acted under the lock: no copy, no export file, no vault command, no device
        // selected, no question asked.
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(!QFile::exists(exportPath));
        QCOMPARE(_pointerVault->commandLog(), vaultCommands);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QCOMPARE(answerer.answeredCount(), 0);

        // Nothing was pushed under the lock screen either; the entries act again once unlocked.
        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QTest::qWait(50);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), shownTabs);
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
        // The table's first entry copies the current cell: once unlocked it works again and copies
        // the first record's password.
        pointerTable->actions().at(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), VaultContent::sampleTabs().at(0).records.at(0).at(PasswordTable::Password::FIELD_ID_PASSWORD));
        QVERIFY(_pointerFixture->find<QAction>("actionLockApplication")->isEnabled());
        QVERIFY(_pointerRoad->saveEntry()->isEnabled());
        // The password is not left on the clipboard for the next test.
        QGuiApplication::clipboard()->clear();
    }

    // Assistive technology sees the lock screen alone: nothing under it can be read or
    // pressed, whether reached by walking the tree or by an interface learnt before the
    // lock; after unlocking everything is as it was, disabled controls included.
    void lockKeepsTheCoveredWindowFromAssistiveTechnology_data()
    {
        // The covered page: the tabs, the record editor opened with Edit, or the question asked
        // before a tab is removed.
        QTest::addColumn<int>("coveredViewId");
        QTest::newRow("password tabs") << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QTest::newRow("record editor") << int(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        QTest::newRow("remove-tab question") << int(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    }

    void lockKeepsTheCoveredWindowFromAssistiveTechnology()
    {
        QFETCH(int, coveredViewId);

        // Accessibility is turned on so that interfaces are made for the window; it is turned off
        // again at the end.
        QAccessible::setActive(true);
        _start();
        _openSample();
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        pointerTabWidget->setCurrentIndex(0);
        pointerTabWidget->getTable(0)->setCurrentCell(0, PasswordTable::Password::FIELD_ID_PASSWORD);
        if (coveredViewId == FormContentEditor::VIEW_ID_PASSWORD_INFORMATION)
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonEditPassword"), Qt::LeftButton);
        else if (coveredViewId == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonRemoveTab"), Qt::LeftButton);
        QTRY_COMPARE(int(_pointerFixture->currentViewId()), coveredViewId);

        QAccessibleInterface *pointerWindowInterface = QAccessible::queryAccessibleInterface(_window());
        QStringList texts;
        QSet<QAccessible::Id> idsLearntBeforeLock;
        // Before the lock the tree holds secrets, which shows that the reading can find them at
        // all.
        readAccessibleTree(pointerWindowInterface, texts, idsLearntBeforeLock);
        QVERIFY(isAnySecretIn(texts));

        const QWidget *pointerLockPage = _pointerRoad->page(FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
        // The enabled state of every widget outside the lock page, held through QPointer so that a
        // widget deleted later reads as null.
        QList<QPair<QPointer<QWidget>, bool>> enabledStatesBeforeLock;
        for (QWidget *pointerWidget : _window()->findChildren<QWidget *>())
        {
            if (!pointerLockPage->isAncestorOf(pointerWidget))
                enabledStatesBeforeLock.append({pointerWidget, pointerWidget->isEnabled()});
        }
        // At least one widget is disabled before the lock, so the restoring of disabled controls
        // is actually checked.
        QVERIFY(std::any_of(enabledStatesBeforeLock.cbegin(), enabledStatesBeforeLock.cend(), [](const auto &state) { return !state.second; }));
        const QList<VaultTab> shownTabs = _pointerRoad->shownTabs();
        QGuiApplication::clipboard()->clear();

        _pressLockShortcut();
        QVERIFY(_isLocked());
        texts.clear();
        QSet<QAccessible::Id> idsUnderLock;
        // The same root interface, learnt before the lock, now reads the lock screen without
        // secrets; its Unlock button is there.
        readAccessibleTree(pointerWindowInterface, texts, idsUnderLock);
        QVERIFY(!isAnySecretIn(texts));
        QVERIFY(texts.contains("Unlock"));
        // Each interface learnt before the lock, read again by its id, gives no secret either.
        for (QAccessible::Id id : qAsConst(idsLearntBeforeLock))
        {
            texts.clear();
            readAccessibleTree(QAccessible::accessibleInterface(id), texts, idsUnderLock);
            QVERIFY(!isAnySecretIn(texts));
        }

        // Edit, then the editor's Show and Copy; Remove, then the Yes of its question.
        pressThroughAccessibility(_pointerFixture->find<QPushButton>("pushButtonEditPassword"));
        pressThroughAccessibility(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonShowPassword"));
        pressThroughAccessibility(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonCopyPassword"));
        pressThroughAccessibility(_pointerFixture->find<QPushButton>("pushButtonRemoveTab"));
        // Lets queued work run, so that a press acting later would show in the checks below.
        QVERIFY(passScheduledWork());
        pressThroughAccessibility(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonYes"));
        QVERIFY(passScheduledWork());
        // Nothing pressed acted: the clipboard is empty, the password stays masked and the data
        // are unchanged.
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(_pointerRoad->shownTabs(), shownTabs);
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());
        _verifyLockScreenAlone();

        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(int(_pointerFixture->currentViewId()), coveredViewId);
        QCOMPARE(_pointerRoad->shownTabs(), shownTabs);
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());
        // Widgets made since (a table built at its first display, the password cells that
        // the lock took out) have no earlier state.
        for (const auto &state : qAsConst(enabledStatesBeforeLock))
        {
            if (state.first != nullptr)
                QCOMPARE(state.first->isEnabled(), state.second);
        }
        texts.clear();
        QSet<QAccessible::Id> idsAfterUnlock;
        readAccessibleTree(pointerWindowInterface, texts, idsAfterUnlock);
        // After the unlock the same tree reads the secrets again.
        QVERIFY(isAnySecretIn(texts));
        QAccessible::setActive(false);
    }

    // On this platform Qt makes no interface of its own (accessibility stays off): the
    // ids counted are only those of the interfaces asked for. tests/accessibility counts
    // them where Qt makes them at every event too; here the lock's round trip is checked.
    void lockLeavesNoRecordBehindAnyAccessibleId_data()
    {
        // Whether a vault read ends while the lock screen is shown, or the lock simply falls over
        // every tab.
        QTest::addColumn<bool>("isReadEndingUnderLock");
        QTest::newRow("plain lock, every tab shown") << false;
        QTest::newRow("read ending under the lock") << true;
    }

    void lockLeavesNoRecordBehindAnyAccessibleId()
    {
        QFETCH(bool, isReadEndingUnderLock);

        QAccessible::setActive(true);
        _start();
        // The scan drives the opening, the lock and the reading of interfaces itself.
        LockedRecordScan(*_pointerFixture, *_pointerRoad, *_pointerVault, PASSWORD).run(isReadEndingUnderLock);
        QAccessible::setActive(false);
    }

    // Whatever the program put on the clipboard is gone once locked, counted copy or not
    // (the editor's copy counts only when it closes); another program's copy made since
    // stays, through the lock, the Clear button, its shortcut and the exit.
    void lockEmptiesOnlyTheProgramsClipboard_data()
    {
        // Where the program copies the password from, and whether another program then copies over
        // it.
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("isCopiedOverByAnotherProgram");
        QTest::newRow("table cell") << "table" << false;
        QTest::newRow("record editor, still open") << "editor" << false;
        QTest::newRow("table cell, then another program") << "table" << true;
        QTest::newRow("record editor, then another program") << "editor" << true;
    }

    void lockEmptiesOnlyTheProgramsClipboard()
    {
        QFETCH(QString, copy);
        QFETCH(bool, isCopiedOverByAnotherProgram);

        _start();
        _openSample();
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        pointerTabWidget->setCurrentIndex(0);
        pointerTabWidget->getTable(0)->setCurrentCell(0, PasswordTable::Password::FIELD_ID_PASSWORD);
        const QString password = VaultContent::sampleTabs().at(0).records.at(0).at(PasswordTable::Password::FIELD_ID_PASSWORD);
        // The table's first entry copies the current cell; the editor row copies with the editor's
        // button and leaves the editor open.
        if (copy == "table")
            pointerTabWidget->getTable(0)->actions().at(0)->trigger();
        else
        {
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonEditPassword"), Qt::LeftButton);
            _click(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonCopyPassword");
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), password);
        // The offscreen platform has one clipboard per process: the other program's copy
        // is made here.
        const QString otherCopy = QStringLiteral("copied in another program");
        // The other program's copy replaces the program's own on the clipboard.
        if (isCopiedOverByAnotherProgram)
            QGuiApplication::clipboard()->setText(otherCopy);

        _pressLockShortcut();
        QVERIFY(_isLocked());
        // The lock empties the clipboard only while it holds the program's copy.
        QCOMPARE(QGuiApplication::clipboard()->text(), isCopiedOverByAnotherProgram ? otherCopy : QString());
        _typeUnlockingPassword(PASSWORD);
        // The editor is still open after the unlock and is left with Cancel.
        if (copy == "editor")
            _click(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonCancel");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        if (!isCopiedOverByAnotherProgram)
            return;

        // Copied again by the program, then over by another one: none of the clearings
        // takes the other program's copy.
        pointerTabWidget->getTable(0)->actions().at(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), password);
        QGuiApplication::clipboard()->setText(otherCopy);
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonClearClipboard"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), otherCopy);
        pointerTabWidget->getTable(0)->actions().at(0)->trigger();
        QGuiApplication::clipboard()->setText(otherCopy);
        QTest::keyClick(_window(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), otherCopy);
        pointerTabWidget->getTable(0)->actions().at(0)->trigger();
        QGuiApplication::clipboard()->setText(otherCopy);
        // The window is deleted as at the exit; the pointers are set to null so that cleanup
        // deletes nothing twice.
        delete _pointerRoad;
        _pointerRoad = nullptr;
        delete _pointerFixture;
        _pointerFixture = nullptr;
        QCOMPARE(QGuiApplication::clipboard()->text(), otherCopy);
        // The clipboard is left empty for the next test.
        QGuiApplication::clipboard()->clear();
    }

    // Questions about a vault, open when the lock falls: declined, and the vault untouched.
    void lockDeclinesTheOpenDeviceQuestion_data()
    {
        // The question asked when a vault's two memories differ, and the confirmation asked before
        // copying onto a target vault.
        QTest::addColumn<QString>("question");
        QTest::newRow("main or backup memory") << "memory choice";
        QTest::newRow("copy target confirmation") << "copy confirmation";
    }

    void lockDeclinesTheOpenDeviceQuestion()
    {
        QFETCH(QString, question);

        _start();
        _openSample();
        ModalAnswerer answerer(QMessageBox::No);
        bool isModalLeftOpen = false;
        // A second simulated vault, with its own serial number, used only as the copy target.
        SimulatedVault target("VOLDX-TGT00002");
        if (question == "memory choice")
        {
            // The main memory holds the other vault and the backup the sample, both under
            // OTHER_PASSWORD; opening with it leads to the memory question.
            QVERIFY(_startVault(VaultContent::encryptedImage(otherTabs(), OTHER_PASSWORD),
                                VaultContent::encryptedImage(VaultContent::sampleTabs(), OTHER_PASSWORD)));
            _lockInsideNextModal(answerer, isModalLeftOpen, pressing(QMessageBox::Yes));
            QVERIFY(_pointerRoad->openWithPassword(OTHER_PASSWORD));
        }
        else
        {
            // The shown vault is the source; the target is plugged in after the source is read.
            _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
            _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext");
            QTest::keyClicks(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "lineEditPassword"), PASSWORD);
            _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext");
            QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3));
            // The source is unplugged only after it was read, then the target is plugged in.
            _pointerVault->stop();
            QVERIFY(target.start({"--name", "Target vault"}));
            _lockInsideNextModal(answerer, isModalLeftOpen, pressing(QMessageBox::Yes));
            _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext");
        }
        // The declined memory choice is asked again after the unlock: the vault stays open until then.
        QVERIFY(DeviceRoadDriver::waitUntil(
            [&]() { return answerer.answeredCount() == 1 && (question == "memory choice" || Device::getSelectedDevice() == nullptr); }));
        QCOMPARE(answerer.lastTitle(), QString(question == "memory choice" ? "Warning" : "Confirmation"));
        QVERIFY(!isModalLeftOpen);
        QTest::qWait(50);
        _verifyLockScreenAlone();

        SimulatedVault &askingVault = question == "memory choice" ? *_pointerVault : target;
        // The declined question wrote nothing to the vault that asked it.
        QVERIFY(askingVault.requests("write-block").isEmpty());
        _typeUnlockingPassword(PASSWORD);
        if (question == "memory choice")
        {
            // Answered No now: the backup memory is shown.
            QCOMPARE(answerer.answeredCount(), 2);
            QCOMPARE(answerer.lastTitle(), QString("Warning"));
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
            QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
            QVERIFY(Device::getSelectedDevice() == nullptr);
        }
        else
        {
            // The copy wizard stays on its last page and asks nothing more.
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
            QCOMPARE(answerer.answeredCount(), 1);
        }
    }

    // The CSV file dialogs and the overwrite question, open when the lock falls: declined,
    // no file written or read.
    void lockDeclinesTheOpenCsvDialog_data()
    {
        // The save dialog of an export, the question about overwriting an existing file, and the
        // open dialog of an import.
        QTest::addColumn<QString>("dialog");
        QTest::newRow("export file dialog") << "export";
        QTest::newRow("overwrite question") << "overwrite";
        QTest::newRow("import file dialog") << "import";
    }

    void lockDeclinesTheOpenCsvDialog()
    {
        QFETCH(QString, dialog);

        _start();
        _openSample();
        const QString path = _pointerDirectory->filePath("backup.csv");
        // An earlier file with one known line, which an overwrite or a read would change or use.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("\"Kept\",\"\",\"\",\"\",\"\"\n");
        earlier.close();
        ModalAnswerer answerer(QMessageBox::No);
        bool isModalLeftOpen = false;

        if (dialog == "export")
        {
            // If the save dialog survives the lock, it is answered with a new file name, and a
            // file would appear.
            _lockInsideNextModal(answerer, isModalLeftOpen, choosingFile(_pointerDirectory->filePath("new.csv")));
            _pointerFixture->find<QAction>("actionExportCSV")->trigger();
        }
        else if (dialog == "overwrite")
        {
            // The dialog's answer lacks the extension: the window asks about the completed name.
            FileDialog::setNextAnswer(_pointerDirectory->filePath("backup"));
            _lockInsideNextModal(answerer, isModalLeftOpen, pressing(QMessageBox::Yes));
            _pointerFixture->find<QAction>("actionExportCSV")->trigger();
        }
        else
        {
            // The import view is opened before the next modal is armed, so that the armed dialog
            // is the file chooser and not anything before it.
            _pointerFixture->find<QAction>("actionImportCSV")->trigger();
            _lockInsideNextModal(answerer, isModalLeftOpen, choosingFile(path));
            _click(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE, "pushButtonSelectFile");
        }
        // Exactly one modal window was open and answered when the lock fell.
        QCOMPARE(answerer.answeredCount(), 1);
        QVERIFY(!isModalLeftOpen);
        QTest::qWait(50);
        _verifyLockScreenAlone();
        // The directory still holds only the earlier file, with its content unchanged.
        QCOMPARE(QDir(_pointerDirectory->path()).entryList(QDir::Files), QStringList{"backup.csv"});
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("\"Kept\",\"\",\"\",\"\",\"\"\n"));

        _typeUnlockingPassword(PASSWORD);
        if (dialog == "import")
        {
            // The options view as it was before a file was chosen.
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
            // OK stays disabled because the declined dialog chose no file.
            QVERIFY(!_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE, "pushButtonOk")->isEnabled());
            _click(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE, "pushButtonCancel");
        }
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());
    }

    // The question before quitting with unsaved data: declined, the window and the data stay.
    void lockDeclinesTheCloseQuestion()
    {
        _start();
        _openSample();
        _addTab("Extra");
        const QList<VaultTab> shownTabs = _pointerRoad->shownTabs();
        ModalAnswerer answerer(QMessageBox::No);
        bool isModalLeftOpen = false;
        _lockInsideNextModal(answerer, isModalLeftOpen, pressing(QMessageBox::Yes));
        // close() returns false: the quit question was declined and the window stays.
        QVERIFY(!_window()->close());
        QCOMPARE(answerer.answeredCount(), 1);
        QVERIFY(answerer.lastText().contains("Do you really want to quit?"));
        QVERIFY(!isModalLeftOpen);
        _verifyLockScreenAlone();

        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), shownTabs);
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
    }

    // The update question is never answered under the lock: declined when the lock falls
    // inside it, and not asked at all for a reply that comes under the lock screen.
    void updateQuestionIsNeverAnsweredUnderTheLock()
    {
        // The server holds each request until the test answers it, so a reply can be made to
        // arrive while the lock screen is shown.
        LocalWebServer server;
        server.holdRequests();
        // With the version check on, the window asks the server once at the start.
        _start({{"IsNewApplicationVersionCheckEnabled", true}});
        QTRY_COMPARE(server.requestedPaths().size(), 1);
        _openSample();
        ModalAnswerer answerer(QMessageBox::Ok);

        // The automatic check's reply comes under the lock.
        _pressLockShortcut();
        QVERIFY(_isLocked());
        // The reply to the start-up check arrives under the lock and asks nothing.
        QVERIFY(_answerUpdateRequest(server, 0));
        QCOMPARE(answerer.answeredCount(), 0);
        _verifyLockScreenAlone();
        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);

        // A check from the Help menu: the lock falls inside its question.
        bool isModalLeftOpen = false;
        _lockInsideNextModal(answerer, isModalLeftOpen, pressing(QMessageBox::Ok));
        QAction *pointerCheck = _pointerFixture->find<QAction>("actionSoftwareUpdateCheck");
        pointerCheck->trigger();
        QTRY_COMPARE(server.requestedPaths().size(), 2);
        // The reply to the Help menu check is answered; its question opens and the lock falls
        // inside it.
        server.answer(1, "Latest_Version=2.4\n");
        QTRY_COMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("Update available"));
        QVERIFY(!isModalLeftOpen);
        _verifyLockScreenAlone();
        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);

        // A second check, locked while its searching box waits: its reply asks nothing
        // above the lock screen and takes the box off under it.
        pointerCheck->trigger();
        // The check's searching box is shown while the request waits.
        QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QTRY_COMPARE(server.requestedPaths().size(), 3);
        // The offscreen platform leaves the window inactive after a modal box.
        QVERIFY(_pointerFixture->showAndActivate());
        _pressLockShortcut();
        QVERIFY(_isLocked());
        QVERIFY(_answerUpdateRequest(server, 2));
        QCOMPARE(answerer.answeredCount(), 1);
        _verifyLockScreenAlone();
        _typeUnlockingPassword(PASSWORD);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // No web page was opened by any answer to an update question.
        QVERIFY(_recorder.openedUrls.isEmpty());
    }
};

// Creates the application and runs each private slot of the class as a test, with init before and
// cleanup after each one.
QTEST_MAIN(TestApplicationLock)
#include "tst_ApplicationLock.moc"
