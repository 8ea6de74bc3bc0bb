// Fills a simulated vault with the sample tabs of the tools under a given master
// password, through the program's own save road: the real main window, offscreen,
// builds the plain image, encrypts it, writes both memories and verifies them.
//
//     PELMORA_SIMULATED_PORTS_DIR=<dir> VaultDemoFill <master password>
//
// The one vault registered in that directory must be running. Exit code 0 once the
// window reports "Write success".

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include "FormContentEditor.h"
#include "WindowDriver.h"
#include "services/Configuration.h"

namespace
{
    const int TIMEOUT_MILLISECONDS = 180000;

    QString messageBoxTitle(const WindowDriver &driver)
    {
        return driver.find<QWidget>("ViewContentMessageBoxDialog")->parentWidget()->findChild<QLabel *>("labelTitle")->text();
    }

    // "Set/change the master password then save", the new password twice, OK, then Yes.
    int saveWithPassword(const WindowDriver &driver, const QString &password)
    {
        driver.find<QPushButton>("pushButtonWriteDevice")->menu()->actions().at(1)->trigger();
        QWidget *pointerPasswordView = driver.find<QWidget>("ViewContentInsertWritingMasterPassword");
        driver.typeInto(pointerPasswordView, "lineEditFirstPasswordField", password);
        driver.typeInto(pointerPasswordView, "lineEditSecondPasswordField", password);
        driver.click(pointerPasswordView, "pushButtonOk");

        QWidget *pointerBox = driver.find<QWidget>("ViewContentMessageBoxDialog");
        if (!driver.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, TIMEOUT_MILLISECONDS) ||
            messageBoxTitle(driver) != QLatin1String("Confirm saving device"))
            return -1;
        driver.click(pointerBox, "pushButtonYes");
        if (!driver.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, TIMEOUT_MILLISECONDS))
            return -1;

        QTextStream(stderr) << "VaultDemoFill: " << messageBoxTitle(driver) << ": " << driver.find<QLabel>(pointerBox, "labelText")->text() << Qt::endl;
        return messageBoxTitle(driver) == QLatin1String("Write success") ? 0 : -1;
    }
}

int main(int argc, char *argv[])
{
    // A settings store of its own, so that the user's settings stay untouched.
    QTemporaryDir settingsDirectory;
    if (!settingsDirectory.isValid())
    {
        QTextStream(stderr) << "VaultDemoFill: no private settings directory" << Qt::endl;
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDirectory.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2 || arguments[1].isEmpty())
    {
        QTextStream(stderr) << "usage: VaultDemoFill <master password>" << Qt::endl;
        return 2;
    }

    WindowDriver::prepareSettings();
    Configuration::initialize();
    int exitCode = 1;
    {
        FormContentEditor window;
        pointerFormContentEditor = &window;
        application.installEventFilter(&window);
        const WindowDriver driver(window);
        window.showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        driver.addTabs(SampleTabs::tabs(false));
        exitCode = saveWithPassword(driver, arguments[1]) == 0 ? 0 : 1;
        Configuration::uninitialize();
        application.removeEventFilter(&window);
        pointerFormContentEditor = nullptr;
    }
    return exitCode;
}
