// 系统设置, 数据库工具, the backup window, 数据库恢复 and 初始化 driven through the main window's
// commands, as the user works them, on a real program directory.

#include "Builders.h"
#include "ProgramDirFixture.h"
#include "ShellFixture.h"
#include "WindowDriver.h"

#include "admin/DatabaseTools.h"
#include "admin/SystemSettings.h"
#include "app/MainWindow.h"
#include "data/AppSession.h"
#include "data/Maintenance.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTreeWidget>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using ui::Messages;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool hasNode(QTreeWidget* tree, const QString& text)
{
    // Searches every level of the tree for an exact caption.
    return !tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
}

class ToolWindowsTest : public testsupport::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // m_outside is a temporary directory outside the program directory. It holds backups,
        // chosen folders and the fake database file.
        ASSERT_TRUE(m_outside.isValid());
    }

    // The shell started and 管理员 logged in, the list page shown with every employee.
    void startAndLogIn()
    {
        startShell();
        logIn(u"管理员"_s);
        ASSERT_NE(main(), nullptr);
        main()->run(u"全部员工"_s);
        ASSERT_TRUE(main()->isListPageShown());
    }

    QStringList rows(const QString& sql)
    {
        return testsupport::rowsOf(data::mainDb(), sql);
    }
    // Row 0 of the grid is the header, so one is taken off.
    int employeeRows() const { return main()->employeeGrid()->rowCount() - 1; }

    QTemporaryDir m_outside;
    testsupport::ScriptedDialogs m_dialogs;
};

TEST_F(ToolWindowsTest, SystemSettingsSavedInTheWindowComeBackAfterARestart)
{
    onDatabase({u"insert into 员工列表(状态,编号,姓名) values('在职','E0001','张三')"_s,
                u"insert into 员工列表(状态,编号,姓名) values('离职','E0002','李四')"_s});
    startAndLogIn();

    // Each colour button is paired with the colour the scripted colour dialog will return when
    // that button is clicked.
    const QList<std::pair<QString, QColor>> colours = {
        {u"表头背景色按钮"_s, QColor(1, 2, 3)},   {u"内容背景色按钮"_s, QColor(10, 20, 30)},
        {u"选中背景色按钮"_s, QColor(255, 0, 0)}, {u"表头文本色按钮"_s, QColor(0, 255, 0)},
        {u"内容文本色按钮"_s, QColor(0, 0, 255)}, {u"选中文本色按钮"_s, QColor(7, 8, 9)},
        {u"表格线颜色按钮"_s, QColor(200, 100, 50)},
    };
    // The handler drives the window that the next command opens, and its return value becomes that
    // window's result.
    m_modal.onDialog([&](QDialog* d) {
        drive::typeInto(d, u"名称编辑框"_s, u"O'Neil 学校"_s);
        drive::typeInto(d, u"地址编辑框"_s, u" 朔州路1号 "_s);
        drive::choose(d, u"表格线显示组合框"_s, u"横线"_s);
        drive::typeInto(d, u"行高编辑框"_s, u"26"_s);
        for (const auto& [button, colour] : colours) {
            m_dialogs.setNextColour(colour);
            drive::click(d, button);
        }
        auto* defaults = drive::control<QCheckBox>(d, u"使用默认值复选框"_s);
        // The seeded settings use the defaults. Unchecking the box makes the chosen colours the
        // ones saved.
        EXPECT_TRUE(defaults->isChecked());
        QTest::mouseClick(defaults, Qt::LeftButton);
        QTest::mouseClick(drive::control<QRadioButton>(d, u"全部单选框"_s), Qt::LeftButton);
        drive::click(d, u"保存按钮"_s);
        return d->result();
    });
    main()->run(u"系统设置"_s);
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"更新系统设置成功。"_s, u"成功"_s, Messages::Icon::Information}));
    EXPECT_EQ(rows(u"select 单位名称,单位地址 from 系统设置"_s), QStringList{u"O'Neil 学校|朔州路1号"_s});
    // The list page is shown: the grid takes the new look at once.
    EXPECT_EQ(main()->employeeGrid()->rowHeight(), 26);

    // A restart: the list comes up as the start-up loads it.
    m_shell.reset();
    m_messages.clear();
    startShell();
    logIn(u"管理员"_s);
    EXPECT_TRUE(main()->windowTitle().endsWith(u"O'Neil 学校"_s)) << main()->windowTitle().toStdString();
    // Two rows means the 离职 employee is listed too, because the saved status is 全部.
    EXPECT_EQ(employeeRows(), 2) << "显示全部 at start-up";
    EXPECT_EQ(main()->employeeGrid()->rowHeight(), 26);

    m_modal.onDialog([&](QDialog* d) {
        EXPECT_EQ(drive::boxText(d, u"名称编辑框"_s), u"O'Neil 学校");
        EXPECT_EQ(drive::control<QComboBox>(d, u"表格线显示组合框"_s)->currentText(), u"横线");
        EXPECT_EQ(drive::boxText(d, u"行高编辑框"_s), u"26");
        EXPECT_FALSE(drive::control<QCheckBox>(d, u"使用默认值复选框"_s)->isChecked());
        EXPECT_TRUE(drive::control<QRadioButton>(d, u"全部单选框"_s)->isChecked());
        // Each colour dialog starts from the colour stored.
        for (const auto& [button, colour] : colours) {
            // Each colour dialog is cancelled. The text of its request records the colour it
            // opened with, which must be the stored one.
            m_dialogs.setNextCancel();
            drive::click(d, button);
            EXPECT_EQ(m_dialogs.requests().last().text, colour.name()) << button.toStdString();
        }
        // Cancel closes the window without a message. pendingHandlers being 0 below confirms that
        // this handler ran.
        drive::click(d, u"取消按钮"_s);
        return d->result();
    });
    main()->run(u"系统设置"_s);
    EXPECT_EQ(m_modal.pendingHandlers(), 0);
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(ToolWindowsTest, TheBackupWindowWritesOneFileWhetherTheFolderEndsWithASeparatorOrNot)
{
    // The stored default folder is relative; the backup window shows it as stored.
    onDatabase({u"update 系统设置 set 默认备份路径='备份'"_s});
    startAndLogIn();
    // Cleared after the login, so only the two backups' entries remain to be counted.
    ASSERT_TRUE(data::mainDb().execute(u"delete from 程序日志"_s));
    const QString folder = m_outside.filePath(u"b"_s);
    const QString today = data::standardDateText(QDate::currentDate());
    m_modal.onDialog([&](QDialog* d) {
        // No caption at all: an empty title would be shown as the program's name ("shuolan-hr"),
        // so the window has no title bar.
        EXPECT_TRUE(d->windowTitle().isEmpty());
        // A plain dialog whose flags ask for custom decorations without a title hint, so it has no
        // title bar.
        EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(d->windowFlags().testFlag(Qt::CustomizeWindowHint));
        EXPECT_FALSE(d->windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(drive::boxText(d, u"备份路径编辑框"_s), u"备份");
        EXPECT_EQ(drive::boxText(d, u"文件名编辑框"_s), today);

        // The scripted folder chooser returns the c folder, which replaces the box's text. The
        // typed folders below are the ones actually used.
        m_dialogs.setNextFolder(m_outside.filePath(u"c"_s));
        drive::click(d, u"路径按钮"_s);
        EXPECT_EQ(m_dialogs.requests().last().caption, u"请选择数据库备份的路径");
        EXPECT_EQ(drive::boxText(d, u"备份路径编辑框"_s), m_outside.filePath(u"c"_s));

        // Both spellings of the folder lead to the same today.mdb; the second backup overwrites
        // the first. Each log entry joins folder and name with exactly one '/'.
        for (const QString& typed : QStringList{folder, folder + u'/'}) {
            drive::typeInto(d, u"备份路径编辑框"_s, typed);
            drive::click(d, u"开始备份按钮"_s);
            EXPECT_EQ(m_messages.last(), (Messages::Box{u"数据库备份成功。"_s, u"成功"_s, Messages::Icon::Information}));
            EXPECT_TRUE(d->isVisible()) << "the window stays open";
        }
        // An empty file name is refused with a hint, and no third log entry is written.
        drive::typeInto(d, u"文件名编辑框"_s, QString());
        drive::click(d, u"开始备份按钮"_s);
        EXPECT_EQ(m_messages.last(), (Messages::Box{u"备份的路径和文件名均不能为空。"_s, u"温馨提示"_s}));
        drive::click(d, u"退出按钮"_s);
        return d->result();
    });
    main()->run(u"备份"_s);
    // The record of opened windows holds the backup window's empty title.
    EXPECT_EQ(m_modal.opened(), QStringList{QString()});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{today + u".mdb"_s});
    // The copy must be a usable database, not just a file with the right name.
    EXPECT_TRUE(data::isSoundDatabase(QDir(folder).filePath(today + u".mdb"_s)));
    const QString logged = u"管理员备份数据库为："_s + folder + u'/' + today + u"成功。"_s;
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID"_s), (QStringList{logged, logged}));
}

TEST_F(ToolWindowsTest, ATextFileNamedMdbIsRefusedAndTheLiveDatabaseStaysAsItWas)
{
    startAndLogIn();
    const QString fake = m_outside.filePath(u"假的.mdb"_s);
    {
        QFile file(fake);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("这不是数据库\n");
    }
    // The live database's bytes are taken before the restore, to show the refused restore leaves
    // the file byte for byte unchanged.
    const QByteArray before = bytesOf(m_home.databasePath());
    m_modal.onDialog([&](QDialog* d) {
        // 确定 with an empty box asks for a file first and does nothing else.
        drive::click(d, u"确定按钮"_s);
        EXPECT_EQ(m_messages.last(), (Messages::Box{u"请选择要恢复的文件。"_s, u"温馨提示"_s, Messages::Icon::Information}));

        m_dialogs.setNextFileName(fake);
        drive::click(d, u"恢复按钮"_s);
        EXPECT_EQ(m_dialogs.requests().last().filter, u"ACCESS数据库|*.mdb");
        EXPECT_EQ(drive::boxText(d, u"待恢复数据库编辑框"_s), fake);
        drive::click(d, u"确定按钮"_s);
        // A failed restore reports an error and keeps the window open for another try.
        EXPECT_EQ(m_messages.last(), (Messages::Box{u"恢复数据库失败，请查找原因。"_s, u"恢复失败"_s, Messages::Icon::Error}));
        EXPECT_TRUE(d->isVisible());
        drive::click(d, u"取消按钮"_s);
        return d->result();
    });
    main()->run(u"恢复"_s);
    EXPECT_EQ(m_modal.opened(), QStringList{u"数据库恢复"_s});
    EXPECT_EQ(bytesOf(m_home.databasePath()), before);
    // Afterwards the connection is open and still reads the original users.
    ASSERT_TRUE(data::mainDb().isOpen());
    EXPECT_EQ(rows(u"select 名称 from 用户管理"_s), QStringList{u"管理员"_s});
}

TEST_F(ToolWindowsTest, ARestoredBackupBringsTheOldStateBackIntoTheTreesAndTheList)
{
    onDatabase({u"insert into 员工列表(状态,编号,姓名) values('在职','E0001','张三')"_s});
    startAndLogIn();
    // Backs up directly, outside the windows, as 旧 in m_outside; the restore below uses the
    // resulting file path.
    const admin::Backup backup = admin::backUp(m_home, m_outside.path(), u"旧"_s);
    ASSERT_EQ(backup.step, admin::BackupStep::BackedUp);

    // Three changes made after the backup: a second employee, a department and a 职务 entry. The
    // restore must take all three out of the list and the trees.
    ASSERT_TRUE(data::mainDb().execute(u"insert into 员工列表(状态,编号,姓名) values('在职','E0002','李四')"_s));
    testsupport::DepartmentBuilder().add(u"01"_s, u"后勤部"_s).insert();
    ASSERT_TRUE(data::mainDb().execute(u"insert into 基本设置(类别,名称) values('职务','后勤总管')"_s));
    main()->run(u"全部员工"_s);
    main()->run(u"基本设置"_s);   // closing it rebuilds the trees from the new rows
    ASSERT_EQ(employeeRows(), 2);
    ASSERT_TRUE(hasNode(main()->departmentTree(), u"后勤部"_s));
    ASSERT_TRUE(hasNode(main()->categoryTree(), u"后勤总管"_s));

    m_modal.onDialog([&](QDialog* d) {
        // The scripted file chooser supplies the backup, and 确定 restores it. After that the trees
        // and the list show only what the backup held.
        m_dialogs.setNextFileName(backup.file);
        drive::click(d, u"恢复按钮"_s);
        drive::click(d, u"确定按钮"_s);
        return d->result();
    });
    main()->run(u"恢复"_s);
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"恢复数据库成功。"_s, u"恢复成功"_s, Messages::Icon::Information}));
    EXPECT_EQ(rows(u"select 编号 from 员工列表"_s), QStringList{u"E0001"_s});
    EXPECT_EQ(employeeRows(), 1);
    EXPECT_FALSE(hasNode(main()->departmentTree(), u"后勤部"_s));
    EXPECT_FALSE(hasNode(main()->categoryTree(), u"后勤总管"_s));
    // The newest log row is written after the restore, so it lands in the restored database.
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID desc"_s).first(),
              u"管理员从"_s + backup.file + u"恢复数据库成功。"_s);
}

TEST_F(ToolWindowsTest, WhileAnotherConnectionHasTheFileTheWindowsSaySoAndChangeNothing)
{
    onDatabase({u"insert into 员工列表(状态,编号,姓名) values('在职','E0001','张三')"_s});
    startAndLogIn();
    // The backup goes under the program directory as databak/旧.mdb, the relative name typed into
    // 数据库恢复 below.
    ASSERT_EQ(admin::backUp(m_home, u"databak"_s, u"旧"_s).step, admin::BackupStep::BackedUp);
    ASSERT_TRUE(data::mainDb().execute(u"insert into 员工列表(状态,编号,姓名) values('在职','E0002','李四')"_s));
    ASSERT_TRUE(data::mainDb().execute(u"delete from 程序日志"_s));
    main()->run(u"全部员工"_s);
    // The administrators' console, say, with the file open.
    sqlite3* other = nullptr;
    // A second connection stays open on the same file through the compact, restore and initialise
    // attempts, and is closed at 520.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(m_home.databasePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "select count(*) from 员工列表", nullptr, nullptr, nullptr), SQLITE_OK);
    const Messages::Box inUse{u"数据库正被其他程序使用，请关闭后再试。"_s, u"温馨提示"_s, Messages::Icon::Information};
    // A name typed in 数据库恢复 lies in the program directory, as the backup folder does.
    const auto restoreTyped = [&] {
        m_modal.onDialog([&](QDialog* d) {
            drive::typeInto(d, u"待恢复数据库编辑框"_s, u"databak/旧.mdb"_s);
            drive::click(d, u"确定按钮"_s);
            // A refused restore leaves the window open, so it is cancelled. A successful restore
            // closes it.
            if (d->isVisible())
                drive::click(d, u"取消按钮"_s);
            return d->result();
        });
        main()->run(u"恢复"_s);
    };

    m_modal.onDialog([&](QDialog* d) {
        drive::click(d, u"压缩按钮"_s);
        EXPECT_EQ(m_messages.last(), inUse);
        drive::click(d, u"取消按钮"_s);
        return d->result();
    });
    main()->run(u"数据库工具"_s);
    m_messages.clear();
    restoreTyped();
    EXPECT_EQ(m_messages.shown(), QList<Messages::Box>{inUse});
    // Initialisation asks first; answering Ok lets it get as far as the in-use check.
    m_messages.setNextAnswer(Messages::Answer::Ok);
    main()->run(u"初始化"_s);
    EXPECT_EQ(m_messages.last(), inUse);
    // None of the three commands changed anything: both employees remain, the grid shows them, and
    // nothing was logged.
    EXPECT_EQ(rows(u"select 编号 from 员工列表 order by ID"_s), (QStringList{u"E0001"_s, u"E0002"_s}));
    EXPECT_EQ(employeeRows(), 2);
    EXPECT_TRUE(rows(u"select 内容 from 程序日志"_s).isEmpty());
    sqlite3_close(other);

    m_messages.clear();
    restoreTyped();
    const Messages::Box restored{u"恢复数据库成功。"_s, u"恢复成功"_s, Messages::Icon::Information};
    // With the other connection closed, the same typed restore succeeds and shows only its success
    // box.
    EXPECT_EQ(m_messages.shown(), QList<Messages::Box>{restored});
    EXPECT_EQ(rows(u"select 编号 from 员工列表"_s), QStringList{u"E0001"_s});
    EXPECT_EQ(employeeRows(), 1);
    // The logged path is the typed relative name resolved against the program directory.
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID desc"_s).first(),
              u"管理员从"_s + m_home.path(u"databak/旧.mdb"_s) + u"恢复数据库成功。"_s);
}

TEST_F(ToolWindowsTest, InitialisationAsksFirstThenEmptiesTheListAndLeavesOneLogEntry)
{
    onDatabase({u"insert into 员工列表(状态,编号,姓名) values('在职','E0001','张三')"_s,
                u"insert into 员工列表(状态,编号,姓名) values('在职','E0002','李四')"_s});
    startAndLogIn();
    // The confirmation offers Ok and Cancel; its answer decides whether anything is deleted.
    const Messages::Box question{u"初始化系统将删除现有全部资料，确认真的这样操作吗？"_s, u"重要提示"_s,
                                 Messages::Icon::Information, Messages::Buttons::OkCancel};

    m_messages.clear();
    // Cancel: only the question appears, and both employees stay in the grid and the table.
    m_messages.setNextAnswer(Messages::Answer::Cancel);
    main()->run(u"初始化"_s);
    EXPECT_EQ(m_messages.shown(), QList<Messages::Box>{question});
    EXPECT_EQ(employeeRows(), 2);
    EXPECT_EQ(rows(u"select count(*) from 员工列表"_s), QStringList{u"2"_s});

    m_messages.clear();
    m_messages.setNextAnswer(Messages::Answer::Ok);
    main()->run(u"初始化"_s);
    EXPECT_EQ(m_messages.shown(),
              (QList<Messages::Box>{question, {u"系统初始化成功，感谢使用本系统！"_s, QString()}}));
    EXPECT_EQ(employeeRows(), 0) << "the grid keeps only its header row";
    EXPECT_EQ(rows(u"select count(*) from 员工列表"_s), QStringList{u"0"_s});
    EXPECT_EQ(rows(u"select 内容 from 程序日志"_s), QStringList{u"管理员初始化系统成功！"_s});
    // The database is open again after initialisation, with the single log entry of the
    // initialisation.
    ASSERT_TRUE(data::mainDb().isOpen());
}

TEST_F(ToolWindowsTest, TheDatabaseToolsStoreTheExitMaintenanceAndCompactByHand)
{
    startAndLogIn();
    ASSERT_TRUE(data::mainDb().execute(u"delete from 程序日志"_s));
    m_modal.onDialog([&](QDialog* d) {
        // With no folder stored, the box shows databak under the program directory, the same
        // folder backupFolderIn gives for an empty value.
        EXPECT_EQ(drive::boxText(d, u"默认路径编辑框"_s), QDir(m_home.root()).filePath(u"databak"_s));
        // Checks auto backup on exit; compact on exit stays unchecked, as the stored values at the
        // end show.
        QTest::mouseClick(drive::control<QCheckBox>(d, u"自动备份复选框"_s), Qt::LeftButton);

        // Compacting is done while the tools window stays open, and the database is open again
        // afterwards.
        drive::click(d, u"压缩按钮"_s);
        EXPECT_EQ(m_messages.last(), (Messages::Box{u"数据库压缩成功。"_s, u"压缩成功"_s, Messages::Icon::Information}));
        EXPECT_TRUE(data::mainDb().isOpen());

        // A cancelled folder choice empties the box, and the empty folder is what is stored.
        m_dialogs.setNextCancel();
        drive::click(d, u"浏览按钮"_s);
        // The caption is compared character for character as the window shows it.
        EXPECT_EQ(m_dialogs.requests().last().caption, u"请选择数据库默认备份数径");
        EXPECT_EQ(drive::boxText(d, u"默认路径编辑框"_s), QString());
        drive::click(d, u"保存按钮"_s);
        return d->result();
    });
    main()->run(u"数据库工具"_s);
    EXPECT_EQ(m_messages.last(), (Messages::Box{u"保存数据库维护配置成功。"_s, u"成功"_s, Messages::Icon::Information}));
    const admin::MaintenanceSettings stored = admin::maintenanceSettings();
    EXPECT_FALSE(stored.compactOnExit);
    EXPECT_TRUE(stored.backupOnExit);
    EXPECT_EQ(stored.backupFolder, QString());
    // Two log entries in order: the compact first, then the save.
    EXPECT_EQ(rows(u"select 内容 from 程序日志 order by ID"_s),
              (QStringList{u"管理员压缩数据库成功！"_s, u"管理员更新数据库维护配置成功！"_s}));
}

}  // namespace
