#ifndef DEVICE_H
#define DEVICE_H

#include <QElapsedTimer>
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

    // The vaults among the serial ports (vendor 0x0403, product 0x6015, USB serial
    // number starting with USB_SERIAL_NUMBER_PREFIX), in port order. Opens nothing.
    // The caller owns and deletes the returned list.
    static QList<SerialPortDescription> *getConnectedDevices();

    static Device *getSelectedDevice();
    // Stores the pointer (null allowed); the device held before is neither closed nor deleted.
    static void setSelectedDevice(Device *pointerDevice);
    // Closes and deletes the selected device and empties the slot; nothing when empty.
    static void closeSelectedDevice();

    // A whole memory is given up once no byte of it has come for this long: its budget
    // of 6000 attempts of 1 ms, counted as silence, so that a vault that keeps sending
    // is never cut, however slowly it sends.
    static constexpr int MEMORY_ANSWER_SILENCE_MILLISECONDS = 6000;

    // Copies the port description; opens nothing.
    explicit Device(const SerialPortDescription &serialPortInfo);
    // Zeroes both memory images. Does not close the port: call close() first.
    ~Device() override;

    // Opens and configures the port, then reads the name. On -1 the port may be open:
    // the caller still calls close().
    int open();
    // The same opening in steps, for a caller that keeps its event loop running: begin
    // opens the port and sends the name request (0 or -1); each continue takes what has
    // arrived of the name without waiting, and gives 1 while bytes are missing, 0 once
    // the device is open, -1 when the port failed or stayed silent for the budget of a
    // short answer. On -1 the caller still calls close().
    int beginOpening();
    int continueOpening();
    // Puts the LED back to normal (result ignored) and closes the port. A vault that did
    // not answer open() has had no LED command from us and is not sent one. A memory
    // still arriving is waited for first (up to its silence budget), and dropped.
    void close();

    QString getUsbSerialNumber() const;
    // The cached name (no device access).
    QString getName() const;
    // The image of MEMORY_MAIN or MEMORY_BACKUP (MEMORY_SIZE bytes); null otherwise.
    unsigned char *getMemoryImage(Memory memory);

    int setLedMode(LedMode ledMode);
    int selectMemory(Memory memory);
    // A whole memory read into its image in steps, so that the caller keeps its event
    // loop running: begin selects the memory and sends the request (0 or -1); each
    // continue takes what has arrived, waiting at most maximumWaitMilliseconds for more,
    // and gives 1 while bytes are missing, 0 once the memory is whole, -1 when the port
    // failed or stayed silent for MEMORY_ANSWER_SILENCE_MILLISECONDS (the read is then
    // over, the image partly overwritten). No other command may be sent while a memory
    // arrives.
    int beginMemoryRead(Memory memory);
    int continueMemoryRead(int maximumWaitMilliseconds);
    // The bytes of the memory being read, or last read, that have arrived.
    int getMemoryReadBytesCount() const;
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

    static Device *_pointerSelectedDevice;

    SerialPortDescription _serialPortInfo;
    SerialPort _serialPort;
    unsigned char _memoryImages[2][MEMORY_SIZE];
    QString _name;
    bool _isOpened = false;
    unsigned char _nameField[NAME_MAXIMUM_SIZE];
    // The answer that arrives in steps (a memory, the name while opening): where it
    // goes, null when none is awaited; its size, what has come and how long it may be silent.
    unsigned char *_pointerStepAnswer = nullptr;
    int _stepAnswerSize = 0;
    int _stepAnswerBytesCount = 0;
    int _stepAnswerSilenceMilliseconds = 0;
    QElapsedTimer _stepAnswerSilenceTimer;

    // 0, or -1 when the port failed or took fewer bytes.
    int _writeBytes(const void *pointerBuffer, int bytesCount);
    // 0 when all bytes arrived, -1 when the port failed, -2 when the attempts ran out.
    int _readBytes(void *pointerBuffer, int bytesCount, int maximumLoopsCount);
    void _beginStepAnswer(unsigned char *pointerAnswer, int answerSize, int silenceMilliseconds);
    // 1 bytes still missing, 0 complete, -1 port failure or silence over the budget.
    int _continueStepAnswer(int maximumWaitMilliseconds);
    // Sends a request and reads its one-byte acknowledge.
    int _sendAcknowledgedRequest(const void *pointerRequest, int requestSize, int maximumLoopsCount);
    // Reads a 0xFF-erased, 0x00-terminated text field.
    static QString _decodeTextField(const unsigned char *pointerField, int fieldSize, const QString &textWhenErased);

    Q_DISABLE_COPY(Device)
};

#endif
