#ifndef STEPWISE_MEMORY_READ_H
#define STEPWISE_MEMORY_READ_H

// Header only: a whole memory read through the device's stepwise read, outside any window.

#include "services/Device.h"

// Reads the memory whole into its image as the read view does, step after step, each
// step waiting up to stepMilliseconds for bytes: 0 once the memory is whole, -1 when
// the read could not begin or a step failed.
inline int readMemoryInSteps(Device &device, Device::Memory memory, int stepMilliseconds = 10)
{
    if (device.beginMemoryRead(memory) != 0)
        return -1;
    int returnValue = 1;
    while (returnValue > 0)
        returnValue = device.continueMemoryRead(stepMilliseconds);
    return returnValue;
}

#endif
