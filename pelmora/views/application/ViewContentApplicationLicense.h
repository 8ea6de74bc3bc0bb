#ifndef VIEW_CONTENT_APPLICATION_LICENSE_H
#define VIEW_CONTENT_APPLICATION_LICENSE_H

#include "ViewContentBase.h"

class Ui_ViewContentApplicationLicense;

// The terms and news page (view 8), shown at start until the terms of this version are
// accepted: accepting records the version and goes on to the start menu, declining
// ends the program.
class ViewContentApplicationLicense : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentApplicationLicense(QWidget *pointerParent);
    ~ViewContentApplicationLicense() override;

    // Entered at most once per run, from the main window's constructor.
    void enterView() override;

private:
    static QString _readDocument(const QString &resourcePath, const QString &errorText);

    Ui_ViewContentApplicationLicense *ui;

private slots:
    void _slotCheckBoxAcceptLicenseCheckStateChanged(Qt::CheckState state);
    void _slotPushButtonAcceptClicked(bool isChecked);
    void _slotPushButtonDeclineClicked(bool isChecked);
};

#endif
