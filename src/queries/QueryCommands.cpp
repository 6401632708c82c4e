#include "queries/QueryCommands.h"

#include "queries/CustomQueryDialog.h"
#include "queries/EmployeeListTarget.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// The frame's command that only brings the employee list page forward (the toolbar's 打印 runs it).
const QString kShowListPage = u"显示列表页"_s;

// 自定义查询 from the main window acts on the main list, which comes forward first.
void openCustomQuery(ui::CommandHost& host)
{
    host.run(kShowListPage);
    MainListTarget target(host);
    CustomQueryDialog dialog(target, host.window());
    ui::openModal(&dialog);
}

}  // namespace

void installCommands(ui::CommandHost& host)
{
    // 万能查询 of the 操作 menu and the toolbar's 查询 open the same window.
    for (const QString& command : {u"自定义查询"_s, u"万能查询"_s})
        host.setHandler(command, [&host] { openCustomQuery(host); });
}

}  // namespace queries
