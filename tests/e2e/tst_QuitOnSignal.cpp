// SIGTERM, SIGINT and SIGHUP sent to the running program, through the real window and
// its termination-signal follower wired as main() wires them, against the simulator: the
// program ends with 0 without a question, whatever the page, and a transfer with the
// vault stops between two commands, the vault released with its LED normal.

#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <QtTest>

#include <functional>

#include <signal.h>

#include "DeviceRoadDriver.h"
#include "ModalAnswerer.h"
#include "OpenPorts.h"
#include "PasswordTabWidget.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "VaultRoadTest.h"
#include "platform/TerminationSignals.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");
    // Slow enough that a transfer lasts seconds, so that the signal falls inside it.
    const QStringList PACED = {"--baud", "460800"};
    const int BLOCK_SIZE = Device::MEMORY_BLOCK_SIZE;
    const int BLOCKS_PER_MEMORY = Device::MEMORY_BLOCKS_COUNT;

    // Where the program stands when the signal comes.
    enum Place
    {
        // The tabs page, changes not saved, a password copied.
        PLACE_UNSAVED_DATA,
        PLACE_LOCK_SCREEN,
        // File > Quit has asked whether to drop the unsaved changes.
        PLACE_QUIT_QUESTION,
        // The save's confirmation, the vault open meanwhile.
        PLACE_SAVE_CONFIRMATION,
    };
}

class TestQuitOnSignal : public VaultRoadTest
{
    Q_OBJECT

private:
    FormContentEditor *_window() const { return _pointerFixture->pointerWindow; }

    // The follower as main() makes and connects it.
    void _followSignals()
    {
        _pointerTerminationSignals = new TerminationSignals();
        QVERIFY(_pointerTerminationSignals->isFollowing());
        connect(_pointerTerminationSignals, &TerminationSignals::terminationRequested, _window(), &FormContentEditor::quitWithoutQuestions);
    }

    void _startFollowedWindow()
    {
        _startWindow();
        _followSignals();
    }

    bool _restartVault(const QStringList &arguments)
    {
        _pointerVault->stop();
        return _pointerVault->start(arguments);
    }

    // The application's own event loop, as in the program, with a start action run from
    // inside it: its exit code, 99 when the program did not end.
    static int _runEventLoop(const std::function<void()> &start)
    {
        QTimer::singleShot(0, start);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, []() { QCoreApplication::exit(99); });
        guard.start(60000);
        return QCoreApplication::exec();
    }

    // The event loop, the signal raised from inside it once isDue() holds, which is
    // looked at between the ticks of a transfer.
    static int _runRaisingWhen(int signalNumber, const std::function<bool()> &isDue)
    {
        bool isRaised = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, qApp,
                         [&]()
                         {
                             if (isRaised || !isDue())
                                 return;
                             isRaised = true;
                             raise(signalNumber);
                         });
        poll.start(1);
        return _runEventLoop([]() {});
    }

    QProgressBar *_progress(FormContentEditor::ViewId viewId) const { return _pointerRoad->find<QProgressBar>(viewId, "progressBar"); }

    void _pressLockShortcut()
    {
        // The offscreen platform leaves the window inactive after a modal box.
        QVERIFY(_pointerFixture->showAndActivate());
        QTest::keyClick(_window(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
    }

    void _startSave()
    {
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Confirm saving device"));
    }

    void _copyPassword()
    {
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        pointerTabWidget->setCurrentIndex(0);
        PasswordTable *pointerTable = pointerTabWidget->getTable(0);
        pointerTable->setCurrentCell(0, PasswordTable::Password::FIELD_ID_PASSWORD);
        pointerTable->actions().at(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), VaultContent::sampleTabs().first().records.first().at(PasswordTable::Password::FIELD_ID_PASSWORD));
    }

    // The program let the vault go: no selected device, the port closed, the LED normal
    // as the last command.
    void _verifyVaultReleased(const QString &devicePath)
    {
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(!isPortOpenInThisProcess(devicePath));
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _pointerVault->commandLog().last().startsWith("set-led-mode"); }));
        QCOMPARE(_pointerVault->requests("set-led-mode").last(), LED_NORMAL);
    }

    // After a save stopped at writtenBlocksCount: the memory written first holds the new
    // image in its first blocks, the other one likewise, and every block not reached
    // still holds the old image. Whole blocks only, each one acknowledged.
    void _verifyWholeBlocks(int writtenBlocksCount, const QByteArray &oldImage)
    {
        const int firstMemory = static_cast<unsigned char>(_pointerVault->requests("select-memory").first().at(2));
        const QByteArray first = _pointerVault->memory(firstMemory);
        const QByteArray second = _pointerVault->memory(1 - firstMemory);
        const int firstBlocksCount = qMin(writtenBlocksCount, BLOCKS_PER_MEMORY);
        const int secondBlocksCount = writtenBlocksCount - firstBlocksCount;
        QCOMPARE(first.mid(firstBlocksCount * BLOCK_SIZE), oldImage.mid(firstBlocksCount * BLOCK_SIZE));
        QCOMPARE(second.mid(secondBlocksCount * BLOCK_SIZE), oldImage.mid(secondBlocksCount * BLOCK_SIZE));
        QCOMPARE(second.left(secondBlocksCount * BLOCK_SIZE), first.left(secondBlocksCount * BLOCK_SIZE));
        for (int block = 0; block < firstBlocksCount; block++)
            QVERIFY2(first.mid(block * BLOCK_SIZE, BLOCK_SIZE) != oldImage.mid(block * BLOCK_SIZE, BLOCK_SIZE), qPrintable(QString::number(block)));
    }

    TerminationSignals *_pointerTerminationSignals = nullptr;
    QByteArray _oldImage;

private slots:
    void initTestCase()
    {
        // Whatever the test was started with (a job put in the background ignores SIGINT),
        // each signal starts with its default action, as in a program started from a desktop.
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            signal(signalNumber, SIG_DFL);
    }

    void init()
    {
        _createVault();
        _oldImage = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), _oldImage, _oldImage));
        QVERIFY(_pointerVault->start());
        _startFollowedWindow();
    }

    void cleanup()
    {
        delete _pointerTerminationSignals;
        _pointerTerminationSignals = nullptr;
        _endSession();
        QGuiApplication::clipboard()->clear();
    }

    void signalEndsWithoutQuestions_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("place");

        const QList<QPair<const char *, int>> signalNumbers = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        const QList<QPair<const char *, int>> places = {{"unsaved data", PLACE_UNSAVED_DATA},
                                                        {"lock screen", PLACE_LOCK_SCREEN},
                                                        {"quit question open", PLACE_QUIT_QUESTION},
                                                        {"save confirmation, vault open", PLACE_SAVE_CONFIRMATION}};
        for (const auto &signalNumber : signalNumbers)
        {
            for (const auto &place : places)
                QTest::addRow("%s, %s", signalNumber.first, place.first) << signalNumber.second << place.second;
        }
    }

    void signalEndsWithoutQuestions()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, place);

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QVERIFY(_pointerRoad->addTab("Not saved"));
        _copyPassword();
        const QString devicePath = _pointerVault->devicePath();

        ModalAnswerer answerer(QMessageBox::Yes);
        std::function<void()> start = [&]() { raise(signalNumber); };
        if (place == PLACE_LOCK_SCREEN)
            _pressLockShortcut();
        else if (place == PLACE_SAVE_CONFIRMATION)
        {
            _startSave();
            QVERIFY(Device::getSelectedDevice() != nullptr);
        }
        else if (place == PLACE_QUIT_QUESTION)
        {
            // The signal comes while the question waits for the user.
            answerer.runOnNextModal([&](QDialog *) { raise(signalNumber); });
            start = [&]() { _pointerFixture->find<QAction>("actionQuit")->trigger(); };
        }

        QCOMPARE(_runEventLoop(start), 0);
        QCOMPARE(answerer.answeredCount(), place == PLACE_QUIT_QUESTION ? 1 : 0);
        QVERIFY(_pointerVault->requests("write-block").isEmpty());
        if (place == PLACE_SAVE_CONFIRMATION)
            _verifyVaultReleased(devicePath);
        QVERIFY(Device::getSelectedDevice() == nullptr);

        // The rest of the exit, as after Quit: the copied password goes with the window.
        delete _pointerTerminationSignals;
        _pointerTerminationSignals = nullptr;
        _stopWindow();
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }

    void saveEndsAfterAnAcknowledgedBlock_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("blocksBeforeSignal");
        QTest::addColumn<bool>("isQuitRefusalOpen");

        QTest::newRow("SIGTERM, second memory") << int(SIGTERM) << 700 << false;
        QTest::newRow("SIGINT, first memory") << int(SIGINT) << 100 << false;
        // The user's Quit on the lock screen waits for the save; the signal does not.
        QTest::newRow("SIGHUP, lock screen's Quit refused") << int(SIGHUP) << 600 << true;
    }

    void saveEndsAfterAnAcknowledgedBlock()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, blocksBeforeSignal);
        QFETCH(bool, isQuitRefusalOpen);

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QVERIFY(_pointerRoad->addTab("Extra"));
        QVERIFY(_restartVault(PACED));
        const QString devicePath = _pointerVault->devicePath();
        _startSave();
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_WRITE_DEVICE);
        QProgressBar *pointerProgress = _progress(FormContentEditor::VIEW_ID_WRITE_DEVICE);

        ModalAnswerer answerer(QMessageBox::Ok);
        int blocksAtSignal = -1;
        int returnValue = 0;
        if (isQuitRefusalOpen)
        {
            QVERIFY(DeviceRoadDriver::waitUntil([&]() { return pointerProgress->value() >= blocksBeforeSignal; }, 60000));
            _pressLockShortcut();
            answerer.runOnNextModal(
                [&](QDialog *)
                {
                    blocksAtSignal = pointerProgress->value();
                    raise(signalNumber);
                });
            returnValue = _runEventLoop([&]() { _pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "pushButtonQuit")->click(); });
            QCOMPARE(answerer.answeredCount(), 1);
        }
        else
        {
            returnValue = _runRaisingWhen(signalNumber,
                                          [&]()
                                          {
                                              blocksAtSignal = pointerProgress->value();
                                              return blocksAtSignal >= blocksBeforeSignal;
                                          });
            QCOMPARE(answerer.answeredCount(), 0);
        }
        QCOMPARE(returnValue, 0);
        QVERIFY(blocksAtSignal >= blocksBeforeSignal);

        // Every block sent was acknowledged and counted; the save stopped right after the
        // block under way when the signal came.
        const int writtenBlocksCount = _pointerVault->requests("write-block").size();
        QCOMPARE(writtenBlocksCount, pointerProgress->value());
        QVERIFY2(writtenBlocksCount - blocksAtSignal <= 2, qPrintable(QStringLiteral("%1 blocks after the signal").arg(writtenBlocksCount - blocksAtSignal)));
        _verifyVaultReleased(devicePath);

        _pointerVault->stop();
        _verifyWholeBlocks(writtenBlocksCount, _oldImage);
    }

    // A read stopped while a memory arrives: the rest of it is taken in before the LED
    // command, which then gets its own answer; nothing is left unread at the vault.
    void readEndsWithTheVaultAnswered()
    {
        QVERIFY(_restartVault(PACED));
        const QString devicePath = _pointerVault->devicePath();
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_READ_DEVICE);
        QProgressBar *pointerProgress = _progress(FormContentEditor::VIEW_ID_READ_DEVICE);

        QCOMPARE(_runRaisingWhen(SIGTERM, [&]() { return pointerProgress->value() > 0; }), 0);
        QCOMPARE(_pointerVault->requests("read-memory").size(), 1);
        _verifyVaultReleased(devicePath);
        _pointerVault->stop();
        QVERIFY2(!_pointerVault->logText().contains("unsent"), qPrintable(_pointerVault->logText().right(300)));
        QVERIFY(!_pointerVault->logText().contains("host stopped reading"));
        QCOMPARE(_pointerVault->ledMode(), int(Device::LED_MODE_NORMAL));
    }
};

QTEST_MAIN(TestQuitOnSignal)
#include "tst_QuitOnSignal.moc"
