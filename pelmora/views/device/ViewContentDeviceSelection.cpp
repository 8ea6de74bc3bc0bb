#include "ViewContentDeviceSelection.h"

#include <QMessageBox>
#include <QSignalBlocker>

#include "FormContentEditor.h"
#include "ViewContentMessageBoxDialog.h"
#include "services/Device.h"
#include "services/TextSanitizer.h"
#include "ui_ViewContentDeviceSelection.h"

namespace
{
    const int DETECTION_INTERVAL_MILLISECONDS = 1000;
    // How often a vault being opened is looked at for its name: often enough that it is
    // listed at once, seldom enough that waiting costs nothing.
    const int OPENING_INTERVAL_MILLISECONDS = 10;
}

ViewContentDeviceSelection::ViewContentDeviceSelection(QWidget *pointerParent)
    : ViewContentBase(pointerParent)
{
    ui = new Ui_ViewContentDeviceSelection();
    ui->setupUi(this);

    connect(ui->pushButtonSelect, &QPushButton::clicked, this, &ViewContentDeviceSelection::_slotPushButtonSelectClicked, Qt::QueuedConnection);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &ViewContentDeviceSelection::_slotPushButtonCancelClicked, Qt::QueuedConnection);
    // The vault chosen is the one of the current row, however the row was reached: by a
    // click or by the keyboard.
    connect(ui->listWidget, &QListWidget::currentRowChanged, this, &ViewContentDeviceSelection::_slotListWidgetCurrentRowChanged, Qt::QueuedConnection);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &ViewContentDeviceSelection::_slotListWidgetItemClicked, Qt::QueuedConnection);
    connect(&_timerDeviceDetection, &QTimer::timeout, this, &ViewContentDeviceSelection::_slotTimerDeviceDetectionTimeout, Qt::QueuedConnection);
    _timerDeviceOpening.setInterval(OPENING_INTERVAL_MILLISECONDS);
    connect(&_timerDeviceOpening, &QTimer::timeout, this, &ViewContentDeviceSelection::_slotTimerDeviceOpeningTimeout, Qt::QueuedConnection);
}

ViewContentDeviceSelection::~ViewContentDeviceSelection()
{
    // Only finds devices listed when the window goes away mid-selection without quitting.
    releaseDevices();
    delete ui;
}

void ViewContentDeviceSelection::releaseDevices()
{
    _timerDeviceDetection.stop();
    if (_detectedDevices.contains(Device::getSelectedDevice()))
        Device::setSelectedDevice(nullptr);
    _closeAllDevicesExcept(nullptr);
    _blinkingDeviceUsbSerialNumber.clear();
}

void ViewContentDeviceSelection::enterView()
{
    _detectedDevices.clear();
    _openingDevices.clear();
    _blinkingDeviceUsbSerialNumber.clear();
    _openingRetries.clear();
    {
        const QSignalBlocker blocker(ui->listWidget);
        ui->listWidget->clear();
    }

    ui->pushButtonSelect->setEnabled(false);
    ui->pushButtonSelect->setDefault(false);
    ui->pushButtonCancel->setFocus();

    _timerDeviceDetection.start(DETECTION_INTERVAL_MILLISECONDS);
    _slotTimerDeviceDetectionTimeout();
}

// The timer runs exactly while the user may choose (it pauses during an error box), so
// every handler below ignores a signal that arrives outside that time: a tick or click
// queued before Select or Cancel, or delivered by the nested loop of an error box.

void ViewContentDeviceSelection::_slotTimerDeviceDetectionTimeout()
{
    if (!_timerDeviceDetection.isActive())
        return;

    QList<SerialPortDescription> *pointerPorts = Device::getConnectedDevices();
    const QString currentUsbSerialNumber = _getCurrentUsbSerialNumber();
    const auto isStillConnected = [pointerPorts](const Device *pointerDevice)
    {
        for (const SerialPortDescription &port : qAsConst(*pointerPorts))
        {
            if (port.serialNumber() == pointerDevice->getUsbSerialNumber())
                return true;
        }
        return false;
    };

    // Vaults that were unplugged
    for (int i = 0; i < _detectedDevices.size();)
    {
        if (isStillConnected(_detectedDevices[i]))
            i++;
        else
            _removeDevice(i);
    }
    for (int i = 0; i < _openingDevices.size();)
    {
        if (isStillConnected(_openingDevices[i]))
            i++;
        else
        {
            Device *pointerDevice = _openingDevices.takeAt(i);
            pointerDevice->close();
            delete pointerDevice;
        }
    }

    // Vaults that were plugged in; a port that does not open is tried again later
    _forgetVanishedOpeningRetries(*pointerPorts);
    for (const SerialPortDescription &port : *pointerPorts)
    {
        if (_findDeviceIndex(port.serialNumber()) >= 0 || _isOpening(port.serialNumber()) || !_isOpeningDue(port.serialNumber()))
            continue;
        _beginOpening(port);
    }
    delete pointerPorts;

    _refillList(currentUsbSerialNumber);
}

void ViewContentDeviceSelection::_slotTimerDeviceOpeningTimeout()
{
    if (!_timerDeviceDetection.isActive())
        return;

    const QString currentUsbSerialNumber = _getCurrentUsbSerialNumber();
    bool isListChanged = false;
    for (int i = 0; i < _openingDevices.size();)
    {
        Device *pointerDevice = _openingDevices[i];
        const int returnValue = pointerDevice->continueOpening();
        if (returnValue > 0)
        {
            i++;
            continue;
        }
        _openingDevices.removeAt(i);
        const QString usbSerialNumber = pointerDevice->getUsbSerialNumber();
        if (returnValue == 0)
        {
            _detectedDevices.append(pointerDevice);
            _openingRetries.remove(usbSerialNumber);
            isListChanged = true;
            continue;
        }
        pointerDevice->close();
        delete pointerDevice;
        _recordOpeningFailure(usbSerialNumber);
    }
    if (_openingDevices.isEmpty())
        _timerDeviceOpening.stop();
    if (isListChanged)
        _refillList(currentUsbSerialNumber);
}

QString ViewContentDeviceSelection::_getCurrentUsbSerialNumber() const
{
    const int currentRow = ui->listWidget->currentRow();
    if (currentRow < 0 || currentRow >= _detectedDevices.size())
        return QString();
    return _detectedDevices[currentRow]->getUsbSerialNumber();
}

void ViewContentDeviceSelection::_slotListWidgetCurrentRowChanged(int)
{
    // Queued: the row is read when the slot runs, not when the signal was sent.
    if (!_timerDeviceDetection.isActive())
        return;
    _selectCurrentRow();
}

void ViewContentDeviceSelection::_slotListWidgetItemClicked(QListWidgetItem *)
{
    if (!_timerDeviceDetection.isActive())
        return;

    _selectCurrentRow();
    // Only a click hands the focus to Select: the arrow keys must keep moving in the list.
    if (ui->pushButtonSelect->isEnabled())
        ui->pushButtonSelect->setFocus();
}

void ViewContentDeviceSelection::_selectCurrentRow()
{
    const int row = ui->listWidget->currentRow();
    if (row < 0 || row >= _detectedDevices.size())
    {
        if (_detectedDevices.contains(Device::getSelectedDevice()))
            Device::setSelectedDevice(nullptr);
        ui->pushButtonSelect->setEnabled(false);
        return;
    }

    Device *pointerCurrentDevice = _detectedDevices[row];
    Device::setSelectedDevice(pointerCurrentDevice);
    if (pointerCurrentDevice->getUsbSerialNumber() != _blinkingDeviceUsbSerialNumber && !_makeCurrentDeviceBlink(row))
        return;

    ui->pushButtonSelect->setEnabled(true);
    ui->pushButtonSelect->setDefault(true);
}

bool ViewContentDeviceSelection::_makeCurrentDeviceBlink(int row)
{
    int blinkingIndex = _findDeviceIndex(_blinkingDeviceUsbSerialNumber);
    if (blinkingIndex >= 0 && _detectedDevices[blinkingIndex]->setLedMode(Device::LED_MODE_NORMAL) != 0)
    {
        // The box detects rich text, and the serial number is the vault's own text.
        _showErrorBox(ViewContentMessageBoxDialog::formatText(tr("Could not stop the device with USB serial number '%1' LED from blinking."),
                                                              TextSanitizer::toDisplayText(_blinkingDeviceUsbSerialNumber)));
    }

    Device *pointerCurrentDevice = _detectedDevices[row];
    if (pointerCurrentDevice->setLedMode(Device::LED_MODE_IDENTIFICATION) != 0)
    {
        _removeDevice(row);
        {
            // No row stays current: the next vault down must not be taken for the
            // chosen one without the user choosing it.
            const QSignalBlocker blocker(ui->listWidget);
            delete ui->listWidget->takeItem(row);
            ui->listWidget->setCurrentRow(-1);
        }
        ui->pushButtonSelect->setEnabled(false);
        // No vault blinks on our behalf any more; forgetting it lets the next choice of
        // the same vault try again.
        _blinkingDeviceUsbSerialNumber.clear();
        _showErrorBox(tr("Could not make the device LED blink."));
        return false;
    }

    _blinkingDeviceUsbSerialNumber = pointerCurrentDevice->getUsbSerialNumber();
    return true;
}

void ViewContentDeviceSelection::_slotPushButtonSelectClicked()
{
    if (!_timerDeviceDetection.isActive())
        return;

    // The vault of the last highlight handled before this click: every highlight the
    // user made before pressing Select was queued, and handled, ahead of it.
    Device *pointerSelectedDevice = Device::getSelectedDevice();
    if (!_detectedDevices.contains(pointerSelectedDevice))
        return;

    _timerDeviceDetection.stop();
    pointerSelectedDevice->setLedMode(Device::LED_MODE_NORMAL);
    _closeAllDevicesExcept(pointerSelectedDevice);
    _finish(true);
}

void ViewContentDeviceSelection::_slotPushButtonCancelClicked()
{
    if (!_timerDeviceDetection.isActive())
        return;

    _timerDeviceDetection.stop();
    _closeAllDevicesExcept(nullptr);
    Device::setSelectedDevice(nullptr);
    _finish(false);
}

bool ViewContentDeviceSelection::_isOpening(const QString &usbSerialNumber) const
{
    for (const Device *pointerDevice : _openingDevices)
    {
        if (pointerDevice->getUsbSerialNumber() == usbSerialNumber)
            return true;
    }
    return false;
}

int ViewContentDeviceSelection::_findDeviceIndex(const QString &usbSerialNumber) const
{
    if (usbSerialNumber.isEmpty())
        return -1;
    for (int i = 0; i < _detectedDevices.size(); i++)
    {
        if (_detectedDevices[i]->getUsbSerialNumber() == usbSerialNumber)
            return i;
    }
    return -1;
}

void ViewContentDeviceSelection::_removeDevice(int index)
{
    Device *pointerDevice = _detectedDevices.takeAt(index);
    // A vault that comes back has a normal LED: its first click must make it blink.
    if (pointerDevice->getUsbSerialNumber() == _blinkingDeviceUsbSerialNumber)
        _blinkingDeviceUsbSerialNumber.clear();
    if (pointerDevice == Device::getSelectedDevice())
    {
        Device::setSelectedDevice(nullptr);
        ui->pushButtonSelect->setEnabled(false);
    }
    pointerDevice->close();
    delete pointerDevice;
}

void ViewContentDeviceSelection::_forgetVanishedOpeningRetries(const QList<SerialPortDescription> &ports)
{
    // A vault plugged in again is tried at once.
    for (auto iterator = _openingRetries.begin(); iterator != _openingRetries.end();)
    {
        bool isStillConnected = false;
        for (const SerialPortDescription &port : ports)
        {
            if (port.serialNumber() == iterator.key())
                isStillConnected = true;
        }
        if (isStillConnected)
            iterator++;
        else
            iterator = _openingRetries.erase(iterator);
    }
}

bool ViewContentDeviceSelection::_isOpeningDue(const QString &usbSerialNumber)
{
    auto iterator = _openingRetries.find(usbSerialNumber);
    if (iterator == _openingRetries.end() || iterator->detectionsToSkip == 0)
        return true;
    iterator->detectionsToSkip--;
    return false;
}

void ViewContentDeviceSelection::_beginOpening(const SerialPortDescription &port)
{
    Device *pointerDevice = new Device(port);
    if (pointerDevice->beginOpening() != 0)
    {
        pointerDevice->close();
        delete pointerDevice;
        _recordOpeningFailure(port.serialNumber());
        return;
    }
    _openingDevices.append(pointerDevice);
    if (!_timerDeviceOpening.isActive())
        _timerDeviceOpening.start();
}

void ViewContentDeviceSelection::_recordOpeningFailure(const QString &usbSerialNumber)
{
    OpeningRetry &retry = _openingRetries[usbSerialNumber];
    retry.failuresCount++;
    retry.detectionsToSkip = (1 << qMin(retry.failuresCount, 4)) - 1;
}

void ViewContentDeviceSelection::_refillList(const QString &currentUsbSerialNumber)
{
    // The refill passes through an empty list and back to the same vault's row: none of
    // that is a choice of the user's, so it must not reach the selection.
    const QSignalBlocker blocker(ui->listWidget);
    ui->listWidget->clear();
    for (const Device *pointerDevice : qAsConst(_detectedDevices))
        ui->listWidget->addItem(TextSanitizer::toDisplayText(pointerDevice->getName()));

    int currentIndex = _findDeviceIndex(currentUsbSerialNumber);
    if (currentIndex >= 0)
    {
        ui->listWidget->setCurrentRow(currentIndex);
        return;
    }
    ui->pushButtonSelect->setEnabled(false);
    _blinkingDeviceUsbSerialNumber.clear();
}

void ViewContentDeviceSelection::_showErrorBox(const QString &text)
{
    // Detection pauses while the box runs its own event loop, so the list and its
    // devices stay as they are until the click that asked for the box has finished.
    _timerDeviceDetection.stop();
    QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
    _timerDeviceDetection.start(DETECTION_INTERVAL_MILLISECONDS);
}

void ViewContentDeviceSelection::_closeAllDevicesExcept(const Device *pointerKeptDevice)
{
    _timerDeviceOpening.stop();
    _closeAndDelete(_openingDevices, nullptr);
    _closeAndDelete(_detectedDevices, pointerKeptDevice);
}

void ViewContentDeviceSelection::_closeAndDelete(QList<Device *> &devices, const Device *pointerKeptDevice)
{
    for (Device *pointerDevice : qAsConst(devices))
    {
        if (pointerDevice == pointerKeptDevice)
            continue;
        pointerDevice->close();
        delete pointerDevice;
    }
    devices.clear();
}

void ViewContentDeviceSelection::_finish(bool isOperationSuccessful)
{
    pointerFormContentEditor->popViews(FormContentEditor::VIEW_IDS_COUNT);
    emit deviceSelected(isOperationSuccessful);
}
