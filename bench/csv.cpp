// Times the CSV import and export: reading a 10,000-row file (fixed order and with a
// KeePass header), the whole import command through the window into a new tab (reading,
// merging, rows), writing the same 10,000 records, and exporting through the File menu a
// tab that fills the vault to capacity. Prints the time per 1,000 rows; asserts nothing.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FileDialog.h"
#include "FormContentEditor.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "common/BenchmarkSupport.h"
#include "services/CsvParser.h"

using BenchmarkSupport::Figures;
using Password = PasswordTable::Password;

namespace
{
    const int ROWS_COUNT = 10000;
    const int REPETITIONS_COUNT = 10;
    const double TARGET_MILLISECONDS_PER_THOUSAND_ROWS = 50.0;

    void print(const char *pointerLabel, int rowsCount, const Figures &figures)
    {
        const double perThousand = figures.medianMilliseconds * 1000.0 / rowsCount;
        std::printf("%-52s %6d rows  median %8.2f ms  max %8.2f ms  = %6.2f ms per 1,000 rows (target < %.0f)\n", pointerLabel, rowsCount,
                    figures.medianMilliseconds, figures.maximumMilliseconds, perThousand, TARGET_MILLISECONDS_PER_THOUSAND_ROWS);
    }

    QList<Password> makePasswords(QRandomGenerator &generator)
    {
        QList<Password> passwords;
        for (int index = 0; index < ROWS_COUNT; index++)
        {
            Password password = BenchmarkSupport::randomPassword(generator);
            // Some quoting work, as real notes bring.
            password.fields[Password::FIELD_ID_NOTE] += QStringLiteral(", \"quoted\"\nsecond line");
            passwords.append(password);
        }
        return passwords;
    }

    bool writeKeePassFile(const QString &path, const QString &ownExportPath)
    {
        QFile ownExport(ownExportPath);
        QFile file(path);
        if (!ownExport.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly))
            return false;
        file.write("\"Account\",\"Login Name\",\"Password\",\"Web Site\",\"Comments\"\n");
        // KeePass escapes quotes with a backslash.
        file.write(ownExport.readAll().replace("\"\"", "\\\""));
        return true;
    }

    QWidget *importView(FormContentEditor *pointerWindow)
    {
        return pointerWindow->findChild<QStackedWidget *>("stackedWidget")->widget(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
    }

    // The tab goes with its page, which owns the table: the table deleted alone would
    // leave the page pointing at it.
    void removeLastTab(PasswordTabWidget *pointerTabWidget)
    {
        pointerTabWidget->removeTab(pointerTabWidget->count() - 1);
    }

    // Takes away the result box that each command leaves above the tabs.
    void dismissBox(FormContentEditor *pointerWindow)
    {
        QCoreApplication::processEvents();
        QWidget *pointerBox = pointerWindow->findChild<QStackedWidget *>("stackedWidget")->widget(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        pointerBox->findChild<QPushButton *>("pushButtonOk")->click();
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir configurationDirectory;
    BenchmarkSupport::usePrivateSettings(configurationDirectory);
    QApplication application(argc, argv);
    if (!BenchmarkSupport::readArguments(argc, argv))
        return 2;
    FormContentEditor *pointerWindow = BenchmarkSupport::createWindow();
    FormContentEditorTestAccess::startWithEmptyData(*pointerWindow);
    PasswordTabWidget *pointerTabWidget = pointerWindow->findChild<PasswordTabWidget *>("tabWidget");
    QTemporaryDir directory;

    QRandomGenerator generator(20240615);
    PasswordTable sourceTable;
    sourceTable.passwords = makePasswords(generator);
    const QString ownExportPath = directory.filePath("own.csv");
    const QString keePassPath = directory.filePath("keepass.csv");
    QString errorMessage;
    if (CsvParser::writeFile(ownExportPath, &sourceTable, errorMessage) != 0 || !writeKeePassFile(keePassPath, ownExportPath))
    {
        std::printf("Could not write the files to read: %s\n", qPrintable(errorMessage));
        return 1;
    }
    std::printf("File of %d rows: %lld bytes\n\n", ROWS_COUNT, static_cast<long long>(QFile(ownExportPath).size()));

    print("CsvParser::readFile, fixed order", ROWS_COUNT,
          BenchmarkSupport::measure(REPETITIONS_COUNT,
                                    [&]()
                                    {
                                        QList<Password> passwords;
                                        CsvParser::readFile(ownExportPath, QLatin1Char(','), true, passwords, errorMessage);
                                    }));
    print("CsvParser::readFile, KeePass header and repairs", ROWS_COUNT,
          BenchmarkSupport::measure(REPETITIONS_COUNT,
                                    [&]()
                                    {
                                        QList<Password> passwords;
                                        CsvParser::readFile(keePassPath, QLatin1Char(','), false, passwords, errorMessage);
                                    }));

    // The command from OK: the options view is set up untimed, as the user does it.
    QWidget *pointerView = importView(pointerWindow);
    const Figures importFigures = BenchmarkSupport::measureCommand(
        REPETITIONS_COUNT,
        [&]()
        {
            pointerWindow->findChild<QAction *>("actionImportCSV")->trigger();
            FileDialog::setNextAnswer(ownExportPath);
            pointerView->findChild<QPushButton *>("pushButtonSelectFile")->click();
            pointerView->findChild<QComboBox *>("comboBoxFileFormat")->setCurrentIndex(0);
        },
        [&]() { pointerView->findChild<QPushButton *>("pushButtonOk")->click(); },
        [&]()
        {
            dismissBox(pointerWindow);
            removeLastTab(pointerTabWidget);
        });
    print("import command into a new tab (read, merge, rows)", ROWS_COUNT, importFigures);
    // What the rows alone cost: one password cell widget per row.
    PasswordTable *pointerRowsTable = FormContentEditorTestAccess::createTab(*pointerWindow, "Rows");
    pointerRowsTable->passwords = sourceTable.passwords;
    print("  of which PasswordTable::refreshRows", ROWS_COUNT, BenchmarkSupport::measure(3, [&]() { pointerRowsTable->refreshRows(); }));
    removeLastTab(pointerTabWidget);

    const QString exportPath = directory.filePath("export.csv");
    print("CsvParser::writeFile", ROWS_COUNT,
          BenchmarkSupport::measure(REPETITIONS_COUNT, [&]() { CsvParser::writeFile(exportPath, &sourceTable, errorMessage); }));

    // One tab holding as many records as the vault can store.
    PasswordTable *pointerFullTable = FormContentEditorTestAccess::createTab(*pointerWindow, "Full");
    static unsigned char image[FormContentEditor::MEMORY_IMAGE_SIZE];
    while (FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image) >= 0)
        pointerFullTable->passwords.append(BenchmarkSupport::randomPassword(generator));
    pointerFullTable->passwords.removeLast();
    pointerFullTable->refreshRows();
    FormContentEditorTestAccess::updateWidgetsState(*pointerWindow);
    pointerTabWidget->setCurrentTable(pointerFullTable);
    const int exportedRowsCount = pointerFullTable->passwords.size();
    const Figures exportFigures = BenchmarkSupport::measureCommand(
        REPETITIONS_COUNT, [&]() { FileDialog::setNextAnswer(exportPath); }, [&]() { pointerWindow->findChild<QAction *>("actionExportCSV")->trigger(); },
        [&]() { dismissBox(pointerWindow); });
    print("export command, one tab filling the vault", exportedRowsCount, exportFigures);

    BenchmarkSupport::destroyWindow(pointerWindow);
    return 0;
}
