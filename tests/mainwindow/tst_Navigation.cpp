/*
 * Checks how the main window moves between the pages of its stacked widget, whose page indexes are
 * the view numbers. showView replaces the page on screen and calls leaveView on the old content,
 * then enterView on the new one while the old page is still current. Message boxes and the
 * settings push the covered page onto a stack, and popViews returns to pages on it without
 * entering them. _start puts RecordingView objects in place of the contents of views 2, 3 and 5,
 * so the hooks they get land in _log in order; cleanup gives the real contents back before the
 * window is destroyed.
 */
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "FormContentEditor.h"
#include "MainWindowFixture.h"
#include "ViewBase.h"

namespace
{
    // Takes the place of a view's content to record the hooks it receives, and the
    // page that was current when each ran.
    class RecordingView : public ViewContentBase
    {
    public:
        // It has no Qt parent: the shared pointers in _recorders own it, and cleanup frees it
        // after the window.
        RecordingView(const QString &name, QStringList *pointerLog, QStackedWidget *pointerStack)
            : ViewContentBase(nullptr)
            , _name(name)
            , _pointerLog(pointerLog)
            , _pointerStack(pointerStack)
        {
        }

        // The page index is logged as well, which shows whether the new page was already current
        // when it was entered.
        void enterView() override { _pointerLog->append(QString("enter %1 on %2").arg(_name).arg(_pointerStack->currentIndex())); }

        void leaveView() override { _pointerLog->append(QString("leave %1").arg(_name)); }

    private:
        QString _name;
        QStringList *_pointerLog;
        QStackedWidget *_pointerStack;
    };
}

class TestNavigation : public QObject
{
    Q_OBJECT

private:
    // Starts on the start menu with recorders in place of the contents of views 2, 3 and 5.
    void _start()
    {
        // A fresh window each time, so the stack of pushed pages starts empty and the start menu,
        // page 1, is current.
        _pointerFixture.reset(new MainWindowFixture());
        QStackedWidget *pointerStack = _pointerFixture->find<QStackedWidget>("stackedWidget");
        _recorders.clear();
        _replacedContents.clear();
        for (int viewId : {2, 3, 5})
        {
            auto pointerRecorder = std::make_shared<RecordingView>(QString::number(viewId), &_log, pointerStack);
            // The page at a view's index is a ViewBase frame, and its hooks are reached through
            // the frame's content pointer.
            ViewBase *pointerFrame = static_cast<ViewBase *>(pointerStack->widget(viewId));
            // The real content is kept so that cleanup can restore it.
            _replacedContents.push_back({pointerFrame, pointerFrame->pointerViewContent});
            pointerFrame->pointerViewContent = pointerRecorder.get();
            _recorders.push_back(pointerRecorder);
        }
        // Drops anything logged while the recorders were being put in place.
        _log.clear();
    }

    FormContentEditor *_window() { return _pointerFixture->pointerWindow; }

    int _current() { return _pointerFixture->currentViewId(); }

    // Pushes the message box above the current page, as every box does.
    void _pushMessageBox()
    {
        _window()->showMessageBox(ViewContentMessageBoxDialog::ICON_INFORMATION, "Title", "Text", ViewContentMessageBoxDialog::BUTTON_OK,
                                  ViewContentMessageBoxDialog::BUTTON_OK);
        // Polls, processing events, until the message box page is current.
        QTRY_COMPARE(_current(), int(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG));
    }

    bool _isMenuBarShown() { return !_pointerFixture->find<QMenuBar>("menubar")->isHidden(); }

    std::unique_ptr<MainWindowFixture> _pointerFixture;
    std::vector<std::shared_ptr<RecordingView>> _recorders;
    // The real contents, given back before the window goes: its destructor reads the
    // record editor through its frame.
    std::vector<std::pair<ViewBase *, ViewContentBase *>> _replacedContents;
    QStringList _log;

private slots:
    // Restoring the real contents comes first: the window's destructor reaches the record editor
    // through its frame.
    void cleanup()
    {
        for (const auto &entry : _replacedContents)
            entry.first->pointerViewContent = entry.second;
        _replacedContents.clear();
        // The window goes before the recorders it points to.
        _pointerFixture.reset();
        _recorders.clear();
    }

    void pageIndexesAreViewNumbers()
    {
        _start();
        QStackedWidget *pointerStack = _pointerFixture->find<QStackedWidget>("stackedWidget");
        // The stack holds one page per view, at the index equal to its view number.
        QCOMPARE(pointerStack->count(), int(FormContentEditor::VIEW_IDS_COUNT));
        QCOMPARE(pointerStack->widget(0)->objectName(), QString("pageContentEditor"));
        QCOMPARE(pointerStack->widget(1)->findChild<QLabel *>("labelTitle")->text(), QString("Welcome!"));
        QCOMPARE(pointerStack->widget(8)->findChild<QLabel *>("labelTitle")->text(), QString("Pelmora license and news"));
        QCOMPARE(pointerStack->widget(22)->findChild<QLabel *>("labelTitle")->text(), QString("Import a CSV file"));
        // Page 13 holds the message box dialog as its content.
        QVERIFY(qobject_cast<ViewContentMessageBoxDialog *>(static_cast<ViewBase *>(pointerStack->widget(13))->pointerViewContent));
    }

    void showViewLeavesOldAndEntersNewWhileOldIsCurrent()
    {
        _start();
        _window()->showView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        _window()->showView(FormContentEditor::VIEW_ID_READ_DEVICE);
        // Entering 2 logs page 1, the start menu, as current; entering 3 logs page 2, so the new
        // page is entered before it is shown.
        QCOMPARE(_log, QStringList({"enter 2 on 1", "leave 2", "enter 3 on 2"}));
        QCOMPARE(_current(), 3);

        // The page already on screen is left and entered again.
        _log.clear();
        _window()->showView(FormContentEditor::VIEW_ID_READ_DEVICE);
        QCOMPARE(_log, QStringList({"leave 3", "enter 3 on 3"}));

        // Page 0 has no hooks; leaving it calls nothing either.
        _log.clear();
        _window()->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        _window()->showView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD);
        // Leaving page 0 for view 5 logs no leave, and 5 is entered while 0 is still current.
        QCOMPARE(_log, QStringList({"leave 3", "enter 5 on 0"}));

        // showView remembers nothing: popping finds an empty stack.
        _log.clear();
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_current(), 5);
        QVERIFY(_log.isEmpty());
    }

    void pushKeepsCoveredViewAndPopDoesNotEnterIt()
    {
        _start();
        _window()->showView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        _log.clear();

        _pushMessageBox();
        // Pushing a box over view 2 neither leaves nor enters the covered view.
        QVERIFY2(_log.isEmpty(), qPrintable(_log.join(", ")));

        // A count instead of a view id pops a single page.
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_current(), 2);
        QVERIFY2(_log.isEmpty(), qPrintable(_log.join(", ")));

        // Exactly one page was taken back: the stack is empty again.
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_current(), 2);
        QVERIFY(_log.isEmpty());
    }

    void popLeavesEachPageTakenOff()
    {
        _start();
        _window()->showView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        _window()->showView(FormContentEditor::VIEW_ID_READ_DEVICE);
        _pushMessageBox();
        _window()->showView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD);
        _log.clear();

        // Stack: 3; on screen: 5. Returning to 3 leaves 5 and does not enter 3.
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_log, QStringList({"leave 5"}));
        QCOMPARE(_current(), 3);
    }

    void popToExplicitId_data()
    {
        QTest::addColumn<int>("lastViewId");
        QTest::addColumn<int>("expectedViewId");
        QTest::addColumn<int>("expectedRemainingPops");

        // Stack from the bottom: 2, 3, 13 (message box over 3); on screen the settings.
        QTest::newRow("count takes one page") << int(FormContentEditor::VIEW_IDS_COUNT) << 13 << 2;
        // Pops down to 3, leaving only 2 on the stack.
        QTest::newRow("explicit id down to it") << 3 << 3 << 1;
        // Popping to 2 passes through 13 and 3, so 3 is left on the way, and nothing remains below
        // it.
        QTest::newRow("bottom id empties the stack") << 2 << 2 << 0;
        // An id that is not on the stack pops every page and stops at the bottom one, 2.
        QTest::newRow("id not on the stack ends at the bottom") << int(FormContentEditor::VIEW_ID_CONTENT_EDITOR) << 2 << 0;
    }

    void popToExplicitId()
    {
        QFETCH(int, lastViewId);
        QFETCH(int, expectedViewId);
        QFETCH(int, expectedRemainingPops);

        _start();
        _window()->showView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
        _pushMessageBox();
        // The box is replaced by view 3, then a box goes over 3 and the settings over that box.
        _window()->showView(FormContentEditor::VIEW_ID_READ_DEVICE);
        _pushMessageBox();
        _pointerFixture->find<QAction>("actionSettings")->trigger();
        QCOMPARE(_current(), int(FormContentEditor::VIEW_ID_SETTINGS));
        _log.clear();

        _window()->popViews(static_cast<FormContentEditor::ViewId>(lastViewId));
        QCOMPARE(_current(), expectedViewId);
        // Pages returned to are never entered; only view 3 (a recorder) can be left on the way.
        QVERIFY(!_log.join(",").contains("enter"));
        QCOMPARE(_log.contains("leave 3"), expectedViewId == 2);

        // Pops one page at a time until the page stops changing, counting the pops that did change
        // it; the limit of 5 keeps the loop bounded.
        int popsCount = 0;
        for (int previousViewId = _current(); popsCount < 5; popsCount++)
        {
            _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
            if (_current() == previousViewId)
                break;
            previousViewId = _current();
        }
        QCOMPARE(popsCount, expectedRemainingPops);
    }

    void popWithEmptyStackChangesNothing()
    {
        _start();
        // With nothing pushed, popping to an id or by count leaves the start menu in place and
        // calls no hook.
        _window()->popViews(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_current(), 1);
        QVERIFY(_log.isEmpty());
    }

    void menuBarOnlyOnEditorAndStartMenu_data()
    {
        QTest::addColumn<int>("viewId");
        QTest::addColumn<bool>("isShown");
        // The menu bar shows only on view 0, the editor, and view 1, the start menu; the rows
        // below sample the other views.
        QTest::newRow("editor") << 0 << true;
        QTest::newRow("start menu") << 1 << true;
        QTest::newRow("record editor") << 2 << false;
        QTest::newRow("terms") << 8 << false;
        QTest::newRow("message box") << 13 << false;
        QTest::newRow("lock screen") << 21 << false;
        QTest::newRow("import options") << 22 << false;
    }

    void menuBarOnlyOnEditorAndStartMenu()
    {
        QFETCH(int, viewId);
        QFETCH(bool, isShown);
        _start();
        _window()->showView(static_cast<FormContentEditor::ViewId>(viewId));
        QCOMPARE(_isMenuBarShown(), isShown);
    }

    void menuBarComesBackWhenPoppingToStartMenu()
    {
        _start();
        // A message box over the start menu hides the menu bar, and popping back to page 1 shows
        // it again.
        _pushMessageBox();
        QVERIFY(!_isMenuBarShown());
        _window()->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(_current(), 1);
        QVERIFY(_isMenuBarShown());
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_Navigation.moc"
