#include "PasswordAccessibilityEvents.h"

#include <QLineEdit>
#include <memory>

namespace
{
    // The echo mode at the event decides: a password the user chose to show is on
    // screen and in the field's interface anyway.
    bool isTextHidden(const QAccessibleEvent &event)
    {
        const QLineEdit *pointerLineEdit = qobject_cast<const QLineEdit *>(event.object());
        return pointerLineEdit != nullptr && pointerLineEdit->echoMode() != QLineEdit::Normal;
    }

    QString masked(const QString &text)
    {
        return QString(text.size(), u'*');
    }

    template <typename T> std::unique_ptr<QAccessibleEvent> completed(std::unique_ptr<T> pointerMaskedEvent, const QAccessibleTextCursorEvent &event)
    {
        pointerMaskedEvent->setCursorPosition(event.cursorPosition());
        pointerMaskedEvent->setChild(event.child());
        return pointerMaskedEvent;
    }

    // The same change with its text masked, or null for an event that carries no text of
    // a field hiding it. Only these three kinds carry the text of a line edit.
    std::unique_ptr<QAccessibleEvent> maskedTextEvent(const QAccessibleEvent &event)
    {
        if (!isTextHidden(event))
            return nullptr;
        switch (event.type())
        {
            case QAccessible::TextInserted:
            {
                const auto &insertEvent = static_cast<const QAccessibleTextInsertEvent &>(event);
                return completed(std::make_unique<QAccessibleTextInsertEvent>(event.object(), insertEvent.changePosition(), masked(insertEvent.textInserted())),
                                 insertEvent);
            }
            case QAccessible::TextRemoved:
            {
                const auto &removeEvent = static_cast<const QAccessibleTextRemoveEvent &>(event);
                return completed(std::make_unique<QAccessibleTextRemoveEvent>(event.object(), removeEvent.changePosition(), masked(removeEvent.textRemoved())),
                                 removeEvent);
            }
            case QAccessible::TextUpdated:
            {
                const auto &updateEvent = static_cast<const QAccessibleTextUpdateEvent &>(event);
                return completed(std::make_unique<QAccessibleTextUpdateEvent>(event.object(), updateEvent.changePosition(), masked(updateEvent.textRemoved()),
                                                                              masked(updateEvent.textInserted())),
                                 updateEvent);
            }
            default:
                return nullptr;
        }
    }
}

QAccessible::UpdateHandler PasswordAccessibilityEvents::_pointerPreviousHandler = nullptr;
bool PasswordAccessibilityEvents::_isInstalled = false;

void PasswordAccessibilityEvents::install()
{
    if (_isInstalled)
        return;
    _isInstalled = true;
    _pointerPreviousHandler = QAccessible::installUpdateHandler(_handleEvent);
}

void PasswordAccessibilityEvents::_handleEvent(QAccessibleEvent *pointerEvent)
{
    const std::unique_ptr<QAccessibleEvent> pointerMaskedEvent = maskedTextEvent(*pointerEvent);
    _passOn(pointerMaskedEvent ? pointerMaskedEvent.get() : pointerEvent);
}

void PasswordAccessibilityEvents::_passOn(QAccessibleEvent *pointerEvent)
{
    if (_pointerPreviousHandler != nullptr)
    {
        _pointerPreviousHandler(pointerEvent);
        return;
    }
    // Qt applies a table's model change to the table's interface before it calls the
    // handler: dispatching it again would apply it twice. The platform bridges of this
    // Qt version (AT-SPI, UI Automation) do nothing more with it.
    if (pointerEvent->type() == QAccessible::TableModelChanged)
        return;
    // With no handler installed, the same call goes Qt's own way, to the platform's
    // bridge; nothing that the bridge does sends another event meanwhile.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(pointerEvent);
    QAccessible::installUpdateHandler(_handleEvent);
}
