// The settings' record of the memory that may hold no complete image, through the real
// window against the simulator: programs ended during a save or a copy without seeing
// it fail, two runs at once, settings that cannot be written, the record of an older
// version, and the box for a chosen memory that holds no complete image.
//
// A program that ends is a run of this test binary in a child process, which drives a
// window of its own through the road and waits there until the test ends it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSettings>
#include <QUrl>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "DeviceRoadDriver.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "VaultRoadTest.h"
#include "services/Configuration.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");
    const char CHILD_RUN_OPTION[] = "--child-run";
    // The roads of a child run: a save of data it never read, or a copy of the vault onto itself.
    const QString SAVE_ROAD = QStringLiteral("save");
    const QString COPY_ROAD = QStringLiteral("copy");
    const QString CHILD_TAB = QStringLiteral("Child run");
    const QStringList PACED = {"--baud", "460800"};
    const QString NOTHING_WRITTEN_TEXT =
        QStringLiteral("The settings file cannot be written:\n%1\nThe save cannot be made safely without it: nothing was written to the device.");
    const QString STOPPED_AFTER_ONE_MEMORY_TEXT = QStringLiteral(
        "The settings file cannot be written:\n%1\nThe save cannot be made safely without it: the writing stopped after one device memory, and the "
        "other one was left as it was.");
    const QString WRONG_PASSWORD_TEXT = QStringLiteral("Failed to decrypt data. Make sure you provided the correct password.");
    const QString MAIN_INCOMPLETE_TEXT =
        QStringLiteral("The main memory holds no complete image: a save to this device was probably cut short.\nThe backup memory holds one, which "
                       "this password opens: read the device again and choose the backup memory.");
    const QString BACKUP_INCOMPLETE_TEXT =
        QStringLiteral("The backup memory holds no complete image: a save to this device was probably cut short.\nThe main memory holds one, which "
                       "this password opens: read the device again and choose the main memory.");

    QByteArray randomMemory()
    {
        QByteArray bytes(Device::MEMORY_SIZE, '\0');
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        return bytes;
    }

    // A complete image whose save was cut: its first blocks are another image's.
    QByteArray cutImage(const QByteArray &image)
    {
        return randomMemory().left(100 * 256) + image.mid(100 * 256);
    }

    // The road of a child run, as far as the write view; false where it went elsewhere.
    bool driveChildRoad(const DeviceRoadDriver &road, const QString &roadName)
    {
        if (roadName == SAVE_ROAD)
            return road.startWithEmptyData() && road.addTab(CHILD_TAB) && road.saveSettingPassword(PASSWORD);
        road.startCopyWithSourcePassword(PASSWORD);
        if (!road.waitForView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3))
            return false;
        // An empty target password keeps the source's; the confirmation is a modal question.
        ModalAnswerer answerer(QMessageBox::Yes);
        QTest::mouseClick(road.find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext"), Qt::LeftButton);
        return road.waitForView(FormContentEditor::VIEW_ID_WRITE_DEVICE);
    }

    // A run of the program in the child process, started on the settings as they stand.
    // It runs until something ends it; 3 when its road went elsewhere, 4 when nothing
    // ended it.
    int runChild(const QString &roadName)
    {
        MainWindowFixture fixture(MainWindowFixture::keptStore());
        DeviceRoadDriver road(fixture);
        if (!fixture.showAndActivate() || !driveChildRoad(road, roadName))
            return 3;
        QTimer::singleShot(120000, qApp, []() { QCoreApplication::exit(4); });
        return QCoreApplication::exec();
    }
}

class TestIncompleteMemoryRecord : public VaultRoadTest
{
    Q_OBJECT

private:
    QProcess _child;
    QString _blockedSettingsPath;

    void _startChild(const QString &roadName)
    {
        _child.setProcessChannelMode(QProcess::ForwardedChannels);
        // A test that crashes must not leave its child run waiting.
        _child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        _child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(CHILD_RUN_OPTION), roadName});
        QVERIFY(_child.waitForStarted());
    }

    // The child run is ended by the signal once the vault has logged that many commands of the kind.
    void _endChildAt(const QString &commandKind, int commandsCount, int signalNumber)
    {
        QVERIFY(DeviceRoadDriver::waitUntil(
            [&]() { return _child.state() == QProcess::NotRunning || _pointerVault->requests(commandKind).size() >= commandsCount; }, 60000));
        QCOMPARE(_child.state(), QProcess::Running);
        QCOMPARE(::kill(static_cast<pid_t>(_child.processId()), signalNumber), 0);
        QVERIFY(_child.waitForFinished(10000));
    }

    // Saves in the window, with the password set anew or the one known, into a vault cut
    // after 100 blocks; the error box is dismissed.
    void _saveCutAfter100Blocks(bool isPasswordSetAnew)
    {
        QVERIFY(_restartVault({"--unplug-after-write-blocks", "100"}));
        if (isPasswordSetAnew)
        {
            QVERIFY(_pointerRoad->saveSettingPassword(PASSWORD));
        }
        else
        {
            _pointerRoad->saveEntry()->trigger();
            QVERIFY(_pointerRoad->confirmSave());
        }
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 60000));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QVERIFY(_pointerVault->waitForExit());
    }

    // One memory still decrypts whole, to these tabs.
    void _verifyOneMemoryHolds(const QList<VaultTab> &expectedTabs)
    {
        for (int memory = 0; memory < 2; memory++)
        {
            QList<VaultTab> tabs;
            if (VaultContent::readEncryptedImage(_pointerVault->memory(memory), PASSWORD, tabs) && tabs == expectedTabs)
                return;
        }
        QFAIL("no memory decrypts whole to the expected tabs");
    }

    QString _settingsPath() const { return Configuration::pointerSettings->fileName(); }

    void _blockSettings(const QString &obstacle)
    {
        _blockedSettingsPath = _settingsPath();
        if (obstacle == "read-only file")
        {
            QVERIFY(QFile::setPermissions(_blockedSettingsPath, QFile::ReadOwner));
            return;
        }
        QVERIFY(QFile::remove(_blockedSettingsPath));
        QVERIFY(QDir().mkdir(_blockedSettingsPath));
    }

    void _unblockSettings()
    {
        if (_blockedSettingsPath.isEmpty())
            return;
        if (QFileInfo(_blockedSettingsPath).isDir())
            QDir(_blockedSettingsPath).removeRecursively();
        else
            QFile::setPermissions(_blockedSettingsPath, QFile::ReadOwner | QFile::WriteOwner);
        _blockedSettingsPath.clear();
    }

    QProgressBar *_writeProgress() const { return _pointerRoad->find<QProgressBar>(FormContentEditor::VIEW_ID_WRITE_DEVICE, "progressBar"); }

private slots:
    void init() { _openSampleVault(PASSWORD); }

    void cleanup()
    {
        if (_child.state() != QProcess::NotRunning)
        {
            _child.kill();
            _child.waitForFinished();
        }
        _endSession();
        _unblockSettings();
    }

    // A program that ends while the second memory is written, or while both are read
    // back, never sees its write fail; the next run saves data it never read and is cut
    // after 100 blocks: one memory must still hold the first run's image.
    void programEndedDuringAWriteLeavesOneCompleteMemory_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QStringList>("vaultArguments");
        QTest::addColumn<QString>("commandKind");
        QTest::addColumn<int>("commandsCount");

        // The 514th block is the second memory's second: its first one is written, then
        // the vault keeps silent until the program ends. The copy reads its source first.
        const QStringList atSecondMemory = {"--no-answer", "write-block:514"};
        for (int signalNumber : {SIGKILL, SIGTERM})
        {
            const char *signalName = signalNumber == SIGKILL ? "SIGKILL" : "SIGTERM";
            QTest::addRow("save, %s at the second memory", signalName) << SAVE_ROAD << signalNumber << atSecondMemory << "write-block" << 514;
            QTest::addRow("save, %s in the read-back", signalName)
                << SAVE_ROAD << signalNumber << QStringList{"--no-answer", "read-memory:1"} << "read-memory" << 1;
            QTest::addRow("copy target, %s at the second memory", signalName) << COPY_ROAD << signalNumber << atSecondMemory << "write-block" << 514;
            QTest::addRow("copy target, %s in the read-back", signalName)
                << COPY_ROAD << signalNumber << QStringList{"--no-answer", "read-memory:3"} << "read-memory" << 3;
        }
    }

    void programEndedDuringAWriteLeavesOneCompleteMemory()
    {
        QFETCH(QString, road);
        QFETCH(int, signalNumber);
        QFETCH(QStringList, vaultArguments);
        QFETCH(QString, commandKind);
        QFETCH(int, commandsCount);

        QVERIFY(_restartVault(vaultArguments));
        _startChild(road);
        _endChildAt(commandKind, commandsCount, signalNumber);

        _startNextRun();
        QVERIFY(_pointerRoad->startWithEmptyData());
        QVERIFY(_pointerRoad->addTab("Next run"));
        _saveCutAfter100Blocks(true);
        _verifyOneMemoryHolds(road == SAVE_ROAD ? QList<VaultTab>{{CHILD_TAB, {}}} : VaultContent::sampleTabs());
    }

    // While this window stays open, another run saves over the vault and is cut in its
    // second memory. This window's own save, cut after 100 blocks, must start with the
    // memory the other run left incomplete, which only the settings file tells.
    void recordOfAnotherRunIsHonoured()
    {
        QVERIFY(_pointerRoad->addTab("This run"));
        QVERIFY(_restartVault({"--unplug-after-write-blocks", "600"}));
        _startChild(SAVE_ROAD);
        // This window's event loop runs meanwhile, as a real run's does.
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return !_pointerVault->isRunning(); }, 60000));
        _child.kill();
        QVERIFY(_child.waitForFinished());

        _saveCutAfter100Blocks(false);
        _verifyOneMemoryHolds({{CHILD_TAB, {}}});
    }

    void unwritableSettingsRefuseTheWrite_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("isDuringTheWrite");

        QTest::newRow("read-only file") << "read-only file" << false;
        QTest::newRow("folder in place of the file") << "folder" << false;
        QTest::newRow("folder in place of the file, during the first memory") << "folder" << true;
    }

    // Without its record a write could leave no complete image: it is refused, or
    // stopped before the second memory when the settings fail during the first.
    void unwritableSettingsRefuseTheWrite()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, isDuringTheWrite);
        if (obstacle == "read-only file" && geteuid() == 0)
            QSKIP("permissions do not bind root");

        QVERIFY(_pointerRoad->addTab("Unsaved"));
        const QList<VaultTab> savedTabs = _pointerRoad->shownTabs();
        _pointerVault->stop();
        const QByteArray imageBefore = _pointerVault->memory(0);
        QVERIFY(_pointerVault->start(isDuringTheWrite ? PACED : QStringList()));
        const QString settingsPath = _settingsPath();
        if (!isDuringTheWrite)
            _blockSettings(obstacle);

        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Confirm saving device"));
        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        if (isDuringTheWrite)
        {
            QVERIFY(DeviceRoadDriver::waitUntil([&]() { return _writeProgress()->value() > 0; }));
            _blockSettings(obstacle);
        }
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 60000));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
        QCOMPARE(_pointerRoad->messageBoxText(), (isDuringTheWrite ? STOPPED_AFTER_ONE_MEMORY_TEXT : NOTHING_WRITTEN_TEXT).arg(settingsPath));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
        QVERIFY(Device::getSelectedDevice() == nullptr);

        QCOMPARE(_pointerVault->requests("write-block").size(), isDuringTheWrite ? Device::MEMORY_BLOCKS_COUNT : 0);
        _pointerVault->stop();
        QCOMPARE(_pointerVault->memory(1), imageBefore);
        if (!isDuringTheWrite)
        {
            QCOMPARE(_pointerVault->memory(0), imageBefore);
            return;
        }
        QList<VaultTab> mainTabs;
        QVERIFY(VaultContent::readEncryptedImage(_pointerVault->memory(0), PASSWORD, mainTabs));
        QCOMPARE(mainTabs, savedTabs);
    }

    // An older version kept the record in a group, one key per vault named by its
    // percent-encoded serial number: the next save follows it, and it is moved to the key.
    void recordOfAnOlderVersionIsMoved()
    {
        const QString usbSerialNumber = QStringLiteral("VOLDX-TEST 100%");
        const QList<VaultTab> completeTabs = {{"Complete", {{"Bank", "bob", "pin", "bank.example", ""}}}};
        _endSession();
        _pointerVault = new SimulatedVault(usbSerialNumber);
        QVERIFY(_startVaultHolding(VaultContent::encryptedImage(completeTabs, PASSWORD), randomMemory()));
        _pointerFixture = new MainWindowFixture(
            [&](QSettings &store)
            {
                MainWindowFixture::acceptTerms(store);
                store.setValue("IncompleteMemory/" + QString::fromLatin1(QUrl::toPercentEncoding(usbSerialNumber)), 1);
            });
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);

        QVERIFY(_pointerRoad->startWithEmptyData());
        QVERIFY(_pointerRoad->addTab("New run"));
        _saveCutAfter100Blocks(true);
        _verifyOneMemoryHolds(completeTabs);

        QSettings store(SETTINGS_ORGANIZATION_NAME, "Pelmora");
        QVERIFY(!store.childGroups().contains("IncompleteMemory"));
        QCOMPARE(store.value("IncompleteMemories").toMap().value(usbSerialNumber).toInt(), 1);
    }

    void chosenMemoryWithoutCompleteImageIsNamed_data()
    {
        QTest::addColumn<bool>("isCopySource");
        QTest::addColumn<bool>("isMainChosen");
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<QString>("expectedText");

        QTest::newRow("opening, main chosen") << false << true << PASSWORD << MAIN_INCOMPLETE_TEXT;
        QTest::newRow("opening, backup chosen") << false << false << PASSWORD << BACKUP_INCOMPLETE_TEXT;
        QTest::newRow("copy source, main chosen") << true << true << PASSWORD << MAIN_INCOMPLETE_TEXT;
        QTest::newRow("opening, a password that opens neither") << false << true << "wrong password" << WRONG_PASSWORD_TEXT;
    }

    // A memory chosen at the differing-memories question that does not decrypt, while
    // the other one does with the same password: the box names the memory, not the password.
    void chosenMemoryWithoutCompleteImageIsNamed()
    {
        QFETCH(bool, isCopySource);
        QFETCH(bool, isMainChosen);
        QFETCH(QString, typedPassword);
        QFETCH(QString, expectedText);

        const QByteArray completeImage = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        const QByteArray incompleteImage = cutImage(VaultContent::encryptedImage({{"New", {}}}, PASSWORD));
        QVERIFY(isMainChosen ? _startVaultHolding(incompleteImage, completeImage) : _startVaultHolding(completeImage, incompleteImage));
        ModalAnswerer answerer(isMainChosen ? QMessageBox::Yes : QMessageBox::No);
        if (isCopySource)
            _pointerRoad->startCopyWithSourcePassword(typedPassword);
        else
            QVERIFY(_pointerRoad->openWithPassword(typedPassword));

        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Error"));
        QCOMPARE(_pointerRoad->messageBoxText(), expectedText);
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }
};

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc == 3 && qstrcmp(argv[1], CHILD_RUN_OPTION) == 0)
        return runChild(QString::fromLatin1(argv[2]));
    TestIncompleteMemoryRecord test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_IncompleteMemoryRecord.moc"
