// What a program listening on the accessibility bus learns while passwords are typed into
// the real window: every change of a field that hides its text comes masked, one '*' a
// character, and the field's interface tells what it told before; the text of other
// fields, and of a password the user chose to show, goes on as typed. The recorder is an
// update handler installed before the window's own, which passes every event on to it.

#include <QAccessible>
#include <QPointer>
#include <QtTest>

#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "VaultContent.h"
#include "VaultRoadTest.h"

namespace
{
    const QString PASSWORD = QStringLiteral("open sesame 42");
    const QString TYPED = QStringLiteral("first guess 7");
    const QString REPLACEMENT = QStringLiteral("second guess 9");

    // The password of the first record of the first sample tab, which the editor opens.
    QString recordPassword()
    {
        return VaultContent::sampleTabs().at(0).records.at(0).at(PasswordTable::Password::FIELD_ID_PASSWORD);
    }

    struct RecordedEvent
    {
        const QObject *pointerObject;
        QAccessible::Event type;
        // Inserted, removed, or removed then inserted.
        QStringList texts;
    };

    QList<RecordedEvent> recordedEvents;

    void record(QAccessibleEvent *pointerEvent)
    {
        RecordedEvent recorded{pointerEvent->object(), pointerEvent->type(), {}};
        switch (pointerEvent->type())
        {
            case QAccessible::TextInserted:
                recorded.texts = QStringList{static_cast<QAccessibleTextInsertEvent *>(pointerEvent)->textInserted()};
                break;
            case QAccessible::TextRemoved:
                recorded.texts = QStringList{static_cast<QAccessibleTextRemoveEvent *>(pointerEvent)->textRemoved()};
                break;
            case QAccessible::TextUpdated:
            {
                const auto *pointerUpdateEvent = static_cast<QAccessibleTextUpdateEvent *>(pointerEvent);
                recorded.texts = QStringList{pointerUpdateEvent->textRemoved(), pointerUpdateEvent->textInserted()};
                break;
            }
            default:
                break;
        }
        recordedEvents.append(recorded);
    }

    QStringList textsOf(const QObject *pointerObject)
    {
        QStringList texts;
        for (const RecordedEvent &event : qAsConst(recordedEvents))
        {
            if (event.pointerObject == pointerObject)
                texts.append(event.texts);
        }
        return texts;
    }

    // What the insertions into the object added up to, in order.
    QString insertedInto(const QObject *pointerObject)
    {
        QString inserted;
        for (const RecordedEvent &event : qAsConst(recordedEvents))
        {
            if (event.pointerObject == pointerObject && event.type == QAccessible::TextInserted)
                inserted += event.texts.at(0);
        }
        return inserted;
    }

    bool isMasked(const QString &text)
    {
        return text.count(u'*') == text.size();
    }

    // What assistive technology reads of a field, besides its events.
    struct FieldReport
    {
        QAccessible::Role role;
        QString name;
        QString value;
        bool isPasswordEdit;

        bool operator==(const FieldReport &other) const
        {
            return role == other.role && name == other.name && value == other.value && isPasswordEdit == other.isPasswordEdit;
        }
    };

    FieldReport reportOf(QLineEdit *pointerField)
    {
        QAccessibleInterface *pointerInterface = QAccessible::queryAccessibleInterface(pointerField);
        return {pointerInterface->role(), pointerInterface->text(QAccessible::Name), pointerInterface->text(QAccessible::Value),
                bool(pointerInterface->state().passwordEdit)};
    }
}

class TestPasswordFieldEvents : public VaultRoadTest
{
    Q_OBJECT

public:
    enum Field
    {
        FIELD_LOCK_SCREEN,
        FIELD_READING_MASTER_PASSWORD,
        FIELD_WRITING_MASTER_PASSWORD_FIRST,
        FIELD_WRITING_MASTER_PASSWORD_SECOND,
        FIELD_COPY_SOURCE_PASSWORD,
        FIELD_COPY_TARGET_PASSWORD,
        FIELD_RECORD_EDITOR_PASSWORD
    };
    Q_ENUM(Field)

private:
    FormContentEditor *_window() const { return _pointerFixture->pointerWindow; }

    QLineEdit *_field(FormContentEditor::ViewId viewId, const QString &objectName) const { return _pointerRoad->find<QLineEdit>(viewId, objectName); }

    void _click(FormContentEditor::ViewId viewId, const QString &objectName) const
    {
        QTest::mouseClick(_pointerRoad->find<QPushButton>(viewId, objectName), Qt::LeftButton);
    }

    void _startSampleVault()
    {
        const QByteArray image = VaultContent::encryptedImage(VaultContent::sampleTabs(), PASSWORD);
        QVERIFY(VaultContent::writeStateFile(_pointerVault->stateFilePath(), image, image));
        QVERIFY(_pointerVault->start({"--name", "Blue vault"}));
    }

    void _openSample()
    {
        _startSampleVault();
        QVERIFY(_pointerRoad->openWithPassword(PASSWORD));
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
    }

    // The record editor on the first record of the first tab.
    void _editFirstRecord()
    {
        PasswordTabWidget *pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
        pointerTabWidget->setCurrentIndex(0);
        pointerTabWidget->getTable(0)->setCurrentCell(0, PasswordTable::Password::FIELD_ID_NAME);
        QTest::mouseClick(_pointerFixture->find<QPushButton>("pushButtonEditPassword"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION));
    }

    // Copy wizard, page 1, then page 2 with its source password field.
    void _startCopy()
    {
        _startSampleVault();
        _pointerFixture->find<QAction>("actionCopyDevice")->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1);
        _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_1, "pushButtonNext");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2);
    }

    void _readCopySource()
    {
        QTest::keyClicks(_field(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "lineEditPassword"), PASSWORD);
        _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonNext");
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3));
    }

    // Drives the window to the page of the field, through the road a user takes.
    QLineEdit *_reach(Field field)
    {
        switch (field)
        {
            case FIELD_LOCK_SCREEN:
                _openSample();
                QTest::keyClick(_window(), Qt::Key_L, Qt::ControlModifier);
                return _field(FormContentEditor::VIEW_ID_APPLICATION_LOCKED, "lineEditPassword");
            case FIELD_READING_MASTER_PASSWORD:
                _startSampleVault();
                _pointerRoad->openThroughMenu();
                _pointerRoad->waitForView(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD);
                return _field(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "lineEditPasswordField");
            case FIELD_WRITING_MASTER_PASSWORD_FIRST:
            case FIELD_WRITING_MASTER_PASSWORD_SECOND:
                _openSample();
                _pointerRoad->changePasswordThenSaveEntry()->trigger();
                return _field(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD,
                              field == FIELD_WRITING_MASTER_PASSWORD_FIRST ? "lineEditFirstPasswordField" : "lineEditSecondPasswordField");
            case FIELD_COPY_SOURCE_PASSWORD:
                _startCopy();
                return _field(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "lineEditPassword");
            case FIELD_COPY_TARGET_PASSWORD:
                _startCopy();
                _readCopySource();
                return _field(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "lineEditPassword");
            case FIELD_RECORD_EDITOR_PASSWORD:
                _openSample();
                _editFirstRecord();
                return _field(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditPassword");
        }
        return nullptr;
    }

    // Leaves the page the way that empties the field in the window's own code.
    void _leave(Field field, QLineEdit *pointerField)
    {
        switch (field)
        {
            case FIELD_LOCK_SCREEN:
                QTest::keyClick(pointerField, Qt::Key_Return);
                QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
                break;
            case FIELD_READING_MASTER_PASSWORD:
                _click(FormContentEditor::VIEW_ID_INSERT_READING_MASTER_PASSWORD, "pushButtonOk");
                QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_CONTENT_EDITOR));
                break;
            case FIELD_WRITING_MASTER_PASSWORD_FIRST:
            case FIELD_WRITING_MASTER_PASSWORD_SECOND:
                _click(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, "pushButtonCancel");
                QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
                break;
            case FIELD_COPY_SOURCE_PASSWORD:
                _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_2, "pushButtonCancel");
                break;
            case FIELD_COPY_TARGET_PASSWORD:
                _click(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_3, "pushButtonPrevious");
                break;
            case FIELD_RECORD_EDITOR_PASSWORD:
                _click(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonCancel");
                QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
                break;
        }
        QVERIFY(pointerField->text().isEmpty());
    }

    // No event carries a password anywhere, whatever sent it.
    static void _verifyNoPasswordInAnyEvent(const QStringList &passwords)
    {
        for (const RecordedEvent &event : qAsConst(recordedEvents))
        {
            for (const QString &text : event.texts)
            {
                for (const QString &password : passwords)
                    QVERIFY2(!text.contains(password), qPrintable(text));
            }
        }
    }

private slots:
    void initTestCase()
    {
        // The bridge to the accessibility bus comes up with the first question to it.
        QVERIFY(QTest::qWaitFor([]() { return QAccessible::isActive(); }, 10000));
        QVERIFY(QAccessible::installUpdateHandler(record) == nullptr);
    }

    void init()
    {
        recordedEvents.clear();
        _createVault();
        _startWindow();
    }

    void cleanup() { _endSession(); }

    // Typed key by key, replaced, erased, typed again, then emptied by the window as it
    // leaves the page: nothing of what the field held reaches a listener.
    void typedPasswordsReachNoListener_data()
    {
        QTest::addColumn<Field>("field");
        QTest::newRow("lock screen") << FIELD_LOCK_SCREEN;
        QTest::newRow("reading master password") << FIELD_READING_MASTER_PASSWORD;
        QTest::newRow("writing master password") << FIELD_WRITING_MASTER_PASSWORD_FIRST;
        QTest::newRow("writing master password, confirmation") << FIELD_WRITING_MASTER_PASSWORD_SECOND;
        QTest::newRow("copy source password") << FIELD_COPY_SOURCE_PASSWORD;
        QTest::newRow("copy target password") << FIELD_COPY_TARGET_PASSWORD;
        QTest::newRow("record editor password") << FIELD_RECORD_EDITOR_PASSWORD;
    }

    void typedPasswordsReachNoListener()
    {
        QFETCH(Field, field);

        QLineEdit *pointerField = _reach(field);
        QVERIFY(pointerField != nullptr && pointerField->isVisible());
        QCOMPARE(pointerField->echoMode(), QLineEdit::Password);
        pointerField->setFocus();
        QTest::keyClick(pointerField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pointerField, Qt::Key_Backspace);
        const FieldReport emptyReport = reportOf(pointerField);

        QTest::keyClicks(pointerField, TYPED);
        QTest::keyClick(pointerField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pointerField, REPLACEMENT);
        FieldReport expectedReport = emptyReport;
        expectedReport.value = QString(REPLACEMENT.size(), u'*');
        QVERIFY(reportOf(pointerField) == expectedReport);
        QVERIFY(expectedReport.isPasswordEdit);
        QCOMPARE(expectedReport.role, QAccessible::EditableText);
        QTest::keyClick(pointerField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pointerField, Qt::Key_Backspace);
        QVERIFY(reportOf(pointerField) == emptyReport);
        QTest::keyClicks(pointerField, PASSWORD);
        _leave(field, pointerField);

        const QStringList texts = textsOf(pointerField);
        for (const QString &text : texts)
            QVERIFY2(isMasked(text), qPrintable(text));
        // Each typed character was announced, as a '*'.
        QVERIFY(insertedInto(pointerField).size() >= TYPED.size() + REPLACEMENT.size() + PASSWORD.size());
        _verifyNoPasswordInAnyEvent({PASSWORD, TYPED, REPLACEMENT, recordPassword()});
    }

    // The record editor's password is judged by its echo mode at each event: shown, its
    // text goes on as the screen shows it; masked again, it does not; and the editor,
    // opened again after a shown visit, fills the field masked. Other fields, and the
    // password field's other events, are untouched.
    void shownPasswordAndOtherFieldsStillReachListeners()
    {
        _openSample();
        _editFirstRecord();
        QLineEdit *pointerName = _field(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditName");
        QLineEdit *pointerPassword = _field(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "lineEditPassword");
        recordedEvents.clear();

        QTest::keyClicks(pointerName, "Renamed");
        QCOMPARE(insertedInto(pointerName), QString("Renamed"));

        _click(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonShowPassword");
        QCOMPARE(pointerPassword->echoMode(), QLineEdit::Normal);
        pointerPassword->setFocus();
        QTest::keyClick(pointerPassword, Qt::Key_End);
        QTest::keyClicks(pointerPassword, "shown");
        QCOMPARE(insertedInto(pointerPassword), QString("shown"));

        _click(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonShowPassword");
        QCOMPARE(pointerPassword->echoMode(), QLineEdit::Password);
        QTest::keyClicks(pointerPassword, "hidden");
        QCOMPARE(insertedInto(pointerPassword), QString("shown******"));
        const bool isCaretFollowed = std::any_of(recordedEvents.cbegin(), recordedEvents.cend(),
                                                 [pointerPassword](const RecordedEvent &event)
                                                 { return event.pointerObject == pointerPassword && event.type == QAccessible::TextCaretMoved; });
        QVERIFY(isCaretFollowed);

        // Shown when the editor is left: the next visit must not fill it in the clear.
        _click(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonShowPassword");
        _click(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION, "pushButtonCancel");
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
        recordedEvents.clear();
        _editFirstRecord();
        QCOMPARE(pointerPassword->text(), recordPassword());
        QCOMPARE(pointerPassword->echoMode(), QLineEdit::Password);
        for (const QString &text : textsOf(pointerPassword))
            QVERIFY2(isMasked(text), qPrintable(text));
        QCOMPARE(insertedInto(pointerPassword), QString(recordPassword().size(), u'*'));
        _verifyNoPasswordInAnyEvent({recordPassword()});
    }
};

QTEST_MAIN(TestPasswordFieldEvents)
#include "tst_PasswordFieldEvents.moc"
