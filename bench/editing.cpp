// Times the editing commands of the password-tabs page with a vault full to capacity
// (about 1,400 records in 10 tabs, then the same records in one tab), and with the most
// tabs that fit (2,000, the first holding a hundred records): one search step
// in all tabs, the insertion, replacement and removal of one record as the record
// editor's Save and the remove question hand them over, a change of tab, and the
// removal of a tab once its question is answered. Each figure includes the widget-state
// update that follows and the paint of the next frame. Prints each figure as a fraction
// of its 16 ms budget; asserts nothing.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "../tests/common/FormContentEditorTestAccess.h"
#include "FormContentEditor.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "common/BenchmarkSupport.h"
#include "services/Device.h"

using BenchmarkSupport::measureCommand;
using BenchmarkSupport::nothing;
using BenchmarkSupport::TABS_COUNT;

namespace
{
    const int LABEL_WIDTH = 62;
    const double FRAME_MILLISECONDS = 16;
    const int MANY_TABS_COUNT = 2000;

    void print(const char *pointerLabel, int repetitionsCount, const BenchmarkSupport::Figures &figures)
    {
        BenchmarkSupport::printAgainstBudget(LABEL_WIDTH, pointerLabel, repetitionsCount, figures, FRAME_MILLISECONDS);
    }

    // Record commands on the current tab, each undone after its run, untimed: a new
    // record, an edited one (the old version removed, the new one inserted) and a removal.
    void measureRecordCommands(FormContentEditor &window, PasswordTable *pointerTable, const PasswordTable::Password &insertedPassword,
                               const char *pointerSuffix)
    {
        auto withFrame = [](const std::function<void()> &work)
        {
            return [work]()
            {
                work();
                QCoreApplication::processEvents();
            };
        };
        const PasswordTable::Password replacedPassword = pointerTable->passwords.at(0);
        const int repetitionsCount = 50;
        const QByteArray insertionLabel = QByteArray("insertion of one new record") + pointerSuffix;
        print(
            insertionLabel.constData(), repetitionsCount,
            measureCommand(repetitionsCount, nothing,
                           withFrame([&]() { FormContentEditorTestAccess::receiveEditedPassword(window, new PasswordTable::Password(insertedPassword), -1); }),
                           [&]()
                           {
                               for (int row = 0; row < pointerTable->passwords.size(); row++)
                               {
                                   if (pointerTable->passwords.at(row).fields[0] == insertedPassword.fields[0])
                                   {
                                       pointerTable->removePassword(row);
                                       break;
                                   }
                               }
                           }));
        const QByteArray replacementLabel = QByteArray("replacement of one edited record") + pointerSuffix;
        print(replacementLabel.constData(), repetitionsCount,
              measureCommand(repetitionsCount, nothing,
                             withFrame([&]() { FormContentEditorTestAccess::receiveEditedPassword(window, new PasswordTable::Password(replacedPassword), 0); }),
                             nothing));
        const QByteArray removalLabel = QByteArray("removal of one record") + pointerSuffix;
        print(removalLabel.constData(), repetitionsCount,
              measureCommand(
                  repetitionsCount, [&]() { pointerTable->setCurrentCell(0, 0); },
                  withFrame([&]() { FormContentEditorTestAccess::removeCurrentPassword(window); }), [&]() { pointerTable->insertPassword(replacedPassword); }));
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
    PasswordTabWidget *pointerTabWidget = pointerWindow->findChild<PasswordTabWidget *>("tabWidget");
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
    pointerFirstTable->passwords[5].fields[PasswordTable::Password::FIELD_ID_NAME] = "unique-search-target";
    pointerFirstTable->refreshRows();
    pointerFirstTable->setCurrentCell(5, 0);
    pointerSearch->setText("unique-search-target");
    const int searchRepetitionsCount = 30;
    print("search step in all tabs, whole vault read (worst case)", searchRepetitionsCount,
          measureCommand(
              searchRepetitionsCount, nothing, [&]() { FormContentEditorTestAccess::searchText(*pointerWindow, true); }, nothing));

    // A step to the next tab: the last tab selected at its last cell, the match in the first tab.
    // Tables of tabs left behind are released: each is asked for anew once its tab is shown.
    pointerSearch->setText("unique-search-target");
    print("search step in all tabs, match in the next tab", searchRepetitionsCount,
          measureCommand(
              searchRepetitionsCount,
              [&]()
              {
                  pointerTabWidget->setCurrentIndex(TABS_COUNT - 1);
                  PasswordTable *pointerLastTable = pointerTabWidget->getCurrentTable();
                  pointerLastTable->setCurrentCell(pointerLastTable->rowCount() - 1, PasswordTable::Password::FIELD_ID_NOTE);
              },
              [&]() { FormContentEditorTestAccess::searchText(*pointerWindow, true); }, nothing));

    pointerTabWidget->setCurrentIndex(0);
    measureRecordCommands(*pointerWindow, pointerTabWidget->getCurrentTable(), BenchmarkSupport::randomPassword(generator), ", 10 tabs");

    int tabIndex = 0;
    print("change of tab", 3 * TABS_COUNT,
          measureCommand(
              3 * TABS_COUNT, nothing,
              [&]()
              {
                  tabIndex = (tabIndex + 1) % TABS_COUNT;
                  pointerTabWidget->setCurrentIndex(tabIndex);
                  QCoreApplication::processEvents();
              },
              nothing));

    // Removal of a full tab, put back after each run, untimed.
    const QList<PasswordTable::Password> removedPasswords = pointerTabWidget->getPage(TABS_COUNT / 2)->getPasswords();
    const int removeRepetitionsCount = 20;
    print("removal of a tab", removeRepetitionsCount,
          measureCommand(
              removeRepetitionsCount, [&]() { pointerTabWidget->setCurrentIndex(TABS_COUNT / 2); },
              [&]() { FormContentEditorTestAccess::removeCurrentTab(*pointerWindow); },
              [&]()
              {
                  PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*pointerWindow, "Restored");
                  pointerTable->passwords = removedPasswords;
                  pointerTable->refreshRows();
                  pointerTabWidget->moveTab(pointerTabWidget->count() - 1, TABS_COUNT / 2);
              }));

    // The same records in one tab, as opened from a vault (the removed tab was put back
    // in a new table).
    QList<PasswordTable *> currentTables;
    for (int index = 0; index < pointerTabWidget->count(); index++)
        currentTables.append(pointerTabWidget->getTable(index));
    static unsigned char oneTabImage[Device::MEMORY_SIZE];
    BenchmarkSupport::writeImage(BenchmarkSupport::gatherInOneTab(currentTables), oneTabImage);
    FormContentEditorTestAccess::showPlainMemoryImage(*pointerWindow, oneTabImage);
    QCoreApplication::processEvents();
    PasswordTable *pointerOnlyTable = pointerTabWidget->getTable(0);
    std::printf("\nOne tab of %d records:\n", static_cast<int>(pointerOnlyTable->passwords.size()));
    measureRecordCommands(*pointerWindow, pointerOnlyTable, BenchmarkSupport::randomPassword(generator), ", one tab");

    // The most tabs that fit, the first one holding a hundred records.
    QList<QPair<QString, QList<PasswordTable::Password>>> manyTabs;
    for (int index = 0; index < MANY_TABS_COUNT; index++)
        manyTabs.append({QString(QChar('a' + index % 26)), {}});
    for (int index = 0; index < 100; index++)
        manyTabs.first().second.append(BenchmarkSupport::randomPassword(generator));
    std::sort(manyTabs.first().second.begin(), manyTabs.first().second.end(),
              [](const PasswordTable::Password &first, const PasswordTable::Password &second)
              { return QString::compare(first.fields[0], second.fields[0], Qt::CaseInsensitive) < 0; });
    static unsigned char manyTabsImage[Device::MEMORY_SIZE];
    BenchmarkSupport::writeImage(manyTabs, manyTabsImage);
    FormContentEditorTestAccess::showPlainMemoryImage(*pointerWindow, manyTabsImage);
    QCoreApplication::processEvents();
    std::printf("\n%d tabs, the first of 100 records:\n", MANY_TABS_COUNT);
    PasswordTable *pointerManyTabsTable = pointerTabWidget->getTable(0);
    pointerManyTabsTable->setCurrentCell(0, 0);
    pointerSearch->setText(pointerManyTabsTable->passwords.at(0).fields[PasswordTable::Password::FIELD_ID_NAME]);
    print("search step in all tabs, every tab read (worst case)", searchRepetitionsCount,
          measureCommand(
              searchRepetitionsCount, nothing, [&]() { FormContentEditorTestAccess::searchText(*pointerWindow, true); }, nothing));
    measureRecordCommands(*pointerWindow, pointerManyTabsTable, BenchmarkSupport::randomPassword(generator), ", 2,000 tabs");
    print("removal of a tab, 2,000 tabs", removeRepetitionsCount,
          measureCommand(
              removeRepetitionsCount, [&]() { pointerTabWidget->setCurrentIndex(MANY_TABS_COUNT / 2); },
              [&]() { FormContentEditorTestAccess::removeCurrentTab(*pointerWindow); },
              [&]()
              {
                  FormContentEditorTestAccess::createTab(*pointerWindow, "Restored");
                  pointerTabWidget->moveTab(pointerTabWidget->count() - 1, MANY_TABS_COUNT / 2);
              }));

    BenchmarkSupport::destroyWindow(pointerWindow);
    return 0;
}
