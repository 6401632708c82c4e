#include "queries/QueryCommands.h"

#include "queries/AgeStatisticsDialog.h"
#include "queries/ChartStatisticsDialog.h"
#include "queries/ClassifiedQueryDialog.h"
#include "queries/CustomQueryDialog.h"
#include "queries/EmployeeListTarget.h"
#include "queries/MultiSortDialog.h"
#include "queries/ReminderPanel.h"
#include "queries/SeniorityStatisticsDialog.h"
#include "ui/CommandHost.h"
#include "ui/Modal.h"

using namespace Qt::StringLiterals;

namespace queries {
namespace {

// 自定义查询 from the main window acts on the main list, which comes forward first.
void openCustomQuery(ui::CommandHost& host)
{
    host.showListPage();
    MainListTarget target(host);
    CustomQueryDialog dialog(target, host.window());
    ui::openModal(&dialog);
}

}  // namespace

void installCommands(ui::CommandHost& host)
{
    host.setHandler(u"分类信息"_s, [&host] {
        ClassifiedQueryDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"多条件排序"_s, [&host] {
        MultiSortDialog dialog(host, host.window());
        ui::openModal(&dialog);
    });
    // The main window runs it when 事件提醒 is ticked, and after every login.
    host.setHandler(u"事件提醒"_s, [&host] {
        ReminderPanel panel(host.window());
        ui::openModal(&panel);
    });
    // 万能查询 of the 操作 menu and the toolbar's 查询 open the same window.
    for (const QString& command : {u"自定义查询"_s, u"万能查询"_s})
        host.setHandler(command, [&host] { openCustomQuery(host); });
    host.setHandler(u"图表统计"_s, [&host] {
        ChartStatisticsDialog dialog(host.programDirectory(), host.window());
        ui::openModal(&dialog);
    });
    // The statistics keep lists of their own; the main list stays as it was.
    host.setHandler(u"按年龄统计"_s, [&host] {
        AgeStatisticsDialog dialog(host.window());
        ui::openModal(&dialog);
    });
    host.setHandler(u"按工龄统计"_s, [&host] {
        SeniorityStatisticsDialog dialog(host.window());
        ui::openModal(&dialog);
    });
}

}  // namespace queries
