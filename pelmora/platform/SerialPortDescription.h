#ifndef SERIALPORTDESCRIPTION_H
#define SERIALPORTDESCRIPTION_H

#include <QList>
#include <QString>

class QSerialPortInfo;

// What the program knows of one serial port: the name shown, the device path that is
// opened, the USB serial number and the USB identifiers when the port reports them.
// It stands in for QSerialPortInfo because a pseudo-terminal (a simulated vault) has
// no USB identity that QSerialPortInfo could report.
class SerialPortDescription
{
public:
    SerialPortDescription() = default;
    explicit SerialPortDescription(const QSerialPortInfo &serialPortInfo);

    // The real ports of QSerialPortInfo::availablePorts(), in that order, followed by
    // the simulated ports described in the directory named by the environment
    // variable PELMORA_SIMULATED_PORTS_DIR, in file-name order. Each regular file
    // there whose name ends in ".port" describes one port with key=value lines:
    // path= (the device to open), usb_serial=, vendor_id= and product_id= (hexadecimal,
    // "0x0403"); a missing identifier line means the port reports no such identifier.
    static QList<SerialPortDescription> availablePorts();
    // Reads one ".port" file; an empty description (no path) when it cannot be used.
    static SerialPortDescription fromSimulatedPortFile(const QString &filePath);

    QString portName() const { return _portName; }
    QString systemLocation() const { return _systemLocation; }
    QString serialNumber() const { return _serialNumber; }
    bool hasVendorIdentifier() const { return _hasVendorIdentifier; }
    quint16 vendorIdentifier() const { return _vendorIdentifier; }
    bool hasProductIdentifier() const { return _hasProductIdentifier; }
    quint16 productIdentifier() const { return _productIdentifier; }
    bool isNull() const { return _systemLocation.isEmpty(); }

private:
    QString _portName;
    QString _systemLocation;
    QString _serialNumber;
    bool _hasVendorIdentifier = false;
    quint16 _vendorIdentifier = 0;
    bool _hasProductIdentifier = false;
    quint16 _productIdentifier = 0;
};

#endif
