// The column catalogue of 员工列表 against the table a fresh program directory is given.

#include "Builders.h"
#include "ProgramDirFixture.h"

#include "data/EmployeeColumns.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using data::ColumnKind;
using namespace Qt::StringLiterals;

class EmployeeColumns : public testsupport::ProgramDirFixture {};

// Gives a kind a readable name so a mismatch prints words rather than numbers. It indexes by the
// enum's integer value, so the array must list the kinds in ColumnKind's order, and only the five
// kinds named here are valid input.
const char* kindName(ColumnKind kind)
{
    static const char* const names[] = {"text", "number", "date", "yes/no", "picture"};
    return names[int(kind)];
}

// What the schema's declared type and checks say a column holds; the length comes from its
// "length(name) <= n" check.
struct SchemaColumn {
    QString name;
    ColumnKind kind;
    int length;
};

TEST_F(EmployeeColumns, NameEveryColumnOfTheTableInItsOrderWithItsKindAndLength)
{
    const QString create = scalar(u"select sql from sqlite_master where type='table' and name='员工列表'"_s);
    ASSERT_FALSE(create.isEmpty());
    std::vector<SchemaColumn> schema;
    // Columns are read in declared order (cid), so entry i of schema lines up with entry i of the
    // catalogue. Fields are numbered from 1.
    data::RecordSet rs = db().query(u"select name, type from pragma_table_info('员工列表') order by cid"_s);
    for (rs.first(); !rs.atEnd(); rs.next()) {
        const QString name = rs.field(1).toText();
        const QString type = rs.field(2).toText().toUpper();
        ColumnKind kind = ColumnKind::Text;
        // Each declared type maps to one kind. Any other type must be TEXT; an unexpected one is
        // reported but still counted as Text, so the comparison below goes on.
        if (type == u"INTEGER")
            kind = ColumnKind::Number;
        else if (type == u"DATETIME")
            kind = ColumnKind::Date;
        else if (type == u"YESNO")
            kind = ColumnKind::YesNo;
        else if (type == u"BLOB")
            kind = ColumnKind::Picture;
        else
            EXPECT_EQ(type, u"TEXT") << name.toStdString();
        // Finds the column's limit in the CREATE statement: a check "length(X) <= 20" gives 20.
        // The name is escaped so its characters match literally. A column with no such check gets
        // 0.
        const QRegularExpression check(u"length\\("_s + QRegularExpression::escape(name) + u"\\)\\s*<=\\s*(\\d+)"_s);
        const QRegularExpressionMatch length = check.match(create);
        schema.push_back({name, kind, length.hasMatch() ? length.captured(1).toInt() : 0});
    }
    rs.close();

    // Equal sizes first, so the index loop below cannot step past either list.
    ASSERT_EQ(schema.size(), std::size(data::kEmployeeColumns));
    for (size_t i = 0; i < schema.size(); ++i) {
        const data::EmployeeColumn& column = data::kEmployeeColumns[i];
        SCOPED_TRACE(schema[i].name.toStdString());
        EXPECT_EQ(column.nameText(), schema[i].name);
        EXPECT_STREQ(kindName(column.kind), kindName(schema[i].kind));
        EXPECT_EQ(column.length, schema[i].length);
        // The lookup by name must return the catalogue's own entry, compared by address.
        EXPECT_EQ(data::employeeColumn(schema[i].name), &column);
    }
    // A name that is not a column of this table gives null.
    EXPECT_EQ(data::employeeColumn(u"员工编号"), nullptr);
}

// The list's headings and order in a new database are the catalogue's labels and positions.
TEST_F(EmployeeColumns, LabelAndOrderTheListAsANewDatabaseDoes)
{
    QStringList seeded, catalogued;
    // 自定义字段 as seeded in a new database has one row per listed column, holding its position, field
    // name and heading.
    data::RecordSet rs = db().query(u"select ID,字段名,显示名称 from 自定义字段 order by ID"_s);
    for (rs.first(); !rs.atEnd(); rs.next())
        seeded << rs.field(1).toText() + u' ' + rs.field(2).toText() + u' ' + rs.field(3).toText();
    rs.close();
    // Both sides are built as "position name label", so one list comparison checks all three
    // values and their order.
    for (const data::EmployeeColumn* column : data::employeeListColumns())
        catalogued << QString::number(column->listPosition) + u' ' + column->nameText() + u' ' + column->labelText();
    EXPECT_EQ(catalogued, seeded);
    // A column has a label exactly when it has a list position; position 0 means the column is not
    // in the list.
    for (const data::EmployeeColumn& column : data::kEmployeeColumns)
        EXPECT_EQ(column.label.empty(), column.listPosition == 0) << column.nameText().toStdString();
}

}  // namespace

namespace {

TEST_F(EmployeeColumns, ActiveConditionSelectsTheStaffAloneAlsoInAJoin)
{
    testsupport::EmployeeBuilder().number(u"A1"_s).status(u"在职"_s).insert();
    testsupport::EmployeeBuilder().number(u"A2"_s).status(u"离职"_s).insert();
    // The condition must keep only the 在职 row. When it is given the alias y, it must still pick
    // only A1 in a self-join where both y and z carry the same columns.
    EXPECT_EQ(rows(u"select 编号 from 员工列表 where " + data::activeEmployeeCondition()), QStringList{u"A1"_s});
    EXPECT_EQ(rows(u"select y.编号 from 员工列表 y, 员工列表 z where y.ID=z.ID and " + data::activeEmployeeCondition(u"y"_s)),
              QStringList{u"A1"_s});
}

}  // namespace
