/*
 * Reads each page of the window's tab widget back as a tab name and its records as plain string
 * lists, the form in which fuzz_MemoryImage.cpp compares the window's reading with the grammar's
 * and with a second reading of a rebuilt image.
 */
#ifndef FUZZ_TABS_H
#define FUZZ_TABS_H

// Header only, for the fuzz targets of the plain image: what the window's tabs hold.

#include <QList>
#include <QStringList>

#include "FormContentEditor.h"
#include "FormContentEditorTestAccess.h"
#include "PasswordTabWidget.h"
#include "PasswordTable.h"
#include "PasswordTablePage.h"

namespace FuzzTabs
{
    struct Tab
    {
        QString name;
        QList<QStringList> records;

        // Records compare in order and field by field, so a reordered record makes tabs unequal.
        bool operator==(const Tab &other) const { return name == other.name && records == other.records; }
    };

    inline QList<Tab> read(FormContentEditor &window)
    {
        QList<Tab> tabs;
        const PasswordTabWidget *pointerTabWidget = window.findChild<PasswordTabWidget *>(QStringLiteral("tabWidget"));
        for (int tabIndex = 0; tabIndex < pointerTabWidget->count(); tabIndex++)
        {
            Tab tab;
            tab.name = FormContentEditorTestAccess::tabName(window, tabIndex);
            const PasswordTablePage *pointerPage = pointerTabWidget->getPage(tabIndex);
            // Fields are copied in their array order.
            for (const PasswordTable::Password &password : pointerPage->getPasswords())
                tab.records.append(QStringList(std::begin(password.fields), std::end(password.fields)));
            tabs.append(tab);
        }
        return tabs;
    }
}

#endif
