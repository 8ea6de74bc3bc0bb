/*
 * Tests the password table: records inserted in name order and removed, rows that always mirror
 * the passwords list, web sites underlined and opened, copying, the row menu's duplicate and move
 * entries across the tabs of a tab widget, masked password cells that exist only for rows in view,
 * and column widths fitted from the event loop on long tables. The helpers in the anonymous
 * namespace build records, read rows and cells back, and compute reference widths by fitting a
 * plain QTableWidget holding copies of the same items. TabsFixture places tables in a
 * PasswordTabWidget so their row menus can read tab names. URL handlers are set in initTestCase
 * and unset in cleanupTestCase, so every double click in between lands in UrlRecorder. Waits are
 * bounded by event loop passes rather than by time.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "PasswordTablePasswordItem.h"
#include "PasswordTableTabMenu.h"
#include "ShownText.h"
#include "TabMenuEntries.h"
#include "TestRecords.h"

using Password = PasswordTable::Password;

// Receives the URLs that the desktop would open, so no browser is started.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Appended in the order the URLs are opened; the recorder lives as long as the test object, so
    // a test clears this list before the clicks it checks.
    QList<QUrl> urls;

public slots:
    // The name must match the one that initTestCase passes to setUrlHandler, which calls the
    // handler by that name; that is why it is a slot.
    void openUrl(const QUrl &url) { urls.append(url); }
};

namespace
{
    // A record whose login and note follow from its name.
    Password sampleRecord(const QString &name, const QString &password = QString(), const QString &webSite = QString())
    {
        return makePassword({name, name + "@example.com", password, webSite, "note of " + name});
    }

    // Reads the passwords list, not the rows, so it checks the order the table keeps in its data;
    // verifyRowsMatchRecords checks that the rows follow it.
    QStringList namesOf(const PasswordTable &table)
    {
        QStringList names;
        for (const Password &record : table.passwords)
            names.append(record.fields[Password::FIELD_ID_NAME]);
        return names;
    }

    // The rows must show the list, record i in row i, whatever the operation did.
    void verifyRowsMatchRecords(const PasswordTable &table)
    {
        // Compared first, so that the loop below never reads a record past the end of the list.
        QCOMPARE(table.rowCount(), table.passwords.size());
        for (int row = 0; row < table.rowCount(); row++)
        {
            // Columns 0, 1, 3 and 4 are name, login, web site and note; column 2, the password, is
            // checked on its own below.
            for (int column : {0, 1, 3, 4})
                QCOMPARE(table.item(row, column)->text(), table.passwords.at(row).fields[column]);
            // The password never goes into a model item; only the cell widget shows it. A row
            // built with a text item in this column fails here.
            QVERIFY(table.item(row, Password::FIELD_ID_PASSWORD) == nullptr);
        }
    }

    PasswordTablePasswordItem *passwordCell(const PasswordTable &table, int row)
    {
        // Null for a row with no cell widget, as for rows out of view or a table never shown.
        // cellLabel and cellButton dereference this result, so callers must first make sure the
        // row is in view.
        return qobject_cast<PasswordTablePasswordItem *>(table.cellWidget(row, Password::FIELD_ID_PASSWORD));
    }

    QLabel *cellLabel(const PasswordTable &table, int row)
    {
        return passwordCell(table, row)->findChild<QLabel *>("label");
    }

    QPushButton *cellButton(const PasswordTable &table, int row)
    {
        return passwordCell(table, row)->findChild<QPushButton *>("pushButton");
    }

    QString maskOf(const QString &password)
    {
        // One password character per UTF-16 unit of the password, so a character outside the basic
        // plane gives two, as the "counts twice" row of maskedCell_data expects; the character
        // comes from the style, as the cell's own mask is compared against.
        return QString(password.size(), QChar(static_cast<char16_t>(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter))));
    }

    QString accessibleNameOf(QWidget *pointerWidget)
    {
        // The accessible name, as a screen reader would read it, rather than the widget's text.
        return QAccessible::queryAccessibleInterface(pointerWidget)->text(QAccessible::Name);
    }

    // Cells released while scrolling go at the next round of the event loop.
    int liveCellsCount(const PasswordTable &table)
    {
        // Only deferred deletes are run here, not other events, so the count is exact at this
        // moment and the table gets no chance to add or release cells in between.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return table.findChildren<PasswordTablePasswordItem *>().size();
    }

    // The rows whose top edge is inside the viewport, and the one cut at its bottom.
    QList<int> rowsInView(const PasswordTable &table)
    {
        QList<int> rows;
        for (int row = 0; row < table.rowCount(); row++)
        {
            // A row at the top that is cut by the viewport edge also counts: with rows 30 pixels
            // high, a top of -29 gives -29 + 30 > 0, and a top of 390 counts in a viewport 400
            // high while a top of 400 does not.
            const int top = table.rowViewportPosition(row);
            if (top + table.rowHeight(row) > 0 && top < table.viewport()->height())
                rows.append(row);
        }
        return rows;
    }

    // Pairs each shown entry's text with its data, the index of the tab that entry sends the row
    // to.
    QList<QPair<QString, int>> menuEntries(QAction *pointerAction)
    {
        QList<QPair<QString, int>> entries;
        for (const QAction *pointerEntry : shownMenuActions(pointerAction->menu()))
            entries.append({pointerEntry->text(), pointerEntry->data().toInt()});
        return entries;
    }

    // Returns the first shown entry whose data is tabIndex, or null when none is, as with the
    // current tab in a move menu; a caller that triggers the entry should check for null first.
    QAction *entryForTab(QAction *pointerAction, int tabIndex)
    {
        for (QAction *pointerEntry : shownMenuActions(pointerAction->menu()))
        {
            if (pointerEntry->data().toInt() == tabIndex)
                return pointerEntry;
        }
        return nullptr;
    }

    // What fitting every column to every row gives, without the table's own fitting: a
    // plain table of the same cells fitted by the view over all rows for the texts, a
    // real cell for each password, the web-site column limited.
    QList<int> fullFitWidths(const PasswordTable &table)
    {
        // The reference copies what changes a measure: the style sheet, word wrap and minimum
        // section size. A precision of -1 makes resizeContentsPrecision measure every row rather
        // than a sample, which is what makes this the full fit.
        QTableWidget reference(table.rowCount(), table.columnCount());
        reference.setStyleSheet(table.styleSheet());
        reference.setWordWrap(table.wordWrap());
        reference.horizontalHeader()->setMinimumSectionSize(table.horizontalHeader()->minimumSectionSize());
        reference.horizontalHeader()->setResizeContentsPrecision(-1);
        for (int column = 0; column < table.columnCount(); column++)
        {
            // An item that one QTableWidget owns cannot be set into another, so each item is
            // cloned, which also leaves the tested table untouched.
            reference.setHorizontalHeaderItem(column, table.horizontalHeaderItem(column)->clone());
            for (int row = 0; row < table.rowCount(); row++)
            {
                // The password column has no items, so in the reference its width from
                // resizeColumnToContents comes from the header alone; the loop below widens it by
                // the cells.
                if (table.item(row, column) != nullptr)
                    reference.setItem(row, column, table.item(row, column)->clone());
            }
        }

        QList<int> widths;
        for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        {
            reference.resizeColumnToContents(column);
            int width = reference.columnWidth(column);
            if (column == Password::FIELD_ID_PASSWORD)
            {
                // A real masked cell per record, plus one pixel, the same margin that
                // cellsOnlyInViewEachWithItsOwnPassword expects of the table.
                for (const Password &record : table.passwords)
                    width = qMax(width, PasswordTablePasswordItem(record.fields[column], false).sizeHint().width() + 1);
            }
            // The web-site column is capped at 450, the limit that
            // webSiteColumnNeverWiderThanLimit expects of the table itself.
            widths.append(column == Password::FIELD_ID_URL ? qMin(width, 450) : width);
        }
        return widths;
    }

    // The widths that the columns were given.
    QList<int> columnWidths(const PasswordTable &table)
    {
        QList<int> widths;
        for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
            widths.append(table.columnWidth(column));
        return widths;
    }

    // Records whose texts vary in the ways that change a measure: spaces, trailing blanks,
    // line feeds, underlined addresses, other scripts, characters outside the basic plane.
    QList<Password> variedRecords(int count)
    {
        const QStringList texts = {"plain",
                                   "two words  apart",
                                   "trailing blanks   ",
                                   "  leading blanks",
                                   QString::fromUtf8("Ωμέγα και άλφα"),
                                   QString::fromUtf8("日本語のテキスト"),
                                   QString::fromUtf8("مرحبا بالعالم"),
                                   QString::fromUtf8("key ð emoji"),
                                   "WWWWWWWW",
                                   "iiiiiiiiiiii"};
        const QStringList webSites = {"example.com", "https://www.example.org/path?q=1", "not an address", "plain", "  padded.example.net  "};
        QList<Password> records;
        for (int index = 0; index < count; index++)
        {
            Password record;
            // The index is appended so that names repeat no text exactly, and every tenth record
            // starts with the same text, e.g. "plain 0", "plain 10".
            record.fields[Password::FIELD_ID_NAME] = QString("%1 %2").arg(texts.at(index % texts.size())).arg(index);
            // Multipliers 3 and 7 on the index mix the texts across columns, so a row's fields
            // come from different texts: index 1 takes text 1 for its name, text 3 for its login
            // and text 7 for its password.
            record.fields[Password::FIELD_ID_LOGIN] = texts.at((index * 3) % texts.size()) + "@example.com";
            // A prefix of 1 to 12 characters: index 5 takes text 35 % 10 = 5 and keeps its first 5
            // % 12 + 1 = 6 characters.
            record.fields[Password::FIELD_ID_PASSWORD] = texts.at((index * 7) % texts.size()).left(index % 12 + 1);
            record.fields[Password::FIELD_ID_URL] = webSites.at(index % webSites.size());
            // Every fourth note has three lines, so the widest line, not the whole text, must
            // decide the note column's width.
            record.fields[Password::FIELD_ID_NOTE] = index % 4 == 0 ? texts.at(index % texts.size()) + "\nsecond line\nthird" : texts.at(index % texts.size());
            records.append(record);
        }
        return records;
    }

    // Shown, large enough for a handful of rows. The note column is last and would stretch
    // to fill the view, which hides the width that it was fitted to.
    void showSmallTable(PasswordTable &table)
    {
        table.horizontalHeader()->setStretchLastSection(false);
        table.resize(300, 260);
        table.show();
        // Waited on before any test reads widths or rows in view, since cells are made only for a
        // shown table.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
    }

    // Positions of the table's four actions in actions(), in the order that
    // constructedEmptyWithFourDisabledActions checks.
    enum TableAction
    {
        ACTION_COPY = 0,
        ACTION_EDIT = 1,
        ACTION_DUPLICATE = 2,
        ACTION_MOVE = 3
    };

    // Runs the event loop a pass at a time until the condition holds or the passes run out:
    // a busy machine makes each pass slower, not more passes needed.
    template <typename Condition> bool waitForEventLoopPasses(int passesCount, const Condition &isDone)
    {
        // The condition is checked before each pass and once more at the end, so a condition
        // already true runs no pass, and a count of 0 just returns the condition.
        for (int pass = 0; pass < passesCount && !isDone(); pass++)
            QCoreApplication::processEvents();
        return isDone();
    }

    // The rows in view appear after the layout that follows a change of the rows' heights.
    const int LAYOUT_PASSES_COUNT = 100;

    // A fit measures at least one row each time the event loop runs it, however slow the
    // machine: one pass per row bounds a fit that ends, and twice that leaves room for the
    // passes that other events take.
    bool waitForColumnFit(const PasswordTable &table)
    {
        // For 1500 rows this allows 2 * 1500 + 100 = 3100 passes.
        return waitForEventLoopPasses(2 * table.rowCount() + LAYOUT_PASSES_COUNT, [&]() { return table.areColumnsFitted(); });
    }

    QStringList numberedTabNames(int tabsCount)
    {
        // Name i belongs to tab i, so an entry's text tells which tab it points at, e.g. "Tab
        // 1501" at position 1500 of a move list that leaves out tab 1500.
        QStringList names;
        for (int index = 0; index < tabsCount; index++)
            names.append(QString("Tab %1").arg(index));
        return names;
    }

    // Keys as the keyboard sends them: to the window, which hands them to the popup on top.
    void pressKeyInPopup(Qt::Key key)
    {
        // A failed QVERIFY here returns only from this helper; the test is marked failed and the
        // caller goes on to its own checks, which then fail too.
        QWidget *pointerPopup = QApplication::activePopupWidget();
        QVERIFY(pointerPopup != nullptr);
        // Sent to the popup's window, so the key goes through the same path as a real key press,
        // not straight to the widget.
        QTest::keyClick(pointerPopup->windowHandle(), key);
    }
}

// Tables inside a tab widget, as the main window holds them; the tables read the tab
// names from the tab widget when their row menus open.
class TabsFixture
{
public:
    // Tab index i holds tabNames[i], one new page per name, in order.
    explicit TabsFixture(const QStringList &tabNames)
    {
        // As opening a vault adds its tabs: laid out once, at the end.
        tabWidget.setTabsLayoutDeferred(true);
        for (const QString &tabName : tabNames)
            tabWidget.addTab(new PasswordTablePage(nullptr), tabName);
        tabWidget.setTabsLayoutDeferred(false);
    }

    // The table of the page at that tab index, whose menus list the tab widget's tabs.
    PasswordTable *table(int index) { return tabWidget.getTable(index); }

    // The fixture lives on the stack of a test, so its tabs and tables go when the test returns.
    PasswordTabWidget tabWidget;
};

// QtTest runs the private slots in declaration order, initTestCase before all and cleanupTestCase
// after; each _data slot feeds rows to the test of the same name, which runs once per row.
class TestPasswordTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void constructedEmptyWithFourDisabledActions();
    void insertKeepsCaseInsensitiveOrder_data();
    void insertKeepsCaseInsensitiveOrder();
    void removeIgnoresIndexOutsideList();
    void refreshRowsShowsListWrittenDirectly();
    void webSiteUnderlinedOnlyWhenItLooksLikeAddress_data();
    void webSiteUnderlinedOnlyWhenItLooksLikeAddress();
    void webSiteColumnNeverWiderThanLimit();
    void getThenSetPasswordsOrdersByCaseSensitiveName();

    void submenusWithOneTab();
    void submenusWithThreeTabs();
    void tabNamesShownLiterallyInMenus();
    void duplicateIntoOtherTabAndIntoOwnTab();
    void moveIntoOtherTab();
    void moveIntoOwnTabChangesNothing();
    void rowSubmenuReachesLastTabByKeyboard_data();
    void rowSubmenuReachesLastTabByKeyboard();
    void manyTabsListedInOneListChosenByClick();

    void copyShortcutCopiesCurrentCell_data();
    void copyShortcutCopiesCurrentCell();
    void copyShortcutOnEmptyTableDoesNothing();
    void copyActionCopiesSelectedCell();

    void webSiteUrlToOpen_data();
    void webSiteUrlToOpen();
    void doubleClickOpensOnlyWebAddresses();

    void maskedCell_data();
    void maskedCell();
    void cellsOnlyInViewEachWithItsOwnPassword();
    void cellsFollowRowsComingIntoView_data();
    void cellsFollowRowsComingIntoView();
    void cellButtonTogglesAndLeavesCurrentCellAlone();
    void shownStateMovesWithItsRow();
    void accessibleNamesAreTranslated();
    void hiddenTableFitsColumnsWhenShown();
    void fittedColumnsEqualFullFit_data();
    void fittedColumnsEqualFullFit();
    void rowsScrolledIntoViewFitAtOnce();
    void rowsShortenedIntoViewFitAtOnce();
    void editsDuringPendingFit();
    void tableRefilledOrDeletedDuringPendingFit();
    void cellWidthHintFollowsApplicationFont();

private:
    // A member, so it outlives every handler set in initTestCase; cleanupTestCase unsets them
    // before it goes.
    UrlRecorder _urlRecorder;
};

void TestPasswordTable::cleanupTestCase()
{
    // The same schemes as in initTestCase, so each handler set is unset and QDesktopServices is
    // not left pointing at the recorder once the test object goes.
    for (const char *scheme : {"http", "https", "file", "ftp", "smb", "mailto", "javascript"})
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestPasswordTable::initTestCase()
{
    // Schemes that the table must not open are caught too, so a URL opened by mistake lands in the
    // list and fails doubleClickOpensOnlyWebAddresses instead of starting a program.
    for (const char *scheme : {"http", "https", "file", "ftp", "smb", "mailto", "javascript"})
        QDesktopServices::setUrlHandler(scheme, &_urlRecorder, "openUrl");
}

void TestPasswordTable::constructedEmptyWithFourDisabledActions()
{
    PasswordTable table;
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.columnCount(), 5);
    const QStringList titles = {"Name", "ID / Login / Email", "Password", "Web site / URL", "Note"};
    for (int column = 0; column < 5; column++)
        QCOMPARE(table.horizontalHeaderItem(column)->text(), titles.at(column));

    // With no current cell, every one of the four actions starts disabled.
    const QList<QAction *> actions = table.actions();
    QCOMPARE(actions.size(), 4);
    const QStringList texts = {"Copy to clipboard", "Edit", "Duplicate row into tab...", "Move row to tab..."};
    for (int index = 0; index < 4; index++)
    {
        QCOMPARE(actions.at(index)->text(), texts.at(index));
        QVERIFY(!actions.at(index)->isEnabled());
    }
    // Only the duplicate and move actions carry submenus, which list the tabs.
    QVERIFY(actions.at(ACTION_DUPLICATE)->menu() != nullptr);
    QVERIFY(actions.at(ACTION_MOVE)->menu() != nullptr);
    // The context menu is the table's own actions, which is why the tests reach the row menu's
    // entries by their index in actions().
    QCOMPARE(table.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table.selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!table.isSortingEnabled());
}

void TestPasswordTable::insertKeepsCaseInsensitiveOrder_data()
{
    QTest::addColumn<QStringList>("existingNames");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("expectedIndex");

    QTest::newRow("empty tab") << QStringList() << "x" << 0;
    // "beta" equals "Beta" ignoring case and goes after it, before "gamma": index 2.
    QTest::newRow("after equal name ignoring case") << QStringList{"Alpha", "Beta", "gamma"} << "beta" << 2;
    // Insertion goes after every name equal ignoring case: after "a", "A", "a", before "b", at
    // index 3.
    QTest::newRow("after every equal name") << QStringList{"a", "A", "a", "b"} << "A" << 3;
    QTest::newRow("first") << QStringList{"b", "c"} << "A" << 0;
    QTest::newRow("last") << QStringList{"a", "B"} << "c" << 2;
    // An empty name sorts before any other.
    QTest::newRow("empty name first") << QStringList{"a"} << "" << 0;
}

void TestPasswordTable::insertKeepsCaseInsensitiveOrder()
{
    QFETCH(QStringList, existingNames);
    QFETCH(QString, newName);
    QFETCH(int, expectedIndex);

    PasswordTable table;
    for (const QString &name : existingNames)
        table.passwords.append(sampleRecord(name));
    table.refreshRows();

    // insertPassword returns the row where it placed the record, which the expected list below is
    // built from.
    QCOMPARE(table.insertPassword(sampleRecord(newName, "secret")), expectedIndex);
    QStringList expectedNames = existingNames;
    expectedNames.insert(expectedIndex, newName);
    QCOMPARE(namesOf(table), expectedNames);
    verifyRowsMatchRecords(table);
}

void TestPasswordTable::removeIgnoresIndexOutsideList()
{
    PasswordTable table;
    for (const char *name : {"a", "b", "c"})
        table.insertPassword(sampleRecord(name));

    // -1 and 3, one past the last index, both leave the list as it was.
    table.removePassword(-1);
    table.removePassword(3);
    QCOMPARE(namesOf(table), QStringList({"a", "b", "c"}));

    table.removePassword(1);
    QCOMPARE(namesOf(table), QStringList({"a", "c"}));
    verifyRowsMatchRecords(table);
}

void TestPasswordTable::refreshRowsShowsListWrittenDirectly()
{
    PasswordTable table;
    for (const char *name : {"a", "b", "c"})
        table.insertPassword(sampleRecord(name));

    // Written directly, in an order the table would not choose itself.
    table.passwords = {sampleRecord("z"), sampleRecord("y")};
    // Rebuilds the rows from the list as it stands, without sorting it.
    table.refreshRows();
    QCOMPARE(namesOf(table), QStringList({"z", "y"}));
    verifyRowsMatchRecords(table);

    // An empty list leaves no rows at all.
    table.passwords.clear();
    table.refreshRows();
    QCOMPARE(table.rowCount(), 0);
}

void TestPasswordTable::webSiteUnderlinedOnlyWhenItLooksLikeAddress_data()
{
    QTest::addColumn<QString>("webSite");
    QTest::addColumn<bool>("isUnderlined");

    QTest::newRow("address") << "www.example.com" << true;
    // Blanks around the text are ignored when judging, but the cell keeps them as written.
    QTest::newRow("blanks around") << "  example.com \t" << true;
    QTest::newRow("space inside") << "my bank.com" << false;
    QTest::newRow("no dot") << "localhost" << false;
    QTest::newRow("empty") << "" << false;
    // Only what a double click opens looks like a link.
    QTest::newRow("samba share") << "smb://server/share" << false;
    QTest::newRow("file on a host") << "file://host/x" << false;
    // A dot is not enough: this scheme is never opened, so the text is not underlined.
    QTest::newRow("script") << "javascript:alert(1).x" << false;
    QTest::newRow("http") << "http://example.com" << true;
}

void TestPasswordTable::webSiteUnderlinedOnlyWhenItLooksLikeAddress()
{
    QFETCH(QString, webSite);
    QFETCH(bool, isUnderlined);

    PasswordTable table;
    table.insertPassword(sampleRecord("a", "p", webSite));
    // The text is kept as written, blanks included; only the font tells the address apart.
    QCOMPARE(table.item(0, Password::FIELD_ID_URL)->text(), webSite);
    QCOMPARE(table.item(0, Password::FIELD_ID_URL)->font().underline(), isUnderlined);
    QVERIFY(!table.item(0, Password::FIELD_ID_NAME)->font().underline());
    // What the view paints and measures the cell with.
    QCOMPARE(table.model()->index(0, Password::FIELD_ID_URL).data(Qt::FontRole).value<QFont>().underline(), isUnderlined);

    // A text changed afterwards is judged again.
    table.item(0, Password::FIELD_ID_URL)->setText(isUnderlined ? "not an address" : "example.com");
    // Changing the item's text after insertion re-judges its font, both ways.
    QCOMPARE(table.item(0, Password::FIELD_ID_URL)->font().underline(), !isUnderlined);
}

void TestPasswordTable::webSiteColumnNeverWiderThanLimit()
{
    PasswordTable table;
    table.show();
    // Shown before insertion, so each insert fits the columns at once; the URL is 620 characters,
    // far over the limit.
    table.insertPassword(sampleRecord("a", "p", "https://example.com/" + QString(600, 'x')));
    QCOMPARE(table.columnWidth(Password::FIELD_ID_URL), 450);

    // A narrower row leaves the fitted width alone, coming or going; the widest one going refits.
    table.insertPassword(sampleRecord("b", "p", "a.b"));
    // Narrower rows coming or going leave the width at the cap.
    QCOMPARE(table.columnWidth(Password::FIELD_ID_URL), 450);
    table.insertPassword(sampleRecord("c", "p", "c.d"));
    table.removePassword(2);
    QCOMPARE(table.columnWidth(Password::FIELD_ID_URL), 450);
    // Removing the long URL row, index 0, refits the column to the short ones.
    table.removePassword(0);
    QVERIFY(table.columnWidth(Password::FIELD_ID_URL) < 450);
}

void TestPasswordTable::getThenSetPasswordsOrdersByCaseSensitiveName()
{
    PasswordTable table;
    // Two records share the name "same" and differ only by note, to check that records of one name
    // keep their order.
    Password first = sampleRecord("same");
    first.fields[Password::FIELD_ID_NOTE] = "first";
    Password second = sampleRecord("same");
    second.fields[Password::FIELD_ID_NOTE] = "second";
    table.passwords = {sampleRecord("b"), sampleRecord("A"), sampleRecord("a"), first, second};

    QMultiMap<QString, Password> passwordsMap;
    table.getPasswords(passwordsMap);
    // A multimap keeps both "same" records: five entries for five records.
    QCOMPARE(passwordsMap.size(), 5);
    table.setPasswords(passwordsMap);

    // Names are ordered by QString comparison, which compares UTF-16 values, so "A" comes before
    // "a" and both before "b", unlike the case-insensitive order of insertPassword.
    QCOMPARE(namesOf(table), QStringList({"A", "a", "b", "same", "same"}));
    // Records of one name keep the table's order.
    QCOMPARE(table.passwords.at(3).fields[Password::FIELD_ID_NOTE], QString("first"));
    QCOMPARE(table.passwords.at(4).fields[Password::FIELD_ID_NOTE], QString("second"));
    // The rows are the caller's to refresh.
    QCOMPARE(table.rowCount(), 0);
}

void TestPasswordTable::submenusWithOneTab()
{
    TabsFixture tabs({"Only"});
    PasswordTable *pointerTable = tabs.table(0);
    pointerTable->insertPassword(sampleRecord("a"));

    const QList<QAction *> actions = pointerTable->actions();
    // The duplicate menu lists every tab, the table's own included.
    QCOMPARE(menuEntries(actions.at(ACTION_DUPLICATE)), (QList<QPair<QString, int>>{{"Only", 0}}));
    // The move menu leaves out the current tab, so with a single tab it is empty.
    QVERIFY(shownMenuActions(actions.at(ACTION_MOVE)->menu()).isEmpty());

    pointerTable->setCurrentCell(0, 0);
    QVERIFY(actions.at(ACTION_COPY)->isEnabled());
    QVERIFY(actions.at(ACTION_EDIT)->isEnabled());
    QVERIFY(actions.at(ACTION_DUPLICATE)->isEnabled());
    // With the move menu empty, the move action stays disabled even with a row chosen.
    QVERIFY(!actions.at(ACTION_MOVE)->isEnabled());

    // Without a selection every action is disabled again.
    pointerTable->clearSelection();
    for (QAction *pointerAction : actions)
        QVERIFY(!pointerAction->isEnabled());
}

void TestPasswordTable::submenusWithThreeTabs()
{
    TabsFixture tabs({"Mail", "Bank", "Games"});
    // Tab 1, "Bank", is made current: every table's move menu then leaves out Bank, not its own
    // tab, which is why tables 0 and 2 lack Bank too.
    tabs.tabWidget.setCurrentIndex(1);

    for (int index = 0; index < 3; index++)
    {
        const QList<QAction *> actions = tabs.table(index)->actions();
        QCOMPARE(menuEntries(actions.at(ACTION_DUPLICATE)), (QList<QPair<QString, int>>{{"Mail", 0}, {"Bank", 1}, {"Games", 2}}));
        QCOMPARE(menuEntries(actions.at(ACTION_MOVE)), (QList<QPair<QString, int>>{{"Mail", 0}, {"Games", 2}}));
    }

    PasswordTable *pointerTable = tabs.table(1);
    pointerTable->insertPassword(sampleRecord("a"));
    pointerTable->setCurrentCell(0, 1);
    // With other tabs to move to, a row chosen enables the move action.
    QVERIFY(pointerTable->actions().at(ACTION_MOVE)->isEnabled());
}

void TestPasswordTable::tabNamesShownLiterallyInMenus()
{
    TabsFixture tabs({"Work & Home", "Other"});
    // '&' would otherwise be taken as a mnemonic and vanish from the entry.
    QCOMPARE(shownMenuActions(tabs.table(0)->actions().at(ACTION_DUPLICATE)->menu()).at(0)->iconText(), QString("Work & Home"));
}

void TestPasswordTable::duplicateIntoOtherTabAndIntoOwnTab()
{
    TabsFixture tabs({"Source", "Target"});
    PasswordTable *pointerSource = tabs.table(0);
    PasswordTable *pointerTarget = tabs.table(1);
    // Source holds "m" and "n"; target holds "a" and "z", so a duplicate of "m" must land between
    // them.
    pointerSource->insertPassword(sampleRecord("m", "pw", "example.com"));
    pointerSource->insertPassword(sampleRecord("n"));
    pointerTarget->insertPassword(sampleRecord("a"));
    pointerTarget->insertPassword(sampleRecord("z"));

    // Only the source is watched: the table whose menu was used reports the change, even when only
    // another table changed.
    QSignalSpy sourceModified(pointerSource, &PasswordTable::dataModified);
    // The current cell is in the password column; duplicating takes the whole row, whatever the
    // column.
    pointerSource->setCurrentCell(0, 2);
    entryForTab(pointerSource->actions().at(ACTION_DUPLICATE), 1)->trigger();

    QCOMPARE(sourceModified.count(), 1);
    // The copy goes into the target in name order, with its password.
    QCOMPARE(namesOf(*pointerTarget), QStringList({"a", "m", "z"}));
    QCOMPARE(pointerTarget->passwords.at(1).fields[Password::FIELD_ID_PASSWORD], QString("pw"));
    verifyRowsMatchRecords(*pointerTarget);
    QCOMPARE(namesOf(*pointerSource), QStringList({"m", "n"}));
    // Neither the current tab nor the source's current row changes.
    QCOMPARE(tabs.tabWidget.currentIndex(), 0);
    QCOMPARE(pointerSource->currentRow(), 0);

    // Duplicating into the table's own tab puts a second "m" right after the first, after equal
    // names.
    entryForTab(pointerSource->actions().at(ACTION_DUPLICATE), 0)->trigger();
    QCOMPARE(sourceModified.count(), 2);
    QCOMPARE(namesOf(*pointerSource), QStringList({"m", "m", "n"}));
    // The copy carries every field, the web site included.
    QCOMPARE(pointerSource->passwords.at(1).fields[Password::FIELD_ID_URL], QString("example.com"));
    verifyRowsMatchRecords(*pointerSource);
}

void TestPasswordTable::moveIntoOtherTab()
{
    TabsFixture tabs({"Source", "Target"});
    PasswordTable *pointerSource = tabs.table(0);
    PasswordTable *pointerTarget = tabs.table(1);
    pointerSource->insertPassword(sampleRecord("only", "secret"));
    pointerTarget->insertPassword(sampleRecord("b"));

    QSignalSpy sourceModified(pointerSource, &PasswordTable::dataModified);
    pointerSource->setCurrentCell(0, 0);
    QAction *pointerEntry = entryForTab(pointerSource->actions().at(ACTION_MOVE), 1);
    QVERIFY(pointerEntry != nullptr);
    pointerEntry->trigger();

    // One change told for the move, though two tables changed.
    QCOMPARE(sourceModified.count(), 1);
    QCOMPARE(pointerSource->rowCount(), 0);
    QVERIFY(pointerSource->passwords.isEmpty());
    // "only" follows "b" in the target's order; the source is left empty.
    QCOMPARE(namesOf(*pointerTarget), QStringList({"b", "only"}));
    QCOMPARE(pointerTarget->passwords.at(1).fields[Password::FIELD_ID_PASSWORD], QString("secret"));
    verifyRowsMatchRecords(*pointerTarget);
}

void TestPasswordTable::moveIntoOwnTabChangesNothing()
{
    // The move menu leaves out the current tab: a table that is not current lists its own.
    TabsFixture tabs({"First", "Second"});
    // Table 1 is not current, so its move menu lists tab 1, its own.
    PasswordTable *pointerTable = tabs.table(1);
    pointerTable->insertPassword(sampleRecord("a"));

    QSignalSpy modified(pointerTable, &PasswordTable::dataModified);
    pointerTable->setCurrentCell(0, 0);
    QAction *pointerEntry = entryForTab(pointerTable->actions().at(ACTION_MOVE), 1);
    QVERIFY(pointerEntry != nullptr);
    pointerEntry->trigger();

    // Moving into its own tab changes nothing and tells nothing, and no other tab receives the
    // row.
    QCOMPARE(modified.count(), 0);
    QCOMPARE(namesOf(*pointerTable), QStringList({"a"}));
    QVERIFY(tabs.table(0)->passwords.isEmpty());
}

void TestPasswordTable::rowSubmenuReachesLastTabByKeyboard_data()
{
    QTest::addColumn<int>("tabsCount");
    QTest::addColumn<int>("action");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("expectedTargetTab");

    // A few tabs are entries of the menu, as in any menu: the arrows wrap around.
    QTest::newRow("3 tabs, duplicate, Up to the last") << 3 << int(ACTION_DUPLICATE) << QList<Qt::Key>{Qt::Key_Up} << 2;
    QTest::newRow("3 tabs, move, Down to the last") << 3 << int(ACTION_MOVE) << QList<Qt::Key>{Qt::Key_Down} << 2;
    // Thousands are one scrolling list that answers the same keys, Home and End too.
    QTest::newRow("3,000 tabs, duplicate, End") << 3000 << int(ACTION_DUPLICATE) << QList<Qt::Key>{Qt::Key_End} << 2999;
    QTest::newRow("3,000 tabs, move, End") << 3000 << int(ACTION_MOVE) << QList<Qt::Key>{Qt::Key_End} << 2999;
    QTest::newRow("3,000 tabs, duplicate, Up to the last") << 3000 << int(ACTION_DUPLICATE) << QList<Qt::Key>{Qt::Key_Up} << 2999;
    // End selects tab 2999, and Down wraps round to the first entry of the move list, tab 1.
    QTest::newRow("3,000 tabs, move, End, Down to the first") << 3000 << int(ACTION_MOVE) << QList<Qt::Key>{Qt::Key_End, Qt::Key_Down} << 1;
    // Home goes back to tab 1, and Down moves on to tab 2.
    QTest::newRow("3,000 tabs, move, End, Home, Down") << 3000 << int(ACTION_MOVE) << QList<Qt::Key>{Qt::Key_End, Qt::Key_Home, Qt::Key_Down} << 2;
}

void TestPasswordTable::rowSubmenuReachesLastTabByKeyboard()
{
    QFETCH(int, tabsCount);
    QFETCH(int, action);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, expectedTargetTab);

    TabsFixture tabs(numberedTabNames(tabsCount));
    PasswordTable *pointerSource = tabs.table(0);
    pointerSource->insertPassword(sampleRecord("chosen", "secret"));
    tabs.tabWidget.show();
    QApplication::setActiveWindow(&tabs.tabWidget);
    // The window must be active for keys to reach the menus.
    QVERIFY(QTest::qWaitForWindowActive(&tabs.tabWidget));
    pointerSource->setFocus();
    pointerSource->setCurrentCell(0, 0);

    // The row menu runs its own event loop: the keys go in from there, as the user types
    // them (Down to the entry, Right into its submenu, the keys, Return).
    bool isSubmenuList = false;
    bool isDriven = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this,
            [&]()
            {
                // The timer fires every 10 milliseconds and does nothing until the row menu is up;
                // sendEvent below blocks in that menu's loop, so this slot is the only test code
                // that runs meanwhile.
                if (QApplication::activePopupWidget() == nullptr)
                    return;
                driver.stop();
                // action + 1 presses: the first Down selects Copy, at index 0, so ACTION_MOVE, at
                // 3, needs four.
                for (int step = 0; step <= action; step++)
                    pressKeyInPopup(Qt::Key_Down);
                pressKeyInPopup(Qt::Key_Right);
                // After Right the active popup is the submenu, which must be the one of the chosen
                // action.
                PasswordTableTabMenu *pointerSubmenu = qobject_cast<PasswordTableTabMenu *>(QApplication::activePopupWidget());
                QVERIFY(pointerSubmenu != nullptr);
                QVERIFY(pointerSubmenu->menuAction() == pointerSource->actions().at(action));
                // Whether the submenu shows its tabs as one scrolling list rather than as single
                // entries.
                isSubmenuList = pointerSubmenu->getTabList() != nullptr;
                for (Qt::Key key : keys)
                    pressKeyInPopup(key);
                pressKeyInPopup(Qt::Key_Return);
                isDriven = true;
            });
    // Started before the event is sent, since sendEvent returns only when the menu closes.
    driver.start(10);
    const QPoint position = pointerSource->visualItemRect(pointerSource->currentItem()).center();
    // Sent with the keyboard reason, at the current cell's center, as the menu key would send it.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, position, pointerSource->viewport()->mapToGlobal(position));
    QApplication::sendEvent(pointerSource->viewport(), &event);
    // A popup still open after the menu's loop returned is closed, so that a failure leaves no
    // popup behind for later tests.
    if (QApplication::activePopupWidget() != nullptr)
        QApplication::activePopupWidget()->close();

    // False when the slot never ran to its end, e.g. when one of its checks failed and returned.
    QVERIFY(isDriven);
    // Chosen, the entry closes every menu, and the row goes where it was sent.
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(namesOf(*tabs.table(expectedTargetTab)), QStringList({"chosen"}));
    QCOMPARE(tabs.table(expectedTargetTab)->passwords.at(0).fields[Password::FIELD_ID_PASSWORD], QString("secret"));
    QCOMPARE(namesOf(*pointerSource), action == ACTION_MOVE ? QStringList() : QStringList({"chosen"}));
    // Tab 0 is the source, checked above; every other tab but the target must stay empty, and
    // QFAIL names the tab instead of thousands of comparisons.
    for (int tabIndex = 1; tabIndex < tabsCount; tabIndex++)
    {
        if (tabIndex != expectedTargetTab && tabs.tabWidget.getPage(tabIndex)->getPasswords().size() != 0)
            QFAIL(qPrintable(QString("a record in tab %1").arg(tabIndex)));
    }
    // Sending a row to a tab does not switch to that tab.
    QCOMPARE(tabs.tabWidget.currentIndex(), 0);
    // A few tabs stay entries of their own, as in any menu.
    QCOMPARE(isSubmenuList, tabsCount > 100);
}

void TestPasswordTable::manyTabsListedInOneListChosenByClick()
{
    QStringList names = numberedTabNames(3000);
    // The last name carries an ampersand, to check it is shown literally in the list form too.
    names[2999] = "Work & Home";
    TabsFixture tabs(names);
    // With tab 1500 current, the move list skips exactly that tab: positions 1499 and 1500 hold
    // tabs 1499 and 1501.
    tabs.tabWidget.setCurrentIndex(1500);
    PasswordTable *pointerSource = tabs.table(1500);
    pointerSource->insertPassword(sampleRecord("clicked"));
    tabs.tabWidget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs.tabWidget));
    pointerSource->setCurrentCell(0, 0);

    // Every tab in tab order, the current one left out of the move list; names as they are.
    const QList<TabMenuEntry> duplicateEntries = shownTabMenuEntries(pointerSource->actions().at(ACTION_DUPLICATE)->menu());
    QCOMPARE(duplicateEntries.size(), 3000);
    QCOMPARE(duplicateEntries.at(1500), (TabMenuEntry{"Tab 1500", 1500}));
    QCOMPARE(duplicateEntries.at(2999), (TabMenuEntry{"Work & Home", 2999}));
    QMenu *pointerMoveMenu = pointerSource->actions().at(ACTION_MOVE)->menu();
    const QList<TabMenuEntry> moveEntries = shownTabMenuEntries(pointerMoveMenu);
    QCOMPARE(moveEntries.size(), 2999);
    QCOMPARE(moveEntries.at(1499), (TabMenuEntry{"Tab 1499", 1499}));
    QCOMPARE(moveEntries.at(1500), (TabMenuEntry{"Tab 1501", 1501}));

    // One column that fits the screen, however many tabs it lists.
    pointerMoveMenu->popup(QPoint(0, 0));
    QTableView *pointerList = qobject_cast<PasswordTableTabMenu *>(pointerMoveMenu)->getTabList();
    QVERIFY(pointerList != nullptr);
    QVERIFY(pointerMoveMenu->height() <= pointerMoveMenu->screen()->availableGeometry().height());
    QVERIFY(pointerMoveMenu->width() < pointerMoveMenu->screen()->availableGeometry().width() / 2);
    // A scroll range above zero shows that the list holds more rows than it shows.
    QVERIFY(pointerList->verticalScrollBar()->maximum() > 0);

    // The list is one entry of its menu: triggered otherwise than by a choice in it (the
    // menu's own Return), it moves nothing.
    QSignalSpy modified(pointerSource, &PasswordTable::dataModified);
    pointerMoveMenu->actions().first()->trigger();
    QCOMPARE(modified.count(), 0);
    QCOMPARE(namesOf(*pointerSource), QStringList({"clicked"}));

    // A click on a row chooses it, as a click on an entry does.
    const QModelIndex thirdRow = pointerList->model()->index(2, 0);
    QTest::mouseClick(pointerList->viewport(), Qt::LeftButton, Qt::NoModifier, pointerList->visualRect(thirdRow).center());
    // The click closes the menu, as choosing an entry does.
    QVERIFY(!pointerMoveMenu->isVisible());
    QCOMPARE(namesOf(*tabs.table(2)), QStringList({"clicked"}));
    QVERIFY(pointerSource->passwords.isEmpty());
    QCOMPARE(modified.count(), 1);
    // Triggering the list entry again after a choice moves nothing more: the choice is not kept
    // for later.
    pointerMoveMenu->actions().first()->trigger();
    QCOMPARE(modified.count(), 1);
}

void TestPasswordTable::copyShortcutCopiesCurrentCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("name") << 0 << "beta";
    QTest::newRow("login") << 1 << "beta@example.com";
    // The password itself, not its mask; markup characters check that the text is copied as it is.
    QTest::newRow("password column copies the password itself") << 2 << "s3cr&t<b>";
    QTest::newRow("web site") << 3 << "beta.example.com";
    QTest::newRow("note") << 4 << "note of beta";
}

void TestPasswordTable::copyShortcutCopiesCurrentCell()
{
    QFETCH(int, column);
    QFETCH(QString, expectedText);

    TabsFixture tabs({"Tab"});
    PasswordTable *pointerTable = tabs.table(0);
    pointerTable->insertPassword(sampleRecord("alpha", "other"));
    // "alpha" goes to row 0 and "beta" to row 1, the row every column case reads.
    pointerTable->insertPassword(sampleRecord("beta", "s3cr&t<b>", "beta.example.com"));
    tabs.tabWidget.show();
    QApplication::setActiveWindow(&tabs.tabWidget);
    QVERIFY(QTest::qWaitForWindowActive(&tabs.tabWidget));

    // Set beforehand, so a copy that never happened shows as an unchanged clipboard.
    QApplication::clipboard()->setText("before");
    QSignalSpy copied(pointerTable, &PasswordTable::dataCopied);
    pointerTable->setCurrentCell(1, column);
    // The shortcut copies the current cell even when it is not selected.
    pointerTable->clearSelection();
    QTest::keyClick(pointerTable, Qt::Key_C, Qt::ControlModifier);

    // One dataCopied per copy.
    QCOMPARE(copied.count(), 1);
    QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), expectedText);
}

void TestPasswordTable::copyShortcutOnEmptyTableDoesNothing()
{
    TabsFixture tabs({"Tab"});
    PasswordTable *pointerTable = tabs.table(0);
    tabs.tabWidget.show();
    QApplication::setActiveWindow(&tabs.tabWidget);
    QVERIFY(QTest::qWaitForWindowActive(&tabs.tabWidget));

    QApplication::clipboard()->setText("unchanged");
    QSignalSpy copied(pointerTable, &PasswordTable::dataCopied);
    // With no rows there is no current cell: no signal, and the clipboard is left alone.
    QTest::keyClick(pointerTable, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(copied.count(), 0);
    QCOMPARE(QApplication::clipboard()->text(), QString("unchanged"));
}

void TestPasswordTable::copyActionCopiesSelectedCell()
{
    PasswordTable table;
    table.insertPassword(sampleRecord("alpha", "pw-alpha"));
    QSignalSpy copied(&table, &PasswordTable::dataCopied);

    // Works on a table never shown and without a tab widget.
    table.setCurrentCell(0, Password::FIELD_ID_PASSWORD);
    table.actions().at(ACTION_COPY)->trigger();
    QCOMPARE(copied.count(), 1);
    QCOMPARE(QApplication::clipboard()->text(), QString("pw-alpha"));
}

void TestPasswordTable::webSiteUrlToOpen_data()
{
    QTest::addColumn<QString>("webSite");
    QTest::addColumn<QUrl>("expectedUrl");

    // A text with no scheme gets https.
    QTest::newRow("no scheme gets https") << "www.example.com/login" << QUrl("https://www.example.com/login");
    QTest::newRow("https kept") << "https://bank.example.com/a?b=c" << QUrl("https://bank.example.com/a?b=c");
    QTest::newRow("http kept") << "http://example.com" << QUrl("http://example.com");
    // The scheme comes back in lower case, as QUrl keeps schemes.
    QTest::newRow("scheme in capitals") << "HTTPS://example.com" << QUrl("https://example.com");
    QTest::newRow("blanks around") << "  example.com\t" << QUrl("https://example.com");
    // Host and port are taken as such, not as a scheme named after the host.
    QTest::newRow("host and port") << "example.com:8443/x" << QUrl("https://example.com:8443/x");
    // Any scheme other than http and https gives an empty QUrl: nothing is opened.
    QTest::newRow("local file") << "file:///home/user/run.desktop" << QUrl();
    QTest::newRow("file on a share") << "file://server.local/share/a.exe" << QUrl();
    QTest::newRow("samba") << "smb://server.local/share" << QUrl();
    QTest::newRow("ftp") << "ftp://ftp.example.com" << QUrl();
    QTest::newRow("script") << "javascript:alert(document.cookie)" << QUrl();
    QTest::newRow("mail") << "mailto:someone@example.com" << QUrl();
    // The same texts that are not underlined give nothing to open.
    QTest::newRow("space inside") << "example.com and more" << QUrl();
    QTest::newRow("no dot") << "intranet" << QUrl();
    QTest::newRow("empty") << "" << QUrl();
}

void TestPasswordTable::webSiteUrlToOpen()
{
    QFETCH(QString, webSite);
    QFETCH(QUrl, expectedUrl);

    QCOMPARE(PasswordTable::getWebSiteUrlToOpen(webSite), expectedUrl);
}

void TestPasswordTable::doubleClickOpensOnlyWebAddresses()
{
    PasswordTable table;
    // Set directly, so the rows keep the order written: the address in row 0, the file URL in row
    // 1.
    table.passwords = {sampleRecord("a", "p", "example.com"), sampleRecord("b", "p", "file://server.local/x.exe")};
    table.refreshRows();
    // Wide enough for the web-site column to be in view, so visualRect gives a point inside it.
    table.resize(1000, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The recorder outlives tests, so anything earlier is cleared first.
    _urlRecorder.urls.clear();

    auto doubleClick = [&table](int row, int column)
    {
        const QPoint center = table.visualRect(table.model()->index(row, column)).center();
        // A double click follows the press and release of its first click.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, center);
    };
    // A double click on a name opens nothing, nor does one on a file URL.
    doubleClick(0, Password::FIELD_ID_NAME);
    doubleClick(1, Password::FIELD_ID_URL);
    QVERIFY(_urlRecorder.urls.isEmpty());

    doubleClick(0, Password::FIELD_ID_URL);
    // Exactly one URL is opened, with https added.
    QCOMPARE(_urlRecorder.urls, QList<QUrl>({QUrl("https://example.com")}));
}

void TestPasswordTable::maskedCell_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("maskLength");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("twelve characters") << "abcdefghijkl" << 12;
    // A character outside the basic plane is two UTF-16 units, so "a" followed by one gives a mask
    // of 3.
    QTest::newRow("outside the basic plane counts twice") << QString("a") + QString::fromUtf8("\xF0\x9F\x94\x91") << 3;
    // Eight characters masked: markup is counted as text, not as tags.
    QTest::newRow("markup is only text") << "<b>x</b>" << 8;
}

void TestPasswordTable::maskedCell()
{
    QFETCH(QString, password);
    QFETCH(int, maskLength);

    PasswordTablePasswordItem item(password, false);
    QLabel *pointerLabel = item.findChild<QLabel *>("label");
    QPushButton *pointerButton = item.findChild<QPushButton *>("pushButton");
    const QChar passwordCharacter(static_cast<char16_t>(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));

    QCOMPARE(pointerLabel->text(), QString(maskLength, passwordCharacter));
    // An empty password has nothing to show, so its button is disabled.
    QCOMPARE(pointerButton->isEnabled(), !password.isEmpty());
    // Plain text, so a shown password containing markup is never rendered as markup.
    QCOMPARE(pointerLabel->textFormat(), Qt::PlainText);

    const QFontMetricsF fontMetrics(QApplication::font());
    // The label is wide enough for both the password and its mask, so toggling never changes the
    // cell's width.
    QVERIFY(pointerLabel->minimumWidth() >= static_cast<int>(fontMetrics.horizontalAdvance(password)));
    QVERIFY(pointerLabel->minimumWidth() >= static_cast<int>(fontMetrics.horizontalAdvance(pointerLabel->text())));
    // Rows without a cell are measured from the font: the column must come out as wide.
    QCOMPARE(PasswordTablePasswordItem::getWidthHint(password), item.sizeHint().width());

    PasswordTablePasswordItem shownItem(password, true);
    // A cell built shown displays the password as it is.
    QCOMPARE(shownItem.findChild<QLabel *>("label")->text(), password);
}

void TestPasswordTable::cellsOnlyInViewEachWithItsOwnPassword()
{
    PasswordTable table;
    // Names r000 to r299, padded to three digits so that name order is index order; passwords
    // carry 0 to 6 extra characters, so the widths vary.
    for (int index = 0; index < 300; index++)
        table.passwords.append(sampleRecord(QString("r%1").arg(index, 3, 10, QChar('0')), QString("pw-%1-").arg(index) + QString(index % 7, 'x')));
    table.refreshRows();
    // A hidden table has no cell at all.
    QCOMPARE(liveCellsCount(table), 0);

    table.resize(700, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Checked at the top, then again scrolled to the bottom.
    for (const bool isAtBottom : {false, true})
    {
        if (isAtBottom)
            table.scrollToBottom();
        const QList<int> rows = rowsInView(table);
        QVERIFY(!rows.isEmpty());
        // Exactly one cell per row in view, with none left over from rows scrolled out.
        QCOMPARE(liveCellsCount(table), rows.size());
        for (int row : rows)
        {
            const QString &password = table.passwords.at(row).fields[Password::FIELD_ID_PASSWORD];
            QCOMPARE(cellLabel(table, row)->text(), maskOf(password));
            // Clicking shows the row's own password, which proves each cell belongs to its own
            // record.
            QTest::mouseClick(cellButton(table, row), Qt::LeftButton);
            QCOMPARE(cellLabel(table, row)->text(), password);
        }
        // At the top row 0 has a cell and row 299 none; at the bottom it is the other way round.
        QCOMPARE(passwordCell(table, 0) == nullptr, isAtBottom);
        QCOMPARE(passwordCell(table, 299) == nullptr, !isAtBottom);
    }

    // The column is fitted to every password, with or without a cell.
    QVERIFY(waitForColumnFit(table));
    int widestCell = 0;
    for (const Password &record : table.passwords)
        widestCell = qMax(widestCell, PasswordTablePasswordItem(record.fields[Password::FIELD_ID_PASSWORD], false).sizeHint().width());
    // The column is the widest cell plus one pixel, or the header's hint when the passwords are
    // all narrower than the title "Password".
    QCOMPARE(table.columnWidth(Password::FIELD_ID_PASSWORD), qMax(widestCell + 1, table.horizontalHeader()->sectionSizeHint(Password::FIELD_ID_PASSWORD)));
}

void TestPasswordTable::cellsFollowRowsComingIntoView_data()
{
    QTest::addColumn<int>("change");

    // No scroll and no resize of the view: only the rows' heights change.
    QTest::newRow("a row divider dragged") << 0;
    QTest::newRow("every row made shorter") << 1;
    QTest::newRow("rows above hidden") << 2;
}

void TestPasswordTable::cellsFollowRowsComingIntoView()
{
    QFETCH(int, change);

    PasswordTable table;
    for (int index = 0; index < 300; index++)
        table.passwords.append(sampleRecord(QString("r%1").arg(index, 3, 10, QChar('0')), QString("pw-%1-").arg(index) + QString(index % 7, 'x')));
    table.refreshRows();
    table.resize(700, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The last row in view before the change, to wait for later rows to come in.
    const int lastRowInView = rowsInView(table).last();

    QHeaderView *pointerHeader = table.verticalHeader();
    if (change == 0)
    {
        // Held down on the divider under row 0 and dragged up: the view follows the drag.
        const int x = pointerHeader->width() / 2;
        // The last pixel of row 0's section, where the divider is grabbed.
        const int dividerY = pointerHeader->sectionViewportPosition(0) + pointerHeader->sectionSize(0) - 1;
        QTest::mousePress(pointerHeader->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, dividerY));
        // Dragged to y = 2, which makes row 0 about two pixels high and draws rows below into
        // view.
        QTest::mouseMove(pointerHeader->viewport(), QPoint(x, 2));
    }
    else if (change == 1)
    {
        // A minimum of 1 lets the default size drop to a third without being clamped.
        pointerHeader->setMinimumSectionSize(1);
        pointerHeader->setDefaultSectionSize(pointerHeader->defaultSectionSize() / 3);
    }
    else
    {
        // Twenty rows hidden at the top move the later rows up into view.
        for (int row = 0; row < 20; row++)
            table.setRowHidden(row, true);
    }

    // First waits for the layout that brings a later row in, then below for the cell of the last
    // row in view.
    QVERIFY(waitForEventLoopPasses(LAYOUT_PASSES_COUNT, [&]() { return rowsInView(table).last() > lastRowInView; }));
    const QList<int> rows = rowsInView(table);
    QVERIFY(waitForEventLoopPasses(LAYOUT_PASSES_COUNT, [&]() { return passwordCell(table, rows.last()) != nullptr; }));
    QCOMPARE(liveCellsCount(table), rows.size());
    for (int row : rows)
    {
        QVERIFY2(passwordCell(table, row) != nullptr, qPrintable(QString("row %1").arg(row)));
        const QString &password = table.passwords.at(row).fields[Password::FIELD_ID_PASSWORD];
        QCOMPARE(cellLabel(table, row)->text(), maskOf(password));
        QTest::mouseClick(cellButton(table, row), Qt::LeftButton);
        QCOMPARE(cellLabel(table, row)->text(), password);
    }
    // Only the drag case pressed the mouse, so only it releases, ending the drag.
    if (change == 0)
        QTest::mouseRelease(pointerHeader->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(pointerHeader->width() / 2, 2));
}

void TestPasswordTable::cellButtonTogglesAndLeavesCurrentCellAlone()
{
    TabsFixture tabs({"Tab"});
    PasswordTable *pointerTable = tabs.table(0);
    pointerTable->insertPassword(sampleRecord("a", "hunter2"));
    // Row 1 has an empty password, checked at the end.
    pointerTable->insertPassword(sampleRecord("b", ""));
    tabs.tabWidget.show();
    QApplication::setActiveWindow(&tabs.tabWidget);
    QVERIFY(QTest::qWaitForWindowActive(&tabs.tabWidget));
    pointerTable->setFocus();
    // The current cell is in another row and column, away from the button clicked.
    pointerTable->setCurrentCell(1, Password::FIELD_ID_URL);
    const QList<QTableWidgetSelectionRange> selection = pointerTable->selectedRanges();

    QWidget *pointerCell = passwordCell(*pointerTable, 0);
    QPushButton *pointerButton = cellButton(*pointerTable, 0);
    QCOMPARE(accessibleNameOf(pointerCell), QString("Password"));
    QCOMPARE(accessibleNameOf(pointerButton), QString("Show password"));
    // The cache key identifies the icon's image, so a changed icon shows as a different key.
    const qint64 hiddenIcon = pointerButton->icon().cacheKey();

    QTest::mouseClick(pointerButton, Qt::LeftButton);
    QCOMPARE(cellLabel(*pointerTable, 0)->text(), QString("hunter2"));
    QCOMPARE(accessibleNameOf(pointerButton), QString("Hide password"));
    QVERIFY(pointerButton->icon().cacheKey() != hiddenIcon);
    // The click leaves focus with the table and keeps the current cell and the selection as they
    // were.
    QVERIFY(pointerTable->hasFocus());
    QCOMPARE(pointerTable->currentRow(), 1);
    QCOMPARE(pointerTable->currentColumn(), int(Password::FIELD_ID_URL));
    QCOMPARE(pointerTable->selectedRanges().size(), selection.size());
    QCOMPARE(pointerTable->selectedRanges().first().topRow(), selection.first().topRow());
    QCOMPARE(pointerTable->selectedRanges().first().leftColumn(), selection.first().leftColumn());

    QTest::mouseClick(pointerButton, Qt::LeftButton);
    QCOMPARE(cellLabel(*pointerTable, 0)->text(), maskOf("hunter2"));
    // Hiding again restores the first icon, same key.
    QCOMPARE(pointerButton->icon().cacheKey(), hiddenIcon);

    // An empty password has nothing to show.
    QVERIFY(!cellButton(*pointerTable, 1)->isEnabled());
    QVERIFY(cellLabel(*pointerTable, 1)->text().isEmpty());
}

void TestPasswordTable::shownStateMovesWithItsRow()
{
    PasswordTable table;
    table.resize(700, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.insertPassword(sampleRecord("b", "pw-b"));
    table.insertPassword(sampleRecord("d", "pw-d"));
    QTest::mouseClick(cellButton(table, 1), Qt::LeftButton);

    // Inserting "a" before "b" and "d" moves the shown state of "d" from row 1 to row 2 with its
    // record.
    table.insertPassword(sampleRecord("a", "pw-a"));
    QCOMPARE(cellLabel(table, 0)->text(), maskOf("pw-a"));
    QCOMPARE(cellLabel(table, 1)->text(), maskOf("pw-b"));
    QCOMPARE(cellLabel(table, 2)->text(), QString("pw-d"));

    // Removing row 0 brings "d" back to row 1, still shown.
    table.removePassword(0);
    QCOMPARE(cellLabel(table, 1)->text(), QString("pw-d"));

    // Kept while the row is out of view and its cell is gone.
    for (int index = 0; index < 100; index++)
        table.insertPassword(sampleRecord(QString("z%1").arg(index), "other"));
    table.scrollToBottom();
    QVERIFY(passwordCell(table, 1) == nullptr);
    table.scrollToTop();
    QCOMPARE(cellLabel(table, 1)->text(), QString("pw-d"));

    // Rebuilding the rows masks every password again.
    table.refreshRows();
    QCOMPARE(cellLabel(table, 1)->text(), maskOf("pw-d"));
}

void TestPasswordTable::accessibleNamesAreTranslated()
{
    QTranslator translator;
    // The translation is loaded from the application's resources.
    QVERIFY(translator.load(":/Translations/fr.qm"));
    QCoreApplication::installTranslator(&translator);
    // The translator is installed only while the cells are built; the names still read translated
    // after it is removed, so they are set at construction.
    PasswordTablePasswordItem hiddenCell("secret", false);
    PasswordTablePasswordItem shownCell("secret", true);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(accessibleNameOf(&hiddenCell), QString("Mot de passe"));
    QCOMPARE(accessibleNameOf(hiddenCell.findChild<QPushButton *>("pushButton")), QString("Afficher le mot de passe"));
    QCOMPARE(accessibleNameOf(shownCell.findChild<QPushButton *>("pushButton")), QString("Masquer le mot de passe"));
}

void TestPasswordTable::hiddenTableFitsColumnsWhenShown()
{
    TabsFixture tabs({"Shown", "Hidden"});
    tabs.tabWidget.resize(900, 400);
    tabs.tabWidget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs.tabWidget));
    PasswordTable *pointerHidden = tabs.table(1);
    pointerHidden->passwords = {sampleRecord("a", "p", "https://example.com/" + QString(600, 'x'))};
    pointerHidden->refreshRows();
    // Table 1 is not the current tab, so it is hidden and has no cell.
    QCOMPARE(liveCellsCount(*pointerHidden), 0);

    // Made current, it fits its columns and makes its cell at once, with no wait for the event
    // loop.
    tabs.tabWidget.setCurrentIndex(1);
    QCOMPARE(pointerHidden->columnWidth(Password::FIELD_ID_URL), 450);
    QCOMPARE(cellLabel(*pointerHidden, 0)->text(), maskOf("p"));
}

void TestPasswordTable::fittedColumnsEqualFullFit_data()
{
    QTest::addColumn<QList<Password>>("records");

    QTest::newRow("one row") << QList<Password>({sampleRecord("only", "secret", "example.com")});
    QTest::newRow("varied texts") << variedRecords(40);
    QList<Password> farBelow = variedRecords(1500);
    // The widest name, password and login are far below the rows that a fit measures first, so
    // only a fit over every row finds them.
    farBelow[1400].fields[Password::FIELD_ID_NAME] = QString(90, 'W');
    farBelow[1450].fields[Password::FIELD_ID_PASSWORD] = QString(40, 'W');
    farBelow[1499].fields[Password::FIELD_ID_LOGIN] = QString(70, 'M') + "@example.com";
    QTest::newRow("widest rows far below the view, past a thousand rows") << farBelow;
    QList<Password> notes = variedRecords(300);
    // The note's widest line, 120 characters, decides the width, not its line count.
    notes[250].fields[Password::FIELD_ID_NOTE] = "short\n" + QString(120, 'x') + "\nshort";
    notes[260].fields[Password::FIELD_ID_LOGIN] = "a\n" + QString(60, 'y');
    QTest::newRow("line feeds: the widest line counts") << notes;
    QList<Password> longWebSites = variedRecords(300);
    // Over the limit, so the web-site column must stop at the cap.
    longWebSites[290].fields[Password::FIELD_ID_URL] = "https://example.com/" + QString(600, 'x');
    QTest::newRow("long web site over the limit") << longWebSites;
}

void TestPasswordTable::fittedColumnsEqualFullFit()
{
    QFETCH(QList<Password>, records);

    PasswordTable table;
    table.passwords = records;
    table.refreshRows();
    showSmallTable(table);
    // Far more rows than a view shows: measured later, from the event loop.
    if (records.size() > 100)
        QVERIFY(!table.areColumnsFitted());
    QVERIFY(waitForColumnFit(table));
    QCOMPARE(columnWidths(table), fullFitWidths(table));

    // Filled while shown: fitted anew.
    table.passwords = records.mid(records.size() / 2);
    table.refreshRows();
    QVERIFY(waitForColumnFit(table));
    QCOMPARE(columnWidths(table), fullFitWidths(table));
}

void TestPasswordTable::rowsScrolledIntoViewFitAtOnce()
{
    PasswordTable table;
    table.passwords = variedRecords(1500);
    // The last row's name is the widest, 90 characters.
    table.passwords.last().fields[Password::FIELD_ID_NAME] = QString(90, 'W');
    table.refreshRows();
    showSmallTable(table);
    // Before scrolling, the name column is not yet fitted to it.
    QVERIFY(table.columnWidth(Password::FIELD_ID_NAME) < 500);

    // Scrolled into view, the row widens its column at once while the fit of the other rows is
    // still pending.
    table.scrollToBottom();
    QVERIFY(!table.areColumnsFitted());
    QCOMPARE(table.columnWidth(Password::FIELD_ID_NAME), fullFitWidths(table).at(Password::FIELD_ID_NAME));
}

void TestPasswordTable::rowsShortenedIntoViewFitAtOnce()
{
    PasswordTable table;
    table.passwords = variedRecords(1500);
    table.refreshRows();
    showSmallTable(table);
    // Far from the rows that the fit measures first, just below the view.
    table.scrollToItem(table.item(700, 0), QAbstractItemView::PositionAtTop);
    // Two rows below the last row in view, not yet shown.
    const int rowBelowView = rowsInView(table).last() + 2;
    // Both the list and the item change, so the row and the record agree for fullFitWidths.
    table.passwords[rowBelowView].fields[Password::FIELD_ID_NAME] = QString(90, 'W');
    table.item(rowBelowView, Password::FIELD_ID_NAME)->setText(QString(90, 'W'));
    QVERIFY(!table.areColumnsFitted());

    // Rows made a third as high bring that row into view without scrolling.
    table.verticalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize() / 3);
    // Runs until the row gets a cell or the fit ends, whichever comes first.
    while (passwordCell(table, rowBelowView) == nullptr && !table.areColumnsFitted())
        QCoreApplication::processEvents();
    QVERIFY(passwordCell(table, rowBelowView) != nullptr);
    // The fit still pending shows that the width came from the row entering view, not from the
    // fit.
    QVERIFY(!table.areColumnsFitted());
    QCOMPARE(table.columnWidth(Password::FIELD_ID_NAME), fullFitWidths(table).at(Password::FIELD_ID_NAME));
}

void TestPasswordTable::editsDuringPendingFit()
{
    PasswordTable table;
    table.passwords = variedRecords(1200);
    // The widest login and note sit far below the view, unmeasured when the table is shown.
    table.passwords[1100].fields[Password::FIELD_ID_LOGIN] = QString(70, 'M');
    table.passwords[1150].fields[Password::FIELD_ID_NOTE] = QString(150, 'M');
    table.refreshRows();
    showSmallTable(table);
    QVERIFY(!table.areColumnsFitted());

    // A new row in view widens its column at once.
    const int insertedRow = table.insertPassword(sampleRecord("0 first", QString(30, 'W')));
    QCOMPARE(insertedRow, 0);
    QVERIFY(table.columnWidth(Password::FIELD_ID_PASSWORD) >= PasswordTablePasswordItem(QString(30, 'W'), false).sizeHint().width());
    QCoreApplication::processEvents();

    // Rows measured already, the widest one not measured yet, a row of the view.
    table.removePassword(1);
    // Index 1100 again holds the wide login: the insert at 0 moved it to 1101, and removing row 1
    // moved it back.
    table.removePassword(1100);
    QCoreApplication::processEvents();
    table.insertPassword(sampleRecord("zzz", "p", "https://example.com/" + QString(600, 'x')));
    // Removing the row inserted first leaves the fit still pending, as the next check shows.
    table.removePassword(0);
    QVERIFY(!table.areColumnsFitted());
    QVERIFY(waitForColumnFit(table));
    QCOMPARE(columnWidths(table), fullFitWidths(table));

    // The widest row going after the fit ended narrows its column.
    const QList<int> widthsWithNote = columnWidths(table);
    // Only one record has this note; its removal is the widest row of the note column going.
    for (int row = 0; row < table.passwords.size(); row++)
    {
        if (table.passwords.at(row).fields[Password::FIELD_ID_NOTE] == QString(150, 'M'))
            table.removePassword(row);
    }
    // The fit has ended, so the removal refits at once, without the event loop.
    QVERIFY(table.areColumnsFitted());
    QVERIFY(table.columnWidth(Password::FIELD_ID_NOTE) < widthsWithNote.at(Password::FIELD_ID_NOTE));
    QCOMPARE(columnWidths(table), fullFitWidths(table));
}

void TestPasswordTable::tableRefilledOrDeletedDuringPendingFit()
{
    // Created on the heap so it can be deleted while its fit is pending.
    PasswordTable *pointerTable = new PasswordTable;
    pointerTable->passwords = variedRecords(1500);
    pointerTable->refreshRows();
    showSmallTable(*pointerTable);
    QVERIFY(!pointerTable->areColumnsFitted());

    // Written directly and rebuilt only later: the fit must not read the rows that went.
    QCoreApplication::processEvents();
    // The list shrinks to 3 records while the rows still number 1500, and events run before the
    // rows are rebuilt.
    pointerTable->passwords = variedRecords(3);
    QCoreApplication::processEvents();
    pointerTable->refreshRows();
    QVERIFY(waitForColumnFit(*pointerTable));
    QCOMPARE(columnWidths(*pointerTable), fullFitWidths(*pointerTable));

    // Refilled, then deleted with its fit pending; qWait runs the event loop afterwards, when any
    // step queued for the deleted table would run.
    pointerTable->passwords = variedRecords(1500);
    pointerTable->refreshRows();
    QVERIFY(!pointerTable->areColumnsFitted());
    delete pointerTable;
    QTest::qWait(20);
}

void TestPasswordTable::cellWidthHintFollowsApplicationFont()
{
    const QString password = "correct horse";
    // With the default font the hint equals the width of a real cell.
    QCOMPARE(PasswordTablePasswordItem::getWidthHint(password), PasswordTablePasswordItem(password, false).sizeHint().width());

    const QFont font = QApplication::font();
    QFont largeFont = font;
    // The point size is doubled so that the widths clearly change.
    largeFont.setPointSizeF(font.pointSizeF() * 2);
    QApplication::setFont(largeFont);
    const int largeWidthHint = PasswordTablePasswordItem::getWidthHint(password);
    const int largeCellWidth = PasswordTablePasswordItem(password, false).sizeHint().width();
    // Restored before comparing, so a failed check does not leave the large font for later tests.
    QApplication::setFont(font);
    QCOMPARE(largeWidthHint, largeCellWidth);
    // Equal again after the restore, so the hint follows the current font and is not kept from an
    // earlier one.
    QCOMPARE(PasswordTablePasswordItem::getWidthHint(password), PasswordTablePasswordItem(password, false).sizeHint().width());
}

QTEST_MAIN(TestPasswordTable)
#include "tst_PasswordTable.moc"
