// The whole road through the views against a simulated vault paced at the real line
// speed (115200 bit/s, 11520 bytes/s), with a full vault: opening (read both memories,
// decrypt, parse, show the tables) and saving (build, encrypt, write both memories,
// read them back, compare), each as a ratio to the time its bytes take on the wire
// (target within 2%).

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FormContentEditor.h"
#include "PasswordTable.h"
#include "services/Configuration.h"
#include "services/Device.h"

namespace
{
    constexpr double WIRE_BYTES_PER_SECOND = 11520.0;
    const QString PASSWORD = QStringLiteral("bench road password");

    // Bytes on the wire, both directions, from the password's OK (device already open)
    // to the editor: LED blinking, two memory selections and reads, LED normal, and the
    // LED command of the release.
    constexpr double OPEN_WIRE_BYTES = 4 + 2 * (4 + 2 + Device::MEMORY_SIZE) + 4 + 4;
    // From Yes to the result box: the write view (LED, selection, 512 blocks of 260 bytes
    // with their acknowledge, per memory, LED), the read-back, and the release.
    constexpr double SAVE_WIRE_BYTES = 4 + 2 * (4 + Device::MEMORY_BLOCKS_COUNT * 261) + 4 + (OPEN_WIRE_BYTES - 4) + 4;

    bool waitUntil(const std::function<bool()> &predicate, int timeoutMilliseconds)
    {
        QEventLoop loop;
        QTimer pollTimer;
        QElapsedTimer elapsedTimer;
        elapsedTimer.start();
        QObject::connect(&pollTimer, &QTimer::timeout, &loop, [&]() {
            if (predicate() || elapsedTimer.hasExpired(timeoutMilliseconds)) loop.quit();
        });
        pollTimer.start(1);
        loop.exec();
        return predicate();
    }

    class Road
    {
    public:
        explicit Road(FormContentEditor &window) : _window(window), _pointerStack(window.findChild<QStackedWidget *>("stackedWidget"))
        {
        }

        QWidget *page(FormContentEditor::ViewId viewId) const
        {
            return _pointerStack->widget(viewId);
        }

        bool waitForView(FormContentEditor::ViewId viewId) const
        {
            return waitUntil([&]() { return _pointerStack->currentIndex() == viewId; }, 180000);
        }

        QString messageBoxTitle() const
        {
            return page(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)->findChild<QLabel *>("labelTitle")->text();
        }

        void click(FormContentEditor::ViewId viewId, const char *pointerObjectName) const
        {
            page(viewId)->findChild<QPushButton *>(pointerObjectName)->click();
        }

        // Fills the tabs until less than one more record would fit.
        int fillTabs() const
        {
            static unsigned char image[Device::MEMORY_SIZE];
            int recordsCount = 0;
            for (int tabIndex = 0; FormContentEditorTestAccess::buildMemoryImage(_window, image) > 400; tabIndex++)
            {
                PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(_window, QStringLiteral("Tab %1").arg(tabIndex));
                for (int i = 0; i < 100 && FormContentEditorTestAccess::buildMemoryImage(_window, image) > 400; i++, recordsCount++)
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

    private:
        FormContentEditor &_window;
        QStackedWidget *_pointerStack;
    };

    void printFigure(const char *pointerLabel, double seconds, double wireBytes)
    {
        const double wireSeconds = wireBytes / WIRE_BYTES_PER_SECOND;
        std::printf("%-5s %7.2f s   wire %7.2f s   ratio %.4f (%+.2f%%, target within 2%%)\n", pointerLabel, seconds, wireSeconds, seconds / wireSeconds,
                    100.0 * (seconds / wireSeconds - 1.0));
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir directory;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(directory.filePath("config")));
    qputenv("PELMORA_SIMULATED_PORTS_DIR", QFile::encodeName(directory.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulator.setStandardOutputFile(QProcess::nullDevice());
    simulator.start(QStringLiteral(VAULT_SIMULATOR_PATH), {"--state", directory.filePath("vault.state"), "--ports-dir", directory.path(), "--usb-serial",
                                                           "VOLDX-ROAD", "--name", "Bench vault", "--baud", "115200"});
    if (!waitUntil([&]() { return QFile::exists(directory.filePath("VOLDX-ROAD.port")); }, 10000))
    {
        std::fprintf(stderr, "the vault simulator did not start\n");
        return 1;
    }

    Configuration::initialize();
    FormContentEditor *pointerWindow = new FormContentEditor();
    pointerFormContentEditor = pointerWindow;
    Road road(*pointerWindow);
    const int recordsCount = road.fillTabs();
    unsigned char image[Device::MEMORY_SIZE];
    std::printf("Full vault: %d records, %d bytes of plain image free; simulator paced at 115200 bit/s\n", recordsCount,
                FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image));

    // Saving: the new password, OK, then timed from Yes to the result box.
    pointerWindow->findChild<QPushButton *>("pushButtonWriteDevice")->menu()->actions().at(1)->trigger();
    QWidget *pointerPasswordView = road.page(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD);
    pointerPasswordView->findChild<QLineEdit *>("lineEditFirstPasswordField")->setText(PASSWORD);
    pointerPasswordView->findChild<QLineEdit *>("lineEditSecondPasswordField")->setText(PASSWORD);
    road.click(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk");
    road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QElapsedTimer timer;
    timer.start();
    road.click(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonYes");
    road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    const double saveSeconds = timer.nsecsElapsed() / 1e9;
    if (road.messageBoxTitle() != QLatin1String("Write success"))
    {
        std::fprintf(stderr, "the save ended with \"%s\"\n", qPrintable(road.messageBoxTitle()));
        return 1;
    }
    road.click(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonOk");

    // Opening: timed from the password's OK to the editor showing the tables.
    pointerWindow->findChild<QAction *>("actionOpenDevice")->trigger();
    road.page(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD)->findChild<QLineEdit *>("lineEditPasswordField")->setText(PASSWORD);
    QPushButton *pointerOk = road.page(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD)->findChild<QPushButton *>("pushButtonOk");
    pointerOk->setEnabled(true);
    timer.start();
    pointerOk->click();
    road.waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    const double openSeconds = timer.nsecsElapsed() / 1e9;

    printFigure("open", openSeconds, OPEN_WIRE_BYTES);
    printFigure("save", saveSeconds, SAVE_WIRE_BYTES);

    Configuration::uninitialize();
    delete pointerWindow;
    simulator.terminate();
    simulator.waitForFinished(10000);
    return 0;
}
