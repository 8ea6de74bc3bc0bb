#ifndef MODAL_ANSWERER_H
#define MODAL_ANSWERER_H

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;

// Answers the modal QMessageBox boxes that the code under test opens, for as long as
// the answerer lives: a timer looks for QApplication::activeModalWidget() and, when it
// is a QMessageBox, records its title, text and buttons and presses the named button.
//
//     ModalAnswerer answerer(QMessageBox::Yes);
//     pointerWindow->close();                  // the box is answered inside its exec()
//     QCOMPARE(answerer.answeredCount(), 1);
//     QVERIFY(answerer.lastText().contains("Do you really want to quit?"));
//
// A box without the named button is rejected (no button pressed), so a wrong
// expectation fails the test instead of hanging it; isLastAnswerMissing() and
// lastButtons() tell what happened. Other modal widgets (file dialogs) are left alone,
// unless a callback waits for the next modal window:
//
//     answerer.runOnNextModal([&](QDialog *) { lockTheWindow(); });
//     exportAction->trigger();                 // the file dialog is handed to the callback
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer, QObject *pointerParent = nullptr);

    // The button pressed from now on.
    void setAnswer(QMessageBox::StandardButton answer);
    // The next modal window that appears, a message box or any other dialog, is handed
    // to the callback instead of being answered; it counts as answered. Once.
    void runOnNextModal(const std::function<void(QDialog *pointerDialog)> &callback);

    int answeredCount() const;
    QString lastTitle() const;
    QString lastText() const;
    QMessageBox::StandardButtons lastButtons() const;
    QMessageBox::StandardButton lastDefaultButton() const;
    QMessageBox::Icon lastIcon() const;
    // True when the last box lacked the named button and was escaped instead.
    bool isLastAnswerMissing() const;

private:
    void _answer();

    QTimer _timer;
    QMessageBox::StandardButton _answerButton;
    std::function<void(QDialog *pointerDialog)> _nextModalCallback;
    int _answeredCount;
    QString _lastTitle;
    QString _lastText;
    QMessageBox::StandardButtons _lastButtons;
    QMessageBox::StandardButton _lastDefaultButton;
    QMessageBox::Icon _lastIcon;
    bool _isLastAnswerMissing;
};

#endif
