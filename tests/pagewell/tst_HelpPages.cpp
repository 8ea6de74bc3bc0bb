// The embedded help pages: every language holds every page and picture, every link
// between pages resolves, and the links to the web site are well formed.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace
{
    // Each entry names a resource folder ":/<language>", is the value that page's html lang
    // attribute must carry, and "fr" alone expects lang=fr in web site links.
    const QStringList LANGUAGES = {"en", "fr", "es"};
    // Every language must hold exactly these pages; every internal link must name one of them, and
    // the walk from index.html must reach all of them and nothing else.
    const QStringList PAGES = {"index.html",
                               "getting_started_description.html",
                               "getting_started_main_menu.html",
                               "getting_started_main_view.html",
                               "getting_started_create_tab.html",
                               "getting_started_create_password.html",
                               "getting_started_save_data.html",
                               "getting_started_common_usage.html",
                               "master_password_selection_guide.html",
                               "import_csv_file.html",
                               "tab_word_searching.html",
                               "device_duplication.html",
                               "advanced_password_generation.html",
                               "device_reset.html",
                               "device_renaming.html",
                               "platform_notes.html"};
    // The only values a src attribute may take; together with PAGES they make up each language
    // folder's whole content.
    const QStringList PICTURES = {"Logo.png", "Main_Menu.png", "Main_View.png", "Create_Password.png", "Advanced_Password_Generation.png"};

    // Returns an empty string both for a file that cannot be opened and for bytes that are not
    // valid UTF-8, so callers cannot tell the two apart; an unreadable page simply yields no
    // links.
    QString readPage(const QString &language, const QString &page)
    {
        QFile file(":/" + language + "/" + page);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(bytes);
        // The error flag is read after the whole buffer has been decoded, so one bad byte anywhere
        // discards the entire page.
        return decoder.hasError() ? QString() : text;
    }

    // Collects every double-quoted value of the attribute; single-quoted or unquoted values are
    // not found, and the word boundary keeps, say, "xhref" from matching "href".
    QStringList attributeValues(const QString &html, const QString &attribute)
    {
        QStringList values;
        const QRegularExpression expression("\\b" + attribute + "=\"([^\"]*)\"");
        QRegularExpressionMatchIterator matches = expression.globalMatch(html);
        while (matches.hasNext())
            values.append(matches.next().captured(1).replace("&amp;", "&"));
        return values;
    }

    // Any other scheme or a relative path counts as a page link and must therefore name an entry
    // of PAGES.
    bool isExternal(const QString &link)
    {
        return link.startsWith("https://") || link.startsWith("http://");
    }
}

class TestHelpPages : public QObject
{
    Q_OBJECT

private slots:
    void everyLanguageHoldsTheSameFiles();
    void pagesAreWellFormed_data();
    void pagesAreWellFormed();
    void pagesLinkAsTheirRolesSay_data();
    void pagesLinkAsTheirRolesSay();
    void everyPageIsReachableFromHome_data();
    void everyPageIsReachableFromHome();
};

void TestHelpPages::everyLanguageHoldsTheSameFiles()
{
    // entryList is sorted by name, so the expected list is sorted too; a missing or extra file in
    // any language makes the comparison fail.
    QStringList expected = PAGES + PICTURES;
    expected.sort();
    for (const QString &language : LANGUAGES)
        QCOMPARE(QDir(":/" + language).entryList(QDir::Files, QDir::Name), expected);
}

void TestHelpPages::pagesAreWellFormed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    // One row per language and page, 3 × 16 = 48 rows, named like "fr/index.html".
    for (const QString &language : LANGUAGES)
    {
        for (const QString &page : PAGES)
            QTest::newRow(qPrintable(language + "/" + page)) << language << page;
    }
}

void TestHelpPages::pagesAreWellFormed()
{
    QFETCH(QString, language);
    QFETCH(QString, page);

    const QString html = readPage(language, page);
    QVERIFY2(!html.isEmpty(), "missing, empty or not UTF-8");
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QVERIFY(html.contains("<html lang=\"" + language + "\">"));
    const QRegularExpressionMatch title = QRegularExpression("<title>([^<]+)</title>").match(html);
    QVERIFY(title.hasMatch() && !title.captured(1).trimmed().isEmpty());
    QVERIFY2(!html.contains("@WEB_SITE_URL@"), "the web site address was not filled in");
    // A sentence that ends on a menu entry's "..." takes no period of its own.
    const QString text = QString(html).remove(QRegularExpression("<[^>]*>"));
    // Tags are stripped first, so "Save...</b>." is seen as "Save....", and it matches; the
    // leading 40 characters are there only to give the failure message some context.
    const QRegularExpressionMatch extraPeriod = QRegularExpression(".{0,40}(\\.\\.\\.|…)\"?\\.").match(text);
    QVERIFY2(!extraPeriod.hasMatch(), qPrintable(extraPeriod.captured()));

    for (const QString &source : attributeValues(html, "src"))
        QVERIFY2(PICTURES.contains(source), qPrintable(source));

    for (const QString &link : attributeValues(html, "href"))
    {
        if (!isExternal(link))
        {
            // The fragment is cut off, so "device_reset.html#top" checks "device_reset.html"; a
            // bare "#top" leaves an empty string, which is not in PAGES.
            QVERIFY2(PAGES.contains(link.section('#', 0, 0)), qPrintable(link));
            continue;
        }
        // Only the maker's site, on its help pages; the French pages ask for French.
        const QUrl url(link);
        // The link must parse and begin with the configured site address followed by
        // /index.php?page=.
        QVERIFY2(url.isValid() && link.startsWith(WEB_SITE_URL "/index.php?page="), qPrintable(link));
        const QUrlQuery query(url);
        QVERIFY2(QStringList({"faq", "gettingstarted", "contact"}).contains(query.queryItemValue("page")), qPrintable(link));
        // queryItemValue returns an empty string when lang is absent, so English and Spanish links
        // must carry no lang value at all.
        QCOMPARE(query.queryItemValue("lang"), language == "fr" ? QString("fr") : QString());
    }
}

// Each row lists links that a page must carry in every language; a target starting with "page=" is
// matched against external links.
void TestHelpPages::pagesLinkAsTheirRolesSay_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("targets");

    QTest::newRow("home") << "index.html"
                          << QStringList{"getting_started_description.html",
                                         "getting_started_common_usage.html",
                                         "master_password_selection_guide.html",
                                         "import_csv_file.html",
                                         "tab_word_searching.html",
                                         "device_duplication.html",
                                         "advanced_password_generation.html",
                                         "device_reset.html",
                                         "device_renaming.html",
                                         "platform_notes.html",
                                         "page=faq"};
    QTest::newRow("description") << "getting_started_description.html" << QStringList{"platform_notes.html", "getting_started_main_menu.html"};
    QTest::newRow("main menu") << "getting_started_main_menu.html" << QStringList{"getting_started_main_view.html"};
    QTest::newRow("main view") << "getting_started_main_view.html" << QStringList{"getting_started_create_tab.html"};
    QTest::newRow("create tab") << "getting_started_create_tab.html" << QStringList{"getting_started_create_password.html", "import_csv_file.html"};
    QTest::newRow("create password") << "getting_started_create_password.html"
                                     << QStringList{"advanced_password_generation.html", "getting_started_create_tab.html", "getting_started_save_data.html"};
    QTest::newRow("save data") << "getting_started_save_data.html" << QStringList{"index.html", "getting_started_common_usage.html"};
    QTest::newRow("common usage") << "getting_started_common_usage.html"
                                  << QStringList{"getting_started_description.html", "getting_started_main_menu.html", "advanced_password_generation.html",
                                                 "page=gettingstarted", "page=contact"};
}

void TestHelpPages::pagesLinkAsTheirRolesSay()
{
    QFETCH(QString, page);
    QFETCH(QStringList, targets);

    for (const QString &language : LANGUAGES)
    {
        const QStringList links = attributeValues(readPage(language, page), "href");
        for (const QString &target : targets)
        {
            const bool isFound = std::any_of(links.cbegin(), links.cend(),
                                             [&target](const QString &link) { return link == target || (isExternal(link) && link.contains(target)); });
            QVERIFY2(isFound, qPrintable(language + ": " + target));
        }
    }
}

void TestHelpPages::everyPageIsReachableFromHome_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : LANGUAGES)
        QTest::newRow(qPrintable(language)) << language;
}

void TestHelpPages::everyPageIsReachableFromHome()
{
    QFETCH(QString, language);

    // Pages are marked as reached when first queued, so each page is read only once, even when
    // many pages link to it.
    QSet<QString> reached = {"index.html"};
    QStringList toVisit = {"index.html"};
    while (!toVisit.isEmpty())
    {
        const QStringList links = attributeValues(readPage(language, toVisit.takeFirst()), "href");
        for (const QString &link : links)
        {
            const QString target = link.section('#', 0, 0);
            // External links are left out of the walk entirely; an internal link to an unknown
            // file is still added to the set and then makes the final comparison fail.
            if (isExternal(link) || reached.contains(target))
                continue;
            reached.insert(target);
            toVisit.append(target);
        }
    }
    // Set equality demands both that every page is reached and that no link names a file outside
    // PAGES.
    QCOMPARE(reached, QSet<QString>(PAGES.cbegin(), PAGES.cend()));
}

// No widget is created; the test reads only the embedded resources.
QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_HelpPages.moc"
