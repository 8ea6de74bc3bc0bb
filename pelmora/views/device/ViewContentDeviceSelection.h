#ifndef VIEW_CONTENT_DEVICE_SELECTION_H
#define VIEW_CONTENT_DEVICE_SELECTION_H

#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>

#include "ViewContentBase.h"

class Device;
class SerialPortDescription;
class QListWidgetItem;
class Ui_ViewContentDeviceSelection;

// Lists the connected vaults, rescanning every second, and leaves the one the user
// chooses open as the selected device. A new vault is opened in steps while the view
// keeps answering: it is listed once it has told its name.
class ViewContentDeviceSelection : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentDeviceSelection(QWidget *pointerParent);
    ~ViewContentDeviceSelection() override;

    void enterView() override;
    // Closes every vault the view lists, which it alone owns until Select hands the chosen
    // one over; the selected-device slot, when it names one of them, is emptied.
    void releaseDevices();

signals:
    void deviceSelected(bool isOperationSuccessful);

private slots:
    void _slotPushButtonSelectClicked();
    void _slotPushButtonCancelClicked();
    void _slotTimerDeviceDetectionTimeout();
    void _slotTimerDeviceOpeningTimeout();
    void _slotListWidgetCurrentRowChanged(int currentRow);
    void _slotListWidgetItemClicked(QListWidgetItem *pointerItem);

private:
    Ui_ViewContentDeviceSelection *ui;
    QList<Device *> _detectedDevices;
    // Vaults whose opening has begun and whose name has not arrived yet, in port order.
    QList<Device *> _openingDevices;
    QString _blinkingDeviceUsbSerialNumber;
    QTimer _timerDeviceDetection;
    QTimer _timerDeviceOpening;

    // A vault whose port failed to open is tried again after 2, 4, 8 and then every 16
    // detections, so that one that never answers holds up the view only now and then.
    struct OpeningRetry
    {
        int failuresCount = 0;
        int detectionsToSkip = 0;
    };
    // By USB serial number; forgotten when the port vanishes.
    QHash<QString, OpeningRetry> _openingRetries;

    int _findDeviceIndex(const QString &usbSerialNumber) const;
    bool _isOpening(const QString &usbSerialNumber) const;
    void _selectCurrentRow();
    bool _makeCurrentDeviceBlink(int row);
    void _removeDevice(int index);
    void _forgetVanishedOpeningRetries(const QList<SerialPortDescription> &ports);
    bool _isOpeningDue(const QString &usbSerialNumber);
    void _beginOpening(const SerialPortDescription &port);
    void _recordOpeningFailure(const QString &usbSerialNumber);
    QString _getCurrentUsbSerialNumber() const;
    void _refillList(const QString &currentUsbSerialNumber);
    void _showErrorBox(const QString &text);
    void _closeAllDevicesExcept(const Device *pointerKeptDevice);
    static void _closeAndDelete(QList<Device *> &devices, const Device *pointerKeptDevice);
    void _finish(bool isOperationSuccessful);
};

#endif
