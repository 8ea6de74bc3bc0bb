// Copying one vault onto another through the real window and its wizard, against two
// simulators over pseudo-terminals: the source is read, the source is unplugged and the
// target plugged in, as the wizard asks; then what the target holds, what the wizard
// and the window keep of the passwords, and every way a copy can fail.

#include <QTextDocumentFragment>
#include <QtTest>

#include "CheckedCall.h"
#include "DeviceRoadDriver.h"
#include "FormContentEditorTestAccess.h"
#include "ModalAnswerer.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    // The password under which init encrypts the source image. Its capital letter matters to the
    // row where only the letter case differs: toLower gives "source pass 1", which the wizard must
    // treat as a different password.
    const QString SOURCE_PASSWORD = QStringLiteral("Source pass 1");
    // Holds markup characters, so the confirmation's rich text must escape them. plainText must
    // then give back exactly "<x>&", both in the confirmation and in the copy onto the source
    // itself.
    const QString SOURCE_NAME = QStringLiteral("<x>&");
    // Holds a %1 marker. The confirmation must show it unchanged, so nothing may substitute into
    // the name after it is placed in the text.
    const QString TARGET_NAME = QStringLiteral("Target %1 vault");
    // Compared as raw request bytes against the last set-led-mode request, to check that each
    // vault's LED is set back once the wizard is done with it.
    const QByteArray LED_NORMAL = QByteArray::fromHex("a50101");
    // Reading, writing, a page coming: long enough for any load, reached only by a test that fails.
    const int EVENT_TIMEOUT_MILLISECONDS = DeviceRoadDriver::EVENT_TIMEOUT_MILLISECONDS;
    // The exact text, newline included, shared by every row whose read-back differs from what was
    // written. It is compared whole against messageBoxText.
    const QString WRITE_ERROR_TEXT =
        QStringLiteral("Data could not be successfully written. Please retry.\nConsider changing the device if this error is still occurring.");

    // A content different from sampleTabs. When the two source memories differ, the copied tabs
    // then show which memory the wizard took.
    QList<VaultTab> otherTabs()
    {
        return {{"Other", {{"Forum", "ada", "pw", "", ""}}}};
    }

    // True when every byte is '\0'. An empty array also gives true (0 == 0), so a cleared empty
    // image passes just as a zeroed one does.
    bool isAllZero(const QByteArray &bytes)
    {
        return bytes.count('\0') == bytes.size();
    }
}

// A password the window keeps, seen where its characters lie at the time it is taken.
struct KeptPassword
{
    // Leaves both pointers null and size 0, for use as an out-parameter of _writeTarget. A
    // KeptPassword never filled fails _verifyCopySecretsForgotten at its size > 0 check.
    KeptPassword() = default;
    // Keeps the address of the QString it is given and the address of that string's characters at
    // this moment. It is meaningful only when given a string the window keeps alive until the
    // check; a temporary would leave pointerString dangling.
    explicit KeptPassword(const QString &keptPassword)
        : pointerString(&keptPassword)
        , pointerCharacters(keptPassword.constData())
        , size(keptPassword.size())
    {
    }

    // Compared later through pointerString->constData() with pointerCharacters: equal addresses
    // mean the string still uses the buffer seen here.
    const QString *pointerString = nullptr;
    const QChar *pointerCharacters = nullptr;
    qsizetype size = 0;
};

// Each test slot runs with fresh source and target simulators, a fresh window fixture and a fresh
// road driver, all made by init and deleted by cleanup. The helpers walk the wizard pages in the
// order the window needs them.
class TestCopyDevice : public QObject
{
    Q_OBJECT

private:
    // Owned by the test; set in init and deleted in cleanup, so all four are valid only inside a
    // test slot.
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerSource = nullptr;
    SimulatedVault *_pointerTarget = nullptr;

    // Dereferences the fixture's window; usable only between init and cleanup.
    FormContentEditor &_window() const { return *_pointerFixture->pointerWindow; }

    // Every wizard page has its own lineEditPassword, so the view id picks which page's field is
    // returned.
    QLineEdit *_passwordField(FormContentEditor::ViewId viewId) const { return _pointerRoad->find<QLineEdit>(viewId, "lineEditPassword"); }

    void _click(FormContentEditor::ViewId viewId, const QString &objectName) const
    {
        // find is given the view id, so a button with the same object name on another page is
        // never clicked by mistake.
        QPushButton *pointerButton = _pointerRoad->find<QPushButton>(viewId, objectName);
        // A disabled button fails here, instead of becoming a click that silently does nothing.
        QVERIFY(pointerButton->isEnabled());
        QTest::mouseClick(pointerButton, Qt::LeftButton);
    }

    // In the selection view: a click on the vault's row makes it blink, Select takes it.
    void _select(const QString &name, SimulatedVault *pointerVault)
    {
        // Only reached when more than one vault is plugged in; with one vault the wizard takes it
        // without this view.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        // Two rows, because both simulators are running when this helper is used.
        QVERIFY(_pointerRoad->waitForDeviceRowsCount(2));
        // The request count is taken before the click, so the wait below sees only the blink
        // caused by this click and not an earlier one.
        const int ledRequestsCount = pointerVault->requests("set-led-mode").size();
        QVERIFY(_pointerRoad->clickDeviceRowNamed(name));
        QVERIFY(_pointerRoad->waitUntil([&]() { return pointerVault->requests("set-led-mode").size() > ledRequestsCount; }, EVENT_TIMEOUT_MILLISECONDS));
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonSelect"));
    }

    // The state file is written before the simulator starts, so the vault starts with these
    // images. Main and backup are given apart, so a test can make them differ. Returns false if
    // either step fails.
    static bool _startSource(SimulatedVault *pointerVault, const QByteArray &mainImage, const QByteArray &backupImage)
    {
        return VaultContent::writeStateFile(pointerVault->stateFilePath(), mainImage, backupImage) && pointerVault->start({"--name", SOURCE_NAME});
    }

    // Menu, page 1, then the source password on page 2: page 3, or the box above page 2.
    void _readSource(const QString &password)
    {
        // Triggering the action opens page 1 at once, so the view can be compared on the next line
        // without waiting.
        _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1);
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext"));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2);
        QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2), password);
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext"));
        // The read runs while events are processed, so the helper waits. It accepts either page 3
        // (success) or a message box (failure) and leaves it to the caller to check which one
        // came.
        QVERIFY(_pointerRoad->waitUntil(
            [&]()
            {
                const FormContentEditor::ViewId viewId = _pointerFixture->currentViewId();
                return viewId == FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3 || viewId == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG;
            },
            EVENT_TIMEOUT_MILLISECONDS));
    }

    // The source unplugged, the target plugged in as the page asks.
    void _swapVaults(const QStringList &targetArguments = {})
    {
        // The source is stopped before the target starts, so only one vault is ever plugged in
        // here and the wizard takes the target without a selection view.
        _pointerSource->stop();
        // Extra arguments go after the name, so faults or flags can be given to the target.
        QVERIFY(_pointerTarget->start(QStringList{"--name", TARGET_NAME} + targetArguments));
    }

    // Next on page 3 with what is typed there, the confirmation answered by the answerer:
    // page 4, or a box above page 3. The target password is kept from the confirmation
    // until the read-back: seen there when asked for.
    void _writeTarget(KeptPassword *pointerKeptTargetPassword = nullptr)
    {
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext"));
        // The password is taken right after the click, while the write view is showing, because a
        // finished copy clears it.
        if (pointerKeptTargetPassword != nullptr)
        {
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_WRITE_DEVICE);
            *pointerKeptTargetPassword = KeptPassword(FormContentEditorTestAccess::copyTargetPassword(_window()));
        }
        // Either page 4 (success) or a message box (error, or a refusal before writing) ends the
        // wait; the caller checks which one came.
        QVERIFY(_pointerRoad->waitUntil(
            [&]()
            {
                const FormContentEditor::ViewId viewId = _pointerFixture->currentViewId();
                return viewId == FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4 || viewId == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG;
            },
            EVENT_TIMEOUT_MILLISECONDS));
    }

    // Reads the source, then copies onto a target that the faults make fail: the error
    // box is shown with the title and text. The confirmation is answered by the caller.
    void _failTargetWrite(const QStringList &faults, const QString &title, const QString &text)
    {
        // The caller must already hold a ModalAnswerer answering Yes. Otherwise the confirmation
        // is not answered and the write never starts.
        CHECKED(_readSource(SOURCE_PASSWORD));
        CHECKED(_swapVaults(faults));
        CHECKED(_writeTarget());
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QCOMPARE(_pointerRoad->messageBoxTitle(), title);
        QCOMPARE(_pointerRoad->messageBoxText(), text);
    }

    // Stopping first means the memories are read from a vault no longer in use. Memory 0 and
    // memory 1 must match byte for byte, and memory 0 must decrypt with the password to exactly
    // the expected tabs.
    void _verifyVaultHolds(SimulatedVault *pointerVault, const QString &password, const QList<VaultTab> &expectedTabs)
    {
        pointerVault->stop();
        QCOMPARE(pointerVault->memory(0), pointerVault->memory(1));
        QList<VaultTab> tabs;
        QVERIFY(VaultContent::readEncryptedImage(pointerVault->memory(0), password, tabs));
        QCOMPARE(tabs, expectedTabs);
    }

    // The kept passwords must be zeroed where their characters lie: emptied strings
    // alone would leave the characters in freed memory.
    void _verifyCopySecretsForgotten(const QList<KeptPassword> &keptPasswords = {})
    {
        // Both images the wizard held, the plain one and the written one, must be all zero bytes.
        // An emptied image passes too, since isAllZero is true on an empty array.
        QVERIFY(isAllZero(FormContentEditorTestAccess::copyPlainMemoryImage(_window())));
        QVERIFY(isAllZero(FormContentEditorTestAccess::copyWrittenMemoryImage(_window())));
        // The two kept passwords must both be empty strings, with the list still holding its two
        // entries.
        QCOMPARE(FormContentEditorTestAccess::copyPasswords(_window()), QStringList({QString(), QString()}));
        for (const KeptPassword &keptPassword : keptPasswords)
        {
            // A zero size means the KeptPassword was never filled, so nothing would be checked.
            QVERIFY(keptPassword.size > 0);
            // Still the window's buffer, so still readable: a released one is not.
            QCOMPARE(keptPassword.pointerString->constData(), keptPassword.pointerCharacters);
            // Each character must be QChar(), checked one by one over the length seen when the
            // password was taken, e.g. 13 characters for SOURCE_PASSWORD.
            for (qsizetype index = 0; index < keptPassword.size; index++)
                QCOMPARE(keptPassword.pointerCharacters[index], QChar());
        }
    }

    // Empty, and Ctrl+Z brings nothing back (a masked field does not undo: shown first).
    void _verifyFieldForgotten(FormContentEditor::ViewId viewId)
    {
        // Works on a page that is not the current view too, so callers can check pages 2 and 3
        // from page 4 or the start menu.
        QLineEdit *pointerField = _passwordField(viewId);
        QCOMPARE(pointerField->text(), QString());
        // The click only happens when the field is masked; a field already shown is left as it is.
        if (pointerField->echoMode() == QLineEdit::Password)
            CHECKED(_click(viewId, "pushButtonShowPassword"));
        QCOMPARE(pointerField->echoMode(), QLineEdit::Normal);
        // Ctrl+Z is sent to the field itself. If the undo history still held the typed password,
        // this would bring it back.
        QTest::keyClick(pointerField, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pointerField->text(), QString());
    }

    // Turns the confirmation's rich text into plain text, so escaped markup compares as the
    // characters themselves and line breaks appear as "\n".
    static QString plainText(const QString &richText) { return QTextDocumentFragment::fromHtml(richText).toPlainText(); }

private slots:
    void init()
    {
        // The two serials are different, so the wizard can tell the source and the target apart.
        _pointerSource = new SimulatedVault("VOLDX-SRC00001");
        _pointerTarget = new SimulatedVault("VOLDX-TGT00002");
        // The same image goes into both source memories, so no warning about differing memories
        // interrupts the read.
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), SOURCE_PASSWORD);
        // The source is plugged in before the window exists, so it is there from the start of
        // every test.
        QVERIFY(_startSource(_pointerSource, image, image));
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
    }

    void cleanup()
    {
        // Deleted in reverse order of creation: the driver and the window go before the simulators
        // they talk to.
        delete _pointerRoad;
        delete _pointerFixture;
        delete _pointerTarget;
        delete _pointerSource;
        // Every test must leave no device selected, even after the window is gone.
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void copyOpensWithTheTargetPassword_data()
    {
        // typedPassword goes into page 3, targetPassword must open the copied vault, and word must
        // appear in the confirmation.
        QTest::addColumn<QString>("typedPassword");
        QTest::addColumn<QString>("targetPassword");
        QTest::addColumn<QString>("word");

        // A blank field keeps the source password, and the confirmation calls the two passwords
        // identical.
        QTest::newRow("blank keeps the source password") << "" << SOURCE_PASSWORD << "identical";
        QTest::newRow("the source password typed again") << SOURCE_PASSWORD << SOURCE_PASSWORD << "identical";
        QTest::newRow("a new password") << "brand new 7"
                                        << "brand new 7"
                                        << "different";
        // Only the case differs ("source pass 1" against "Source pass 1"), yet the confirmation
        // must call the passwords different and the target must open only with the lower-case one.
        QTest::newRow("only the letter case differs") << SOURCE_PASSWORD.toLower() << SOURCE_PASSWORD.toLower() << "different";
    }

    void copyOpensWithTheTargetPassword()
    {
        QFETCH(QString, typedPassword);
        QFETCH(QString, targetPassword);
        QFETCH(QString, word);

        CHECKED(_readSource(SOURCE_PASSWORD));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
        // Taken on page 3, while the source password is still held for the copy.
        const KeptPassword keptSourcePassword(FormContentEditorTestAccess::copySourcePassword(_window()));
        // No device stays selected between the read and the write.
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QCOMPARE(_pointerSource->requests("set-led-mode").last(), LED_NORMAL);
        // Reading the source must not write a single block to it.
        QVERIFY(_pointerSource->requests("write-block").isEmpty());
        CHECKED(_swapVaults());

        ModalAnswerer answerer(QMessageBox::Yes);
        QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3), typedPassword);
        KeptPassword keptTargetPassword;
        CHECKED(_writeTarget(&keptTargetPassword));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
        // Exactly one confirmation, titled Confirmation, whose default button is No, so pressing
        // Enter alone does not start a copy.
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("Confirmation"));
        QCOMPARE(answerer.lastDefaultButton(), QMessageBox::No);
        // Both names as the vaults hold them: markup and markers in them are not read.
        QCOMPARE(plainText(answerer.lastText()), "Please confirm the device duplication settings.\n\nSource device name: <x>&\nTarget device name: "
                                                 "Target %1 vault\nSource and target devices master password are " +
                                                     word + ".\n\nDo you want to continue?");
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The copy writes exactly 1024 blocks to the target, and its LED is set back once done.
        QCOMPARE(_pointerTarget->requests("write-block").size(), 1024);
        QCOMPARE(_pointerTarget->requests("set-led-mode").last(), LED_NORMAL);
        // The source password kept since page 3 and the target password kept from the write view
        // must be zeroed where their characters lie.
        CHECKED(_verifyCopySecretsForgotten({keptSourcePassword, keptTargetPassword}));
        // The typed passwords go as soon as the copy is verified, not only at Exit.
        CHECKED(_verifyFieldForgotten(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2));
        CHECKED(_verifyFieldForgotten(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3));
        // Checking the fields clicked the show button on pages 2 and 3, yet the current view stays
        // page 4.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);

        // Exit goes back to the start menu, from which the wizard was opened.
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4, "pushButtonExit"));
        // The wizard was opened from the start menu in this test, so Exit returns there. The
        // fields are checked again after Exit.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        CHECKED(_verifyFieldForgotten(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2));
        CHECKED(_verifyFieldForgotten(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3));

        // The target opens in the window with its password and shows the source's records.
        QVERIFY(_pointerRoad->openWithPassword(targetPassword));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, EVENT_TIMEOUT_MILLISECONDS));
        QCOMPARE(_pointerRoad->shownTabs(), VaultContent::sampleTabs());
        // The target must hold the sample tabs under the target password.
        CHECKED(_verifyVaultHolds(_pointerTarget, targetPassword, VaultContent::sampleTabs()));
        // The source must still hold the sample tabs under the source password. It was only read.
        CHECKED(_verifyVaultHolds(_pointerSource, SOURCE_PASSWORD, VaultContent::sampleTabs()));
    }

    // Both vaults plugged in: each step asks which one, and Cancel there changes nothing.
    void bothVaultsPluggedInAreChosenAtEachStep()
    {
        // The target is plugged in together with the source, so every device step shows the
        // selection view.
        QVERIFY(_pointerTarget->start({"--name", TARGET_NAME}));
        _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext"));
        QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2), SOURCE_PASSWORD);
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext"));
        // Next on page 2 opens the selection view, and the source is picked there.
        CHECKED(_select(SOURCE_NAME, _pointerSource));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, EVENT_TIMEOUT_MILLISECONDS));
        QVERIFY(Device::getSelectedDevice() == nullptr);

        QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3), "brand new 7");
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext"));
        // With two vaults plugged in, Next on page 3 opens the selection view before any
        // confirmation.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonCancel"));
        // Cancel in the selection view returns to page 3, still holding the source image for
        // another Next.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, EVENT_TIMEOUT_MILLISECONDS));
        QVERIFY(!isAllZero(FormContentEditorTestAccess::copyPlainMemoryImage(_window())));

        ModalAnswerer answerer(QMessageBox::Yes);
        // Next again; the confirmation comes only after the target is picked, answered Yes by the
        // answerer.
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext"));
        CHECKED(_select(TARGET_NAME, _pointerTarget));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4, EVENT_TIMEOUT_MILLISECONDS));
        QCOMPARE(answerer.answeredCount(), 1);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The source, though still plugged in, gets no write.
        QVERIFY(_pointerSource->requests("write-block").isEmpty());
        CHECKED(_verifyVaultHolds(_pointerTarget, "brand new 7", VaultContent::sampleTabs()));
    }

    // With only the source plugged in at the target step, the source is rewritten under
    // the new password; the tabs on screen, unsaved, are left as they are.
    void copyOntoTheSourceItselfLeavesTheEditorAlone()
    {
        // The source is opened in the editor first, so the wizard starts from there and Exit must
        // return there.
        QVERIFY(_pointerRoad->openWithPassword(SOURCE_PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, EVENT_TIMEOUT_MILLISECONDS));
        // An unsaved tab is added and the data marked modified; neither may be touched by the
        // copy.
        FormContentEditorTestAccess::createTab(_window(), "Unsaved");
        FormContentEditorTestAccess::setDataModified(_window(), true);
        const QList<VaultTab> shownTabs = _pointerRoad->shownTabs();

        // The source is never unplugged here, so the target step finds only the source and writes
        // onto it.
        CHECKED(_readSource(SOURCE_PASSWORD));
        ModalAnswerer answerer(QMessageBox::Yes);
        QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3), "renewed");
        CHECKED(_writeTarget());
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
        // Both names in the confirmation are the source's name.
        QVERIFY(plainText(answerer.lastText()).contains("Source device name: <x>&\nTarget device name: <x>&\n"));

        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4, "pushButtonExit"));
        // Exit returns to the editor, from which the wizard was opened, with its tabs and its
        // unsaved mark as they were.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), shownTabs);
        QVERIFY(_pointerRoad->isDataMarkedUnsaved());
        // The source is rewritten: the same sample tabs, now opened by "renewed".
        CHECKED(_verifyVaultHolds(_pointerSource, "renewed", VaultContent::sampleTabs()));
    }

    // Nothing is written to a target that refuses, or that is refused; the kept source
    // stays, so that Next tries again at once.
    void refusedTargetGetsNothingAndNextRetries_data()
    {
        // targetArguments sets up the target's refusal. answer is the reply to the confirmation.
        // An empty title means no error box is expected.
        QTest::addColumn<QStringList>("targetArguments");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        QTest::newRow("backup disabled")
            << QStringList{"--backup-disable-flag", "1"} << QMessageBox::Yes << "Device backup disabled"
            << "The selected target device can't be used as backup.\nThis feature can be configured through the device configuration "
               "menu of the application.\n\nPlease insert another target device or enable the backup feature on the current target device.";
        // The fault makes reading the target's backup disable flag fail, which must bring an
        // access error and no write.
        QTest::newRow("flag not readable") << QStringList{"--wrong-ack", "read-backup-disable-flag:1"} << QMessageBox::Yes << "Device access error"
                                           << "Could not retrieve the device backup disable flag.";
        // No fault, but the confirmation is answered No. No box follows, hence the empty title and
        // text.
        QTest::newRow("confirmation declined") << QStringList{} << QMessageBox::No << ""
                                               << "";
    }

    void refusedTargetGetsNothingAndNextRetries()
    {
        QFETCH(QStringList, targetArguments);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);

        CHECKED(_readSource(SOURCE_PASSWORD));
        CHECKED(_swapVaults(targetArguments));
        ModalAnswerer answerer(answer);
        QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3), "brand new 7");
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext"));
        // A declined confirmation returns straight to page 3 with no box.
        if (title.isEmpty())
        {
            QCOMPARE(answerer.answeredCount(), 1);
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
        }
        else
        {
            // A refused target brings the box before any confirmation, so the answerer has
            // answered nothing.
            QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, EVENT_TIMEOUT_MILLISECONDS));
            QCOMPARE(answerer.answeredCount(), 0);
            QCOMPARE(_pointerRoad->messageBoxTitle(), title);
            QCOMPARE(_pointerRoad->messageBoxText(), text);
            _pointerRoad->pressMessageBoxButton("pushButtonOk");
        }
        // In every row the wizard is back on page 3 with no device selected, nothing written to
        // the target, the target's LED set back, the typed password still in the field and the
        // source image kept.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        QVERIFY(_pointerTarget->requests("write-block").isEmpty());
        QCOMPARE(_pointerTarget->requests("set-led-mode").last(), LED_NORMAL);
        QCOMPARE(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3)->text(), QString("brand new 7"));
        QVERIFY(!isAllZero(FormContentEditorTestAccess::copyPlainMemoryImage(_window())));

        // The target is restarted with the flag at 0 and no fault, so the same page 3 can copy at
        // once without reading the source again.
        _pointerTarget->stop();
        QVERIFY(_pointerTarget->start({"--name", TARGET_NAME, "--backup-disable-flag", "0"}));
        // The same answerer now answers Yes for the retry's confirmation.
        answerer.setAnswer(QMessageBox::Yes);
        CHECKED(_writeTarget());
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
        CHECKED(_verifyVaultHolds(_pointerTarget, "brand new 7", VaultContent::sampleTabs()));
    }

    // A copy whose read-back differs, or whose write or read-back stops, is no success.
    void failedTargetWriteIsNoSuccess_data()
    {
        // faults are the target's simulator arguments. isUnplugged marks the rows where the
        // simulator goes away mid-write.
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isUnplugged");

        // A byte flipped in one memory on read-back must bring the write error, whichever memory
        // it is in.
        QTest::newRow("main memory reads back differently") << QStringList{"--flip-byte", "main:0:1"} << "Write error" << WRITE_ERROR_TEXT << false;
        QTest::newRow("backup memory reads back differently") << QStringList{"--flip-byte", "backup:131071:1"} << "Write error" << WRITE_ERROR_TEXT << false;
        // The row names place an unplug after 100 blocks in the main memory and one after 700
        // blocks in the backup memory. Each brings its own message.
        QTest::newRow("unplugged in the main memory") << QStringList{"--unplug-after-write-blocks", "100"} << "Error"
                                                      << "Could not write data to the main memory, aborting." << true;
        QTest::newRow("unplugged in the backup memory") << QStringList{"--unplug-after-write-blocks", "700"} << "Error"
                                                        << "Could not write data to the backup memory, aborting." << true;
        // The fault makes a memory selection fail during read-back, reported as a failed read of
        // the main memory.
        QTest::newRow("read-back fails") << QStringList{"--wrong-ack", "select-memory:3"} << "Error"
                                         << "Could not read the device main memory, aborting." << false;
    }

    void failedTargetWriteIsNoSuccess()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, isUnplugged);

        ModalAnswerer answerer(QMessageBox::Yes);
        CHECKED(_failTargetWrite(faults, title, text));
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // An unplugged simulator exits on its own, so its exit is awaited. A target still plugged
        // in must have its LED set back.
        if (isUnplugged)
            QVERIFY(_pointerTarget->waitForExit());
        else
            QCOMPARE(_pointerTarget->requests("set-led-mode").last(), LED_NORMAL);

        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
        // After OK the source image is still held, so Next can try the write again.
        QVERIFY(!isAllZero(FormContentEditorTestAccess::copyPlainMemoryImage(_window())));
        // After 50 ms of events the page must still be 3: nothing moves the wizard on by itself
        // after the box.
        QTest::qWait(50);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
    }

    // A failed target write is tried again by Next on the target page, and this time
    // written and read back.
    void nextAfterFailedTargetWriteCopies_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        // The row names make these faults hit only the first attempt, so Next on page 3 can then
        // succeed on the same target.
        QTest::newRow("first block refused") << QStringList{"--wrong-ack", "write-block:1"} << "Error"
                                             << "Could not write data to the main memory, aborting.";
        QTest::newRow("first read-back differs") << QStringList{"--flip-byte", "main:4096:1"} << "Write error" << WRITE_ERROR_TEXT;
    }

    void nextAfterFailedTargetWriteCopies()
    {
        QFETCH(QStringList, faults);
        QFETCH(QString, title);
        QFETCH(QString, text);

        ModalAnswerer answerer(QMessageBox::Yes);
        CHECKED(_failTargetWrite(faults, title, text));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);

        // The counts are taken after the failed attempt, so the checks below see only the retry's
        // requests.
        const int writtenBlocksCount = _pointerTarget->requests("write-block").size();
        const int readMemoriesCount = _pointerTarget->requests("read-memory").size();
        CHECKED(_writeTarget());
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
        // The retry asks for confirmation again: two answers in all.
        QCOMPARE(answerer.answeredCount(), 2);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        // The retry writes a full 1024 blocks again and makes exactly two more read-memory
        // requests.
        QCOMPARE(_pointerTarget->requests("write-block").size(), writtenBlocksCount + 1024);
        QCOMPARE(_pointerTarget->requests("read-memory").size(), readMemoriesCount + 2);
        // Nothing was typed on page 3, so the target keeps the source password.
        CHECKED(_verifyVaultHolds(_pointerTarget, SOURCE_PASSWORD, VaultContent::sampleTabs()));
    }

    // A vault without a name is named by the placeholder in the confirmation.
    void namelessVaultsAreNamedInTheConfirmation_data()
    {
        QTest::addColumn<bool>("isSourceNameless");
        QTest::addColumn<bool>("isTargetNameless");

        // Each row makes one vault nameless, and the other named, so each placeholder is tied to
        // the right line.
        QTest::newRow("nameless source") << true << false;
        QTest::newRow("nameless target") << false << true;
    }

    void namelessVaultsAreNamedInTheConfirmation()
    {
        QFETCH(bool, isSourceNameless);
        QFETCH(bool, isTargetNameless);

        if (isSourceNameless)
        {
            _pointerSource->stop();
            // The source is restarted with a name given in hex, which the confirmation must show
            // as the placeholder. No state file is written again, so the image from init stays.
            QVERIFY(_pointerSource->start({"--name-hex", "ff"}));
        }
        CHECKED(_readSource(SOURCE_PASSWORD));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
        _pointerSource->stop();
        // No state file: a blank vault, whose name field is erased.
        QVERIFY(_pointerTarget->start(isTargetNameless ? QStringList{} : QStringList{"--name", TARGET_NAME}));

        // The confirmation is declined, so only its text is checked and nothing is written.
        ModalAnswerer answerer(QMessageBox::No);
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext"));
        QCOMPARE(answerer.answeredCount(), 1);
        const QString sourceName = isSourceNameless ? QString("No name defined") : SOURCE_NAME;
        const QString targetName = isTargetNameless ? QString("No name defined") : TARGET_NAME;
        // On failure the actual plain text is printed, to show what the confirmation said instead.
        QVERIFY2(plainText(answerer.lastText()).contains("\nSource device name: " + sourceName + "\nTarget device name: " + targetName + "\n"),
                 qPrintable(plainText(answerer.lastText())));
        QVERIFY(_pointerTarget->requests("write-block").isEmpty());
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    void sourceFailuresStayOnThePasswordPage_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("text");

        // A wrong password fails at decryption; a read fault fails while reading. Both must return
        // to page 2 with the box.
        QTest::newRow("wrong password") << "wrong" << QStringList{} << "Failed to decrypt data. Make sure you provided the correct password.";
        QTest::newRow("read fails") << SOURCE_PASSWORD << QStringList{"--wrong-ack", "select-memory:2"} << "Could not read the device backup memory, aborting.";
    }

    void sourceFailuresStayOnThePasswordPage()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, faults);
        QFETCH(QString, text);

        _pointerSource->stop();
        // The source is restarted with the row's faults appended after its name.
        QVERIFY(_pointerSource->start(QStringList{"--name", SOURCE_NAME} + faults));
        CHECKED(_readSource(password));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QCOMPARE(_pointerRoad->messageBoxText(), text);
        QVERIFY(Device::getSelectedDevice() == nullptr);
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        // After OK, page 2 keeps the typed password both in its field and as the first kept
        // password, so Next can try again without typing.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2);
        QCOMPARE(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2)->text(), password);
        QCOMPARE(FormContentEditorTestAccess::copyPasswords(_window()).first(), password);
        // Taken now, while the failed attempt's password is still held, to check that Cancel
        // zeroes it.
        const KeptPassword keptSourcePassword(FormContentEditorTestAccess::copySourcePassword(_window()));

        // Cancel leaves the wizard: the typed and the kept password go, and a failed
        // source step has kept no image.
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonCancel"));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        CHECKED(_verifyFieldForgotten(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2));
        CHECKED(_verifyCopySecretsForgotten({keptSourcePassword}));
    }

    // Yes takes the main memory, No the backup memory; Cancel stops without a word.
    void differingSourceMemoriesAreChosenFrom_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QList<VaultTab>>("copiedTabs");

        // Yes takes the main memory (otherTabs), No the backup (sampleTabs). An empty list marks
        // the Cancel row, which copies nothing.
        QTest::newRow("main") << QMessageBox::Yes << otherTabs();
        QTest::newRow("backup") << QMessageBox::No << VaultContent::sampleTabs();
        QTest::newRow("cancelled") << QMessageBox::Cancel << QList<VaultTab>();
    }

    void differingSourceMemoriesAreChosenFrom()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QList<VaultTab>, copiedTabs);

        _pointerSource->stop();
        // The two source memories are made to differ, so the read asks which one to take.
        QVERIFY(_startSource(_pointerSource, VaultContent::encryptedImage(otherTabs(), SOURCE_PASSWORD),
                             VaultContent::encryptedImage(VaultContent::sampleTabs(), SOURCE_PASSWORD)));
        ModalAnswerer answerer(answer);
        // The Cancel row goes through the pages by hand, because _readSource waits for page 3 or a
        // box, and Cancel brings neither.
        if (copiedTabs.isEmpty())
        {
            _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
            CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext"));
            QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2), SOURCE_PASSWORD);
            CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext"));
            // After the answer, 50 ms of events must still leave page 2, with the source released
            // and its LED set back.
            QVERIFY(_pointerRoad->waitUntil([&]() { return answerer.answeredCount() == 1; }, EVENT_TIMEOUT_MILLISECONDS));
            QTest::qWait(50);
            QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2);
            QVERIFY(Device::getSelectedDevice() == nullptr);
            QCOMPARE(_pointerSource->requests("set-led-mode").last(), LED_NORMAL);
            return;
        }
        CHECKED(_readSource(SOURCE_PASSWORD));
        QCOMPARE(answerer.answeredCount(), 1);
        // The question about differing memories has the title Warning. The same answerer then
        // answers Yes for the confirmation.
        QCOMPARE(answerer.lastTitle(), QString("Warning"));
        CHECKED(_swapVaults());
        answerer.setAnswer(QMessageBox::Yes);
        CHECKED(_writeTarget());
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
        CHECKED(_verifyVaultHolds(_pointerTarget, SOURCE_PASSWORD, copiedTabs));
    }

    // Every way out of the wizard takes the passwords with it, undo history included.
    void leavingTheWizardForgetsThePasswords_data()
    {
        QTest::addColumn<QString>("leavingButton");
        QTest::addColumn<FormContentEditor::ViewId>("shownViewId");

        // Cancel leaves the wizard for the start menu; Previous goes back to page 2. Both must
        // clear every password.
        QTest::newRow("cancel") << "pushButtonCancel" << FormContentEditor::VIEW_ID_START_MENU;
        QTest::newRow("previous") << "pushButtonPrevious" << FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2;
    }

    void leavingTheWizardForgetsThePasswords()
    {
        QFETCH(QString, leavingButton);
        QFETCH(FormContentEditor::ViewId, shownViewId);

        CHECKED(_readSource(SOURCE_PASSWORD));
        const KeptPassword keptSourcePassword(FormContentEditorTestAccess::copySourcePassword(_window()));
        // A target whose read-back differs: the copy keeps everything for another Next.
        CHECKED(_swapVaults({"--flip-byte", "main:0:1"}));
        ModalAnswerer answerer(QMessageBox::Yes);
        QLineEdit *pointerField = _passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
        QTest::keyClicks(pointerField, "brand new 7");
        // Typing updates the strength label. Only its first 19 characters, "Password strength: ",
        // are compared, leaving the rating aside.
        QCOMPARE(_pointerRoad->find<QLabel>(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "labelPasswordStrength")->text().left(19),
                 QString("Password strength: "));
        KeptPassword keptTargetPassword;
        CHECKED(_writeTarget(&keptTargetPassword));
        QCOMPARE(_pointerRoad->messageBoxTitle(), QString("Write error"));
        _pointerRoad->pressMessageBoxButton("pushButtonOk");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);
        // After the write error, both images and both passwords are still held, so the leaving
        // button has everything to clear.
        QVERIFY(!isAllZero(FormContentEditorTestAccess::copyPlainMemoryImage(_window())));
        QVERIFY(!isAllZero(FormContentEditorTestAccess::copyWrittenMemoryImage(_window())));
        QCOMPARE(FormContentEditorTestAccess::copyPasswords(_window()), QStringList({SOURCE_PASSWORD, "brand new 7"}));

        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, leavingButton));
        QCOMPARE(_pointerFixture->currentViewId(), shownViewId);
        CHECKED(_verifyFieldForgotten(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3));
        CHECKED(_verifyCopySecretsForgotten({keptSourcePassword, keptTargetPassword}));
        // Previous returns to page 2 as it was left, its password still there for a new Next.
        const QString expectedSourceField = shownViewId == FormContentEditor::VIEW_ID_START_MENU ? QString() : SOURCE_PASSWORD;
        // Cancel empties page 2's field; Previous leaves the source password in it.
        QCOMPARE(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2)->text(), expectedSourceField);
    }

    // The lock falls while the source is read, and again while the target is written:
    // the next page of the wizard comes under the lock screen each time, never above it,
    // and the copy goes on under it.
    void copyPagesComeUnderALockThatFellDuringTheCopy()
    {
        // Only data opened with their password can be locked.
        QVERIFY(_pointerRoad->openWithPassword(SOURCE_PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, EVENT_TIMEOUT_MILLISECONDS));
        // Locking is triggered mid-read and mid-write; the unlock lambda types the source password
        // on the lock screen and presses Return.
        QAction *pointerLock = _pointerFixture->find<QAction>("actionLockApplication");
        const auto unlock = [&]()
        {
            QLineEdit *pointerField = _pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword");
            QTest::keyClicks(pointerField, SOURCE_PASSWORD);
            QTest::keyClick(pointerField, Qt::Key_Return);
        };

        _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext"));
        QTest::keyClicks(_passwordField(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2), SOURCE_PASSWORD);
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext"));
        // Page 2's Next has started the read, so the lock falls while the read view is showing.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_READ_DEVICE);
        pointerLock->trigger();
        // The wait ends once the read has released the device. The 50 ms that follow give any
        // later view change time to happen, yet the lock screen must stay current.
        QVERIFY(_pointerRoad->waitUntil([]() { return Device::getSelectedDevice() == nullptr; }, EVENT_TIMEOUT_MILLISECONDS));
        QTest::qWait(50);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
        unlock();
        // Unlocking shows page 3, which came under the lock screen.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3);

        CHECKED(_swapVaults());
        ModalAnswerer answerer(QMessageBox::Yes);
        CHECKED(_click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonNext"));
        // The confirmation has been answered, and the write is under way when the lock falls.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_WRITE_DEVICE);
        pointerLock->trigger();
        QVERIFY(_pointerRoad->waitUntil([]() { return Device::getSelectedDevice() == nullptr; }, EVENT_TIMEOUT_MILLISECONDS));
        QTest::qWait(50);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
        QCOMPARE(answerer.answeredCount(), 1);
        // All 1024 blocks were written under the lock, and the secrets are already cleared while
        // it stands.
        QCOMPARE(_pointerTarget->requests("write-block").size(), 1024);
        CHECKED(_verifyCopySecretsForgotten());
        unlock();
        // Unlocking shows page 4, which came under the lock, and the target holds the sample tabs
        // under the source password.
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
        CHECKED(_verifyVaultHolds(_pointerTarget, SOURCE_PASSWORD, VaultContent::sampleTabs()));
    }
};

// Creates the application and runs every private slot as a test, with init before and cleanup
// after each one, and each _data slot feeding its test's rows.
QTEST_MAIN(TestCopyDevice)
#include "tst_CopyDevice.moc"
