// Fills a simulated vault with a few tabs of sample records under a given master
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
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include "DeviceRoadDriver.h"
#include "FormContentEditor.h"
#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTable.h"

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
    int saveWithPassword(const DeviceRoadDriver &road, const QString &password)
    {
        road.changePasswordThenSaveEntry()->trigger();
        road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditFirstPasswordField")->setText(password);
        road.find<QLineEdit>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "lineEditSecondPasswordField")->setText(password);
        road.find<QPushButton>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonOk")->click();

        if (!road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, TIMEOUT_MILLISECONDS) || road.messageBoxTitle() != QLatin1String("Confirm saving device"))
            return -1;
        road.find<QPushButton>(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonYes")->click();
        if (!road.waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, TIMEOUT_MILLISECONDS)) return -1;

        QTextStream(stderr) << "VaultDemoFill: " << road.messageBoxTitle() << ": "
                            << road.find<QLabel>(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "labelText")->text() << Qt::endl;
        return road.messageBoxTitle() == QLatin1String("Write success") ? 0 : -1;
    }
}

int main(int argc, char *argv[])
{
    // A settings store of its own, so that the user's settings stay untouched (the
    // window fixture empties the store it starts with).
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

    MainWindowFixture fixture;
    addSampleTabs(*fixture.pointerWindow);
    return saveWithPassword(DeviceRoadDriver(fixture), arguments[1]) == 0 ? 0 : 1;
}
