// Everything the mouse reaches in the real window, the keyboard reaches too: the menus
// by their mnemonics and F10, their entries by mnemonic, and the link labels by Tab and
// Return; and no menu opens where the menu bar is hidden, under the lock least of all.
// Tab leaves the password table and the record editor's note as it leaves any control;
// Escape answers a page as its Cancel, and Return presses the focused button.
//
// Keys go to the widget that has the focus in the active window, as the window system
// delivers them: QTest then offers them to the shortcut map first, which is where the
// menu bar's Alt mnemonics and F10 are found (also on the offscreen platform).

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include "HelpBrowserProcess.h"
#include "KeyboardInput.h"
#include "ModalAnswerer.h"
#include "PasswordTabWidget.h"
#include "VaultContent.h"
#include "VaultRoadTest.h"

namespace
{
    const QString PASSWORD = QStringLiteral("correct horse 42");

    QWidget *focusedWidget()
    {
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
    }

    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focusedWidget(), key, modifiers);
    }

    // Shift+Tab as the window system sends it.
    void pressShiftTab()
    {
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    }

    void closePopups()
    {
        while (QApplication::activePopupWidget() != nullptr)
            QApplication::activePopupWidget()->close();
    }

    // The letter that the text's single '&' underlines, lower case; empty when none.
    QString mnemonicOf(const QString &text)
    {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("(?<!&)&([^&])")).match(text);
        return match.hasMatch() ? match.captured(1).toLower() : QString();
    }
}

class TestKeyboardReach : public VaultRoadTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        closePopups();
        _endSession();
    }

    void menusOpenFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menuName");

        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << "menuFile";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << "menuDevice";
        QTest::newRow("Alt+H") << int(Qt::Key_H) << int(Qt::AltModifier) << "menuHelp";
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "menuFile";
    }

    // On the start menu and on the password tabs, the two pages that show the menu bar.
    void menusOpenFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menuName);
        _createVault();
        _startWindow();
        QMenu *pointerMenu = _pointerFixture->find<QMenu>(menuName);

        pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(QApplication::activePopupWidget(), pointerMenu);
        closePopups();

        QVERIFY(_tabTo(_pointerFixture->find<QLabel>("labelDeviceInitialization")));
        pressKey(Qt::Key_Return);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(QApplication::activePopupWidget(), pointerMenu);
    }

    // Alt+F, then S: the settings, without the mouse.
    void menuEntriesFollowTheirMnemonics()
    {
        _createVault();
        _startWindow();
        pressKey(Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), _pointerFixture->find<QMenu>("menuFile"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
        QTRY_COMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_SETTINGS);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // F10 highlights the first entry, so that Return takes it: the open road.
    void f10ThenReturnTakesTheFirstEntry()
    {
        _createVault();
        _startWindow();
        pressKey(Qt::Key_F10);
        QMenu *pointerMenu = _pointerFixture->find<QMenu>("menuFile");
        QTRY_COMPARE(QApplication::activePopupWidget(), pointerMenu);
        QCOMPARE(pointerMenu->activeAction(), _pointerFixture->find<QAction>("actionOpenDevice"));
        QSignalSpy triggered(_pointerFixture->find<QAction>("actionOpenDevice"), &QAction::triggered);
        QTest::keyClick(pointerMenu, Qt::Key_Return);
        QTRY_COMPARE(triggered.count(), 1);
        // No vault is plugged in: the selection view waits for one.
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_SELECTION));
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonCancel"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_START_MENU));
    }

    void mnemonicsAreDistinctInEachMenu_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("French") << "fr";
    }

    // Every title and entry has one, and no two of a menu (or of the bar) share theirs.
    void mnemonicsAreDistinctInEachMenu()
    {
        QFETCH(QString, language);
        QTranslator translator;
        if (language != "en")
        {
            QVERIFY(translator.load(":/Translations/" + language + ".qm"));
            QCoreApplication::installTranslator(&translator);
        }
        _createVault();
        _startWindow();
        QList<QList<QAction *>> menus{_pointerFixture->find<QMenuBar>("menubar")->actions()};
        for (const char *name : {"menuFile", "menuDevice", "menuHelp"})
            menus.append(_pointerFixture->find<QMenu>(name)->actions());
        for (const QList<QAction *> &actions : menus)
        {
            QStringList mnemonics;
            for (const QAction *pointerAction : actions)
            {
                if (pointerAction->isSeparator())
                    continue;
                const QString mnemonic = mnemonicOf(pointerAction->text());
                QVERIFY2(!mnemonic.isEmpty(), qPrintable(pointerAction->text()));
                QVERIFY2(!mnemonics.contains(mnemonic), qPrintable(pointerAction->text()));
                mnemonics.append(mnemonic);
            }
        }
        QCoreApplication::removeTranslator(&translator);
    }

    void noMenuOpensWhereTheMenuBarIsHidden_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");

        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier);
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
    }

    // A subview (the settings) and the lock screen over an opened vault. Keys are handled
    // as they are sent, so a menu would be open when the key event returns.
    void noMenuOpensWhereTheMenuBarIsHidden()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        _createVault();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        QVERIFY(_pointerVault->start());
        _startWindow();

        _pointerFixture->find<QAction>("actionSettings")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_SETTINGS);
        pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(QApplication::activePopupWidget() == nullptr);
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_SETTINGS, "pushButtonCancel"), Qt::LeftButton);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);

        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
        pressKey(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
        pressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // Tab reaches the initialization link of the start menu; Return follows it.
    void initializationLinkFollowsByTabAndReturn()
    {
        _createVault();
        _startWindow();
        QLabel *pointerLink = _pointerFixture->find<QLabel>("labelDeviceInitialization");
        QVERIFY(_tabTo(pointerLink));
        pressKey(Qt::Key_Return);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QVERIFY(_pointerFixture->find<QAction>("actionImportCSV")->isEnabled());
    }

    void helpLinksFollowByTabAndReturn_data()
    {
        QTest::addColumn<int>("viewId");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("document");

        QTest::newRow("start menu") << int(FormContentEditor::VIEW_ID_START_MENU) << "labelGettingStarted"
                                    << "getting_started_description.html";
        QTest::newRow("record editor") << int(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION) << "labelHelp"
                                       << "advanced_password_generation.html";
        QTest::newRow("master password") << int(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD) << "labelHelp"
                                         << "master_password_selection_guide.html";
        QTest::newRow("CSV import") << int(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE) << "labelHelp"
                                    << "import_csv_file.html";
    }

    void helpLinksFollowByTabAndReturn()
    {
        QFETCH(int, viewId);
        QFETCH(QString, labelName);
        QFETCH(QString, document);
        _createVault();
        _startWindow();
        if (viewId != FormContentEditor::VIEW_ID_START_MENU)
            _pointerFixture->pointerWindow->showView(FormContentEditor::ViewId(viewId));
        QLabel *pointerLink = _pointerRoad->find<QLabel>(FormContentEditor::ViewId(viewId), labelName);
        QVERIFY(_tabTo(pointerLink));

        pressKey(Qt::Key_Return);
        pid_t processId = 0;
        QTRY_VERIFY(!helpBrowserCommandLine(processId).isEmpty());
        QCOMPARE(helpBrowserCommandLine(processId), (QStringList{"/en", "index.html", document}));
        QVERIFY(closeHelpBrowser(processId));
    }

    // From a cell, Tab goes on to the search field and Shift+Tab back to the tab bar and
    // the buttons above; the table comes between the tab bar and the search field.
    void tabAndShiftTabLeaveThePasswordTable()
    {
        QVERIFY(_openSampleVault());
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        QLineEdit *pointerSearchField = _pointerFixture->find<QLineEdit>("lineEditSearch");
        PasswordTable *pointerTable = _clickCell(0, PasswordTable::Password::FIELD_ID_LOGIN);
        QVERIFY(pointerTable->hasFocus());

        // Within the rest of the row and one press more, whatever the cells do with Tab.
        for (int pressesCount = 0; pressesCount <= pointerTable->columnCount() && !pointerSearchField->hasFocus(); pressesCount++)
            pressKey(Qt::Key_Tab);
        QVERIFY(pointerSearchField->hasFocus());
        pressShiftTab();
        QVERIFY(pointerTable->hasFocus());
        QCOMPARE(pointerTable->currentRow(), 0);
        QCOMPARE(pointerTable->currentColumn(), int(PasswordTable::Password::FIELD_ID_LOGIN));

        pressShiftTab();
        QVERIFY(pointerTabWidget->hasFocus());
        // The clipboard's Clear is disabled until something is copied.
        pressShiftTab();
        QVERIFY(_pointerFixture->find<QPushButton>("pushButtonRemovePassword")->hasFocus());
        pressKey(Qt::Key_Tab);
        QVERIFY(pointerTabWidget->hasFocus());
        pressKey(Qt::Key_Tab);
        QVERIFY(pointerTable->hasFocus());
    }

    // The arrows move between cells and Ctrl+C copies the current one; Ctrl+Tab and
    // Ctrl+Shift+Tab go to the next and previous tab, the focus in its table.
    void cellKeysStayInThePasswordTable()
    {
        QVERIFY(_openSampleVault());
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        PasswordTable *pointerTable = _clickCell(0, PasswordTable::Password::FIELD_ID_LOGIN);
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Left);
        QCOMPARE(pointerTable->currentRow(), 1);
        QCOMPARE(pointerTable->currentColumn(), int(PasswordTable::Password::FIELD_ID_LOGIN));
        pressKey(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a.lovelace"));

        pressKey(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pointerTabWidget->currentIndex(), 1);
        QVERIFY(pointerTabWidget->getCurrentTable()->hasFocus());
        pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pointerTabWidget->currentIndex(), 0);
        QVERIFY(pointerTable->hasFocus());
        QCOMPARE(pointerTable->currentRow(), 1);
    }

    // Tab and Shift+Tab in the note move along the editor's tab order and type nothing.
    void tabInTheNoteMovesTheFocus()
    {
        QVERIFY(_openSampleVault());
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonNewPassword"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION));
        QLineEdit *pointerWebSiteField = _inEditor<QLineEdit>("lineEditWebSite");
        QTextEdit *pointerNote = _inEditor<QTextEdit>("textEditNote");
        QPushButton *pointerSave = _inEditor<QPushButton>("pushButtonSave");
        QTest::keyClicks(focusedWidget(), "Forum");
        QTest::mouseClick(pointerWebSiteField, Qt::LeftButton);
        QVERIFY(pointerWebSiteField->hasFocus());

        pressKey(Qt::Key_Tab);
        QVERIFY(pointerNote->hasFocus());
        pressKey(Qt::Key_Tab);
        QVERIFY(pointerSave->hasFocus());
        pressShiftTab();
        QVERIFY(pointerNote->hasFocus());
        pressShiftTab();
        QVERIFY(pointerWebSiteField->hasFocus());
        QCOMPARE(pointerNote->toPlainText(), QString());

        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Space);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        const QList<VaultTab> shownTabs = _pointerRoad->shownTabs();
        QVERIFY(shownTabs.at(0).records.contains(QStringList{"Forum", "", "", "", ""}));
    }

    void escapeAnswersAsCancel_data()
    {
        QTest::addColumn<QString>("page");

        QTest::newRow("no-match box, its OK") << "no-match box";
        QTest::newRow("removal question, its No") << "removal question";
        QTest::newRow("new-tab input, its Cancel") << "new-tab input";
        QTest::newRow("record editor, its Cancel") << "record editor";
        QTest::newRow("settings, their Cancel") << "settings";
    }

    // Escape closes the page as its Cancel (or the box's only button, or its No) does,
    // from where the page put the focus, and nothing changes.
    void escapeAnswersAsCancel()
    {
        QFETCH(QString, page);
        QVERIFY(_openSampleVault());
        const QList<VaultTab> shownTabs = _pointerRoad->shownTabs();
        const QString windowTitle = _pointerFixture->pointerWindow->windowTitle();
        QVERIFY(_openPage(page));

        pressKey(Qt::Key_Escape);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), shownTabs);
        QCOMPARE(_pointerFixture->pointerWindow->windowTitle(), windowTitle);
    }

    // The lock screen has no Cancel: Escape leaves it, and the editor under it, as they
    // are; once unlocked, Escape cancels the editor.
    void escapeDoesNothingOnTheLockScreen()
    {
        QVERIFY(_openSampleVault());
        const QList<VaultTab> shownTabs = _pointerRoad->shownTabs();
        QVERIFY(_openPage("record editor"));
        const QString webSite = _inEditor<QLineEdit>("lineEditWebSite")->text();
        _pointerFixture->find<QAction>("actionLockApplication")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);

        pressKey(Qt::Key_Escape);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
        QLineEdit *pointerPasswordField = _pointerRoad->find<QLineEdit>(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword");
        QTest::keyClicks(pointerPasswordField, PASSWORD);
        QTest::keyClick(pointerPasswordField, Qt::Key_Return);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        QCOMPARE(_inEditor<QLineEdit>("lineEditWebSite")->text(), webSite);

        pressKey(Qt::Key_Escape);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QCOMPARE(_pointerRoad->shownTabs(), shownTabs);
    }

    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedViewId");

        QTest::newRow("tabs page, New tab") << "tabs page"
                                            << "pushButtonNewTab" << int(Qt::Key_Return) << int(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
        QTest::newRow("tabs page, Rename by Enter") << "tabs page"
                                                    << "pushButtonRenameTab" << int(Qt::Key_Enter) << int(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
        QTest::newRow("record editor, Cancel") << "record editor"
                                               << "pushButtonCancel" << int(Qt::Key_Return) << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QTest::newRow("settings, Save") << "settings"
                                        << "pushButtonSave" << int(Qt::Key_Return) << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QTest::newRow("erasing wizard, Cancel") << "erasing wizard"
                                                << "pushButtonCancel" << int(Qt::Key_Return) << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QTest::newRow("copy wizard, Cancel by Enter") << "copy wizard"
                                                      << "pushButtonCancel" << int(Qt::Key_Enter) << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    // Return (or the keypad's Enter) presses a focused button that is not the page's
    // default, as Space does.
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, page);
        QFETCH(QString, buttonName);
        QFETCH(int, key);
        QFETCH(int, expectedViewId);
        QVERIFY(_openSampleVault());
        QVERIFY(_openPage(page));
        QPushButton *pointerButton = _pointerRoad->page(_pointerFixture->currentViewId())->findChild<QPushButton *>(buttonName);
        QVERIFY(pointerButton != nullptr);
        QVERIFY(!pointerButton->isDefault());
        QVERIFY(_tabTo(pointerButton));

        pressKey(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::ViewId(expectedViewId));
    }

private:
    // The sample vault opened: its tabs on screen, the first one current.
    bool _openSampleVault()
    {
        _createVault();
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        if (!VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image) || !_pointerVault->start())
            return false;
        _startWindow();
        return !QTest::currentTestFailed() && _pointerRoad->openWithPassword(PASSWORD) && _pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    }

    // A click on a cell of the current table, which gets the focus.
    PasswordTable *_clickCell(int row, int column) const
    {
        PasswordTable *pointerTable = _pointerFixture->find<PasswordTabWidget>("tabWidget")->getCurrentTable();
        const QRect cellRectangle = pointerTable->visualRect(pointerTable->model()->index(row, column));
        QTest::mouseClick(pointerTable->viewport(), Qt::LeftButton, Qt::NoModifier, cellRectangle.center());
        return pointerTable;
    }

    template <typename T> T *_inEditor(const QString &objectName) const
    {
        return _pointerRoad->find<T>(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, objectName);
    }

    // From the tabs page, the page named as the tests name it, opened as a user opens it
    // and with the focus where the page puts it; false when it does not show.
    bool _openPage(const QString &page) const
    {
        if (page == "tabs page")
        {
            QTest::mouseClick(_pointerFixture->find<QLineEdit>("lineEditSearch"), Qt::LeftButton);
            return true;
        }
        if (page == "no-match box")
        {
            QLineEdit *pointerSearchField = _pointerFixture->find<QLineEdit>("lineEditSearch");
            typeText(pointerSearchField, "no such text");
            QTest::keyClick(pointerSearchField, Qt::Key_Return);
            return _pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG) && _pointerRoad->messageBoxText() == "No matching text was found.";
        }
        if (page == "removal question")
        {
            _clickCell(0, PasswordTable::Password::FIELD_ID_LOGIN);
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonRemovePassword"), Qt::LeftButton);
            return _pointerRoad->waitForView(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        }
        if (page == "new-tab input")
        {
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonNewTab"), Qt::LeftButton);
            if (!_pointerRoad->waitForView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG))
                return false;
            QTest::keyClicks(focusedWidget(), "Extra");
            return true;
        }
        if (page == "record editor")
        {
            // Opened from the web-site column, which the editor focuses; the edit unsaved.
            _clickCell(0, PasswordTable::Password::FIELD_ID_URL);
            QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonEditPassword"), Qt::LeftButton);
            if (_pointerFixture->currentViewId() != FormContentEditor::VIEW_ID_PASSWORD_INFORMATION || !_inEditor<QLineEdit>("lineEditWebSite")->hasFocus())
                return false;
            QTest::keyClicks(focusedWidget(), "/inbox");
            return true;
        }
        if (page == "settings")
        {
            _pointerFixture->find<QAction>("actionSettings")->trigger();
            return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_SETTINGS;
        }
        if (page == "erasing wizard")
        {
            _pointerFixture->find<QAction>("actionEraseDevice")->trigger();
            return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_1;
        }
        if (page == "copy wizard")
        {
            _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
            return _pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1;
        }
        return false;
    }

    // Presses Tab until the widget has the focus, as a user walks the focus chain; false
    // when the walk never reaches it.
    bool _tabTo(QWidget *pointerWidget) const
    {
        const QWidget *pointerFirstFocus = QApplication::focusWidget();
        for (int pressesCount = 0; pressesCount < 100; pressesCount++)
        {
            const QWidget *pointerFocusBefore = QApplication::focusWidget();
            pressKey(Qt::Key_Tab);
            if (pointerWidget->hasFocus())
                return true;
            // Back at the start, or held by a widget that takes Tab for itself.
            if (QApplication::focusWidget() == pointerFirstFocus || QApplication::focusWidget() == pointerFocusBefore)
                return false;
        }
        return false;
    }
};

QTEST_MAIN(TestKeyboardReach)
#include "tst_KeyboardReach.moc"
