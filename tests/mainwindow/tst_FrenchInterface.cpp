// The main window on a French system, with the catalogues the program installs: the
// words and the numbers a French reader expects where the English forms used to show.
#include <QAction>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include "FileDialog.h"
#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "ModalAnswerer.h"

// Each test builds its own MainWindowFixture. The two translators are members so that they live as
// long as the test object, beyond initTestCase, which fills them.
class TestFrenchInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void wizardsEndWithTerminer_data();
    void wizardsEndWithTerminer();
    void progressBarsWriteThePercentSignApart_data();
    void progressBarsWriteThePercentSignApart();
    void csvFileDialogsOfferAFrenchFilter();
    void aboutBoxWritesTheBuildDateInFrench();

private:
    // View ids double as indices into the stacked widget, so the page of a view is the widget at
    // that index.
    QWidget *page(const MainWindowFixture &fixture, FormContentEditor::ViewId viewId) const
    {
        return fixture.find<QStackedWidget>("stackedWidget")->widget(viewId);
    }

    QTranslator _qtTranslator;
    QTranslator _applicationTranslator;
};

// As main() does: the interface language is the system's, French here.
void TestFrenchInterface::initTestCase()
{
    // The checks below expect French text, so a run under another system language fails here first
    // rather than on every later comparison.
    QCOMPARE(QLocale::system().language(), QLocale::French);
    // The configuration is initialized only for installing the translators and reading the
    // language code, and uninitialized right after; the translators keep what was loaded into
    // them.
    Configuration::initialize();
    Configuration::installTranslators(_qtTranslator, _applicationTranslator);
    QCOMPARE(Configuration::getLanguageCode(), QString("fr"));
    Configuration::uninitialize();
    // An empty application translator means no French catalogue was loaded, and every later test
    // would then see English texts.
    QVERIFY(!_applicationTranslator.isEmpty());
}

void TestFrenchInterface::cleanup()
{
    // Drops any answer a test left unused, whose lambda would refer to that test's locals, so that
    // the next file dialog does not reach it.
    FileDialog::setNextAnswer(FileDialog::Answer());
}

void TestFrenchInterface::wizardsEndWithTerminer_data()
{
    QTest::addColumn<int>("viewId");
    // The last page of each wizard, where the leaving button is.
    QTest::newRow("erasing wizard") << int(FormContentEditor::VIEW_ID_DEVICE_ERASING_WIZARD_PAGE_3);
    QTest::newRow("copy wizard") << int(FormContentEditor::VIEW_ID_DEVICE_COPY_WIZARD_PAGE_4);
}

// The last page's button leaves the wizard, not the program ("Quitter" on the start menu).
void TestFrenchInterface::wizardsEndWithTerminer()
{
    QFETCH(int, viewId);
    MainWindowFixture fixture;
    // The start menu's button is checked too, as the contrast: "Quitter" there, "Terminer" at the
    // end of a wizard.
    QCOMPARE(page(fixture, FormContentEditor::VIEW_ID_START_MENU)->findChild<QPushButton *>("pushButtonQuit")->text(), QString("Quitter"));
    QCOMPARE(page(fixture, FormContentEditor::ViewId(viewId))->findChild<QPushButton *>("pushButtonExit")->text(), QString("Terminer"));
}

void TestFrenchInterface::progressBarsWriteThePercentSignApart_data()
{
    QTest::addColumn<int>("viewId");
    QTest::newRow("reading") << int(FormContentEditor::VIEW_ID_READ_DEVICE);
    QTest::newRow("writing") << int(FormContentEditor::VIEW_ID_WRITE_DEVICE);
}

void TestFrenchInterface::progressBarsWriteThePercentSignApart()
{
    QFETCH(int, viewId);
    MainWindowFixture fixture;
    QProgressBar *pointerBar = page(fixture, FormContentEditor::ViewId(viewId))->findChild<QProgressBar *>("progressBar");
    // Half of whatever maximum the page gave the bar, so the expected 50 holds for any even
    // maximum, 100 or otherwise.
    pointerBar->setValue(pointerBar->maximum() / 2);
    // French writes a no-break space between the number and the percent sign.
    QCOMPARE(pointerBar->text(), QString("50\u00A0%"));
}

void TestFrenchInterface::csvFileDialogsOfferAFrenchFilter()
{
    MainWindowFixture fixture;
    FormContentEditorTestAccess::startWithEmptyData(*fixture.pointerWindow);
    QStringList filters;
    // Records the filter of each file dialog it answers and returns an empty QString as the chosen
    // file.
    const FileDialog::Answer recordFilter = [&](const FileDialog::Request &request)
    {
        filters.append(request.filter);
        return QString();
    };

    fixture.find<QAction>("actionImportCSV")->trigger();
    QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_IMPORT_CSV_FILE);
    // Set before each of the two dialogs, once for import here and once for export below.
    FileDialog::setNextAnswer(recordFilter);
    QTest::mouseClick(page(fixture, FormContentEditor::VIEW_ID_IMPORT_CSV_FILE)->findChild<QPushButton *>("pushButtonSelectFile"), Qt::LeftButton);

    // A tab with one record gives the export action something to export.
    PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(*fixture.pointerWindow, "Travail");
    PasswordTable::Password record;
    record.fields[PasswordTable::Password::FIELD_ID_NAME] = "Courriel";
    pointerTable->passwords.append(record);
    pointerTable->refreshRows();
    // The table was edited directly, so the window's action states are recalculated before export
    // is checked.
    FormContentEditorTestAccess::updateWidgetsState(*fixture.pointerWindow);
    QVERIFY(fixture.find<QAction>("actionExportCSV")->isEnabled());
    FileDialog::setNextAnswer(recordFilter);
    fixture.find<QAction>("actionExportCSV")->trigger();

    // Both dialogs, import then export, must have offered the same French filter.
    QCOMPARE(filters, QStringList(2, "Valeurs séparées par des virgules (*.csv *.CSV)"));
}

void TestFrenchInterface::aboutBoxWritesTheBuildDateInFrench()
{
    MainWindowFixture fixture;
    // The About box is modal; the answerer presses Ok on it so that trigger() returns, and keeps
    // its text.
    ModalAnswerer answerer(QMessageBox::Ok);
    fixture.find<QAction>("actionAbout")->trigger();
    QCOMPARE(answerer.answeredCount(), 1);

    // The box's own text, whose no-break spaces a conversion to plain text would lose.
    const QString text = answerer.lastText();
    // A French date: day of one or two digits, lowercase month name, four-digit year, time, a
    // no-break space before the colon, and the line ending in a break tag.
    const QRegularExpression frenchDate(
        "Date de compilation\u00A0: ([0-9]{1,2}) (janvier|février|mars|avril|mai|juin|juillet|août|septembre|octobre|novembre|décembre) "
        "([0-9]{4}) [0-9]{2}:[0-9]{2}:[0-9]{2}<br />");
    const QRegularExpressionMatch match = frenchDate.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    // The year captured from the date must also appear in the text right after the fixed "2016-"
    // prefix and before a space.
    QVERIFY2(text.contains("2016-" + match.captured(3) + " "), qPrintable(text));
}

QTEST_MAIN(TestFrenchInterface)
#include "tst_FrenchInterface.moc"
