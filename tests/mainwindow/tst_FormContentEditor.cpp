/*
 * Checks the main window's start-up state, its menus and shortcuts, and how closing is handled on
 * each kind of view. Each case builds a fresh MainWindowFixture, sometimes seeding its settings
 * store through a lambda first. Data-driven cases pair a _data slot, which fills QTest rows, with
 * a slot that fetches those rows by column name. Message boxes raised while quitting are answered
 * by a ModalAnswerer created before the action that raises them; its count and last-box getters
 * are read afterwards. Closing cases show the window first, so that its visibility afterwards
 * tells whether the close went through.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTest>

#include "FormContentEditor.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"
#include "PasswordTabWidget.h"

namespace
{
    // Flattens a menu into its entries' texts in order, writing each separator as "-", so that a
    // whole menu layout, separators included, can be compared with one QStringList.
    QStringList actionTexts(const QMenu *pointerMenu)
    {
        QStringList texts;
        for (const QAction *pointerAction : pointerMenu->actions())
            texts.append(pointerAction->isSeparator() ? QString("-") : pointerAction->text());
        return texts;
    }
}

class TestFormContentEditor : public QObject
{
    Q_OBJECT

private slots:
    // An invalid QVariant stands for a key never written. The empty-string row keeps an empty
    // stored value apart from a missing key, and both must still open the terms view, as the older
    // "2.2" does.
    void firstPageFollowsAcceptedTermsVersion_data()
    {
        QTest::addColumn<QVariant>("acceptedVersion");
        QTest::addColumn<int>("expectedViewId");
        QTest::newRow("never accepted") << QVariant() << int(FormContentEditor::VIEW_ID_APPLICATION_LICENSE);
        QTest::newRow("older version") << QVariant("2.2") << int(FormContentEditor::VIEW_ID_APPLICATION_LICENSE);
        QTest::newRow("empty") << QVariant("") << int(FormContentEditor::VIEW_ID_APPLICATION_LICENSE);
        QTest::newRow("this version") << QVariant("2.3") << int(FormContentEditor::VIEW_ID_START_MENU);
    }

    void firstPageFollowsAcceptedTermsVersion()
    {
        QFETCH(QVariant, acceptedVersion);
        QFETCH(int, expectedViewId);

        // The lambda seeds the settings store that the fixture hands it. An invalid version leaves
        // the key unwritten instead of storing an empty variant, so the "never accepted" row
        // really has no key.
        MainWindowFixture fixture(
            [&](QSettings &store)
            {
                if (acceptedVersion.isValid())
                    store.setValue("LicenseAcceptedForApplicationVersion", acceptedVersion);
            });
        QCOMPARE(int(fixture.currentViewId()), expectedViewId);
        // The menu bar is visible on the start menu and hidden on the terms view, so its
        // visibility must match the expected view in every row.
        QCOMPARE(!fixture.find<QMenuBar>("menubar")->isHidden(), expectedViewId == FormContentEditor::VIEW_ID_START_MENU);
        // Starting writes no acceptance.
        QCOMPARE(Configuration::pointerSettings->contains("LicenseAcceptedForApplicationVersion"), acceptedVersion.isValid());
    }

    void initialWidgetStates()
    {
        MainWindowFixture fixture;
        QCOMPARE(fixture.pointerWindow->windowTitle(), QString("Pelmora"));
        QCOMPARE(fixture.find<PasswordTabWidget>("tabWidget")->count(), 0);
        QVERIFY(fixture.find<PasswordTabWidget>("tabWidget")->isMovable());

        // With no tabs yet, the CSV and lock actions start disabled, while opening a device,
        // settings, quitting, about and device copy are offered at once.
        for (const char *name : {"actionExportCSV", "actionImportCSV", "actionLockApplication"})
            QVERIFY2(!fixture.find<QAction>(name)->isEnabled(), name);
        for (const char *name : {"actionOpenDevice", "actionSettings", "actionQuit", "actionAbout", "actionCopyDevice"})
            QVERIFY2(fixture.find<QAction>(name)->isEnabled(), name);

        for (const char *name :
             {"pushButtonWriteDevice", "pushButtonRenameTab", "pushButtonDuplicateTab", "pushButtonRemoveTab", "pushButtonNewPassword",
              "pushButtonEditPassword", "pushButtonRemovePassword", "pushButtonClearClipboard", "pushButtonPreviousSearchResult", "pushButtonNextSearchResult"})
            QVERIFY2(!fixture.find<QPushButton>(name)->isEnabled(), name);
        // New tab is the one editing button enabled at start, because every other button needs a
        // tab, a record, a search text or a copied value.
        QVERIFY(fixture.find<QPushButton>("pushButtonNewTab")->isEnabled());
        QVERIFY(!fixture.find<QCheckBox>("checkBoxSearchInAllTabs")->isEnabled());
        QVERIFY(!fixture.find<QWidget>("widgetSearch")->isEnabled());
        // Nothing is stored yet, so the label starts at the full 100%.
        QCOMPARE(fixture.find<QLabel>("labelUsedMemoryBytes")->text(), QString("Available memory: 100%"));

        // The save button carries its menu, whose plain Save needs a known master password.
        QMenu *pointerSaveMenu = fixture.find<QPushButton>("pushButtonWriteDevice")->menu();
        QVERIFY(pointerSaveMenu != nullptr);
        QCOMPARE(actionTexts(pointerSaveMenu), QStringList({"Save", "Set/change the master password then save"}));
        // Index 0 is plain Save and index 1 the master-password variant, in the order checked just
        // above.
        QVERIFY(!pointerSaveMenu->actions().at(0)->isEnabled());
        QVERIFY(pointerSaveMenu->actions().at(1)->isEnabled());
    }

    void menusAndShortcuts()
    {
        MainWindowFixture fixture;
        // Each title and entry has its mnemonic; the '&' only underlines the letter.
        QStringList menuTitles;
        for (const QAction *pointerAction : fixture.find<QMenuBar>("menubar")->actions())
            menuTitles.append(pointerAction->text());
        // Titles are read from the bar's own actions, so each keeps its '&' marker.
        QCOMPARE(menuTitles, QStringList({"&File", "&Device", "&Help"}));

        QCOMPARE(actionTexts(fixture.find<QMenu>("menuFile")), QStringList({"&Open Corvane...", "&Lock application", "-", "&Import CSV file...",
                                                                            "&Export current tab as CSV...", "-", "&Settings", "-", "&Quit"}));
        QCOMPARE(actionTexts(fixture.find<QMenu>("menuDevice")),
                 QStringList({"&Configure device...", "&Show device information", "-", "Co&py device...", "&Erase device..."}));
        QCOMPARE(actionTexts(fixture.find<QMenu>("menuHelp")), QStringList({"&Pelmora Help", "Pelmora &website", "&Check for update", "-", "&About"}));

        QCOMPARE(fixture.find<QAction>("actionLockApplication")->shortcut(), QKeySequence("Ctrl+L"));
        // Menu roles let Qt move Quit, About and Settings to the platform's usual places, such as
        // the application menu on macOS. Open keeps NoRole so it stays in the File menu.
        QCOMPARE(fixture.find<QAction>("actionQuit")->menuRole(), QAction::QuitRole);
        QCOMPARE(fixture.find<QAction>("actionAbout")->menuRole(), QAction::AboutRole);
        QCOMPARE(fixture.find<QAction>("actionSettings")->menuRole(), QAction::PreferencesRole);
        QCOMPARE(fixture.find<QAction>("actionOpenDevice")->menuRole(), QAction::NoRole);
        QCOMPARE(fixture.find<QPushButton>("pushButtonNextSearchResult")->shortcut(), QKeySequence("F3"));
        QCOMPARE(fixture.find<QPushButton>("pushButtonPreviousSearchResult")->shortcut(), QKeySequence("Shift+F3"));

        // Window-level QShortcut objects are gathered from every child of the window. Each must
        // use Qt::WindowShortcut, so that it fires from any focused widget of the window. The sort
        // makes the comparison independent of the order in which the shortcuts were created.
        QStringList windowShortcuts;
        for (const QShortcut *pointerShortcut : fixture.pointerWindow->findChildren<QShortcut *>())
        {
            QCOMPARE(pointerShortcut->context(), Qt::WindowShortcut);
            windowShortcuts.append(pointerShortcut->key().toString());
        }
        windowShortcuts.sort();
        QCOMPARE(windowShortcuts, QStringList({"Ctrl+F", "Ctrl+K", "F10"}));
    }

    // Each row is a view that is not one of the main pages, and quitting from any of them must be
    // refused with the same warning.
    void closingIsRefusedOnSubviews_data()
    {
        QTest::addColumn<int>("viewId");
        QTest::newRow("record editor") << int(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        QTest::newRow("terms") << int(FormContentEditor::VIEW_ID_APPLICATION_LICENSE);
        QTest::newRow("message box") << int(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QTest::newRow("erasing wizard") << int(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_2);
        QTest::newRow("import options") << int(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
    }

    void closingIsRefusedOnSubviews()
    {
        QFETCH(int, viewId);
        MainWindowFixture fixture;
        // The window is shown first, so that the later isVisible check can tell a refused close
        // from an accepted one.
        fixture.pointerWindow->show();
        fixture.pointerWindow->showView(static_cast<FormContentEditor::ViewId>(viewId));

        // The answerer is created before the trigger, so it is in place for the box that quitting
        // raises. Ok is the answer it gives.
        ModalAnswerer answerer(QMessageBox::Ok);
        fixture.find<QAction>("actionQuit")->trigger();

        // One box was answered, and the window stayed on the same view, so the refusal neither
        // closes the window nor changes the page.
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastTitle(), QString("Warning"));
        QCOMPARE(answerer.lastText(), QString("You are currently in a subview of the application.\nUse the buttons at the bottom of the view to exit."));
        QCOMPARE(answerer.lastButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(fixture.pointerWindow->isVisible());
        QCOMPARE(int(fixture.currentViewId()), viewId);
    }

    void closingWithoutUnsavedDataAsksNothing_data()
    {
        QTest::addColumn<int>("viewId");
        // These rows are main views with nothing left unsaved, so closing from any of them must
        // succeed without a box.
        QTest::newRow("editor") << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        QTest::newRow("start menu") << int(FormContentEditor::VIEW_ID_START_MENU);
        QTest::newRow("lock screen") << int(FormContentEditor::VIEW_ID_APPLICATION_LOCKED);
    }

    void closingWithoutUnsavedDataAsksNothing()
    {
        QFETCH(int, viewId);
        MainWindowFixture fixture;
        fixture.pointerWindow->show();
        fixture.pointerWindow->showView(static_cast<FormContentEditor::ViewId>(viewId));

        // No would refuse a close if a box were asked. An answered count of 0 shows that no box
        // was raised.
        ModalAnswerer answerer(QMessageBox::No);
        QVERIFY(fixture.pointerWindow->close());
        QCOMPARE(answerer.answeredCount(), 0);
        QVERIFY(!fixture.pointerWindow->isVisible());
    }

    void unsavedDataAreConfirmedBeforeClosing_data()
    {
        QTest::addColumn<int>("viewId");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("isClosed");
        // The rows cross two views with both answers. isClosed expects the window to be gone only
        // after Yes.
        QTest::newRow("editor, no") << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR) << int(QMessageBox::No) << false;
        QTest::newRow("editor, yes") << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR) << int(QMessageBox::Yes) << true;
        QTest::newRow("lock screen, no") << int(FormContentEditor::VIEW_ID_APPLICATION_LOCKED) << int(QMessageBox::No) << false;
        QTest::newRow("lock screen, yes") << int(FormContentEditor::VIEW_ID_APPLICATION_LOCKED) << int(QMessageBox::Yes) << true;
    }

    void unsavedDataAreConfirmedBeforeClosing()
    {
        QFETCH(int, viewId);
        QFETCH(int, answer);
        QFETCH(bool, isClosed);

        MainWindowFixture fixture;
        fixture.pointerWindow->show();
        // The edit is always made on the content editor. The row's view is shown only afterwards,
        // so the unsaved state must survive a change of view.
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        // A new tab is an unsaved change.
        fixture.find<QPushButton>("pushButtonNewTab")->click();
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
        // The line input view is the stack's current page, so its Ok button is looked up inside
        // that page. A window-wide name lookup could match another view's pushButtonOk.
        fixture.find<QStackedWidget>("stackedWidget")->currentWidget()->findChild<QPushButton *>("pushButtonOk")->click();
        QCOMPARE(fixture.find<PasswordTabWidget>("tabWidget")->count(), 1);
        QCOMPARE(fixture.pointerWindow->windowTitle(), QString("Pelmora [unsaved data]"));
        QVERIFY(fixture.find<QPushButton>("pushButtonWriteDevice")->isEnabled());
        fixture.pointerWindow->showView(static_cast<FormContentEditor::ViewId>(viewId));

        ModalAnswerer answerer(static_cast<QMessageBox::StandardButton>(answer));
        fixture.find<QAction>("actionQuit")->trigger();
        QCOMPARE(answerer.answeredCount(), 1);
        QCOMPARE(answerer.lastText(), QString("You did not write your modifications to the device.\nDo you really want to quit?"));
        // Yes and No are the only buttons, and No is the default, so pressing Enter in the box
        // keeps the window open.
        QCOMPARE(answerer.lastButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(answerer.lastDefaultButton(), QMessageBox::No);
        // Visibility depends on the answer. The title and view checks below run for both answers,
        // which means they also run on a window that has closed.
        QCOMPARE(fixture.pointerWindow->isVisible(), !isClosed);
        // Declining changes nothing.
        QCOMPARE(fixture.pointerWindow->windowTitle(), QString("Pelmora [unsaved data]"));
        QCOMPARE(int(fixture.currentViewId()), viewId);
    }

    void clipboardOfOtherProgramsIsLeftAtExit()
    {
        // The text is placed before the window exists. The inner scope then destroys the fixture
        // and its window, so the check runs after the window's whole teardown with nothing copied
        // from it.
        QGuiApplication::clipboard()->setText("set elsewhere");
        {
            MainWindowFixture fixture;
            fixture.pointerWindow->show();
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("set elsewhere"));
    }

    void modalAnswererRejectsBoxWithoutTheNamedButton()
    {
        MainWindowFixture fixture;
        fixture.pointerWindow->show();
        // On the settings view the close raises a box. isLastAnswerMissing must report true for
        // that box, and the close is still refused, so the window stays shown.
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_SETTINGS);

        ModalAnswerer answerer(QMessageBox::Yes);
        QVERIFY(!fixture.pointerWindow->close());
        QCOMPARE(answerer.answeredCount(), 1);
        QVERIFY(answerer.isLastAnswerMissing());
        QVERIFY(fixture.pointerWindow->isVisible());
    }
};

// QTEST_MAIN supplies main(), which creates the application object and runs every private slot.
// The .moc include is needed because a Q_OBJECT class is defined inside this .cpp file.
QTEST_MAIN(TestFormContentEditor)
#include "tst_FormContentEditor.moc"
