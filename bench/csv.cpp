// Times the CSV import and export: reading a 10,000-row file (fixed order and with a
// KeePass header), the whole import command through the window into a new tab (reading,
// merging, rows), writing the same 10,000 records, and exporting through the File menu a
// tab that fills the vault to capacity. Prints the time per 1,000 rows; asserts nothing.
// Then the import command of files far beyond what a vault can store (a million short
// records, and 16 MiB of one-column rows), each in a process of its own so that its
// peak memory is its own: the time to the result box and the peak resident memory that
// the import added.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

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

    const QString LARGE_IMPORT_OPTION = QStringLiteral("--large-import");
    const int LARGE_IMPORT_LABEL_WIDTH = 52;
    const double LARGE_IMPORT_TARGET_MILLISECONDS = 1000.0;
    const double LARGE_IMPORT_TARGET_MEGABYTES = 100.0;
    const int MILLION = 1000000;
    // Rows of one short field up to the size cap, as many as fit: 8.4 million.
    const int ONE_COLUMN_ROWS_COUNT = 16 * 1024 * 1024 / 2 - 8;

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

    // The peak resident memory of this process (VmHWM), in megabytes.
    double getPeakResidentMegabytes()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
        {
            for (const QByteArray &line : status.readAll().split('\n'))
            {
                if (line.startsWith("VmHWM:"))
                    return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
            }
        }
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024.0;
    }

    // Brings the peak down to what the process holds now, so that the next peak is the
    // import's own and not the window's construction (Linux; elsewhere the peak stays).
    void resetPeakResidentMemory()
    {
        QFile clearReferences(QStringLiteral("/proc/self/clear_refs"));
        if (clearReferences.open(QIODevice::WriteOnly))
            clearReferences.write("5");
    }

    // The import command from OK to its result box, on a file chosen in the options view.
    void importThroughTheWindow(FormContentEditor *pointerWindow, const QString &path, int fileFormat, const std::function<void()> &work)
    {
        QWidget *pointerView = importView(pointerWindow);
        pointerWindow->findChild<QAction *>("actionImportCSV")->trigger();
        FileDialog::setNextAnswer(path);
        pointerView->findChild<QPushButton *>("pushButtonSelectFile")->click();
        pointerView->findChild<QComboBox *>("comboBoxFileFormat")->setCurrentIndex(fileFormat);
        work();
    }

    QString messageBoxText(FormContentEditor *pointerWindow)
    {
        QWidget *pointerBox = pointerWindow->findChild<QStackedWidget *>("stackedWidget")->widget(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        return pointerBox->findChild<QLabel *>("labelText")->text().remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }

    // In the child process: one import of the file, timed to its result box, with the peak
    // memory before and after; prints one line the parent reads.
    int runLargeImport(FormContentEditor *pointerWindow, const QString &path, int fileFormat)
    {
        resetPeakResidentMemory();
        const double peakBeforeMegabytes = getPeakResidentMegabytes();
        QElapsedTimer timer;
        importThroughTheWindow(pointerWindow, path, fileFormat,
                               [&]()
                               {
                                   timer.start();
                                   importView(pointerWindow)->findChild<QPushButton *>("pushButtonOk")->click();
                                   while (pointerWindow->findChild<QStackedWidget *>("stackedWidget")->currentIndex() !=
                                          FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG)
                                       QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
                               });
        const double milliseconds = timer.nsecsElapsed() / 1e6;
        std::printf("%.2f %.1f %.1f %s\n", milliseconds, peakBeforeMegabytes, getPeakResidentMegabytes(),
                    qPrintable(messageBoxText(pointerWindow).simplified()));
        return 0;
    }

    bool writeLargeFile(const QString &path, bool isOneColumn)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray content;
        if (isOneColumn)
        {
            content = "name\n";
            content.append(QByteArray("a\n").repeated(ONE_COLUMN_ROWS_COUNT));
        }
        else
        {
            content.reserve(MILLION * 16);
            for (int index = 0; index < MILLION; index++)
                content.append(QStringLiteral("r%1,l,p,,\n").arg(index, 6, 10, QLatin1Char('0')).toLatin1());
        }
        return file.write(content) == content.size();
    }

    // The file imported in a process of its own; prints its figures against the targets.
    void printLargeImport(const char *pointerLabel, const QString &path, int fileFormat)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {LARGE_IMPORT_OPTION, path, QString::number(fileFormat)});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        {
            std::printf("%-*s the import process failed (exit code %d)\n", LARGE_IMPORT_LABEL_WIDTH, pointerLabel, child.exitCode());
            return;
        }
        const QString output = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split('\n').last();
        const QStringList figures = output.split(' ');
        const double milliseconds = figures.value(0).toDouble();
        const double addedMegabytes = figures.value(2).toDouble() - figures.value(1).toDouble();
        std::printf("%s\n", pointerLabel);
        BenchmarkSupport::printAgainstBudget(LARGE_IMPORT_LABEL_WIDTH, "  time from OK to the result box", 1, {milliseconds, milliseconds},
                                             LARGE_IMPORT_TARGET_MILLISECONDS);
        BenchmarkSupport::printMemoryAgainstBudget(LARGE_IMPORT_LABEL_WIDTH, "  peak resident memory added", addedMegabytes, LARGE_IMPORT_TARGET_MEGABYTES);
        std::printf("  %s (resident %s MB before the import, peak %s MB after)\n", qPrintable(figures.mid(3).join(' ')), qPrintable(figures.value(1)),
                    qPrintable(figures.value(2)));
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
    const QStringList arguments = application.arguments();
    if (arguments.value(1) == LARGE_IMPORT_OPTION)
    {
        FormContentEditor *pointerWindow = BenchmarkSupport::createWindow();
        FormContentEditorTestAccess::startWithEmptyData(*pointerWindow);
        return runLargeImport(pointerWindow, arguments.value(2), arguments.value(3).toInt());
    }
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

    std::printf("\n");
    const QString millionPath = directory.filePath("million.csv");
    const QString oneColumnPath = directory.filePath("one_column.csv");
    if (!writeLargeFile(millionPath, false) || !writeLargeFile(oneColumnPath, true))
    {
        std::printf("Could not write the large files\n");
        return 1;
    }
    printLargeImport("import of 1,000,000 short records (fixed order)", millionPath, 0);
    printLargeImport("import of 8.4 million one-column rows (16 MiB, header)", oneColumnPath, 1);

    BenchmarkSupport::destroyWindow(pointerWindow);
    return 0;
}
