/*
 * Opens and closes the session on the main database and answers the login queries on the 用户管理 and
 * 系统设置 tables. openSession must succeed before any query here, since all of them go through
 * data::mainDb(); closeSession ends the session. checkLogin can also write, replacing a plain-text
 * password with its hash.
 */
#include "app/SessionStore.h"

#include "data/MainDb.h"
#include "data/Passwords.h"
#include "data/ProgramDirectory.h"
#include "data/Schema.h"
#include "data/SqlText.h"

using namespace Qt::StringLiterals;

namespace app {

bool openSession(const data::ProgramDirectory& home, const data::ProgramLock& lock)
{
    data::MainDb& db = data::mainDb();
    // Set first, so the reason a database cannot be opened is kept.
    db.setDiagnosticLog(home.diagnosticLogPath());
    // Checked before the directory is touched: leftover copies are removed and the layout built
    // only while the lock is held.
    if (lock.state() != data::ProgramLock::State::Held) {
        db.noteFailure(u"cannot lock "_s + lock.path());
        return false;
    }
    home.removeLeftoverCopies();
    QString error;
    if (!home.layOut(&error)) {
        db.noteFailure(error);
        return false;
    }
    if (!db.open(home.databasePath()))
        return false;
    // Set only for a directory whose database has opened.
    data::setProgramDirectory(home.root());
    // A failed upgrade is logged but does not fail the session.
    if (QString why; !data::upgradeOlderFile(db.handle(), &why))
        db.noteFailure(why);
    return true;
}

void closeSession()
{
    data::MainDb& db = data::mainDb();
    // The record sets go first, before the handle they read from is closed.
    db.closeAllRecordSets();
    db.close();
}

std::optional<LoginUser> checkLogin(const QString& userName, const QString& password)
{
    data::MainDb& db = data::mainDb();
    data::RecordSet rs = db.query(u"select 名称,密码,权限,ID from 用户管理 where 名称=" + data::sqlQuote(userName));
    rs.first();
    const bool found = !rs.atEnd();
    const QString stored = rs.field(2).toText();
    LoginUser user;
    user.rights = rs.field(3).toText();
    user.id = rs.field(4).toInt();
    rs.close();
    // An unknown name and a wrong password give the same nullopt, so the caller cannot tell them
    // apart.
    if (!found || !data::passwordMatches(stored, password))
        return std::nullopt;
    if (!data::isPasswordHash(stored)) {
        // Without a hash the old value stays: an empty one would admit an empty entry.
        if (const std::optional<QString> hash = data::hashPassword(password))
            db.execute(u"update 用户管理 set 密码=? where ID=?"_s, QVariantList{*hash, user.id});
        else
            db.noteFailure(u"口令未能加密，保留原值：用户ID "_s + QString::number(user.id));
    }
    return user;
}

std::optional<LoginUser> userNamed(const QString& userName)
{
    data::RecordSet rs = data::mainDb().query(u"select ID,权限 from 用户管理 where 名称=" + data::sqlQuote(userName));
    rs.first();
    std::optional<LoginUser> user;
    if (!rs.atEnd())
        user = LoginUser{rs.field(1).toInt(), rs.field(2).toText()};
    rs.close();
    return user;
}

QString unitName()
{
    data::RecordSet rs = data::mainDb().query(u"select 单位名称 from 系统设置"_s);
    rs.first();
    const QString name = rs.field(1).toText();
    rs.close();
    return name;
}

}  // namespace app
