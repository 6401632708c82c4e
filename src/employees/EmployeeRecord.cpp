#include "employees/EmployeeRecord.h"

#include "data/DataHelpers.h"
#include "data/MainDb.h"
#include "data/SqlText.h"
#include "employees/ShortCode.h"

#include <QVariantList>

namespace employees {
namespace {

// The columns an add or an update writes, in the order of the statement.
const QStringList& writtenColumns()
{
    static const QStringList columns = {
        u"编号"_qs,     u"姓名"_qs,     u"简码"_qs,       u"性别"_qs,     u"民族"_qs,     u"政治面貌"_qs,   u"身份证"_qs,
        u"出生年月"_qs, u"籍贯"_qs,     u"婚姻"_qs,       u"学历"_qs,     u"毕业学校"_qs, u"所学专业"_qs,   u"毕业时间"_qs,
        u"员工类别"_qs, u"参加工作时间"_qs, u"入本单位时间"_qs, u"部门编号"_qs, u"部门名称"_qs, u"职务"_qs, u"执业资格"_qs,
        u"获取资格时间"_qs, u"职称"_qs, u"获取职称时间"_qs, u"银行名称"_qs, u"银行帐号"_qs, u"养老保险"_qs, u"医疗保险"_qs,
        u"失业保险"_qs, u"住房公积金"_qs, u"合同类别"_qs, u"合同起始日"_qs, u"合同终止日"_qs, u"是否试用"_qs,
        u"试用起始日"_qs, u"试用终止日"_qs, u"工资类别"_qs, u"办公电话"_qs, u"家庭电话"_qs, u"移动电话"_qs,
        u"电子邮箱"_qs, u"现住址"_qs,   u"个人主页"_qs,   u"备注"_qs,     u"单位类别"_qs, u"岗位情况"_qs,   u"任教学科"_qs,
        u"年级"_qs,     u"学段"_qs,     u"照片"_qs};
    return columns;
}

// The values of writtenColumns() for this record; nullopt when a date cannot be stored.
std::optional<QVariantList> writtenValues(const EmployeeRecord& record)
{
    const QStringList& dates = editorDateColumns();
    QVariantList values;
    for (const QString& column : writtenColumns()) {
        if (column == u"简码")
            values << makeShortCode(record.value(u"姓名"_qs));
        else if (column == u"是否试用")
            values << record.probation;
        else if (column == u"照片")
            values << record.photo;
        else if (dates.contains(column)) {
            const std::optional<QString> date = data::storedDateText(record.value(column));
            if (!date)
                return std::nullopt;
            values << *date;
        } else
            values << record.value(column);
    }
    return values;
}

}  // namespace

const QStringList& editorTextColumns()
{
    static const QStringList columns = {
        u"编号"_qs, u"姓名"_qs, u"身份证"_qs, u"籍贯"_qs, u"毕业学校"_qs, u"所学专业"_qs, u"部门编号"_qs, u"部门名称"_qs,
        u"银行帐号"_qs, u"养老保险"_qs, u"医疗保险"_qs, u"失业保险"_qs, u"住房公积金"_qs, u"办公电话"_qs, u"家庭电话"_qs,
        u"移动电话"_qs, u"电子邮箱"_qs, u"现住址"_qs, u"个人主页"_qs, u"备注"_qs};
    return columns;
}

const QStringList& editorDateColumns()
{
    static const QStringList columns = {u"出生年月"_qs,     u"毕业时间"_qs,     u"参加工作时间"_qs, u"入本单位时间"_qs,
                                        u"获取资格时间"_qs, u"获取职称时间"_qs, u"合同起始日"_qs,   u"合同终止日"_qs,
                                        u"试用起始日"_qs,   u"试用终止日"_qs};
    return columns;
}

const QStringList& editorDropDownColumns()
{
    static const QStringList columns = {u"性别"_qs, u"民族"_qs, u"政治面貌"_qs, u"婚姻"_qs, u"学历"_qs, u"员工类别"_qs,
                                        u"职务"_qs, u"执业资格"_qs, u"职称"_qs, u"银行名称"_qs, u"工资类别"_qs,
                                        u"合同类别"_qs, u"单位类别"_qs, u"岗位情况"_qs, u"任教学科"_qs, u"年级"_qs,
                                        u"学段"_qs};
    return columns;
}

ReadResult readEmployee(const QString& whereClause, EmployeeRecord* record)
{
    data::RecordSet rs = data::mainDb().query(
        u"select ID,状态,编号,姓名,身份证,出生年月,籍贯,毕业学校,所学专业,毕业时间,参加工作时间,入本单位时间,部门编号,"
        u"部门名称,获取资格时间,获取职称时间,银行帐号,养老保险,医疗保险,失业保险,住房公积金,合同起始日,合同终止日,"
        u"试用起始日,试用终止日,办公电话,家庭电话,移动电话,电子邮箱,现住址,个人主页,备注, 性别,民族,政治面貌,婚姻,学历,"
        u"员工类别,职务,执业资格,职称,银行名称,工资类别,合同类别,单位类别,岗位情况,任教学科,年级,学段,简码,是否试用,照片 "
        u"from 员工列表 where "
        + whereClause);
    if (!rs.isValid())
        return ReadResult::Failed;
    rs.first();
    if (rs.atEnd()) {
        rs.close();
        return ReadResult::NotFound;
    }
    EmployeeRecord found;
    found.id = rs.field(u"ID"_qs).toInt();
    found.status = rs.field(u"状态"_qs).toText();
    for (const QString& column : editorTextColumns())
        found.values.insert(column, rs.field(column).toText());
    for (const QString& column : editorDateColumns())
        found.values.insert(column, data::displayDate(rs.field(column)));
    for (const QString& column : editorDropDownColumns())
        found.values.insert(column, rs.field(column).toText());
    found.probation = rs.field(u"是否试用"_qs).toBool();
    found.photo = rs.field(u"照片"_qs).toBytes();
    rs.close();
    *record = std::move(found);
    return ReadResult::Found;
}

AddResult addEmployee(EmployeeRecord* record)
{
    const std::optional<QVariantList> values = writtenValues(*record);
    if (!values)
        return AddResult::EmployeeFailed;
    data::MainDb& db = data::mainDb();
    if (!db.beginTransaction())
        return AddResult::EmployeeFailed;
    const QString placeholders = QStringList(writtenColumns().size(), u"?"_qs).join(u',');
    if (!db.execute(u"insert into 员工列表(状态," + writtenColumns().join(u',') + u") values('在职'," + placeholders + u')',
                    *values)) {
        db.rollback();
        return AddResult::EmployeeFailed;
    }
    const qint64 id = data::lastInsertId();
    if (!db.execute(u"insert into 固定工资(员工编号) values(?)"_qs, QVariant(record->value(u"编号"_qs)))
        || !db.commit()) {
        db.rollback();
        return AddResult::FixedSalaryFailed;
    }
    record->id = id;
    record->status = u"在职"_qs;
    return AddResult::Added;
}

bool updateEmployee(const EmployeeRecord& record)
{
    const std::optional<QVariantList> values = writtenValues(record);
    if (!values || record.id <= 0)
        return false;
    QStringList assignments;
    for (const QString& column : writtenColumns())
        assignments << column + u"=?";
    data::MainDb& db = data::mainDb();
    return db.execute(u"update 员工列表 set " + assignments.join(u',') + u" where ID=" + QString::number(record.id), *values)
        && db.changes() == 1;
}

QStringList quickSearchItems(const QString& text)
{
    const QString prefix = data::sqlQuote(text + u'%');
    data::RecordSet rs = data::mainDb().query(u"select 编号,姓名,部门名称 from 员工列表 where 简码 like " + prefix
                                              + u" or 姓名 like " + prefix);
    QStringList items;
    for (rs.first(); !rs.atEnd(); rs.next())
        items << rs.field(1).toText() + u">>" + rs.field(2).toText() + u"【" + rs.field(3).toText() + u"】";
    rs.close();
    return items;
}

IdRange employeeIdRange()
{
    data::RecordSet rs = data::mainDb().query(u"select MIN(ID),MAX(ID) from 员工列表"_qs);
    rs.first();
    IdRange range;
    if (!rs.atEnd()) {
        range.first = rs.field(1).toInt();
        range.last = rs.field(2).toInt();
    }
    rs.close();
    return range;
}

std::vector<CustomItem> customItems()
{
    std::vector<CustomItem> items;
    data::RecordSet rs = data::mainDb().query(u"select 字段名称,宽度,是否使用 from 自定义项目 order by ID"_qs);
    for (rs.first(); !rs.atEnd(); rs.next())
        items.push_back({rs.field(1).toText(), int(qBound<qint64>(0, rs.field(2).toInt(), qint64(1) << 20)), rs.field(3).toBool()});
    rs.close();
    return items;
}

QStringList customValues(const QString& employeeNumber)
{
    constexpr int kCount = 15;
    QStringList values(kCount);
    data::RecordSet rs = data::mainDb().query(u"select a,b,c,d,e,f,g,h,i,j,k,l,m,n,o from 自定义数据 where 员工编号="
                                              + data::sqlQuote(employeeNumber));
    rs.first();
    for (int v = 0; !rs.atEnd() && v < kCount; ++v)
        values[v] = rs.field(v + 1).toText();
    rs.close();
    return values;
}

}  // namespace employees
