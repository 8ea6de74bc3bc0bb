// Opening a vault into the editor through the real window, against the simulator over
// a pseudo-terminal: the password view, reading, the main/backup choice, decryption,
// every read failure, and the master password that only a decrypted vault confirms.

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTimer>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "ModalAnswerer.h"
#include "PasswordTabWidget.h"
#include "SimulatedVault.h"
#include "TabMenuEntries.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    // The master password for every sample image. The wrong-password test uses a string that
    // differs from it only in its last character, and the failed-opening test checks that the
    // saved data decrypts with it and not with the typo.
    const QString PASSWORD = QStringLiteral("correct horse 42");
    // The test's own timer while a memory stops arriving.
    const int SILENCE_TICK_MILLISECONDS = 50;

    // Every message printed while the log is gathered, with its category.
    QStringList gatheredMessages;

    // Ignores the message type and keeps every message. It appends to a global list, so the caller
    // clears the list before installing the handler and restores the previous handler afterwards.
    void gatherMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // A message t in category qt.accessibility is stored as "qt.accessibility: t". The
        // category prefix lets the test prove that accessibility logging ran, and a search for a
        // secret still matches inside t.
        gatheredMessages.append(QString::fromUtf8(context.category) + ": " + message);
    }
    // After each successful, cancelled or failed opening where the simulator stays connected, the
    // last set-led-mode request the simulator receives is compared byte for byte with this value.
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");

    // Content unlike the sample tabs, used as backup memory so the two memories differ and the
    // opening asks which to show. The tabs shown afterwards then tell which memory was chosen.
    QList<VaultTab> otherTabs()
    {
        return {{"Backup only", {{"Old forum", "ada", "hunter2", "forum.example", "before the move"}}}};
    }
}

class TestOpenDevice : public QObject
{
    Q_OBJECT

private:
    // These three are created in init and deleted in cleanup, so every test function and every
    // data row starts with a new window, driver and simulator.
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerVault = nullptr;

    // A vault holding the sample tabs in both memories, or main and backup as given.
    bool _startVault(const QByteArray &mainMemory, const QByteArray &backupMemory, const QStringList &arguments = {})
    {
        if (!VaultContent::writeStateFile(_pointerVault->stateFilePath(), mainMemory, backupMemory))
            return false;
        return _pointerVault->start(QStringList{"--name", "Blue <vault>"} + arguments);
    }

    bool _startSampleVault(const QStringList &arguments = {})
    {
        // The same image goes into both memories. Equal memories must not raise the main/backup
        // question, which rightPasswordShowsTheTabs checks with an answer count of zero.
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        return _startVault(image, image, arguments);
    }

    // Does not write the state file again. A test that has already opened the vault can rerun the
    // simulator with fault arguments, or without them, over the same stored state.
    bool _restartVault(const QStringList &arguments)
    {
        _pointerVault->stop();
        return _pointerVault->start(QStringList{"--name", "Blue <vault>"} + arguments);
    }

    // Adds a tab through the New tab button, which marks the data unsaved.
    void _addTabAsUser(const QString &name)
    {
        QVERIFY(_pointerRoad->addTab(name));
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
    }

    // Requires a vault started with the sample tabs. If the memories differ, a ModalAnswerer must
    // be in place to answer the main/backup question.
    void _openSample()
    {
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
    }

private slots:
    void init()
    {
        // The focus check in the password view depends on a shown, active window.
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
        _pointerVault = new SimulatedVault();
    }

    // The road driver was built on the fixture, so it is deleted before it. The final check
    // requires every test to end with no device selected, whichever path it took.
    void cleanup()
    {
        delete _pointerVault;
        delete _pointerRoad;
        delete _pointerFixture;
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void oneVaultGoesStraightToThePasswordView()
    {
        QVERIFY(_startSampleVault());
        _pointerRoad->openThroughMenu();
        // With a single simulator the menu goes straight to the password view, and a device is
        // already selected here, before any password is given.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD);
        QVERIFY(Device::getSelectedDevice() != nullptr);

        QLineEdit *pointerField = _pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "lineEditPasswordField");
        QPushButton *pointerOk = _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonOk");
        QPushButton *pointerShow = _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonShow");
        QVERIFY(pointerField->text().isEmpty());
        QCOMPARE(pointerField->echoMode(), QLineEdit::Password);
        QVERIFY(!pointerOk->isEnabled());
        // Focus reaches the field after the view is shown, so the check retries until it holds.
        QTRY_VERIFY(pointerField->hasFocus());

        // Return on an empty field does nothing; one character enables OK, deleting it disables OK.
        QTest::keyClick(pointerField, Qt::Key_Return);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD);
        QTest::keyClick(pointerField, 'x');
        QVERIFY(pointerOk->isEnabled());
        QTest::keyClick(pointerField, Qt::Key_Backspace);
        QVERIFY(!pointerOk->isEnabled());

        // Text is left in the field so the later checks can prove that Cancel wiped it.
        QTest::keyClicks(pointerField, "left over");
        QTest::mouseClick(pointerShow, Qt::LeftButton);
        QCOMPARE(pointerField->echoMode(), QLineEdit::Normal);
        QCOMPARE(pointerShow->text(), QString("Hide"));

        // Cancel releases the vault (LED back to normal) and shows no message.
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonCancel"), Qt::LeftButton);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The short wait lets any queued view change or message box arrive. Still being on the
        // start menu afterwards proves that Cancel showed nothing.
        QTest::qWait(50);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);

        // The hidden page keeps no copy of what was typed.
        QVERIFY(pointerField->text().isEmpty());

        // Entering again starts from a clean view, whatever was left in it.
        _pointerRoad->openThroughMenu();
        QVERIFY(pointerField->text().isEmpty());
        QCOMPARE(pointerField->echoMode(), QLineEdit::Password);
        QCOMPARE(pointerShow->text(), QString("Show"));
        QVERIFY(!pointerOk->isEnabled());

        // Not even undo brings the last text back.
        QTest::mouseClick(pointerShow, Qt::LeftButton);
        QTest::keyClick(pointerField, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(pointerField->text().isEmpty());
        QTest::mouseClick(pointerShow, Qt::LeftButton);

        // Return with text behaves as OK; the password leaves the view with the signal.
        QTest::keyClicks(pointerField, PASSWORD);
        QTest::keyClick(pointerField, Qt::Key_Return);
        // The field is emptied as soon as Return is handled, before the editor view appears.
        QVERIFY(pointerField->text().isEmpty());
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }

    void silentVaultFailsToOpen()
    {
        // A silent vault costs the whole attempt budget of the name request.
        QVERIFY(_startSampleVault({"--silent-after", "0"}));
        _pointerRoad->openThroughMenu();

        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The failure surfaces as an error box; no password view comes first.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
        QCOMPARE(_pointerRoad->messageBoxText(), QString("Could not open the connected device."));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void rightPasswordShowsTheTabs()
    {
        QVERIFY(_startSampleVault());
        // The answerer is set to Yes but must stay unused: equal memories give no question.
        ModalAnswerer answerer(QMessageBox::Yes);
        _openSample();

        QCOMPARE(answerer.answeredCount(), 0);
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());
        QVERIFY(_pointerRoad->saveEntry()->isEnabled());
        QVERIFY(_pointerFixture->find<QAction>("actionImportCSV")->isEnabled());
        // The device is released once reading ends, even though its tabs stay on screen.
        QVERIFY(Device::getSelectedDevice() == nullptr);

        // Blinking while the memories are read, then normal; nothing is written.
        const QList<QByteArray> ledRequests = _pointerVault->requests("set-led-mode");
        QCOMPARE(ledRequests.first(), QByteArray::fromHex("a50103"));
        QCOMPARE(ledRequests.last(), LED_NORMAL);
        // Exactly two memory reads, one for main and one for backup, each read once.
        QCOMPARE(_pointerVault->requests("read-memory").size(), 2);
        QVERIFY(_pointerVault->requests("write-block").isEmpty());

        // The views stack was emptied: nothing is remembered below page 0.
        _pointerFixture->pointerWindow->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    void openingLogsNoPassword()
    {
        // The password and the record values are distinct strings, so any match in the log can
        // only come from them.
        const QString masterPassword = QStringLiteral("Master-Kv8!quartz");
        const QList<VaultTab> tabs = {
            {"Logged", {{"Forum", "ada", "Zq7!pw-forum-tulip", "forum.example", "note"}, {"Bank", "112233", "Xr5#pw-bank-heron", "https://bank.example", ""}}},
            {"Second", {{"Mail", "ada@example.org", "Wm2%pw-mail-otter", "", ""}}}};
        const QByteArray image = VaultContent::encryptedImage(tabs, masterPassword);
        QVERIFY(_startVault(image, image));

        // What QT_LOGGING_RULES="*.debug=true" prints: accessibility caches every label text.
        gatheredMessages.clear();
        // The previous handler is kept so that it, and the default filter rules, can be restored
        // before any check runs.
        const QtMessageHandler previousHandler = qInstallMessageHandler(gatherMessage);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // The result is stored rather than verified at once. A QVERIFY here would return while the
        // handler and the debug rules are still installed.
        const bool isOpened = _pointerRoad->openWithPassword(masterPassword) && _pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // Switching to the second tab shows its table, so its cells' texts could reach the log as
        // well.
        _pointerFixture->find<PasswordTabWidget>("tabWidget")->setCurrentIndex(1);
        // Gives queued accessibility updates, and the logging they trigger, time to run.
        QTest::qWait(200);
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previousHandler);

        QVERIFY(isOpened);
        QCOMPARE(_pointerRoad->shownTabs(), tabs);
        const QString log = gatheredMessages.join('\n');
        // Without this check the test would also pass if nothing had been logged at all.
        QVERIFY2(log.contains("qt.accessibility"), "the logging that would print the cells' texts did not run");
        // The master password plus index 2 of each of the three records, the field that holds each
        // record's password in the literals above.
        for (const QString &secret : {masterPassword, tabs.at(0).records.at(0).at(2), tabs.at(0).records.at(1).at(2), tabs.at(1).records.at(0).at(2)})
            QVERIFY2(!log.contains(secret), qPrintable("logged: " + secret));
    }

    void vaultOfManyTabsOpens()
    {
        // A small image can hold thousands of tabs; opening once took minutes per few hundred.
        QList<VaultTab> tabs;
        // Creates 2000 tabs named "0" to "1999", all empty except the last.
        for (int index = 0; index < 2000; index++)
            tabs.append({QString::number(index), {}});
        // One record in the last tab, so the comparison also proves that the last table was
        // filled.
        tabs.last().records.append({"Last", "ada", "pw-last", "", ""});
        const QByteArray image = VaultContent::encryptedImage(tabs, PASSWORD);
        QVERIFY(_startVault(image, image));

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        // The wait is bounded at 60 s for this large vault.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, 60000));
        QCOMPARE(_pointerRoad->shownTabs(), tabs);

        // Every table offers every tab, the current one left out of the move entries.
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        QCOMPARE(pointerTabWidget->currentIndex(), 0);
        const PasswordTable *pointerLastTable = pointerTabWidget->getTable(1999);
        // The table's action at index 2 supplies the duplicate menu and the one at index 3 the
        // move menu, by position.
        const QList<TabMenuEntry> duplicateEntries = shownTabMenuEntries(pointerLastTable->actions().at(2)->menu());
        QCOMPARE(duplicateEntries.size(), 2000);
        // Entry 1999 is tab "1999" with index 1999: the duplicate menu includes the table's own
        // tab.
        QCOMPARE(duplicateEntries.at(1999), (TabMenuEntry{"1999", 1999}));
        const QList<TabMenuEntry> moveEntries = shownTabMenuEntries(pointerLastTable->actions().at(3)->menu());
        // The last table's move menu has 1999 entries starting at tab 1. The tab left out is the
        // current tab 0, not the table's own tab 1999.
        QCOMPARE(moveEntries.size(), 1999);
        QCOMPARE(moveEntries.at(0).tabIndex, 1);
    }

    // The typed password is forgotten; the data on screen keep theirs, with Save and Lock.
    void wrongPasswordKeepsTheTabsAndForgetsThePassword_data()
    {
        QTest::addColumn<bool>("isVaultOpenedBefore");
        QTest::newRow("no vault opened before") << false;
        QTest::newRow("a vault's records shown") << true;
    }

    void wrongPasswordKeepsTheTabsAndForgetsThePassword()
    {
        QFETCH(bool, isVaultOpenedBefore);

        QVERIFY(_startSampleVault());
        // In the second row a first good opening puts tabs on screen and confirms a password
        // before the wrong one is tried.
        if (isVaultOpenedBefore)
            _openSample();

        // Differs from PASSWORD only in the last character, so the memories are read but
        // decryption fails.
        QVERIFY(_pointerRoad->openWithPassword("correct horse 43"));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
        QCOMPARE(_pointerRoad->messageBoxText(), QString("Failed to decrypt data. Make sure you provided the correct password."));
        // Save and Lock keep the state they had before the attempt: enabled only when tabs were
        // already shown.
        QCOMPARE(_pointerRoad->saveEntry()->isEnabled(), isVaultOpenedBefore);
        QCOMPARE(_pointerFixture->find<QAction>("actionLockApplication")->isEnabled(), isVaultOpenedBefore);
        QVERIFY(Device::getSelectedDevice() == nullptr);

        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        // With nothing opened before, OK returns to the start menu; otherwise it returns to the
        // editor, which still shows the sample tabs.
        QCOMPARE(_pointerFixture->currentViewId(), isVaultOpenedBefore ? FormContentEditor::VIEW_ID_CONTENT_EDITOR : FormContentEditor::VIEW_ID_START_MENU);
        QCOMPARE(_pointerRoad->shownTabs(), isVaultOpenedBefore ? VaultContent::sampleTabs() : QList<VaultTab>());
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);
        QCOMPARE(_pointerRoad->saveEntry()->isEnabled(), isVaultOpenedBefore);
        QCOMPARE(_pointerFixture->find<QAction>("actionLockApplication")->isEnabled(), isVaultOpenedBefore);
    }

    void differingMemoriesAskWhichToShow_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("isShown");
        QTest::addColumn<bool>("isMainShown");

        // The button is stored as an int and cast back to QMessageBox::StandardButton when the
        // answerer is built.
        QTest::newRow("Yes: main memory") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("No: backup memory") << int(QMessageBox::No) << true << false;
        QTest::newRow("Cancel: nothing") << int(QMessageBox::Cancel) << false << false;
    }

    void differingMemoriesAskWhichToShow()
    {
        QFETCH(int, answer);
        QFETCH(bool, isShown);
        QFETCH(bool, isMainShown);

        // Main holds the sample tabs and backup holds otherTabs, both under the same password, so
        // either choice decrypts.
        QVERIFY(_startVault(VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD), VaultContent::encryptedImage(otherTabs(), PASSWORD)));
        ModalAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));

        // The question comes only after both memories are read, so the count is polled until it
        // reaches one.
        QTRY_COMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("Warning"));
        QCOMPARE(answerer.lastText(),
                 QString("Device main and backup memories do not have the same content. This is likely due to a power outage during previous device writing.\n"
                         "Do you want to display the main memory content?\n\nSelect 'Yes' to try with main memory or 'No' to try with backup memory.\n"
                         "If the memory you selected does not contain the expected data, re-read the device then try the other memory."));
        QCOMPARE(answerer.lastButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(answerer.lastDefaultButton(), QMessageBox::Cancel);

        if (isShown)
        {
            QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
            QCOMPARE(_pointerRoad->shownTabs(), isMainShown ? VaultContent::sampleTabs() : otherTabs());
        }
        else
        {
            // Cancel should show nothing. The short wait lets any late view appear before the
            // start menu is checked.
            QTest::qWait(50);
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
            QVERIFY(_pointerRoad->shownTabs().isEmpty());
            QVERIFY(!_pointerRoad->saveEntry()->isEnabled());
        }
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);
    }

    void readFailuresAreReported_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isUnplugged");

        // The rows follow the order of the reading steps: LED blinking, main memory, backup
        // memory, then LED back to normal.
        QTest::newRow("-1 LED blinking") << QStringList{"--wrong-ack", "set-led-mode:1"} << "Could not make the device LED blink, aborting." << false;
        QTest::newRow("-2 main memory") << QStringList{"--wrong-ack", "select-memory:1"} << "Could not read the device main memory, aborting." << false;
        // The simulator unplugs after sending 70000 bytes during the main read and exits. The LED
        // cannot be checked afterwards, so the test waits for the exit instead.
        QTest::newRow("-2 unplugged during main memory")
            << QStringList{"--unplug-after-read-bytes", "70000"} << "Could not read the device main memory, aborting." << true;
        QTest::newRow("-3 backup memory") << QStringList{"--wrong-ack", "select-memory:2"} << "Could not read the device backup memory, aborting." << false;
        QTest::newRow("-4 LED back to normal") << QStringList{"--wrong-ack", "set-led-mode:2"} << "Could not stop device led from blinking, aborting." << false;
    }

    void readFailuresAreReported()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, text);
        QFETCH(bool, isUnplugged);

        // A good opening first puts tabs on screen. The faults apply only to the restarted
        // simulator, and every failure must leave those tabs, and Save, as they were.
        QVERIFY(_startSampleVault());
        _openSample();
        QVERIFY(_restartVault(faults));

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
        QCOMPARE(_pointerRoad->messageBoxText(), text);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        if (isUnplugged)
            QVERIFY(_pointerVault->waitForExit());
        else
            QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);

        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        QVERIFY(_pointerRoad->saveEntry()->isEnabled());
    }

    // A memory that stops arriving is given up after 6 s without a byte, never before,
    // and the window keeps answering meanwhile: a timer of the test's own goes on firing
    // through the silence instead of waiting inside one step of the read.
    void stalledMemoryEndsWithItsMessage_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("text");

        // In the first row the main memory stops after 1 byte. In the second the backup memory
        // stops after 70000 bytes, so the main read has already succeeded and the message names
        // the backup.
        QTest::newRow("main stops after 1 byte") << QStringList{"--short-answer", "read-memory:1:1"} << "Could not read the device main memory, aborting.";
        QTest::newRow("backup stops after 70000 bytes")
            << QStringList{"--short-answer", "read-memory:2:70000"} << "Could not read the device backup memory, aborting.";
    }

    void stalledMemoryEndsWithItsMessage()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, text);

        QVERIFY(_startSampleVault());
        _openSample();
        QVERIFY(_restartVault(faults));

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        // Timing starts once the password is submitted, so the elapsed time covers the whole read,
        // including the silence.
        QElapsedTimer timer;
        timer.start();
        int ticksCount = 0;
        QTimer ticker;
        // The lambda runs only while the event loop is processing events, so the count shows how
        // often control returned to it during the wait.
        connect(&ticker, &QTimer::timeout, this, [&]() { ticksCount++; });
        ticker.start(SILENCE_TICK_MILLISECONDS);
        // The 120 s bound sits far above the silence limit, so only a read that is never given up
        // would hit it.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 120000));
        ticker.stop();
        // The read must not be abandoned before Device::MEMORY_ANSWER_SILENCE_MILLISECONDS have
        // passed; the elapsed time is printed on failure.
        QVERIFY2(timer.elapsed() >= Device::MEMORY_ANSWER_SILENCE_MILLISECONDS, qPrintable(QString::number(timer.elapsed())));
        // Six seconds hold 120 ticks; a read held in one step lets through a handful.
        QVERIFY2(ticksCount >= 30, qPrintable(QString::number(ticksCount)));
        QCOMPARE(_pointerRoad->messageBoxText(), text);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        // The tabs from the first opening are still shown after the stalled read.
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
    }

    void unsavedDataAskBeforeOpening()
    {
        QVERIFY(_startSampleVault());
        _openSample();
        // The extra tab makes the next opening ask before it replaces data.
        _addTabAsUser("Extra");

        _pointerRoad->openThroughMenu();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Opening a device"));
        QCOMPARE(_pointerRoad->messageBoxText(), QString("You have made some modifications to the currently displayed data without saving them.\n"
                                                         "Do you confirm overwriting such unsaved data with the content of the newly opened device?"));
        // No device is selected while the question is shown: the question comes before the vault
        // is accessed.
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The count of name reads is kept so the No branch can prove the vault was not contacted
        // again.
        const int namesReadCount = _pointerVault->requests("read-name").size();

        // No: nothing is opened and the edited tabs stay.
        _pointerRoad->pressMessageBoxButton("pushButtonNo");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerVault->requests("read-name").size(), namesReadCount);
        // The sample tabs plus "Extra" are still shown.
        QCOMPARE(_pointerRoad->shownTabs().size(), VaultContent::sampleTabs().size() + 1);

        // Yes: the road goes on and the vault's content replaces the edits.
        _pointerRoad->openThroughMenu();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD);
        // The password view is already shown after Yes, so the password is typed into it directly
        // instead of going through openWithPassword.
        _pointerRoad->typeReadingPassword(PASSWORD);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        // The vault's content replaced the edits, and the unsaved mark is cleared with them.
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());
    }

    // A password typed for an opening that then fails must not become the password that
    // a plain Save encrypts the tabs on screen with.
    void failedOpeningKeepsTheConfirmedPassword_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("read error") << "read error";
        QTest::newRow("main/backup choice cancelled") << "cancelled";
    }

    void failedOpeningKeepsTheConfirmedPassword()
    {
        QFETCH(QString, failure);
        const bool isCancelled = failure == "cancelled";

        // Differing memories make the second opening ask, and Cancel ends it.
        const QByteArray mainMemory = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        // The backup differs only in the cancelled row, so only that row's second opening asks the
        // main/backup question.
        QVERIFY(_startVault(mainMemory, isCancelled ? VaultContent::encryptedImage(otherTabs(), PASSWORD) : mainMemory));
        // Yes answers the first opening's question in the cancelled row. In the read error row
        // that opening does not ask.
        ModalAnswerer answerer(QMessageBox::Yes);
        _openSample();
        _addTabAsUser("Extra");

        // The read error row restarts the simulator so that selecting main memory gets a wrong
        // acknowledgement.
        if (!isCancelled)
            QVERIFY(_restartVault({"--wrong-ack", "select-memory:1"}));
        // Cancel is set before the second opening so that its main/backup question ends it.
        answerer.setAnswer(QMessageBox::Cancel);
        _pointerRoad->openThroughMenu();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        // Yes confirms overwriting the unsaved "Extra" tab, so the second opening goes on to the
        // password view.
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        _pointerRoad->typeReadingPassword("a typo");
        if (isCancelled)
        {
            // Two answers in all: Yes from the first opening and Cancel from this one.
            QTRY_COMPARE(answerer.answeredCount(), 2);
            QTest::qWait(50);
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        }
        else
        {
            QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
            _pointerRoad->pressMessageBoxButton("pushButtonOk");
            // Restarts without faults so the Save below can write to the vault.
            QVERIFY(_restartVault({}));
        }

        // The previous password is still in force for the tabs on screen.
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
        QVERIFY(_pointerRoad->saveEntry()->isEnabled());
        // Save shows a confirmation, which Yes accepts, and then a message box titled "Write
        // success".
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        _pointerVault->stop();

        QList<VaultTab> savedTabs;
        // The saved image must not decrypt with the typo, only with PASSWORD.
        QVERIFY(!VaultContent::readEncryptedImage(_pointerVault->memory(0), "a typo", savedTabs));
        QVERIFY(VaultContent::readEncryptedImage(_pointerVault->memory(0), PASSWORD, savedTabs));
        QList<VaultTab> expectedTabs = VaultContent::sampleTabs();
        // The expected content is the sample tabs plus an empty "Extra" tab: the edits on screen
        // were saved, not anything from the failed opening.
        expectedTabs.append(VaultTab{"Extra", {}});
        QCOMPARE(savedTabs, expectedTabs);
    }
};

// Creates the application object and runs each private slot as a test, with init before it and
// cleanup after it for each data row.
QTEST_MAIN(TestOpenDevice)
#include "tst_OpenDevice.moc"
