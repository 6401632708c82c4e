/*
 * Tests jet::parseExpression and jet::parseFormula, which read exactly one Jet expression into a
 * tree held by jet::Expression. A parsed expression lists its column and function names in written
 * order, writes itself back as Jet text and as SQLite text that calls jet_ functions, and can be
 * walked node by node with visit. Any other input is refused with a message and leaves no tree or
 * text behind; a Formula adds an optional where condition.
 */
#include "platform/jet/JetParser.h"
#include "platform/jet/JetTranslator.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(JetExpression, NamesItsPartsAndWritesThemAgain)
{
    // Names are listed once each in order of first use (a05 occurs twice), without brackets and
    // with qualifiers kept; function names are lower-cased. In the SQLite text, + becomes jet_add,
    // IIf becomes CASE, and a bracketed name is double-quoted.
    const jet::Expression e = jet::parseExpression(u"IIf(a05 > 0, Round(a01 * 0.08, 2), 0) + [a 02] - 员工工资.a03 * -a05"_s);
    ASSERT_TRUE(e.ok()) << e.error().toStdString();
    EXPECT_EQ(e.names(), (QStringList{u"a05"_s, u"a01"_s, u"a 02"_s, u"员工工资.a03"_s}));
    EXPECT_EQ(e.functions(), (QStringList{u"iif"_s, u"round"_s}));
    EXPECT_EQ(e.jetText().toStdString(), "(IIf(a05 > 0, Round(a01 * 0.08, 2), 0) + [a 02] - 员工工资.a03 * - a05)");
    EXPECT_EQ(e.sqliteText().toStdString(), "(jet_add((CASE WHEN ((a05 > 0)) THEN (jet_round((a01 * 0.08), 2)) ELSE (0) END), "
                                           "\"a 02\") - (员工工资.a03 * (- a05)))");

    // Constants are no names; texts are quoted anew, whatever quote they came in.
    const jet::Expression constants = jet::parseExpression(u"iif(a01 is not null and 员工类别 <> \"it's\", true, null)"_s);
    ASSERT_TRUE(constants.ok()) << constants.error().toStdString();
    EXPECT_EQ(constants.names(), (QStringList{u"a01"_s, u"员工类别"_s}));
    // Operator keywords come back upper-case while true and null keep their spelling, and the
    // apostrophe is doubled inside the single quotes.
    EXPECT_EQ(constants.jetText().toStdString(), "iif(a01 IS NOT null AND 员工类别 <> 'it''s', true, null)");
}

// Each case checks only that the message contains the given piece. Comments, parameters,
// subqueries, a second statement, unknown functions and wrong argument counts are all refused, so
// a formula yields one value and nothing more. A refused expression has no root and empty Jet
// text.
TEST(JetExpression, RefusesAnythingButOneExpression)
{
    struct Case {
        const char* text;
        const char* reason;   // a piece of the message
    };
    const Case cases[] = {
        {"a20-a21; delete from 员工工资", "second statement"},
        {"a20-a21;", "second statement"},
        {"a20 --a21", "comment"},
        {"a20 /* a21 */", "comment"},
        {"a20 + shell('rm -rf /')", "unknown function shell"},
        {"sum(a20)", "unknown function sum"},
        {"left(a04)", "wrong number of arguments to left"},
        {"iif(a20 > 0, 1)", "wrong number of arguments to iif"},
        {"a20 a21", "unexpected 'a21'"},
        {"a20 where a21 > 0", "unexpected 'where'"},
        {"a20 + (select max(a20) from 员工工资)", "'select' has no place"},
        {"exists (select 1)", "EXISTS"},
        {"a20 + ?", "parameter"},
        {"a20 * :rate", "parameter"},
        {"[Excel 8.0;Database=/tmp/x.xls].[工资$]", "external table"},
        {"员工工资.*", "'.*'"},
        {"a20 in a21", "IN needs a list"},
        {"a20 is 0", "IS needs NULL"},
        {"a20 + #2006-2-30#", "not a date"},
        {"a20 *", "end"},
        {"-", "end"},
        {"(a20", "missing ')'"},
        {"a20)", "unexpected ')'"},
        {"'a20", "unterminated"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        const jet::Expression e = jet::parseExpression(QString::fromUtf8(c.text));
        EXPECT_FALSE(e.ok()) << c.text << " gave " << e.sqliteText().toStdString();
        EXPECT_TRUE(e.error().contains(QString::fromUtf8(c.reason))) << c.text << ": " << e.error().toStdString();
        EXPECT_EQ(e.root(), nullptr) << c.text;
        EXPECT_EQ(e.jetText(), u"") << c.text;
    }
    // The same texts are Jet as a statement sees it: "--" is two minus signs there.
    EXPECT_TRUE(jet::translate(u"select a20 --a21 from 员工工资"_s, nullptr).ok());
}

TEST(JetExpression, AFormulaMaySayWhichRowsItChanges)
{
    // The text after a top-level where becomes the condition, while a where inside quotes stays
    // data.
    const jet::Formula f = jet::parseFormula(u"a01*0.08 where 员工类别='合同工' and left(a04, 5)='where'"_s);
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    EXPECT_EQ(f.value.names(), QStringList{u"a01"_s});
    ASSERT_TRUE(f.condition.has_value());
    EXPECT_EQ(f.condition->names(), (QStringList{u"员工类别"_s, u"a04"_s}));
    EXPECT_EQ(f.condition->jetText().toStdString(), "(员工类别 = '合同工' AND left(a04, 5) = 'where')");

    const jet::Formula plain = jet::parseFormula(u"a20-a21"_s);
    ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
    EXPECT_FALSE(plain.condition.has_value());

    // A missing or repeated condition, a trailing statement, a leading where or an order by
    // refuses the whole formula and leaves neither a value nor a condition.
    for (const char* refused : {"a01 where", "a01 where a02 > 0 where a03 > 0", "a01 where a02; drop table 员工工资",
                                "where a01 > 0", "a01 where a02 > 0 order by a03"}) {
        const jet::Formula r = jet::parseFormula(QString::fromUtf8(refused));
        EXPECT_FALSE(r.ok()) << refused;
        EXPECT_FALSE(r.value.ok()) << refused;
        EXPECT_FALSE(r.condition.has_value()) << refused;
    }
}

// visit goes depth first in written order, each node before its children: the Between node, then
// its operand and bounds, and each call before its arguments. Call and Leaf nodes keep their text
// in token and Name nodes in parts[0], and e.text turns these into text.
TEST(JetExpression, WalksEveryNodeInWrittenOrder)
{
    const jet::Expression e = jet::parseExpression(u"a01 between 1 and nz(a02, 3)"_s);
    ASSERT_TRUE(e.ok()) << e.error().toStdString();
    QStringList seen;
    e.visit([&](const jet::Node& n) {
        switch (n.kind) {
        case jet::NodeKind::Between:
            seen << u"between"_s;
            break;
        case jet::NodeKind::Call:
            seen << e.text(n.token).toString() + u"()";
            break;
        case jet::NodeKind::Name:
            seen << e.text(n.parts[0]).toString();
            break;
        case jet::NodeKind::Leaf:
            seen << e.text(n.token).toString();
            break;
        default:
            seen << u"?"_s;
        }
    });
    EXPECT_EQ(seen, (QStringList{u"between"_s, u"a01"_s, u"1"_s, u"nz()"_s, u"a02"_s, u"3"_s}));
}

}  // namespace
