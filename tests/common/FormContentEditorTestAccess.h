#ifndef FORM_CONTENT_EDITOR_TEST_ACCESS_H
#define FORM_CONTENT_EDITOR_TEST_ACCESS_H

// Header only, shared by the tests and the benchmarks: the one friend of the main window,
// for the private workings that no control of the window reaches directly (the plain
// memory image, the tables' creation, the widget state). Add a static forwarder here
// rather than a second friend declaration.
//
//     unsigned char image[Device::MEMORY_SIZE];
//     const int freeBytesCount = FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image);

#include <QString>

#include "FormContentEditor.h"
#include "PasswordTable.h"

class FormContentEditorTestAccess
{
public:
    static PasswordTable *createTab(FormContentEditor &window, const QString &name)
    {
        return window._createTab(name);
    }

    // A tab's name as the window keeps it (the tab bar shows it with '&' doubled).
    static QString tabName(const FormContentEditor &window, int tabIndex)
    {
        return window._getTabName(tabIndex);
    }

    static void updateTabNames(FormContentEditor &window, int currentTabIndex)
    {
        window._updateTabNames(currentTabIndex);
    }

    static int buildMemoryImage(FormContentEditor &window, unsigned char *pointerImage)
    {
        return window._buildMemoryImage(pointerImage);
    }

    static void parseMemoryImage(FormContentEditor &window, const unsigned char *pointerImage)
    {
        window._parseMemoryImage(pointerImage);
    }

    static void updateWidgetsState(FormContentEditor &window)
    {
        window._updateWidgetsState();
    }

    static void setDataModified(FormContentEditor &window, bool isDataModified)
    {
        window._setDataModified(isDataModified);
    }

    // One step of the search, as the Next (true) or Previous (false) button runs it.
    static void searchText(FormContentEditor &window, bool isForward)
    {
        window._searchText(isForward);
    }

    // Saving the record editor: the window takes ownership of the record.
    static void receiveEditedPassword(FormContentEditor &window, PasswordTable::Password *pointerPassword, int passwordToReplaceIndex)
    {
        window._slotViewContentPasswordInformationPasswordModified(pointerPassword, passwordToReplaceIndex);
    }

    // The Yes answer to the remove-tab question.
    static void removeCurrentTab(FormContentEditor &window)
    {
        window._removeCurrentTab();
    }

    // One second of the auto-lock timer, as its 1000 ms tick runs it.
    static void tickAutoLockTimer(FormContentEditor &window)
    {
        window._slotTimerSecondTimeout();
    }

    // The interval of the running auto-lock timer, 0 when it is stopped.
    static int autoLockTimerInterval(const FormContentEditor &window)
    {
        return window._timerSecond.isActive() ? window._timerSecond.interval() : 0;
    }
};

#endif
