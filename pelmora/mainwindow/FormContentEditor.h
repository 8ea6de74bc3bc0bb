#ifndef FORM_CONTENT_EDITOR_H
#define FORM_CONTENT_EDITOR_H

#include <QActionGroup>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStack>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "CoveredTexts.h"
#include "CoveredWidgets.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "ViewBase.h"
#include "ViewContentMessageBoxDialog.h"
#include "services/Device.h"

class QCloseEvent;
class QEvent;
class PasswordTable;
class QShortcut;
class Ui_FormContentEditor;
class ViewBase;
class ViewContentBase;
class ViewContentPasswordInformation;

// The main window: the password tabs on page 0 and every in-window view behind it.
// Its sources are split by area: FormContentEditor.cpp (start-up, shut-down, widget
// state, navigation, in-window dialogs), FormContentEditorMemoryImage.cpp (the plain
// image), FormContentEditorDeviceOperations.cpp (opening, saving and the dispatch of
// results), FormContentEditorTabs.cpp (tabs, records, search, clipboard), and one file
// for each area named in the declarations below.
class FormContentEditor : public QMainWindow
{
    Q_OBJECT
    // Tests and benchmarks reach the private workings through this one class.
    friend class FormContentEditorTestAccess;

public:
    // View numbers, equal to the page index in stackedWidget.
    enum ViewId
    {
        VIEW_ID_CONTENT_EDITOR = 0,
        VIEW_ID_START_MENU = 1,
        VIEW_ID_PASSWORD_INFORMATION = 2,
        VIEW_ID_READ_DEVICE = 3,
        VIEW_ID_WRITE_DEVICE = 4,
        VIEW_ID_INSERT_READING_MASTER_PASSWORD = 5,
        VIEW_ID_INSERT_WRITING_MASTER_PASSWORD = 6,
        VIEW_ID_DEVICE_SELECTION = 7,
        VIEW_ID_APPLICATION_LICENSE = 8,
        VIEW_ID_SHOW_DEVICE_INFORMATION = 9,
        VIEW_ID_CONFIGURE_DEVICE = 10,
        VIEW_ID_SETTINGS = 11,
        VIEW_ID_LINE_INPUT_DIALOG = 12,
        VIEW_ID_MESSAGE_BOX_DIALOG = 13,
        VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1 = 14,
        VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2 = 15,
        VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3 = 16,
        VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1 = 17,
        VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2 = 18,
        VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3 = 19,
        VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4 = 20,
        VIEW_ID_APPLICATION_LOCKED = 21,
        VIEW_ID_IMPORT_CSV_FILE = 22,
        // The number of view ids; given to popViews() it stands for the page remembered last.
        VIEW_IDS_COUNT = 23
    };
    Q_ENUM(ViewId)

    // What the current sequence of views serves; the result slots dispatch on it.
    enum PendingOperation
    {
        PENDING_OPERATION_CONFIRM_UNSAVED_DATA_OVERWRITE = 0,
        PENDING_OPERATION_READ_DEVICE = 1,
        PENDING_OPERATION_WRITE_DEVICE = 2,
        PENDING_OPERATION_VERIFY_WRITTEN_DATA = 3,
        PENDING_OPERATION_SHOW_DEVICE_INFORMATION = 4,
        PENDING_OPERATION_CONFIGURE_DEVICE = 5,
        PENDING_OPERATION_CREATE_TAB = 6,
        PENDING_OPERATION_RENAME_TAB = 7,
        PENDING_OPERATION_DUPLICATE_TAB = 8,
        PENDING_OPERATION_ERASE_DEVICE = 9,
        PENDING_OPERATION_COPY_DEVICE_READ_SOURCE = 10,
        PENDING_OPERATION_COPY_DEVICE_WRITE_TARGET = 11,
        PENDING_OPERATION_REMOVE_PASSWORD = 12,
        PENDING_OPERATION_REMOVE_TAB = 13,
        // Before the first operation: no dispatch acts on it.
        PENDING_OPERATION_NONE = 14
    };
    Q_ENUM(PendingOperation)

    // Size of one device memory image in bytes.
    static constexpr int MEMORY_IMAGE_SIZE = 131072;

    explicit FormContentEditor(QWidget *pointerParent = nullptr);
    ~FormContentEditor() override;

    // Navigation, called by the views through pointerFormContentEditor.
    void showView(ViewId viewId);
    void popViews(ViewId lastViewId);

    // In-window message box (view 13), pushed from a 0 ms single shot.
    void showMessageBox(ViewContentMessageBoxDialog::Icon icon, const QString &title, const QString &text, int visibleButtonsMask,
                        ViewContentMessageBoxDialog::Button defaultButton);

    // Ends the program now through its usual exit, asking nothing whatever the page or the
    // unsaved data (a termination signal): a transfer stops between two commands, each
    // modal window is declined, and the vault is released once every event loop has
    // returned. The settings and the clipboard go as after Quit.
    void quitWithoutQuestions();

    // Asks the maker's web server for the latest version, when the settings allow it or
    // when the user asked from the Help menu; the answer arrives later.
    void checkForApplicationUpdate();

protected:
    void closeEvent(QCloseEvent *pointerEvent) override;

private:
    // Start-up, shut-down and widget state: the controls and the free memory. A change
    // of tab or of selection changes no data: it updates the controls alone, which cost
    // the same whatever the tabs hold; the free memory follows every change of the data.
    void _updateWidgetsState();
    void _updateControlsState();
    void _updateAvailableMemory();
    void _setDataModified(bool isDataModified);
    static int _computeFreeMemoryPercentage(int freeBytesCount, int payloadSize);
    // A read or write view is on screen or remembered under another page (the lock
    // screen, a box): each takes itself off when its transfer ends.
    bool _isDeviceTransferRunning();
    // Refuses quitting while a transfer runs, with a box that says so; true when refused.
    bool _isQuitRefusedForTransfer();
    // The program is about to end: the vault of an operation left open gets its LED back.
    void _releaseDeviceBeforeQuitting();

    // Navigation
    void _addView(ViewContentBase *pointerViewContent, ViewId viewId, const QString &title);
    void _switchView(ViewId viewId, bool isLeaveHookCalled, bool isEnterHookCalled);
    void _pushView(ViewId viewId);
    void _clearViewsStack();
    ViewId _getCurrentViewId();
    // The content of a view, as the class that the view number stands for.
    template <typename ViewContent> ViewContent *_getViewContent(ViewId viewId) const;

    // In-window dialogs
    void _showLineInputDialog(const QString &title, const QString &labelText, const QString &initialText);
    // One message box asked for and not shown yet.
    struct MessageBoxRequest
    {
        ViewContentMessageBoxDialog::Icon icon;
        QString title;
        QString text;
        int visibleButtonsMask;
        ViewContentMessageBoxDialog::Button defaultButton;
        PendingOperation pendingOperation;

        bool operator==(const MessageBoxRequest &other) const;
    };
    void _scheduleMessageBoxPush();
    // The box is on screen or covered by another page.
    bool _isMessageBoxInUse();
    // Takes off the box with this title and text when it is the one shown (also under the
    // lock screen), or forgets it when it waits to be shown; any other box stays.
    void _withdrawMessageBox(const QString &title, const QString &text);

    // Tables of the tabs. A tab's name is read and set only through these two: the
    // tab bar takes '&' as a mnemonic marker, so it holds the name with '&' doubled.
    PasswordTable *_createTab(const QString &name);
    // A new tab whose table is built when first needed, without updating the free
    // memory: for a caller that adds many tabs and then updates it once. The tables read
    // the tab names from the tab widget when their row menus open.
    PasswordTablePage *_addPasswordTableTab(const QString &name);
    QString _getTabName(int tabIndex) const;
    void _setTabName(int tabIndex, const QString &name);

    // Plain memory image: free bytes left in the payload capacity, or -1 when the tabs do not fit
    int _buildMemoryImage(unsigned char *pointerImage);
    // False when the image holds anything that _buildMemoryImage never writes (damaged
    // content); what could be read is in the tabs either way.
    bool _parseMemoryImage(const unsigned char *pointerImage);
    // Adds the tabs and records of the image; false as _parseMemoryImage().
    bool _addMemoryImageTabs(const unsigned char *pointerImage);

    // Device operations: getting the device, opening it, saving with read-back verification
    int _openConnectedDevice();
    void _loadDeviceMemory();
    int _decryptMemoryImage(const QString &password, unsigned char *pointerImage);
    void _showPlainMemoryImage(const unsigned char *pointerImage);
    void _showDamagedContentWarning();
    void _confirmDeviceWriting();
    void _prepareDeviceWriting();
    // True when both memories read back as written; otherwise the write error is shown and the device released.
    bool _isWrittenMemoryReadBack(const unsigned char *pointerMainImage, const unsigned char *pointerBackupImage);
    void _verifyWrittenDeviceMemory();
    // The image of the selected device to decrypt: the main one, or the one the user
    // chose when both differ; nullptr when the user cancelled the choice.
    // Under the lock the choice waits for the unlock (nullptr, the device stays open).
    unsigned char *_chooseReadMemoryImage();
    // After the chosen image decrypted: when the memories differed, the other one is not
    // the only complete image.
    void _noteDecryptedMemory(const unsigned char *pointerDecryptedImage, bool areMemoriesDifferent);
    bool _areSelectedDeviceMemoriesDifferent();
    // The box for a chosen image that the password did not decrypt: when the memories
    // differ and the other one decrypts, the chosen one is incomplete, not the password wrong.
    void _showUndecryptedMemoryError(const QString &password, const unsigned char *pointerChosenImage, bool areMemoriesDifferent);
    bool _isMemoryImageDecryptable(const QString &password, const unsigned char *pointerImage);
    // The read whose memory choice waited for the unlock goes on.
    void _resumeReadAfterUnlock();
    // The write view for the selected device, its memory that may hold no complete image
    // first, once the settings record it; otherwise the device is released unwritten.
    void _pushWriteView();
    // The record of the selected device's memory that may hold no complete image
    // (IncompleteMemoryRecord), set or removed after what a read or a read-back found.
    void _noteIncompleteMemory(Device::Memory memory);
    void _forgetIncompleteMemory();
    void _showDeviceErrorBox(const QString &text);
    static QString _getReadErrorText(int returnValue);
    static QString _getWriteErrorText(int returnValue);
    // The text with the settings file's path in its %1.
    static QString _getSettingsNotWritableText(const QString &text);

    // Tabs, records, search and clipboard
    PasswordTable *_getCurrentPasswordTable();
    PasswordTable *_getCurrentRecordTable(int &row);
    ViewContentPasswordInformation *_getPasswordInformationView();
    void _removeCurrentPassword();
    void _renameCurrentTab(const QString &tabName);
    void _duplicateCurrentTab(const QString &tabName);
    void _removeCurrentTab();
    // Searches a tab's records, which its rows show cell for cell: a tab not shown yet
    // has no table to search.
    bool _findTextInTable(const QString &text, const QList<PasswordTable::Password> &passwords, int &row, int &column, bool isForward, bool isWrapping);
    void _searchText(bool isForward);
    void _showNoMatchingTextFoundMessage();
    // Empties the clipboard when it still holds what the program put there; no copy
    // counts any more.
    void _clearProgramClipboard();
    // A plain member function used as slot by the tables and the record editor.
    void _slotDataCopied();

    // Application services: start menu, terms, update check, About, help and web site
    // (FormContentEditorApplicationServices.cpp)
    // Largest update information body taken; a longer one counts as a failed transfer.
    static constexpr int UPDATE_INFORMATION_MAXIMUM_SIZE = 64 * 1024;
    static QByteArray _readUpdateInformation(QNetworkReply *pointerReply);
    void _finishManualUpdateCheck(const QByteArray &body);
    static QString _getSearchingBoxTitle();
    static QString _getSearchingBoxText();
    void _showUpdateCheckResult(const QByteArray &body, bool isReplyToManualCheck);
    // A check from the Help menu waits for its reply, its searching box on screen.
    bool _isManualUpdateCheckPending = false;

    // Auto-lock, lock screen, settings and screen capture (FormContentEditorLocking.cpp)
    // Counts user input as activity; consumes nothing.
    bool eventFilter(QObject *pointerWatchedObject, QEvent *pointerEvent) override;
    // The lock screen is on screen and waits for the password; every page change then
    // happens under it.
    bool _isLockScreenInForce();
    // The master password of the data on screen from now on.
    void _setMasterPassword(const QString &masterPassword);
    // Closes the popup menus and declines the modal windows that stay above the lock screen.
    void _closeWindowsAboveLockScreen();
    // Disables the pages under the lock screen, the menu bar and the other windows,
    // empties them for assistive technology, and takes the records and texts out of the
    // pages until the unlock.
    void _coverWindowContent();
    // Empties the clipboard and the primary selection of what the program put there.
    void _clearClipboardAtLock();

    // Device information, configuration and erasing (FormContentEditorDeviceManagement.cpp)
    void _prepareDeviceErasing();
    void _verifyErasedDeviceMemory();
    void _failErasing(const QString &title, const QString &text);

    // Device copy (FormContentEditorDeviceCopy.cpp)
    void _loadCopySourceDeviceMemory();
    void _prepareCopyTargetDeviceWriting();
    bool _isCopyTargetDeviceWritingConfirmed(const QString &targetDeviceName);
    void _verifyCopyTargetDeviceMemory();
    // Zeroes both copy images and empties both copy passwords.
    void _forgetCopySecrets();

    // CSV import and export (FormContentEditorCsv.cpp)
    bool _isExportDropped() const;
    bool _isCsvFileOverwriteConfirmed(const QString &fileName);
    void _showCsvErrorBox(const QString &text);
    void _showCsvSuccessBox(const QString &title, const QString &text);

    Ui_FormContentEditor *ui;
    ViewBase *_pointerViews[VIEW_IDS_COUNT];
    QStack<ViewId> _viewsStack;
    QString _masterPassword;
    bool _isMasterPasswordSet;
    bool _isDataModified;
    bool _isClipboardUsed;
    QShortcut *_pointerShortcutFind;
    QShortcut *_pointerShortcutClearClipboard;
    // F10 opens the first menu, as on Linux desktops.
    QShortcut *_pointerShortcutMenuBar;
    bool _isUpdateCheckManual;
    QNetworkAccessManager _networkAccessManager;
    QMenu _menuWriteDevice;
    // The actions of the menus, the save button and the tables, disabled together while
    // the lock is in force: none acts then, whatever triggers it.
    QActionGroup _unlockedOnlyActions;
    // What the lock screen covers, and the texts of its pages meanwhile.
    CoveredWidgets _coveredWidgets;
    CoveredTexts _coveredTexts;
    QString _lastCsvFileDirectory;
    unsigned char _writtenMemoryImages[2][MEMORY_IMAGE_SIZE];
    PendingOperation _pendingOperation;
    bool _isDeviceNameResetRequested;
    QString _copySourceDevicePassword;
    unsigned char _copyPlainMemoryImage[MEMORY_IMAGE_SIZE];
    QString _copySourceDeviceName;
    QString _copyTargetDevicePassword;
    unsigned char _copyWrittenMemoryImage[MEMORY_IMAGE_SIZE];
    QTimer _timerSecond;
    bool _isApplicationAutoLockingEnabled;
    bool _isApplicationUnlocked;
    int _inactivitySecondsCount;
    int _applicationAutoLockingDelaySeconds;
    // The password typed to open a device, until it has decrypted the device.
    QString _candidateMasterPassword;
    // A read ended under the lock with differing memories: the question which one to use
    // is asked after the unlock, the device staying open until then.
    bool _isReadMemoryChoiceAwaitingUnlock;
    // The deferred push of the next message box is scheduled.
    bool _isMessageBoxPushPending;
    // The boxes asked for and not shown yet, first asked first.
    QList<MessageBoxRequest> _messageBoxRequests;
    // The box on screen, with the operation that it answers.
    MessageBoxRequest _shownMessageBoxRequest;

private slots:
    // Start-up and shut-down
    void _slotActionQuitTriggered(bool isChecked);

    // In-window dialogs
    void _slotPushMessageBoxDialogViewTimeout();

    // Tabs, records, search and clipboard
    void _slotPushButtonNewPasswordClicked();
    void _slotPushButtonEditPasswordClicked();
    void _slotPushButtonRemovePasswordClicked();
    void _slotPushButtonNewTabClicked();
    void _slotPushButtonRenameTabClicked();
    void _slotPushButtonDuplicateTabClicked();
    void _slotPushButtonRemoveTabClicked();
    void _slotPushButtonClearClipboardClicked();
    void _slotPasswordTableDataModified();
    void _slotPasswordTablePageTableBuilt(PasswordTable *pointerTable);
    void _slotTabWidgetCurrentChanged(int newTabIndex);
    void _slotTabWidgetTabMoved(int oldTabIndex, int newTabIndex);
    void _slotLineEditSearchTextEdited(QString referenceText);
    void _slotLineEditSearchTextReturnPressed();
    void _slotPushButtonPreviousSearchResultClicked();
    void _slotPushButtonNextSearchResultClicked();
    void _slotShortcutFindActivated();
    void _slotShortcutMenuBarActivated();
    void _slotViewContentPasswordInformationPasswordModified(PasswordTable::Password *pointerPassword, int passwordToReplaceIndex);
    void _slotViewContentLineInputDialogInsertionFinished(bool isOperationSuccessful, QString text);

    // Device operations
    void _slotActionOpenDeviceClicked(bool isChecked);
    void _slotViewStartMenuOpenDeviceClicked();
    void _slotViewStartMenuInitializeDeviceClicked();
    void _slotViewContentDeviceSelectionDeviceSelected(bool isOperationSuccessful);
    void _slotViewContentInsertReadingMasterPasswordInsertionFinished(bool isValid, QString password);
    void _slotViewContentReadDeviceReadFinished(int returnValue);
    void _slotActionWriteDeviceTriggered();
    void _slotActionChangePasswordThenWriteDeviceTriggered();
    void _slotViewContentInsertWritingMasterPasswordInsertionFinished(bool isValid, QString password);
    void _slotViewContentWriteDeviceWriteFinished(int returnValue);

    // Result of every in-window message box, dispatched on the pending operation
    void _slotViewContentMessageBoxDialogDialogExited(ViewContentMessageBoxDialog::Button button);

    // Application services (slots)
    void _slotActionSoftwareUpdateCheckTriggered(bool isChecked);
    void _slotNetworkAccessManagerFinished(QNetworkReply *pointerReply);
    void _slotActionAboutTriggered(bool isChecked);
    void _slotActionHelpTriggered(bool isChecked);
    void _slotActionWebsiteTriggered(bool isChecked);

    // Auto-lock, lock screen, settings and screen capture (slots)
    void _slotTimerSecondTimeout();
    void _slotActionLockApplicationClicked();
    void _slotViewContentApplicationLockedApplicationUnlocked();
    void _slotViewContentApplicationLockedQuitRequested();
    void _slotActionSettingsTriggered(bool isChecked);
    void _slotViewContentSettingsConfigurationChanged();

    // Device information, configuration and erasing (slots)
    void _slotActionShowDeviceInformation(bool isChecked);
    void _slotActionChangeDeviceNameTriggered(bool isChecked);
    void _slotViewContentConfigureDeviceConfigurationLoadingFailed(int returnValue);
    void _slotActionEraseDeviceTriggered(bool isChecked);
    void _slotViewContentDeviceErasingWizardErasingConfirmed(bool isDeviceNameResetRequested);

    // Device copy (slots)
    void _slotActionCopyDeviceTriggered(bool isChecked);
    void _slotViewContentDeviceCopyWizardSourceDevicePasswordInserted(QString password);
    void _slotViewContentDeviceCopyWizardTargetDevicePasswordInserted(QString password);
    void _slotViewContentDeviceCopyWizardViewLeft();

    // CSV import and export (slots)
    void _slotActionImportCSVTriggered(bool isChecked);
    void _slotActionExportCSVTriggered(bool isChecked);
    void _slotViewContentImportCSVFileFileSelected(QString completeFileName, QChar fieldsSeparatorCharacter, bool isColumsOrderFixed, QString newTabName,
                                                   int selectedExistingTabIndex, bool areExistingPasswordsReplaced);
};

template <typename ViewContent> ViewContent *FormContentEditor::_getViewContent(ViewId viewId) const
{
    ViewContent *pointerViewContent = qobject_cast<ViewContent *>(_pointerViews[viewId]->pointerViewContent);
    Q_ASSERT_X(pointerViewContent != nullptr, "FormContentEditor::_getViewContent", "view number and view class differ");
    return pointerViewContent;
}

// The one main window, published by main() right after its construction.
extern FormContentEditor *pointerFormContentEditor;

#endif
