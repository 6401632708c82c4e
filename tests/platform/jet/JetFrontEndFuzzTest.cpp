// The front end against malformed and mutated text: nothing crashes, everything is refused with a reason
// or accepted as one statement (see JetFrontEndChecks.h for the rules).

#include "JetFrontEndChecks.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

// Texts that brought the process down before they were refused, most of them found by the mutations
// below and by the libFuzzer target. Each must now be refused with a message.
const char* const kCrashInputs[] = {
    // a prefix operator without its operand
    "select (-)",
    "select abs(not)",
    "select now(--)",
    "select left(1, +)",
    "select iif(not, 1, 2)",
    "select (+ )",
    "select a in (not)",
    "insert into 固定工资(员工编号) values(-)",
    "update 员工工资 set a20=iif(a21>0, a20/a21, -) where 月份=#2006012-01#",
    "select Round(2.5), Int(-2.5), Fix(-,.5), Val('12abc'), CStr(1.5), 0.1+0.2, 1e32 .5",
    "select Round(2.5), Int(-2.5), Fix(-, 1e3, .52.5), Val('12abc'), CStr(1.5), 0.1+0.2, 1e3, .5",
    "select left(a,-), LEFT$(a,2) from t left j in u on t.x=u.y",
    "select count(*) from 员工列表 where 编号 not,in ('E0001' 'E0002')",
    "insert into 程序日志(日期,内容 not ,操作员) values06年12月11('2006年12月11日',' ','b')",
    "select 编 not ,父部门 order by ID",
    "select m not ,n,o from 自定义数据 w定义数据 here 员工编号='E0001'",
    "update 考勤汇总 k not ,员工列表 y set k.出",
    // a multi-table update without assignments, or with something else where a table belongs
    "update a,b set",
    "update 考 k,员工列表 y set",
    "update 考勤汇总 k,员工列表 y ?set k.出勤天数=k.当月天数-1 where k.员工ID=y.ID",
    "update 考勤汇总 k,员工列表 y union  set k.出勤天数=k.当月天数-1 where k.员工ID=y.ID",
};

TEST(JetFrontEnd, StatementsThatOnceCrashedAreRefusedWithAReason)
{
    jetcheck::FrontEndProbe probe;
    for (const char* sql : kCrashInputs) {
        const QString text = QString::fromUtf8(sql);
        const jet::Translation t = jet::translate(text, nullptr);
        EXPECT_FALSE(t.ok()) << sql << " gave " << t.sql.toStdString();
        EXPECT_FALSE(t.error.isEmpty()) << sql;
        EXPECT_EQ(probe.check(text), "") << sql;
    }
}

QStringList corpus()
{
    QFile file(QString::fromUtf8(JET_CORPUS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(JetFrontEnd, TheSeedStatementsKeepTheRules)
{
    const QStringList statements = corpus();
    ASSERT_FALSE(statements.isEmpty()) << JET_CORPUS_FILE;
    jetcheck::FrontEndProbe probe;
    for (const QString& sql : statements)
        EXPECT_EQ(probe.check(sql), "") << sql.toStdString();
}

// The text under test when a signal ends the process, so a crash found here can be reproduced.
std::string g_current;

void reportCrash(int signal)
{
    const char prefix[] = "\ncrashing input: ";
    [[maybe_unused]] ssize_t n = write(2, prefix, sizeof prefix - 1);
    n = write(2, g_current.data(), g_current.size());
    n = write(2, "\n", 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Mutations of the seed statements, the same sequence on every run (a fixed seed, and no library
// distribution whose output differs between standard libraries).
class Mutator {
public:
    explicit Mutator(const QStringList& seeds) : m_seeds(seeds) {}

    QString next()
    {
        QString text = m_seeds[below(m_seeds.size())];
        const int rounds = 1 + int(below(4));
        for (int r = 0; r < rounds; ++r)
            mutate(text);
        return text;
    }

private:
    qsizetype below(qsizetype n) { return n > 0 ? qsizetype(m_random() % quint64(n)) : 0; }

    void mutate(QString& text)
    {
        static const char16_t* const fragments[] = {
            u"(", u")", u",", u".", u";", u"'", u"\"", u"[", u"]", u"#", u"-", u"--", u"+", u"*", u"/", u"\\",
            u"&", u"^", u"=", u"<>", u"<=", u">=", u"!=", u"?", u":x", u"@@identity", u" not ", u" and ",
            u" or ", u" between ", u" in ", u" is ", u" like ", u" mod ", u" xor ", u" select ", u" from ",
            u" where ", u" into ", u" top ", u" exists ", u" union ", u" set ", u" values(", u" null ",
            u" true ", u"iif(", u"switch(", u"isnull(", u"left(", u"count(*)", u"#2006-2-30#", u"#2006-1-5#",
            u"1e", u"0", u"1", u".5", u"员工列表", u"[Excel 8.0;Database=x].", u"/*", u"*/", u" ", u"\u3000",
        };
        const qsizetype at = below(text.size() + 1);
        switch (below(7)) {
        case 0:  // drop a stretch
            text.remove(at, 1 + below(8));
            break;
        case 1:  // put a piece of the dialect in
            text.insert(at, QString::fromUtf16(fragments[below(std::size(fragments))]));
            break;
        case 2:  // overwrite one character
            if (!text.isEmpty())
                text[below(text.size())] = QString::fromUtf16(fragments[below(std::size(fragments))])[0];
            break;
        case 3:  // repeat a stretch
            text.insert(at, text.mid(below(text.size() + 1), 1 + below(12)));
            break;
        case 4: {  // the start of this text, the end of another
            const QString& other = m_seeds[below(m_seeds.size())];
            text = text.left(at) + other.mid(below(other.size() + 1));
            break;
        }
        case 5:  // cut off
            text.truncate(at);
            break;
        default:  // swap two characters
            if (text.size() > 1)
                std::swap(text[below(text.size())], text[below(text.size())]);
            break;
        }
    }

    const QStringList& m_seeds;
    std::mt19937_64 m_random{20061211};
};

TEST(JetFrontEnd, MutatedStatementsKeepTheRules)
{
    const QStringList seeds = corpus();
    ASSERT_FALSE(seeds.isEmpty()) << JET_CORPUS_FILE;
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, reportCrash);

    jetcheck::FrontEndProbe probe;
    Mutator mutator(seeds);
    QElapsedTimer clock;
    clock.start();
    // Bounded both ways: the same inputs on every run, and a few seconds at most on a busy machine.
    int failures = 0;
    for (int i = 0; i < 60000 && clock.elapsed() < 4000 && failures < 5; ++i) {
        const QString text = mutator.next();
        g_current = text.toStdString();
        const std::string broken = probe.check(text);
        if (!broken.empty()) {
            ADD_FAILURE() << broken << "\n  input: " << g_current;
            ++failures;
        }
    }
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, SIG_DFL);
}

}  // namespace
