/*
 * Gets a new employee's number from proposeEmployeeNumber. When the proposal's step reports a
 * failed read of the numbering settings or of the employee list, it shows the matching message
 * over messageParent. The proposal's number is returned in every case.
 */
#include "employees/EmployeeNumberPrompt.h"

#include "employees/EmployeeNumbers.h"
#include "ui/Messages.h"

namespace employees {

QString nextEmployeeNumber(QWidget* messageParent)
{
    const NumberProposal proposal = proposeEmployeeNumber();
    switch (proposal.step) {
    case NumberProposal::Step::Done:
        break;
    case NumberProposal::Step::SettingsFailed:
        ui::Messages::plain(messageParent, QStringLiteral("读取编号设置信息失败。"), QStringLiteral("温馨提示"));
        break;
    case NumberProposal::Step::EmployeesFailed:
        ui::Messages::plain(messageParent, QStringLiteral("读取员工列表编号信息失败。"), QStringLiteral("温馨提示"));
        break;
    }
    return proposal.number;
}

}  // namespace employees
