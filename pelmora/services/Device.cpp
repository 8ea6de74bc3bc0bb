/*
 * Finds vaults among the serial ports, keeps the process-wide selected device, and speaks the
 * vault's protocol, where every request starts with PROTOCOL_MAGIC_NUMBER and then a command byte.
 * Short answers and acknowledges are read at once by _readBytes, within a count of attempts of up
 * to 1 ms each. The name while opening and a whole memory arrive instead through one shared
 * step-answer state: a begin call points it at a buffer and starts a silence timer, and repeated
 * continue calls fill the buffer until it is whole, the port fails or the silence lasts too long.
 * Only one step answer is awaited at a time, so close() drains a memory still arriving before it
 * sends its LED command.
 */
#include "Device.h"

#include <cstring>

#include "SecureMemory.h"

// Empty until setSelectedDevice(), so getSelectedDevice() gives null before any operation.
Device *Device::_pointerSelectedDevice = nullptr;

namespace
{
    // All three tests must pass: a port without USB identifiers never matches, and the serial
    // number prefix is compared case-sensitively.
    bool isVault(const SerialPortDescription &port)
    {
        if (!port.hasVendorIdentifier() || !port.hasProductIdentifier())
            return false;
        if (port.vendorIdentifier() != Device::USB_VENDOR_ID || port.productIdentifier() != Device::USB_PRODUCT_ID)
            return false;
        return port.serialNumber().startsWith(QLatin1String(Device::USB_SERIAL_NUMBER_PREFIX), Qt::CaseSensitive);
    }
}

QList<SerialPortDescription> *Device::getConnectedDevices()
{
    // Allocated even when no vault is found, so the caller always gets a list to delete, possibly
    // empty.
    QList<SerialPortDescription> *pointerDevices = new QList<SerialPortDescription>();
    const QList<SerialPortDescription> ports = SerialPortDescription::availablePorts();
    for (const SerialPortDescription &port : ports)
    {
        if (isVault(port))
            pointerDevices->append(port);
    }
    return pointerDevices;
}

Device *Device::getSelectedDevice()
{
    return _pointerSelectedDevice;
}

void Device::setSelectedDevice(Device *pointerDevice)
{
    _pointerSelectedDevice = pointerDevice;
}

void Device::closeSelectedDevice()
{
    if (_pointerSelectedDevice == nullptr)
        return;
    // The slot is emptied before close() and delete, so nothing that reads it meanwhile finds a
    // device being destroyed.
    Device *pointerDevice = _pointerSelectedDevice;
    _pointerSelectedDevice = nullptr;
    pointerDevice->close();
    delete pointerDevice;
}

Device::Device(const SerialPortDescription &serialPortInfo)
    : QObject(nullptr)
    , _serialPortInfo(serialPortInfo)
{
    // A memory image reads as zeroes until a read fills it.
    std::memset(_memoryImages, 0, sizeof(_memoryImages));
    _name = tr("No name defined");
}

Device::~Device()
{
    // Wiped so that read memory contents do not remain in freed memory.
    SecureMemory::wipe(_memoryImages, sizeof(_memoryImages));
}

int Device::open()
{
    if (beginOpening() != 0)
        return -1;
    // Each call takes what has come; the wait between calls ends early when bytes arrive.
    int returnValue = continueOpening();
    while (returnValue > 0 && _serialPort.waitForReadyRead(1) >= 0)
        returnValue = continueOpening();
    // A 1 left after the wait on the port failed is turned into -1, so open() gives only 0 or -1.
    return returnValue > 0 ? -1 : returnValue;
}

int Device::beginOpening()
{
    // Drops any earlier step answer, so that if the port cannot open, a later continue gives -1
    // instead of filling a stale buffer.
    _pointerStepAnswer = nullptr;
    if (!_serialPort.open(_serialPortInfo.systemLocation()))
        return -1;

    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_READ_NAME};
    if (_writeBytes(request, sizeof(request)) != 0)
        return -1;
    // The budget of a short answer, its attempts of 1 ms counted as silence.
    _beginStepAnswer(_nameField, sizeof(_nameField), SHORT_ANSWER_ATTEMPTS_COUNT);
    return 0;
}

int Device::continueOpening()
{
    // With a wait of 0, each call reads once and gives 1 at once when the name is still
    // incomplete. The silence budget is 2000 ms.
    const int returnValue = _continueStepAnswer(0);
    if (returnValue != 0)
        return returnValue;
    // A first byte of 0xFF gives the translated default name instead of the field.
    _name = _decodeTextField(_nameField, sizeof(_nameField), tr("No name defined"));
    _isOpened = true;
    return 0;
}

void Device::close()
{
    // A port that is not open is left alone, so calling close() a second time does nothing.
    if (!_serialPort.isOpen())
        return;
    if (_isOpened)
    {
        // No command may cross a memory still arriving (a read ended early): the rest of
        // it is taken in first, so that the LED command gets its own acknowledge.
        while (_continueStepAnswer(MEMORY_ANSWER_SILENCE_MILLISECONDS) > 0)
        {
        }
        setLedMode(LED_MODE_NORMAL);
    }
    _pointerStepAnswer = nullptr;
    _isOpened = false;
    _serialPort.close();
}

QString Device::getUsbSerialNumber() const
{
    return _serialPortInfo.serialNumber();
}

QString Device::getName() const
{
    return _name;
}

unsigned char *Device::getMemoryImage(Memory memory)
{
    // Memory has an int base, so a cast value such as 2 reaches this test and is refused before it
    // can index past the two images.
    if (memory != MEMORY_MAIN && memory != MEMORY_BACKUP)
        return nullptr;
    return _memoryImages[memory];
}

int Device::setLedMode(LedMode ledMode)
{
    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_SET_LED_MODE, static_cast<unsigned char>(ledMode)};
    return _sendAcknowledgedRequest(request, sizeof(request), SHORT_ANSWER_ATTEMPTS_COUNT);
}

int Device::selectMemory(Memory memory)
{
    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_SELECT_MEMORY, static_cast<unsigned char>(memory)};
    return _sendAcknowledgedRequest(request, sizeof(request), SHORT_ANSWER_ATTEMPTS_COUNT);
}

int Device::beginMemoryRead(Memory memory)
{
    // Both are reset before anything can fail, so a refused read leaves no step answer and a byte
    // count of 0.
    _pointerStepAnswer = nullptr;
    _stepAnswerBytesCount = 0;
    unsigned char *pointerImage = getMemoryImage(memory);
    if (pointerImage == nullptr)
        return -1;
    if (selectMemory(memory) != 0)
        return -1;

    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_READ_MEMORY};
    if (_writeBytes(request, sizeof(request)) != 0)
        return -1;
    // The budget here is milliseconds of silence, not a number of attempts.
    _beginStepAnswer(pointerImage, MEMORY_SIZE, MEMORY_ANSWER_SILENCE_MILLISECONDS);
    return 0;
}

int Device::continueMemoryRead(int maximumWaitMilliseconds)
{
    return _continueStepAnswer(maximumWaitMilliseconds);
}

int Device::getMemoryReadBytesCount() const
{
    return _stepAnswerBytesCount;
}

int Device::writeBlock(int blockIndex, const unsigned char *pointerData)
{
    // 512 blocks of 256 bytes cover MEMORY_SIZE, 131072 bytes.
    if (blockIndex < 0 || blockIndex >= MEMORY_BLOCKS_COUNT || pointerData == nullptr)
        return -1;

    unsigned char request[4 + MEMORY_BLOCK_SIZE];
    request[0] = PROTOCOL_MAGIC_NUMBER;
    request[1] = COMMAND_WRITE_BLOCK;
    // The index is sent big-endian in two bytes: block 300 goes as 0x01, 0x2C.
    request[2] = static_cast<unsigned char>(blockIndex >> 8);
    request[3] = static_cast<unsigned char>(blockIndex);
    std::memcpy(request + 4, pointerData, MEMORY_BLOCK_SIZE);
    return _sendAcknowledgedRequest(request, sizeof(request), BLOCK_ACKNOWLEDGE_ATTEMPTS_COUNT);
}

int Device::readSerialNumber(QString &serialNumber)
{
    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_READ_SERIAL_NUMBER};
    if (_writeBytes(request, sizeof(request)) != 0)
        return -1;
    // This answer has no magic-number byte: the 16 field bytes come bare.
    unsigned char field[SERIAL_NUMBER_SIZE];
    if (_readBytes(field, sizeof(field), SHORT_ANSWER_ATTEMPTS_COUNT) != 0)
        return -1;
    serialNumber = _decodeTextField(field, sizeof(field), tr("No serial number"));
    return 0;
}

int Device::readVersions(unsigned int &hardwareVersion, unsigned int &firmwareVersion)
{
    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_READ_VERSIONS};
    if (_writeBytes(request, sizeof(request)) != 0)
        return -1;
    unsigned char answer[4];
    if (_readBytes(answer, sizeof(answer), SHORT_ANSWER_ATTEMPTS_COUNT) != 0)
        return -1;
    // Each version is two big-endian bytes: 0x01, 0x02 gives 258.
    hardwareVersion = (static_cast<unsigned int>(answer[0]) << 8) | answer[1];
    firmwareVersion = (static_cast<unsigned int>(answer[2]) << 8) | answer[3];
    return 0;
}

int Device::writeName(const QString &name)
{
    const QByteArray nameBytes = name.toUtf8();
    // The limit counts UTF-8 bytes, not characters: 22 characters of three bytes each make 66
    // bytes and are refused.
    if (nameBytes.size() > NAME_MAXIMUM_SIZE)
        return -2;

    // Zero-filled, so a shorter name ends in 0 bytes, which _decodeTextField reads as the end. A
    // name of exactly 64 bytes has no terminator and is read up to the end of the field.
    unsigned char request[2 + NAME_MAXIMUM_SIZE] = {};
    request[0] = PROTOCOL_MAGIC_NUMBER;
    request[1] = COMMAND_WRITE_NAME;
    std::memcpy(request + 2, nameBytes.constData(), static_cast<size_t>(nameBytes.size()));
    if (_sendAcknowledgedRequest(request, sizeof(request), SHORT_ANSWER_ATTEMPTS_COUNT) != 0)
        return -1;
    // The cached name changes only after the vault has acknowledged it.
    _name = name;
    return 0;
}

int Device::readBackupDisableFlag(bool &isBackupDisabled)
{
    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_READ_BACKUP_DISABLE_FLAG, 0};
    if (_writeBytes(request, sizeof(request)) != 0)
        return -1;
    unsigned char answer[2];
    if (_readBytes(answer, sizeof(answer), SHORT_ANSWER_ATTEMPTS_COUNT) != 0)
        return -1;
    // Besides a full answer, the first byte must be the magic number. The flag is true only for
    // exactly 1.
    if (answer[0] != PROTOCOL_MAGIC_NUMBER)
        return -1;
    isBackupDisabled = answer[1] == 1;
    return 0;
}

int Device::writeBackupDisableFlag(bool isBackupDisabled)
{
    const unsigned char request[] = {PROTOCOL_MAGIC_NUMBER, COMMAND_WRITE_BACKUP_DISABLE_FLAG, 0, static_cast<unsigned char>(isBackupDisabled ? 1 : 0)};
    return _sendAcknowledgedRequest(request, sizeof(request), SHORT_ANSWER_ATTEMPTS_COUNT);
}

int Device::_writeBytes(const void *pointerBuffer, int bytesCount)
{
    if (!_serialPort.write(pointerBuffer, bytesCount))
        return -1;
    return 0;
}

int Device::_readBytes(void *pointerBuffer, int bytesCount, int maximumLoopsCount)
{
    unsigned char *pointerPosition = static_cast<unsigned char *>(pointerBuffer);
    int missingBytesCount = bytesCount;
    // The limit counts attempts, not time: an attempt that takes bytes uses one too, and only an
    // empty attempt waits, up to 1 ms.
    for (int loop = 0; loop < maximumLoopsCount && missingBytesCount > 0; loop++)
    {
        const int attemptBytesCount = _serialPort.read(pointerPosition, missingBytesCount);
        if (attemptBytesCount < 0)
            return -1;
        pointerPosition += attemptBytesCount;
        missingBytesCount -= attemptBytesCount;
        // The pause after an empty attempt ends early when bytes arrive: a plain sleep
        // would let an acknowledge wait up to a millisecond, once for every block written.
        if (attemptBytesCount == 0 && _serialPort.waitForReadyRead(1) < 0)
            return -1;
    }
    // -2 tells a timeout apart from a port failure (-1). The callers in this file test only for
    // nonzero.
    if (missingBytesCount > 0)
        return -2;
    return 0;
}

void Device::_beginStepAnswer(unsigned char *pointerAnswer, int answerSize, int silenceMilliseconds)
{
    _pointerStepAnswer = pointerAnswer;
    _stepAnswerSize = answerSize;
    _stepAnswerBytesCount = 0;
    _stepAnswerSilenceMilliseconds = silenceMilliseconds;
    // Started at the request, so the silence before the first byte counts against the budget.
    _stepAnswerSilenceTimer.start();
}

int Device::_continueStepAnswer(int maximumWaitMilliseconds)
{
    if (_pointerStepAnswer == nullptr)
        return -1;

    // This timer bounds a single call, while the silence timer runs across calls and restarts with
    // each byte.
    QElapsedTimer callTimer;
    callTimer.start();
    while (true)
    {
        // What is waiting is taken before the silence is judged: bytes that came while
        // the caller was busy elsewhere are no silence of the vault.
        const int readBytesCount = _serialPort.read(_pointerStepAnswer + _stepAnswerBytesCount, _stepAnswerSize - _stepAnswerBytesCount);
        if (readBytesCount < 0)
            break;
        if (readBytesCount > 0)
        {
            _stepAnswerBytesCount += readBytesCount;
            _stepAnswerSilenceTimer.start();
            if (_stepAnswerBytesCount == _stepAnswerSize)
            {
                // The finished answer is released, so a further continue gives -1 until the next
                // begin.
                _pointerStepAnswer = nullptr;
                return 0;
            }
        }
        else if (_stepAnswerSilenceTimer.elapsed() >= _stepAnswerSilenceMilliseconds)
            break;

        const qint64 remainingMilliseconds = maximumWaitMilliseconds - callTimer.elapsed();
        if (remainingMilliseconds <= 0)
            return 1;
        // The wait comes only after an empty read; after some bytes, the loop reads again at once.
        if (readBytesCount == 0 && _serialPort.waitForReadyRead(static_cast<int>(remainingMilliseconds)) < 0)
            break;
    }
    // A failure abandons the answer, but _stepAnswerBytesCount still shows how much of it arrived.
    _pointerStepAnswer = nullptr;
    return -1;
}

int Device::_sendAcknowledgedRequest(const void *pointerRequest, int requestSize, int maximumLoopsCount)
{
    if (_writeBytes(pointerRequest, requestSize) != 0)
        return -1;
    unsigned char acknowledge;
    if (_readBytes(&acknowledge, 1, maximumLoopsCount) != 0)
        return -1;
    // The acknowledge is the magic-number byte itself; any other byte counts as failure.
    if (acknowledge != PROTOCOL_MAGIC_NUMBER)
        return -1;
    return 0;
}

QString Device::_decodeTextField(const unsigned char *pointerField, int fieldSize, const QString &textWhenErased)
{
    if (pointerField[0] == 0xFF)
        return textWhenErased;
    int length = 0;
    // Stops at the first 0 byte or at the end of the field. A first byte of 0 gives an empty
    // string.
    while (length < fieldSize && pointerField[length] != 0)
        length++;
    return QString::fromUtf8(reinterpret_cast<const char *>(pointerField), length);
}
