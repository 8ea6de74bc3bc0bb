// Fills a simulated vault with a few tabs of sample records under a given master
// password, through the program's own save road: the real main window, offscreen,
// builds the plain image, encrypts it, writes both memories and verifies them.
//
//     PELMORA_SIMULATED_PORTS_DIR=<dir> VaultDemoFill <master password>
//
// The one vault registered in that directory must be running. Exit code 0 once the
// window reports "Write success".

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>

#include "FormContentEditor.h"
#include "FormContentEditorTestAccess.h"
#include "PasswordTable.h"
#include "services/Configuration.h"

namespace
{
    struct SampleTab
    {
        const char *name;
        QList<QStringList> records;
    };

    const int TIMEOUT_MILLISECONDS = 180000;

    QList<SampleTab> sampleTabs()
    {
        return {
            {"E-mail",
             {{"Personal mail", "jane.doe@mail.example", "v7$Qm2!pLx9#", "https://mail.example", "Recovery phone ends in 42"},
              {"Work mail", "j.doe@company.example", "Rk8#wZ3&tN1q", "https://webmail.company.example", ""}}},
            {"Banking",
             {{"Current account", "00123456", "4821", "https://bank.example", "Card PIN is not stored here"},
              {"Savings", "00654321", "Tq5@hG7^mW2e", "https://bank.example/savings", ""}}},
            {"Shopping",
             {{"Book shop", "jane.doe", "books&Tea2024", "https://books.example", "Wish list shared with Sam"},
              {"Grocery delivery", "jane.doe@mail.example", "Lm3*Yp6!Vc8z", "groceries.example", "Deliveries on Tuesdays"}}},
            {"Home network", {{"Wi-Fi", "HomeNet-5G", "correct-horse-battery", "", "Guest network: HomeNet-Guest"}}},
        };
    }

    bool waitUntil(const std::function<bool()> &predicate)
    {
        QEventLoop loop;
        QTimer pollTimer;
        QElapsedTimer elapsedTimer;
        elapsedTimer.start();
        QObject::connect(&pollTimer, &QTimer::timeout, &loop, [&]() {
            if (predicate() || elapsedTimer.hasExpired(TIMEOUT_MILLISECONDS)) loop.quit();
        });
        pollTimer.start(1);
        loop.exec();
        return predicate();
    }

    QWidget *page(FormContentEditor &window, FormContentEditor::ViewId viewId)
    {
        return window.findChild<QStackedWidget *>("stackedWidget")->widget(viewId);
    }

    bool waitForMessageBox(FormContentEditor &window)
    {
        QStackedWidget *pointerStack = window.findChild<QStackedWidget *>("stackedWidget");
        return waitUntil([&]() { return pointerStack->currentIndex() == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG; });
    }

    QString messageBoxTitle(FormContentEditor &window)
    {
        return page(window, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)->findChild<QLabel *>("labelTitle")->text();
    }

    void addSampleTabs(FormContentEditor &window)
    {
        for (const SampleTab &tab : sampleTabs())
        {
            PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(window, tab.name);
            for (const QStringList &record : tab.records)
            {
                PasswordTable::Password password;
                for (int fieldId = 0; fieldId < PasswordTable::Password::FIELD_IDS_COUNT; fieldId++) password.fields[fieldId] = record[fieldId];
                pointerTable->passwords.append(password);
            }
            pointerTable->refreshRows();
        }
    }

    // "Set/change the master password then save", the new password twice, OK, then Yes.
    int saveWithPassword(FormContentEditor &window, const QString &password)
    {
        window.findChild<QPushButton *>("pushButtonWriteDevice")->menu()->actions().at(1)->trigger();
        QWidget *pointerPasswordView = page(window, FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD);
        pointerPasswordView->findChild<QLineEdit *>("lineEditFirstPasswordField")->setText(password);
        pointerPasswordView->findChild<QLineEdit *>("lineEditSecondPasswordField")->setText(password);
        pointerPasswordView->findChild<QPushButton *>("pushButtonOk")->click();

        if (!waitForMessageBox(window) || messageBoxTitle(window) != QLatin1String("Confirm saving device")) return -1;
        page(window, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)->findChild<QPushButton *>("pushButtonYes")->click();
        if (!waitForMessageBox(window)) return -1;

        QWidget *pointerBox = page(window, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QTextStream(stderr) << "VaultDemoFill: " << messageBoxTitle(window) << ": " << pointerBox->findChild<QLabel *>("labelText")->text() << Qt::endl;
        return messageBoxTitle(window) == QLatin1String("Write success") ? 0 : -1;
    }
}

int main(int argc, char *argv[])
{
    // A settings store of its own, so that the user's settings stay untouched.
    QTemporaryDir settingsDirectory;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDirectory.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2 || arguments[1].isEmpty())
    {
        QTextStream(stderr) << "usage: VaultDemoFill <master password>" << Qt::endl;
        return 2;
    }

    Configuration::initialize();
    FormContentEditor *pointerWindow = new FormContentEditor();
    pointerFormContentEditor = pointerWindow;
    addSampleTabs(*pointerWindow);
    const int returnValue = saveWithPassword(*pointerWindow, arguments[1]);
    Configuration::uninitialize();
    delete pointerWindow;
    return returnValue == 0 ? 0 : 1;
}
