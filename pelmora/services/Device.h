#ifndef DEVICE_H
#define DEVICE_H

#include <QList>
#include <QObject>
#include <QString>

#include "platform/SerialPort.h"
#include "platform/SerialPortDescription.h"

// One connected vault: its port, the open connection, the two memory images and the
// cached name. Speaks the vault's command protocol; every failure is reported by the
// return value only (0 success, -1 failure unless stated), nothing is shown or logged.
// The process-wide selected-device slot holds the device of the operation in
// progress; every operation ends with closeSelectedDevice().
// A Device is larger than 256 KiB: always create it with new, never on the stack.
class Device : public QObject
{
    Q_OBJECT

public:
    static constexpr int MEMORY_SIZE = 131072;
    static constexpr int MEMORY_BLOCK_SIZE = 256;
    static constexpr int MEMORY_BLOCKS_COUNT = 512;
    static constexpr int NAME_MAXIMUM_SIZE = 64;
    static constexpr int SERIAL_NUMBER_SIZE = 16;
    static constexpr unsigned char PROTOCOL_MAGIC_NUMBER = 0xA5;
    static constexpr quint16 USB_VENDOR_ID = 0x0403;
    static constexpr quint16 USB_PRODUCT_ID = 0x6015;
    static constexpr char USB_SERIAL_NUMBER_PREFIX[] = "VOLDX-";

    // Index of the memory images and byte sent to select a memory. The fixed type makes
    // any int a value of the type, so that a wrong one can be checked and refused.
    enum Memory : int
    {
        MEMORY_MAIN = 0,
        MEMORY_BACKUP = 1
    };

    enum LedMode
    {
        LED_MODE_NORMAL = 1,
        LED_MODE_IDENTIFICATION = 2,
        LED_MODE_MEMORY_ACCESS = 3
    };

    // Second byte of every request (the first is PROTOCOL_MAGIC_NUMBER).
    enum Command
    {
        COMMAND_READ_VERSIONS = 0x00,
        COMMAND_SET_LED_MODE = 0x01,
        COMMAND_SELECT_MEMORY = 0x02,
        COMMAND_WRITE_BLOCK = 0x04,
        COMMAND_READ_MEMORY = 0x05,
        COMMAND_READ_SERIAL_NUMBER = 0x06,
        COMMAND_READ_NAME = 0x08,
        COMMAND_WRITE_NAME = 0x09,
        COMMAND_READ_BACKUP_DISABLE_FLAG = 0x0A,
        COMMAND_WRITE_BACKUP_DISABLE_FLAG = 0x0B
    };

    // Default duration of one whole-memory read attempt, see setReadAttemptDuration().
    static constexpr int DEFAULT_READ_ATTEMPT_DURATION_MILLISECONDS = 5;

    // The vaults among the serial ports (vendor 0x0403, product 0x6015, USB serial
    // number starting with USB_SERIAL_NUMBER_PREFIX), in port order. Opens nothing.
    // The caller owns and deletes the returned list.
    static QList<SerialPortDescription> *getConnectedDevices();

    static Device *getSelectedDevice();
    // Stores the pointer (null allowed); the device held before is neither closed nor deleted.
    static void setSelectedDevice(Device *pointerDevice);
    // Closes and deletes the selected device and empties the slot; nothing when empty.
    static void closeSelectedDevice();

    // How long one attempt of a whole-memory read waits for missing bytes, once the
    // memory has begun to arrive, before it counts as done: 6000 such attempts outlast
    // a memory at the wire speed. Every other attempt takes what is waiting and, when
    // nothing was, waits at most 1 ms, so that a vault that does not answer costs
    // about 2 s for a short answer and 3 s for a block acknowledge. Each answer has a
    // budget of attempts (2000, 3000 or 6000); an attempt returns as soon as the answer
    // is complete. Values below 1 are taken as 1.
    static void setReadAttemptDuration(int milliseconds);
    static int getReadAttemptDuration();

    // Copies the port description; opens nothing.
    explicit Device(const SerialPortDescription &serialPortInfo);
    // Zeroes both memory images. Does not close the port: call close() first.
    ~Device() override;

    // Opens and configures the port, then reads the name. On -1 the port may be open:
    // the caller still calls close().
    int open();
    // Puts the LED back to normal (result ignored) and closes the port. A vault that did
    // not answer open() has had no LED command from us and is not sent one.
    void close();

    QString getUsbSerialNumber() const;
    // The cached name (no device access).
    QString getName() const;
    // The image of MEMORY_MAIN or MEMORY_BACKUP (MEMORY_SIZE bytes); null otherwise.
    unsigned char *getMemoryImage(Memory memory);

    int setLedMode(LedMode ledMode);
    int selectMemory(Memory memory);
    // Selects the memory, then reads it whole into its image. A failure after the
    // request was sent leaves the image partly overwritten.
    int readMemory(Memory memory);
    // Writes MEMORY_BLOCK_SIZE bytes as block blockIndex (0..511) of the selected memory.
    int writeBlock(int blockIndex, const unsigned char *pointerData);
    // Out parameters are written only on success.
    int readSerialNumber(QString &serialNumber);
    int readVersions(unsigned int &hardwareVersion, unsigned int &firmwareVersion);
    // -2 when the name is longer than NAME_MAXIMUM_SIZE bytes of UTF-8 (nothing sent).
    int writeName(const QString &name);
    int readBackupDisableFlag(bool &isBackupDisabled);
    int writeBackupDisableFlag(bool isBackupDisabled);

private:
    static constexpr int SHORT_ANSWER_ATTEMPTS_COUNT = 2000;
    static constexpr int BLOCK_ACKNOWLEDGE_ATTEMPTS_COUNT = 3000;
    static constexpr int MEMORY_ANSWER_ATTEMPTS_COUNT = 6000;

    static Device *_pointerSelectedDevice;
    static int _readAttemptDurationMilliseconds;

    SerialPortDescription _serialPortInfo;
    SerialPort _serialPort;
    unsigned char _memoryImages[2][MEMORY_SIZE];
    QString _name;
    bool _isOpened = false;

    // 0, or -1 when the port failed or took fewer bytes.
    int _writeBytes(const void *pointerBuffer, int bytesCount);
    // 0 when all bytes arrived, -1 when the port failed, -2 when the attempts ran out.
    // With isWholeMemory, an attempt after the first arrived byte lasts the read attempt
    // duration (see setReadAttemptDuration()).
    int _readBytes(void *pointerBuffer, int bytesCount, int maximumLoopsCount, bool isWholeMemory = false);
    // One attempt: the bytes copied (0 or more, polling up to durationMilliseconds for
    // the missing ones), or -1 when the port failed.
    int _readAttempt(unsigned char *pointerPosition, int missingBytesCount, int durationMilliseconds);
    // Sends a request and reads its one-byte acknowledge.
    int _sendAcknowledgedRequest(const void *pointerRequest, int requestSize, int maximumLoopsCount);
    // Reads a 0xFF-erased, 0x00-terminated text field.
    static QString _decodeTextField(const unsigned char *pointerField, int fieldSize, const QString &textWhenErased);

    Q_DISABLE_COPY(Device)
};

#endif
