// Auto-lock, the lock screen, the settings and the screen-capture exclusion of the main window.
#include "FormContentEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEvent>
#include <QSettings>
#include <QtGlobal>

#include "ViewContentApplicationLocked.h"
#include "platform/WindowCaptureExclusion.h"
#include "services/Configuration.h"
#include "ui_FormContentEditor.h"

namespace
{
    // The delays that the settings view offers: one minute to one day.
    const int MINIMUM_AUTO_LOCKING_DELAY_MINUTES = 1;
    const int MAXIMUM_AUTO_LOCKING_DELAY_MINUTES = 1440;
    const int AUTO_LOCKING_TICK_MILLISECONDS = 1000;
}

bool FormContentEditor::eventFilter(QObject *, QEvent *pointerEvent)
{
    if (!_isApplicationAutoLockingEnabled)
        return false;

    // Typing on the lock screen counts too. Hover, focus and window events do not.
    switch (pointerEvent->type())
    {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            _inactivitySecondsCount = 0;
            break;
        default:
            break;
    }
    return false;
}

void FormContentEditor::_slotTimerSecondTimeout()
{
    // The count stands still while the lock screen is shown.
    if (!_isApplicationAutoLockingEnabled || !_isApplicationUnlocked)
        return;

    _inactivitySecondsCount++;
    if (_inactivitySecondsCount >= _applicationAutoLockingDelaySeconds)
        _slotActionLockApplicationClicked();
}

void FormContentEditor::_slotActionLockApplicationClicked()
{
    // Without a known password nothing could unlock.
    if (!_isMasterPasswordSet || !_isApplicationUnlocked)
        return;

    _getViewContent<ViewContentApplicationLocked>(VIEW_ID_APPLICATION_LOCKED)->setMasterPassword(_masterPassword);
    // The covered page is remembered with its state and comes back unchanged.
    _pushView(VIEW_ID_APPLICATION_LOCKED);
    _isApplicationUnlocked = false;
    _unlockedOnlyActions.setEnabled(false);
    _updateWidgetsState();
    _closeWindowsAboveLockScreen();
    _coverWindowContent();
    _clearClipboardAtLock();
}

void FormContentEditor::_coverWindowContent()
{
    // Hidden widgets stay in reach of assistive technology, which reads their texts and
    // presses their buttons: everything but the lock screen is disabled and emptied.
    QList<QWidget *> coveredPages;
    for (int pageIndex = 0; pageIndex < ui->stackedWidget->count(); pageIndex++)
    {
        if (pageIndex != VIEW_ID_APPLICATION_LOCKED)
            coveredPages.append(ui->stackedWidget->widget(pageIndex));
    }
    QList<QWidget *> coveredWidgets = coveredPages;
    coveredWidgets.append(ui->menubar);
    // The windows left open above the window (the closed menus among them); a box asked
    // later, from the lock screen, is no part of them.
    for (QWidget *pointerWindow : QApplication::topLevelWidgets())
    {
        if (pointerWindow != this)
            coveredWidgets.append(pointerWindow);
    }
    _coveredWidgets.cover(coveredWidgets);

    // Qt keeps interfaces that no withdrawal reaches (one made while a widget was still
    // being built, of the class it had then): the data themselves leave the pages, after
    // the covering, so that the accessibility events of the change reach empty interfaces.
    ui->tabWidget->hideContent();
    _coveredTexts.hide(coveredPages, {ui->tabWidget});
}

void FormContentEditor::_clearClipboardAtLock()
{
    // Anyone at the locked desk could paste what the program put there, counted copy or
    // not (a field's selection in the X11 primary selection); another program's stays.
    _clearProgramClipboard();
}

void FormContentEditor::_closeWindowsAboveLockScreen()
{
    // A popup menu stays open above the page it was opened from, and its entries still act.
    QWidget *pointerPopup = QApplication::activePopupWidget();
    while (pointerPopup != nullptr && pointerPopup->close())
    {
        QWidget *pointerNextPopup = QApplication::activePopupWidget();
        if (pointerNextPopup == pointerPopup)
            break;
        pointerPopup = pointerNextPopup;
    }

    // The lock may fall inside a modal window (the timer ticks in its event loop), which
    // also stays above and could be answered without the password. Each is declined:
    // rejected, it returns the answer of a cancel, and the workflow that asked stops as
    // it would for that answer once the event loop leaves the window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *pointerWindow : windows)
    {
        QDialog *pointerDialog = qobject_cast<QDialog *>(pointerWindow);
        if (pointerDialog != nullptr && pointerDialog->isVisible() && pointerDialog->isModal())
            pointerDialog->reject();
    }
}

void FormContentEditor::_slotViewContentApplicationLockedApplicationUnlocked()
{
    // Only the window lifts the lock: until now every pop happened under the lock screen.
    _isApplicationUnlocked = true;
    _unlockedOnlyActions.setEnabled(true);
    _coveredWidgets.uncover();
    // Back before the covered page shows: it comes back as it was.
    _coveredTexts.restore();
    ui->tabWidget->showContent();
    popViews(VIEW_IDS_COUNT);
    _updateWidgetsState();
    _resumeReadAfterUnlock();
}

bool FormContentEditor::_isLockScreenInForce()
{
    return !_isApplicationUnlocked && _getCurrentViewId() == VIEW_ID_APPLICATION_LOCKED && !_viewsStack.isEmpty();
}

void FormContentEditor::_setMasterPassword(const QString &masterPassword)
{
    _masterPassword = masterPassword;
    _isMasterPasswordSet = true;
    // Data opened while the lock screen covers them are unlocked by their own password.
    if (_isLockScreenInForce())
        _getViewContent<ViewContentApplicationLocked>(VIEW_ID_APPLICATION_LOCKED)->setMasterPassword(_masterPassword);
}

void FormContentEditor::_slotActionSettingsTriggered(bool)
{
    _pushView(VIEW_ID_SETTINGS);
}

void FormContentEditor::_slotViewContentSettingsConfigurationChanged()
{
    const QSettings *pointerSettings = Configuration::pointerSettings;
    _isApplicationAutoLockingEnabled = pointerSettings->value("IsApplicationAutoLockingEnabled").toBool();

    // A hand-edited or damaged store may hold any delay: one that is not a number, zero
    // or negative would lock again within a second of every unlock.
    const int delayMinutes =
        qBound(MINIMUM_AUTO_LOCKING_DELAY_MINUTES, pointerSettings->value("ApplicationAutoLockingDelayMinutes").toInt(), MAXIMUM_AUTO_LOCKING_DELAY_MINUTES);
    _applicationAutoLockingDelaySeconds = delayMinutes * 60;

    // Restarting a running timer starts its period anew; the count is kept.
    if (_isApplicationAutoLockingEnabled)
        _timerSecond.start(AUTO_LOCKING_TICK_MILLISECONDS);
    else
        _timerSecond.stop();

    // winId() creates the native window when it does not exist yet.
    WindowCaptureExclusion::setExcluded(winId(), !pointerSettings->value("IsApplicationScreenshotAllowed").toBool());
}
