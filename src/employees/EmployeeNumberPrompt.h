#pragma once

#include <QString>

class QWidget;

namespace employees {

// The number proposed for a new employee (proposeEmployeeNumber); a failed read is reported over
// `messageParent` and gives kNumberError.
QString nextEmployeeNumber(QWidget* messageParent);

}  // namespace employees
