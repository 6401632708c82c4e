/*
 * Reads and writes the settings of the 系统设置 window and of 数据库工具. The organisation's four texts and
 * the maintenance values are columns of the single 系统设置 row; the list's look and the start-up
 * status are keys of the workstation's settings file. saveSystemSettings works in a fixed order:
 * it updates the row inside a transaction, then writes the file, then logs and commits. It undoes
 * the file when the last step fails, and it keeps the row when only the file fails. backupFolderIn
 * turns the stored backup folder into an absolute, cleaned path.
 */
#include "admin/SystemSettings.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/SqlText.h"
#include "data/Transaction.h"
#include "data/WorkstationSettings.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace admin {
namespace {

// Section names of the settings file: 列表视图 holds the list's look, 数据选项 the start-up status.
const QString kListView = u"列表视图"_s;
const QString kDataOptions = u"数据选项"_s;

}  // namespace

SystemSettings systemSettings()
{
    SystemSettings settings;
    data::RecordSet rs = data::mainDb().query(u"select 单位名称,单位地址,负责人,联系电话 from 系统设置"_s);
    rs.first();
    // Fields are numbered from 1 in the order of the select.
    settings.unit = {rs.field(1).toText(), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toText()};
    rs.close();

    const data::WorkstationSettings& file = data::WorkstationSettings::current();
    ListViewSettings& list = settings.list;
    list.lineStyle = file.gridLineStyle();
    // 行高 is read as raw text so the box shows exactly what the file holds; the other keys go
    // through typed getters.
    list.rowHeight = file.value(kListView, u"行高"_s);
    list.headerBackground = file.headerBackground();
    list.cellBackground = file.cellBackground();
    list.selectionBackground = file.selectionBackground();
    list.headerText = file.headerText();
    list.cellText = file.cellText();
    list.selectionText = file.selectionText();
    list.gridLine = file.gridLineColour();
    // Only "y", in any case and with spaces around it, counts as true. Any other value, including
    // an empty one, gives false.
    list.useDefaults = file.value(kListView, u"显示默认值"_s).trimmed().compare(u"y"_s, Qt::CaseInsensitive) == 0;
    settings.statusShown = file.statusShown();
    return settings;
}

SettingsSave saveSystemSettings(const SystemSettings& settings)
{
    const UnitInfo& unit = settings.unit;
    // Every return before commit() leaves the transaction uncommitted, so UnitFailed at this point
    // has stored nothing.
    data::Transaction transaction;
    if (!transaction.isOpen()
        || !data::mainDb().execute(u"UPDATE 系统设置 SET 单位名称=?,单位地址=?,负责人=?,联系电话=?"_s,
                                   QVariantList{unit.name.trimmed(), unit.address.trimmed(), unit.person.trimmed(),
                                                unit.phone.trimmed()}))
        return SettingsSave::UnitFailed;

    data::WorkstationSettings& file = data::WorkstationSettings::current();
    // This copy of the file's contents, taken before any setValue, is what the file is put back to
    // if the log entry or the commit fails.
    const data::IniFile before = file.file();
    const ListViewSettings& list = settings.list;
    // Each colour is stored as the number that WorkstationSettings::numberFromColour gives for it.
    auto colour = [&](const char16_t* key, const QColor& value) {
        file.setValue(kListView, QString::fromUtf16(key), data::WorkstationSettings::numberFromColour(value));
    };
    file.setValue(kListView, u"表格线显示方式"_s, QString::number(list.lineStyle));
    file.setValue(kListView, u"行高"_s, list.rowHeight.trimmed());
    colour(u"表头背景颜色", list.headerBackground);
    colour(u"表头文本色", list.headerText);
    colour(u"内容背景色", list.cellBackground);
    colour(u"内容文本色", list.cellText);
    colour(u"选中背景色", list.selectionBackground);
    colour(u"选中文本色", list.selectionText);
    colour(u"表格线颜色", list.gridLine);
    file.setValue(kListView, u"显示默认值"_s, list.useDefaults ? u"y"_s : u"n"_s);
    // Normalises the status: "离职" and "全部" stay as they are, and anything else, an empty string
    // included, becomes "在职".
    const QString status = settings.statusShown == u"离职" || settings.statusShown == u"全部" ? settings.statusShown
                                                                                           : u"在职"_s;
    file.setValue(kDataOptions, u"显示类别"_s, status);
    if (!file.save()) {
        // Reading the file again discards the values just set in memory, so the settings in use
        // match what is on disk.
        file.reload();
        // The row stands without the log entry, which would say the whole was stored.
        transaction.commit();
        return SettingsSave::FileFailed;
    }
    if (!data::logActionStep(u"更新系统设置成功！"_s) || !transaction.commit()) {
        // The file goes back to what it held: nothing of the save remains.
        file.file() = before;
        file.save();
        return SettingsSave::UnitFailed;
    }
    return SettingsSave::Saved;
}

QString settingsFileFailedText()
{
    return data::WorkstationSettings::saveFailedText();
}

MaintenanceSettings maintenanceSettings()
{
    // Reads the same single row as systemSettings(), fields again numbered from 1.
    data::RecordSet rs = data::mainDb().query(u"select 是否自动压缩,是否自动备份,默认备份路径 from 系统设置"_s);
    rs.first();
    MaintenanceSettings settings;
    settings.compactOnExit = rs.field(1).toBool();
    settings.backupOnExit = rs.field(2).toBool();
    settings.backupFolder = rs.field(3).toText().trimmed();
    rs.close();
    return settings;
}

bool saveMaintenanceSettings(const MaintenanceSettings& settings)
{
    data::Transaction transaction;
    // The steps short-circuit in order: open, update, log, commit. The log entry is written inside
    // the transaction, so the update and its log line are stored together or not at all.
    return transaction.isOpen()
        && data::mainDb().execute(u"update 系统设置 set 是否自动压缩="_s + data::sqlBool(settings.compactOnExit)
                                      + u",是否自动备份="_s + data::sqlBool(settings.backupOnExit)
                                      + u",默认备份路径=?"_s,
                                  QVariant(settings.backupFolder))
        && data::logActionStep(u"更新数据库维护配置成功！"_s) && transaction.commit();
}

QString backupFolderIn(const data::ProgramDirectory& home, const QString& stored)
{
    // A blank or whitespace-only value falls back to databak. A relative folder such as "../bak"
    // under /opt/p cleans to /opt/bak; an absolute folder is kept as it is by QDir::filePath.
    const QString folder = stored.trimmed().isEmpty() ? u"databak"_s : stored.trimmed();
    return QDir::cleanPath(QDir(home.root()).filePath(folder));
}

}  // namespace admin
