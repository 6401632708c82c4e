#pragma once

#include <QColor>
#include <QString>

namespace data {
class ProgramDirectory;
}

namespace admin {

// "系统设置": the organisation's row of 系统设置 and the list's appearance and start-up status
// in the workstation's settings file (data::WorkstationSettings::current()).

struct UnitInfo {
    QString name;      // 单位名称
    QString address;   // 单位地址
    QString person;    // 负责人
    QString phone;     // 联系电话
};

// 列表视图 of 系统设置.ini.
struct ListViewSettings {
    int lineStyle = 3;                 // 表格线显示方式: 0 不显示, 1 横线, 2 纵线, 3 表格线
    QString rowHeight;                 // 行高, as the box shows it
    QColor headerBackground;           // 表头背景颜色
    QColor cellBackground;             // 内容背景色
    QColor selectionBackground;        // 选中背景色
    QColor headerText;                 // 表头文本色
    QColor cellText;                   // 内容文本色
    QColor selectionText;              // 选中文本色
    QColor gridLine;                   // 表格线颜色
    bool useDefaults = true;           // 显示默认值 "y"
};

struct SystemSettings {
    UnitInfo unit;
    ListViewSettings list;
    QString statusShown;               // 数据选项/显示类别: 在职, 离职 or 全部
};

// What the window shows when it opens; keys missing from the file take their defaults.
SystemSettings systemSettings();

enum class SettingsSave {
    Saved,        // log "更新系统设置成功！" written; "更新系统设置成功。" (information, 成功)
    UnitFailed,   // "更新系统设置失败." (error icon, title 失败); neither the row, the file nor the log changed
    FileFailed,   // the row is stored (without a log entry) but 系统设置.ini could not be written;
                  // settingsFileFailedText()
};

// Stores the four texts trimmed, then the file's keys (行高 trimmed, colours as Windows numbers,
// 显示默认值 "y"/"n", a status other than 离职 or 全部 as 在职). A file that cannot be written is
// read again, so the settings in use are the ones the file holds.
SettingsSave saveSystemSettings(const SystemSettings& settings);
// "保存系统设置文件失败，请查找原因。" (error icon, title 失败).
QString settingsFileFailedText();

// ---- 数据库工具 ---------------------------------------------------------------------------------

struct MaintenanceSettings {
    bool compactOnExit = false;   // 是否自动压缩
    bool backupOnExit = false;    // 是否自动备份
    QString backupFolder;         // 默认备份路径, trimmed; may be empty
};

MaintenanceSettings maintenanceSettings();
// Logs "更新数据库维护配置成功！" when stored; false for "保存数据库维护配置失败。" (error icon, 失败).
bool saveMaintenanceSettings(const MaintenanceSettings& settings);

// The folder backups go to: 默认备份路径, or databak when it is empty; a relative folder lies in
// the program directory, wherever the program was started from.
QString backupFolderIn(const data::ProgramDirectory& home, const QString& stored);

}  // namespace admin
