#ifndef FUZZ_TABS_H
#define FUZZ_TABS_H

// Header only, for the fuzz targets of the plain image: what the window's tabs hold.

#include <QList>
#include <QStringList>
#include <QTabWidget>

#include "FormContentEditor.h"
#include "FormContentEditorTestAccess.h"
#include "PasswordTable.h"

namespace FuzzTabs
{
    struct Tab
    {
        QString name;
        QList<QStringList> records;

        bool operator==(const Tab &other) const { return name == other.name && records == other.records; }
    };

    inline QList<Tab> read(FormContentEditor &window)
    {
        QList<Tab> tabs;
        const QTabWidget *pointerTabWidget = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        for (int tabIndex = 0; tabIndex < pointerTabWidget->count(); tabIndex++)
        {
            Tab tab;
            tab.name = FormContentEditorTestAccess::tabName(window, tabIndex);
            const PasswordTable *pointerTable = static_cast<const PasswordTable *>(pointerTabWidget->widget(tabIndex));
            for (const PasswordTable::Password &password : pointerTable->passwords)
                tab.records.append(QStringList(std::begin(password.fields), std::end(password.fields)));
            tabs.append(tab);
        }
        return tabs;
    }
}

#endif
