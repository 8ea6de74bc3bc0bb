/*
 * Tests the password record editor as a top-level window of its own, with a fixture main window
 * alongside it. Each test goes through enter, which calls setPassword and then enterView, drives
 * the widgets found by object name with QTest, and then checks either the widgets' state or what
 * the signals reported. The lambdas connected in init log each signal into _events in order and
 * copy every saved record with its index into two parallel lists. The cases cover when Save turns
 * on, what a save builds, how copy events are ordered, where the focus lands, the character count,
 * show and hide, generation in both modes and the removal of reserved characters.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include "KeyboardInput.h"
#include "MainWindowFixture.h"
#include "TestRecords.h"
#include "ViewContentPasswordInformation.h"

using Password = PasswordTable::Password;

namespace
{
    // On the box itself: the widget is wider than its indicator and text.
    void clickCheckBox(QCheckBox *pointerCheckBox)
    {
        // The x offset of 4 pixels keeps the click at the left edge, where the indicator sits,
        // while y is the vertical middle: for a box 20 pixels high the click lands at (4, 10).
        QTest::mouseClick(pointerCheckBox, Qt::LeftButton, Qt::NoModifier, QPoint(4, pointerCheckBox->height() / 2));
    }

    bool isDigitsOnly(const QString &text)
    {
        // Checks each character against the range '0' to '9'; an empty text has nothing outside
        // it, so it returns true.
        for (const QChar character : text)
        {
            if (character < '0' || character > '9')
                return false;
        }
        return true;
    }
}

// The record editor on its own: the main window only serves as the target of its pop.
class TestViewContentPasswordInformation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveEnabling_data();
    void saveEnabling();
    void saveBuildsTrimmedRecordAndReportsCopyAfterIt();
    void longStoredFieldsSurviveSave();
    void closingWithoutCopyReportsNoCopy_data();
    void closingWithoutCopyReportsNoCopy();
    void cancelAfterCopyReportsOnlyTheCopy();
    void focusFollowsTheRequestedField_data();
    void focusFollowsTheRequestedField();
    void passwordCountAndButtons();
    void showTogglesAndEachVisitStartsMasked();
    void autoGenerationUsesAllClasses();
    void advancedGenerationFollowsTheForm();
    void generateNeedsOneClassInBothModes();
    void generationSettingsOutliveTheVisit();
    void reservedCharactersAreRemoved_data();
    void reservedCharactersAreRemoved();

private:
    // Searches the view's children by object name; every widget lookup in these tests goes through
    // it.
    template <typename T> T *find(const QString &objectName) const { return _pointerView->findChild<T *>(objectName); }
    QLineEdit *lineEditOf(int fieldId) const;
    void enter(Password *pointerPassword, int passwordToReplaceIndex = -1, int focusedFieldId = Password::FIELD_ID_NAME);

    MainWindowFixture *_pointerFixture = nullptr;
    ViewContentPasswordInformation *_pointerView = nullptr;
    // Filled together with _savedIndexes by one signal, so entry i of both lists comes from the
    // same save.
    QList<Password> _savedPasswords;
    QList<int> _savedIndexes;
    // Signal names in the order they were emitted, so a test can check both which events happened
    // and their sequence.
    QStringList _events;
};

void TestViewContentPasswordInformation::init()
{
    _pointerFixture = new MainWindowFixture();
    // No parent, so the view is its own window; it is shown so that visibility and focus checks
    // work on it.
    _pointerView = new ViewContentPasswordInformation(nullptr);
    _pointerView->show();
    _savedPasswords.clear();
    _savedIndexes.clear();
    _events.clear();
    // The receiver owns the record: keep a copy and delete it, as the main window does.
    connect(_pointerView, &ViewContentPasswordInformation::passwordModified, _pointerView,
            [this](Password *pointerPassword, int passwordToReplaceIndex)
            {
                _savedPasswords.append(*pointerPassword);
                _savedIndexes.append(passwordToReplaceIndex);
                delete pointerPassword;
                _events.append("passwordModified");
            });
    connect(_pointerView, &ViewContentPasswordInformation::dataCopied, _pointerView, [this]() { _events.append("dataCopied"); });
}

void TestViewContentPasswordInformation::cleanup()
{
    // The view goes before the fixture, the reverse of their creation.
    delete _pointerView;
    delete _pointerFixture;
}

QLineEdit *TestViewContentPasswordInformation::lineEditOf(int fieldId) const
{
    // Maps a field id to its line edit; the name edit is the fallback for any other id, including
    // the note, which is a text edit, so callers handle the note themselves.
    switch (fieldId)
    {
        case Password::FIELD_ID_LOGIN:
            return find<QLineEdit>("lineEditLogin");
        case Password::FIELD_ID_PASSWORD:
            return find<QLineEdit>("lineEditPassword");
        case Password::FIELD_ID_URL:
            return find<QLineEdit>("lineEditWebSite");
        default:
            return find<QLineEdit>("lineEditName");
    }
}

void TestViewContentPasswordInformation::enter(Password *pointerPassword, int passwordToReplaceIndex, int focusedFieldId)
{
    // The record, its index and the field to focus are set before enterView, which then shows
    // them.
    _pointerView->setPassword(pointerPassword, passwordToReplaceIndex, focusedFieldId);
    _pointerView->enterView();
}

void TestViewContentPasswordInformation::saveEnabling_data()
{
    QTest::addColumn<QStringList>("storedFields");
    QTest::addColumn<int>("editedFieldId");
    QTest::addColumn<QStringList>("typedTexts");
    QTest::addColumn<bool>("isSaveEnabled");

    // Field order is name, login, password, web site, note, as in the field names used further
    // down.
    const QStringList mail = {"Mail", "me", "secret", "mail.example.com", "line 1\nline 2"};
    const QStringList noRecord;

    // An edited field id of -1 comes with no typed text, so no widget is touched and Save shows
    // its state straight after entry.
    QTest::newRow("new record, nothing typed") << noRecord << -1 << QStringList() << false;
    QTest::newRow("new record, blanks only") << noRecord << int(Password::FIELD_ID_NAME) << QStringList{"   "} << false;
    QTest::newRow("new record, first non-blank character") << noRecord << int(Password::FIELD_ID_NAME) << QStringList{"  a"} << true;
    QTest::newRow("new record, login without name") << noRecord << int(Password::FIELD_ID_LOGIN) << QStringList{"me"} << false;
    QTest::newRow("edit, unchanged") << mail << -1 << QStringList() << false;
    QTest::newRow("edit, login changed") << mail << int(Password::FIELD_ID_LOGIN) << QStringList{"you"} << true;
    QTest::newRow("edit, password changed and changed back") << mail << int(Password::FIELD_ID_PASSWORD) << QStringList{"other", "secret"} << false;
    QTest::newRow("edit, name only padded with blanks") << mail << int(Password::FIELD_ID_NAME) << QStringList{"  Mail  "} << false;
    QTest::newRow("edit, name blanked") << mail << int(Password::FIELD_ID_NAME) << QStringList{" "} << false;
    QTest::newRow("edit, name case changed") << mail << int(Password::FIELD_ID_NAME) << QStringList{"mail"} << true;
    QTest::newRow("edit, login gains a blank (not trimmed)") << mail << int(Password::FIELD_ID_LOGIN) << QStringList{"me "} << true;
    QTest::newRow("edit, web site changed") << mail << int(Password::FIELD_ID_URL) << QStringList{"mail.example.org"} << true;
    QTest::newRow("edit, note rewritten with the same plain text") << mail << int(Password::FIELD_ID_NOTE) << QStringList{"line 1\nline 2"} << false;
    QTest::newRow("edit, note changed") << mail << int(Password::FIELD_ID_NOTE) << QStringList{"line 1"} << true;
    // Save is on with nothing typed: the name is saved trimmed, and "Mail" differs from the stored
    // " Mail", so the record counts as changed.
    QTest::newRow("edit, stored name has blanks around it") << QStringList{" Mail", "me", "secret", "", ""} << -1 << QStringList() << true;
}

void TestViewContentPasswordInformation::saveEnabling()
{
    QFETCH(QStringList, storedFields);
    QFETCH(int, editedFieldId);
    QFETCH(QStringList, typedTexts);
    QFETCH(bool, isSaveEnabled);

    Password stored = makePassword(storedFields);
    // No stored fields means a new record, given as nullptr with index -1; otherwise the stored
    // record is edited with index 0.
    enter(storedFields.isEmpty() ? nullptr : &stored, storedFields.isEmpty() ? -1 : 0);
    for (const QString &text : typedTexts)
    {
        // The note is a text edit, which lineEditOf does not return, so it gets its text set
        // directly.
        if (editedFieldId == Password::FIELD_ID_NOTE)
            find<QTextEdit>("textEditNote")->setPlainText(text);
        else
            typeText(lineEditOf(editedFieldId), text);
    }

    QCOMPARE(find<QPushButton>("pushButtonSave")->isEnabled(), isSaveEnabled);
}

void TestViewContentPasswordInformation::saveBuildsTrimmedRecordAndReportsCopyAfterIt()
{
    // Name and web site both have blanks around them, so the saved record shows which fields are
    // trimmed.
    Password stored = makePassword({" Zeta ", "me", "secret", "  zeta.example.com ", "first\nsecond"});
    // Index 3 is only passed through; the signal must report it unchanged.
    enter(&stored, 3);
    typeText(find<QLineEdit>("lineEditLogin"), " you ");
    // Copying puts the shown password on the clipboard at once, but no event is reported yet.
    QTest::mouseClick(find<QPushButton>("pushButtonCopyPassword"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("secret"));
    QVERIFY(_events.isEmpty());

    QTest::mouseClick(find<QPushButton>("pushButtonSave"), Qt::LeftButton);

    // The copy is reported only once the view closes, and after the save.
    QCOMPARE(_events, QStringList({"passwordModified", "dataCopied"}));
    QCOMPARE(_savedIndexes, QList<int>{3});
    const Password &saved = _savedPasswords.first();
    QCOMPARE(saved.fields[Password::FIELD_ID_NAME], QString("Zeta"));
    // Only the name is trimmed: the typed login and the stored web site keep their blanks.
    QCOMPARE(saved.fields[Password::FIELD_ID_LOGIN], QString(" you "));
    QCOMPARE(saved.fields[Password::FIELD_ID_PASSWORD], QString("secret"));
    QCOMPARE(saved.fields[Password::FIELD_ID_URL], QString("  zeta.example.com "));
    QCOMPARE(saved.fields[Password::FIELD_ID_NOTE], QString("first\nsecond"));
    // The shown record is only read.
    QCOMPARE(stored.fields[Password::FIELD_ID_NAME], QString(" Zeta "));
    QCOMPARE(stored.fields[Password::FIELD_ID_LOGIN], QString("me"));
}

void TestViewContentPasswordInformation::closingWithoutCopyReportsNoCopy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("events");
    // A new record is saved with index -1, while cancel reports nothing at all.
    QTest::newRow("save") << "pushButtonSave" << QStringList{"passwordModified"};
    QTest::newRow("cancel") << "pushButtonCancel" << QStringList();
}

void TestViewContentPasswordInformation::closingWithoutCopyReportsNoCopy()
{
    QFETCH(QString, button);
    QFETCH(QStringList, events);

    enter(nullptr);
    typeText(find<QLineEdit>("lineEditName"), "Bank");
    typeText(find<QLineEdit>("lineEditPassword"), "1234");
    QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);

    QCOMPARE(_events, events);
    // An empty expected event list stands for cancel, which must report no index.
    QCOMPARE(_savedIndexes, events.isEmpty() ? QList<int>() : QList<int>{-1});
}

// A copy followed by cancel reports the copy alone, and the stored record keeps its old password
// although the copied one had been changed.
void TestViewContentPasswordInformation::cancelAfterCopyReportsOnlyTheCopy()
{
    Password stored = makePassword({"Mail", "me", "secret"});
    enter(&stored, 0);
    typeText(find<QLineEdit>("lineEditPassword"), "changed");
    QTest::mouseClick(find<QPushButton>("pushButtonCopyPassword"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("pushButtonCancel"), Qt::LeftButton);

    QCOMPARE(_events, QStringList{"dataCopied"});
    QCOMPARE(stored.fields[Password::FIELD_ID_PASSWORD], QString("secret"));

    // The copy belongs to that visit only.
    enter(&stored, 0);
    // A second visit with no copy adds no event, so the pending copy does not carry over from the
    // earlier visit.
    QTest::mouseClick(find<QPushButton>("pushButtonCancel"), Qt::LeftButton);
    QCOMPARE(_events, QStringList{"dataCopied"});
}

void TestViewContentPasswordInformation::focusFollowsTheRequestedField_data()
{
    QTest::addColumn<bool>("isNewRecord");
    QTest::addColumn<int>("focusedFieldId");
    QTest::addColumn<QString>("focusedWidget");
    QTest::newRow("name") << false << int(Password::FIELD_ID_NAME) << "lineEditName";
    QTest::newRow("login") << false << int(Password::FIELD_ID_LOGIN) << "lineEditLogin";
    QTest::newRow("password") << false << int(Password::FIELD_ID_PASSWORD) << "lineEditPassword";
    QTest::newRow("web site") << false << int(Password::FIELD_ID_URL) << "lineEditWebSite";
    QTest::newRow("note") << false << int(Password::FIELD_ID_NOTE) << "textEditNote";
    // An id with no field falls back to the name.
    QTest::newRow("unknown field") << false << 7 << "lineEditName";
    QTest::newRow("new record ignores the field") << true << int(Password::FIELD_ID_NOTE) << "lineEditName";
}

void TestViewContentPasswordInformation::focusFollowsTheRequestedField()
{
    QFETCH(bool, isNewRecord);
    QFETCH(int, focusedFieldId);
    QFETCH(QString, focusedWidget);

    // The window must be active before QApplication::focusWidget reflects the focus inside it.
    _pointerView->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(_pointerView));
    // Focus somewhere else first, so that the hook has to move it.
    find<QPushButton>("pushButtonCancel")->setFocus();
    Password stored = makePassword({"Mail", "me", "secret", "site", "note"});
    enter(isNewRecord ? nullptr : &stored, isNewRecord ? -1 : 0, focusedFieldId);

    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), focusedWidget);
}

void TestViewContentPasswordInformation::passwordCountAndButtons()
{
    enter(nullptr);
    QLabel *pointerCount = find<QLabel>("labelPasswordCharactersCount");
    QCOMPARE(pointerCount->text(), QString());
    QVERIFY(!find<QPushButton>("pushButtonShowPassword")->isEnabled());
    QVERIFY(!find<QPushButton>("pushButtonCopyPassword")->isEnabled());

    typeText(find<QLineEdit>("lineEditPassword"), "abcdefghijkl");
    QCOMPARE(pointerCount->text(), QString("Characters count: 12"));
    QVERIFY(find<QPushButton>("pushButtonShowPassword")->isEnabled());
    QVERIFY(find<QPushButton>("pushButtonCopyPassword")->isEnabled());

    // Counted in UTF-16 code units: a character outside the BMP counts twice.
    find<QLineEdit>("lineEditPassword")->setText(QString::fromUtf8("a\xF0\x9F\x94\x91"));
    // 'a' counts one and the character after it counts two, giving 3.
    QCOMPARE(pointerCount->text(), QString("Characters count: 3"));

    // Emptying the field blanks the label again rather than showing a count of 0.
    typeText(find<QLineEdit>("lineEditPassword"), QString());
    QCOMPARE(pointerCount->text(), QString());
    QVERIFY(!find<QPushButton>("pushButtonCopyPassword")->isEnabled());

    // An edited record's stored password is counted on entry.
    Password stored = makePassword({"Mail", "me", "12345"});
    enter(&stored, 0);
    QCOMPARE(pointerCount->text(), QString("Characters count: 5"));
}

void TestViewContentPasswordInformation::showTogglesAndEachVisitStartsMasked()
{
    Password stored = makePassword({"Mail", "me", "secret"});
    enter(&stored, 0);
    QLineEdit *pointerPassword = find<QLineEdit>("lineEditPassword");
    QPushButton *pointerShow = find<QPushButton>("pushButtonShowPassword");
    QCOMPARE(pointerPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(pointerShow->text(), QString("Show"));

    QTest::mouseClick(pointerShow, Qt::LeftButton);
    QCOMPARE(pointerPassword->echoMode(), QLineEdit::Normal);
    QCOMPARE(pointerShow->text(), QString("Hide"));

    enter(&stored, 0);
    QCOMPARE(pointerPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(pointerShow->text(), QString("Show"));

    QTest::mouseClick(pointerShow, Qt::LeftButton);
    QTest::mouseClick(pointerShow, Qt::LeftButton);
    QCOMPARE(pointerPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(pointerShow->text(), QString("Show"));
}

void TestViewContentPasswordInformation::autoGenerationUsesAllClasses()
{
    enter(nullptr);
    QCOMPARE(find<QComboBox>("comboBoxPasswordGenerationMode")->currentText(), QString("Auto"));
    // Auto is the first mode, and the advanced options stay hidden while it is selected.
    QVERIFY(find<QWidget>("widgetAdvancedPasswordGeneration")->isHidden());
    // The check boxes do not restrict "Auto" as long as one is checked.
    find<QCheckBox>("checkBoxSymbols")->setChecked(false);
    find<QCheckBox>("checkBoxUppercaseLetters")->setChecked(false);
    QLineEdit *pointerPassword = find<QLineEdit>("lineEditPassword");

    // Generation is random, so twenty attempts are made, and each one must hold the range and all
    // four character classes.
    for (int attempt = 0; attempt < 20; attempt++)
    {
        QTest::mouseClick(find<QPushButton>("pushButtonGeneratePassword"), Qt::LeftButton);
        const QString password = pointerPassword->text();
        // Length stays between 20 and 30 inclusive; the text is printed when it fails.
        QVERIFY2(password.size() >= 20 && password.size() <= 30, qPrintable(password));
        QVERIFY(password.contains(QRegularExpression("[a-z]")));
        QVERIFY(password.contains(QRegularExpression("[A-Z]")));
        QVERIFY(password.contains(QRegularExpression("[0-9]")));
        QVERIFY(password.contains(QRegularExpression("[^a-zA-Z0-9]")));
        QCOMPARE(find<QLabel>("labelPasswordCharactersCount")->text(), QString("Characters count: %1").arg(password.size()));
    }
    // A generated password stays masked, and it counts as a change.
    QCOMPARE(pointerPassword->echoMode(), QLineEdit::Password);
    typeText(find<QLineEdit>("lineEditName"), "Generated");
    QVERIFY(find<QPushButton>("pushButtonSave")->isEnabled());
}

void TestViewContentPasswordInformation::advancedGenerationFollowsTheForm()
{
    enter(nullptr);
    // Index 1 is the Advanced mode, which shows the options widget.
    find<QComboBox>("comboBoxPasswordGenerationMode")->setCurrentIndex(1);
    QCOMPARE(find<QComboBox>("comboBoxPasswordGenerationMode")->currentText(), QString("Advanced"));
    QVERIFY(!find<QWidget>("widgetAdvancedPasswordGeneration")->isHidden());

    // Four characters with only digits left checked: each attempt must be exactly 4 digits long.
    find<QSpinBox>("spinBoxCharactersCount")->setValue(4);
    find<QCheckBox>("checkBoxLowercaseLetters")->setChecked(false);
    find<QCheckBox>("checkBoxUppercaseLetters")->setChecked(false);
    find<QCheckBox>("checkBoxSymbols")->setChecked(false);
    for (int attempt = 0; attempt < 20; attempt++)
    {
        QTest::mouseClick(find<QPushButton>("pushButtonGeneratePassword"), Qt::LeftButton);
        const QString password = find<QLineEdit>("lineEditPassword")->text();
        QCOMPARE(password.size(), 4);
        QVERIFY2(isDigitsOnly(password), qPrintable(password));
    }

    // The spin box must accept 1024 for the length check to hold; only uppercase letters remain
    // checked now.
    find<QSpinBox>("spinBoxCharactersCount")->setValue(1024);
    find<QCheckBox>("checkBoxDigits")->setChecked(false);
    find<QCheckBox>("checkBoxUppercaseLetters")->setChecked(true);
    QTest::mouseClick(find<QPushButton>("pushButtonGeneratePassword"), Qt::LeftButton);
    const QString password = find<QLineEdit>("lineEditPassword")->text();
    QCOMPARE(password.size(), 1024);
    QVERIFY(!password.contains(QRegularExpression("[^A-Z]")));
}

void TestViewContentPasswordInformation::generateNeedsOneClassInBothModes()
{
    // Generate must turn off once all four classes are unchecked, in Advanced mode and in Auto
    // mode alike.
    enter(nullptr);
    QPushButton *pointerGenerate = find<QPushButton>("pushButtonGeneratePassword");
    QComboBox *pointerMode = find<QComboBox>("comboBoxPasswordGenerationMode");
    const QStringList boxes = {"checkBoxLowercaseLetters", "checkBoxUppercaseLetters", "checkBoxDigits", "checkBoxSymbols"};

    // Advanced first, then Auto; each round starts with all four boxes checked.
    for (int modeIndex : {1, 0})
    {
        // The boxes are only clicked in Advanced mode, where their widget is shown.
        pointerMode->setCurrentIndex(1);
        for (const QString &box : boxes)
        {
            // Checked before each click, while at least one box is still ticked.
            QVERIFY(pointerGenerate->isEnabled());
            clickCheckBox(find<QCheckBox>(box));
        }
        pointerMode->setCurrentIndex(modeIndex);
        QVERIFY2(!pointerGenerate->isEnabled(), qPrintable(pointerMode->currentText()));

        pointerMode->setCurrentIndex(1);
        // Ticking symbols alone is enough to turn Generate back on in the mode being tested.
        clickCheckBox(find<QCheckBox>("checkBoxSymbols"));
        pointerMode->setCurrentIndex(modeIndex);
        QVERIFY(pointerGenerate->isEnabled());
        // Ticks the other three again, so the next round starts with all four checked.
        for (const QString &box : boxes.mid(0, 3))
            find<QCheckBox>(box)->setChecked(true);
    }
}

void TestViewContentPasswordInformation::generationSettingsOutliveTheVisit()
{
    enter(nullptr);
    find<QComboBox>("comboBoxPasswordGenerationMode")->setCurrentIndex(1);
    find<QSpinBox>("spinBoxCharactersCount")->setValue(9);
    find<QCheckBox>("checkBoxDigits")->setChecked(false);
    QTest::mouseClick(find<QPushButton>("pushButtonCancel"), Qt::LeftButton);

    Password stored = makePassword({"Mail"});
    enter(&stored, 0);
    QCOMPARE(find<QComboBox>("comboBoxPasswordGenerationMode")->currentIndex(), 1);
    QVERIFY(!find<QWidget>("widgetAdvancedPasswordGeneration")->isHidden());
    QCOMPARE(find<QSpinBox>("spinBoxCharactersCount")->value(), 9);
    QVERIFY(!find<QCheckBox>("checkBoxDigits")->isChecked());
    // A box that was not touched keeps its default, checked state.
    QVERIFY(find<QCheckBox>("checkBoxSymbols")->isChecked());
}

// A field as long as a vault can hold must come back whole (a line edit's default
// limit of 32767 characters would cut it silently).
void TestViewContentPasswordInformation::longStoredFieldsSurviveSave()
{
    // 40000 is more than 32767, so a cut field would show up as a shorter length.
    const QString longText = QString(40000, QChar('x'));
    Password stored = makePassword({longText, longText, longText, longText, "note"});
    enter(&stored, 0);
    // Only the name is changed, so the long login, password and web site are saved just as they
    // were loaded.
    typeText(find<QLineEdit>("lineEditName"), "Renamed");

    QTest::mouseClick(find<QPushButton>("pushButtonSave"), Qt::LeftButton);

    QCOMPARE(_savedPasswords.size(), 1);
    // Ids from login to web site are 1 to 3, leaving out the renamed name and the note.
    for (int fieldId = Password::FIELD_ID_LOGIN; fieldId <= Password::FIELD_ID_URL; fieldId++)
        QCOMPARE(_savedPasswords.first().fields[fieldId].size(), longText.size());
}

void TestViewContentPasswordInformation::reservedCharactersAreRemoved_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<bool>("isPasted");
    // Indexed by field id, so the order must follow the ids.
    const QString fieldNames[] = {"name", "login", "password", "web site", "note"};
    // Two rows per field, one pasted and one stored, giving ten rows for five fields.
    for (int fieldId = 0; fieldId < Password::FIELD_IDS_COUNT; fieldId++)
    {
        QTest::addRow("%s, pasted", qPrintable(fieldNames[fieldId])) << fieldId << true;
        QTest::addRow("%s, stored", qPrintable(fieldNames[fieldId])) << fieldId << false;
    }
}

// These characters delimit fields, tabs and the image itself in the vault: a record that
// kept one would not read back as it was saved. They go whether pasted or already stored.
void TestViewContentPasswordInformation::reservedCharactersAreRemoved()
{
    QFETCH(int, fieldId);
    QFETCH(bool, isPasted);

    // Eight characters; once the three reserved ones are removed, "abcd" is left, 4 long.
    const QString dirtyText = QString("ab") + QChar(0x0000) + "c" + QChar(0x0003) + QChar(0x0004) + "d";
    Password stored = makePassword({"Mail", "me", "secret", "site", "note"});
    // In the stored case the dirty text is loaded with the record and is never typed.
    if (!isPasted)
        stored.fields[fieldId] = dirtyText;
    enter(&stored, 0, fieldId);

    if (fieldId == Password::FIELD_ID_NOTE)
    {
        QTextEdit *pointerNote = find<QTextEdit>("textEditNote");
        if (isPasted)
        {
            QGuiApplication::clipboard()->setText(dirtyText);
            pointerNote->selectAll();
            pointerNote->paste();
            // The cursor ends at 4, the end of the cleaned text, rather than where the 8 pasted
            // characters would have put it.
            QCOMPARE(pointerNote->textCursor().position(), 4);
        }
        QCOMPARE(pointerNote->toPlainText(), QString("abcd"));
    }
    else
    {
        QLineEdit *pointerLineEdit = lineEditOf(fieldId);
        if (isPasted)
        {
            QGuiApplication::clipboard()->setText(dirtyText);
            // Select all and then paste, so the pasted text replaces the whole stored value.
            QTest::keyClick(pointerLineEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(pointerLineEdit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(pointerLineEdit->cursorPosition(), 4);
        }
        QCOMPARE(pointerLineEdit->text(), QString("abcd"));
    }

    // "abcd" differs from both the stored sample value and the stored dirty text, so Save is on in
    // every row.
    QVERIFY(find<QPushButton>("pushButtonSave")->isEnabled());
    QTest::mouseClick(find<QPushButton>("pushButtonSave"), Qt::LeftButton);
    QCOMPARE(_savedPasswords.size(), 1);
    // The saved field holds the cleaned text, so the record can be read back as it was saved.
    QCOMPARE(_savedPasswords.first().fields[fieldId], QString("abcd"));
}

QTEST_MAIN(TestViewContentPasswordInformation)
#include "tst_ViewContentPasswordInformation.moc"
