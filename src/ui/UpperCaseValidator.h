#pragma once

#include <QValidator>

namespace ui {

// Turns every letter typed or pasted into its Windows-1250 capital.
class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace ui
