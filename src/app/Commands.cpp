/*
 * Builds, on first call, the fixed tables the main window reads to make its menu bar, rolling menu
 * and toolbar, plus the list of commands whose enabled state comes from the permission string.
 * Each function keeps its table in a function-local static, so the first call builds it and every
 * later call returns the same reference. The tables are tied together only by caption text. A
 * rolling or toolbar entry names the command it runs and the menu command whose enabled state it
 * copies, so a name changed in one table must be changed in the others.
 */
#include "app/Commands.h"

namespace app {

// Items use the encoding described in MenuDefinition. For example, 员工操作>添加员工,修改员工,删除员工 becomes a
// submenu 员工操作 with three entries, and the submenu title itself is also a command name.
const std::vector<MenuDefinition>& menuDefinitions()
{
    static const std::vector<MenuDefinition> menus = {
        {u"程序"_qs, {u"员工列表"_qs, u"-"_qs, u"用户管理"_qs, u"更改口令"_qs, u"-"_qs, u"程序日志"_qs, u"-"_qs,
                    u"暂时离开"_qs, u"退出"_qs}},
        {u"设置"_qs, {u"基本设置"_qs, u"-"_qs, u"部门设置"_qs, u"部门合并"_qs, u"-"_qs, u"员工编号设置"_qs,
                    u"系统设置"_qs, u"-"_qs, u"自定义字段"_qs}},
        {u"操作"_qs, {u"员工操作>添加员工,修改员工,删除员工"_qs, u"员工变动>员工调职,员工调岗,员工离职,员工复职"_qs,
                    u"-"_qs, u"导入员工资料"_qs, u"导出员工资料"_qs, u"万能查询"_qs}},
        {u"查询"_qs, {u"自定义查询"_qs, u"-"_qs, u"全部员工"_qs, u"在职员工"_qs, u"离职员工"_qs, u"-"_qs,
                    u"分类信息"_qs, u"证卡图片"_qs, u"-"_qs, u"员工卡>易表打印,GRID表打印"_qs, u"-"_qs,
                    u"排序>多条件排序,取消排序"_qs}},
        {u"统计"_qs, {u"按年龄统计"_qs, u"按工龄统计"_qs, u"-"_qs, u"试用期职工"_qs, u"本年度加入职工"_qs,
                    u"本月加入职工"_qs, u"-"_qs, u"图表统计"_qs}},
        {u"数据维护"_qs, {u"备份"_qs, u"恢复"_qs, u"-"_qs, u"数据库工具"_qs, u"初始化"_qs, u"-"_qs,
                      u"完整数据导出"_qs, u"完整数据导入"_qs}},
        {u"工具"_qs, {u"合同管理"_qs, u"考勤管理>按月登记,按日登记"_qs, u"工资管理"_qs, u"-"_qs, u"备忘录"_qs,
                    u"通讯录"_qs, u"会议记录"_qs, u"-"_qs, u"记事本"_qs, u"计算器"_qs, u"-"_qs, u"发送邮件"_qs}},
        {u"帮助"_qs, {u"使用手册"_qs, u"关于系统"_qs}},
    };
    return menus;
}

// Order matters here: the name at index i is governed by character i + 2 of the permission string,
// so 程序 takes position 2 and 用户管理 position 3. Inserting or moving a name shifts every later right.
// Names left out, such as 员工列表, 退出, 记事本, 计算器 and the 帮助 menu, are never touched by the rights.
const QStringList& governedCommands()
{
    static const QStringList commands = {
        u"程序"_qs, u"用户管理"_qs, u"更改口令"_qs, u"程序日志"_qs,
        u"设置"_qs, u"基本设置"_qs, u"部门设置"_qs, u"部门合并"_qs, u"员工编号设置"_qs, u"系统设置"_qs, u"自定义字段"_qs,
        u"操作"_qs, u"添加员工"_qs, u"修改员工"_qs, u"删除员工"_qs, u"员工调职"_qs, u"员工调岗"_qs, u"员工离职"_qs,
        u"员工复职"_qs, u"导入员工资料"_qs, u"导出员工资料"_qs,
        u"查询"_qs, u"自定义查询"_qs, u"全部员工"_qs, u"在职员工"_qs, u"离职员工"_qs, u"分类信息"_qs, u"证卡图片"_qs,
        u"员工卡"_qs, u"排序"_qs,
        u"统计"_qs, u"按年龄统计"_qs, u"按工龄统计"_qs, u"试用期职工"_qs, u"本年度加入职工"_qs, u"本月加入职工"_qs,
        u"图表统计"_qs,
        u"数据维护"_qs, u"备份"_qs, u"恢复"_qs, u"数据库工具"_qs, u"初始化"_qs, u"完整数据导出"_qs, u"完整数据导入"_qs,
        u"工具"_qs, u"合同管理"_qs, u"考勤管理"_qs, u"工资管理"_qs, u"备忘录"_qs, u"通讯录"_qs, u"会议记录"_qs,
        u"发送邮件"_qs,
    };
    return commands;
}

const std::vector<RollingGroup>& rollingMenuDefinitions()
{
    // Makes entries whose caption, command and mirrored command are the same name, which is the
    // common case; callers then patch the exceptions.
    auto same = [](std::initializer_list<QString> names) {
        std::vector<RollingEntry> entries;
        for (const QString& n : names)
            entries.push_back({n, n, n});
        return entries;
    };
    // An immediately invoked lambda lets the patched groups be assembled step by step while the
    // static is still initialised only once.
    static const std::vector<RollingGroup> groups = [&] {
        std::vector<RollingGroup> g;
        // In 程序, the entries 员工列表, the leave entry and 退出 mirror nothing, so they are never
        // disabled. The leave entry's shown caption differs from the command it runs.
        g.push_back({u"程序"_qs, u"程序"_qs,
                     {{u"员工列表"_qs, u"员工列表"_qs, {}}, {u"用户管理"_qs, u"用户管理"_qs, u"用户管理"_qs},
                      {u"更改口令"_qs, u"更改口令"_qs, u"更改口令"_qs}, {u"程序日志"_qs, u"程序日志"_qs, u"程序日志"_qs},
                      {u"暂进离开"_qs, u"暂时离开"_qs, {}}, {u"退出"_qs, u"退出"_qs, {}}}});
        auto settings = same({u"基本设置"_qs, u"部门设置"_qs, u"部门合并"_qs, u"员工编号设置"_qs, u"系统设置"_qs, u"自定义字段"_qs});
        // Index 3 is 员工编号设置. Only its shown caption changes; it still runs and mirrors 员工编号设置.
        settings[3].caption = u"员工编号重置"_qs;
        g.push_back({u"设置"_qs, u"设置"_qs, settings});
        g.push_back({u"操作"_qs, u"操作"_qs,
                     same({u"添加员工"_qs, u"修改员工"_qs, u"删除员工"_qs, u"员工调职"_qs, u"员工调岗"_qs, u"员工离职"_qs,
                           u"员工复职"_qs, u"导入员工资料"_qs, u"导出员工资料"_qs})});
        auto queries = same({u"自定义查询"_qs, u"全部员工"_qs, u"在职员工"_qs, u"离职员工"_qs, u"分类信息"_qs, u"证卡图片"_qs});
        // 员工卡 runs its 易表打印 printout directly but takes its enabled state from the 员工卡 submenu.
        queries.push_back({u"员工卡"_qs, u"易表打印"_qs, u"员工卡"_qs});
        g.push_back({u"查询"_qs, u"查询"_qs, queries});
        g.push_back({u"统计"_qs, u"统计"_qs,
                     same({u"按年龄统计"_qs, u"按工龄统计"_qs, u"试用期职工"_qs, u"本年度加入职工"_qs, u"本月加入职工"_qs,
                           u"图表统计"_qs})});
        // The group's caption is shorter than the menu it mirrors, 数据维护. The two complete export
        // and import items have no rolling entry.
        g.push_back({u"维护"_qs, u"数据维护"_qs, same({u"备份"_qs, u"恢复"_qs, u"数据库工具"_qs, u"初始化"_qs})});
        auto tools = same({u"合同管理"_qs});
        // 考勤管理 runs its monthly entry 按月登记 and mirrors the 考勤管理 submenu.
        tools.push_back({u"考勤管理"_qs, u"按月登记"_qs, u"考勤管理"_qs});
        for (auto& e : same({u"工资管理"_qs, u"备忘录"_qs, u"通讯录"_qs, u"会议记录"_qs}))
            tools.push_back(e);
        // 记事本 and 计算器 mirror nothing, which matches their absence from governedCommands.
        tools.push_back({u"记事本"_qs, u"记事本"_qs, {}});
        tools.push_back({u"计算器"_qs, u"计算器"_qs, {}});
        tools.push_back({u"发送邮件"_qs, u"发送邮件"_qs, u"发送邮件"_qs});
        g.push_back({u"工具"_qs, u"工具"_qs, tools});
        // 帮助 mirrors nothing, so the group is never disabled. Its 使用帮助 caption runs 使用手册.
        g.push_back({u"帮助"_qs, {}, {{u"使用帮助"_qs, u"使用手册"_qs, {}}, {u"关于系统"_qs, u"关于系统"_qs, {}}}});
        return g;
    }();
    return groups;
}

// Default-constructed entries have an empty caption and become separators. 员工, 打印, 帮助 and 退出
// mirror nothing and stay enabled whatever the rights. 打印 runs kShowListPage, which MainWindow
// handles itself.
const std::vector<ToolbarEntry>& toolbarDefinitions()
{
    static const std::vector<ToolbarEntry> entries = {
        {u"员工"_qs, u"员工列表"_qs, {}},
        {u"用户"_qs, u"用户管理"_qs, u"用户管理"_qs},
        {},
        {u"基础"_qs, u"基本设置"_qs, u"基本设置"_qs},
        {u"部门"_qs, u"部门设置"_qs, u"部门设置"_qs},
        {},
        {u"添加"_qs, u"添加员工"_qs, u"添加员工"_qs},
        {u"修改"_qs, u"修改员工"_qs, u"修改员工"_qs},
        {u"删除"_qs, u"删除员工"_qs, u"删除员工"_qs},
        {},
        {u"调职"_qs, u"员工调职"_qs, u"员工调职"_qs},
        {u"离职"_qs, u"员工离职"_qs, u"员工离职"_qs},
        {u"复职"_qs, u"员工复职"_qs, u"员工复职"_qs},
        {},
        {u"分类"_qs, u"分类信息"_qs, u"分类信息"_qs},
        {u"图表"_qs, u"图表统计"_qs, u"图表统计"_qs},
        {},
        {u"导出"_qs, u"导出员工资料"_qs, u"导出员工资料"_qs},
        {u"查询"_qs, u"自定义查询"_qs, u"自定义查询"_qs},
        {u"打印"_qs, kShowListPage, {}},
        {},
        {u"帮助"_qs, u"使用手册"_qs, {}},
        {u"退出"_qs, u"退出"_qs, {}},
    };
    return entries;
}

}  // namespace app
