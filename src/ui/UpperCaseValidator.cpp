/*
 * Rewrites the text in place and accepts it, refusing no input.
 */
#include "UpperCaseValidator.h"

#include "CodePage.h"

namespace ui {

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    input = cp1250::upper(input);
    return Acceptable;
}

} // namespace ui
