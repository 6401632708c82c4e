// Users and passwords as "用户管理" and "更改口令" store them, logged in through the shell's check.

#include "ProgramDirFixture.h"

#include "admin/Permissions.h"
#include "admin/Users.h"
#include "app/SessionStore.h"
#include "data/AppSession.h"
#include "data/Passwords.h"

using namespace Qt::StringLiterals;

namespace {

using admin::UserResult;

// Each of the kPermissionNodes positions is '1', so a user given this string holds every right.
const QString kAll(admin::kPermissionNodes, u'1');
// Everything but 程序 and 用户管理: such a user cannot open "用户管理".
const QString kNoUserManagement = u"1"_s + u"00"_s + QString(admin::kPermissionNodes - 3, u'1');

// Every test runs on a fresh program directory from ProgramDirFixture with the program log
// emptied. The comparisons of log() therefore list only the entries written by the test's own
// calls.
class UsersTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override
    {
        ProgramDirFixture::SetUp();
        // The log is cleared after the base setup, so entries written while the program directory
        // is prepared never reach the tests.
        exec(u"delete from 程序日志"_s);
    }

    // Logs in as the seed user 管理员, as the shell does.
    void logInAsAdministrator()
    {
        // The seed user logs in with an empty password. Setting the session's name and id makes
        // him the acting user: log entries begin with the session's userName, and the own-account
        // checks compare against its userId.
        const auto user = app::checkLogin(u"管理员"_s, QString());
        ASSERT_TRUE(user.has_value());
        data::appSession().userName = u"管理员"_s;
        data::appSession().userId = user->id;
    }

    // Both password boxes get the same text, so a valid name and rights reach Done. EXPECT rather
    // than ASSERT lets a test go on with whatever id comes back, and the name in the failure
    // message tells which add failed.
    qint64 add(const QString& name, const QString& password, const QString& rights = kAll)
    {
        const admin::AddedUser added = admin::addUser({name, password, password, rights});
        EXPECT_EQ(added.result, UserResult::Done) << name.toStdString();
        return added.id;
    }

    // Reads the 密码 column as stored, so a test can tell a hash from plain text. The id is a
    // number, so it is appended to the query unquoted.
    QString storedPassword(qint64 id) { return scalar(u"select 密码 from 用户管理 where ID="_s + QString::number(id)); }
    // Ordering by ID gives the entries in the order they were written.
    QStringList log() { return rows(u"select 内容 from 程序日志 order by ID"_s); }
};

TEST_F(UsersTest, AUserAddedWithAQuoteInNameAndPasswordLogsInAndKeepsHisPasswordWhenChanged)
{
    logInAsAdministrator();
    // With only the seed user present, the next number is 002. Once 002 is taken it moves on to
    // 003.
    EXPECT_EQ(admin::nextUserNumber(), u"002");
    const QString name = u"O'Brien"_s;
    const QString password = u"it's 秘密"_s;
    // Both the name and the password contain a single quote, so the add, the login and the change
    // all have to carry it through their SQL unharmed.
    const admin::AddedUser added = admin::addUser({name, password, password, kAll});
    ASSERT_EQ(added.result, UserResult::Done);
    EXPECT_EQ(added.number, u"002");
    EXPECT_EQ(admin::nextUserNumber(), u"003");
    // The stored value must be a hash, never the typed text.
    EXPECT_TRUE(data::isPasswordHash(storedPassword(added.id)));
    ASSERT_TRUE(app::checkLogin(name, password).has_value());
    // A prefix of the right password ("it" of "it's 秘密") must not log in.
    EXPECT_FALSE(app::checkLogin(name, u"it"_s).has_value());

    // Both password boxes left empty: the name and rights change, the password stays.
    const QString hash = storedPassword(added.id);
    // Turns mark 13 of the all-granted marks around and writes the marks back as a string, so
    // exactly one right differs from kAll.
    const QString fewer = admin::permissionString(admin::toggledPermission(admin::marksFromPermission(kAll), 13));
    EXPECT_EQ(admin::changeUser(added.id, {name, {}, {}, fewer}), UserResult::Done);
    EXPECT_EQ(storedPassword(added.id), hash);
    // Logging in again returns the changed rights under the same id, so the change updated the row
    // in place.
    const auto again = app::checkLogin(name, password);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->rights, fewer);
    EXPECT_EQ(again->id, added.id);

    // A new password typed twice replaces it.
    EXPECT_EQ(admin::changeUser(added.id, {name, u"新'口令"_s, u"新'口令"_s, fewer}), UserResult::Done);
    // The old password stops working as soon as the new one is stored.
    EXPECT_FALSE(app::checkLogin(name, password).has_value());
    EXPECT_TRUE(app::checkLogin(name, u"新'口令"_s).has_value());

    // The grid's rows carry no password.
    const QList<admin::UserRow> users = admin::users();
    // Two rows are expected: the seed user, then O'Brien as users[1].
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[1].number, u"002");
    EXPECT_EQ(users[1].name, name);
    EXPECT_EQ(users[1].rights, fewer);
    // Three entries are written: one add and two changes. The change that kept the password is
    // logged like the one that replaced it.
    EXPECT_EQ(log(), (QStringList{u"管理员添加O'Brien用户成功！"_s, u"管理员修改O'Brien用户成功！"_s,
                                  u"管理员修改O'Brien用户成功！"_s}));
}

// Each case makes an earlier check and a later check fail together, so the expected result shows
// which check comes first.
TEST_F(UsersTest, AddAndChangeRefuseInTheProductOrder)
{
    logInAsAdministrator();
    const qint64 li = add(u"李四"_s, u"x"_s);
    // A string with every position '0', meaning no rights at all.
    const QString none(admin::kPermissionNodes, u'0');
    struct Case {
        const char* what;
        admin::UserInput input;
        UserResult added;
        UserResult changed;   // changing 李四
    };
    // For example, 管理员 with no rights gives NoRights rather than NameTaken. On a change, 李四
    // keeping his own name passes the name check and reaches the password comparison, while an add
    // under that name is still NameTaken.
    const Case cases[] = {
        {"empty name before everything", {u""_s, u"a"_s, u"b"_s, none}, UserResult::EmptyName, UserResult::EmptyName},
        {"blank name", {u"  "_s, u"a"_s, u"a"_s, kAll}, UserResult::EmptyName, UserResult::EmptyName},
        {"no right before a taken name", {u"管理员"_s, u"a"_s, u"b"_s, none}, UserResult::NoRights, UserResult::NoRights},
        {"a taken name before differing passwords", {u"管理员"_s, u"a"_s, u"b"_s, kAll}, UserResult::NameTaken,
         UserResult::NameTaken},
        {"one's own name is no duplicate on change", {u"李四"_s, u"a"_s, u"b"_s, kAll}, UserResult::NameTaken,
         UserResult::PasswordsDiffer},
        {"one box filled", {u"王五"_s, u"a"_s, u""_s, kAll}, UserResult::PasswordsDiffer, UserResult::PasswordsDiffer},
    };
    // A snapshot of every row, compared after the loop to show that no refused add or change wrote
    // anything.
    const QStringList before = rows(u"select * from 用户管理 order by ID"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(admin::addUser(c.input).result, c.added);
        EXPECT_EQ(admin::changeUser(li, c.input), c.changed);
    }
    EXPECT_EQ(rows(u"select * from 用户管理 order by ID"_s), before);
    // Only the add made by the helper is logged; refusals write no entry.
    EXPECT_EQ(log(), QStringList{u"管理员添加李四用户成功！"_s});
    // A row that is gone cannot be changed.
    EXPECT_EQ(admin::changeUser(9999, {u"赵六"_s, {}, {}, kAll}), UserResult::Failed);
}

// Covers the two delete guards, refusing one's own account and refusing to lose the last user with
// the 用户管理 right, and shows that the second guard applies to changes as well.
TEST_F(UsersTest, NobodyDeletesHimselfOrTheLastUserWhoCanManageUsers)
{
    logInAsAdministrator();
    const qint64 admin = data::appSession().userId;
    const qint64 clerk = add(u"文员"_s, u"x"_s, kNoUserManagement);
    const qint64 second = add(u"副管理员"_s, u"y"_s);

    // The acting user's own id is refused as OwnAccount.
    EXPECT_EQ(admin::deleteUser(admin), UserResult::OwnAccount);
    // With two administrators one may lose the right, not both.
    EXPECT_EQ(admin::changeUser(second, {u"副管理员"_s, {}, {}, kNoUserManagement}), UserResult::Done);
    data::appSession().userId = clerk;   // the clerk at the keyboard now
    // Once 副管理员 has lost the right, 管理员 is its only holder. Taking it from him is refused even
    // though the acting user is the clerk.
    EXPECT_EQ(admin::changeUser(admin, {u"管理员"_s, {}, {}, kNoUserManagement}), UserResult::LastAdministrator);
    EXPECT_EQ(admin::deleteUser(admin), UserResult::LastAdministrator);
    // The own-account check follows the session's userId, which now belongs to the clerk.
    EXPECT_EQ(admin::deleteUser(clerk), UserResult::OwnAccount);
    // Deleting somebody else without the right is fine.
    EXPECT_EQ(admin::deleteUser(second), UserResult::Done);
    EXPECT_EQ(rows(u"select 名称,权限 from 用户管理 order by ID"_s),
              (QStringList{u"管理员|"_s + kAll, u"文员|"_s + kNoUserManagement}));
    // Deleting an id that no longer exists gives Failed.
    EXPECT_EQ(admin::deleteUser(second), UserResult::Failed);
    // The entry still names 管理员, because only userId was switched and the log takes the session's
    // userName.
    EXPECT_EQ(log().last(), u"管理员删除副管理员用户成功！");
    EXPECT_FALSE(admin::userRefusalText(UserResult::OwnAccount).isEmpty());
    EXPECT_FALSE(admin::userRefusalText(UserResult::LastAdministrator).isEmpty());
}

// 管理员 renames himself, and the password change must still find his row by the session's id.
TEST_F(UsersTest, ThePasswordChangeFindsTheUserByHisIdAfterARename)
{
    logInAsAdministrator();
    const qint64 id = data::appSession().userId;
    // The administrator renames himself; the session keeps the name it logged in with.
    ASSERT_EQ(admin::changeUser(id, {u"老王"_s, {}, {}, kAll}), UserResult::Done);

    // His real old password is empty, so any other old password is refused first.
    EXPECT_EQ(admin::changeOwnPassword(u"错的"_s, u"n"_s, u"n"_s), admin::PasswordChange::WrongOldPassword);
    // The old password is right here, so the mismatch between the two new boxes is what gets
    // refused.
    EXPECT_EQ(admin::changeOwnPassword(QString(), u"n'1"_s, u"n'2"_s), admin::PasswordChange::NewDiffers);
    EXPECT_EQ(admin::changeOwnPassword(QString(), u"n'1"_s, u"n'1"_s), admin::PasswordChange::Changed);
    EXPECT_TRUE(app::checkLogin(u"老王"_s, u"n'1"_s).has_value());
    // The empty password that used to log him in no longer works.
    EXPECT_FALSE(app::checkLogin(u"老王"_s, QString()).has_value());
    // The entry uses the name the session logged in with, not the new name 老王.
    EXPECT_EQ(log().last(), u"管理员修改登录口令成功！");

    // Once the row is gone there is nothing to change.
    exec(u"delete from 用户管理 where ID="_s + QString::number(id));
    // The old password matches the last one set, yet with the row deleted the change has nothing
    // to update and fails.
    EXPECT_EQ(admin::changeOwnPassword(u"n'1"_s, u"m"_s, u"m"_s), admin::PasswordChange::Failed);
}

// With the statement kinds on 用户管理 refused, every admin call must report Failed. Afterwards the
// table is unchanged and no log entry exists.
TEST_F(UsersTest, AFailedStatementChangesNothingAndLogsNothing)
{
    logInAsAdministrator();
    const qint64 li = add(u"李四"_s, u"x"_s);
    // The helper's add entry is removed so that any entry written by the failing calls would show.
    exec(u"delete from 程序日志"_s);
    const QStringList before = rows(u"select * from 用户管理 order by ID"_s);
    refuse("INSERT", "用户管理", "1");
    refuse("UPDATE", "用户管理", "1");
    refuse("DELETE", "用户管理", "1");
    // Empty password boxes on an add pass the earlier checks, so the refused INSERT is what
    // produces Failed.
    EXPECT_EQ(admin::addUser({u"王五"_s, {}, {}, kAll}).result, UserResult::Failed);
    EXPECT_EQ(admin::changeUser(li, {u"李四"_s, {}, {}, kAll}), UserResult::Failed);
    EXPECT_EQ(admin::deleteUser(li), UserResult::Failed);
    // The session's old password is empty, so this call gets as far as its update, which is
    // refused.
    EXPECT_EQ(admin::changeOwnPassword(QString(), u"m"_s, u"m"_s), admin::PasswordChange::Failed);
    stopRefusing();
    EXPECT_EQ(rows(u"select * from 用户管理 order by ID"_s), before);
    // A failed statement leaves no log entry behind.
    EXPECT_TRUE(log().isEmpty());
}

}  // namespace
