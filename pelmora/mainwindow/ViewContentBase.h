#ifndef VIEW_CONTENT_BASE_H
#define VIEW_CONTENT_BASE_H

#include <QWidget>

class QPushButton;

// The content of one page of the main window's page stack.
class ViewContentBase : public QWidget
{
    Q_OBJECT

public:
    explicit ViewContentBase(QWidget *pointerParent);

    // Prepares the view each time it is about to be shown (not when it is returned to).
    virtual void enterView() = 0;
    // Called on the view on screen when another page replaces it (not when it is covered).
    virtual void leaveView();
    // The button that Escape presses: the form's Cancel button when it shows one;
    // nullptr for a view that Escape leaves alone.
    virtual QPushButton *getEscapeButton() const;

protected:
    void _setMainWidgetSize(QWidget *pointerWidget);
};

#endif
