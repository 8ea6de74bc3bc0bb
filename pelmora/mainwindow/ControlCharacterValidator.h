#ifndef CONTROL_CHARACTER_VALIDATOR_H
#define CONTROL_CHARACTER_VALIDATOR_H

#include <QValidator>

// Takes out of a line edit the characters that separate fields and records in the
// vault image (U+0000, U+0003, U+0004), whether they were typed, pasted or set.
class ControlCharacterValidator : public QValidator
{
    Q_OBJECT

public:
    explicit ControlCharacterValidator(QObject *pointerParent);

    State validate(QString &input, int &position) const override;
};

#endif
