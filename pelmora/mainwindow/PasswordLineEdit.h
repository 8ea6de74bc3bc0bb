#ifndef PASSWORD_LINE_EDIT_H
#define PASSWORD_LINE_EDIT_H

#include <QLineEdit>

class QContextMenuEvent;
class QKeyEvent;

// A line edit for a password that tells when its text goes to the clipboard (a copy or
// a cut by keyboard or context menu, possible once the password is shown), so that the
// program can clear that copy like its own. A shown password never stays in the X11
// primary selection, where selecting text puts it without any copy command.
class PasswordLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit PasswordLineEdit(QWidget *pointerParent = nullptr);

    // Shows a masked password in clear and masks a shown one; true when it is now shown.
    bool toggleShown();

signals:
    void passwordCopied();

protected:
    void keyPressEvent(QKeyEvent *pointerEvent) override;
    void contextMenuEvent(QContextMenuEvent *pointerEvent) override;

private slots:
    void _slotClipboardSelectionChanged();

private:
    // A line edit copies nothing while its text is masked or nothing is selected.
    bool _isCopyPossible() const;
};

#endif
