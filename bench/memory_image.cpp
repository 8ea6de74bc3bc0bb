// Times the plain memory image work of the main window with a vault full to capacity
// (about 1,500 records in 10 tabs): building the image, parsing it back with the rows
// refreshed on every tab (what opening a vault does), and the widget-state update that
// runs after every selection change. Prints the figures; asserts nothing.

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FormContentEditor.h"
#include "PasswordTable.h"
#include "services/Configuration.h"
#include "services/Device.h"

namespace
{
    const int TABS_COUNT = 10;

    QString randomText(QRandomGenerator &generator, int minimumLength, int maximumLength)
    {
        static const QString characters = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-@!\xC3\xA9");
        const int length = generator.bounded(minimumLength, maximumLength + 1);
        QString text;
        text.reserve(length);
        for (int index = 0; index < length; index++)
            text.append(characters.at(generator.bounded(static_cast<int>(characters.size()))));
        return text;
    }

    PasswordTable::Password randomPassword(QRandomGenerator &generator)
    {
        PasswordTable::Password password;
        password.fields[PasswordTable::Password::FIELD_ID_NAME] = randomText(generator, 6, 18);
        password.fields[PasswordTable::Password::FIELD_ID_LOGIN] = randomText(generator, 10, 24) + "@example.com";
        password.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = randomText(generator, 12, 20);
        password.fields[PasswordTable::Password::FIELD_ID_URL] = "https://" + randomText(generator, 5, 12) + ".example.com";
        password.fields[PasswordTable::Password::FIELD_ID_NOTE] = generator.bounded(4) == 0 ? randomText(generator, 5, 30) : QString();
        return password;
    }

    struct Figures
    {
        double medianMilliseconds;
        double maximumMilliseconds;
    };

    Figures measure(int repetitionsCount, const std::function<void()> &work)
    {
        std::vector<double> durations;
        for (int repetition = 0; repetition < repetitionsCount; repetition++)
        {
            // The event loop runs between two operations of the user, as in the program.
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            work();
            durations.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(durations.begin(), durations.end());
        return {durations.at(durations.size() / 2), durations.back()};
    }

    void print(const char *label, int repetitionsCount, const Figures &figures)
    {
        std::printf("%-58s median %7.2f ms   max %7.2f ms   (%d runs, target < 16 ms)\n", label, figures.medianMilliseconds, figures.maximumMilliseconds,
                    repetitionsCount);
    }
}

int main(int argc, char *argv[])
{
    // A private settings store, so the benchmark never touches the user's own.
    QTemporaryDir configurationDirectory;
    qputenv("XDG_CONFIG_HOME", configurationDirectory.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    Configuration::initialize();
    FormContentEditor *pointerWindow = new FormContentEditor();
    pointerFormContentEditor = pointerWindow;
    pointerWindow->resize(1172, 698);
    pointerWindow->show();
    pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QTabWidget *pointerTabWidget = pointerWindow->findChild<QTabWidget *>("tabWidget");

    static unsigned char image[Device::MEMORY_SIZE];

    // Fill ten tabs in turn until the next record would not fit any more.
    QRandomGenerator generator(20240615);
    QList<PasswordTable *> tables;
    for (int tabIndex = 0; tabIndex < TABS_COUNT; tabIndex++)
        tables.append(FormContentEditorTestAccess::createTab(*pointerWindow, QString("Tab %1").arg(tabIndex + 1)));
    int recordsCount = 0;
    for (;; recordsCount++)
    {
        PasswordTable *pointerTable = tables.at(recordsCount % TABS_COUNT);
        pointerTable->passwords.append(randomPassword(generator));
        if (FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image) < 0)
        {
            pointerTable->passwords.removeLast();
            break;
        }
    }
    for (PasswordTable *pointerTable : tables)
        pointerTable->refreshRows();
    const int freeBytesCount = FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image);
    std::printf("Vault: %d records in %d tabs, %d bytes of the payload capacity left free\n\n", recordsCount, TABS_COUNT, freeBytesCount);

    const int buildRepetitionsCount = 50;
    print("_buildMemoryImage", buildRepetitionsCount, measure(buildRepetitionsCount, [&]() { FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, image); }));

    // A saved image, as a decrypted vault hands it to the parser.
    static unsigned char savedImage[Device::MEMORY_SIZE];
    FormContentEditorTestAccess::buildMemoryImage(*pointerWindow, savedImage);
    const int parseRepetitionsCount = 10;
    const Figures parseFigures = measure(parseRepetitionsCount, [&]() {
        FormContentEditorTestAccess::parseMemoryImage(*pointerWindow, savedImage);
        for (int tabIndex = 0; tabIndex < pointerTabWidget->count(); tabIndex++)
            static_cast<PasswordTable *>(pointerTabWidget->widget(tabIndex))->refreshRows();
    });
    print("_parseMemoryImage + refreshRows on every tab", parseRepetitionsCount, parseFigures);
    const Figures parseOnlyFigures = measure(parseRepetitionsCount, [&]() { FormContentEditorTestAccess::parseMemoryImage(*pointerWindow, savedImage); });
    print("  of which _parseMemoryImage alone (tables without rows)", parseRepetitionsCount, parseOnlyFigures);

    // Rows back, a cell selected in the current tab, as after a click.
    for (int tabIndex = 0; tabIndex < pointerTabWidget->count(); tabIndex++)
        static_cast<PasswordTable *>(pointerTabWidget->widget(tabIndex))->refreshRows();
    pointerTabWidget->setCurrentIndex(0);
    static_cast<PasswordTable *>(pointerTabWidget->widget(0))->setCurrentCell(3, 0);
    application.processEvents();
    const int stateRepetitionsCount = 50;
    print("_updateWidgetsState", stateRepetitionsCount,
          measure(stateRepetitionsCount, [&]() { FormContentEditorTestAccess::updateWidgetsState(*pointerWindow); }));

    Configuration::uninitialize();
    delete pointerWindow;
    pointerFormContentEditor = nullptr;
    return 0;
}
