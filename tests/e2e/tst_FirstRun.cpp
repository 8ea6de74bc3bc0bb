// A newcomer's first run through the real window and a simulated vault: the terms are
// accepted, the start menu follows, and from it either the vault is opened or a blank
// vault gets its first content from an editor started empty.

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "ModalAnswerer.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    // The password that both encrypts the prepared image and is typed to open it.
    const QString PASSWORD = QStringLiteral("first run 7");
}

// Each test builds its own vault, window and road driver, all released when the test ends.
class TestFirstRun : public QObject
{
    Q_OBJECT

private:
    // Accepts the terms of a fresh store, declining the getting-started help.
    void _acceptTerms(MainWindowFixture &fixture)
    {
        // A fresh store starts on the terms view.
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LICENSE);
        // Lives for the whole function, so the question that follows Accept is answered No;
        // exactly one question must be asked.
        ModalAnswerer answerer(QMessageBox::No);
        // The click at (5, 5) lands on the check box's box, which is where it takes clicks.
        QTest::mouseClick(fixture.find<QCheckBox>("checkBoxAcceptLicense"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(fixture.find<QPushButton>("pushButtonAccept"), Qt::LeftButton);
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

private slots:
    void startMenuOpensTheVault()
    {
        // The vault holds the sample image in both memories.
        SimulatedVault vault;
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(vault.stateFilePath(), image, image));
        QVERIFY(vault.start());
        // An empty store, so the window starts on the terms view as on a first run.
        MainWindowFixture fixture(MainWindowFixture::keepStoreEmpty);
        QVERIFY(fixture.showAndActivate());
        DeviceRoadDriver road(fixture);
        _acceptTerms(fixture);

        // The only vault is opened at once.
        QTest::mouseClick(fixture.find<QPushButton>("pushButtonOpenDevice"), Qt::LeftButton);
        // With one vault connected, the open button goes straight to the password view, with no
        // selection.
        QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD));
        road.typeReadingPassword(PASSWORD);
        QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        QCOMPARE(road.shownTabs(), VaultContent::sampleTabs());
        // Once the content is read, the device is released.
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void blankVaultGetsItsFirstSave()
    {
        // No state file is written for this vault before it starts.
        SimulatedVault vault;
        QVERIFY(vault.start());
        MainWindowFixture fixture(MainWindowFixture::keepStoreEmpty);
        QVERIFY(fixture.showAndActivate());
        DeviceRoadDriver road(fixture);
        _acceptTerms(fixture);

        // The label's link signal is emitted directly, as a click on the link would do; the editor
        // then opens empty, at once and without waiting.
        emit fixture.find<QLabel>("labelDeviceInitialization")->linkActivated("unused_link");
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // A new tab asks for its name in the line-input dialog.
        QTest::mouseClick(fixture.find<QPushButton>("pushButtonNewTab"), Qt::LeftButton);
        QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG));
        QTest::keyClicks(road.find<QLineEdit>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "lineEdit"), "Home");
        QTest::mouseClick(road.find<QPushButton>(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonOk"), Qt::LeftButton);
        QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));

        // No master password yet: only the entry that sets one saves.
        QVERIFY(!road.saveEntry()->isEnabled());
        // Sets the master password first and then saves.
        road.changePasswordThenSaveEntry()->trigger();
        road.typeWritingPassword(PASSWORD, PASSWORD);
        QTest::mouseClick(road.find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk"), Qt::LeftButton);
        // A confirmation box comes before the write; Yes starts it.
        QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        road.pressMessageBoxButton("pushButtonYes");
        // Waits up to 30 seconds for the box that ends the write, which must report success.
        QVERIFY(road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 30000));
        QCOMPARE(road.messageBoxTitle(), QString("Write success"));

        // The simulator is stopped before its memory is read.
        vault.stop();
        QList<VaultTab> savedTabs;
        // The main memory must decrypt with the new password to a single tab named Home with no
        // entries.
        QVERIFY(VaultContent::readEncryptedImage(vault.memory(0), PASSWORD, savedTabs));
        QCOMPARE(savedTabs, (QList<VaultTab>{{"Home", {}}}));
    }
};

QTEST_MAIN(TestFirstRun)
#include "tst_FirstRun.moc"
