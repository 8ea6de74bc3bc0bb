#ifndef MAIN_WINDOW_FIXTURE_H
#define MAIN_WINDOW_FIXTURE_H

// Header only: it needs the window library, which the service tests do not link.

#include <QApplication>
#include <QHash>
#include <QSettings>
#include <QStackedWidget>
#include <QTest>

#include <functional>

#include "FormContentEditor.h"
#include "services/Configuration.h"

// Does for a test what main() does: opens the settings store, builds the main window,
// publishes it in pointerFormContentEditor and installs it as the application's event
// filter; the destructor tears down in main()'s order (store first, then the window).
//
// Each test program runs with its own HOME, so the native store is private to it; the
// fixture empties that store before every start so that no test sees another's values.
//
//     MainWindowFixture fixture;                       // terms accepted: start menu
//     fixture.showAndActivate();                       // for focus and keyboard tests
//     QCOMPARE(fixture.currentViewId(), FormContentEditor::VIEW_ID_START_MENU);
//
//     MainWindowFixture fresh([](QSettings &store) {   // prepare the store before start
//         store.setValue("LicenseAcceptedForApplicationVersion", "2.2");
//     });
//
// The automatic update check is off unless the preparation switches it on.
//
// Widgets are reached by object name: fixture.find<QPushButton>("pushButtonNewTab").
class MainWindowFixture
{
public:
    using StorePreparation = std::function<void(QSettings &store)>;

    // The store given to the preparation is the native one, empty; what it writes is
    // there when Configuration::initialize() adds the defaults of the missing keys.
    explicit MainWindowFixture(const StorePreparation &prepareStore = acceptTerms)
    {
        {
            QSettings store(SETTINGS_ORGANIZATION_NAME, "Pelmora");
            store.clear();
            prepareStore(store);
            // No test sends an update request it did not ask for.
            if (!store.contains("IsNewApplicationVersionCheckEnabled"))
                store.setValue("IsNewApplicationVersionCheckEnabled", false);
            store.sync();
        }
        Configuration::initialize();
        pointerWindow = new FormContentEditor();
        pointerFormContentEditor = pointerWindow;
        qApp->installEventFilter(pointerWindow);
    }

    ~MainWindowFixture()
    {
        Configuration::uninitialize();
        delete pointerWindow;
        pointerFormContentEditor = nullptr;
    }

    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    static void acceptTerms(QSettings &store) { store.setValue("LicenseAcceptedForApplicationVersion", APPLICATION_VERSION); }

    static void keepStoreEmpty(QSettings &) {}

    // The store as it stands on disk now, as a later run finds it (taken when called,
    // before the fixture empties the store):
    //     MainWindowFixture nextRun(MainWindowFixture::keptStore());
    static StorePreparation keptStore()
    {
        QHash<QString, QVariant> values;
        QSettings store(SETTINGS_ORGANIZATION_NAME, "Pelmora");
        for (const QString &key : store.allKeys())
            values.insert(key, store.value(key));
        return [values](QSettings &emptiedStore)
        {
            for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
                emptiedStore.setValue(entry.key(), entry.value());
        };
    }

    // Shows the window and waits until it is active, as a user would find it.
    bool showAndActivate()
    {
        pointerWindow->show();
        pointerWindow->activateWindow();
        return QTest::qWaitForWindowActive(pointerWindow);
    }

    template <typename T> T *find(const QString &objectName) const { return pointerWindow->findChild<T *>(objectName); }

    // The page on screen, which is the view number.
    FormContentEditor::ViewId currentViewId() const { return static_cast<FormContentEditor::ViewId>(find<QStackedWidget>("stackedWidget")->currentIndex()); }

    FormContentEditor *pointerWindow;
};

#endif
