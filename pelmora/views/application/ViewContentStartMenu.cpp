/*
 * Shows the welcome page and forwards its actions. Opening a device and initializing one become
 * signals, the help link opens a document, and Quit ends the event loop. The page also starts the
 * update check through pointerFormContentEditor, at most once per page object. enterView schedules
 * the check on a zero-delay timer; if the page is not visible when the timer fires, the check
 * waits for the next showEvent.
 */
#include "ViewContentStartMenu.h"

#include <QCoreApplication>
#include <QSvgRenderer>
#include <QTimer>

#include "FormContentEditor.h"
#include "services/HelpLauncher.h"
#include "ui_ViewContentStartMenu.h"

ViewContentStartMenu::ViewContentStartMenu(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
    , _isUpdateCheckScheduled(false)
    , _isUpdateCheckWaitingForDisplay(false)
{
    ui = new Ui_ViewContentStartMenu();
    ui->setupUi(this);

    // Loaded from the Qt resource system. The aspect-ratio mode keeps the logo undistorted when
    // the widget is resized.
    ui->svgWidgetLogo->load(QStringLiteral(":/Icon.svg"));
    ui->svgWidgetLogo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);

    connect(ui->pushButtonOpenDevice, &QPushButton::clicked, this, &ViewContentStartMenu::_slotPushButtonOpenDeviceClicked);
    connect(ui->pushButtonQuit, &QPushButton::clicked, this, &QCoreApplication::quit);
    connect(ui->labelGettingStarted, &QLabel::linkActivated, this, &ViewContentStartMenu::_slotLabelGettingStartedLinkActivated);
    connect(ui->labelDeviceInitialization, &QLabel::linkActivated, this, &ViewContentStartMenu::_slotLabelDeviceInitializationLinkActivated);
}

ViewContentStartMenu::~ViewContentStartMenu()
{
    delete ui;
}

void ViewContentStartMenu::enterView()
{
    // The flag is set once and never cleared, so later entries into the view schedule nothing.
    if (_isUpdateCheckScheduled)
        return;
    // Deferred, so that the check starts once the event loop runs and the window is shown.
    QTimer::singleShot(0, this, &ViewContentStartMenu::_slotTimerCheckForApplicationUpdateTimeout);
    _isUpdateCheckScheduled = true;
}

void ViewContentStartMenu::showEvent(QShowEvent *pointerEvent)
{
    ViewContentBase::showEvent(pointerEvent);
    if (!_isUpdateCheckWaitingForDisplay)
        return;
    // Cleared before rescheduling so a later show does not start a second check. The timer slot
    // tests visibility again and may set the flag back.
    _isUpdateCheckWaitingForDisplay = false;
    QTimer::singleShot(0, this, &ViewContentStartMenu::_slotTimerCheckForApplicationUpdateTimeout);
}

void ViewContentStartMenu::_slotTimerCheckForApplicationUpdateTimeout()
{
    // A window that is built but not shown yet (or no longer) has no start menu on screen.
    if (!isVisible())
    {
        _isUpdateCheckWaitingForDisplay = true;
        return;
    }
    pointerFormContentEditor->checkForApplicationUpdate();
}

void ViewContentStartMenu::_slotPushButtonOpenDeviceClicked()
{
    emit openDeviceClicked();
}

void ViewContentStartMenu::_slotLabelGettingStartedLinkActivated(QString referenceDocumentFileName)
{
    HelpLauncher::showDocument(referenceDocumentFileName);
}

void ViewContentStartMenu::_slotLabelDeviceInitializationLinkActivated(QString)
{
    // The link target is ignored: any link in this label asks for initialization.
    emit initializeDeviceClicked();
}
