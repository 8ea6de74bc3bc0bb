// The password cell of a long password: shown and masked by a bounded beginning, so that
// its layout costs what a short one costs, while the record keeps the whole password for
// the copy, the record editor and the export.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include "FileDialog.h"
#include "FormContentEditorTestAccess.h"
#include "MainWindowFixture.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePasswordItem.h"

using Password = PasswordTable::Password;

namespace
{
    // What the cell shows at most of a password, as its own constant says.
    const int CELL_TEXT_MAXIMUM_LENGTH = 1024;
    const QChar CUT_TEXT_MARK(0x2026);
    const qsizetype TEN_MEGABYTES = 10 * 1000 * 1000;

    QChar passwordCharacter()
    {
        return QChar(static_cast<char16_t>(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));
    }

    // A password that is not one character repeated: a cut in the wrong place shows.
    QString longPassword(qsizetype length)
    {
        QString password;
        password.reserve(length);
        for (qsizetype index = 0; index < length; index++)
            password.append(QLatin1Char(static_cast<char>('a' + index % 26)));
        return password;
    }
}

class TestPasswordCell : public QObject
{
    Q_OBJECT

private slots:
    void cellShowsABoundedBeginning_data();
    void cellShowsABoundedBeginning();
    void recordKeepsTheWholePassword();
};

void TestPasswordCell::cellShowsABoundedBeginning_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("maskText");
    QTest::addColumn<QString>("shownText");

    // A cut password says so in both states: masked, it is not taken for a password of
    // as many characters as the cell shows.
    const QString wholeMask(CELL_TEXT_MAXIMUM_LENGTH, passwordCharacter());
    const QString cutMask = wholeMask + CUT_TEXT_MARK;
    const QString key = QString::fromUtf8("\xF0\x9F\x94\x91");
    const QString atBound = longPassword(CELL_TEXT_MAXIMUM_LENGTH);
    QTest::newRow("as long as a cell shows: whole") << atBound << wholeMask << atBound;
    QTest::newRow("one character more: cut") << longPassword(CELL_TEXT_MAXIMUM_LENGTH + 1) << cutMask << atBound + CUT_TEXT_MARK;
    // The cut never splits a character outside the Basic Multilingual Plane in two.
    const QString beforeKey = longPassword(CELL_TEXT_MAXIMUM_LENGTH - 1);
    QTest::newRow("cut before a character outside the plane") << beforeKey + key + "tail" << cutMask << beforeKey + CUT_TEXT_MARK;
    const QString tenMegabytes = longPassword(TEN_MEGABYTES);
    QTest::newRow("ten megabytes") << tenMegabytes << cutMask << tenMegabytes.left(CELL_TEXT_MAXIMUM_LENGTH) + CUT_TEXT_MARK;
}

void TestPasswordCell::cellShowsABoundedBeginning()
{
    QFETCH(QString, password);
    QFETCH(QString, maskText);
    QFETCH(QString, shownText);

    PasswordTablePasswordItem maskedItem(password, false);
    QLabel *pointerMaskedLabel = maskedItem.findChild<QLabel *>("label");
    QCOMPARE(pointerMaskedLabel->text(), maskText);

    PasswordTablePasswordItem shownItem(password, true);
    QLabel *pointerShownLabel = shownItem.findChild<QLabel *>("label");
    QCOMPARE(pointerShownLabel->text(), shownText);
    // Wide enough for both texts, so that showing never changes the fitted column; and
    // the column fitted without a cell comes out as wide.
    const QFontMetricsF fontMetrics(QApplication::font());
    QVERIFY(pointerMaskedLabel->minimumWidth() >= static_cast<int>(fontMetrics.horizontalAdvance(shownText)));
    QVERIFY(pointerMaskedLabel->minimumWidth() >= static_cast<int>(fontMetrics.horizontalAdvance(maskText)));
    QCOMPARE(pointerShownLabel->minimumWidth(), pointerMaskedLabel->minimumWidth());
    QCOMPARE(PasswordTablePasswordItem::getWidthHint(password), maskedItem.sizeHint().width());

    // A click shows what the cell shows, and masks it again.
    QPushButton *pointerButton = maskedItem.findChild<QPushButton *>("pushButton");
    QTest::mouseClick(pointerButton, Qt::LeftButton);
    QCOMPARE(pointerMaskedLabel->text(), shownText);
    QTest::mouseClick(pointerButton, Qt::LeftButton);
    QCOMPARE(pointerMaskedLabel->text(), maskText);
}

void TestPasswordCell::recordKeepsTheWholePassword()
{
    MainWindowFixture fixture;
    FormContentEditor &window = *fixture.pointerWindow;
    FormContentEditorTestAccess::startWithEmptyData(window);
    QVERIFY(fixture.showAndActivate());
    // The longest password a vault can store beside its name, and one far beyond any.
    const QString vaultLongest = longPassword(130940 - 1);
    const QString tenMegabytes = longPassword(TEN_MEGABYTES);
    PasswordTable *pointerTable = FormContentEditorTestAccess::createTab(window, "Long");
    pointerTable->passwords.append(Password{{"A", "login", tenMegabytes, "", ""}});
    pointerTable->passwords.append(Password{{"B", "login", vaultLongest, "", ""}});
    pointerTable->refreshRows();
    FormContentEditorTestAccess::updateWidgetsState(window);
    fixture.find<PasswordTabWidget>("tabWidget")->setCurrentTable(pointerTable);

    QTRY_VERIFY(pointerTable->cellWidget(0, Password::FIELD_ID_PASSWORD) != nullptr);
    QCOMPARE(pointerTable->cellWidget(0, Password::FIELD_ID_PASSWORD)->findChild<QLabel *>("label")->text(),
             QString(CELL_TEXT_MAXIMUM_LENGTH, passwordCharacter()) + CUT_TEXT_MARK);

    // Copy to clipboard, the row menu's first entry.
    pointerTable->setCurrentCell(0, Password::FIELD_ID_PASSWORD);
    pointerTable->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), tenMegabytes);

    // Export.
    QTemporaryDir directory;
    const QString path = directory.filePath("long.csv");
    FileDialog::setNextAnswer(path);
    fixture.find<QAction>("actionExportCSV")->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "\"A\",\"login\",\"" + tenMegabytes.toLatin1() + "\",\"\",\"\"\n\"B\",\"login\",\"" + vaultLongest.toLatin1() + "\",\"\",\"\"\n");
    QWidget *pointerBox = fixture.find<QStackedWidget>("stackedWidget")->widget(FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QTRY_COMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_MESSAGE_BOX_DIALOG);
    QTest::mouseClick(pointerBox->findChild<QPushButton *>("pushButtonOk"), Qt::LeftButton);

    // The record editor, Edit of the row menu, with another field changed.
    pointerTable->setCurrentCell(1, Password::FIELD_ID_NAME);
    pointerTable->actions().at(1)->trigger();
    QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
    QWidget *pointerEditor = fixture.find<QStackedWidget>("stackedWidget")->widget(FormContentEditor::VIEW_ID_PASSWORD_INFORMATION);
    QLineEdit *pointerLogin = pointerEditor->findChild<QLineEdit *>("lineEditLogin");
    pointerLogin->selectAll();
    QTest::keyClicks(pointerLogin, "changed");
    QTest::mouseClick(pointerEditor->findChild<QPushButton *>("pushButtonSave"), Qt::LeftButton);
    QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QCOMPARE(pointerTable->passwords.size(), 2);
    QCOMPARE(pointerTable->passwords.at(1).fields[Password::FIELD_ID_LOGIN], QString("changed"));
    QCOMPARE(pointerTable->passwords.at(1).fields[Password::FIELD_ID_PASSWORD], vaultLongest);
    QCOMPARE(pointerTable->passwords.at(0).fields[Password::FIELD_ID_PASSWORD], tenMegabytes);
}

QTEST_MAIN(TestPasswordCell)
#include "tst_PasswordCell.moc"
