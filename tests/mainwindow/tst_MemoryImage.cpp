/*
 * Checks how the content editor window turns its tabs and password records into a device memory
 * image, and how it reads one back. In the layout these tests expect, each tab is its UTF-8 name
 * ended by 0x03, followed by records of five UTF-8 fields, each field ended by 0x00; one 0x04 end
 * marker closes the image. Building returns the bytes left free under PAYLOAD_CAPACITY, or -1 when
 * the content does not fit. Each test gets a fresh MainWindowFixture from init, fills tabs with
 * _setTabs, drives build, parse or widget refresh through FormContentEditorTestAccess, and reads
 * the outcome back with _readTabs.
 */
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>

#include "FormContentEditorTestAccess.h"
#include "ImageBytes.h"
#include "MainWindowFixture.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"
#include "ShownText.h"
#include "VaultContent.h"
#include "services/Cryptography.h"
#include "services/Device.h"

using Password = PasswordTable::Password;

namespace
{
    // Bytes the built image may take, end marker included: a 130948-byte content whose last byte
    // is 0x04 leaves exactly 0 free.
    const int PAYLOAD_CAPACITY = 130948;
    // Fill byte written over the whole image before each test, so any byte a build touches beyond
    // what it reports shows up as a difference.
    const unsigned char SENTINEL = 0xA5;

    // Every record in these tests has five fields, because _setTabs reads that many strings from
    // each record.
    QStringList emptyRecord()
    {
        return QStringList(5, QString());
    }

    QString repeated(const char *utf8Text, int count)
    {
        return QString::fromUtf8(utf8Text).repeated(count);
    }

    // Five fields holding the given number of UTF-8 bytes altogether, multibyte characters included.
    QStringList recordOfUtf8Size(int bytesCount)
    {
        // The first four fields take 40000 + 2×20000 + 3×10000 + 10000 = 120000 bytes, mixing
        // one-, two- and three-byte characters; the fifth takes the rest, so bytesCount must be at
        // least 120000. With 130940, the tab "T" adds 1 byte, 0x03 adds 1, five 0x00 add 5 and
        // 0x04 adds 1, for 130948, the capacity.
        QStringList record = {repeated("a", 40000), repeated("\xC3\xA9", 20000), repeated("\xE2\x82\xAC", 10000), repeated("u", 10000)};
        record.append(repeated("n", bytesCount - 120000));
        return record;
    }
}

// Each test slot runs between init and cleanup, so no tab, selection or image byte carries over
// from one case to the next.
class TestMemoryImage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildWritesLayoutAndCountsRoom_data();
    void buildWritesLayoutAndCountsRoom();
    void parseRebuildsTabs_data();
    void parseRebuildsTabs();
    void parseReadsNoFurtherThanItsWindow();
    void parseReplacesEveryTab();
    void parseTellsDamagedContent_data();
    void parseTellsDamagedContent();
    void roundTripKeepsEveryCharacter();
    void availableMemoryFollowsContent_data();
    void availableMemoryFollowsContent();
    void createdTabIsConnectedAndNamedInEveryMenu();

private:
    // Creates the given tabs in order, then puts their records straight into each table's password
    // list.
    void _setTabs(const QList<VaultTab> &tabs);
    // Gives the window's tabs as name and records, in tab order, so results can be compared with
    // the tabs a case expects.
    QList<VaultTab> _readTabs() const;

    MainWindowFixture *_pointerFixture = nullptr;
    PasswordTabWidget *_pointerTabWidget = nullptr;
    // Spans the whole device memory, not just the payload, so writes past PAYLOAD_CAPACITY can be
    // detected.
    unsigned char _image[Device::MEMORY_SIZE];
};

void TestMemoryImage::init()
{
    // A new window per test, so every case starts with no tabs and an empty navigation stack.
    _pointerFixture = new MainWindowFixture();
    _pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
    QVERIFY(_pointerTabWidget != nullptr);
    // Refilled before every case, because the round trip test overwrites the image with random
    // bytes.
    std::memset(_image, SENTINEL, sizeof(_image));
}

void TestMemoryImage::cleanup()
{
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

void TestMemoryImage::_setTabs(const QList<VaultTab> &tabs)
{
    for (const VaultTab &tab : tabs)
    {
        // Tabs go through the window's own tab creation, so names are stored as given and their
        // tables are connected to the window's menus.
        PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, tab.name);
        for (const QStringList &record : tab.records)
        {
            // Records are appended to the password list without making table rows; building reads
            // the list, not the rows.
            Password password;
            // Assumes each record holds at least FIELD_IDS_COUNT strings; record.at would fail on
            // a shorter list.
            for (int fieldIndex = 0; fieldIndex < Password::FIELD_IDS_COUNT; fieldIndex++)
                password.fields[fieldIndex] = record.at(fieldIndex);
            pointerTable->passwords.append(password);
        }
    }
}

QList<VaultTab> TestMemoryImage::_readTabs() const
{
    QList<VaultTab> tabs;
    for (int tabIndex = 0; tabIndex < _pointerTabWidget->count(); tabIndex++)
    {
        VaultTab tab;
        // The name is read through the window rather than the tab bar text, so '&' comes back
        // exactly as it was stored.
        tab.name = FormContentEditorTestAccess::tabName(*_pointerFixture->pointerWindow, tabIndex);
        for (const Password &password : _pointerTabWidget->getPage(tabIndex)->getPasswords())
            tab.records.append(QStringList(std::begin(password.fields), std::end(password.fields)));
        tabs.append(tab);
    }
    return tabs;
}

void TestMemoryImage::buildWritesLayoutAndCountsRoom_data()
{
    QTest::addColumn<QList<VaultTab>>("tabs");
    QTest::addColumn<int>("expectedFreeBytesCount");
    // The image's exact leading bytes, or empty when only the result is checked.
    QTest::addColumn<QByteArray>("expectedContent");

    // Only the end marker is written: 130948 − 1 = 130947 bytes stay free.
    QTest::newRow("no tabs") << QList<VaultTab>() << 130947 << bytes("\x04", 1);
    // "Tab" (3 bytes), 0x03, five empty fields each ended by 0x00, then 0x04: 10 bytes, leaving
    // 130948 − 10 = 130938.
    QTest::newRow("one empty record") << QList<VaultTab>{{"Tab", {emptyRecord()}}} << 130938 << bytes("\x54\x61\x62\x03\x00\x00\x00\x00\x00\x04", 10);
    // A tab without records still writes its name and 0x03: 5 + 1 + 1 = 7 bytes.
    QTest::newRow("empty tab") << QList<VaultTab>{{"Empty", {}}} << PAYLOAD_CAPACITY - 7 << bytes("Empty\x03\x04", 7);
    QTest::newRow("'&' written as typed") << QList<VaultTab>{{"A&&B & co", {}}} << PAYLOAD_CAPACITY - 11 << bytes("A&&B & co\x03\x04", 11);
    // Names need not be unique; both tabs are written in order, the second one with its record.
    QTest::newRow("two tabs of one name") << QList<VaultTab>{{"Same", {}}, {"Same", {{"n", "l", "p", "u", "x"}}}} << PAYLOAD_CAPACITY - 21
                                          << bytes("Same\x03Same\x03n\x00l\x00p\x00u\x00x\x00\x04", 21);
    // Text stops at the first U+0000, so "T\0ab" is written as "T" and "a\0b" as "a".
    QTest::newRow("text cut at U+0000") << QList<VaultTab>{{QString::fromUtf8("T\0ab", 4), {{QString::fromUtf8("a\0b", 3), "", "", "", ""}}}}
                                        << PAYLOAD_CAPACITY - 9
                                        << bytes("T\x03"
                                                 "a\x00\x00\x00\x00\x00\x04",
                                                 9);
    // U+0003 and U+0004 are dropped from names and fields rather than written, since they would
    // read as separators.
    QTest::newRow("U+0003 and U+0004 left out") << QList<VaultTab>{{"A\x03"
                                                                    "B",
                                                                    {{"x\x04y", "\x03", "", "", "z\x04"}}}}
                                                << PAYLOAD_CAPACITY - 12 << bytes("AB\x03xy\x00\x00\x00\x00z\x00\x04", 12);
    // Room is counted in UTF-8 bytes, not characters: "été" takes 5 bytes and the key emoji 4, so
    // 5 + 1 + 4 + 5 + 1 = 16.
    QTest::newRow("multibyte counted in bytes") << QList<VaultTab>{{QString::fromUtf8("\xC3\xA9t\xC3\xA9"),
                                                                    {{QString::fromUtf8("\xF0\x9F\x94\x91"), "", "", "", ""}}}}
                                                << PAYLOAD_CAPACITY - 16 << bytes("\xC3\xA9t\xC3\xA9\x03\xF0\x9F\x94\x91\x00\x00\x00\x00\x00\x04", 16);
    QTest::newRow("exact fit") << QList<VaultTab>{{"T", {recordOfUtf8Size(130940)}}} << 0 << QByteArray();
    // One byte more than the exact fit: -1 reports a failure rather than a negative room.
    QTest::newRow("one byte too many") << QList<VaultTab>{{"T", {recordOfUtf8Size(130941)}}} << -1 << QByteArray();
    // A 130948-byte name fills the capacity before its 0x03 is written.
    QTest::newRow("tab name alone too long") << QList<VaultTab>{{QString(PAYLOAD_CAPACITY, 'x'), {}}} << -1 << QByteArray();
    // 130947 bytes of name plus 0x03 fill the capacity exactly, which leaves no byte for 0x04.
    QTest::newRow("end marker does not fit") << QList<VaultTab>{{QString(PAYLOAD_CAPACITY - 1, 'x'), {}}} << -1 << QByteArray();
    // The first tab alone exceeds the capacity, so the tab after it must not change the result.
    QTest::newRow("far beyond the memory") << QList<VaultTab>{{"T", {{QString(200000, 'x'), "", "", "", ""}}}, {"U", {emptyRecord()}}} << -1 << QByteArray();
}

void TestMemoryImage::buildWritesLayoutAndCountsRoom()
{
    QFETCH(QList<VaultTab>, tabs);
    QFETCH(int, expectedFreeBytesCount);
    QFETCH(QByteArray, expectedContent);

    _setTabs(tabs);
    // The build fills _image and returns the free byte count that the case expects.
    QCOMPARE(FormContentEditorTestAccess::buildMemoryImage(*_pointerFixture->pointerWindow, _image), expectedFreeBytesCount);

    const QByteArray image(reinterpret_cast<const char *>(_image), sizeof(_image));
    // An empty expected content means only the return value and the untouched bytes are checked.
    if (!expectedContent.isEmpty())
        QCOMPARE(image.left(expectedContent.size()).toHex(' '), expectedContent.toHex(' '));

    // Whatever the content, nothing is written past the payload capacity, and on success
    // nothing past the end marker.
    const int writtenBytesCount = expectedFreeBytesCount < 0 ? PAYLOAD_CAPACITY : PAYLOAD_CAPACITY - expectedFreeBytesCount;
    QCOMPARE(image.mid(writtenBytesCount), QByteArray(Device::MEMORY_SIZE - writtenBytesCount, static_cast<char>(SENTINEL)));
    // On an exact fit, the last byte inside the capacity must be the end marker.
    if (expectedFreeBytesCount == 0)
        QCOMPARE(static_cast<int>(_image[PAYLOAD_CAPACITY - 1]), 0x04);
}

void TestMemoryImage::parseRebuildsTabs_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QList<VaultTab>>("expectedTabs");

    // Reading the 10-byte layout from the build test above gives back the same tab.
    QTest::newRow("one empty record") << paddedMemory(bytes("Tab\x03\x00\x00\x00\x00\x00\x04", 10), 0) << QList<VaultTab>{{"Tab", {emptyRecord()}}};
    // Five 0x00 before any tab name close a record that has no tab; as the expected result shows,
    // reading ends there, so the later "Tab" is not built either.
    QTest::newRow("record before any tab name ends at fifth byte") << paddedMemory(bytes("\x00\x00\x00\x00\x00Tab\x03\x04", 9), 0) << QList<VaultTab>();
    QTest::newRow("tab without records") << paddedMemory(bytes("Empty\x03"
                                                               "Full\x03"
                                                               "a\x00"
                                                               "b\x00"
                                                               "c\x00"
                                                               "d\x00"
                                                               "e\x00\x04",
                                                               22),
                                                         0)
                                         << QList<VaultTab>{{"Empty", {}}, {"Full", {{"a", "b", "c", "d", "e"}}}};
    // Names are read as stored; '&' is not treated as a shortcut marker.
    QTest::newRow("'&' read as stored") << paddedMemory(bytes("A&&B & co\x03\x04", 11), 0) << QList<VaultTab>{{"A&&B & co", {}}};
    QTest::newRow("two tabs of one name") << paddedMemory(bytes("A\x03"
                                                                "A\x03\x04",
                                                                5),
                                                          0)
                                          << QList<VaultTab>{{"A", {}}, {"A", {}}};
    // Nothing after the first 0x04 is read, so the "Tab" behind it yields no tab.
    QTest::newRow("first byte is the end marker") << paddedMemory(bytes("\x04"
                                                                        "Tab\x03",
                                                                        5),
                                                                  0)
                                                  << QList<VaultTab>();
    // The second argument of paddedMemory is the byte that fills the rest of the memory; here
    // every byte is 0x04.
    QTest::newRow("all end markers") << paddedMemory(QByteArray(), '\x04') << QList<VaultTab>();
    // Two fields before the end marker are not a record: the tab is kept and the partial record is
    // dropped.
    QTest::newRow("unfinished record dropped") << paddedMemory(bytes("T\x03"
                                                                     "a\x00"
                                                                     "b\x00\x04",
                                                                     7),
                                                               0)
                                               << QList<VaultTab>{{"T", {}}};
    // The field count carries across a tab name: "a" and "b" begun under A become the first two
    // fields of a record that ends under B.
    QTest::newRow("record begun before a tab name goes on in it") << paddedMemory(bytes("A\x03"
                                                                                        "a\x00"
                                                                                        "b\x00"
                                                                                        "B\x03"
                                                                                        "c\x00"
                                                                                        "d\x00"
                                                                                        "e\x00\x04",
                                                                                        15),
                                                                                  0)
                                                                  << QList<VaultTab>{{"A", {}}, {"B", {{"a", "b", "c", "d", "e"}}}};
    // A leading byte-order mark is part of the text, in the name and in a field alike.
    QTest::newRow("leading U+FEFF kept") << paddedMemory(bytes("\xEF\xBB\xBFT\x03\xEF\xBB\xBF\x00\x00\x00\x00\x00\x04", 15), 0)
                                         << QList<VaultTab>{{QChar(0xFEFF) + QString("T"), {{QString(QChar(0xFEFF)), "", "", "", ""}}}};
    // The lone 0xFF and the 0xC3 cut off by 0x00 each become one U+FFFD.
    QTest::newRow("invalid UTF-8 becomes replacement character")
        << paddedMemory(bytes("T\x03"
                              "\xFF\x00"
                              "\xC3\x00\x00\x00\x00\x04",
                              10),
                        0)
        << QList<VaultTab>{{"T", {{QString(QChar::ReplacementCharacter), QString(QChar::ReplacementCharacter), "", "", ""}}}};
}

void TestMemoryImage::parseRebuildsTabs()
{
    QFETCH(QByteArray, image);
    QFETCH(QList<VaultTab>, expectedTabs);

    // The parser gets a bare pointer, so the buffer must span the whole device memory, as
    // paddedMemory provides.
    FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData()));
    QCOMPARE(_readTabs(), expectedTabs);
}

void TestMemoryImage::parseReadsNoFurtherThanItsWindow()
{
    // No end marker: "T", 0x03, then records of five fields "xx" each, to the very last byte.
    // The 131068-byte window holds 8737 whole records and the start of another, which the
    // last four bytes of the memory would complete.
    QByteArray image = bytes("T\x03", 2);
    // Appending whole three-byte fields overshoots the memory size; the truncate then cuts the
    // last field.
    while (image.size() < Device::MEMORY_SIZE)
        image.append(bytes("xx\x00", 3));
    image.truncate(Device::MEMORY_SIZE);
    // Checks that the image ends in the pattern the comment above relies on, so that the record
    // counts below hold.
    QCOMPARE(image.right(4), bytes("\x00xx\x00", 4));

    FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData()));
    const QList<VaultTab> tabs = _readTabs();
    QCOMPARE(tabs.size(), 1);
    // Fields wholly inside the window come to 43688, which make 8737 records with 3 fields left
    // over; those 3 fields form no record because the field after them ends past the window.
    QCOMPARE(tabs.at(0).records.size(), 8737);
    QCOMPARE(tabs.at(0).records.last(), QStringList(5, "xx"));
}

void TestMemoryImage::parseReplacesEveryTab()
{
    // Current index 1 makes sure every tab is replaced, not just the one on screen.
    _setTabs({{"Old 1", {emptyRecord()}}, {"Old 2", {}}, {"Old 3", {}}});
    _pointerTabWidget->setCurrentIndex(1);

    const QByteArray image = paddedMemory(bytes("New\x03\x04", 5), 0);
    FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData()));
    QCOMPARE(_readTabs(), (QList<VaultTab>{{"New", {}}}));

    // The temporary from paddedMemory lives until the end of the full statement, so its data stays
    // valid during the call.
    FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow,
                                                  reinterpret_cast<const unsigned char *>(paddedMemory(bytes("\x04", 1), 0).constData()));
    // An image holding only the end marker leaves no tabs at all.
    QCOMPARE(_pointerTabWidget->count(), 0);
}

void TestMemoryImage::roundTripKeepsEveryCharacter()
{
    // Covers several scripts, characters that matter in markup and URLs, line breaks and tabs, an
    // empty tab name, an empty tab and two tabs sharing a name.
    const QList<VaultTab> tabs = {
        {QString::fromUtf8("Soci\xC3\xA9t\xC3\xA9 & <co>"),
         {{QString::fromUtf8("\xE9\x8A\x80\xE8\xA1\x8C"), "jane@example.com", QString::fromUtf8("p\xC3\xA4ss\xF0\x9F\x94\x91\xE2\x82\xAC"),
           "https://bank.example.com/?a=1&b=2", QString::fromUtf8("line 1\nline 2\r\n\ttabbed \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A")},
          emptyRecord()}},
        {"", {{"no tab name", "", "", "", ""}}},
        {"Empty", {}},
        {"Empty", {{"", "", "", "", QString::fromUtf8("\xF0\x9F\x98\x80")}}},
    };
    _setTabs(tabs);

    // Random bytes behind the image, as a save leaves them.
    for (unsigned char &byte : _image)
        byte = static_cast<unsigned char>(QRandomGenerator::global()->generate());
    // A result above 0 means the content fitted with room to spare.
    QVERIFY(FormContentEditorTestAccess::buildMemoryImage(*_pointerFixture->pointerWindow, _image) > 0);

    // Through the same encryption a save and an opening apply, parsed on screen.
    QCOMPARE(Cryptography::encrypt("master password", 1, _image), 0);
    QCOMPARE(Cryptography::decrypt("master password", 1, _image), 0);
    // The content editor is shown and the window activated before parsing, so the first tab's page
    // is on screen while its records arrive.
    _pointerFixture->pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QVERIFY(_pointerFixture->showAndActivate());
    FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, _image);
    QCOMPARE(_readTabs(), tabs);

    // The parser adds the records of the tab on screen, whose table is built as the tab
    // comes, without making rows: its caller refreshes them. A table built later makes its own.
    PasswordTablePage *pointerPage = _pointerTabWidget->getPage(0);
    // The page on screen has built its table during the parse.
    PasswordTable *pointerTable = pointerPage->getBuiltTable();
    QVERIFY(pointerTable != nullptr);
    QCOMPARE(pointerTable->passwords.size(), 2);
    // The passwords are in the table, but it has no rows until the page is refreshed.
    QCOMPARE(pointerTable->rowCount(), 0);
    pointerPage->refreshRows();
    QCOMPARE(pointerTable->rowCount(), 2);
    QCOMPARE(pointerTable->item(0, Password::FIELD_ID_NOTE)->text(), tabs.at(0).records.at(0).at(Password::FIELD_ID_NOTE));
    // Tab 1 was never shown, so its page has no built table yet; getTable builds one, and that
    // table fills its own rows.
    QVERIFY(_pointerTabWidget->getPage(1)->getBuiltTable() == nullptr);
    QCOMPARE(_pointerTabWidget->getTable(1)->rowCount(), 1);
}

void TestMemoryImage::availableMemoryFollowsContent_data()
{
    QTest::addColumn<QList<VaultTab>>("tabs");
    QTest::addColumn<QString>("expectedText");

    // Without tabs, 130947 bytes stay free, all the room besides the end marker, and the label
    // shows 100%.
    QTest::newRow("no tabs") << QList<VaultTab>() << "Available memory: 100%";
    // "T", 0x03 and 0x04 use 3 bytes; the 130945 free bytes are shown as 99%.
    QTest::newRow("one empty tab") << QList<VaultTab>{{"T", {}}} << "Available memory: 99%";
    // 1 + 1 + 65466 + 5 + 1 = 65474 bytes are used, and the same 65474 bytes stay free.
    QTest::newRow("about half") << QList<VaultTab>{{"T", {{QString(65466, 'x'), "", "", "", ""}}}} << "Available memory: 50%";
    QTest::newRow("exactly full") << QList<VaultTab>{{"T", {recordOfUtf8Size(130940)}}} << "Available memory: 0%";
    // A build result of -1 shows as 0%, not as a negative share.
    QTest::newRow("over capacity") << QList<VaultTab>{{"T", {recordOfUtf8Size(130941)}}} << "Available memory: 0%";
}

void TestMemoryImage::availableMemoryFollowsContent()
{
    QFETCH(QList<VaultTab>, tabs);
    QFETCH(QString, expectedText);

    _setTabs(tabs);
    // The label is refreshed by updateWidgetsState from the current tabs, not when tabs are set.
    FormContentEditorTestAccess::updateWidgetsState(*_pointerFixture->pointerWindow);
    QCOMPARE(_pointerFixture->find<QLabel>("labelUsedMemoryBytes")->text(), expectedText);
}

void TestMemoryImage::createdTabIsConnectedAndNamedInEveryMenu()
{
    _setTabs({{"First", {{"a", "", "", "", ""}, {"b", "", "", "", ""}}}});
    PasswordTable *pointerFirst = _pointerTabWidget->getTable(0);
    // Rows are made by hand, because _setTabs fills only the password list and a cell can be
    // selected only in a row.
    pointerFirst->refreshRows();
    FormContentEditorTestAccess::updateWidgetsState(*_pointerFixture->pointerWindow);
    // With no selected row there is no record to edit.
    QVERIFY(!_pointerFixture->find<QPushButton>("pushButtonEditPassword")->isEnabled());

    // A selection in the table updates the window's controls through the tab's connection.
    pointerFirst->setCurrentCell(1, 0);
    QVERIFY(_pointerFixture->find<QPushButton>("pushButtonEditPassword")->isEnabled());
    QVERIFY(_pointerFixture->find<QPushButton>("pushButtonRemovePassword")->isEnabled());
    pointerFirst->clearSelection();
    QVERIFY(!_pointerFixture->find<QPushButton>("pushButtonEditPassword")->isEnabled());

    // A new tab is appended, not made current, and every table's menus name it; the
    // move menus leave out the current tab, the one whose table the user sees.
    PasswordTable *pointerSecond = FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, "Second");
    QCOMPARE(_pointerTabWidget->count(), 2);
    QCOMPARE(_pointerTabWidget->currentIndex(), 0);
    for (PasswordTable *pointerTable : {pointerFirst, pointerSecond})
    {
        // Action 2 opens the duplicate menu, which lists both tabs, the current one included.
        QCOMPARE(shownMenuActions(pointerTable->actions().at(2)->menu()).size(), 2);
        // Action 3 opens the move menu, which lists every tab except the current one, so even from
        // the Second table it shows only "Second".
        const QList<QAction *> moveEntries = shownMenuActions(pointerTable->actions().at(3)->menu());
        QCOMPARE(moveEntries.size(), 1);
        QCOMPARE(moveEntries.at(0)->text(), QString("Second"));
    }

    // The table's copy, duplicate and Edit entries reach the window.
    QPushButton *pointerClearButton = _pointerFixture->find<QPushButton>("pushButtonClearClipboard");
    QVERIFY(!pointerClearButton->isEnabled());
    pointerFirst->setCurrentCell(0, 0);
    // Action 0 copies from the selected row; the clear clipboard button becoming enabled shows
    // that the window received the copy.
    pointerFirst->actions().at(0)->trigger();
    QVERIFY(pointerClearButton->isEnabled());

    QVERIFY(!_pointerFixture->pointerWindow->windowTitle().contains("unsaved"));
    // The duplicate menu's second entry copies the selected record into "Second", which marks the
    // data as unsaved in the title.
    shownMenuActions(pointerFirst->actions().at(2)->menu()).at(1)->trigger();
    QCOMPARE(pointerSecond->passwords.size(), 1);
    QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), QString("Pelmora [unsaved data]"));

    // Action 1 is Edit, which takes the window to the record information view.
    pointerFirst->actions().at(1)->trigger();
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
}

void TestMemoryImage::parseTellsDamagedContent_data()
{
    // Damaged: anything that building never writes.
    QTest::addColumn<QByteArray>("image");
    // True when the parser reports the image as one a build could have written.
    QTest::addColumn<bool>("isWellFormed");

    const QByteArray record = bytes("a\x00"
                                    "b\x00"
                                    "c\x00"
                                    "d\x00"
                                    "e\x00",
                                    10);
    // Only the end marker: no tabs, and the image is well formed.
    QTest::newRow("no tab") << paddedMemory(bytes("\x04", 1), 0) << true;
    QTest::newRow("tabs and records") << paddedMemory(bytes("T\x03", 2) + record + record + bytes("U\x03\x04", 3), 0) << true;
    // Byte-order marks and the noncharacter U+FFFF are valid UTF-8, so they are accepted as text.
    QTest::newRow("byte-order marks and noncharacter") << paddedMemory(bytes("\xEF\xBB\xBFT\xEF\xBB\xBF\xEF\xBF\xBF\x03\x04", 12), 0) << true;
    // 6 + 130940 + 2 = 130948 bytes, which ends the content exactly at the capacity.
    QTest::newRow("content filling the capacity") << paddedMemory(bytes("T\x03\x00\x00\x00\x00", 6) + QByteArray(130940, 'n') + bytes("\x00\x04", 2), 0)
                                                  << true;
    // One more byte puts the end marker past the capacity, which a build would refuse to write.
    QTest::newRow("end marker past the capacity") << paddedMemory(bytes("T\x03\x00\x00\x00\x00", 6) + QByteArray(130941, 'n') + bytes("\x00\x04", 2), 0)
                                                  << false;
    // Filling the rest of the memory with 'x' leaves no 0x04 anywhere in the image.
    QTest::newRow("no end marker") << paddedMemory(bytes("T\x03", 2) + record, 'x') << false;
    QTest::newRow("record before any tab") << paddedMemory(record + bytes("T\x03\x04", 3), 0) << false;
    QTest::newRow("record cut short") << paddedMemory(bytes("T\x03"
                                                            "a\x00"
                                                            "b\x00\x04",
                                                            7),
                                                      0)
                                      << false;
    QTest::newRow("field cut short") << paddedMemory(bytes("T\x03"
                                                           "a\x04",
                                                           4),
                                                     0)
                                     << false;
    // Fields "a" and "b" sit on both sides of a tab name; parseRebuildsTabs shows how such a
    // record is still read.
    QTest::newRow("record begun before a tab name") << paddedMemory(bytes("A\x03"
                                                                          "a\x00"
                                                                          "B\x03"
                                                                          "b\x00"
                                                                          "c\x00"
                                                                          "d\x00"
                                                                          "e\x00\x04",
                                                                          15),
                                                                    0)
                                                    << false;
    QTest::newRow("invalid UTF-8 in a tab name") << paddedMemory(bytes("\xFFT\x03\x04", 4), 0) << false;
    // C0 AF is an overlong encoding, which UTF-8 forbids.
    QTest::newRow("overlong UTF-8 in a field") << paddedMemory(bytes("T\x03\xC0\xAF\x00\x00\x00\x00\x00\x04", 10), 0) << false;
    // ED A0 80 encodes a UTF-16 surrogate, which is invalid in UTF-8.
    QTest::newRow("UTF-8 of a surrogate") << paddedMemory(bytes("T\x03\xED\xA0\x80\x00\x00\x00\x00\x00\x04", 11), 0) << false;
}

void TestMemoryImage::parseTellsDamagedContent()
{
    QFETCH(QByteArray, image);
    QFETCH(bool, isWellFormed);

    // The bool result is the parser's own report of whether the image is well formed.
    QCOMPARE(FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, reinterpret_cast<const unsigned char *>(image.constData())),
             isWellFormed);
    if (!isWellFormed)
        return;
    // What a well-formed image gave is written and read again as it is.
    const QList<VaultTab> tabs = _readTabs();
    // Building from the tabs just read must succeed and must give an image that parses as well
    // formed to the same tabs.
    QVERIFY(FormContentEditorTestAccess::buildMemoryImage(*_pointerFixture->pointerWindow, _image) >= 0);
    QVERIFY(FormContentEditorTestAccess::parseMemoryImage(*_pointerFixture->pointerWindow, _image));
    QCOMPARE(_readTabs(), tabs);
}

QTEST_MAIN(TestMemoryImage)
#include "tst_MemoryImage.moc"
