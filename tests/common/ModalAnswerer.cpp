/*
 * Polls every 10 ms for the active modal dialog and answers each dialog once. A QMessageBox gets
 * the chosen standard button clicked, or is rejected when it lacks that button. A pending
 * runOnNextModal callback takes any dialog instead. Title, text, buttons, default button and icon
 * are recorded first for the getters.
 */
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton answer, QObject *pointerParent)
    : QObject(pointerParent)
    , _answerButton(answer)
    , _answeredCount(0)
    , _lastDefaultButton(QMessageBox::NoButton)
    , _lastIcon(QMessageBox::NoIcon)
    , _isLastAnswerMissing(false)
{
    connect(&_timer, &QTimer::timeout, this, &ModalAnswerer::_answer);
    // The timer also fires inside the nested event loop of a box's exec(), so a box opened by the
    // code under test is answered before exec() returns.
    _timer.start(10);
}

void ModalAnswerer::setAnswer(QMessageBox::StandardButton answer)
{
    _answerButton = answer;
}

void ModalAnswerer::runOnNextModal(const std::function<void(QDialog *pointerDialog)> &callback)
{
    _nextModalCallback = callback;
}

int ModalAnswerer::answeredCount() const
{
    return _answeredCount;
}

QString ModalAnswerer::lastTitle() const
{
    return _lastTitle;
}

QString ModalAnswerer::lastText() const
{
    return _lastText;
}

QMessageBox::StandardButtons ModalAnswerer::lastButtons() const
{
    return _lastButtons;
}

QMessageBox::StandardButton ModalAnswerer::lastDefaultButton() const
{
    return _lastDefaultButton;
}

QMessageBox::Icon ModalAnswerer::lastIcon() const
{
    return _lastIcon;
}

bool ModalAnswerer::isLastAnswerMissing() const
{
    return _isLastAnswerMissing;
}

void ModalAnswerer::_answer()
{
    QDialog *pointerDialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // A window that is still being set up or was already answered is left for the next tick.
    if (pointerDialog == nullptr || !pointerDialog->isVisible() || pointerDialog->property("modalAnswererAnswered").toBool())
        return;
    QMessageBox *pointerBox = qobject_cast<QMessageBox *>(pointerDialog);
    if (pointerBox == nullptr && !_nextModalCallback)
        return;

    // The property keeps a dialog that is still closing from being counted and answered again on a
    // later tick.
    pointerDialog->setProperty("modalAnswererAnswered", true);
    _answeredCount++;
    _lastTitle = pointerDialog->windowTitle();
    _lastText = pointerBox != nullptr ? pointerBox->text() : QString();
    _lastButtons = pointerBox != nullptr ? pointerBox->standardButtons() : QMessageBox::NoButton;
    _lastIcon = pointerBox != nullptr ? pointerBox->icon() : QMessageBox::NoIcon;
    // The default push button is mapped back to its standard button; no default, or a dialog that
    // is not a box, records NoButton.
    _lastDefaultButton =
        pointerBox != nullptr && pointerBox->defaultButton() != nullptr ? pointerBox->standardButton(pointerBox->defaultButton()) : QMessageBox::NoButton;

    if (_nextModalCallback)
    {
        // Taken before it runs: the callback may open the next window itself.
        const std::function<void(QDialog *)> callback = _nextModalCallback;
        _nextModalCallback = nullptr;
        _isLastAnswerMissing = false;
        callback(pointerDialog);
        return;
    }

    // pointerBox is not null here, because a dialog that is not a box only passes the check above
    // when a callback waits, and that path returned. Asking for Yes on a box showing only Ok finds
    // no button, so the box is rejected and isLastAnswerMissing() becomes true.
    QAbstractButton *pointerButton = pointerBox->button(_answerButton);
    _isLastAnswerMissing = pointerButton == nullptr;
    if (pointerButton != nullptr)
        pointerButton->click();
    else
        pointerBox->reject();
}
