#ifndef OPENED_DEVICE_H
#define OPENED_DEVICE_H

// Header only: a Device opened on a simulated vault, outside any window.

#include <memory>

#include "SimulatedVault.h"
#include "services/Device.h"

// Deletes a Device the way every operation ends: close, then delete.
struct DeviceCloser
{
    void operator()(Device *pointerDevice) const
    {
        pointerDevice->close();
        delete pointerDevice;
    }
};
using DevicePointer = std::unique_ptr<Device, DeviceCloser>;

inline SerialPortDescription portOf(const SimulatedVault &vault)
{
    return SerialPortDescription::fromSimulatedPortFile(vault.portFilePath());
}

// Null when the vault does not open.
inline DevicePointer openDevice(const SimulatedVault &vault)
{
    DevicePointer device(new Device(portOf(vault)));
    if (device->open() != 0)
        return DevicePointer();
    return device;
}

#endif
