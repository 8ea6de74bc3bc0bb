#ifndef COVERED_TEXTS_H
#define COVERED_TEXTS_H

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// The texts that the pages under the lock screen hold: labels (a question that names a
// record or a tab), fields (a record being edited, a typed password) and the entries of
// combo boxes (the tabs to import into). While the lock screen covers them they hold a
// blank instead, so that nothing reading the widgets has anything to tell, whatever
// interface it reaches them through. Each text comes back at the unlock, unless the
// program gave the widget another one meanwhile (a box shown under the lock screen).
class CoveredTexts
{
public:
    // Blanks the texts inside the widgets, but those inside skippedWidgets.
    void hide(const QList<QWidget *> &widgets, const QList<const QWidget *> &skippedWidgets);
    void restore();

private:
    struct HiddenText
    {
        QPointer<QWidget> pointerWidget;
        // One text, or the entries of a combo box.
        QStringList texts;
        int cursorPosition;
    };

    void _hideTexts(QWidget *pointerWidget, const QList<const QWidget *> &skippedWidgets);
    void _hideText(QWidget *pointerWidget);
    static void _restoreText(const HiddenText &hiddenText);

    QList<HiddenText> _hiddenTexts;
};

#endif
