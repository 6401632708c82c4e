// A store action and its program log entry are stored together or not at all: when the log refuses
// the entry the action leaves nothing behind, and when it takes the entry the action is stored too.

#include "ProgramDirFixture.h"

#include "admin/SystemSettings.h"
#include "admin/Users.h"
#include "admin/Permissions.h"
#include "attendance/AbsenceCategories.h"
#include "attendance/AttendanceRegister.h"
#include "data/WorkstationSettings.h"
#include "payroll/PaySheet.h"

#include <QFile>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

class ActionLogTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        data::WorkstationSettings::setCurrentPath(home().settingsPath());
    }
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }
    QString settingsFile() const
    {
        QFile file(home().settingsPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(ActionLogTest, AnActionAndItsLogEntryLandTogetherOrNotAtAll)
{
    struct Case {
        const char* what;
        std::function<bool()> act;       // true when the action says it was stored
        std::function<QString()> state;  // what the action changes, read back
        QString entry;
    };
    const QString code = attendance::nextCategoryCode().code;
    ASSERT_FALSE(code.isEmpty());
    const std::optional<QList<attendance::AttendanceItem>> items = attendance::readItems();
    ASSERT_TRUE(items && items->size() > 2);
    QList<attendance::AttendanceItem> renamed = *items;
    renamed[1].name = u"调休'假"_s;
    admin::SystemSettings settings = admin::systemSettings();
    settings.unit.name = u"朔岚'学校"_s;
    payroll::PaySheetSettings paySheet = payroll::readPaySheetSettings();
    paySheet.rowHeight = 120;
    // The settings file as a saved one looks, so that a file put back can be compared with it.
    ASSERT_TRUE(payroll::writePaySheetSettings(payroll::readPaySheetSettings()).ok);

    const Case cases[] = {
        {"absence category",
         [&] { return attendance::addCategory({code, u"调休"_s, attendance::AbsenceUnit::Day, false}).step
                   == attendance::CategoryAddition::Step::Added; },
         [&]() -> QString { return rows(u"select 编号,名称 from 缺勤类别 order by ID"_s).join(u';')
                   + (db().hasColumn(u"考勤汇总"_s, code) ? u"+column"_s : QString()); },
         u"管理员添加调休缺勤类别成功！"_s},
        {"attendance items",
         [&] { return attendance::saveItemNames(renamed); },
         [&] { return rows(u"select 名称,是否使用 from 考勤基础资料 order by ID"_s).join(u';'); },
         u"管理员更新考勤基础资料成功！"_s},
        {"user",
         [&] { return admin::addUser({u"出纳"_s, u"1"_s, u"1"_s, QString(admin::kPermissionNodes, u'1')}).result
                   == admin::UserResult::Done; },
         [&] { return rows(u"select 编号,名称 from 用户管理 order by ID"_s).join(u';'); },
         u"管理员添加出纳用户成功！"_s},
        {"system settings (row and file)",
         [&] { return admin::saveSystemSettings(settings) == admin::SettingsSave::Saved; },
         [&]() -> QString { return scalar(u"select 单位名称 from 系统设置"_s) + u'|' + settingsFile(); },
         u"管理员更新系统设置成功！"_s},
        {"pay sheet settings (file only)",
         [&] { return payroll::writePaySheetSettings(paySheet).ok; },
         [&] { return settingsFile(); },
         u"管理员工资单打印设置保存成功！"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(u"delete from 程序日志"_s);
        const QString before = c.state();
        refuse("INSERT", "程序日志", "1");
        EXPECT_FALSE(c.act());
        EXPECT_EQ(c.state(), before);
        stopRefusing();
        EXPECT_TRUE(log().isEmpty());

        EXPECT_TRUE(c.act());
        EXPECT_NE(c.state(), before);
        EXPECT_EQ(log(), QStringList{c.entry});
    }
}

}  // namespace
