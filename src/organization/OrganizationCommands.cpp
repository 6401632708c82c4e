#include "organization/OrganizationCommands.h"

#include "organization/BasicSettingsDialog.h"
#include "organization/CustomFieldsDialog.h"
#include "organization/DepartmentMergeDialog.h"
#include "organization/DepartmentSettingsDialog.h"
#include "organization/NumberingDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace organization {

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"部门设置"_s, [&host] {
        DepartmentSettingsDialog dialog(host.departmentTree(), host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"部门合并"_s, [&host] {
        DepartmentMergeDialog dialog(host.departmentTree(), host.window());
        ui::openModal(&dialog);
    });
    // The list's trees are built from the reference lists, so they follow what was changed here.
    host.setHandler(u"基本设置"_s, [&host] {
        BasicSettingsDialog dialog(host.window());
        ui::openModal(&dialog);
        host.refreshLists();
    });
    host.setHandler(u"员工编号设置"_s, [&host] {
        NumberingDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    // Each cell is stored as it changes; 应用 shows the columns in the list at once.
    host.setHandler(u"自定义字段"_s, [&host] {
        CustomFieldsDialog dialog([&host] { host.setUpListColumns(); }, host.window());
        ui::openModal(&dialog);
    });
}

}  // namespace organization
