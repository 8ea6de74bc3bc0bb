#ifndef PAGE_KEY_FILTER_H
#define PAGE_KEY_FILTER_H

#include <QObject>

class QKeyEvent;
class QStackedWidget;

// Gives every page of the main window's page stack the keys of a dialog, which no page
// is: Return and Enter press the focused push button, as Space does, and Escape presses
// the escape button of the page on screen when no widget of the page took the key.
// Installed on the application, it sees a key at the widget it is sent to, and then at
// each parent that it reaches because no widget below took it.
class PageKeyFilter : public QObject
{
    Q_OBJECT

public:
    // A child of the stacked widget.
    explicit PageKeyFilter(QStackedWidget *pointerStackedWidget);

protected:
    bool eventFilter(QObject *pointerWatchedObject, QEvent *pointerEvent) override;

private:
    bool _pressFocusedButton(QObject *pointerReceiver, const QKeyEvent *pointerEvent) const;
    bool _pressEscapeButton(QObject *pointerReceiver, const QKeyEvent *pointerEvent) const;

    QStackedWidget *_pointerStackedWidget;
};

#endif
