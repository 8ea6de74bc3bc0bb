// The X11 primary selection on the real xcb platform: whatever selects a password shown
// in clear, no other program can read it there afterwards, while the other fields keep
// offering their selected text as X11 programs expect.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "MainWindowFixture.h"
#include "OtherX11Program.h"
#include "PasswordLineEdit.h"
#include "PasswordTable.h"
#include "PasswordTablePasswordItem.h"
#include "ViewContentPasswordInformation.h"

namespace
{
    // One word, so that a double click selects all of it.
    const QString PASSWORD = QStringLiteral("Tr0ub4dor3xK");

    enum Gesture
    {
        GESTURE_MOUSE_DRAG,
        GESTURE_DOUBLE_CLICK,
        GESTURE_SELECT_ALL_KEYS,
        GESTURE_SHIFT_HOME,
        GESTURE_SHIFT_LEFT
    };

    void dragAcross(QWidget *pointerWidget)
    {
        const int y = pointerWidget->height() / 2;
        QTest::mousePress(pointerWidget, Qt::LeftButton, Qt::NoModifier, QPoint(2, y));
        QTest::mouseMove(pointerWidget, QPoint(pointerWidget->width() / 2, y));
        QTest::mouseMove(pointerWidget, QPoint(pointerWidget->width() - 2, y));
        QTest::mouseRelease(pointerWidget, Qt::LeftButton, Qt::NoModifier, QPoint(pointerWidget->width() - 2, y));
    }

    // As the window system delivers it: the second press comes as a double click, and
    // its release follows.
    void doubleClick(QWidget *pointerWidget, const QPoint &position)
    {
        QTest::mouseClick(pointerWidget, Qt::LeftButton, Qt::NoModifier, position);
        QMouseEvent doubleClickEvent(QEvent::MouseButtonDblClick, position, pointerWidget->mapToGlobal(position), Qt::LeftButton, Qt::LeftButton,
                                     Qt::NoModifier);
        QApplication::sendEvent(pointerWidget, &doubleClickEvent);
        QTest::mouseRelease(pointerWidget, Qt::LeftButton, Qt::NoModifier, position);
    }

    void select(QLineEdit *pointerField, Gesture gesture)
    {
        switch (gesture)
        {
            case GESTURE_MOUSE_DRAG:
                dragAcross(pointerField);
                break;
            case GESTURE_DOUBLE_CLICK:
                doubleClick(pointerField, QPoint(pointerField->width() / 4, pointerField->height() / 2));
                break;
            case GESTURE_SELECT_ALL_KEYS:
                QTest::keyClick(pointerField, Qt::Key_A, Qt::ControlModifier);
                break;
            case GESTURE_SHIFT_HOME:
                pointerField->end(false);
                QTest::keyClick(pointerField, Qt::Key_Home, Qt::ShiftModifier);
                break;
            case GESTURE_SHIFT_LEFT:
                pointerField->end(false);
                for (int i = 0; i < PASSWORD.size(); i++)
                    QTest::keyClick(pointerField, Qt::Key_Left, Qt::ShiftModifier);
                break;
        }
    }

    QString readByAnotherProgram()
    {
        return OtherX11Program::read("primary");
    }
}

class TestPrimarySelection : public QObject
{
    Q_OBJECT

private:
    QWidget *_pointerWindow = nullptr;

    // A field that shows what it holds, in a window of its own.
    template <typename Field> Field *_showField(const QString &text)
    {
        _pointerWindow = new QWidget();
        QVBoxLayout *pointerLayout = new QVBoxLayout(_pointerWindow);
        Field *pointerField = new Field(_pointerWindow);
        pointerLayout->addWidget(pointerField);
        pointerField->setText(text);
        _pointerWindow->resize(300, 100);
        _showActive(_pointerWindow);
        return pointerField;
    }

    static void _showActive(QWidget *pointerWindow)
    {
        pointerWindow->show();
        pointerWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pointerWindow));
    }

    static void _verifyPasswordNotOffered()
    {
        QVERIFY(QGuiApplication::clipboard()->text(QClipboard::Selection) != PASSWORD);
        QVERIFY(readByAnotherProgram() != PASSWORD);
    }

private slots:
    void initTestCase()
    {
        if (!QGuiApplication::clipboard()->supportsSelection())
        {
            // The X11 run must never pass by skipping everything.
            if (QGuiApplication::platformName() == "xcb")
                QFAIL("The xcb platform has no primary selection.");
            QSKIP("This platform has no primary selection.");
        }
        if (!OtherX11Program::isAvailable())
            QFAIL("xclip, which reads the selection as another program, is missing.");
    }

    void init()
    {
        // Something else's selection, which a withdrawn offer need not bring back.
        QGuiApplication::clipboard()->setText("earlier selection", QClipboard::Selection);
    }

    void cleanup()
    {
        delete _pointerWindow;
        _pointerWindow = nullptr;
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }

    void shownPasswordIsNeverOffered_data()
    {
        QTest::addColumn<int>("gesture");

        QTest::newRow("mouse drag") << int(GESTURE_MOUSE_DRAG);
        QTest::newRow("double click") << int(GESTURE_DOUBLE_CLICK);
        QTest::newRow("Ctrl+A") << int(GESTURE_SELECT_ALL_KEYS);
        QTest::newRow("Shift+Home") << int(GESTURE_SHIFT_HOME);
        QTest::newRow("Shift+Left") << int(GESTURE_SHIFT_LEFT);
    }

    void shownPasswordIsNeverOffered()
    {
        QFETCH(int, gesture);

        PasswordLineEdit *pointerField = _showField<PasswordLineEdit>(PASSWORD);
        pointerField->setEchoMode(QLineEdit::Password);
        QVERIFY(pointerField->toggleShown());
        select(pointerField, Gesture(gesture));
        QCOMPARE(pointerField->selectedText(), PASSWORD);
        _verifyPasswordNotOffered();

        // Masked again, the selection is still not offered, and the field still works.
        QVERIFY(!pointerField->toggleShown());
        select(pointerField, Gesture(gesture));
        _verifyPasswordNotOffered();
        QCOMPARE(pointerField->text(), PASSWORD);
    }

    // Another program that takes the primary selection with the text of the shown and
    // selected password (copied there too) keeps it: only the field's own offer is withdrawn.
    void anotherProgramsSelectionOfTheSameTextStays()
    {
        PasswordLineEdit *pointerField = _showField<PasswordLineEdit>(PASSWORD);
        pointerField->setEchoMode(QLineEdit::Password);
        QVERIFY(pointerField->toggleShown());
        select(pointerField, GESTURE_SELECT_ALL_KEYS);
        QCOMPARE(pointerField->selectedText(), PASSWORD);
        _verifyPasswordNotOffered();

        // The change of owner reaches this process as a change of the selection, which
        // the field hears before the spy.
        QSignalSpy selectionChangedSpy(QGuiApplication::clipboard(), &QClipboard::selectionChanged);
        OtherX11Program otherProgram("primary", PASSWORD);
        QVERIFY(otherProgram.waitUntilHeld());
        QTRY_VERIFY_WITH_TIMEOUT(selectionChangedSpy.count() > 0, 30000);
        QCOMPARE(readByAnotherProgram(), PASSWORD);
        QCOMPARE(pointerField->selectedText(), PASSWORD);
    }

    // The same gestures on an ordinary field do offer its text: the readings above can see
    // a password that would be offered.
    void otherFieldsStillOfferTheirSelection_data() { shownPasswordIsNeverOffered_data(); }

    void otherFieldsStillOfferTheirSelection()
    {
        QFETCH(int, gesture);

        QLineEdit *pointerField = _showField<QLineEdit>(PASSWORD);
        select(pointerField, Gesture(gesture));
        QCOMPARE(pointerField->selectedText(), PASSWORD);
        QCOMPARE(readByAnotherProgram(), PASSWORD);
    }

    // The record editor: the stored password and a generated one, each shown and selected.
    void recordEditorPasswordIsNeverOffered()
    {
        MainWindowFixture fixture;
        ViewContentPasswordInformation view(nullptr);
        PasswordTable::Password record;
        record.fields[PasswordTable::Password::FIELD_ID_NAME] = "Bank";
        record.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = PASSWORD;
        view.setPassword(&record, 0, PasswordTable::Password::FIELD_ID_PASSWORD);
        view.enterView();
        _showActive(&view);
        QLineEdit *pointerField = view.findChild<QLineEdit *>("lineEditPassword");
        QTest::mouseClick(view.findChild<QPushButton *>("pushButtonShowPassword"), Qt::LeftButton);
        QCOMPARE(pointerField->echoMode(), QLineEdit::Normal);

        select(pointerField, GESTURE_SELECT_ALL_KEYS);
        QCOMPARE(pointerField->selectedText(), PASSWORD);
        _verifyPasswordNotOffered();

        QTest::mouseClick(view.findChild<QPushButton *>("pushButtonGeneratePassword"), Qt::LeftButton);
        const QString generatedPassword = pointerField->text();
        QVERIFY(generatedPassword != PASSWORD);
        dragAcross(pointerField);
        QCOMPARE(pointerField->selectedText(), generatedPassword);
        QVERIFY(QGuiApplication::clipboard()->text(QClipboard::Selection) != generatedPassword);
        QVERIFY(readByAnotherProgram() != generatedPassword);
    }

    // The table's cell shows the password in a label that takes no selection.
    void shownTableCellIsNeverOffered()
    {
        PasswordTable table;
        PasswordTable::Password record;
        record.fields[PasswordTable::Password::FIELD_ID_NAME] = "Bank";
        record.fields[PasswordTable::Password::FIELD_ID_PASSWORD] = PASSWORD;
        table.insertPassword(record);
        table.resize(600, 200);
        _showActive(&table);
        PasswordTablePasswordItem *pointerCell = qobject_cast<PasswordTablePasswordItem *>(table.cellWidget(0, PasswordTable::Password::FIELD_ID_PASSWORD));
        QVERIFY(pointerCell != nullptr);
        QTest::mouseClick(pointerCell->findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QLabel *pointerLabel = pointerCell->findChild<QLabel *>("label");
        QCOMPARE(pointerLabel->text(), PASSWORD);

        dragAcross(pointerLabel);
        _verifyPasswordNotOffered();
        doubleClick(pointerLabel, QPoint(4, pointerLabel->height() / 2));
        _verifyPasswordNotOffered();
        QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
        _verifyPasswordNotOffered();
    }
};

QTEST_MAIN(TestPrimarySelection)
#include "tst_PrimarySelection.moc"
