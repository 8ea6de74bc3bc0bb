/*
 * Exercises the window's in-window dialogs, the message box and the line input, which are pages of
 * the stacked widget and not separate windows. showMessageBox does not switch pages during the
 * call: the box page appears only once the event loop runs, so the tests wait with QTRY macros or
 * _showNow. Answers come back through the dialogExited and insertionFinished signals, which
 * QSignalSpy records. lineWidth and lineReaching measure text with the application font to build
 * texts on either side of the 1024-pixel width at which a box starts wrapping.
 */
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>

#include "FormContentEditor.h"
#include "MainWindowFixture.h"
#include "ShownText.h"
#include "ViewBase.h"
#include "ViewContentLineInputDialog.h"

// With qRegisterMetaType in initTestCase, this lets QSignalSpy store Button arguments and
// value<Button>() read them back.
Q_DECLARE_METATYPE(ViewContentMessageBoxDialog::Button)

namespace
{
    // Laid out without a width limit, so each line feed starts a new line and the width is that of
    // the widest line.
    double lineWidth(const QString &text)
    {
        return QFontMetricsF(QApplication::font()).boundingRect(QRectF(), Qt::AlignLeft, text).width();
    }

    // The shortest run of one character whose width reaches the given number of pixels.
    QString lineReaching(double width)
    {
        // Starts empty, at width 0, and adds one 'm' at a time; if each 'm' added 10 pixels,
        // reaching 1024 would take 103 of them, and 102 (1020 pixels) would be just below.
        QString text;
        while (lineWidth(text) < width)
            text += 'm';
        return text;
    }
}

class TestInWindowDialogs : public QObject
{
    Q_OBJECT

private:
    QWidget *_page(MainWindowFixture &fixture, FormContentEditor::ViewId viewId) { return fixture.find<QStackedWidget>("stackedWidget")->widget(viewId); }

    template <typename T> T *_inPage(MainWindowFixture &fixture, FormContentEditor::ViewId viewId, const char *name)
    {
        return _page(fixture, viewId)->findChild<T *>(name);
    }

    // The box page is a ViewBase whose pointerViewContent is the box itself; the casts rely on
    // that page having this type.
    ViewContentMessageBoxDialog *_messageBox(MainWindowFixture &fixture)
    {
        return static_cast<ViewContentMessageBoxDialog *>(
            static_cast<ViewBase *>(_page(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG))->pointerViewContent);
    }

    // Defaults give a box with only Ok, Ok as the default, the question icon and a fixed title.
    void _show(MainWindowFixture &fixture, const QString &text, int mask = ViewContentMessageBoxDialog::BUTTON_OK,
               ViewContentMessageBoxDialog::Button defaultButton = ViewContentMessageBoxDialog::BUTTON_OK)
    {
        fixture.pointerWindow->showMessageBox(ViewContentMessageBoxDialog::ICON_QUESTION, "Box title", text, mask, defaultButton);
    }

    // Asks for a box and waits until it is on screen.
    bool _showNow(MainWindowFixture &fixture, const QString &text)
    {
        _show(fixture, text);
        // qWaitFor runs the event loop until the box is current or its default timeout passes,
        // returning false then; callers wrap it in QVERIFY.
        return QTest::qWaitFor([&]() { return fixture.currentViewId() == FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG; });
    }

private slots:
    void initTestCase() { qRegisterMetaType<ViewContentMessageBoxDialog::Button>(); }

    void boxIsPushedAfterTheCallerReturns()
    {
        MainWindowFixture fixture;
        _show(fixture, "Saved.");
        // The page is pushed only from the event loop, with the title and text asked for.
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        // QTRY_COMPARE runs the event loop, which is where the box gets pushed.
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QCOMPARE(_inPage<QLabel>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "labelTitle")->text(), QString("Box title"));
        QCOMPARE(_inPage<QLabel>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "labelText")->text(), QString("Saved."));
        // The icon widget must have loaded valid SVG content for the question icon.
        QVERIFY(_inPage<QSvgWidget>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "svgWidgetIcon")->renderer()->isValid());

        // Created before the click; the signal's first argument is the button pressed.
        QSignalSpy exitedSpy(_messageBox(fixture), &ViewContentMessageBoxDialog::dialogExited);
        QTest::mouseClick(_inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonOk"), Qt::LeftButton);
        // Checked without waiting: closing the box returns to the start menu during the click
        // itself.
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        QCOMPARE(exitedSpy.count(), 1);
        QCOMPARE(exitedSpy.at(0).at(0).value<ViewContentMessageBoxDialog::Button>(), ViewContentMessageBoxDialog::BUTTON_OK);
    }

    void boxAskedBeforePoppingStandsAboveThePageBelow()
    {
        MainWindowFixture fixture;
        _show(fixture, "first");
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);

        // A view on screen (here the first box) asks for a box and then pops itself.
        _show(fixture, "second");
        // Pops as many views as there are view ids, which leaves the start menu, while the second
        // box is still waiting for the event loop.
        fixture.pointerWindow->popViews(FormContentEditor::VIEW_IDS_COUNT);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
        // The second box then stands above the start menu, not above the first box that was
        // popped.
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);

        QTest::mouseClick(_inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonOk"), Qt::LeftButton);
        // One click is enough: only one box was left on the stack.
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
    }

    void wideTextsWrapInAFixedColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isWrapped");

        // reaching is the first width at or over 1024, which wraps; below is one character shorter
        // and, as verified, under 1024, which does not.
        const QString reaching = lineReaching(1024);
        const QString below = reaching.chopped(1);
        QVERIFY(lineWidth(below) < 1024);
        QTest::newRow("first width reaching 1024") << reaching << true;
        QTest::newRow("just below 1024") << below << false;
        // Only the widest line counts; the short lines and the empty one do not lower it.
        QTest::newRow("widest line decides") << QString("short\n\n" + reaching + "\nshort") << true;
        // Three lines just below the limit are not added together.
        QTest::newRow("lines are measured apart") << QString(below + "\n" + below + "\n\n" + below) << false;
        // An unformatted text is measured as written, so the tags' characters push a line that
        // shows as below over the limit.
        QTest::newRow("tags count as characters") << QString("<b>" + below + "</b>") << true;
        // A formatted text is measured as the plain text it shows, line by line.
        QTest::newRow("formatted, lines measured apart")
            << ViewContentMessageBoxDialog::formatText(QString(below + "\n%1\n" + below), QString("name")) << false;
        // The data's four ampersands are measured as they show, not as whatever markup formatText
        // turns them into, so the line stays below.
        QTest::newRow("formatted, markup of the data not measured")
            << ViewContentMessageBoxDialog::formatText(QString("%1"), QString(below.chopped(4) + "&&&&")) << false;
        QTest::newRow("formatted, wide line") << ViewContentMessageBoxDialog::formatText(QString("short\n%1"), reaching) << true;
    }

    void wideTextsWrapInAFixedColumn()
    {
        QFETCH(QString, text);
        QFETCH(bool, isWrapped);

        MainWindowFixture fixture;
        QLabel *pointerLabel = _inPage<QLabel>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "labelText");
        // A wide box first, so that a narrow one must undo its width.
        QVERIFY(_showNow(fixture, lineReaching(1100)));
        // Closes the wide box before the box under test is shown.
        _inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonOk")->click();
        QVERIFY(_showNow(fixture, text));
        QCOMPARE(pointerLabel->wordWrap(), isWrapped);
        // The fixed column is a minimum width of 1024; an unwrapped box resets it to 0.
        QCOMPARE(pointerLabel->minimumWidth(), isWrapped ? 1024 : 0);
        // The label holds the text unchanged, without breaks inserted by the measuring.
        QCOMPARE(pointerLabel->text(), text);
    }

    void formattedTextShowsAsItsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expectedShownText");

        // Markup and entities given as data show literally, never rendered.
        QTest::newRow("markup and ampersand") << "Remove '%1'?" << QStringList{"<b>x</b> & co"} << "Remove '<b>x</b> & co'?";
        QTest::newRow("entity alone") << "Remove '%1'?" << QStringList{"AT&amp;T"} << "Remove 'AT&amp;T'?";
        QTest::newRow("line feed kept") << "Save '%1'?\nAll data go." << QStringList{"Tom & Jerry"} << "Save 'Tom & Jerry'?\nAll data go.";
        QTest::newRow("runs of spaces kept") << "'%1'" << QStringList{"  a   b  "} << "'  a   b  '";
        // A marker inside the first argument is not filled by the second argument.
        QTest::newRow("data fill no later marker") << "%1 and %2" << QStringList{"%2", "<i>"} << "%2 and <i>";
        // The fixed text is also shown literally, its ampersand and angle brackets included.
        QTest::newRow("fixed text shown as written") << "Fish & <chips> for '%1'" << QStringList{"x"} << "Fish & <chips> for 'x'";
    }

    void formattedTextShowsAsItsPlainText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expectedShownText);

        // Rows carry one or two arguments, so one of the two formatText overloads is chosen by the
        // count.
        const QString formattedText = arguments.size() == 1 ? ViewContentMessageBoxDialog::formatText(text, arguments.at(0))
                                                            : ViewContentMessageBoxDialog::formatText(text, arguments.at(0), arguments.at(1));
        MainWindowFixture fixture;
        QVERIFY(_showNow(fixture, formattedText));
        // Compares what the label shows rather than its raw text, which holds the formatting.
        QCOMPARE(shownLabelText(_inPage<QLabel>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "labelText")), expectedShownText);
    }

    void buttonMasksAndDefaults_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QStringList>("visibleButtons");
        QTest::addColumn<QString>("focusedDefault");

        // Masks and defaults are raw bit values; by these rows 1 is Ok, 4 is No and 8 is Cancel,
        // so 6 is Yes and No and 15 is all four.
        QTest::newRow("ok") << 1 << 1 << QStringList({"pushButtonOk"}) << "pushButtonOk";
        QTest::newRow("yes no, default no") << 6 << 4 << QStringList({"pushButtonYes", "pushButtonNo"}) << "pushButtonNo";
        // With no button there is no default, so neither isDefault nor focus is checked.
        QTest::newRow("no button") << 0 << 0 << QStringList() << "";
        QTest::newRow("all, default cancel") << 15 << 8 << QStringList({"pushButtonOk", "pushButtonYes", "pushButtonNo", "pushButtonCancel"})
                                             << "pushButtonCancel";
    }

    void buttonMasksAndDefaults()
    {
        QFETCH(int, mask);
        QFETCH(int, defaultButton);
        QFETCH(QStringList, visibleButtons);
        QFETCH(QString, focusedDefault);

        MainWindowFixture fixture;
        // Shown and active, so that isVisible reports the buttons' real state and a widget can
        // hold the keyboard focus.
        QVERIFY(fixture.showAndActivate());
        // An earlier box with another default must not leave its default behind.
        _show(fixture, "earlier", 15, ViewContentMessageBoxDialog::BUTTON_YES);
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        _inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, "pushButtonYes")->click();

        _show(fixture, "Question?", mask, static_cast<ViewContentMessageBoxDialog::Button>(defaultButton));
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        for (const char *name : {"pushButtonOk", "pushButtonYes", "pushButtonNo", "pushButtonCancel"})
        {
            QPushButton *pointerButton = _inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG, name);
            QCOMPARE(pointerButton->isVisible(), visibleButtons.contains(name));
            // The default flag is checked only when the row expects a default.
            if (!focusedDefault.isEmpty())
                QCOMPARE(pointerButton->isDefault(), focusedDefault == name);
        }
        if (!focusedDefault.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), focusedDefault);
    }

    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("backtabsCount");
        QTest::addColumn<int>("pressedButton");
        QTest::newRow("ok") << 1 << int(ViewContentMessageBoxDialog::BUTTON_OK) << 0 << int(ViewContentMessageBoxDialog::BUTTON_OK);
        QTest::newRow("yes no") << 6 << int(ViewContentMessageBoxDialog::BUTTON_NO) << 0 << int(ViewContentMessageBoxDialog::BUTTON_NO);
        // Moved there with the keyboard, Return answers with the focused button.
        QTest::newRow("yes no, Shift+Tab to yes") << 6 << int(ViewContentMessageBoxDialog::BUTTON_NO) << 1 << int(ViewContentMessageBoxDialog::BUTTON_YES);
    }

    void returnPressesTheDefaultButton()
    {
        QFETCH(int, mask);
        QFETCH(int, defaultButton);
        QFETCH(int, backtabsCount);
        QFETCH(int, pressedButton);

        MainWindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        QSignalSpy exitedSpy(_messageBox(fixture), &ViewContentMessageBoxDialog::dialogExited);
        _show(fixture, "Really?", mask, static_cast<ViewContentMessageBoxDialog::Button>(defaultButton));
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);

        // Key clicks go to the focused widget, so they must wait until one has focus.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        for (int backtabIndex = 0; backtabIndex < backtabsCount; backtabIndex++)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(exitedSpy.count(), 1);
        QCOMPARE(int(exitedSpy.at(0).at(0).value<ViewContentMessageBoxDialog::Button>()), pressedButton);
        QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);

        // The next box answers Return with its own default again.
        _show(fixture, "Again?", mask, static_cast<ViewContentMessageBoxDialog::Button>(defaultButton));
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(exitedSpy.count(), 2);
        QCOMPARE(int(exitedSpy.at(1).at(0).value<ViewContentMessageBoxDialog::Button>()), defaultButton);
    }

    void lineInputEnablesOkOnlyWithText()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        auto *pointerDialog = static_cast<ViewContentLineInputDialog *>(
            static_cast<ViewBase *>(_page(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG))->pointerViewContent);
        QLineEdit *pointerLineEdit = _inPage<QLineEdit>(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "lineEdit");
        QPushButton *pointerOk = _inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonOk");
        QSignalSpy finishedSpy(pointerDialog, &ViewContentLineInputDialog::insertionFinished);

        // Opened with an initial text: selected, OK enabled.
        pointerDialog->setup("Tab name:", "Banking");
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
        QCOMPARE(_inPage<QLabel>(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "labelText")->text(), QString("Tab name:"));
        QCOMPARE(pointerLineEdit->selectedText(), QString("Banking"));
        QVERIFY(pointerOk->isEnabled());
        QVERIFY(pointerOk->isDefault());
        QTRY_VERIFY(pointerLineEdit->hasFocus());

        // Emptied: OK disabled and Return does nothing.
        QTest::keyClick(pointerLineEdit, Qt::Key_Backspace);
        // One Backspace empties the line because the whole initial text was selected.
        QCOMPARE(pointerLineEdit->text(), QString());
        QVERIFY(!pointerOk->isEnabled());
        // Return with OK disabled must not finish the input.
        QTest::keyClick(pointerLineEdit, Qt::Key_Return);
        QCOMPARE(finishedSpy.count(), 0);

        // Spaces count as text, and the text is reported exactly as typed.
        QTest::keyClicks(pointerLineEdit, "  Mail ");
        QVERIFY(pointerOk->isEnabled());
        QTest::keyClick(pointerLineEdit, Qt::Key_Return);
        QCOMPARE(finishedSpy.count(), 1);
        // The first argument says whether the input was accepted, the second carries the text,
        // untrimmed.
        QCOMPARE(finishedSpy.at(0).at(0).toBool(), true);
        QCOMPARE(finishedSpy.at(0).at(1).toString(), QString("  Mail "));

        // Opened empty: OK stays disabled until a character is typed; Cancel reports nothing.
        pointerDialog->setup("New tab name:", "");
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
        QVERIFY(!pointerOk->isEnabled());
        QTest::keyClicks(pointerLineEdit, "x");
        QVERIFY(pointerOk->isEnabled());
        QTest::mouseClick(_inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonCancel"), Qt::LeftButton);
        QCOMPARE(finishedSpy.count(), 2);
        // Cancel reports a rejection with an empty text, although "x" was typed.
        QCOMPARE(finishedSpy.at(1).at(0).toBool(), false);
        QCOMPARE(finishedSpy.at(1).at(1).toString(), QString());
    }

    void lineInputAnswersReturnOnTheFocusedButton()
    {
        MainWindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        auto *pointerDialog = static_cast<ViewContentLineInputDialog *>(
            static_cast<ViewBase *>(_page(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG))->pointerViewContent);
        QSignalSpy finishedSpy(pointerDialog, &ViewContentLineInputDialog::insertionFinished);
        pointerDialog->setup("Tab name:", "Banking");
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
        // On showing, the focus goes to the line edit.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("lineEdit"));

        // Tab past OK to Cancel: Return cancels, as the focused button says.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Two Tabs from the line edit pass OK and land on Cancel.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("pushButtonCancel"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(finishedSpy.count(), 1);
        QCOMPARE(finishedSpy.at(0).at(0).toBool(), false);

        // OK keeps its default role for the next use.
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QString("lineEdit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // One Tab reaches OK again: the tab order is unchanged by the earlier cancel.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("pushButtonOk"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(finishedSpy.count(), 2);
        QCOMPARE(finishedSpy.at(1).at(0).toBool(), true);
        // The dialog was shown again without setup, and the line edit still held the text it had.
        QCOMPARE(finishedSpy.at(1).at(1).toString(), QString("Banking"));
    }

    void lineInputTakesItselfOffBeforeReporting()
    {
        MainWindowFixture fixture;
        auto *pointerDialog = static_cast<ViewContentLineInputDialog *>(
            static_cast<ViewBase *>(_page(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG))->pointerViewContent);
        // A box over the start menu gives the stack an entry; the input then replaces the box.
        _show(fixture, "over the start menu");
        QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
        pointerDialog->setup("Name:", "kept");
        fixture.pointerWindow->showView(FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG);

        // Stays -1 if the signal never fires, which fails the comparison.
        int viewIdAtReport = -1;
        // Records which view is current at the moment the dialog reports.
        connect(pointerDialog, &ViewContentLineInputDialog::insertionFinished, this, [&]() { viewIdAtReport = fixture.currentViewId(); });
        _inPage<QPushButton>(fixture, FormContentEditor::VIEW_ID_LINE_INPUT_DIALOG, "pushButtonOk")->click();
        // By the time it reports, the input is already off the stack, and the box it replaced is
        // not there either.
        QCOMPARE(viewIdAtReport, int(FormContentEditor::VIEW_ID_START_MENU));
    }
};

QTEST_MAIN(TestInWindowDialogs)
#include "tst_InWindowDialogs.moc"
