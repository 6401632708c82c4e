#pragma once

#include <QString>

namespace employees {

// The number proposed when the numbering settings or the employee register cannot be read.
inline constexpr char16_t kNumberError[] = u"编号错误";

// A proposed number of a new employee, or the read that failed.
struct NumberProposal {
    enum class Step {
        Done,
        SettingsFailed,    // 编号设置 could not be read
        EmployeesFailed,   // the numbers of 员工列表 could not be read
    };
    Step step = Step::Done;
    QString number;   // kNumberError unless done
};

// Proposes the number of a new employee from 编号设置 (prefix P, start number S) and the most
// recently added employee whose number begins with P: that number's running part plus one, kept
// at the width of S (zero-padded, only the last digits when it outgrows it); P + S when there is
// none. The number is not reserved: a save in between can still make it a duplicate.
NumberProposal proposeEmployeeNumber();

// True for the proposal of a failed read, which must never be saved as a number.
bool isNumberError(const QString& number);

}  // namespace employees
