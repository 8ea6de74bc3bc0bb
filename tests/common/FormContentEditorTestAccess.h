#ifndef FORM_CONTENT_EDITOR_TEST_ACCESS_H
#define FORM_CONTENT_EDITOR_TEST_ACCESS_H

// Header only, shared by the tests and the benchmarks: the one friend of the main window,
// for the private workings that no control of the window reaches directly (the plain
// memory image, the tables' creation, the widget state). Add a static forwarder here
// rather than a second friend declaration.
//
//     unsigned char image[Device::MEMORY_SIZE];
//     const int freeBytesCount = FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image);

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>

#include "FormContentEditor.h"
#include "PasswordTable.h"

class FormContentEditorTestAccess
{
public:
    static PasswordTable *createTab(FormContentEditor &window, const QString &name) { return window._createTab(name); }

    // A tab's name as the window keeps it (the tab bar shows it with '&' doubled).
    static QString tabName(const FormContentEditor &window, int tabIndex) { return window._getTabName(tabIndex); }

    static int buildMemoryImage(FormContentEditor &window, unsigned char *pointerImage) { return window._buildMemoryImage(pointerImage); }

    // False when the image was damaged (see FormContentEditor::_parseMemoryImage).
    static bool parseMemoryImage(FormContentEditor &window, const unsigned char *pointerImage) { return window._parseMemoryImage(pointerImage); }

    // Tries every readable format version on the image, as opening a vault does.
    static int decryptMemoryImage(FormContentEditor &window, const QString &password, unsigned char *pointerImage)
    {
        return window._decryptMemoryImage(password, pointerImage);
    }

    // What opening a vault does with its decrypted image: tabs, rows, tab names, page 0.
    static void showPlainMemoryImage(FormContentEditor &window, const unsigned char *pointerImage) { window._showPlainMemoryImage(pointerImage); }

    static void updateWidgetsState(FormContentEditor &window) { window._updateWidgetsState(); }

    static void setDataModified(FormContentEditor &window, bool isDataModified) { window._setDataModified(isDataModified); }

    // One step of the search, as the Next (true) or Previous (false) button runs it.
    static void searchText(FormContentEditor &window, bool isForward) { window._searchText(isForward); }

    // Saving the record editor: the window takes ownership of the record.
    static void receiveEditedPassword(FormContentEditor &window, PasswordTable::Password *pointerPassword, int passwordToReplaceIndex)
    {
        window._slotViewContentPasswordInformationPasswordModified(pointerPassword, passwordToReplaceIndex);
    }

    // The start menu's choice to start with empty data, which enables the CSV import.
    static void startWithEmptyData(FormContentEditor &window) { window._slotViewStartMenuInitializeDeviceClicked(); }

    // No control of the window changes the pending operation while a device view is
    // on screen: this stands for a result that arrives for an operation it does not serve.
    static void setPendingOperation(FormContentEditor &window, FormContentEditor::PendingOperation pendingOperation)
    {
        window._pendingOperation = pendingOperation;
    }

    // The Yes answer to the remove-password question.
    static void removeCurrentPassword(FormContentEditor &window) { window._removeCurrentPassword(); }

    // What the copy keeps between its source and target steps: the source's plain image,
    // the image written to the target, and the two master passwords.
    static QByteArray copyPlainMemoryImage(const FormContentEditor &window)
    {
        return QByteArray(reinterpret_cast<const char *>(window._copyPlainMemoryImage), sizeof(window._copyPlainMemoryImage));
    }

    static QByteArray copyWrittenMemoryImage(const FormContentEditor &window)
    {
        return QByteArray(reinterpret_cast<const char *>(window._copyWrittenMemoryImage), sizeof(window._copyWrittenMemoryImage));
    }

    static QStringList copyPasswords(const FormContentEditor &window) { return {window._copySourceDevicePassword, window._copyTargetDevicePassword}; }

    // The kept passwords themselves, not copies: a copy would share their characters and
    // keep a wipe from zeroing them.
    static const QString &copySourcePassword(const FormContentEditor &window) { return window._copySourceDevicePassword; }

    static const QString &copyTargetPassword(const FormContentEditor &window) { return window._copyTargetDevicePassword; }

    // The Yes answer to the remove-tab question.
    static void removeCurrentTab(FormContentEditor &window) { window._removeCurrentTab(); }

    // As if the last input were now, the real timer's next tick a whole second away.
    static void restartInactivityCount(FormContentEditor &window)
    {
        window._inactivitySecondsCount = 0;
        if (window._timerSecond.isActive())
            window._timerSecond.start();
    }

    // The master password of the data on screen, as opening a vault with it sets it.
    static void setMasterPassword(FormContentEditor &window, const QString &masterPassword) { window._setMasterPassword(masterPassword); }

    // One second of the auto-lock timer, as its 1000 ms tick runs it.
    static void tickAutoLockTimer(FormContentEditor &window) { window._slotTimerSecondTimeout(); }

    // The pages remembered below the one on screen, first remembered first.
    static QList<FormContentEditor::ViewId> rememberedViews(const FormContentEditor &window) { return window._viewsStack.toList(); }

    // The manager of the update check: its replies are handled by the window's slot.
    static QNetworkAccessManager &networkAccessManager(FormContentEditor &window) { return window._networkAccessManager; }

    // The interval of the running auto-lock timer, 0 when it is stopped.
    static int autoLockTimerInterval(const FormContentEditor &window) { return window._timerSecond.isActive() ? window._timerSecond.interval() : 0; }
};

#endif
