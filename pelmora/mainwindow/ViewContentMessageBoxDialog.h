#ifndef VIEW_CONTENT_MESSAGE_BOX_DIALOG_H
#define VIEW_CONTENT_MESSAGE_BOX_DIALOG_H

#include "ViewContentBase.h"

class Ui_ViewContentMessageBoxDialog;

// The message box shown inside the main window (view 13).
class ViewContentMessageBoxDialog : public ViewContentBase
{
    Q_OBJECT

public:
    // The kind of box, which selects the image above the text.
    enum Icon
    {
        ICON_SUCCESS = 0,
        ICON_ERROR = 1,
        ICON_INFORMATION = 2,
        ICON_QUESTION = 3
    };
    Q_ENUM(Icon)

    // One bit per button; the visible buttons are given as a mask of these bits.
    enum Button
    {
        BUTTON_OK = 1,
        BUTTON_YES = 2,
        BUTTON_NO = 4,
        BUTTON_CANCEL = 8
    };
    Q_ENUM(Button)

    explicit ViewContentMessageBoxDialog(QWidget *pointerParent);
    ~ViewContentMessageBoxDialog() override;

    // The text is shown with automatic rich-text detection: callers escape outside data.
    void setup(Icon icon, const QString &text, int visibleButtonsMask, Button defaultButton);

    void enterView() override;

signals:
    // Emitted after the box has left the screen.
    void dialogExited(ViewContentMessageBoxDialog::Button pressedButton);

private:
    // Widest line from which the text is wrapped in a column of this width, in pixels.
    static constexpr int WRAPPING_WIDTH = 1024;

    void _exit(Button pressedButton);

    Ui_ViewContentMessageBoxDialog *ui;

private slots:
    void _slotPushButtonOkClicked(bool isChecked);
    void _slotPushButtonYesClicked(bool isChecked);
    void _slotPushButtonNoClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);
};

#endif
