#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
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
    _timer.start(10);
}

void ModalAnswerer::setAnswer(QMessageBox::StandardButton answer)
{
    _answerButton = answer;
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
    QMessageBox *pointerBox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // A box that is still being set up or was already answered is left for the next tick.
    if (pointerBox == nullptr || !pointerBox->isVisible() || pointerBox->property("modalAnswererAnswered").toBool())
        return;

    pointerBox->setProperty("modalAnswererAnswered", true);
    _answeredCount++;
    _lastTitle = pointerBox->windowTitle();
    _lastText = pointerBox->text();
    _lastButtons = pointerBox->standardButtons();
    _lastIcon = pointerBox->icon();
    _lastDefaultButton = pointerBox->defaultButton() != nullptr ? pointerBox->standardButton(pointerBox->defaultButton()) : QMessageBox::NoButton;

    QAbstractButton *pointerButton = pointerBox->button(_answerButton);
    _isLastAnswerMissing = pointerButton == nullptr;
    if (pointerButton != nullptr)
        pointerButton->click();
    else
        pointerBox->reject();
}
