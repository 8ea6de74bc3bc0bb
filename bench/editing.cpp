// Times the editing commands of the password-tabs page with a vault full to capacity
// (about 1,500 records in 10 tabs): one search step in all tabs, the insertion of one
// record as the record editor's Save hands it over, and the removal of a tab once its
// question is answered. Each figure includes the widget-state update that follows.
// Prints the figures; asserts nothing.

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabBar>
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

    // Times work only; prepare and restore run around it, untimed. Each command starts
    // from an idle event loop, as a click does: without it the events posted by earlier
    // runs pile up and every widget destroyed scans them all.
    Figures measure(int repetitionsCount, const std::function<void()> &prepare, const std::function<void()> &work, const std::function<void()> &restore)
    {
        std::vector<double> durations;
        for (int repetition = 0; repetition < repetitionsCount; repetition++)
        {
            prepare();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            work();
            durations.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            restore();
        }
        std::sort(durations.begin(), durations.end());
        return {durations.at(durations.size() / 2), durations.back()};
    }

    void print(const char *label, int repetitionsCount, const Figures &figures)
    {
        std::printf("%-62s median %7.2f ms   max %7.2f ms   (%d runs, target < 16 ms)\n", label, figures.medianMilliseconds, figures.maximumMilliseconds,
                    repetitionsCount);
    }

    void nothing()
    {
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
    QLineEdit *pointerSearch = pointerWindow->findChild<QLineEdit *>("lineEditSearch");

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
    std::printf("Vault: %d records in %d tabs\n\n", recordsCount, TABS_COUNT);

    // Worst case: the only match is the start cell of the current tab, so the step reads
    // every other cell of every tab before it comes back to it.
    pointerWindow->findChild<QCheckBox *>("checkBoxSearchInAllTabs")->setChecked(true);
    PasswordTable *pointerFirstTable = tables.first();
    pointerTabWidget->setCurrentIndex(0);
    pointerFirstTable->item(5, PasswordTable::Password::FIELD_ID_NAME)->setText("unique-search-target");
    pointerFirstTable->setCurrentCell(5, 0);
    pointerSearch->setText("unique-search-target");
    const int searchRepetitionsCount = 30;
    print("search step in all tabs, whole vault read (worst case)", searchRepetitionsCount,
          measure(searchRepetitionsCount, nothing, [&]() { FormContentEditorTestAccess::searchText(*pointerWindow, true); }, nothing));

    // A step to the next tab: the last tab selected at its last cell, the match in the first tab.
    pointerSearch->setText("unique-search-target");
    PasswordTable *pointerLastTable = tables.last();
    print("search step in all tabs, match in the next tab", searchRepetitionsCount,
          measure(
              searchRepetitionsCount,
              [&]() {
                  pointerTabWidget->setCurrentIndex(TABS_COUNT - 1);
                  pointerLastTable->setCurrentCell(pointerLastTable->rowCount() - 1, PasswordTable::Password::FIELD_ID_NOTE);
              },
              [&]() { FormContentEditorTestAccess::searchText(*pointerWindow, true); }, nothing));

    // Insertion into the current tab as Save hands it over, with the removal of the row
    // it replaces (an edit); undone after each run, untimed.
    pointerTabWidget->setCurrentIndex(0);
    const PasswordTable::Password insertedPassword = randomPassword(generator);
    const PasswordTable::Password replacedPassword = pointerFirstTable->passwords.at(0);
    const int insertRepetitionsCount = 50;
    print("insertion of one new record", insertRepetitionsCount,
          measure(
              insertRepetitionsCount, nothing,
              [&]() { FormContentEditorTestAccess::receiveEditedPassword(*pointerWindow, new PasswordTable::Password(insertedPassword), -1); },
              [&]() {
                  for (int row = 0; row < pointerFirstTable->passwords.size(); row++)
                  {
                      if (pointerFirstTable->passwords.at(row).fields[0] == insertedPassword.fields[0])
                      {
                          pointerFirstTable->removePassword(row);
                          break;
                      }
                  }
              }));
    print("replacement of one edited record", insertRepetitionsCount,
          measure(
              insertRepetitionsCount, nothing,
              [&]() { FormContentEditorTestAccess::receiveEditedPassword(*pointerWindow, new PasswordTable::Password(replacedPassword), 0); },
              nothing));

    // Removal of a full tab, put back after each run, untimed.
    const QList<PasswordTable::Password> removedPasswords = tables.at(TABS_COUNT / 2)->passwords;
    const int removeRepetitionsCount = 20;
    print("removal of a tab", removeRepetitionsCount,
          measure(
              removeRepetitionsCount,
              [&]() { pointerTabWidget->setCurrentIndex(TABS_COUNT / 2); },
              [&]() { FormContentEditorTestAccess::removeCurrentTab(*pointerWindow); },
              [&]() {
                  PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*pointerWindow, "Restored");
                  pointerTable->passwords = removedPasswords;
                  pointerTable->refreshRows();
                  pointerTabWidget->tabBar()->moveTab(pointerTabWidget->count() - 1, TABS_COUNT / 2);
              }));

    Configuration::uninitialize();
    delete pointerWindow;
    pointerFormContentEditor = nullptr;
    return 0;
}
