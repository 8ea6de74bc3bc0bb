/*
 * Drives the main window purely through its widgets: each action finds a child by object name,
 * acts on it as user input would, then runs the event loop so deferred page changes land before
 * the next step. A missing widget stops the program inside find, so callers never get null.
 * addTabs chains addTab and addRecord, entering each tab's records right after that tab is
 * created.
 */
#include "WindowDriver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

WindowDriver::WindowDriver(FormContentEditor &window)
    : _window(window)
{
}

void WindowDriver::prepareSettings()
{
    QSettings store(SETTINGS_ORGANIZATION_NAME, "Pelmora");
    // Clearing first drops values left by earlier runs, so only the three keys below differ from
    // defaults.
    store.clear();
    store.setValue("LicenseAcceptedForApplicationVersion", APPLICATION_VERSION);
    store.setValue("IsFirstRun", false);
    store.setValue("IsNewApplicationVersionCheckEnabled", false);
    store.sync();
}

bool WindowDriver::showWindow() const
{
    _window.show();
    const QDeadlineTimer deadline(5000);
    // The handle is null until show creates the native window, so it is checked before isExposed;
    // the wait lasts five seconds at most.
    while (_window.windowHandle() == nullptr || !_window.windowHandle()->isExposed())
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void WindowDriver::settle(int milliseconds)
{
    QEventLoop loop;
    // A local loop instead of a sleep keeps timers and queued calls running for the whole delay.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void WindowDriver::click(QWidget *pointerParent, const QString &objectName) const
{
    find<QPushButton>(pointerParent, objectName)->click();
    settle();
}

void WindowDriver::typeInto(QWidget *pointerParent, const QString &objectName, const QString &text) const
{
    QLineEdit *pointerLineEdit = find<QLineEdit>(pointerParent, objectName);
    pointerLineEdit->setFocus();
    pointerLineEdit->selectAll();
    // Selecting all first makes insert replace the old text instead of adding to it.
    pointerLineEdit->insert(text);
}

bool WindowDriver::waitForView(FormContentEditor::ViewId viewId, int timeoutMilliseconds) const
{
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (currentViewId() != viewId)
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    settle();
    return true;
}

FormContentEditor::ViewId WindowDriver::currentViewId() const
{
    // The view id is the stacked widget's page index, so the enum must follow the page order.
    return static_cast<FormContentEditor::ViewId>(find<QStackedWidget>("stackedWidget")->currentIndex());
}

void WindowDriver::addTab(const QString &name) const
{
    click(&_window, "pushButtonNewTab");
    QWidget *pointerInput = find<QWidget>("ViewContentLineInputDialog");
    typeInto(pointerInput, "lineEdit", name);
    click(pointerInput, "pushButtonOk");
}

QWidget *WindowDriver::openNewRecord(const QStringList &fields) const
{
    click(&_window, "pushButtonNewPassword");
    QWidget *pointerEditor = find<QWidget>("ViewContentPasswordInformation");
    // value gives an empty string for a missing index, so a shorter list leaves later fields
    // blank.
    typeInto(pointerEditor, "lineEditName", fields.value(0));
    typeInto(pointerEditor, "lineEditLogin", fields.value(1));
    typeInto(pointerEditor, "lineEditPassword", fields.value(2));
    typeInto(pointerEditor, "lineEditWebSite", fields.value(3));
    find<QTextEdit>(pointerEditor, "textEditNote")->setPlainText(fields.value(4));
    return pointerEditor;
}

void WindowDriver::addRecord(const QStringList &fields) const
{
    click(openNewRecord(fields), "pushButtonSave");
}

void WindowDriver::_fail(const QString &objectName)
{
    std::fprintf(stderr, "%s: no widget \"%s\" in the window\n", qPrintable(QCoreApplication::applicationName()), qPrintable(objectName));
    std::exit(1);
}

void WindowDriver::addTabs(const QList<SampleTab> &tabs) const
{
    for (const SampleTab &tab : tabs)
    {
        addTab(tab.name);
        for (const QStringList &record : tab.records)
            addRecord(record);
    }
}
