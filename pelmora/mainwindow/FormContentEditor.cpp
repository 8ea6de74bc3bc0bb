#include "FormContentEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>

#include "ClipboardOwnership.h"
#include "PageKeyFilter.h"
#include "PasswordAccessibilityEvents.h"
#include "PasswordTable.h"
#include "ViewBase.h"
#include "ViewContentApplicationLicense.h"
#include "ViewContentApplicationLocked.h"
#include "ViewContentConfigureDevice.h"
#include "ViewContentDeviceCopyWizardPage1.h"
#include "ViewContentDeviceCopyWizardPage2.h"
#include "ViewContentDeviceCopyWizardPage3.h"
#include "ViewContentDeviceCopyWizardPage4.h"
#include "ViewContentDeviceErasingWizardPage1.h"
#include "ViewContentDeviceErasingWizardPage2.h"
#include "ViewContentDeviceErasingWizardPage3.h"
#include "ViewContentDeviceSelection.h"
#include "ViewContentImportCSVFile.h"
#include "ViewContentInsertReadingMasterPassword.h"
#include "ViewContentInsertWritingMasterPassword.h"
#include "ViewContentLineInputDialog.h"
#include "ViewContentPasswordInformation.h"
#include "ViewContentReadDevice.h"
#include "ViewContentSettings.h"
#include "ViewContentShowDeviceInformation.h"
#include "ViewContentStartMenu.h"
#include "ViewContentWriteDevice.h"
#include "services/Configuration.h"
#include "services/Cryptography.h"
#include "services/Device.h"
#include "services/SecureMemory.h"
#include "ui_FormContentEditor.h"

static_assert(FormContentEditor::MEMORY_IMAGE_SIZE == Device::MEMORY_SIZE, "the window's images are device memory images");

FormContentEditor *pointerFormContentEditor = nullptr;

FormContentEditor::FormContentEditor(QWidget *pointerParent)
    : QMainWindow(pointerParent)
    , ui(new Ui_FormContentEditor())
    , _pointerViews{}
    , _isMasterPasswordSet(false)
    , _isDataModified(false)
    , _isClipboardUsed(false)
    , _pointerShortcutFind(nullptr)
    , _pointerShortcutClearClipboard(nullptr)
    , _pointerShortcutMenuBar(nullptr)
    , _isUpdateCheckManual(false)
    , _unlockedOnlyActions(nullptr)
    , _writtenMemoryImages{}
    , _pendingOperation(PENDING_OPERATION_NONE)
    , _isDeviceNameResetRequested(false)
    , _copyPlainMemoryImage{}
    , _copyWrittenMemoryImage{}
    , _isApplicationAutoLockingEnabled(false)
    , _isApplicationUnlocked(false)
    , _inactivitySecondsCount(0)
    , _applicationAutoLockingDelaySeconds(0)
    , _isReadMemoryChoiceAwaitingUnlock(false)
    , _isMessageBoxPushPending(false)
    , _shownMessageBoxRequest{
          ViewContentMessageBoxDialog::ICON_INFORMATION, QString(), QString(), 0, ViewContentMessageBoxDialog::BUTTON_OK, PENDING_OPERATION_NONE}
{
    // Before the first password field exists.
    PasswordAccessibilityEvents::install();
    ui->setupUi(this);
    ClipboardOwnership::watch();

    // Views in view-number order right behind page 0, so that page index equals view number.
    _addView(new ViewContentStartMenu(this), VIEW_ID_START_MENU, tr("Welcome!"));
    _addView(new ViewContentPasswordInformation(this), VIEW_ID_PASSWORD_INFORMATION, "<No title set>");
    _addView(new ViewContentReadDevice(this), VIEW_ID_READ_DEVICE, tr("Reading device memories..."));
    _addView(new ViewContentWriteDevice(this), VIEW_ID_WRITE_DEVICE, tr("Writing device memories..."));
    _addView(new ViewContentInsertReadingMasterPassword(this), VIEW_ID_INSERT_READING_MASTER_PASSWORD, tr("Insert master password"));
    _addView(new ViewContentInsertWritingMasterPassword(this), VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, tr("Insert master password"));
    _addView(new ViewContentDeviceSelection(this), VIEW_ID_DEVICE_SELECTION, tr("Detected devices"));
    _addView(new ViewContentApplicationLicense(this), VIEW_ID_APPLICATION_LICENSE, tr("Pelmora license and news"));
    _addView(new ViewContentShowDeviceInformation(this), VIEW_ID_SHOW_DEVICE_INFORMATION, tr("Device information"));
    _addView(new ViewContentConfigureDevice(this), VIEW_ID_CONFIGURE_DEVICE, tr("Configure device"));
    _addView(new ViewContentSettings(this), VIEW_ID_SETTINGS, tr("Settings"));
    _addView(new ViewContentLineInputDialog(this), VIEW_ID_LINE_INPUT_DIALOG, "<No title set>");
    _addView(new ViewContentMessageBoxDialog(this), VIEW_ID_MESSAGE_BOX_DIALOG, "<No title set>");
    _addView(new ViewContentDeviceErasingWizardPage1(this), VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1, tr("Device erasing wizard"));
    _addView(new ViewContentDeviceErasingWizardPage2(this), VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2, tr("Erasing confirmation"));
    _addView(new ViewContentDeviceErasingWizardPage3(this), VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3, tr("Successful erasure"));
    _addView(new ViewContentDeviceCopyWizardPage1(this), VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, tr("Device copy wizard"));
    _addView(new ViewContentDeviceCopyWizardPage2(this), VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, tr("Read source device content"));
    _addView(new ViewContentDeviceCopyWizardPage3(this), VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, tr("Write content to target device"));
    _addView(new ViewContentDeviceCopyWizardPage4(this), VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4, tr("Successful device duplication"));
    _addView(new ViewContentApplicationLocked(this), VIEW_ID_APPLICATION_LOCKED, tr("Application is locked"));
    _addView(new ViewContentImportCSVFile(this), VIEW_ID_IMPORT_CSV_FILE, tr("Import a CSV file"));
    // Return and Escape on the pages as in a dialog.
    QApplication::instance()->installEventFilter(new PageKeyFilter(ui->stackedWidget));

    ui->menuFile->insertSeparator(ui->actionSettings);
    ui->menuFile->insertSeparator(ui->actionQuit);
    ui->menuHelp->insertSeparator(ui->actionAbout);

    ui->pushButtonNextSearchResult->setShortcut(QKeySequence(QStringLiteral("F3")));
    ui->pushButtonPreviousSearchResult->setShortcut(QKeySequence(QStringLiteral("Shift+F3")));

    _pointerShortcutFind = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), this);
    _pointerShortcutFind->setContext(Qt::WindowShortcut);
    _pointerShortcutClearClipboard = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this);
    _pointerShortcutClearClipboard->setContext(Qt::WindowShortcut);
    _pointerShortcutMenuBar = new QShortcut(QKeySequence(Qt::Key_F10), this);
    _pointerShortcutMenuBar->setContext(Qt::WindowShortcut);
    // Ctrl+L locks from every page, also those that hide the menu bar (a transfer, the editor).
    addAction(ui->actionLockApplication);

    // The save button only opens its menu; each entry is connected as it is added.
    connect(_menuWriteDevice.addAction(tr("Save")), &QAction::triggered, this, &FormContentEditor::_slotActionWriteDeviceTriggered);
    connect(_menuWriteDevice.addAction(tr("Set/change the master password then save")), &QAction::triggered, this,
            &FormContentEditor::_slotActionChangePasswordThenWriteDeviceTriggered);
    ui->pushButtonWriteDevice->setMenu(&_menuWriteDevice);

    // Each action keeps the state it is given while the group is disabled, and gets it
    // back when the group is enabled again; the tables add theirs as they are built.
    _unlockedOnlyActions.setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (const QMenu *pointerMenu : ui->menubar->findChildren<QMenu *>())
    {
        for (QAction *pointerAction : pointerMenu->actions())
            _unlockedOnlyActions.addAction(pointerAction);
    }
    for (QAction *pointerAction : _menuWriteDevice.actions())
        _unlockedOnlyActions.addAction(pointerAction);

    // Signal connections of the window, in a fixed order: menu actions, page 0 controls,
    // shortcuts, network and timer, then the views in the order of their results.
    connect(ui->actionOpenDevice, &QAction::triggered, this, &FormContentEditor::_slotActionOpenDeviceClicked);
    connect(ui->actionImportCSV, &QAction::triggered, this, &FormContentEditor::_slotActionImportCSVTriggered);
    connect(ui->actionExportCSV, &QAction::triggered, this, &FormContentEditor::_slotActionExportCSVTriggered);
    connect(ui->actionLockApplication, &QAction::triggered, this, &FormContentEditor::_slotActionLockApplicationClicked);
    connect(ui->actionSettings, &QAction::triggered, this, &FormContentEditor::_slotActionSettingsTriggered);
    connect(ui->actionQuit, &QAction::triggered, this, &FormContentEditor::_slotActionQuitTriggered);
    connect(ui->actionDisplaySerialNumber, &QAction::triggered, this, &FormContentEditor::_slotActionShowDeviceInformation);
    connect(ui->actionConfigureDevice, &QAction::triggered, this, &FormContentEditor::_slotActionChangeDeviceNameTriggered);
    connect(ui->actionCopyDevice, &QAction::triggered, this, &FormContentEditor::_slotActionCopyDeviceTriggered);
    connect(ui->actionEraseDevice, &QAction::triggered, this, &FormContentEditor::_slotActionEraseDeviceTriggered);
    connect(ui->actionHelp, &QAction::triggered, this, &FormContentEditor::_slotActionHelpTriggered);
    connect(ui->actionWebsite, &QAction::triggered, this, &FormContentEditor::_slotActionWebsiteTriggered);
    connect(ui->actionSoftwareUpdateCheck, &QAction::triggered, this, &FormContentEditor::_slotActionSoftwareUpdateCheckTriggered);
    connect(ui->actionAbout, &QAction::triggered, this, &FormContentEditor::_slotActionAboutTriggered);
    connect(ui->pushButtonNewPassword, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonNewPasswordClicked);
    connect(ui->pushButtonEditPassword, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonEditPasswordClicked);
    connect(ui->pushButtonRemovePassword, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonRemovePasswordClicked);
    connect(ui->pushButtonNewTab, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonNewTabClicked);
    connect(ui->pushButtonRenameTab, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonRenameTabClicked);
    connect(ui->pushButtonDuplicateTab, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonDuplicateTabClicked);
    connect(ui->pushButtonRemoveTab, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonRemoveTabClicked);
    connect(ui->pushButtonClearClipboard, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonClearClipboardClicked);
    connect(ui->tabWidget, &PasswordTabWidget::currentChanged, this, &FormContentEditor::_slotTabWidgetCurrentChanged);
    connect(ui->tabWidget, &PasswordTabWidget::tabMoved, this, &FormContentEditor::_slotTabWidgetTabMoved);
    connect(ui->lineEditSearch, &QLineEdit::textEdited, this, &FormContentEditor::_slotLineEditSearchTextEdited);
    connect(ui->lineEditSearch, &QLineEdit::returnPressed, this, &FormContentEditor::_slotLineEditSearchTextReturnPressed);
    connect(ui->pushButtonPreviousSearchResult, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonPreviousSearchResultClicked);
    connect(ui->pushButtonNextSearchResult, &QPushButton::clicked, this, &FormContentEditor::_slotPushButtonNextSearchResultClicked);
    connect(_pointerShortcutFind, &QShortcut::activated, this, &FormContentEditor::_slotShortcutFindActivated);
    connect(_pointerShortcutClearClipboard, &QShortcut::activated, this, &FormContentEditor::_slotPushButtonClearClipboardClicked);
    connect(_pointerShortcutMenuBar, &QShortcut::activated, this, &FormContentEditor::_slotShortcutMenuBarActivated);
    // Queued: the reply is read once the network layer has finished with it.
    connect(&_networkAccessManager, &QNetworkAccessManager::finished, this, &FormContentEditor::_slotNetworkAccessManagerFinished, Qt::QueuedConnection);
    connect(_getViewContent<ViewContentStartMenu>(VIEW_ID_START_MENU), &ViewContentStartMenu::initializeDeviceClicked, this,
            &FormContentEditor::_slotViewStartMenuInitializeDeviceClicked);
    connect(_getViewContent<ViewContentStartMenu>(VIEW_ID_START_MENU), &ViewContentStartMenu::openDeviceClicked, this,
            &FormContentEditor::_slotViewStartMenuOpenDeviceClicked);
    connect(&_timerSecond, &QTimer::timeout, this, &FormContentEditor::_slotTimerSecondTimeout);
    connect(_getPasswordInformationView(), &ViewContentPasswordInformation::passwordModified, this,
            &FormContentEditor::_slotViewContentPasswordInformationPasswordModified);
    connect(_getPasswordInformationView(), &ViewContentPasswordInformation::dataCopied, this, &FormContentEditor::_slotDataCopied);
    connect(_getViewContent<ViewContentReadDevice>(VIEW_ID_READ_DEVICE), &ViewContentReadDevice::readFinished, this,
            &FormContentEditor::_slotViewContentReadDeviceReadFinished);
    connect(_getViewContent<ViewContentWriteDevice>(VIEW_ID_WRITE_DEVICE), &ViewContentWriteDevice::writeFinished, this,
            &FormContentEditor::_slotViewContentWriteDeviceWriteFinished);
    connect(_getViewContent<ViewContentInsertReadingMasterPassword>(VIEW_ID_INSERT_READING_MASTER_PASSWORD),
            &ViewContentInsertReadingMasterPassword::insertionFinished, this, &FormContentEditor::_slotViewContentInsertReadingMasterPasswordInsertionFinished);
    connect(_getViewContent<ViewContentInsertWritingMasterPassword>(VIEW_ID_INSERT_WRITING_MASTER_PASSWORD),
            &ViewContentInsertWritingMasterPassword::insertionFinished, this, &FormContentEditor::_slotViewContentInsertWritingMasterPasswordInsertionFinished);
    connect(_getViewContent<ViewContentInsertReadingMasterPassword>(VIEW_ID_INSERT_READING_MASTER_PASSWORD),
            &ViewContentInsertReadingMasterPassword::dataCopied, this, &FormContentEditor::_slotDataCopied);
    connect(_getViewContent<ViewContentInsertWritingMasterPassword>(VIEW_ID_INSERT_WRITING_MASTER_PASSWORD),
            &ViewContentInsertWritingMasterPassword::dataCopied, this, &FormContentEditor::_slotDataCopied);
    connect(_getViewContent<ViewContentDeviceSelection>(VIEW_ID_DEVICE_SELECTION), &ViewContentDeviceSelection::deviceSelected, this,
            &FormContentEditor::_slotViewContentDeviceSelectionDeviceSelected);
    connect(_getViewContent<ViewContentLineInputDialog>(VIEW_ID_LINE_INPUT_DIALOG), &ViewContentLineInputDialog::insertionFinished, this,
            &FormContentEditor::_slotViewContentLineInputDialogInsertionFinished);
    connect(_getViewContent<ViewContentMessageBoxDialog>(VIEW_ID_MESSAGE_BOX_DIALOG), &ViewContentMessageBoxDialog::dialogExited, this,
            &FormContentEditor::_slotViewContentMessageBoxDialogDialogExited);
    connect(_getViewContent<ViewContentSettings>(VIEW_ID_SETTINGS), &ViewContentSettings::configurationChanged, this,
            &FormContentEditor::_slotViewContentSettingsConfigurationChanged);
    connect(_getViewContent<ViewContentApplicationLocked>(VIEW_ID_APPLICATION_LOCKED), &ViewContentApplicationLocked::applicationUnlocked, this,
            &FormContentEditor::_slotViewContentApplicationLockedApplicationUnlocked);
    connect(_getViewContent<ViewContentApplicationLocked>(VIEW_ID_APPLICATION_LOCKED), &ViewContentApplicationLocked::dataCopied, this,
            &FormContentEditor::_slotDataCopied);
    connect(_getViewContent<ViewContentApplicationLocked>(VIEW_ID_APPLICATION_LOCKED), &ViewContentApplicationLocked::quitRequested, this,
            &FormContentEditor::_slotViewContentApplicationLockedQuitRequested);
    connect(_getViewContent<ViewContentDeviceErasingWizardPage2>(VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2), &ViewContentDeviceErasingWizardPage2::erasingConfirmed,
            this, &FormContentEditor::_slotViewContentDeviceErasingWizardErasingConfirmed);
    // Queued: the view reports from its enter hook, before the switch to it has finished.
    connect(_getViewContent<ViewContentConfigureDevice>(VIEW_ID_CONFIGURE_DEVICE), &ViewContentConfigureDevice::configurationLoadingFailed, this,
            &FormContentEditor::_slotViewContentConfigureDeviceConfigurationLoadingFailed, Qt::QueuedConnection);
    connect(_getViewContent<ViewContentImportCSVFile>(VIEW_ID_IMPORT_CSV_FILE), &ViewContentImportCSVFile::fileSelected, this,
            &FormContentEditor::_slotViewContentImportCSVFileFileSelected);
    connect(_getViewContent<ViewContentDeviceCopyWizardPage2>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2), &ViewContentDeviceCopyWizardPage2::passwordInserted, this,
            &FormContentEditor::_slotViewContentDeviceCopyWizardSourceDevicePasswordInserted);
    connect(_getViewContent<ViewContentDeviceCopyWizardPage3>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3), &ViewContentDeviceCopyWizardPage3::passwordInserted, this,
            &FormContentEditor::_slotViewContentDeviceCopyWizardTargetDevicePasswordInserted);
    connect(_getViewContent<ViewContentDeviceCopyWizardPage2>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2), &ViewContentDeviceCopyWizardPage2::viewLeft, this,
            &FormContentEditor::_slotViewContentDeviceCopyWizardViewLeft);
    connect(_getViewContent<ViewContentDeviceCopyWizardPage3>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3), &ViewContentDeviceCopyWizardPage3::viewLeft, this,
            &FormContentEditor::_slotViewContentDeviceCopyWizardViewLeft);
    connect(_getViewContent<ViewContentDeviceCopyWizardPage2>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2), &ViewContentDeviceCopyWizardPage2::dataCopied, this,
            &FormContentEditor::_slotDataCopied);
    connect(_getViewContent<ViewContentDeviceCopyWizardPage3>(VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3), &ViewContentDeviceCopyWizardPage3::dataCopied, this,
            &FormContentEditor::_slotDataCopied);

    _updateWidgetsState();

    // The window starts unlocked; applying the settings later never lifts a lock.
    _isApplicationUnlocked = true;
    _slotViewContentSettingsConfigurationChanged();

    // The terms of this version must be accepted before anything else.
    const QString acceptedVersion = Configuration::pointerSettings->value("LicenseAcceptedForApplicationVersion", QString()).toString();
    if (acceptedVersion != APPLICATION_VERSION)
        showView(VIEW_ID_APPLICATION_LICENSE);
    else
        showView(VIEW_ID_START_MENU);
}

FormContentEditor::~FormContentEditor()
{
    // Counted copy or not (a password copied in the record editor is reported only when
    // the editor closes): a clipboard manager would keep what is ours after the exit.
    _clearProgramClipboard();
    _forgetCopySecrets();

    delete _pointerShortcutMenuBar;
    delete _pointerShortcutClearClipboard;
    delete _pointerShortcutFind;
    delete ui;
}

// ---------------------------------------------------------------------------------------
// Start-up, shut-down and widget state
// ---------------------------------------------------------------------------------------

void FormContentEditor::closeEvent(QCloseEvent *pointerEvent)
{
    const ViewId currentViewId = _getCurrentViewId();
    if (currentViewId != VIEW_ID_CONTENT_EDITOR && currentViewId != VIEW_ID_START_MENU && currentViewId != VIEW_ID_APPLICATION_LOCKED)
    {
        QMessageBox::warning(this, tr("Warning"), tr("You are currently in a subview of the application.\nUse the buttons at the bottom of the view to exit."),
                             QMessageBox::Ok, QMessageBox::NoButton);
        pointerEvent->ignore();
        return;
    }
    // The lock screen may cover a transfer: ending now would leave a memory half written.
    if (_isQuitRefusedForTransfer())
    {
        pointerEvent->ignore();
        return;
    }

    if (_isDataModified)
    {
        const QMessageBox::StandardButton answer =
            QMessageBox::warning(this, tr("Warning"), tr("You did not write your modifications to the device.\nDo you really want to quit?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
        {
            pointerEvent->ignore();
            return;
        }
    }

    _releaseDeviceBeforeQuitting();
    pointerEvent->accept();
}

void FormContentEditor::_slotActionQuitTriggered(bool)
{
    close();
}

void FormContentEditor::_slotViewContentApplicationLockedQuitRequested()
{
    // Whoever is at the locked desk may end the program, but not cut a transfer. Refused
    // here, and not only by the close of the window that Qt's quit goes through, so that
    // the refusal does not depend on how quit ends the program.
    if (_isQuitRefusedForTransfer())
        return;
    _releaseDeviceBeforeQuitting();
    QCoreApplication::quit();
}

void FormContentEditor::quitWithoutQuestions()
{
    // Called from whatever event loop runs (a question's, a file dialog's): each modal
    // window returns the answer of a cancel as the loops unwind, and no popup acts.
    _closeWindowsAboveLockScreen();
    // Each tick of a transfer runs its command to the end (a block up to its
    // acknowledge): stopped between two ticks, no command is left half done.
    for (ViewId viewId : {VIEW_ID_READ_DEVICE, VIEW_ID_WRITE_DEVICE})
        _pointerViews[viewId]->pointerViewContent->leaveView();
    // A caller below may still hold the vault (a question asked about it): it is released
    // once every event loop has returned.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &FormContentEditor::_releaseDeviceBeforeQuitting, Qt::SingleShotConnection);
    QCoreApplication::exit(0);
}

bool FormContentEditor::_isDeviceTransferRunning()
{
    for (ViewId viewId : {VIEW_ID_READ_DEVICE, VIEW_ID_WRITE_DEVICE})
    {
        if (_getCurrentViewId() == viewId || _viewsStack.contains(viewId))
            return true;
    }
    return false;
}

bool FormContentEditor::_isQuitRefusedForTransfer()
{
    if (!_isDeviceTransferRunning())
        return false;
    // The transfer goes on while the box is open; its result comes as usual.
    QMessageBox::warning(this, tr("Warning"),
                         tr("A transfer with the device is running.\nWait for its end before quitting, or the device memories may be left damaged."),
                         QMessageBox::Ok, QMessageBox::NoButton);
    return true;
}

void FormContentEditor::_releaseDeviceBeforeQuitting()
{
    // A question or a view left under the lock screen may still hold the vault open. The
    // selection view owns the vaults it lists, the chosen one included: it closes them
    // first, so that the slot is left holding only a vault of its own.
    _getViewContent<ViewContentDeviceSelection>(VIEW_ID_DEVICE_SELECTION)->releaseDevices();
    Device::closeSelectedDevice();
}

void FormContentEditor::_slotShortcutMenuBarActivated()
{
    // The menu bar shows on the password tabs and the start menu only, never under the
    // lock: no menu opens where it is hidden.
    if (!_isApplicationUnlocked || !ui->menubar->isVisible())
        return;
    ui->menubar->setActiveAction(ui->menuFile->menuAction());
    // As with Alt+F, the first entry that can be taken is highlighted, ready for Return.
    for (QAction *pointerAction : ui->menuFile->actions())
    {
        if (pointerAction->isSeparator() || !pointerAction->isEnabled())
            continue;
        ui->menuFile->setActiveAction(pointerAction);
        return;
    }
}

void FormContentEditor::_updateWidgetsState()
{
    _updateControlsState();
    _updateAvailableMemory();
}

void FormContentEditor::_updateControlsState()
{
    const bool isTabPresent = ui->tabWidget->count() > 0;
    // Selection and record count of the current tab (none without a tab; no selection
    // before its table is built).
    const PasswordTablePage *pointerCurrentPage = ui->tabWidget->getPage(ui->tabWidget->currentIndex());
    const PasswordTable *pointerCurrentTable = pointerCurrentPage != nullptr ? pointerCurrentPage->getBuiltTable() : nullptr;
    const bool isSelectionPresent = pointerCurrentTable != nullptr && !pointerCurrentTable->selectedRanges().isEmpty();
    const int recordsCount = pointerCurrentPage != nullptr ? pointerCurrentPage->getPasswords().size() : 0;

    ui->pushButtonWriteDevice->setEnabled(_isDataModified);
    ui->pushButtonEditPassword->setEnabled(isSelectionPresent);
    ui->pushButtonRemovePassword->setEnabled(isSelectionPresent);
    ui->pushButtonNewPassword->setEnabled(isTabPresent);
    ui->pushButtonRenameTab->setEnabled(isTabPresent);
    ui->pushButtonDuplicateTab->setEnabled(isTabPresent);
    ui->pushButtonRemoveTab->setEnabled(isTabPresent);
    ui->actionLockApplication->setEnabled(_isApplicationUnlocked && _isMasterPasswordSet);
    ui->actionExportCSV->setEnabled(recordsCount > 0);
    ui->widgetSearch->setEnabled(recordsCount > 0);
    _menuWriteDevice.actions().at(0)->setEnabled(_isMasterPasswordSet);
}

void FormContentEditor::_updateAvailableMemory()
{
    // Free bytes of the plain image of all tabs, against the version-1 payload capacity.
    unsigned char memoryImage[Device::MEMORY_SIZE];
    const int payloadSize = Cryptography::getPayloadSize(Cryptography::WRITTEN_FORMAT_VERSION);
    const int freeBytesCount = _buildMemoryImage(memoryImage);
    // The scratch image holds every password in the clear.
    SecureMemory::wipe(memoryImage, sizeof(memoryImage));
    ui->labelUsedMemoryBytes->setText(tr("Available memory: %1%").arg(_computeFreeMemoryPercentage(freeBytesCount, payloadSize)));
}

int FormContentEditor::_computeFreeMemoryPercentage(int freeBytesCount, int payloadSize)
{
    // Records that do not fit leave no room at all.
    if (freeBytesCount < 0)
        return 0;
    return freeBytesCount * 100 / (payloadSize - 1);
}

void FormContentEditor::_setDataModified(bool isDataModified)
{
    _isDataModified = isDataModified;
    setWindowTitle(isDataModified ? tr("Pelmora [unsaved data]") : tr("Pelmora"));
    _updateWidgetsState();
}

// ---------------------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------------------

void FormContentEditor::showView(ViewId viewId)
{
    _switchView(viewId, true, true);
}

void FormContentEditor::popViews(ViewId lastViewId)
{
    // While the lock screen is in force, the page it covers stands for the page on
    // screen: the pages to return to lie below it.
    const int coveredPagesCount = _isLockScreenInForce() ? 1 : 0;
    if (_viewsStack.size() <= coveredPagesCount)
        return;

    if (lastViewId == VIEW_IDS_COUNT)
        lastViewId = _viewsStack.at(_viewsStack.size() - 1 - coveredPagesCount);

    while (_viewsStack.size() > coveredPagesCount)
    {
        const ViewId viewId = _viewsStack.takeAt(_viewsStack.size() - 1 - coveredPagesCount);
        _switchView(viewId, true, false);
        if (viewId == lastViewId)
            return;
    }
}

void FormContentEditor::_addView(ViewContentBase *pointerViewContent, ViewId viewId, const QString &title)
{
    _pointerViews[viewId] = new ViewBase(pointerViewContent, title, this);
    ui->stackedWidget->addWidget(_pointerViews[viewId]);
}

void FormContentEditor::_switchView(ViewId viewId, bool isLeaveHookCalled, bool isEnterHookCalled)
{
    // Only real pages can be shown; the count is no page.
    if (viewId < VIEW_ID_CONTENT_EDITOR || viewId >= VIEW_IDS_COUNT)
        return;

    // Every page change made while the lock screen is in force happens under it: the
    // covered page, on top of the stack, is replaced, and the lock screen stays on screen.
    const bool isUnderLockScreen = _isLockScreenInForce();
    const ViewId currentViewId = isUnderLockScreen ? _viewsStack.top() : _getCurrentViewId();
    if (isLeaveHookCalled && currentViewId != VIEW_ID_CONTENT_EDITOR)
        _pointerViews[currentViewId]->pointerViewContent->leaveView();
    // The enter hook runs while the previous page is still current.
    if (isEnterHookCalled && viewId != VIEW_ID_CONTENT_EDITOR)
        _pointerViews[viewId]->pointerViewContent->enterView();

    if (isUnderLockScreen)
        _viewsStack.top() = viewId;
    else
    {
        ui->menubar->setVisible(viewId == VIEW_ID_CONTENT_EDITOR || viewId == VIEW_ID_START_MENU);
        ui->stackedWidget->setCurrentIndex(viewId);
    }

    // A message box that has left makes room for the next one asked for.
    if (isLeaveHookCalled && currentViewId == VIEW_ID_MESSAGE_BOX_DIALOG)
        _scheduleMessageBoxPush();
}

void FormContentEditor::_pushView(ViewId viewId)
{
    _viewsStack.push(_isLockScreenInForce() ? _viewsStack.top() : _getCurrentViewId());
    _switchView(viewId, false, true);
}

void FormContentEditor::_clearViewsStack()
{
    // The lock screen keeps the page it covers.
    const bool isUnderLockScreen = _isLockScreenInForce();
    const ViewId coveredViewId = isUnderLockScreen ? _viewsStack.top() : VIEW_ID_CONTENT_EDITOR;
    _viewsStack.clear();
    if (isUnderLockScreen)
        _viewsStack.push(coveredViewId);
    // A message box may have been forgotten with the stack.
    _scheduleMessageBoxPush();
}

FormContentEditor::ViewId FormContentEditor::_getCurrentViewId()
{
    return static_cast<ViewId>(ui->stackedWidget->currentIndex());
}

// ---------------------------------------------------------------------------------------
// In-window dialogs
// ---------------------------------------------------------------------------------------

void FormContentEditor::showMessageBox(ViewContentMessageBoxDialog::Icon icon, const QString &title, const QString &text, int visibleButtonsMask,
                                       ViewContentMessageBoxDialog::Button defaultButton)
{
    // The box answers the operation in force when it is asked for, even when it waits
    // behind other boxes while a later operation starts.
    const MessageBoxRequest request{icon, title, text, visibleButtonsMask, defaultButton, _pendingOperation};
    // Identical requests before the box appears (a double click on Remove) show one box:
    // its Yes must act once. Different ones wait in turn, so that no question is lost.
    if (!_messageBoxRequests.contains(request))
        _messageBoxRequests.append(request);
    _scheduleMessageBoxPush();
}

bool FormContentEditor::MessageBoxRequest::operator==(const MessageBoxRequest &other) const
{
    return icon == other.icon && title == other.title && text == other.text && visibleButtonsMask == other.visibleButtonsMask &&
           defaultButton == other.defaultButton && pendingOperation == other.pendingOperation;
}

void FormContentEditor::_scheduleMessageBoxPush()
{
    if (_isMessageBoxPushPending || _messageBoxRequests.isEmpty())
        return;
    _isMessageBoxPushPending = true;
    // Deferred, so that whatever the caller does before returning to the event loop
    // (popping its own view, releasing the device) happens before the box is shown.
    QTimer::singleShot(0, this, &FormContentEditor::_slotPushMessageBoxDialogViewTimeout);
}

bool FormContentEditor::_isMessageBoxInUse()
{
    return _getCurrentViewId() == VIEW_ID_MESSAGE_BOX_DIALOG || _viewsStack.contains(VIEW_ID_MESSAGE_BOX_DIALOG);
}

void FormContentEditor::_slotPushMessageBoxDialogViewTimeout()
{
    _isMessageBoxPushPending = false;
    // One box at a time: the next is pushed when the one shown has left.
    if (_messageBoxRequests.isEmpty() || _isMessageBoxInUse())
        return;

    const MessageBoxRequest request = _messageBoxRequests.takeFirst();
    _shownMessageBoxRequest = request;
    _pointerViews[VIEW_ID_MESSAGE_BOX_DIALOG]->setTitle(request.title);
    _getViewContent<ViewContentMessageBoxDialog>(VIEW_ID_MESSAGE_BOX_DIALOG)
        ->setup(request.icon, request.text, request.visibleButtonsMask, request.defaultButton);
    _pushView(VIEW_ID_MESSAGE_BOX_DIALOG);
}

void FormContentEditor::_withdrawMessageBox(const QString &title, const QString &text)
{
    const auto isWithdrawn = [&](const MessageBoxRequest &request) { return request.title == title && request.text == text; };
    _messageBoxRequests.removeIf(isWithdrawn);
    const ViewId topViewId = _isLockScreenInForce() ? _viewsStack.top() : _getCurrentViewId();
    if (topViewId == VIEW_ID_MESSAGE_BOX_DIALOG && isWithdrawn(_shownMessageBoxRequest))
        popViews(VIEW_IDS_COUNT);
}

void FormContentEditor::_showLineInputDialog(const QString &title, const QString &labelText, const QString &initialText)
{
    _pointerViews[VIEW_ID_LINE_INPUT_DIALOG]->setTitle(title);
    _getViewContent<ViewContentLineInputDialog>(VIEW_ID_LINE_INPUT_DIALOG)->setup(labelText, initialText);
    _pushView(VIEW_ID_LINE_INPUT_DIALOG);
}
