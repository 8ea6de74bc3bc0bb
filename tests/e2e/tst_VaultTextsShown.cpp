// A vault's name is the vault's own text: the boxes and pages that show it must not let
// its direction or control characters reorder, break or hide what the user reads before
// saving, erasing or copying. Each such character shows as a replacement character;
// the vault keeps its name as it was, and the configuration page edits it as stored.

#include <QCheckBox>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "FormContentEditorTestAccess.h"
#include "ModalAnswerer.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "VaultRoadTest.h"
#include "services/Device.h"

namespace
{
    // Master password of the sample image each test writes into the vault.
    const QString PASSWORD = QStringLiteral("correct horse 42");

    // Rows shared by every data function: name is what the vault stores, shownName what the screen
    // must show, each direction or control character replaced by U+FFFD and everything else kept.
    void addNameRows()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shownName");

        // "Work secure" on screen, were the override obeyed.
        QTest::newRow("right-to-left override") << QString::fromUtf8("Work \u202Eeruces") << QString::fromUtf8("Work \uFFFDeruces");
        // Each mark, embedding, pop and isolate character is replaced one for one, so the letters
        // between them keep their places.
        QTest::newRow("marks, embeddings and isolates")
            << QString::fromUtf8("\u200FA\u202Bb\u202Cc\u2067d\u2069e\u061C\u200E") << QString::fromUtf8("\uFFFDA\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFD\uFFFD");
        // Tab, newline, carriage return, escape and bell are each replaced, while "[31m" stays,
        // since only the escape before it is a control.
        QTest::newRow("C0 controls") << QString::fromUtf8("Tab\there\nline\r\x1b[31m\x07")
                                     << QString::fromUtf8("Tab\uFFFDhere\uFFFDline\uFFFD\uFFFD[31m\uFFFD");
        // The literal is split after \x7f because a hex escape goes on through any hex digit, so
        // "\x7fb" would read the 'b' into the escape.
        QTest::newRow("DEL, C1 and separators") << QString::fromUtf8("a\x7f"
                                                                     "b\u0085c\u2028d\u2029")
                                                << QString::fromUtf8("a\uFFFDb\uFFFDc\uFFFDd\uFFFD");
        // Right-to-left letters, accents and a joined emoji are text, not controls.
        QTest::newRow("ordinary text stays") << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD caf\u00E9 \U0001F468\u200D\U0001F4BB")
                                             << QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD caf\u00E9 \U0001F468\u200D\U0001F4BB");
    }

    QString plainText(const QString &richText)
    {
        // The copy confirmation is rich text; as plain text the names can be matched across line
        // breaks.
        return QTextDocumentFragment::fromHtml(richText).toPlainText();
    }
}

// The window, driver and simulated vault used here come from VaultRoadTest.
class TestVaultTextsShown : public VaultRoadTest
{
    Q_OBJECT

private:
    template <typename T> T *_find(FormContentEditor::ViewId viewId, const QString &objectName) const { return _pointerRoad->find<T>(viewId, objectName); }

    // The labels are still there to read after their views have passed, so a test can check the
    // write and read views once the operation is over.
    QString _deviceNameLabel(FormContentEditor::ViewId viewId) const { return _find<QLabel>(viewId, "labelDeviceName")->text(); }

    void _click(FormContentEditor::ViewId viewId, const QString &objectName) const
    {
        QAbstractButton *pointerButton = _find<QAbstractButton>(viewId, objectName);
        const bool isCheckBox = qobject_cast<QCheckBox *>(pointerButton) != nullptr;
        // Other buttons are clicked at their centre; a check box is clicked on its box, since the
        // widget can be wider than its box and label.
        QTest::mouseClick(pointerButton, Qt::LeftButton, Qt::NoModifier, isCheckBox ? QPoint(6, pointerButton->height() / 2) : QPoint());
    }

    // The vault holds the sample records under that name.
    void _startVault(const QString &name)
    {
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        // The same image goes to both memories, so opening finds two matching copies.
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        // The name travels as the hex of its UTF-8 bytes, so newlines, controls and direction
        // marks reach the simulator unchanged through its arguments.
        QVERIFY(_pointerVault->start({"--name-hex", QString::fromLatin1(name.toUtf8().toHex())}));
    }

    // The name field as the vault keeps it: the name, then zero bytes.
    void _verifyNameKept(const QString &name)
    {
        // Stopping first gives the state the vault kept.
        _pointerVault->stop();
        const QByteArray bytes = name.toUtf8();
        QCOMPARE(_pointerVault->nameField(), bytes + QByteArray(64 - bytes.size(), '\0'));
    }

private slots:
    void init()
    {
        _createVault();
        _startWindow();
    }

    void cleanup() { _endSession(); }

    void saveConfirmationShowsTheName_data() { addNameRows(); }

    void saveConfirmationShowsTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shownName);
        _startVault(name);

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        // Marking the data modified gives the save entry something to save without editing a tab.
        FormContentEditorTestAccess::setDataModified(*_pointerFixture->pointerWindow, true);
        _pointerRoad->saveEntry()->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Confirm saving device"));
        QCOMPARE(_pointerRoad->messageBoxText(), "Save changes to the device '" + shownName + "'?\nAll device current data will be overwritten.");

        _pointerRoad->pressMessageBoxButton("pushButtonYes");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, 30000));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write success"));
        // Both the write and the read-back views showed the replaced name, not the raw one.
        QCOMPARE(_deviceNameLabel(FormContentEditor::VIEW_ID_WRITE_DEVICE), "Device name: " + shownName);
        QCOMPARE(_deviceNameLabel(FormContentEditor::VIEW_ID_READ_DEVICE), "Device name: " + shownName);
        // Saving the records leaves the stored name byte for byte as it was.
        _verifyNameKept(name);
    }

    void erasingShowsTheName_data() { addNameRows(); }

    void erasingShowsTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shownName);
        _startVault(name);

        _pointerFixture->find<QAction>("actionEraseDevice")->trigger();
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1, "pushButtonNext");
        // The confirmation box must be ticked before Next goes on to erasing.
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "checkBoxConfirmation");
        _click(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, "pushButtonNext");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_WRITE_DEVICE));
        QCOMPARE(_deviceNameLabel(FormContentEditor::VIEW_ID_WRITE_DEVICE), "Device name: " + shownName);
        // Page 3 comes only after erasing and reading back, which may take a while, hence the
        // longer wait.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, 30000));
        QCOMPARE(_deviceNameLabel(FormContentEditor::VIEW_ID_READ_DEVICE), "Device name: " + shownName);
        _verifyNameKept(name);
    }

    // The vault copied onto itself: the confirmation names it as source and as target.
    void copyConfirmationShowsTheNames_data() { addNameRows(); }

    void copyConfirmationShowsTheNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shownName);
        _startVault(name);

        _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
        _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext");
        QTest::keyClicks(_find<QLineEdit>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "lineEditPassword"), PASSWORD);
        _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3));

        // Answers No, so the copy is confirmed neither way and nothing is written.
        ModalAnswerer answerer(QMessageBox::No);
        _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext");
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return answerer.answeredCount() == 1; }));
        QCOMPARE(answerer.lastTitle(), QString("Confirmation"));
        // The vault is both source and target here, so the replaced name must appear on both
        // lines.
        QVERIFY2(plainText(answerer.lastText()).contains("Source device name: " + shownName + "\nTarget device name: " + shownName + "\n"),
                 qPrintable(plainText(answerer.lastText())));
        // Declining releases the device before the wizard is cancelled.
        QVERIFY(DeviceRoadDriver::waitUntil([&]() { return Device::getSelectedDevice() == nullptr; }));
        _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonCancel");
        _verifyNameKept(name);
    }

    // The name field edits the name itself: saving another setting leaves it untouched.
    void configurationEditsTheNameAsStored_data() { addNameRows(); }

    void configurationEditsTheNameAsStored()
    {
        QFETCH(QString, name);
        _startVault(name);

        _pointerFixture->find<QAction>("actionConfigureDevice")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONFIGURE_DEVICE);
        // The field shows the raw stored name, not the replaced one, so editing starts from what
        // the vault holds.
        QCOMPARE(_find<QLineEdit>(FormContentEditor::VIEW_ID_CONFIGURE_DEVICE, "lineEditName")->text(), name);
        // Toggling another setting gives OK something to save besides the name.
        _click(FormContentEditor::VIEW_ID_CONFIGURE_DEVICE, "checkBoxDisableBackup");
        _click(FormContentEditor::VIEW_ID_CONFIGURE_DEVICE, "pushButtonOk");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
        QCOMPARE(_pointerRoad->messageBoxText(), QString("The device configuration was successfully updated."));
        // No write-name request went out, so the name was not rewritten.
        QVERIFY(_pointerVault->requests("write-name").isEmpty());
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        _verifyNameKept(name);
    }

    // Two vaults plugged in: the list to choose from shows each name.
    void selectionListShowsTheNames_data() { addNameRows(); }

    void selectionListShowsTheNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shownName);
        _startVault(name);
        // A second vault, with its own serial and a plain name, is needed to fill a list.
        SimulatedVault other(QStringLiteral("VOLDX-TEST0002"));
        QVERIFY(other.start({"--name", "Plain vault"}));

        _pointerFixture->find<QAction>("actionDisplaySerialNumber")->trigger();
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_SELECTION));
        QListWidget *pointerList = _find<QListWidget>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "listWidget");
        QVERIFY(_pointerRoad->waitForDeviceRowsCount(2));
        // Both lists are sorted first, since the order in which the vaults are listed is not
        // fixed.
        QStringList shownNames = {pointerList->item(0)->text(), pointerList->item(1)->text()};
        shownNames.sort();
        QStringList expectedNames = {shownName, "Plain vault"};
        expectedNames.sort();
        QCOMPARE(shownNames, expectedNames);
        _click(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonCancel");
    }
};

QTEST_MAIN(TestVaultTextsShown)
#include "tst_VaultTextsShown.moc"
