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
        ICON_QUESTION = 3,
        // For a box titled "Warning": something to know before going on, not a failure.
        ICON_WARNING = 4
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

    // The text is shown with automatic rich-text detection: a text holding outside data
    // is built with formatText().
    void setup(Icon icon, const QString &text, int visibleButtonsMask, Button defaultButton);

    // A fixed text with outside data (names, paths) in its %1, %2...: filled in one pass,
    // so that data never fill a later marker, and made a rich text that shows exactly
    // what the plain text would, markup and entities in the data included.
    template <typename... Arguments> static QString formatText(const QString &text, const Arguments &...arguments)
    {
        return _toRichText(text.toHtmlEscaped().arg(arguments.toHtmlEscaped()...));
    }

    void enterView() override;
    // As a modal box answers Escape: its Cancel, else its No, else its only button.
    QPushButton *getEscapeButton() const override;

signals:
    // Emitted after the box has left the screen.
    void dialogExited(ViewContentMessageBoxDialog::Button pressedButton);

private:
    // Widest line from which the text is wrapped in a column of this width, in pixels.
    static constexpr int WRAPPING_WIDTH = 1024;

    // The markup around a text made by formatText().
    static const QString RICH_TEXT_PREFIX;
    static const QString RICH_TEXT_SUFFIX;

    static QString _toRichText(const QString &escapedText);
    static QString _toMeasuredText(const QString &text);
    void _exit(Button pressedButton);

    Ui_ViewContentMessageBoxDialog *ui;

private slots:
    void _slotPushButtonOkClicked(bool isChecked);
    void _slotPushButtonYesClicked(bool isChecked);
    void _slotPushButtonNoClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);
};

#endif
