#ifndef VAULT_ROAD_TEST_H
#define VAULT_ROAD_TEST_H

#include <QObject>
#include <QtTest>

#include "DeviceRoadDriver.h"
#include "MainWindowFixture.h"
#include "SimulatedVault.h"
#include "VaultContent.h"
#include "services/Device.h"

// Base of the end-to-end tests that drive one simulated vault through the real window.
// Each test function gets a new vault, a new window and its road driver, and must leave
// no device selected.
class VaultRoadTest : public QObject
{
protected:
    // The vault, not started yet: a test may prepare its state file first.
    void _createVault() { _pointerVault = new SimulatedVault(); }

    // The window on the start menu, shown and active, with its road driver.
    void _startWindow()
    {
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
    }

    // The window closed, as at the end of a run; the vault stays.
    void _stopWindow()
    {
        delete _pointerRoad;
        _pointerRoad = nullptr;
        delete _pointerFixture;
        _pointerFixture = nullptr;
    }

    // The program ends and starts again on what its settings file holds.
    void _startNextRun()
    {
        _stopWindow();
        _pointerFixture = new MainWindowFixture(MainWindowFixture::keptStore());
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
    }

    // The vault unplugged and plugged in again, with these simulator options.
    bool _restartVault(const QStringList &arguments)
    {
        _pointerVault->stop();
        return _pointerVault->start(arguments);
    }

    bool _startVaultHolding(const QByteArray &mainMemory, const QByteArray &backupMemory, const QStringList &arguments = {})
    {
        _pointerVault->stop();
        return VaultContent::writeStateFile(_pointerVault->stateFilePath(), mainMemory, backupMemory) && _pointerVault->start(arguments);
    }

    // A new vault holding the sample tabs in both memories, opened in a new window.
    void _openSampleVault(const QString &password)
    {
        _createVault();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), password);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        QVERIFY(_pointerVault->start());
        _startWindow();
        QVERIFY(_pointerRoad->openWithPassword(password));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }

    void _endSession()
    {
        _stopWindow();
        delete _pointerVault;
        _pointerVault = nullptr;
        QVERIFY(Device::getSelectedDevice() == nullptr);
    }

    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;
    SimulatedVault *_pointerVault = nullptr;
};

#endif
