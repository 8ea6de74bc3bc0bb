#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTabBar.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "PasswordTablePasswordItem.h"
#include "ShownText.h"
#include "VaultContent.h"
#include "services/Device.h"

namespace
{
    using Password = PasswordTable::Password;

    const int TABS_COUNT = 60;
    const int RECORDS_PER_TAB_COUNT = 3;

    // Tab t holds records "t-0", "t-1"... whose other fields name their tab and row too,
    // so that a row filled from another record, or from another tab, shows at once.
    QStringList makeRecord(int tabIndex, int recordIndex)
    {
        const QString key = QString("%1-%2").arg(tabIndex).arg(recordIndex);
        return {key, "login " + key, "password " + key, "site" + key + ".example.com", "note " + key};
    }

    QList<VaultTab> makeTabs(int tabsCount)
    {
        QList<VaultTab> tabs;
        for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        {
            VaultTab tab{QString("Tab %1").arg(tabIndex), {}};
            for (int recordIndex = 0; recordIndex < RECORDS_PER_TAB_COUNT; recordIndex++)
                tab.records.append(makeRecord(tabIndex, recordIndex));
            tabs.append(tab);
        }
        return tabs;
    }

    QStringList shownRow(const PasswordTable *pointerTable, int row)
    {
        QStringList texts;
        for (int column = 0; column < Password::FIELD_IDS_COUNT; column++)
        {
            const QTableWidgetItem *pointerItem = pointerTable->item(row, column);
            texts.append(pointerItem != nullptr ? pointerItem->text() : QString());
        }
        return texts;
    }

    // Tabs of a realistic size, hundreds of records each (six tabs of 300 nearly fill a
    // vault), row r of tab t named "t-r".
    QList<VaultTab> makeLargeTabs(int tabsCount, int recordsCount)
    {
        QList<VaultTab> tabs;
        for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        {
            VaultTab tab{QString("Tab %1").arg(tabIndex), {}};
            for (int recordIndex = 0; recordIndex < recordsCount; recordIndex++)
            {
                const QString key = QString("%1-%2").arg(tabIndex).arg(recordIndex, 3, 10, QChar('0'));
                tab.records.append({key, "login " + key, "password " + key, "site" + key + ".example.com", "note " + key});
            }
            tabs.append(tab);
        }
        return tabs;
    }

    // How the user goes along the tabs.
    enum Way
    {
        SCROLL_BUTTONS,
        ARROW_KEYS,
        TOUCH_PAD
    };

    // Empty tabs named by their numbers, as wide as their digits.
    QList<VaultTab> makeNumberedTabs(int tabsCount)
    {
        QList<VaultTab> tabs;
        for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
            tabs.append({QString::number(tabIndex), {}});
        return tabs;
    }

    QStringList recordFields(const Password &password)
    {
        return QStringList(std::begin(password.fields), std::end(password.fields));
    }
}

// Tabs as opening a vault leaves them: a tab builds its table when it is first shown or
// its table is needed, and until then its records are searched, saved and received
// just the same.
class TestPasswordTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyTheShownTabHasATable();
    void firstShownTabShowsItsOwnRecordsAndIsConnected();
    void tabsNeverShownAreSavedAsRead();
    void searchInAllTabsReachesTabsNeverShown_data();
    void searchInAllTabsReachesTabsNeverShown();
    void recordMovedIntoATabNeverShownTakesItsSortedPlace();
    void searchIntoATabNeverShownShowsTheFoundRowWhole_data();
    void searchIntoATabNeverShownShowsTheFoundRowWhole();
    void availableMemoryCountsTabsNeverShown();
    void reopeningChangesTabOnceWhateverTabWasCurrent_data();
    void reopeningChangesTabOnceWhateverTabWasCurrent();
    void tabsAreDrawnAsInATabWidgetOfQts_data();
    void tabsAreDrawnAsInATabWidgetOfQts();
    void tabsBeyondTheBarComeInAsTheUserMoves_data();
    void tabsBeyondTheBarComeInAsTheUserMoves();
    void changesOutsideTheBarKeepItsTabsRight();
    void tabsRemovedBesideTheCurrentOneKeepTheViewCovered();
    void tabAddedWithTheViewAtTheEndCanBeScrolledTo();
    void tabHeldWhileTheBarTakesOtherTabsIsLetGo();
    void tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder_data();
    void tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder();

private:
    void _open(const QList<VaultTab> &tabs);
    QList<PasswordTable *> _builtTables() const;
    void _showBareTabs(PasswordTabWidget &tabWidget, const QList<VaultTab> &tabs);
    // The bar's tabs are the widget's, in order, with the same tab current.
    void _verifyTabBarHoldsTheTabs(const PasswordTabWidget &tabWidget);

    MainWindowFixture *_pointerFixture = nullptr;
    PasswordTabWidget *_pointerTabWidget = nullptr;
};

void TestPasswordTabs::init()
{
    _pointerFixture = new MainWindowFixture();
    _pointerFixture->pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QVERIFY(_pointerFixture->showAndActivate());
    _pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
    QVERIFY(_pointerTabWidget != nullptr);
}

void TestPasswordTabs::cleanup()
{
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

void TestPasswordTabs::_open(const QList<VaultTab> &tabs)
{
    const QByteArray image = VaultContent::plainImage(tabs);
    FormContentEditorTestAccess::showPlainMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData()));
    QCoreApplication::processEvents();
}

// The tabs alone, filled as opening fills them and shown over the window's own, without
// the window's work at each change of tab.
void TestPasswordTabs::_showBareTabs(PasswordTabWidget &tabWidget, const QList<VaultTab> &tabs)
{
    tabWidget.setParent(_pointerTabWidget->parentWidget());
    tabWidget.setGeometry(_pointerTabWidget->geometry());
    tabWidget.show();
    tabWidget.setTabsLayoutDeferred(true);
    for (const VaultTab &tab : tabs)
        tabWidget.addTab(tabWidget.createPage(), tab.name);
    tabWidget.setTabsLayoutDeferred(false);
    QCoreApplication::processEvents();
}

QList<PasswordTable *> TestPasswordTabs::_builtTables() const
{
    return _pointerTabWidget->findChildren<PasswordTable *>();
}

void TestPasswordTabs::onlyTheShownTabHasATable()
{
    _open(makeTabs(TABS_COUNT));
    QCOMPARE(_pointerTabWidget->count(), TABS_COUNT);
    QCOMPARE(_builtTables(), QList<PasswordTable *>{_pointerTabWidget->getPage(0)->getBuiltTable()});

    _pointerTabWidget->getTabBar()->setCurrentIndex(7);
    QCOMPARE(_builtTables().size(), 2);
    QVERIFY(_pointerTabWidget->getPage(7)->getBuiltTable() != nullptr);
    QVERIFY(_pointerTabWidget->getPage(7)->getBuiltTable()->isVisible());

    // Opening again replaces the tabs, built or not.
    _open(makeTabs(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(_pointerTabWidget->count(), 2);
    QCOMPARE(_builtTables().size(), 1);
}

void TestPasswordTabs::firstShownTabShowsItsOwnRecordsAndIsConnected()
{
    _open(makeTabs(TABS_COUNT));
    _pointerTabWidget->getTabBar()->setCurrentIndex(41);
    PasswordTable *pointerTable = _pointerTabWidget->getPage(41)->getBuiltTable();
    QVERIFY(pointerTable != nullptr);

    QCOMPARE(pointerTable->rowCount(), RECORDS_PER_TAB_COUNT);
    for (int row = 0; row < RECORDS_PER_TAB_COUNT; row++)
    {
        QStringList expectedRow = makeRecord(41, row);
        // The password column shows through its cell widget, never as item text.
        expectedRow[Password::FIELD_ID_PASSWORD] = QString();
        QCOMPARE(shownRow(pointerTable, row), expectedRow);
        QCOMPARE(recordFields(pointerTable->passwords.at(row)), makeRecord(41, row));
    }

    // Its move entries name every other tab, as the tables built at opening do.
    const QList<QAction *> moveEntries = shownMenuActions(pointerTable->actions().at(3)->menu());
    QCOMPARE(moveEntries.size(), TABS_COUNT - 1);
    QCOMPARE(moveEntries.at(41)->text(), QString("Tab 42"));
    QCOMPARE(moveEntries.at(41)->data().toInt(), 42);

    // Building is no edit, and the window follows the new table's selection.
    QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), QString("Pelmora"));
    QVERIFY(!_pointerFixture->find<QPushButton>("pushButtonEditPassword")->isEnabled());
    pointerTable->setCurrentCell(1, 0);
    QVERIFY(_pointerFixture->find<QPushButton>("pushButtonEditPassword")->isEnabled());
}

void TestPasswordTabs::tabsNeverShownAreSavedAsRead()
{
    const QList<VaultTab> tabs = makeTabs(TABS_COUNT);
    _open(tabs);
    unsigned char image[Device::MEMORY_SIZE];
    QVERIFY(FormContentEditorTestAccess::buildMemoryImage(*_pointerFixture->pointerWindow, image) >= 0);

    // Byte for byte the image read, up to and with its end mark.
    const QByteArray readImage = VaultContent::plainImage(tabs);
    const int imageSize = readImage.indexOf('\x04') + 1;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image), imageSize), readImage.left(imageSize));
}

void TestPasswordTabs::searchInAllTabsReachesTabsNeverShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("expectedTabIndex");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedColumn");

    QTest::newRow("forward, a login") << "LOGIN 30-2"
                                      << "pushButtonNextSearchResult" << 30 << 2 << int(Password::FIELD_ID_LOGIN);
    QTest::newRow("forward, a note") << "note 12-1"
                                     << "pushButtonNextSearchResult" << 12 << 1 << int(Password::FIELD_ID_NOTE);
    // Backward from the first tab: the last tabs come first.
    QTest::newRow("backward") << "site5"
                              << "pushButtonPreviousSearchResult" << 59 << 2 << int(Password::FIELD_ID_URL);
}

void TestPasswordTabs::searchInAllTabsReachesTabsNeverShown()
{
    QFETCH(QString, text);
    QFETCH(QString, buttonName);
    QFETCH(int, expectedTabIndex);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedColumn);

    _open(makeTabs(TABS_COUNT));
    QTest::keyClicks(_pointerFixture->find<QLineEdit>("lineEditSearch"), text);
    _pointerFixture->find<QCheckBox>("checkBoxSearchInAllTabs")->setChecked(true);
    QTest::mouseClick(_pointerFixture->find<QPushButton>(buttonName), Qt::LeftButton);

    QCOMPARE(_pointerTabWidget->currentIndex(), expectedTabIndex);
    PasswordTable *pointerTable = _pointerTabWidget->getPage(expectedTabIndex)->getBuiltTable();
    QVERIFY(pointerTable != nullptr);
    QCOMPARE(pointerTable->currentRow(), expectedRow);
    QCOMPARE(pointerTable->currentColumn(), expectedColumn);
    QVERIFY(pointerTable->hasFocus());
    // No other tab had to build its table to be searched.
    QCOMPARE(_builtTables().size(), 2);
}

void TestPasswordTabs::recordMovedIntoATabNeverShownTakesItsSortedPlace()
{
    QList<VaultTab> tabs = makeTabs(TABS_COUNT);
    tabs[0].records.append({"12-1b", "moved", "", "", ""});
    _open(tabs);
    PasswordTable *pointerSource = _pointerTabWidget->getCurrentTable();
    pointerSource->setCurrentCell(RECORDS_PER_TAB_COUNT, 0);

    QMenu *pointerMoveMenu = pointerSource->actions().at(3)->menu();
    const QList<QAction *> moveEntries = shownMenuActions(pointerMoveMenu);
    moveEntries.at(11)->trigger();

    QCOMPARE(pointerSource->passwords.size(), RECORDS_PER_TAB_COUNT);
    const QList<Password> &targetPasswords = _pointerTabWidget->getPage(12)->getPasswords();
    QCOMPARE(targetPasswords.size(), RECORDS_PER_TAB_COUNT + 1);
    QCOMPARE(recordFields(targetPasswords.at(2)), QStringList({"12-1b", "moved", "", "", ""}));
    QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), QString("Pelmora [unsaved data]"));

    _pointerTabWidget->getTabBar()->setCurrentIndex(12);
    PasswordTable *pointerTarget = _pointerTabWidget->getPage(12)->getBuiltTable();
    QCOMPARE(pointerTarget->rowCount(), RECORDS_PER_TAB_COUNT + 1);
    QCOMPARE(pointerTarget->item(2, Password::FIELD_ID_LOGIN)->text(), QString("moved"));
    QCOMPARE(pointerTarget->item(3, Password::FIELD_ID_NAME)->text(), QString("12-2"));
}

void TestPasswordTabs::searchIntoATabNeverShownShowsTheFoundRowWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("expectedTabIndex");
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("forward, near the end of a tab") << "login 3-287"
                                                    << "pushButtonNextSearchResult" << 3 << 287;
    QTest::newRow("forward, in the middle of a tab") << "note 5-150"
                                                     << "pushButtonNextSearchResult" << 5 << 150;
    // Backward from the first tab: the last tab is searched first, from its end.
    QTest::newRow("backward, the last row") << "site5-299"
                                            << "pushButtonPreviousSearchResult" << 5 << 299;
}

void TestPasswordTabs::searchIntoATabNeverShownShowsTheFoundRowWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, buttonName);
    QFETCH(int, expectedTabIndex);
    QFETCH(int, expectedRow);

    // The window as low as it goes: lower than a table is before its first layout.
    FormContentEditor *pointerWindow = _pointerFixture->pointerWindow;
    pointerWindow->resize(pointerWindow->width(), pointerWindow->minimumSizeHint().height());
    QTRY_COMPARE(pointerWindow->height(), pointerWindow->minimumSizeHint().height());
    _open(makeLargeTabs(6, 300));
    QTest::keyClicks(_pointerFixture->find<QLineEdit>("lineEditSearch"), text);
    _pointerFixture->find<QCheckBox>("checkBoxSearchInAllTabs")->setChecked(true);
    QTest::mouseClick(_pointerFixture->find<QPushButton>(buttonName), Qt::LeftButton);
    QCOMPARE(_pointerTabWidget->currentIndex(), expectedTabIndex);

    // As the user sees it, once the tab is laid out and painted.
    QTest::qWait(50);
    PasswordTable *pointerTable = _pointerTabWidget->getPage(expectedTabIndex)->getBuiltTable();
    QVERIFY(pointerTable != nullptr);
    QCOMPARE(pointerTable->currentRow(), expectedRow);
    const int top = pointerTable->rowViewportPosition(expectedRow);
    QVERIFY2(top >= 0, qPrintable(QString("row top at %1").arg(top)));
    QVERIFY2(top + pointerTable->rowHeight(expectedRow) <= pointerTable->viewport()->height(),
             qPrintable(QString("row bottom at %1 in a view %2 high").arg(top + pointerTable->rowHeight(expectedRow)).arg(pointerTable->viewport()->height())));
    QVERIFY(qobject_cast<PasswordTablePasswordItem *>(pointerTable->cellWidget(expectedRow, Password::FIELD_ID_PASSWORD)) != nullptr);
}

void TestPasswordTabs::availableMemoryCountsTabsNeverShown()
{
    const QList<VaultTab> tabs = makeLargeTabs(6, 250);
    _open(tabs);

    // Every record of every tab, shown or not, takes its room.
    const QByteArray image = VaultContent::plainImage(tabs);
    const int capacity = 130948;
    const int freeBytesCount = capacity - (image.indexOf('\x04') + 1);
    QVERIFY(freeBytesCount > 0);
    const QString expectedText = QString("Available memory: %1%").arg(freeBytesCount * 100 / (capacity - 1));
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), expectedText);
    _pointerTabWidget->getTabBar()->setCurrentIndex(4);
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), expectedText);
    QCOMPARE(_builtTables().size(), 2);
}

void TestPasswordTabs::reopeningChangesTabOnceWhateverTabWasCurrent_data()
{
    QTest::addColumn<int>("currentTabIndex");
    QTest::addColumn<int>("newTabsCount");
    QTest::addColumn<QList<int>>("expectedCurrentIndexes");

    // The old tabs go at once (-1), then the first new tab becomes current.
    QTest::newRow("first tab current") << 0 << 2 << QList<int>{-1, 0};
    QTest::newRow("last tab current") << TABS_COUNT - 1 << 2 << QList<int>{-1, 0};
    QTest::newRow("a middle tab current") << TABS_COUNT / 2 << TABS_COUNT << QList<int>{-1, 0};
    QTest::newRow("last tab current, no tab in the new vault") << TABS_COUNT - 1 << 0 << QList<int>{-1};
}

void TestPasswordTabs::reopeningChangesTabOnceWhateverTabWasCurrent()
{
    QFETCH(int, currentTabIndex);
    QFETCH(int, newTabsCount);
    QFETCH(QList<int>, expectedCurrentIndexes);

    _open(makeTabs(TABS_COUNT));
    _pointerTabWidget->getTabBar()->setCurrentIndex(currentTabIndex);
    QCoreApplication::processEvents();

    // Each change of tab refreshes every table's tab names and the free-memory figure.
    QSignalSpy currentChangedSpy(_pointerTabWidget, &PasswordTabWidget::currentChanged);
    QList<VaultTab> newTabs = makeTabs(newTabsCount);
    for (VaultTab &tab : newTabs)
        tab.name.prepend("New ");
    _open(newTabs);

    QList<int> currentIndexes;
    for (const QList<QVariant> &arguments : qAsConst(currentChangedSpy))
        currentIndexes.append(arguments.first().toInt());
    QCOMPARE(currentIndexes, expectedCurrentIndexes);

    // The window follows the new tabs all the same.
    QCOMPARE(_pointerTabWidget->count(), newTabsCount);
    QCOMPARE(_pointerFixture->find<QPushButton>("pushButtonRenameTab")->isEnabled(), newTabsCount > 0);
    const QByteArray image = VaultContent::plainImage(newTabs);
    const int freeBytesCount = 130948 - (image.indexOf('\x04') + 1);
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), QString("Available memory: %1%").arg(freeBytesCount * 100 / 130947));
    if (newTabsCount > 0)
    {
        const QList<QAction *> moveEntries = shownMenuActions(_pointerTabWidget->getCurrentTable()->actions().at(3)->menu());
        QCOMPARE(moveEntries.size(), newTabsCount - 1);
        QCOMPARE(moveEntries.first()->text(), QString("New Tab 1"));
    }
}

void TestPasswordTabs::tabsAreDrawnAsInATabWidgetOfQts_data()
{
    QTest::addColumn<int>("tabsCount");
    QTest::addColumn<bool>("isTabWidgetShown");

    // Opening hides the tabs while it fills them; the parser alone leaves them on screen.
    QTest::newRow("3 tabs") << 3 << false;
    QTest::newRow("2,000 tabs") << 2000 << false;
    QTest::newRow("2,000 tabs, parsed on screen") << 2000 << true;
    QTest::newRow("20,000 tabs, more than the bar holds") << 20000 << false;
}

void TestPasswordTabs::tabsAreDrawnAsInATabWidgetOfQts()
{
    QFETCH(int, tabsCount);
    QFETCH(bool, isTabWidgetShown);

    const QList<VaultTab> tabs = makeNumberedTabs(tabsCount);
    if (isTabWidgetShown)
    {
        const QByteArray image = VaultContent::plainImage(tabs);
        QVERIFY(FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData())));
        QCoreApplication::processEvents();
    }
    else
    {
        _open(tabs);
    }

    // Qt's own, with as many tabs as fill its bar and more, in the same window so that
    // it is drawn as active too.
    QTabWidget referenceTabWidget(_pointerTabWidget->parentWidget());
    referenceTabWidget.setFont(_pointerTabWidget->font());
    referenceTabWidget.setMovable(true);
    for (int tabIndex = 0; tabIndex < qMin(tabsCount, 2000); tabIndex++)
        referenceTabWidget.addTab(new QWidget(), tabs.at(tabIndex).name);
    referenceTabWidget.setGeometry(_pointerTabWidget->geometry());
    referenceTabWidget.show();
    QCoreApplication::processEvents();

    QCOMPARE(_pointerTabWidget->getTabBar()->geometry(), referenceTabWidget.tabBar()->geometry());
    const QRect pageRect = _pointerTabWidget->findChild<QWidget *>("qt_tabwidget_stackedwidget")->geometry();
    QCOMPARE(pageRect, referenceTabWidget.findChild<QStackedWidget *>()->geometry());
    // Frame and bar, pixel for pixel; the pages differ.
    QImage shownImage = _pointerTabWidget->grab().toImage();
    QImage referenceImage = referenceTabWidget.grab().toImage();
    QPainter(&shownImage).fillRect(pageRect, Qt::black);
    QPainter(&referenceImage).fillRect(pageRect, Qt::black);
    QCOMPARE(shownImage, referenceImage);
    QCOMPARE(_builtTables().size(), 1);
}

void TestPasswordTabs::tabsBeyondTheBarComeInAsTheUserMoves_data()
{
    QTest::addColumn<int>("way");

    QTest::newRow("scroll buttons") << int(SCROLL_BUTTONS);
    QTest::newRow("arrow keys") << int(ARROW_KEYS);
    // A touch pad scrolls by pixels, to places that no scroll button reaches.
    QTest::newRow("touch pad") << int(TOUCH_PAD);
}

void TestPasswordTabs::tabsBeyondTheBarComeInAsTheUserMoves()
{
    QFETCH(int, way);
    const bool isScrolledWithButtons = way != ARROW_KEYS;

    // Numbers as names, so that tabs differ in width.
    const int tabsCount = 6000;
    const QList<VaultTab> tabs = makeNumberedTabs(tabsCount);
    PasswordTabWidget tabWidget;
    _showBareTabs(tabWidget, tabs);
    PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
    QVERIFY(pointerTabBar->count() < tabsCount);

    // A bar holding every tab, drawn as Qt draws it.
    PasswordTabBar referenceTabBar(_pointerTabWidget->parentWidget());
    referenceTabBar.setDrawBase(false);
    referenceTabBar.setFont(pointerTabBar->font());
    referenceTabBar.setLayoutDeferred(true);
    for (const VaultTab &tab : tabs)
        referenceTabBar.addTab(tab.name);
    referenceTabBar.setLayoutDeferred(false);
    referenceTabBar.resize(pointerTabBar->size());
    referenceTabBar.show();
    QCoreApplication::processEvents();

    const QPointingDevice touchPad("touch pad", 1, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                                   QInputDevice::Capability::Position | QInputDevice::Capability::PixelScroll, 1, 3);
    const auto step = [&](QTabBar *pointerBar, bool isRight)
    {
        if (way == SCROLL_BUTTONS)
        {
            pointerBar->findChild<QToolButton *>(isRight ? "ScrollRightButton" : "ScrollLeftButton")->click();
        }
        else if (way == ARROW_KEYS)
        {
            QTest::keyClick(pointerBar, isRight ? Qt::Key_Right : Qt::Key_Left);
        }
        else
        {
            const QPointF position = QRectF(pointerBar->rect()).center();
            const QPoint delta(isRight ? -113 : 113, 0);
            QWheelEvent event(position, pointerBar->mapToGlobal(position), delta, 2 * delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false,
                              Qt::MouseEventNotSynthesized, &touchPad);
            QApplication::sendEvent(pointerBar, &event);
        }
    };
    const auto isScrolledToEnd = [](QTabBar *pointerBar, bool isRight)
    { return !pointerBar->findChild<QToolButton *>(isRight ? "ScrollRightButton" : "ScrollLeftButton")->isEnabled(); };

    // The scroll buttons and the touch pad go to the last tab and back to the first. A key press shows a tab,
    // which builds its table: the keys go right from the first tab, then left from the
    // last, as far as the bar holds each time. The view is that of the bar holding all.
    const int keyStepsCount = pointerTabBar->count();
    for (bool isRight : {true, false})
    {
        if (!isScrolledWithButtons && !isRight)
        {
            tabWidget.setCurrentIndex(tabsCount - 1);
            referenceTabBar.setCurrentIndex(tabsCount - 1);
        }
        for (int stepsCount = 0; isScrolledWithButtons ? !isScrolledToEnd(&referenceTabBar, isRight) : stepsCount < keyStepsCount; stepsCount++)
        {
            if (isScrolledWithButtons)
                QVERIFY2(!isScrolledToEnd(pointerTabBar, isRight), qPrintable(QString("step %1").arg(stepsCount)));
            step(&referenceTabBar, isRight);
            step(pointerTabBar, isRight);
            QCOMPARE(tabWidget.currentIndex(), referenceTabBar.currentIndex());
            if (stepsCount % 97 == 0)
                QCOMPARE(pointerTabBar->grab().toImage(), referenceTabBar.grab().toImage());
        }
        QCOMPARE(isScrolledToEnd(pointerTabBar, isRight), isScrolledToEnd(&referenceTabBar, isRight));
        QCOMPARE(pointerTabBar->grab().toImage(), referenceTabBar.grab().toImage());
        _verifyTabBarHoldsTheTabs(tabWidget);
    }
}

void TestPasswordTabs::changesOutsideTheBarKeepItsTabsRight()
{
    const int tabsCount = 6000;
    _open(makeNumberedTabs(tabsCount));
    PasswordTabBar *pointerTabBar = _pointerTabWidget->getTabBar();
    QSignalSpy currentChangedSpy(_pointerTabWidget, &PasswordTabWidget::currentChanged);

    // A tab far beyond the bar is brought in, and into view.
    _pointerTabWidget->setCurrentIndex(5000);
    QCOMPARE(currentChangedSpy.size(), 1);
    QCOMPARE(currentChangedSpy.at(0).at(0).toInt(), 5000);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    QVERIFY(pointerTabBar->rect().contains(pointerTabBar->tabRect(pointerTabBar->currentIndex())));
    QVERIFY(_pointerTabWidget->getPage(5000)->getBuiltTable()->isVisible());

    // Moved from far outside to within, from within to outside, and renamed outside.
    _pointerTabWidget->moveTab(10, 5001);
    QCOMPARE(_pointerTabWidget->tabText(5001), QString("10"));
    QCOMPARE(_pointerTabWidget->currentIndex(), 4999);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    // Told as Qt's bar tells it, so the current table offers every tab but its own.
    QCOMPARE(currentChangedSpy.last().at(0).toInt(), 4999);
    const QList<QAction *> moveEntries = shownMenuActions(_pointerTabWidget->getCurrentTable()->actions().at(3)->menu());
    QCOMPARE(moveEntries.size(), tabsCount - 1);
    QCOMPARE(moveEntries.at(4999)->text(), QString("5001"));
    QCOMPARE(moveEntries.at(4999)->data().toInt(), 5000);
    _pointerTabWidget->moveTab(5002, 20);
    _pointerTabWidget->setTabText(0, "first");
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);

    // Removed before the bar, at its first tab and as the current tab at its end.
    _pointerTabWidget->removeTab(0);
    QCOMPARE(_pointerTabWidget->currentIndex(), 4999);
    _pointerTabWidget->removeTab(_pointerTabWidget->getFirstShownTab());
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    const int lastShownTabIndex = _pointerTabWidget->getFirstShownTab() + pointerTabBar->count() - 1;
    const QString nextTabName = _pointerTabWidget->tabText(lastShownTabIndex + 1);
    _pointerTabWidget->setCurrentIndex(lastShownTabIndex);
    _pointerTabWidget->removeTab(lastShownTabIndex);
    // As in Qt's bar, the tab on the right takes its place.
    QCOMPARE(_pointerTabWidget->currentIndex(), lastShownTabIndex);
    QCOMPARE(_pointerTabWidget->tabText(lastShownTabIndex), nextTabName);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    QCOMPARE(_pointerTabWidget->count(), tabsCount - 3);
}

void TestPasswordTabs::tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder_data()
{
    QTest::addColumn<bool>("isCurrentTabFar");
    QTest::addColumn<int>("tabsMovedCount");

    // The first tab current and the view far on: the press moves the bar's tabs.
    QTest::newRow("pressed far from the current tab, dragged right") << true << 2;
    // The current tab far on, so the bar's first tab is not the first tab.
    QTest::newRow("current tab far on, dragged left") << false << -2;
}

void TestPasswordTabs::tabDraggedBeyondTheFirstShownTabMovesInTheWholeOrder()
{
    QFETCH(bool, isCurrentTabFar);
    QFETCH(int, tabsMovedCount);

    // Names of four digits, so that the tabs dragged over are as wide as the one dragged.
    const int tabsCount = 6000;
    QList<VaultTab> tabs = makeNumberedTabs(tabsCount);
    for (int tabIndex = 0; tabIndex < 1000; tabIndex++)
        tabs[tabIndex].name = QString::number(tabIndex + tabsCount);
    _open(tabs);
    PasswordTabBar *pointerTabBar = _pointerTabWidget->getTabBar();
    QToolButton *pointerScrollRightButton = pointerTabBar->findChild<QToolButton *>("ScrollRightButton");
    if (isCurrentTabFar)
    {
        while (_pointerTabWidget->getFirstShownTab() + pointerTabBar->getFirstTabInView() < 2600)
            pointerScrollRightButton->click();
    }
    else
    {
        _pointerTabWidget->setCurrentIndex(3000);
        QVERIFY(_pointerTabWidget->getFirstShownTab() > 0);
    }
    QStringList oldTabNames;
    for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        oldTabNames.append(_pointerTabWidget->tabText(tabIndex));
    QSignalSpy tabMovedSpy(_pointerTabWidget, &PasswordTabWidget::tabMoved);

    // Pressed on the second tab in view, dragged over two tabs, released.
    const int shownTabIndex = pointerTabBar->getFirstTabInView() + (tabsMovedCount > 0 ? 1 : 3);
    const int draggedTabIndex = _pointerTabWidget->getFirstShownTab() + shownTabIndex;
    const QRect tabRect = pointerTabBar->tabRect(shownTabIndex);
    const int dragDistance = tabsMovedCount * tabRect.width() + (tabsMovedCount > 0 ? 4 : -4);
    QTest::mousePress(pointerTabBar, Qt::LeftButton, {}, tabRect.center());
    for (int step = 1; step <= 10; step++)
        QTest::mouseMove(pointerTabBar, tabRect.center() + QPoint(dragDistance * step / 10, 0));
    QTest::mouseRelease(pointerTabBar, Qt::LeftButton, {}, tabRect.center() + QPoint(dragDistance, 0));
    QTest::qWait(300);

    const int expectedCurrentIndex = draggedTabIndex + tabsMovedCount;
    QStringList expectedTabNames = oldTabNames;
    expectedTabNames.move(draggedTabIndex, expectedCurrentIndex);
    QStringList tabNames;
    for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        tabNames.append(_pointerTabWidget->tabText(tabIndex));
    QCOMPARE(tabNames, expectedTabNames);
    QCOMPARE(_pointerTabWidget->currentIndex(), expectedCurrentIndex);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
    QVERIFY(pointerScrollRightButton->isEnabled());

    // The moves told to the window bring the old order to the new one, and the window
    // saves that order.
    QVERIFY(!tabMovedSpy.isEmpty());
    for (const QList<QVariant> &arguments : qAsConst(tabMovedSpy))
        oldTabNames.move(arguments.at(0).toInt(), arguments.at(1).toInt());
    QCOMPARE(oldTabNames, expectedTabNames);
    QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), QString("Pelmora [unsaved data]"));
    unsigned char image[Device::MEMORY_SIZE];
    QVERIFY(FormContentEditorTestAccess::buildMemoryImage(*_pointerFixture->pointerWindow, image) >= 0);
    const QByteArray savedImage(reinterpret_cast<const char *>(image), Device::MEMORY_SIZE);
    QStringList savedTabNames = QString::fromUtf8(savedImage.left(savedImage.indexOf('\x04'))).split(QChar('\x03'));
    savedTabNames.removeLast();
    QCOMPARE(savedTabNames, expectedTabNames);
}

void TestPasswordTabs::tabAddedWithTheViewAtTheEndCanBeScrolledTo()
{
    // The first tab current and the view at the last: the bar holds every tab between,
    // more than it takes in as they are added.
    const int tabsCount = 3100;
    PasswordTabWidget tabWidget;
    _showBareTabs(tabWidget, makeNumberedTabs(tabsCount));
    PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
    QToolButton *pointerScrollRightButton = pointerTabBar->findChild<QToolButton *>("ScrollRightButton");
    while (pointerScrollRightButton->isEnabled())
        pointerScrollRightButton->click();
    QCOMPARE(tabWidget.getFirstShownTab() + pointerTabBar->getLastTabInView(), tabsCount - 1);

    tabWidget.addTab(tabWidget.createPage(), "added");
    QVERIFY(pointerScrollRightButton->isEnabled());
    while (pointerScrollRightButton->isEnabled())
        pointerScrollRightButton->click();
    QCOMPARE(pointerTabBar->tabText(pointerTabBar->getLastTabInView()), QString("added"));
    QCOMPARE(tabWidget.currentIndex(), 0);
    _verifyTabBarHoldsTheTabs(tabWidget);
}

void TestPasswordTabs::tabsRemovedBesideTheCurrentOneKeepTheViewCovered()
{
    const int tabsCount = 6000;
    PasswordTabWidget tabWidget;
    _showBareTabs(tabWidget, makeNumberedTabs(tabsCount));
    tabWidget.setCurrentIndex(3000);
    QCoreApplication::processEvents();
    PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
    const QToolButton *pointerScrollRightButton = pointerTabBar->findChild<QToolButton *>("ScrollRightButton");
    const int firstTabInView = tabWidget.getFirstShownTab() + pointerTabBar->getFirstTabInView();
    const int firstTabLeft = pointerTabBar->tabRect(pointerTabBar->getFirstTabInView()).left();

    // The tab right of the current one goes, again and again past the bar's own tabs
    // there: the view stays as it was, with tabs on its right.
    for (int removedTabsCount = 1; removedTabsCount <= 1000; removedTabsCount++)
    {
        tabWidget.removeTab(3001);
        const QString step = QString("%1 tabs removed").arg(removedTabsCount);
        QVERIFY2(pointerScrollRightButton->isEnabled(), qPrintable(step));
        QVERIFY2(pointerTabBar->tabRect(pointerTabBar->count() - 1).left() >= pointerTabBar->width(), qPrintable(step));
        QCOMPARE(tabWidget.getFirstShownTab() + pointerTabBar->getFirstTabInView(), firstTabInView);
        QCOMPARE(pointerTabBar->tabRect(pointerTabBar->getFirstTabInView()).left(), firstTabLeft);
    }
    QCOMPARE(tabWidget.tabText(3001), QString::number(4001));
    _verifyTabBarHoldsTheTabs(tabWidget);
}

void TestPasswordTabs::tabHeldWhileTheBarTakesOtherTabsIsLetGo()
{
    const int tabsCount = 6000;
    _open(makeNumberedTabs(tabsCount));
    PasswordTabBar *pointerTabBar = _pointerTabWidget->getTabBar();
    QSignalSpy tabMovedSpy(_pointerTabWidget, &PasswordTabWidget::tabMoved);

    // Ctrl+Shift+Tab while a tab is held goes round to the last tab, which the bar
    // holds in place of the first ones.
    const QRect tabRect = pointerTabBar->tabRect(0);
    QTest::mousePress(pointerTabBar, Qt::LeftButton, {}, tabRect.center());
    QTest::keyClick(pointerTabBar, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(_pointerTabWidget->currentIndex(), tabsCount - 1);
    QVERIFY(_pointerTabWidget->getFirstShownTab() > 0);
    for (int step = 1; step <= 10; step++)
        QTest::mouseMove(pointerTabBar, tabRect.center() + QPoint(20 * step, 0));
    QTest::mouseRelease(pointerTabBar, Qt::LeftButton, {}, tabRect.center() + QPoint(200, 0));
    QTest::qWait(300);

    // Nothing moves: the tab held is no longer in the bar.
    QCOMPARE(tabMovedSpy.size(), 0);
    for (int tabIndex = 0; tabIndex < tabsCount; tabIndex++)
        QCOMPARE(_pointerTabWidget->tabText(tabIndex), QString::number(tabIndex));
    QCOMPARE(_pointerTabWidget->currentIndex(), tabsCount - 1);
    _verifyTabBarHoldsTheTabs(*_pointerTabWidget);
}

void TestPasswordTabs::_verifyTabBarHoldsTheTabs(const PasswordTabWidget &tabWidget)
{
    const PasswordTabBar *pointerTabBar = tabWidget.getTabBar();
    const int firstShownTab = tabWidget.getFirstShownTab();
    QVERIFY(firstShownTab + pointerTabBar->count() <= tabWidget.count());
    for (int shownTabIndex = 0; shownTabIndex < pointerTabBar->count(); shownTabIndex++)
        QCOMPARE(pointerTabBar->tabText(shownTabIndex), tabWidget.tabText(firstShownTab + shownTabIndex));
    // Far from the view, the current tab may be outside the bar, which then shows no tab
    // as current.
    const bool isCurrentTabInBar = tabWidget.currentIndex() >= firstShownTab && tabWidget.currentIndex() < firstShownTab + pointerTabBar->count();
    QCOMPARE(pointerTabBar->isCurrentTabOutside(), !isCurrentTabInBar);
    if (isCurrentTabInBar)
        QCOMPARE(firstShownTab + pointerTabBar->currentIndex(), tabWidget.currentIndex());
    QCOMPARE(tabWidget.getPage(tabWidget.currentIndex())->isVisible(), true);
}

QTEST_MAIN(TestPasswordTabs)
#include "tst_PasswordTabs.moc"
