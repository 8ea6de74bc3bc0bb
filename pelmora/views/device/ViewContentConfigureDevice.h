#ifndef VIEW_CONTENT_CONFIGURE_DEVICE_H
#define VIEW_CONTENT_CONFIGURE_DEVICE_H

#include <QString>

#include "ViewContentBase.h"
#include "ViewContentMessageBoxDialog.h"

class Ui_ViewContentConfigureDevice;

// Renames the selected device and sets its backup-disable flag. The device stays open
// while the page is shown; OK writes only what differs from what was loaded on entry.
class ViewContentConfigureDevice : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentConfigureDevice(QWidget *pointerParent);
    ~ViewContentConfigureDevice() override;

    void enterView() override;

signals:
    // The flag could not be read on entry; the device is already released.
    void configurationLoadingFailed(int returnValue);

private slots:
    void _slotLineEditNameTextChanged(QString referenceText);
    void _slotPushButtonOkClicked(bool isChecked);
    void _slotPushButtonCancelClicked(bool isChecked);

private:
    Ui_ViewContentConfigureDevice *ui;
    QString _deviceName;
    bool _isBackupDisabled;

    void _showNameTooLong();
    // Leaves the page, releases the device, then shows the result.
    void _finish(ViewContentMessageBoxDialog::Icon icon, const QString &title, const QString &text);
};

#endif
