#ifndef VIEW_BASE_H
#define VIEW_BASE_H

#include <QWidget>

class QLabel;
class ViewContentBase;

// The frame of a page: a large centred title above the view.
class ViewBase : public QWidget
{
    Q_OBJECT

public:
    ViewBase(ViewContentBase *pointerViewContent, const QString &title, QWidget *pointerParent);

    void setTitle(const QString &title);

    ViewContentBase *pointerViewContent;

private:
    QLabel *_pointerLabelTitle;
};

#endif
