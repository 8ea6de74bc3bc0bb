// Times the editing commands of the password-tabs page with a vault full to capacity
// (about 1,500 records in 10 tabs): one search step in all tabs, the insertion of one
// record as the record editor's Save hands it over, and the removal of a tab once its
// question is answered. Each figure includes the widget-state update that follows.
// Prints the figures; asserts nothing.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FormContentEditor.h"
#include "PasswordTable.h"
#include "common/BenchmarkSupport.h"

using BenchmarkSupport::measureCommand;
using BenchmarkSupport::nothing;
using BenchmarkSupport::TABS_COUNT;

namespace
{
    const int LABEL_WIDTH = 62;

    void print(const char *pointerLabel, int repetitionsCount, const BenchmarkSupport::Figures &figures)
    {
        BenchmarkSupport::print(LABEL_WIDTH, pointerLabel, repetitionsCount, figures);
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir configurationDirectory;
    BenchmarkSupport::usePrivateSettings(configurationDirectory);
    QApplication application(argc, argv);
    FormContentEditor *pointerWindow = BenchmarkSupport::createWindow();
    QTabWidget *pointerTabWidget = pointerWindow->findChild<QTabWidget *>("tabWidget");
    QLineEdit *pointerSearch = pointerWindow->findChild<QLineEdit *>("lineEditSearch");

    QRandomGenerator generator(20240615);
    int recordsCount = 0;
    const QList<PasswordTable *> tables = BenchmarkSupport::fillFullVault(*pointerWindow, generator, recordsCount);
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
          measureCommand(searchRepetitionsCount, nothing, [&]() { FormContentEditorTestAccess::searchText(*pointerWindow, true); }, nothing));

    // A step to the next tab: the last tab selected at its last cell, the match in the first tab.
    pointerSearch->setText("unique-search-target");
    PasswordTable *pointerLastTable = tables.last();
    print("search step in all tabs, match in the next tab", searchRepetitionsCount,
          measureCommand(
              searchRepetitionsCount,
              [&]() {
                  pointerTabWidget->setCurrentIndex(TABS_COUNT - 1);
                  pointerLastTable->setCurrentCell(pointerLastTable->rowCount() - 1, PasswordTable::Password::FIELD_ID_NOTE);
              },
              [&]() { FormContentEditorTestAccess::searchText(*pointerWindow, true); }, nothing));

    // Insertion into the current tab as Save hands it over, with the removal of the row
    // it replaces (an edit); undone after each run, untimed.
    pointerTabWidget->setCurrentIndex(0);
    const PasswordTable::Password insertedPassword = BenchmarkSupport::randomPassword(generator);
    const PasswordTable::Password replacedPassword = pointerFirstTable->passwords.at(0);
    const int insertRepetitionsCount = 50;
    print("insertion of one new record", insertRepetitionsCount,
          measureCommand(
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
          measureCommand(
              insertRepetitionsCount, nothing,
              [&]() { FormContentEditorTestAccess::receiveEditedPassword(*pointerWindow, new PasswordTable::Password(replacedPassword), 0); },
              nothing));

    // Removal of a full tab, put back after each run, untimed.
    const QList<PasswordTable::Password> removedPasswords = tables.at(TABS_COUNT / 2)->passwords;
    const int removeRepetitionsCount = 20;
    print("removal of a tab", removeRepetitionsCount,
          measureCommand(
              removeRepetitionsCount,
              [&]() { pointerTabWidget->setCurrentIndex(TABS_COUNT / 2); },
              [&]() { FormContentEditorTestAccess::removeCurrentTab(*pointerWindow); },
              [&]() {
                  PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*pointerWindow, "Restored");
                  pointerTable->passwords = removedPasswords;
                  pointerTable->refreshRows();
                  pointerTabWidget->tabBar()->moveTab(pointerTabWidget->count() - 1, TABS_COUNT / 2);
              }));

    BenchmarkSupport::destroyWindow(pointerWindow);
    return 0;
}
