#ifndef WINDOW_DRIVER_H
#define WINDOW_DRIVER_H

#include <QString>
#include <QStringList>
#include <QWidget>

#include "FormContentEditor.h"
#include "SampleTabs.h"

// Drives Pelmora's real main window the way a user does, through its buttons and fields
// found by object name, for the programs that fill a demo vault or take the pictures of
// the help pages. A widget that cannot be found ends the program: the window changed
// and the tool must follow.
class WindowDriver
{
public:
    explicit WindowDriver(FormContentEditor &window);

    // Empties the native settings store and prepares it for a window that shows no
    // terms, no welcome question and sends no update request.
    static void prepareSettings();

    template <typename T> T *find(QWidget *pointerParent, const QString &objectName) const
    {
        T *pointerChild = pointerParent->findChild<T *>(objectName);
        if (pointerChild == nullptr)
            _fail(objectName);
        return pointerChild;
    }
    template <typename T> T *find(const QString &objectName) const { return find<T>(&_window, objectName); }

    // Shows the window and waits until it is on screen.
    bool showWindow() const;
    // Lets the window's deferred page changes run.
    static void settle(int milliseconds = SETTLE_MILLISECONDS);
    void click(QWidget *pointerParent, const QString &objectName) const;
    // Replaces the field's text as typing would, validator and edit signals included.
    void typeInto(QWidget *pointerParent, const QString &objectName, const QString &text) const;
    bool waitForView(FormContentEditor::ViewId viewId, int timeoutMilliseconds) const;
    FormContentEditor::ViewId currentViewId() const;

    // A new tab through its button and the line input.
    void addTab(const QString &name) const;
    // Opens the record editor for a new record and fills its five fields (name, login,
    // password, web site, note); the caller saves or cancels.
    QWidget *openNewRecord(const QStringList &fields) const;
    void addRecord(const QStringList &fields) const;
    // Each tab through its button, then its records through the record editor.
    void addTabs(const QList<SampleTab> &tabs) const;

private:
    static constexpr int SETTLE_MILLISECONDS = 150;

    [[noreturn]] static void _fail(const QString &objectName);

    FormContentEditor &_window;
};

#endif
