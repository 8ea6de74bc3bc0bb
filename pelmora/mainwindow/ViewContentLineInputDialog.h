#ifndef VIEW_CONTENT_LINE_INPUT_DIALOG_H
#define VIEW_CONTENT_LINE_INPUT_DIALOG_H

#include "ViewContentBase.h"

class Ui_ViewContentLineInputDialog;

// The one-line text input shown inside the main window (view 12).
class ViewContentLineInputDialog : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentLineInputDialog(QWidget *pointerParent);
    ~ViewContentLineInputDialog() override;

    void setup(const QString &labelText, const QString &initialText);

    void enterView() override;

signals:
    // Emitted after the view has left the screen; the text is passed as typed.
    void insertionFinished(bool isValid, QString text = QString());

private:
    Ui_ViewContentLineInputDialog *ui;

private slots:
    void _slotLineEditTextEdited(const QString &referenceText);
    void _slotLineEditReturnPressed();
    void _slotPushButtonOkClicked();
    void _slotPushButtonCancelClicked();
};

#endif
