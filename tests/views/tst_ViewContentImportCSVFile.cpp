// The CSV import options view inside the real main window: what it enables before and
// after a file is chosen, the destination rules, what OK reports, and what stays from
// one use to the next.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include "FileDialog.h"
#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTabWidget.h"
#include "ViewContentImportCSVFile.h"

// Each test gets a new main window from init, started with empty data and shown, and loses it in
// cleanup.
class TestViewContentImportCSVFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyTheFileChoiceWorksBeforeAFileIsChosen();
    void withoutTabsOnlyANewTabCanBeAsked();
    void chosenFileProposesItsBaseName();
    void tabNameRule_data();
    void tabNameRule();
    void okReportsTheChoices_data();
    void okReportsTheChoices();
    void optionsStayAndDestinationResetsOnTheNextEntry();
    void cancelledOpenDialogKeepsThePreviousChoice();
    void cancelReportsNothing();

private:
    // Searches only inside the import page of the stacked widget; gives nullptr when no child of
    // that name and type is there.
    template <typename T> T *child(const QString &objectName) const
    {
        return _pointerFixture->find<QStackedWidget>("stackedWidget")->widget(FormContentEditor::VIEW_ID_IMPORT_CSV_FILE)->findChild<T *>(objectName);
    }
    ViewContentImportCSVFile *view() const;
    void openView();
    void chooseFile(const QString &path);
    void click(const QString &objectName);

    // Owned by the test object between init and cleanup.
    MainWindowFixture *_pointerFixture = nullptr;
    // Filled by the dialog answer chooseFile installs, so tests can check the caption, start path
    // and filter the view asked with.
    FileDialog::Request _lastRequest;
};

void TestViewContentImportCSVFile::init()
{
    // The window must be shown and active for focus checks such as the one on the file button.
    _pointerFixture = new MainWindowFixture();
    FormContentEditorTestAccess::startWithEmptyData(*_pointerFixture->pointerWindow);
    QVERIFY(_pointerFixture->showAndActivate());
}

void TestViewContentImportCSVFile::cleanup()
{
    // Replaces any answer left by chooseFile before the window is deleted, so none carries over
    // into the next test.
    FileDialog::setNextAnswer(FileDialog::Answer());
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

ViewContentImportCSVFile *TestViewContentImportCSVFile::view() const
{
    return _pointerFixture->pointerWindow->findChild<ViewContentImportCSVFile *>();
}

void TestViewContentImportCSVFile::openView()
{
    // Enters the view through its menu action, the way a user would.
    _pointerFixture->find<QAction>("actionImportCSV")->trigger();
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
}

void TestViewContentImportCSVFile::chooseFile(const QString &path)
{
    // The next file dialog returns path instead of showing; an empty path is how a cancelled
    // choice reaches the view.
    FileDialog::setNextAnswer(
        [this, path](const FileDialog::Request &request)
        {
            _lastRequest = request;
            return path;
        });
    click("pushButtonSelectFile");
}

void TestViewContentImportCSVFile::click(const QString &objectName)
{
    QAbstractButton *pointerButton = child<QAbstractButton>(objectName);
    // Fails with the object name when the button is missing or disabled, since a click on a
    // disabled button would do nothing without notice.
    QVERIFY2(pointerButton != nullptr && pointerButton->isEnabled(), qPrintable(objectName));
    // On the label's start: a radio button or a check box takes clicks on its indicator
    // and text only, not on the whole row.
    QTest::mouseClick(pointerButton, Qt::LeftButton, Qt::NoModifier, QPoint(8, pointerButton->height() / 2));
}

void TestViewContentImportCSVFile::onlyTheFileChoiceWorksBeforeAFileIsChosen()
{
    // One tab exists, so only the missing file holds back the other controls.
    FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, "Work");
    openView();

    QVERIFY(child<QPushButton>("pushButtonSelectFile")->hasFocus());
    QCOMPARE(child<QLabel>("labelSelectedFile")->text(), QString("No file selected."));
    QVERIFY(!child<QPushButton>("pushButtonOk")->isEnabled());
    QVERIFY(!child<QWidget>("groupBoxFileSettings")->isEnabled());
    QVERIFY(!child<QWidget>("groupBoxDestinationTab")->isEnabled());
    QVERIFY(child<QPushButton>("pushButtonCancel")->isEnabled());
    // Four separators, matching the comma, semicolon, tab and space rows of
    // okReportsTheChoices_data.
    QCOMPARE(child<QComboBox>("comboBoxFieldsSeparator")->count(), 4);

    // The dialog starts with no directory before the first CSV file of the run.
    chooseFile(QString(TEST_DATA_DIR) + "/keepass.csv");
    QCOMPARE(_lastRequest.caption, QString("Import a CSV file"));
    QCOMPARE(_lastRequest.path, QString());
    QCOMPARE(_lastRequest.filter, QString("Comma Separated Value (*.csv *.CSV)"));
    // Choosing a file enables both settings groups and OK.
    QVERIFY(child<QWidget>("groupBoxFileSettings")->isEnabled());
    QVERIFY(child<QWidget>("groupBoxDestinationTab")->isEnabled());
    QVERIFY(child<QPushButton>("pushButtonOk")->isEnabled());
}

void TestViewContentImportCSVFile::withoutTabsOnlyANewTabCanBeAsked()
{
    openView();
    chooseFile("/somewhere/file.csv");
    // Without tabs a new tab is forced and the existing-tab choice stays disabled.
    QVERIFY(child<QRadioButton>("radioButtonCreateNewTab")->isChecked());
    QVERIFY(!child<QRadioButton>("radioButtonImportToExistingTab")->isEnabled());
    QVERIFY(!child<QWidget>("widgetImportToExistingTab")->isEnabled());
    QVERIFY(child<QWidget>("widgetCreateNewTab")->isEnabled());
}

void TestViewContentImportCSVFile::chosenFileProposesItsBaseName()
{
    openView();
    chooseFile("/home/me/report.2024.csv");
    // The proposed tab name is the file name cut at its first dot: "report.2024.csv" gives
    // "report".
    QCOMPARE(child<QLabel>("labelSelectedFile")->text(), QString("report.2024.csv"));
    QCOMPARE(child<QLineEdit>("lineEditCreateTabName")->text(), QString("report"));

    // A file name is shown as it is, never as markup.
    chooseFile("/home/me/<b>bold</b>.csv");
    QCOMPARE(child<QLabel>("labelSelectedFile")->textFormat(), Qt::PlainText);
}

void TestViewContentImportCSVFile::tabNameRule_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<bool>("isOkEnabled");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces only") << "   " << false;
    // Only a name that is empty once spaces are ignored keeps OK disabled; an accepted name keeps
    // its spaces, as okReportsTheChoices shows.
    QTest::newRow("surrounded by spaces") << "  Imported  " << true;
}

void TestViewContentImportCSVFile::tabNameRule()
{
    QFETCH(QString, typedName);
    QFETCH(bool, isOkEnabled);

    openView();
    chooseFile("/home/me/file.csv");
    QLineEdit *pointerName = child<QLineEdit>("lineEditCreateTabName");
    // Select all and Backspace clear the proposed name first, so the empty row leaves the field
    // empty.
    pointerName->selectAll();
    QTest::keyClick(pointerName, Qt::Key_Backspace);
    QTest::keyClicks(pointerName, typedName);
    QCOMPARE(child<QPushButton>("pushButtonOk")->isEnabled(), isOkEnabled);
}

void TestViewContentImportCSVFile::okReportsTheChoices_data()
{
    QTest::addColumn<int>("separatorIndex");
    QTest::addColumn<int>("formatIndex");
    QTest::addColumn<bool>("isExistingTabChosen");
    QTest::addColumn<bool>("isReplaceTicked");
    // Arguments in order: path, separator, a flag true for format index 0 and false for 1, the new
    // tab's name as typed or empty, the existing tab's index or -1, and the replace flag.
    QTest::addColumn<QVariantList>("expectedArguments");

    const QString path = "/home/me/file.csv";
    QTest::newRow("comma, fixed order, new tab") << 0 << 0 << false << false << QVariantList{path, QChar(','), true, "  My tab ", -1, false};
    QTest::newRow("semicolon, header, existing tab") << 1 << 1 << true << false << QVariantList{path, QChar(';'), false, "", 1, false};
    QTest::newRow("tab, existing tab, replacing") << 2 << 0 << true << true << QVariantList{path, QChar('\t'), true, "", 1, true};
    // The box stays ticked but greyed out when the destination goes back to a new tab.
    QTest::newRow("space, new tab after ticking replace") << 3 << 1 << false << true << QVariantList{path, QChar(' '), false, "  My tab ", -1, false};
}

void TestViewContentImportCSVFile::okReportsTheChoices()
{
    QFETCH(int, separatorIndex);
    QFETCH(int, formatIndex);
    QFETCH(bool, isExistingTabChosen);
    QFETCH(bool, isReplaceTicked);
    QFETCH(QVariantList, expectedArguments);

    // Two tabs with "Second" current, so the existing-tab choice proposes index 1.
    FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, "First");
    FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, "Second");
    _pointerFixture->find<PasswordTabWidget>("tabWidget")->setCurrentIndex(1);
    openView();
    QCOMPARE(child<QComboBox>("comboBoxSelectExistingTab")->currentText(), QString("Second"));
    chooseFile("/home/me/file.csv");
    child<QComboBox>("comboBoxFieldsSeparator")->setCurrentIndex(separatorIndex);
    child<QComboBox>("comboBoxFileFormat")->setCurrentIndex(formatIndex);
    QLineEdit *pointerName = child<QLineEdit>("lineEditCreateTabName");
    pointerName->selectAll();
    // Typing over the selection replaces the proposed name, spaces included.
    QTest::keyClicks(pointerName, "  My tab ");

    // The existing tab is always chosen first so the replace box can be ticked; rows that want a
    // new tab switch back afterwards.
    click("radioButtonImportToExistingTab");
    QVERIFY(!child<QWidget>("widgetCreateNewTab")->isEnabled());
    if (isReplaceTicked)
        click("checkBoxReplaceExistingPasswords");
    if (!isExistingTabChosen)
    {
        click("radioButtonCreateNewTab");
        QVERIFY(!child<QWidget>("widgetImportToExistingTab")->isEnabled());
    }

    // Spied only now, so earlier steps cannot add emissions.
    QSignalSpy spy(view(), &ViewContentImportCSVFile::fileSelected);
    click("pushButtonOk");
    // Taken off the stack before reporting.
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    // Exactly one report, carrying every choice at once.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), expectedArguments);
}

void TestViewContentImportCSVFile::optionsStayAndDestinationResetsOnTheNextEntry()
{
    FormContentEditorTestAccess::createTab(*_pointerFixture->pointerWindow, "Work");
    openView();
    chooseFile("/home/me/file.csv");
    // Separator and format are changed, then the destination and the replace box, before leaving
    // by Cancel.
    child<QComboBox>("comboBoxFieldsSeparator")->setCurrentIndex(1);
    child<QComboBox>("comboBoxFileFormat")->setCurrentIndex(1);
    click("radioButtonImportToExistingTab");
    click("checkBoxReplaceExistingPasswords");
    click("pushButtonCancel");

    openView();
    // Separator and format stay from the last use; destination, replace box, file and proposed
    // name start over, so OK is disabled again.
    QCOMPARE(child<QComboBox>("comboBoxFieldsSeparator")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("comboBoxFileFormat")->currentIndex(), 1);
    QVERIFY(child<QRadioButton>("radioButtonCreateNewTab")->isChecked());
    QVERIFY(!child<QCheckBox>("checkBoxReplaceExistingPasswords")->isChecked());
    QCOMPARE(child<QLabel>("labelSelectedFile")->text(), QString("No file selected."));
    QCOMPARE(child<QLineEdit>("lineEditCreateTabName")->text(), QString());
    QVERIFY(!child<QPushButton>("pushButtonOk")->isEnabled());
}

void TestViewContentImportCSVFile::cancelledOpenDialogKeepsThePreviousChoice()
{
    openView();
    // A cancelled dialog with no earlier choice leaves the view without a file.
    chooseFile(QString());
    QCOMPARE(child<QLabel>("labelSelectedFile")->text(), QString("No file selected."));
    QVERIFY(!child<QPushButton>("pushButtonOk")->isEnabled());

    chooseFile("/home/me/first.csv");
    // A later cancelled dialog keeps first.csv, and OK still reports its full path.
    chooseFile(QString());
    QCOMPARE(child<QLabel>("labelSelectedFile")->text(), QString("first.csv"));
    QSignalSpy spy(view(), &ViewContentImportCSVFile::fileSelected);
    click("pushButtonOk");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QString("/home/me/first.csv"));
}

void TestViewContentImportCSVFile::cancelReportsNothing()
{
    openView();
    chooseFile("/home/me/file.csv");
    QSignalSpy spy(view(), &ViewContentImportCSVFile::fileSelected);
    // Cancel returns to the content editor without emitting fileSelected.
    click("pushButtonCancel");
    QCOMPARE(_pointerFixture->currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestViewContentImportCSVFile)
#include "tst_ViewContentImportCSVFile.moc"
