// Transfers that something tries to cut, through the real window against the simulator:
// quitting while a save runs (also under the lock screen), saves interrupted again and
// again, and reads whose differing memories are found while the lock screen covers them.

#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "FormContentEditorTestAccess.h"
#include "ModalAnswerer.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "VaultRoadTest.h"
#include "services/Configuration.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");
    const QString TRANSFER_RUNNING_TEXT =
        QStringLiteral("A transfer with the device is running.\nWait for its end before quitting, or the device memories may be left damaged.");
    const QString SUBVIEW_TEXT = QStringLiteral("You are currently in a subview of the application.\nUse the buttons at the bottom of the view to exit.");
    // Slow enough that a save lasts seconds, so that every attempt falls inside it.
    const QStringList PACED = {"--baud", "460800"};

    QList<VaultTab> otherTabs()
    {
        return {{"Other vault", {{"Forum", "ada", "hunter2", "forum.example", "from the backup memory"}}}};
    }
}

class TestInterruptedTransfers : public VaultRoadTest
{
    Q_OBJECT

private:
    // What happens between two cuts.
    enum BetweenCuts
    {
        // The next save right after the failure.
        SAME_RUN,
        // A new run opens the vault, then saves.
        NEW_RUN_OPENING,
        // A new run starts with empty data and saves them over the vault, which it never
        // read.
        NEW_RUN_SAVING_ONLY,
    };

    FormContentEditor *_window() const { return _pointerFixture->pointerWindow; }

    void _addTab(const QString &name)
    {
        QVERIFY(_pointerRoad->addTab(name));
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
    }

    // Save and Yes to the confirmation: the write view is on screen.
    void _startSave()
    {
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->confirmSave());
    }

    // A new run starts with empty data from the start menu's link, and a tab of its own.
    void _startEmptyInANewRun(const QString &tabName)
    {
        _startNextRun();
        QVERIFY(_pointerRoad->startWithEmptyData());
        _addTab(tabName);
    }

    // The lock screen's Quit pressed from the application's own event loop: its exit
    // code, 99 when the program did not end.
    int _quitFromLockScreen()
    {
        QTimer::singleShot(0, _onLockScreen("pushButtonQuit"), &QPushButton::click);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, []() { QCoreApplication::exit(99); });
        guard.start(10000);
        return QCoreApplication::exec();
    }

    QProgressBar *_writeProgress() const { return _pointerRoad->find<QProgressBar>(FormContentEditor::VIEW_ID_WRITE_DEVICE, "progressBar"); }

    bool _isRemembered(FormContentEditor::ViewId viewId) const { return FormContentEditorTestAccess::rememberedViews(*_window()).contains(viewId); }

    bool _isLocked() const { return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_APPLICATION_LOCKED; }

    // Ctrl+L, as a user locks: the window must be active for the shortcut.
    void _pressLockShortcut()
    {
        // The offscreen platform leaves the window inactive after a modal box.
        QVERIFY(_pointerFixture->showAndActivate());
        QTest::keyClick(_window(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(_isLocked());
    }

    QPushButton *_onLockScreen(const QString &objectName) const
    {
        return _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, objectName);
    }

    void _unlock()
    {
        QVERIFY(_pointerFixture->showAndActivate());
        QTest::keyClicks(_pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword"), PASSWORD);
        QTest::mouseClick(_onLockScreen("pushButtonUnlock"), Qt::LeftButton);
    }

    // The lock screen's Quit pressed inside the application's own event loop, which only
    // a quit ends with 0; a watcher ends it with 42 once no device is selected any more.
    int _pressLockScreenQuitAndRunUntilReleased(int &writtenBlocksAtQuit)
    {
        writtenBlocksAtQuit = -1;
        QTimer::singleShot(0, this,
                           [&]()
                           {
                               writtenBlocksAtQuit = _writeProgress()->value();
                               _onLockScreen("pushButtonQuit")->click();
                           });
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this,
                [&]()
                {
                    if (writtenBlocksAtQuit >= 0 && Device::getSelectedDevice() == nullptr)
                        QCoreApplication::exit(42);
                });
        watcher.start(10);
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, []() { QCoreApplication::exit(99); });
        guard.start(120000);
        return QCoreApplication::exec();
    }

    // The memory that decrypts to a complete image (0 main, 1 backup, main first), -1 for none.
    int _completeMemory(QList<VaultTab> &tabs) const
    {
        for (int memory = 0; memory < 2; memory++)
        {
            if (VaultContent::readEncryptedImage(_pointerVault->memory(memory), PASSWORD, tabs))
                return memory;
        }
        return -1;
    }

    // A fresh run opens the vault: the memories differ, and the answer picks the complete one.
    void _openInANewRun(int completeMemory, const QList<VaultTab> &expectedTabs)
    {
        _startNextRun();
        QVERIFY(_restartVault({}));
        ModalAnswerer answerer(completeMemory == 0 ? QMessageBox::Yes : QMessageBox::No);
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(answerer.answeredCount(), 1);
        QVERIFY(answerer.lastText().startsWith("Device main and backup memories do not have the same content."));
        QCOMPARE(_pointerRoad->shownTabs(), expectedTabs);
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    // The reading of the opening or of the copy source, locked with Ctrl+L while it runs;
    // it ends under the lock screen with the memories differing.
    void _lockWhileReading(ModalAnswerer &answerer)
    {
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_READ_DEVICE);
        _pressLockShortcut();
        QVERIFY(_isRemembered(FormContentEditor::VIEW_ID_READ_DEVICE));
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return !_isRemembered(FormContentEditor::VIEW_ID_READ_DEVICE); }, 60000));
        QCOMPARE(_pointerVault->requests("read-memory").size(), 2);
        // Nothing was asked above the lock screen, and it stays.
        QCOMPARE(answerer.answeredCount(), 0);
        QVERIFY(_isLocked());
    }

private slots:
    void init()
    {
        _openSampleVault(PASSWORD);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
    }

    void cleanup() { _endSession(); }

    // File > Quit, the close box and the lock screen's Quit during a paced save: each is
    // declined, the save ends, and both memories hold the new image.
    void quittingNeverCutsASave()
    {
        _addTab("Extra");
        const QList<VaultTab> savedTabs = _pointerRoad->shownTabs();
        QVERIFY(_restartVault(PACED));
        _startSave();
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _writeProgress()->value() > 0; }));

        ModalAnswerer answerer(QMessageBox::Ok);
        _pointerFixture->find<QAction>("actionQuit")->trigger();
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastText(), SUBVIEW_TEXT);

        // Under the lock screen the window may be closed, but not while the save runs.
        _pressLockShortcut();
        QVERIFY(!_window()->close());
        QCOMPARE(answerer.answeredCount(), 2);
        QCOMPARE(answerer.lastTitle(), QString("Warning"));
        QCOMPARE(answerer.lastText(), TRANSFER_RUNNING_TEXT);
        QCOMPARE(answerer.lastButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(_window()->isVisible());
        QVERIFY(_isLocked());

        int writtenBlocksAtQuit = -1;
        QCOMPARE(_pressLockScreenQuitAndRunUntilReleased(writtenBlocksAtQuit), 42);
        QVERIFY2(writtenBlocksAtQuit < 1024, "the lock screen's Quit was tried after the write");
        QCOMPARE(answerer.answeredCount(), 3);
        QCOMPARE(answerer.lastText(), TRANSFER_RUNNING_TEXT);
        QVERIFY(_isLocked());

        _unlock();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QVERIFY(!_pointerRoad->isDataMarkedUnsaved());
        QCOMPARE(_pointerVault->requests("write-block").size(), 1024);
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);

        // With no transfer left, the lock screen's Quit ends the program.
        _pressLockShortcut();
        QCOMPARE(_quitFromLockScreen(), 0);
        QCOMPARE(answerer.answeredCount(), 3);

        _pointerVault->stop();
        QCOMPARE(_pointerVault->memory(0), _pointerVault->memory(1));
        QList<VaultTab> readTabs;
        QVERIFY(VaultContent::readEncryptedImage(_pointerVault->memory(0), PASSWORD, readTabs));
        QCOMPARE(readTabs, savedTabs);
    }

    // Quitting under the lock screen while a vault is still open for a question (here
    // the save's confirmation, the data saved already) gives the vault its LED back.
    void quittingReleasesAnOpenVault()
    {
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QVERIFY(Device::getSelectedDevice() != nullptr);
        _pressLockShortcut();
        const int ledRequestsCount = _pointerVault->requests("set-led-mode").size();

        QCOMPARE(_quitFromLockScreen(), 0);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _pointerVault->requests("set-led-mode").size() > ledRequestsCount; }));
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);
        QVERIFY(_pointerVault->requests("write-block").isEmpty());
    }

    void interruptedSavesLeaveACompleteMemory_data()
    {
        QTest::addColumn<QList<int>>("cuts");
        QTest::addColumn<int>("betweenCuts");

        QTest::newRow("600 then 100") << QList<int>{600, 100} << int(SAME_RUN);
        QTest::newRow("1000 then 300") << QList<int>{1000, 300} << int(SAME_RUN);
        QTest::newRow("513 then 511") << QList<int>{513, 511} << int(SAME_RUN);
        QTest::newRow("600, 100 then 700") << QList<int>{600, 100, 700} << int(SAME_RUN);
        QTest::newRow("600, 100 then 700, each in a new run") << QList<int>{600, 100, 700} << int(NEW_RUN_OPENING);
        QTest::newRow("100, 900 then 300, each in a new run") << QList<int>{100, 900, 300} << int(NEW_RUN_OPENING);
        QTest::newRow("1000 then 100, the second in a new run that never opened") << QList<int>{1000, 100} << int(NEW_RUN_SAVING_ONLY);
        QTest::newRow("600, 100 then 700, each in a new run that never opened") << QList<int>{600, 100, 700} << int(NEW_RUN_SAVING_ONLY);
    }

    void interruptedSavesLeaveACompleteMemory()
    {
        QFETCH(QList<int>, cuts);
        QFETCH(int, betweenCuts);

        QList<VaultTab> completeTabs;
        int completeMemory = -1;
        for (int cutIndex = 0; cutIndex < cuts.size(); cutIndex++)
        {
            const bool isSavedWithoutOpening = cutIndex > 0 && betweenCuts == NEW_RUN_SAVING_ONLY;
            if (isSavedWithoutOpening)
                _startEmptyInANewRun(QStringLiteral("New run %1").arg(cutIndex + 1));
            else if (cutIndex == 0 || betweenCuts == NEW_RUN_OPENING)
                _addTab(QStringLiteral("Before cut %1").arg(cutIndex + 1));
            QVERIFY(_restartVault({"--unplug-after-write-blocks", QString::number(cuts.at(cutIndex))}));
            if (isSavedWithoutOpening)
                QVERIFY(_pointerRoad->saveSettingPassword(PASSWORD));
            else
                _startSave();
            QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 60000));
            QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
            const QString errorText = _pointerRoad->messageBoxText();
            QVERIFY(errorText == "Could not write data to the main memory, aborting." || errorText == "Could not write data to the backup memory, aborting.");
            QVERIFY(_pointerVault->waitForExit());
            _pointerRoad->pressMessageBoxButton("pushButtonOk");
            QVERIFY(_pointerRoad->isDataMarkedUnsaved());

            completeMemory = _completeMemory(completeTabs);
            QVERIFY2(completeMemory >= 0, qPrintable(QStringLiteral("no complete memory after cut %1").arg(cutIndex + 1)));
            // The message names the memory that was cut, whichever was written first.
            QCOMPARE(completeMemory, errorText.contains("main memory") ? 1 : 0);
            QVERIFY(_pointerVault->memory(0) != _pointerVault->memory(1));
            if (betweenCuts == NEW_RUN_OPENING)
                _openInANewRun(completeMemory, completeTabs);
        }
        if (betweenCuts != NEW_RUN_OPENING)
            _openInANewRun(completeMemory, completeTabs);
    }

    void differingMemoriesAreAskedAfterTheUnlock_data()
    {
        QTest::addColumn<bool>("isCopySource");
        QTest::addColumn<int>("answer");

        QTest::newRow("opening, main memory") << false << int(QMessageBox::Yes);
        QTest::newRow("opening, backup memory") << false << int(QMessageBox::No);
        QTest::newRow("opening, cancelled") << false << int(QMessageBox::Cancel);
        QTest::newRow("copy source, main memory") << true << int(QMessageBox::Yes);
        QTest::newRow("copy source, backup memory") << true << int(QMessageBox::No);
    }

    void differingMemoriesAreAskedAfterTheUnlock()
    {
        QFETCH(bool, isCopySource);
        QFETCH(int, answer);

        const QList<VaultTab> mainTabs = {{"Main memory", {{"Bank", "bob", "pin", "bank.example", ""}}}};
        QVERIFY(_startVaultHolding(VaultContent::encryptedImage(mainTabs, PASSWORD), VaultContent::encryptedImage(otherTabs(), PASSWORD), PACED));
        ModalAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        if (isCopySource)
        {
            _pointerRoad->startCopyWithSourcePassword(PASSWORD);
        }
        else
            QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        _lockWhileReading(answerer);

        _unlock();
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("Warning"));
        QVERIFY(answerer.lastText().startsWith("Device main and backup memories do not have the same content."));
        QCOMPARE(answerer.lastButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);

        const QList<VaultTab> chosenTabs = answer == QMessageBox::Yes ? mainTabs : otherTabs();
        if (isCopySource)
        {
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
            const QByteArray plainImage = FormContentEditorTestAccess::copyPlainMemoryImage(*_window());
            QVERIFY(plainImage.startsWith(chosenTabs.first().name.toUtf8() + '\x03'));
            return;
        }
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), answer == QMessageBox::Cancel ? VaultContent::sampleTabs() : chosenTabs);
    }
};

QTEST_MAIN(TestInterruptedTransfers)
#include "tst_InterruptedTransfers.moc"
