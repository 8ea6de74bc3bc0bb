// Everything the mouse reaches in the real window, the keyboard reaches too: the menus
// by their mnemonics and F10, their entries by mnemonic, and the link labels by Tab and
// Return; and no menu opens where the menu bar is hidden, under the lock least of all.
//
// Keys go to the widget that has the focus in the active window, as the window system
// delivers them: QTest then offers them to the shortcut map first, which is where the
// menu bar's Alt mnemonics and F10 are found (also on the offscreen platform).

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include "HelpBrowserProcess.h"
#include "ModalAnswerer.h"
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

private:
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
