#ifndef LINK_LABEL_H
#define LINK_LABEL_H

#include <QLabel>

class QFocusEvent;

// A label that holds a link for the keyboard as well as for the mouse: reached by Tab
// (or Shift+Tab), its link takes the focus at once, so that Return follows it, where a
// plain QLabel wants a second Tab before Return does anything.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *pointerParent = nullptr);

protected:
    void focusInEvent(QFocusEvent *pointerEvent) override;
};

#endif
