#include <QtTest>

#include "MainWindowFixture.h"
#include "PasswordTabWidget.h"
#include "PasswordTabsTestSupport.h"

using namespace PasswordTabsTestSupport;

// Scrolling along many tabs, by the scroll buttons and by a touch pad, beside a bar of
// Qt's that holds them all.
class TestPasswordTabScrolling : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsBeyondTheBarComeInAsTheUserScrolls_data();
    void tabsBeyondTheBarComeInAsTheUserScrolls();

private:
    MainWindowFixture *_pointerFixture = nullptr;
    PasswordTabWidget *_pointerTabWidget = nullptr;
};

void TestPasswordTabScrolling::init()
{
    _pointerFixture = new MainWindowFixture();
    _pointerFixture->pointerWindow->showView(FormContentEditor::VIEW_ID_CONTENT_EDITOR);
    QVERIFY(_pointerFixture->showAndActivate());
    _pointerTabWidget = _pointerFixture->find<PasswordTabWidget>("tabWidget");
    QVERIFY(_pointerTabWidget != nullptr);
}

void TestPasswordTabScrolling::cleanup()
{
    delete _pointerFixture;
    _pointerFixture = nullptr;
}

void TestPasswordTabScrolling::tabsBeyondTheBarComeInAsTheUserScrolls_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("isLastTabCurrent");

    QTest::newRow("scroll buttons") << int(SCROLL_BUTTONS) << false;
    // A touch pad scrolls by pixels, to places that no scroll button reaches.
    QTest::newRow("touch pad") << int(TOUCH_PAD) << false;
    // The bar then starts far on: the tabs on its left come in as the view goes there.
    QTest::newRow("scroll buttons, from the last tab") << int(SCROLL_BUTTONS) << true;
    QTest::newRow("touch pad, from the last tab") << int(TOUCH_PAD) << true;
}

void TestPasswordTabScrolling::tabsBeyondTheBarComeInAsTheUserScrolls()
{
    QFETCH(int, way);
    QFETCH(bool, isLastTabCurrent);
    verifyTabsComeInAsTheUserMoves(static_cast<Way>(way), isLastTabCurrent, *_pointerTabWidget);
}

QTEST_MAIN(TestPasswordTabScrolling)
#include "tst_PasswordTabScrolling.moc"
