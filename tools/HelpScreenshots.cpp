// Takes the pictures of the help pages from Pelmora's own main window: it starts with
// empty data, is filled with a few made-up tabs and records through its own buttons,
// and each step the pages show is grabbed as a PNG file. The interface language is
// the system's, as in Pelmora. Run by scripts/take-help-screenshots.sh under Xvfb.
//
//     HelpScreenshots <output directory>

#include "FormContentEditor.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "WindowDriver.h"
#include "services/Configuration.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace
{
    // Side in pixels of the square logo picture; the SVG is drawn over the whole square.
    constexpr int LOGO_SIZE = 128;

    // Writes the image as PNG and reports each file on stdout, or each failure on stderr. It
    // returns the result so that callers can chain it as "save(...) && isSaved" and keep taking
    // the remaining pictures after one fails.
    bool save(const QImage &image, const QDir &output, const QString &fileName)
    {
        const bool isSaved = image.save(output.filePath(fileName), "PNG");
        std::fprintf(isSaved ? stdout : stderr, "%s %s\n", isSaved ? "wrote" : "could not write", qPrintable(output.filePath(fileName)));
        return isSaved;
    }

    // WindowDriver::settle runs before the grab, so the picture shows what the preceding clicks
    // and value changes led to.
    bool saveWindow(FormContentEditor &window, const QDir &output, const QString &fileName)
    {
        WindowDriver::settle();
        return save(window.grab().toImage(), output, fileName);
    }

    bool saveLogo(const QDir &output)
    {
        // The pixels of a new QImage are uninitialized, so the fill gives the logo a transparent
        // background.
        QImage logo(LOGO_SIZE, LOGO_SIZE, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        QSvgRenderer renderer(QStringLiteral(":/Icon.svg"));
        QPainter painter(&logo);
        renderer.render(&painter);
        painter.end();
        // The SVG is painted even when it is invalid, but the check comes first, so an invalid SVG
        // writes no Logo.png and counts as a failure.
        return renderer.isValid() && save(logo, output, "Logo.png");
    }

    void fillTabs(const WindowDriver &driver, const QList<SampleTab> &tabs)
    {
        driver.addTabs(tabs);
        PasswordTabWidget *pointerTabs = driver.find<PasswordTabWidget>("tabWidget");
        // The last tab is made current and its second row selected, so the main view picture shows
        // that tab with a record highlighted.
        pointerTabs->setCurrentIndex(tabs.size() - 1);
        pointerTabs->getCurrentTable()->setCurrentCell(1, 0);
    }

    bool takeRecordEditorPictures(FormContentEditor &window, const WindowDriver &driver, const QDir &output, bool isFrench)
    {
        // The five fields of a new record. The password and note are left empty; the password
        // comes from the generator.
        const QStringList record = {isFrench ? "Forum photo" : "Photo forum", "jane.doe@example.com", "", "https://photos.example.com", ""};
        QWidget *pointerEditor = driver.openNewRecord(record);
        QComboBox *pointerMode = driver.find<QComboBox>(pointerEditor, "comboBoxPasswordGenerationMode");
        pointerMode->setCurrentIndex(0);
        driver.click(pointerEditor, "pushButtonGeneratePassword");
        bool isSaved = saveWindow(window, output, "Create_Password.png");

        // The advanced settings a site that refuses symbols would need, password shown.
        pointerMode->setCurrentIndex(1);
        driver.find<QSpinBox>(pointerEditor, "spinBoxCharactersCount")->setValue(16);
        driver.find<QCheckBox>(pointerEditor, "checkBoxSymbols")->setChecked(false);
        driver.click(pointerEditor, "pushButtonGeneratePassword");
        driver.click(pointerEditor, "pushButtonShowPassword");
        // "&& isSaved" comes after the call, so this picture is still taken when the previous one
        // failed.
        isSaved = saveWindow(window, output, "Advanced_Password_Generation.png") && isSaved;

        // The symbols box and the first mode are set back before Cancel, leaving the editor as it
        // was found.
        driver.find<QCheckBox>(pointerEditor, "checkBoxSymbols")->setChecked(true);
        pointerMode->setCurrentIndex(0);
        driver.click(pointerEditor, "pushButtonCancel");
        return isSaved;
    }
}

int main(int argc, char *argv[])
{
    // A settings store of its own, so that the user's settings are never touched.
    QTemporaryDir configurationHome;
    if (!configurationHome.isValid())
        return 1;
    // This is set before QApplication and any settings are read, so every settings access goes to
    // the temporary directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurationHome.path()));

    QApplication application(argc, argv);
    // The argument count is checked only after QApplication exists, because QApplication removes
    // the Qt options it recognizes from argc and argv.
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: HelpScreenshots <output directory>\n");
        return 2;
    }
    if (QFile::exists(QCoreApplication::applicationDirPath() + "/Configuration.ini"))
    {
        std::fprintf(stderr, "HelpScreenshots: a Configuration.ini beside the program would be used and changed\n");
        return 1;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.exists() && !QDir().mkpath(output.path()))
        return 1;

    WindowDriver::prepareSettings();
    Configuration::initialize();
    QTranslator qtTranslator;
    QTranslator applicationTranslator;
    Configuration::installTranslators(qtTranslator, applicationTranslator);
    // This chooses the French or English sample records, to match the installed translation.
    const bool isFrench = Configuration::getLanguageCode() == "fr";

    bool isSaved = saveLogo(output);
    {
        FormContentEditor window;
        // The global window pointer and the event filter are undone before the scope ends and the
        // window is destroyed.
        pointerFormContentEditor = &window;
        application.installEventFilter(&window);
        const WindowDriver driver(window);
        window.resize(960, 600);
        if (!driver.showWindow())
            return 1;
        if (driver.currentViewId() != FormContentEditor::VIEW_ID_START_MENU)
        {
            std::fprintf(stderr, "HelpScreenshots: the window did not open on the start menu\n");
            return 1;
        }
        isSaved = saveWindow(window, output, "Main_Menu.png") && isSaved;

        // Empty data, as the start menu's initialization link gives them.
        emit driver.find<QLabel>("labelDeviceInitialization")->linkActivated("unused_link");
        WindowDriver::settle();
        fillTabs(driver, SampleTabs::tabs(isFrench));
        isSaved = saveWindow(window, output, "Main_View.png") && isSaved;
        isSaved = takeRecordEditorPictures(window, driver, output, isFrench) && isSaved;

        Configuration::uninitialize();
        application.removeEventFilter(&window);
        pointerFormContentEditor = nullptr;
    }
    // The exit code is 0 only when every picture was written.
    return isSaved ? 0 : 1;
}
