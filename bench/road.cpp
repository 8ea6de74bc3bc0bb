// The whole road through the views against a simulated vault paced at the real line
// speed (115200 bit/s, 11520 bytes/s), with a full vault: opening (read both memories,
// decrypt, parse, show the tables) and saving (build, encrypt, write both memories,
// read them back, compare), each as a ratio to the time its bytes take on the wire
// (target within 2%).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

#include "../tests/common/DeviceRoadDriver.h"
#include "../tests/common/FormContentEditorTestAccess.h"
#include "../tests/common/MainWindowFixture.h"
#include "FormContentEditor.h"
#include "PasswordTable.h"
#include "common/BenchmarkSupport.h"
#include "services/Device.h"

namespace
{
    constexpr double WIRE_BYTES_PER_SECOND = 11520.0;
    const QString PASSWORD = QStringLiteral("bench road password");
    // A whole transfer at the line speed takes close to a minute.
    constexpr int TRANSFER_TIMEOUT_MILLISECONDS = 180000;

    // Bytes on the wire, both directions, from the password's OK (device already open)
    // to the editor: LED blinking, two memory selections and reads, LED normal, and the
    // LED command of the release.
    constexpr double OPEN_WIRE_BYTES = 4 + 2 * (4 + 2 + Device::MEMORY_SIZE) + 4 + 4;
    // From Yes to the result box: the write view (LED, selection, 512 blocks of 260 bytes
    // with their acknowledge, per memory, LED), the read-back, and the release.
    constexpr double SAVE_WIRE_BYTES = 4 + 2 * (4 + Device::MEMORY_BLOCKS_COUNT * 261) + 4 + (OPEN_WIRE_BYTES - 4) + 4;

    // Fills the tabs until less than one more record would fit.
    int fillTabs(FormContentEditor &window)
    {
        static unsigned char image[Device::MEMORY_SIZE];
        int recordsCount = 0;
        for (int tabIndex = 0; FormContentEditorTestAccess::buildMemoryImage(window, image) > 400; tabIndex++)
        {
            PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(window, QStringLiteral("Tab %1").arg(tabIndex));
            for (int i = 0; i < 100 && FormContentEditorTestAccess::buildMemoryImage(window, image) > 400; i++, recordsCount++)
            {
                PasswordTable::Password password;
                password.fields[PasswordTable::Password::FIELD_ID_NAME] = QStringLiteral("Account %1").arg(recordsCount);
                password.fields[PasswordTable::Password::FIELD_ID_LOGIN] = QStringLiteral("user%1@mail.example").arg(recordsCount);
                password.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = QStringLiteral("p4ss-%1-Wq8#zL").arg(recordsCount);
                password.fields[PasswordTable::Password::FIELD_ID_URL] = QStringLiteral("https://site%1.example/login").arg(recordsCount);
                password.fields[PasswordTable::Password::FIELD_ID_NOTE] = QStringLiteral("Security question: first pet's name (record %1)").arg(recordsCount);
                pointerTable->passwords.append(password);
            }
            pointerTable->refreshRows();
        }
        return recordsCount;
    }

    void click(const DeviceRoadDriver &road, FormContentEditor::ViewId viewId, const char *pointerObjectName)
    {
        road.find<QPushButton>(viewId, pointerObjectName)->click();
    }

    void printFigure(const char *pointerLabel, double seconds, double wireBytes)
    {
        const double wireSeconds = wireBytes / WIRE_BYTES_PER_SECOND;
        std::printf("%-5s %7.2f s   wire %7.2f s   ratio %.4f (%+.2f%%, target within 2%%)\n", pointerLabel, seconds, wireSeconds, seconds / wireSeconds,
                    100.0 * (seconds / wireSeconds - 1.0));
    }
}

int main(int argc, char *argv[])
{
    // A private settings store: the window fixture empties the store it starts with.
    QTemporaryDir directory;
    if (!directory.isValid())
    {
        std::fprintf(stderr, "no private settings directory\n");
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(directory.filePath("config")));
    qputenv("PELMORA_SIMULATED_PORTS_DIR", QFile::encodeName(directory.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!BenchmarkSupport::readArguments(argc, argv))
        return 2;
    // The quick run checks the road, not its speed: an unpaced vault.
    const QString baudRate = BenchmarkSupport::isQuickRun() ? QStringLiteral("0") : QStringLiteral("115200");

    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulator.setStandardOutputFile(QProcess::nullDevice());
    simulator.start(QStringLiteral(VAULT_SIMULATOR_PATH), {"--state", directory.filePath("vault.state"), "--ports-dir", directory.path(), "--usb-serial",
                                                           "VOLDX-ROAD", "--name", "Bench vault", "--baud", baudRate});
    if (!DeviceRoadDriver::waitUntil([&]() { return QFile::exists(directory.filePath("VOLDX-ROAD.port")); }, 10000))
    {
        std::fprintf(stderr, "the vault simulator did not start\n");
        return 1;
    }

    MainWindowFixture fixture;
    FormContentEditor *pointerWindow = fixture.pointerWindow;
    DeviceRoadDriver road(fixture);
    const int recordsCount = fillTabs(*pointerWindow);
    unsigned char image[Device::MEMORY_SIZE];
    std::printf("Full vault: %d records, %d bytes of plain image free; simulator paced at %s bit/s\n", recordsCount,
                FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image), qPrintable(baudRate));

    // Saving: the new password, OK, then timed from Yes to the result box.
    road.changePasswordThenSaveEntry()->trigger();
    road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditFirstPasswordField")->setText(PASSWORD);
    road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditSecondPasswordField")->setText(PASSWORD);
    click(road, FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk");
    road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, TRANSFER_TIMEOUT_MILLISECONDS);
    QElapsedTimer timer;
    timer.start();
    click(road, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonYes");
    road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, TRANSFER_TIMEOUT_MILLISECONDS);
    const double saveSeconds = timer.nsecsElapsed() / 1e9;
    if (road.messageBoxTitle() != QLatin1String("Write success"))
    {
        std::fprintf(stderr, "the save ended with \"%s\"\n", qPrintable(road.messageBoxTitle()));
        return 1;
    }
    click(road, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonOk");

    // Opening: timed from the password's OK to the editor showing the tables.
    road.openThroughMenu();
    road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "lineEditPasswordField")->setText(PASSWORD);
    QPushButton *pointerOk = road.find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonOk");
    pointerOk->setEnabled(true);
    timer.start();
    pointerOk->click();
    road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR, TRANSFER_TIMEOUT_MILLISECONDS);
    const double openSeconds = timer.nsecsElapsed() / 1e9;

    printFigure("open", openSeconds, OPEN_WIRE_BYTES);
    printFigure("save", saveSeconds, SAVE_WIRE_BYTES);

    simulator.terminate();
    simulator.waitForFinished(10000);
    return 0;
}
