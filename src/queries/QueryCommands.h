#pragma once

namespace ui {
class CommandHost;
}

namespace queries {

// 自定义查询 (also 万能查询 and the toolbar's 查询), 多条件排序, 分类信息, 按年龄统计, 按工龄统计, 图表统计
// and the reminder panel of 事件提醒.
void installCommands(ui::CommandHost& host);

}  // namespace queries
