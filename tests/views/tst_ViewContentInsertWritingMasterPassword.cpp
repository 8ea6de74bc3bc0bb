// The view that asks for a new master password before a save, driven in the real window
// from the save menu's second entry (no vault is needed before its OK).

#include <QtTest>

#include "DeviceRoadDriver.h"
#include "ViewContentInsertWritingMasterPassword.h"

class TestViewContentInsertWritingMasterPassword : public QObject
{
    Q_OBJECT

private:
    // Created fresh in init and deleted in cleanup, so each test function starts with a new main
    // window; the road driver is built on this fixture.
    MainWindowFixture *_pointerFixture = nullptr;
    DeviceRoadDriver *_pointerRoad = nullptr;

    // Looks a widget up by object name inside the writing-password page only, so a name that other
    // pages also use, such as pushButtonCancel on the selection view, cannot match here; every
    // helper below goes through it.
    template <typename T> T *_find(const QString &objectName) const
    {
        return _pointerRoad->find<T>(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD, objectName);
    }

    QLineEdit *_firstField() const { return _find<QLineEdit>("lineEditFirstPasswordField"); }

    QLineEdit *_secondField() const { return _find<QLineEdit>("lineEditSecondPasswordField"); }

    // Returns the label's text with its tags, which is why the expected strings carry the b
    // markup.
    QString _strength() const { return _find<QLabel>("labelPasswordStrength")->text(); }

    QString _matchingState() const { return _find<QLabel>("labelPasswordsMatchingState")->text(); }

    bool _isOkEnabled() const { return _find<QPushButton>("pushButtonOk")->isEnabled(); }

    // Reaches the view through the save menu's change-password entry and checks that it became the
    // current view, so each test starts from inside the view.
    void _enterView() const
    {
        _pointerRoad->changePasswordThenSaveEntry()->trigger();
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD);
    }

private slots:
    void init()
    {
        _pointerFixture = new MainWindowFixture();
        QVERIFY(_pointerFixture->showAndActivate());
        _pointerRoad = new DeviceRoadDriver(*_pointerFixture);
    }

    void cleanup()
    {
        // Deleted in reverse order of creation: the driver, which was given the fixture, goes
        // first.
        delete _pointerRoad;
        delete _pointerFixture;
    }

    // Fills both fields, unmasks them and cancels, then enters again to check that each part of
    // the view is back at its start: empty masked fields, the Show label, the not-matching text, a
    // very weak rating, a disabled but default OK and the focus in the first field.
    void enteringResetsTheView()
    {
        _enterView();
        QTest::keyClicks(_firstField(), "Left");
        QTest::keyClicks(_secondField(), "Left");
        QTest::mouseClick(_find<QPushButton>("pushButtonShow"), Qt::LeftButton);
        QTest::mouseClick(_find<QPushButton>("pushButtonCancel"), Qt::LeftButton);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_START_MENU);

        _enterView();
        QVERIFY(_firstField()->text().isEmpty());
        QVERIFY(_secondField()->text().isEmpty());
        QCOMPARE(_firstField()->echoMode(), QLineEdit::Password);
        QCOMPARE(_secondField()->echoMode(), QLineEdit::Password);
        QCOMPARE(_find<QPushButton>("pushButtonShow")->text(), QString("Show"));
        QCOMPARE(_matchingState(), QString("Passwords do not match."));
        QCOMPARE(_strength(), QString("Password strength: <b>very weak</b>"));
        QVERIFY(!_isOkEnabled());
        QVERIFY(_find<QPushButton>("pushButtonOk")->isDefault());
        // Polled, because the focus may only arrive once pending events have been processed.
        QTRY_VERIFY(_firstField()->hasFocus());

        // Nothing of the password typed the time before comes back, not even by undo.
        QTest::mouseClick(_find<QPushButton>("pushButtonShow"), Qt::LeftButton);
        // Show is clicked just before, so Ctrl+Z is tried with both fields in Normal echo mode;
        // each field must stay empty after it.
        for (QLineEdit *pointerField : {_firstField(), _secondField()})
        {
            QTest::keyClick(pointerField, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(pointerField->text().isEmpty());
        }
    }

    // The password leaves the view with its signal: the hidden page keeps no copy.
    void leavingForgetsThePassword_data()
    {
        QTest::addColumn<QString>("button");
        // One row per way out, so both OK and Cancel must leave the fields empty.
        QTest::newRow("OK") << "pushButtonOk";
        QTest::newRow("Cancel") << "pushButtonCancel";
    }

    void leavingForgetsThePassword()
    {
        QFETCH(QString, button);

        _enterView();
        _pointerRoad->typeWritingPassword("Left behind", "Left behind");
        QTest::mouseClick(_find<QPushButton>(button), Qt::LeftButton);
        QVERIFY(_pointerFixture->currentViewId() != FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD);
        // The fields are read while their page is no longer current, so their emptiness shows that
        // the page itself dropped the text.
        QVERIFY(_firstField()->text().isEmpty());
        QVERIFY(_secondField()->text().isEmpty());
        // With no vault, OK leads on to the device selection view, whose Cancel is clicked here;
        // Cancel from the password view reaches the start menu directly, so both rows end there.
        if (_pointerFixture->currentViewId() == FormContentEditor::VIEW_ID_DEVICE_SELECTION)
            QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonCancel"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_START_MENU));
    }

    // OK is enabled only for two identical, non-empty entries: the comparison is exact, with case
    // and blanks counted, and two empty fields do not match; the matching label follows the same
    // rule.
    void okNeedsTwoEqualEntries_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("isMatching");

        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("second empty") << "Secret 1"
                                      << "" << false;
        QTest::newRow("first empty") << ""
                                     << "Secret 1" << false;
        QTest::newRow("case differs") << "Secret 1"
                                      << "secret 1" << false;
        QTest::newRow("trailing space") << "Secret 1"
                                        << "Secret 1 " << false;
        QTest::newRow("equal") << "Secret 1"
                               << "Secret 1" << true;
        // A single blank is not empty, so this pair counts as matching.
        QTest::newRow("a single space") << " "
                                        << " " << true;
    }

    void okNeedsTwoEqualEntries()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, isMatching);

        _enterView();
        _pointerRoad->typeWritingPassword(first, second);
        QCOMPARE(_isOkEnabled(), isMatching);
        QCOMPARE(_matchingState(), isMatching ? QString("Passwords are matching.") : QString("Passwords do not match."));
    }

    // Edits made after a first match keep both OK and the rating current.
    void laterEditsAreFollowed()
    {
        _enterView();
        _pointerRoad->typeWritingPassword("Tr0ub4dor&3xyz", "Tr0ub4dor&3xyz");
        QVERIFY(_isOkEnabled());
        // Kept so that the later comparison can show the rating did not move; it must already be
        // above very weak for that to mean anything.
        const QString strength = _strength();
        QVERIFY(strength != QString("Password strength: <b>very weak</b>"));

        // Only the first field is rated.
        QTest::keyClick(_secondField(), Qt::Key_Backspace);
        QVERIFY(!_isOkEnabled());
        QCOMPARE(_strength(), strength);
        QTest::keyClick(_firstField(), Qt::Key_Backspace);
        QVERIFY(_isOkEnabled());
        QTest::keyClicks(_firstField(), "!");
        QVERIFY(!_isOkEnabled());
    }

    // A single Show button switches both fields' echo modes together and flips its own text
    // between Show and Hide; a second click restores both masks.
    void showUnmasksBothFields()
    {
        _enterView();
        QPushButton *pointerShow = _find<QPushButton>("pushButtonShow");
        QTest::mouseClick(pointerShow, Qt::LeftButton);
        QCOMPARE(_firstField()->echoMode(), QLineEdit::Normal);
        QCOMPARE(_secondField()->echoMode(), QLineEdit::Normal);
        QCOMPARE(pointerShow->text(), QString("Hide"));
        QTest::mouseClick(pointerShow, Qt::LeftButton);
        QCOMPARE(_firstField()->echoMode(), QLineEdit::Password);
        QCOMPARE(_secondField()->echoMode(), QLineEdit::Password);
        QCOMPARE(pointerShow->text(), QString("Show"));
    }

    void onlyOkConfirms()
    {
        _enterView();
        _pointerRoad->typeWritingPassword("same", "same");
        // Return in either field must not confirm, even though the entries match and OK is the
        // default button.
        QTest::keyClick(_firstField(), Qt::Key_Return);
        QTest::keyClick(_secondField(), Qt::Key_Return);
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD);

        // OK reports the first field's text once the view is off the screen: with no vault
        // plugged in the save goes on to the selection view, whose Cancel returns to the
        // page below the password view.
        auto *pointerView =
            _pointerRoad->page(FormContentEditor::VIEW_ID_INSERT_WRITING_MASTER_PASSWORD)->findChild<ViewContentInsertWritingMasterPassword *>();
        // The spy is put on the view object found under its page, so it catches the signal that OK
        // emits.
        QSignalSpy spy(pointerView, &ViewContentInsertWritingMasterPassword::insertionFinished);
        QTest::mouseClick(_find<QPushButton>("pushButtonOk"), Qt::LeftButton);
        // Exactly one emission, carrying true and the first field's text.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toBool(), true);
        QCOMPARE(spy.first().at(1).toString(), QString("same"));
        QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_DEVICE_SELECTION);
        QTest::mouseClick(_pointerRoad->find<QPushButton>(FormContentEditor::VIEW_ID_DEVICE_SELECTION, "pushButtonCancel"), Qt::LeftButton);
        QVERIFY(_pointerRoad->waitForView(FormContentEditor::VIEW_ID_START_MENU));
        // After the round trip the save entry is still enabled, so the menu can start another
        // save.
        QVERIFY(_pointerRoad->saveEntry()->isEnabled());
    }
};

QTEST_MAIN(TestViewContentInsertWritingMasterPassword)
#include "tst_ViewContentInsertWritingMasterPassword.moc"
