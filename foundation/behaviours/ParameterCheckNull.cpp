/*
 * Any m_typeCheck other than NullIsTrue is treated as NotNullIsTrue.
 */
#include "foundation/behaviours/ParameterCheckNull.h"

bool ParameterCheckNull::Condition() {
    bool empty = m_parameter.IsEmpty();
    return m_typeCheck == TypeCheck::NullIsTrue ? empty : !empty;
}
