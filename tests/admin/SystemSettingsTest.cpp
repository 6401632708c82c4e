// 系统设置 and 数据库工具's settings: the settings row and 系统设置.ini, read back as after a restart.

#include "ProgramDirFixture.h"

#include "admin/SystemSettings.h"
#include "data/WorkstationSettings.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

class SystemSettingsTest : public testsupport::ProgramDirFixture {
protected:
    // Empties the log so each test sees only its own entries. It also points the workstation
    // settings at the fixture's file, so saving writes there and reading reads from there.
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        exec(u"delete from 程序日志"_s);
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
    }
    // Log texts in insertion order.
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }
};

admin::SystemSettings changedSettings()
{
    admin::SystemSettings s;
    // Leading and trailing spaces, plus a quote in two fields. The save test expects the spaces
    // trimmed and the quotes stored as typed.
    s.unit = {u"  O'Neil 学校 "_s, u" 朔州'路 "_s, u"张 三"_s, u" 0349-1 "_s};
    s.list.lineStyle = 1;
    // The row height is text: " 26 " is read back as "26".
    s.list.rowHeight = u" 26 "_s;
    s.list.headerBackground = QColor(1, 2, 3);
    s.list.cellBackground = QColor(10, 20, 30);
    s.list.selectionBackground = QColor(255, 0, 0);
    s.list.headerText = QColor(0, 255, 0);
    s.list.cellText = QColor(0, 0, 255);
    s.list.selectionText = QColor(7, 8, 9);
    s.list.gridLine = QColor(200, 100, 50);
    s.list.useDefaults = false;
    s.statusShown = u"全部"_s;
    return s;
}

TEST_F(SystemSettingsTest, OpensWithTheSeedRowAndTheFileDefaults)
{
    // No settings file exists yet. The unit comes from the seeded 系统设置 row, and every list value
    // is a default: line style 3, row height "20", useDefaults on, status 在职.
    const admin::SystemSettings s = admin::systemSettings();
    EXPECT_EQ(s.unit.name, scalar(u"select 单位名称 from 系统设置"_s));
    EXPECT_EQ(s.list.lineStyle, 3);
    EXPECT_EQ(s.list.rowHeight, u"20");
    EXPECT_EQ(s.list.headerBackground, data::windowsColour(12632256));
    EXPECT_EQ(s.list.selectionText, QColor(255, 0, 0));
    EXPECT_TRUE(s.list.useDefaults);
    EXPECT_EQ(s.statusShown, u"在职");
}

TEST_F(SystemSettingsTest, SavedSettingsAreReadBackAfterARestart)
{
    const admin::SystemSettings saved = changedSettings();
    // saveSystemSettings stores the unit fields in the row, then writes the list and status values
    // to the file, and logs once both have succeeded.
    ASSERT_EQ(admin::saveSystemSettings(saved), admin::SettingsSave::Saved);
    EXPECT_EQ(rows(u"select 单位名称,单位地址,负责人,联系电话 from 系统设置"_s),
              QStringList{u"O'Neil 学校|朔州'路|张 三|0349-1"_s});
    EXPECT_EQ(log(), QStringList{u"管理员更新系统设置成功！"_s});

    // The program starts again on the same directory.
    data::WorkstationSettings::setCurrentPath(home().settingsPath());
    const admin::SystemSettings read = admin::systemSettings();
    EXPECT_EQ(read.unit.name, u"O'Neil 学校");
    EXPECT_EQ(read.list.lineStyle, 1);
    EXPECT_EQ(read.list.rowHeight, u"26");
    EXPECT_EQ(read.list.headerBackground, saved.list.headerBackground);
    EXPECT_EQ(read.list.cellBackground, saved.list.cellBackground);
    EXPECT_EQ(read.list.selectionBackground, saved.list.selectionBackground);
    EXPECT_EQ(read.list.headerText, saved.list.headerText);
    EXPECT_EQ(read.list.cellText, saved.list.cellText);
    EXPECT_EQ(read.list.selectionText, saved.list.selectionText);
    EXPECT_EQ(read.list.gridLine, saved.list.gridLine);
    EXPECT_FALSE(read.list.useDefaults);
    EXPECT_EQ(read.statusShown, u"全部");

    // The file says it as a person editing it by hand reads it: Windows colour numbers.
    QFile file(home().settingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Colours are written in the Windows order, red in the low byte. QColor(1, 2, 3) gives 1 +
    // 2·256 + 3·65536 = 197121, and pure red gives 255. useDefaults off is written as "n".
    for (const QString& line : {u"表头背景颜色=197121"_s, u"选中背景色=255"_s, u"显示默认值=n"_s, u"显示类别=全部"_s,
                                u"行高=26"_s, u"表格线显示方式=1"_s})
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
}

TEST_F(SystemSettingsTest, AFailureStopsBeforeTheLogAndSaysWhichPart)
{
    // The row cannot be stored: the file stays as it was.
    refuse("UPDATE", "系统设置", "1");
    // The row is saved before the file. When the row fails, the save stops with UnitFailed and the
    // file is never created.
    EXPECT_EQ(admin::saveSystemSettings(changedSettings()), admin::SettingsSave::UnitFailed);
    stopRefusing();
    EXPECT_FALSE(QFile::exists(home().settingsPath()));

    // The file cannot be written (its folder is gone): the row is stored, the failure reported.
    const QString unwritable = QDir(home().root()).filePath(u"没有的文件夹/系统设置.ini"_s);
    data::WorkstationSettings::setCurrentPath(unwritable);
    EXPECT_EQ(admin::saveSystemSettings(changedSettings()), admin::SettingsSave::FileFailed);
    EXPECT_FALSE(admin::settingsFileFailedText().isEmpty());
    // Reading from the missing file gives the default status again. The empty log shows that
    // logging happens only after both parts succeed.
    EXPECT_EQ(admin::systemSettings().statusShown, u"在职");
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(SystemSettingsTest, MaintenanceSettingsAndTheirFolder)
{
    // Braced in the order compactOnExit, backupOnExit, backupFolder. The quote in the folder must
    // survive the round trip.
    ASSERT_TRUE(admin::saveMaintenanceSettings({true, false, u"/备份/O'Neil"_s}));
    admin::MaintenanceSettings read = admin::maintenanceSettings();
    EXPECT_TRUE(read.compactOnExit);
    EXPECT_FALSE(read.backupOnExit);
    EXPECT_EQ(read.backupFolder, u"/备份/O'Neil");
    EXPECT_EQ(log(), QStringList{u"管理员更新数据库维护配置成功！"_s});

    refuse("UPDATE", "系统设置", "1");
    // A refused update returns false and leaves the stored values as they were: compactOnExit is
    // still true from the save above.
    EXPECT_FALSE(admin::saveMaintenanceSettings({false, true, {}}));
    stopRefusing();
    EXPECT_TRUE(admin::maintenanceSettings().compactOnExit);

    const QDir root(home().root());
    // Empty gives databak under the program directory. A relative folder is placed under it, with
    // the trailing space trimmed. An absolute folder is kept, without its trailing separator.
    EXPECT_EQ(admin::backupFolderIn(home(), {}), root.filePath(u"databak"_s));
    EXPECT_EQ(admin::backupFolderIn(home(), u"相对/备份 "_s), root.filePath(u"相对/备份"_s));
    EXPECT_EQ(admin::backupFolderIn(home(), u"/tmp/b/"_s), u"/tmp/b");
}

}  // namespace
