#ifndef SAMPLE_TABS_H
#define SAMPLE_TABS_H

#include <QList>
#include <QString>
#include <QStringList>

// The made-up tabs and records that the tools put in the window: the demo vault's
// content and what the help pictures show.
struct SampleTab
{
    QString name;
    // Name, login, password, web site, note
    QList<QStringList> records;
};

namespace SampleTabs
{
    // In French for the French help pictures, else in English.
    QList<SampleTab> tabs(bool isFrench);
}

#endif
