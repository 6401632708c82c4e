#include "MoveFixture.h"

#include "data/MainDb.h"

#include <sqlite3.h>

namespace movetest {

void MoveFixture::SetUp()
{
    ProgramDirFixture::SetUp();
    for (const char* sql : {
             "insert into 部门(编号,名称,父索引,图片索引) values('01','办公室',0,1)",
             "insert into 部门(编号,名称,父索引,图片索引) values('02','教务处',0,1)",
             "insert into 基本设置(类别,名称) values('职务','科员')",
             "insert into 基本设置(类别,名称) values('职务','科长')",
             "insert into 员工列表(状态,编号,姓名,员工类别,部门编号,部门名称,职务,入本单位时间) "
             "values('在职','E0001','张三','专任教师','01','办公室','科员','2001-09-01')",
             "insert into 员工列表(状态,编号,姓名,员工类别,部门编号,部门名称,职务,入本单位时间) "
             "values('在职','E0002','李四','行政人员','02','教务处','科长','1998-03-01')",
             "insert into 员工列表(状态,编号,姓名,员工类别,部门编号,部门名称,职务,入本单位时间) "
             "values('离职','E0003','王五','工勤人员','01','办公室','科员','1995-07-01')",
         })
        exec(QString::fromUtf8(sql));
}

employees::ListedEmployee MoveFixture::listed(const QString& number)
{
    employees::ListedEmployee e;
    data::RecordSet rs = db().query(u"select 状态,编号,姓名,员工类别,部门编号,部门名称,职务 from 员工列表 where 编号='" + number
                                    + u"'");
    rs.first();
    EXPECT_FALSE(rs.atEnd()) << number.toStdString();
    e.status = rs.field(1).toText();
    e.number = rs.field(2).toText();
    e.name = rs.field(3).toText();
    e.category = rs.field(4).toText();
    e.departmentCode = rs.field(5).toText();
    e.departmentName = rs.field(6).toText();
    e.post = rs.field(7).toText();
    rs.close();
    e.setField = [this](const QString& field, const QString& text) { listChanges << field + u'=' + text; };
    e.remove = [this] { listChanges << u"removed"_qs; };
    return e;
}

void MoveFixture::allowAll()
{
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
        const QByteArray sql = QByteArray("DROP TRIGGER IF EXISTS 测试拒绝_") + event;
        ASSERT_EQ(sqlite3_exec(db().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db().handle());
    }
}

QStringList MoveFixture::rows(const QString& sql)
{
    QStringList result;
    data::RecordSet rs = db().query(sql);
    EXPECT_TRUE(rs.isValid()) << sql.toStdString() << "\n  " << db().lastError().toStdString();
    for (rs.first(); !rs.atEnd(); rs.next()) {
        QStringList cells;
        for (int c = 1; c <= rs.columnCount(); ++c)
            cells << rs.field(c).toText();
        result << cells.join(u'|');
    }
    rs.close();
    return result;
}

}  // namespace movetest
