// A newcomer's road with CSV files, through the real window and a simulated vault: a
// KeePass export imported into a new tab, saved into the vault, read from the vault in a
// fresh window, exported again; the export holds the same records.

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "FileDialog.h"
#include "PasswordTabWidget.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/CsvParser.h"
#include "services/Device.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");

    // Each record has five fields. The backslashes, the trailing backslash in "end\\" and the
    // doubled quotes must survive both the import parse and the export writer, and they are
    // compared field by field at the end.
    const QList<QStringList> KEEPASS_RECORDS = {{"Mail", "alice", "back\\slash", "https://mail.example", "say \"hi\""},
                                                {"Shop", "bob", "p\\w", "shop.example", "end\\"}};
}

class TestCsvRoad : public QObject
{
    Q_OBJECT

private slots:
    void keePassImportSavedAndExportedAgain();

private:
    void startWindow();
    void stopWindow();

    // Set by startWindow and cleared by stopWindow, so a fresh window can be built halfway through
    // the test.
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
};

void TestCsvRoad::startWindow()
{
    // The driver is built on this fixture, so it must exist and be shown before the driver is
    // made.
    _pointerFixture = new MainWindowFixture();
    QVERIFY(_pointerFixture->showAndActivate());
    _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
}

void TestCsvRoad::stopWindow()
{
    // The driver goes first, then the fixture it was built on; both pointers are reset so that
    // startWindow can run again.
    delete _pointerRoad;
    _pointerRoad = nullptr;
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

void TestCsvRoad::keePassImportSavedAndExportedAgain()
{
    SimulatedVault vault;
    // The vault starts with the sample tabs encrypted under PASSWORD, which is why the expected
    // list below begins with sampleTabs().
    const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
    QVERIFY(VaultContent::writeStateFile(vault.stateFilePath(), image, image));
    QVERIFY(vault.start());
    startWindow();
    QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
    QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));

    // File > Import CSV file..., the KeePass export, header detection, a new tab.
    _pointerFixture->find<QAction>("actionImportCSV")->trigger();
    QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE));
    FileDialog::setNextAnswer(QStringLiteral(TEST_DATA_DIR) + "/keepass.csv");
    QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE, "pushButtonSelectFile"), Qt::LeftButton);
    _pointerRoad->find<QComboBox>(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE, "comboBoxFileFormat")->setCurrentIndex(1);
    QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE, "pushButtonOk"), Qt::LeftButton);
    QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
    QCOMPARE(_pointerRoad->messageBoxText(), QString("CSV data were successfully imported."));
    _pointerRoad->pressMessageBoxButton("pushButtonOk");

    QList<VaultTab> expectedTabs = VaultContent::sampleTabs();
    // The import appends one tab named after the file's base name, "keepass.csv" giving "keepass",
    // after every existing tab.
    expectedTabs.append(VaultTab{"keepass", KEEPASS_RECORDS});
    QCOMPARE(_pointerRoad->shownTabs(), expectedTabs);

    // Saved into the vault, then read back from it in a fresh window.
    _pointerRoad->saveEntry()->trigger();
    QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
    // Saving first asks for confirmation; Yes starts the write, and the write can take up to 30
    // seconds to bring its result box.
    _pointerRoad->pressMessageBoxButton("pushButtonYes");
    QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 30000));
    QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
    _pointerRoad->pressMessageBoxButton("pushButtonOk");
    // A new window holds nothing in memory, so the tabs shown after reopening can only have come
    // from the vault.
    stopWindow();
    startWindow();
    QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
    QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    QCOMPARE(_pointerRoad->shownTabs(), expectedTabs);

    // File > Export current tab as CSV... on the imported tab.
    PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
    // The imported tab was appended, so it is the last one.
    pointerTabWidget->setCurrentIndex(pointerTabWidget->count() - 1);
    QTemporaryDir directory;
    // The answer has no extension, yet the file read back is "keepass-again.csv": the export adds
    // the extension itself.
    FileDialog::setNextAnswer(directory.filePath("keepass-again"));
    _pointerFixture->find<QAction>("actionExportCSV")->trigger();
    QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
    QCOMPARE(_pointerRoad->messageBoxText(), QString("The current tab passwords were successfully exported to a CSV file."));
    _pointerRoad->pressMessageBoxButton("pushButtonOk");

    QList<PasswordTable::Password> exported;
    QString errorMessage;
    // A return of 0 means the file was read; each row becomes one Password.
    QCOMPARE(CsvParser::readFile(directory.filePath("keepass-again.csv"), QLatin1Char(','), true, exported, errorMessage), 0);
    QList<QStringList> exportedRecords;
    for (const PasswordTable::Password &password : exported)
        exportedRecords.append(QStringList(std::begin(password.fields), std::end(password.fields)));
    QCOMPARE(exportedRecords, KEEPASS_RECORDS);

    stopWindow();
    // Closing the window must leave no device selected.
    QVERIFY(Device::getSelectedDevice() == nullptr);
}

QTEST_MAIN(TestCsvRoad)
#include "tst_CsvRoad.moc"
