#ifndef VIEW_CONTENT_PLACEHOLDER_H
#define VIEW_CONTENT_PLACEHOLDER_H

#include "ViewContentBase.h"

class Ui_ViewContentPlaceholder;

// A blank page that holds the place of a view in the page stack, so that page
// indexes keep matching view numbers.
class ViewContentPlaceholder : public ViewContentBase
{
    Q_OBJECT

public:
    explicit ViewContentPlaceholder(QWidget *pointerParent);
    ~ViewContentPlaceholder() override;

    void enterView() override;

private:
    Ui_ViewContentPlaceholder *ui;
};

#endif
