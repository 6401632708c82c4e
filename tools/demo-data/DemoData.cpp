/*
 * Fills the program's database with a reproducible demo company: a department tree, employees, and
 * records of a dozen kinds for each of them. generate checks the options and the target file,
 * opens the database and hands it to a Generator. The Generator's run loads the 基本设置 lists and the
 * region codes and builds weighted Choosers from them. Then, inside one transaction, it sets up
 * numbering, departments and salary templates, and creates employees in chunks of
 * kRowsPerStatement. Each Employee is built field by field from one seeded Random and written to
 * 员工列表 through the kColumnValues map. Its sub-records go into per-table Batches that are written
 * as multi-row statements, and any failure rolls the whole transaction back.
 */
#include "DemoData.h"

#include "Pictures.h"
#include "Vocabulary.h"
#include "data/EmployeeColumns.h"
#include "data/MainDb.h"
#include "data/ProgramDirectory.h"
#include "data/SqlText.h"
#include "employees/ShortCode.h"
#include "platform/text/Pinyin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string_view>
#include <variant>

using namespace Qt::StringLiterals;

namespace demodata {

namespace {

using data::sqlQuote;

// Rows per statement; SQLite allows at most 500 terms in one compound select.
constexpr int kRowsPerStatement = 200;
// Stands in for every absent date the generator writes: qualification and title dates, probation
// dates, a penalty that was never lifted, a certificate without expiry and a skill never
// certified.
const QDate kEmptyDate(1900, 1, 1);   // what the program stores for an empty date

// Every random choice of a run is drawn from one instance in a fixed order. Adding, removing or
// reordering a single draw therefore changes all the data generated after it for the same seed.
class Random {
public:
    explicit Random(quint64 seed) : m_engine(seed) {}

    // Inclusive. The engine's sequence is fixed by the C++ standard, so a seed gives the same data on
    // every run of a build.
    qint64 between(qint64 low, qint64 high)
    {
        // An empty or reversed range returns low without drawing, so it does not advance the
        // engine; between(5, 5) gives 5 and leaves the sequence untouched.
        if (high <= low)
            return low;
        // Maps one raw 64-bit draw into the range by remainder: between(1, 6) takes the draw
        // modulo 6 and adds 1.
        return low + qint64(m_engine() % quint64(high - low + 1));
    }
    // Keeps the top 53 bits of a draw and scales them by 2^-53 into [0, 1). The result is compared
    // with the probability, so chance(0) is never true and chance(1) always is.
    bool chance(double probability) { return double(m_engine() >> 11) * 0x1.0p-53 < probability; }
    template <typename List>
    const auto& pick(const List& list)
    {
        // Returns a reference into the list at a uniformly drawn index from 0 to size−1.
        return list[qsizetype(between(0, qint64(list.size()) - 1))];
    }
    // Each character is drawn on its own, so leading zeros occur; digits(0) returns an empty
    // string and draws nothing.
    QString digits(int count)
    {
        QString s;
        s.reserve(count);
        for (int i = 0; i < count; ++i)
            s += QChar(char16_t(u'0' + between(0, 9)));
        return s;
    }
    // Inclusive of both ends, measured in whole days; when to is not after from, the result is
    // from and nothing is drawn.
    QDate dateBetween(const QDate& from, const QDate& to)
    {
        if (to <= from)
            return from;
        return from.addDays(between(0, from.daysTo(to)));
    }

private:
    std::mt19937_64 m_engine;
};

// A weighted choice among the values of one of the database's lists. Values of weight 0 are left
// out, unless every value has weight 0 (a list the user has renamed): then all count the same.
class Chooser {
public:
    Chooser() = default;
    // Builds running totals of the positive weights. Values ["a","b","c"] with weights 3, 0, 2
    // keep [a, c] with cumulative totals [3, 5].
    Chooser(const QStringList& values, const std::function<int(const QString&)>& weight)
    {
        qint64 total = 0;
        for (const QString& v : values) {
            const int w = std::max(0, weight(v));
            if (w == 0)
                continue;
            total += w;
            m_values.append(v);
            m_cumulative.push_back(total);
        }
        // Fallback when every weight is zero: each value counts 1, giving totals 1, 2, 3, …. An
        // empty input list leaves the chooser empty.
        if (m_values.isEmpty()) {
            for (const QString& v : values) {
                m_values.append(v);
                m_cumulative.push_back(++total);
            }
        }
    }
    bool isEmpty() const { return m_values.isEmpty(); }
    QString pick(Random& random) const
    {
        // An empty chooser yields an empty string, and that empty text then flows into whatever
        // field the caller fills.
        if (m_values.isEmpty())
            return {};
        // Draws from 1 to the grand total, and lower_bound finds the first total not below the
        // draw. With totals [3, 5], draws 1–3 pick a and draws 4–5 pick c, matching weights 3:2.
        const qint64 at = random.between(1, m_cumulative.back());
        const auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), at);
        return m_values[qsizetype(it - m_cumulative.begin())];
    }

private:
    QStringList m_values;
    std::vector<qint64> m_cumulative;
};

// Rows of one table written by one statement, "insert into t(…) select ?,… union all select ?,…",
// with the values bound. SQLite compiles the column checks of a table (about a hundred for 员工列表
// and 固定工资) once per statement, so one statement per row took minutes for 100,000 employees;
// and a full batch always has the same text, so the session translates it once.
class Batch {
public:
    // The head is the "insert into t(columns)" part; statement() appends the select rows to it.
    explicit Batch(QString head) : m_head(std::move(head)) {}
    // Texts, numbers, dates, yes/no; a picture as bytes, an empty one stored as NULL.
    void add(const QVariantList& values)
    {
        // Rows are stored flat, one after another. m_columns takes the count of the last row
        // added, so every row of one batch must have the same length as the head's column list.
        m_values.append(values);
        m_columns = values.size();
        ++m_rows;
    }
    qsizetype size() const { return m_rows; }
    QString statement() const
    {
        const QString row = QStringList(m_columns, u"?"_s).join(u',');
        // Two rows of three values give "head select ?,?,? union all select ?,?,?". A batch of
        // kRowsPerStatement rows therefore always yields the same text.
        return m_head + u" select "_s + QStringList(m_rows, row).join(u" union all select "_s);
    }
    QVariantList takeValues()
    {
        // Resets the row count while handing the bound values over. The statement text depends on
        // that count, so it must be built before this is called, as flush does.
        m_rows = 0;
        return std::exchange(m_values, {});
    }

private:
    QString m_head;
    QVariantList m_values;
    qsizetype m_columns = 0;
    qsizetype m_rows = 0;
};

// Linear search by exact text. A value missing from the table gets 0, which Chooser then leaves
// out.
int weightOf(const std::vector<Weighted>& table, const QString& value)
{
    for (const Weighted& w : table) {
        if (value == w.text)
            return w.weight;
    }
    return 0;
}

enum class Schooling { Primary, Junior, High, Vocational, College, Bachelor, Master, Doctor };

// The order of the tests decides overlaps. "中等" is tested before "专科", so a text containing both
// counts as Vocational, not College. Doctor is tested before Master, and any unrecognised text
// counts as Bachelor.
Schooling schoolingOf(const QString& education)
{
    if (education.contains(u"博士"))
        return Schooling::Doctor;
    if (education.contains(u"硕士") || education.contains(u"研究生"))
        return Schooling::Master;
    if (education.contains(u"本科"))
        return Schooling::Bachelor;
    if (education.contains(u"中等") || education.contains(u"中专"))
        return Schooling::Vocational;
    if (education.contains(u"专科"))
        return Schooling::College;
    if (education.contains(u"高中"))
        return Schooling::High;
    if (education.contains(u"初中"))
        return Schooling::Junior;
    if (education.contains(u"小学"))
        return Schooling::Primary;
    return Schooling::Bachelor;
}

// The age at which schooling of each level ends. fillDates places the graduation on 1 July of the
// birth year plus this age, and makeEmployee uses it as the floor for a new employee's age.
int graduationAge(Schooling s)
{
    switch (s) {
    case Schooling::Primary: return 12;
    case Schooling::Junior: return 15;
    case Schooling::High: return 18;
    case Schooling::Vocational: return 19;
    case Schooling::College: return 21;
    case Schooling::Bachelor: return 22;
    case Schooling::Master: return 25;
    case Schooling::Doctor: return 29;
    }
    // Reached only for a value outside the enum's eight cases; it matches Bachelor.
    return 22;
}

// The row is int(kind) and the column int(schooling), so both enums' declaration orders must match
// the table. Each row sums to 100; for the row marked production, Vocational gets 30 out of 100.
int schoolingWeight(Kind kind, Schooling s)
{
    // Columns: primary, junior, high, vocational, college, bachelor, master, doctor.
    static const int table[7][8] = {
        {0, 0, 0, 5, 25, 60, 10, 0},     // management
        {0, 0, 0, 5, 25, 60, 10, 0},     // finance
        {0, 0, 0, 0, 15, 58, 25, 2},     // technology
        {0, 10, 27, 30, 25, 8, 0, 0},    // production
        {0, 0, 8, 10, 40, 40, 2, 0},     // sales
        {5, 25, 35, 25, 10, 0, 0, 0},    // services
        {0, 0, 0, 0, 10, 75, 15, 0},     // school
    };
    return table[int(kind)][int(s)];
}

// 0 the lowest title of a series … 4 the highest.
int titleRank(const QString& title)
{
    // The order of the tests matters: "正高级" contains "高级", so it must be tested first. "高级工程师"
    // gives 3, and any title matching none of the texts counts as 2, the middle of the scale.
    if (title.contains(u"正高级"))
        return 4;
    if (title.contains(u"高级"))
        return 3;
    if (title.contains(u"助理") || title.contains(u"二级"))
        return 1;
    if (title.contains(u"技术员") || title.contains(u"三级"))
        return 0;
    return 2;
}

// Every kind not listed falls to the 经济师 series. fillJob uses the whole 职称 list when no listed
// title matches.
bool inTitleSeries(Kind kind, const QString& title)
{
    switch (kind) {
    case Kind::School: return title.contains(u"教师");
    case Kind::Finance: return title.contains(u"会计");
    case Kind::Technology:
    case Kind::Production: return title.contains(u"工程师") || title.contains(u"技术员");
    default: return title.contains(u"经济师");
    }
}

// Any section other than 小学 or 初中, including an empty one, gets the senior grades.
const QStringList& sectionGrades(const QString& section)
{
    static const QStringList primary = {u"一年级"_qs, u"二年级"_qs, u"三年级"_qs, u"四年级"_qs, u"五年级"_qs, u"六年级"_qs};
    static const QStringList junior = {u"七年级"_qs, u"八年级"_qs, u"九年级"_qs};
    static const QStringList senior = {u"高一"_qs, u"高二"_qs, u"高三"_qs};
    if (section == u"小学")
        return primary;
    return section == u"初中" ? junior : senior;
}

// Only 小学 excludes the secondary subjects; every other section text excludes the primary-only
// ones.
bool teachesInSection(const QString& subject, const QString& section)
{
    static const QStringList primaryOnly = {u"科学"_qs, u"劳动"_qs};
    static const QStringList secondaryOnly = {u"物理"_qs, u"化学"_qs, u"生物"_qs, u"历史"_qs, u"地理"_qs};
    if (section == u"小学")
        return !secondaryOnly.contains(subject);
    return !primaryOnly.contains(subject);
}

// Sections other than 小学 and 初中 fall through to the senior qualification, the same fallback
// sectionGrades uses.
QString teacherQualification(const QString& section)
{
    if (section == u"小学")
        return u"小学教师资格"_qs;
    if (section == u"初中")
        return u"初级中学教师资格"_qs;
    return u"高级中学教师资格"_qs;
}

// Expects at least 17 characters, all decimal digits. It weights each digit, sums them and takes
// the remainder modulo 11 as an index into codes; a remainder of 2, for example, yields 'X'.
QString idCardChecksum(const QString& first17)
{
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char16_t codes[] = u"10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (first17[i].unicode() - u'0') * weights[i];
    return QString(QChar(codes[sum % 11]));
}

// Works from the right end. Position 0 of the input becomes the second digit from the right once
// the check digit is added, so it is the first to be doubled. "7992739871" gets check digit 3.
QString luhnCompleted(const QString& digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        int d = digits[digits.size() - 1 - i].unicode() - u'0';
        if (i % 2 == 0) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // (10 − sum mod 10) mod 10 turns a sum of 70 into check digit 0 rather than 10.
    return digits + QChar(char16_t(u'0' + (10 - sum % 10) % 10));
}

// Rounds to cents: 123.456 becomes 123.46.
double money(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Counts whole years, subtracting one until the anniversary is reached: 2000-05-10 to 2020-05-09
// gives 19. A reversed range gives 0.
int yearsBetween(const QDate& from, const QDate& to)
{
    int years = to.year() - from.year();
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day()))
        --years;
    return std::max(0, years);
}

// An employee's pay over time: today's base pay, lower by a yearly rise further back and by the
// rise of each promotion before it. Job changes and transfers read their wages from it, so the
// two pages tell the same story.
class PayHistory {
public:
    // reference is the day the present pay applies to: today, or the leaving day for an employee
    // who left.
    PayHistory(double present, const QDate& reference) : m_present(present), m_reference(reference) {}
    // Order of calls does not matter, because on() checks every promotion against the requested
    // date.
    void promote(const QDate& on, double rise) { m_promotions.push_back({on, rise}); }
    double on(const QDate& date) const
    {
        // Discounts 3% per year, fractions included, back from the reference; dates after the
        // reference are not discounted. With 5000 today and a date two years back, this gives
        // 4704.5 before promotions.
        double pay = m_present * std::pow(0.97, std::max<qint64>(0, date.daysTo(m_reference)) / 365.25);
        for (const auto& [when, rise] : m_promotions) {
            // A promotion dated on the requested day itself is not divided out, so on(day) already
            // includes that day's rise while on(day − 1) does not.
            if (when > date)
                pay /= rise;
        }
        // Rounds to tens: 4704.5 becomes 4700, and divided by a rise of 1.1 it becomes 4280.
        return std::round(pay / 10) * 10;
    }

private:
    double m_present;
    QDate m_reference;
    std::vector<std::pair<QDate, double>> m_promotions;
};

// The code is a six-character county code from 身份证号. The postcode and area code only go into the
// employee's remark.
struct Region {
    QString code;
    QString name;
    QString postcode;
    QString areaCode;
};

struct Department {
    QString code;
    QString name;
    // Points into the list returned by departmentPlan(), so that list must outlive the generator.
    const DepartmentPlan* plan = nullptr;
};

struct Employee {
    // Index into Generator::m_departments.
    int department = 0;
    bool showcase = false;   // the first employee, who has records of every kind
    int photo = -1;          // the portrait's variant; -1 for none
    bool male = true;
    QString surname;
    int age = 0;
    Schooling schooling = Schooling::Bachelor;
    // 0 to 4 as titleRank() ranks titles; −1 while the employee holds no title. It indexes
    // insertSalary's byRank and fillJob's yearsNeeded.
    int titleRank = -1;
    QDate reference;   // today, or the day an employee who left left

    QString status, number, name, shortCode, sex, nation, politics, idCard;
    QDate birth;
    QString nativePlace, marriage, education, school, major;
    QDate graduated;
    QString category;
    QDate startedWork, joined;
    QString post, qualification;
    QDate qualified = kEmptyDate;
    QString title;
    QDate titled = kEmptyDate;
    QString bank, bankAccount, pension, medical, unemployment, housingFund;
    QString contract;
    QDate contractStart, contractEnd;
    bool onProbation = false;
    QDate probationStart = kEmptyDate, probationEnd = kEmptyDate;
    QString payCategory, officePhone, homePhone, mobile, email, address, homepage, remark;
    QString unitCategory, postSituation, subject, grade, section;
};

// Where each column of 员工列表 takes its value from; the table numbers its rows itself and the
// photo is a bound value. Checked against the table's columns when compiled.
enum class FromDepartment { Code, Name };
using ColumnSource = std::variant<QString Employee::*, QDate Employee::*, bool Employee::*, FromDepartment>;
// One column of 员工列表 with the place its value comes from. The order of kColumnValues does not
// matter, because filledColumns() reorders the entries to the table's order.
struct ColumnValue {
    std::u16string_view column;
    ColumnSource source;
};
constexpr ColumnValue kColumnValues[] = {
    {u"状态", &Employee::status},
    {u"编号", &Employee::number},
    {u"姓名", &Employee::name},
    {u"性别", &Employee::sex},
    {u"民族", &Employee::nation},
    {u"政治面貌", &Employee::politics},
    {u"身份证", &Employee::idCard},
    {u"出生年月", &Employee::birth},
    {u"籍贯", &Employee::nativePlace},
    {u"婚姻", &Employee::marriage},
    {u"学历", &Employee::education},
    {u"毕业学校", &Employee::school},
    {u"所学专业", &Employee::major},
    {u"毕业时间", &Employee::graduated},
    {u"员工类别", &Employee::category},
    {u"参加工作时间", &Employee::startedWork},
    {u"入本单位时间", &Employee::joined},
    {u"部门编号", FromDepartment::Code},
    {u"部门名称", FromDepartment::Name},
    {u"职务", &Employee::post},
    {u"执业资格", &Employee::qualification},
    {u"获取资格时间", &Employee::qualified},
    {u"职称", &Employee::title},
    {u"获取职称时间", &Employee::titled},
    {u"银行名称", &Employee::bank},
    {u"银行帐号", &Employee::bankAccount},
    {u"养老保险", &Employee::pension},
    {u"医疗保险", &Employee::medical},
    {u"失业保险", &Employee::unemployment},
    {u"住房公积金", &Employee::housingFund},
    {u"合同类别", &Employee::contract},
    {u"合同起始日", &Employee::contractStart},
    {u"合同终止日", &Employee::contractEnd},
    {u"是否试用", &Employee::onProbation},
    {u"试用起始日", &Employee::probationStart},
    {u"试用终止日", &Employee::probationEnd},
    {u"工资类别", &Employee::payCategory},
    {u"办公电话", &Employee::officePhone},
    {u"家庭电话", &Employee::homePhone},
    {u"移动电话", &Employee::mobile},
    {u"电子邮箱", &Employee::email},
    {u"现住址", &Employee::address},
    {u"个人主页", &Employee::homepage},
    {u"备注", &Employee::remark},
    {u"简码", &Employee::shortCode},
    {u"单位类别", &Employee::unitCategory},
    {u"岗位情况", &Employee::postSituation},
    {u"任教学科", &Employee::subject},
    {u"年级", &Employee::grade},
    {u"学段", &Employee::section},
};

// The variant's alternative decides the column kind; department code and name count as text, just
// as string fields do.
constexpr data::ColumnKind kindOf(const ColumnSource& source)
{
    if (std::holds_alternative<QDate Employee::*>(source))
        return data::ColumnKind::Date;
    if (std::holds_alternative<bool Employee::*>(source))
        return data::ColumnKind::YesNo;
    return data::ColumnKind::Text;
}

// Linear and constexpr so the static_assert below can use it; returns null for a column that has
// no entry.
constexpr const ColumnValue* valueFor(std::u16string_view column)
{
    for (const ColumnValue& value : kColumnValues)
        if (value.column == column)
            return &value;
    return nullptr;
}

// Checked both ways at compile time. Every mapped column must exist with a matching kind, and
// every table column except ID and 照片 must be mapped. Adding a column to kEmployeeColumns without
// an entry here stops the build.
static_assert(
    [] {
        for (const ColumnValue& value : kColumnValues)
            if (!data::isEmployeeColumn(value.column, kindOf(value.source)))
                return false;
        for (const data::EmployeeColumn& column : data::kEmployeeColumns)
            if (column.name != u"ID" && column.name != u"照片" && !valueFor(column.name))
                return false;
        return true;
    }(),
    "every column of 员工列表 but ID and 照片 is filled from the employee, each with a value of its kind");

// The filled columns in the table's order.
const std::vector<const ColumnValue*>& filledColumns()
{
    // Built once on first use; C++ guarantees that a function-local static is initialised only
    // once. Following kEmployeeColumns' order keeps the insert's column list and each row's values
    // aligned.
    static const std::vector<const ColumnValue*> columns = [] {
        std::vector<const ColumnValue*> ordered;
        for (const data::EmployeeColumn& column : data::kEmployeeColumns)
            if (const ColumnValue* value = valueFor(column.name))
                ordered.push_back(value);
        return ordered;
    }();
    return columns;
}

// Reads the pointed-to member of the employee. Department columns are read from the Department
// passed in, not from the Employee.
QVariant valueOf(const ColumnSource& source, const Employee& e, const Department& department)
{
    if (const auto* text = std::get_if<QString Employee::*>(&source))
        return e.**text;
    if (const auto* date = std::get_if<QDate Employee::*>(&source))
        return e.**date;
    if (const auto* flag = std::get_if<bool Employee::*>(&source))
        return e.**flag;
    return std::get<FromDepartment>(source) == FromDepartment::Code ? department.code : department.name;
}

// Holds one run's state. All generation draws from m_random, so results depend on the order in
// which run calls the steps.
class Generator {
public:
    Generator(data::MainDb& db, const Options& options)
        : m_db(db), m_options(options), m_random(options.seed), m_today(options.today)
    {
    }

    bool run(Summary* summary, QString* error);

private:
    // The message keeps the database's error text plus the first 200 characters of the failing
    // statement. A null error pointer is allowed here.
    bool execute(const QString& sql, QString* error)
    {
        if (m_db.execute(sql))
            return true;
        if (error)
            *error = m_db.lastError() + QStringLiteral(" — in: ") + sql.left(200);
        return false;
    }
    bool loadLists(QString* error);
    bool loadRegions(QString* error);
    bool prepareNumbering(QString* error);
    bool insertDepartments(QString* error);
    bool fillTemplates(QString* error);
    void prepareChoosers();
    // The preferred value when the 基本设置 list has it, else the list's first.
    QString list(const QString& category, const QString& preferred = {}) const;

    QString givenName(bool male);
    QString personName(bool male, const QString& surname = {});
    QString pinyinOf(const QString& text) const;
    QString mobilePhone() { return m_random.pick(mobilePrefixes()) + m_random.digits(8); }
    QString politicsFor(int age);

    Employee makeEmployee(int index);
    void fillDates(Employee& e, int index);
    void fillJob(Employee& e, int index);
    void fillContract(Employee& e);
    void fillContacts(Employee& e);

    // Each adds rows to its batch, which is written when it is full.
    bool add(Batch& batch, const QVariantList& values, QString* error)
    {
        batch.add(values);
        return batch.size() < kRowsPerStatement || flush(batch, error);
    }
    // Builds the text before takeValues(), because taking the values resets the row count the text
    // depends on. An empty batch is a no-op.
    bool flush(Batch& batch, QString* error)
    {
        if (batch.size() == 0)
            return true;
        const QString sql = batch.statement();
        if (m_db.execute(sql, batch.takeValues()))
            return true;
        if (error)
            *error = m_db.lastError() + QStringLiteral(" — in: ") + sql.left(200);
        return false;
    }
    bool flushAll(QString* error);
    bool insertEmployees(const std::vector<Employee>& chunk, QString* error);
    bool insertSalary(qint64 id, const Employee& e, double* basePay, QString* error);
    bool insertFamily(const Employee& e, QString* error);
    bool insertTraining(const Employee& e, QString* error);
    bool insertCertificates(const Employee& e, QString* error);
    bool insertDeparture(const Employee& e, QString* error);
    bool insertWorkHistory(const Employee& e, QString* error);
    bool insertRewards(const Employee& e, QString* error);
    bool insertJobChanges(const Employee& e, PayHistory& pay, QString* error);
    bool insertTransfers(const Employee& e, const PayHistory& pay, QString* error);
    bool insertReviews(const Employee& e, QString* error);
    bool insertSkills(const Employee& e, QString* error);
    bool insertPictures(const Employee& e, QString* error);
    // `count` dates from `from` to `to`, in order and apart.
    std::vector<QDate> datesBetween(int count, const QDate& from, const QDate& to);
    // Code and name as the department lists of the record windows show them.
    QString departmentText(int department) const
    {
        // For example "0102>>" followed by the name, as the record windows show departments.
        return m_departments[department].code + u">>"_s + m_departments[department].name;
    }

    data::MainDb& m_db;
    Options m_options;
    Random m_random;
    QDate m_today;

    // Filled by loadLists in ID order, so list() without a preferred value returns the lowest-ID
    // entry of a category.
    QHash<QString, QStringList> m_lists;   // 基本设置 by 类别
    std::vector<Department> m_departments;
    Chooser m_departmentChooser;
    std::vector<Region> m_shuozhou, m_shanxi, m_elsewhere;
    // Every ID card issued in this run; makeEmployee redraws until a card is new.
    QSet<QString> m_idCards;
    QString m_numberPrefix;
    // Set by prepareNumbering: employee index i gets number m_firstNumber + i, zero-padded to
    // m_numberWidth digits.
    qint64 m_firstNumber = 1;
    int m_numberWidth = 4;
    qint64 m_nextDepartureSlip = 1;
    int m_subRecords = 0;
    int m_photos = 0;
    // Highest 员工列表 ID before the current chunk; insertEmployees reads back IDs above it and then
    // moves it forward.
    qint64 m_lastEmployeeId = 0;

    // Each head's column order must match the order of the values list its insert method builds;
    // the rows stay pending until add fills a batch or flushAll runs.
    Batch m_salaries{u"insert into 固定工资(员工ID,员工编号,a01,a03,a04,a05,a31,a32,a33,a34)"_qs};
    Batch m_family{u"insert into 家庭成员(员工编号,姓名,关系,出生日期,健康,单位,职务,政治面貌,电话)"_qs};
    Batch m_training{u"insert into 教育培训(员工编号,类别,专业,开始时间,结束时间,单位,经费,结果)"_qs};
    Batch m_certificates{u"insert into 证件资料(员工编号,证件名称,证件号,发证单位,发证日期,有效日期,备注)"_qs};
    Batch m_departures{u"insert into 员工离职(离职性质,离职日期,停薪日期,离职原因,离职单号,员工编号)"_qs};
    Batch m_workHistory{u"insert into 工作经历(员工编号,开始时间,结束时间,所在单位,岗位职称,担任职务,证明人)"_s};
    Batch m_rewards{u"insert into 奖惩记录(员工编号,奖惩类别,奖惩措施,奖惩时间,奖惩原因,解除时间,解除原因)"_s};
    Batch m_jobChanges{u"insert into 职务变动(员工编号,变动时间,变动原因,变前职务,变后职务,变前工资,变后工资)"_s};
    Batch m_transfers{u"insert into 岗位调动(员工编号,变动时间,变动原因,变前岗位,变后岗位,变前工资,变后工资)"_s};
    Batch m_reviews{u"insert into 考评(员工编号,考评类型,考评等次,考评日期,备注)"_s};
    Batch m_skills{u"insert into 其他技能(员工编号,技能名称,技能等级,获取日期,备注)"_s};
    Batch m_pictures{u"insert into 图片(员工编号,图片名称,图片类型,创建日期,图片说明,图片)"_s};

    Chooser m_surnames, m_nations, m_banks, m_postSituations, m_oldPostSituations;
    // Indexed by int(Kind); prepareChoosers fills seven of them.
    std::vector<Chooser> m_schooling;      // by kind
    Chooser m_companyPosts, m_schoolPosts;
    QHash<QString, Chooser> m_subjects;    // by section
    Chooser m_categories[7];               // 员工类别 by kind
};

// A preferred value absent from the list is ignored. An empty preferred value returns the first
// entry, and a missing category returns an empty string.
QString Generator::list(const QString& category, const QString& preferred) const
{
    const QStringList values = m_lists.value(category);
    if (!preferred.isEmpty() && values.contains(preferred))
        return preferred;
    return values.isEmpty() ? QString() : values.front();
}

bool Generator::loadLists(QString* error)
{
    // Fields are numbered from 1, so field(1) is 类别 and field(2) is 名称. Rows keep their ID order
    // within each category.
    data::RecordSet rs = m_db.query(QStringLiteral("select 类别,名称 from 基本设置 order by ID"));
    if (!rs.isValid()) {
        *error = m_db.lastError();
        return false;
    }
    for (rs.first(); !rs.atEnd(); rs.next())
        m_lists[rs.field(1).toText()].append(rs.field(2).toText());
    return true;
}

bool Generator::loadRegions(QString* error)
{
    data::RecordSet rs = m_db.query(QStringLiteral("select 地区代码,地区名称,邮政编码,区号 from 身份证号"));
    if (!rs.isValid()) {
        *error = m_db.lastError();
        return false;
    }
    for (rs.first(); !rs.atEnd(); rs.next()) {
        Region r{rs.field(1).toText(), rs.field(2).toText(), rs.field(3).toText(), rs.field(4).toText()};
        // County-level codes only: a card carries the code of the county that issued it.
        if (r.code.size() != 6 || r.code.endsWith(u"00") || r.name.isEmpty() || r.name.size() > 50)
            continue;
        // Splits the regions into three pools by code prefix. makeEmployee draws from them roughly
        // 40, 30 and 30 in 100.
        if (r.code.startsWith(u"1406"))
            m_shuozhou.push_back(r);
        else if (r.code.startsWith(u"14"))
            m_shanxi.push_back(r);
        else
            m_elsewhere.push_back(r);
    }
    // Fails only when all three pools are empty, because makeEmployee needs at least one region to
    // draw from.
    if (m_shuozhou.empty() && m_shanxi.empty() && m_elsewhere.empty()) {
        *error = QStringLiteral("the table 身份证号 holds no region codes");
        return false;
    }
    return true;
}

bool Generator::prepareNumbering(QString* error)
{
    // Defaults used when 编号设置 has no row: prefix "E" and start "0001".
    QString start = u"0001"_qs;
    m_numberPrefix = u"E"_qs;
    data::RecordSet rs = m_db.query(QStringLiteral("select 前缀,起始号 from 编号设置"));
    const bool hasRow = rs.first();
    if (hasRow) {
        m_numberPrefix = rs.field(1).toText();
        start = rs.field(2).toText();
    }
    rs.close();
    bool ok = false;
    // A start that does not parse or is negative becomes 1, while the width still comes from the
    // text's length.
    m_firstNumber = start.toLongLong(&ok);
    if (!ok || m_firstNumber < 0)
        m_firstNumber = 1;
    m_numberWidth = std::max<int>(1, int(start.size()));
    // Numbers that would outgrow the width widen it, and the setting with them, so the program's
    // next proposal (same width, last digits) does not wrap onto a number in use.
    const int needed = int(QString::number(m_firstNumber + m_options.employees - 1).size());
    if (needed > m_numberWidth) {
        m_numberWidth = needed;
        if (hasRow
            && !execute(QStringLiteral("update 编号设置 set 起始号=")
                            + sqlQuote(QStringLiteral("%1").arg(m_firstNumber, m_numberWidth, 10, QChar(u'0'))),
                        error))
            return false;
    }
    // Departure slips continue after the largest one stored. A text that does not parse gives 0
    // from toLongLong, so the slips then start at 1.
    rs = m_db.query(QStringLiteral("select max(离职单号) from 员工离职"));
    if (rs.first())
        m_nextDepartureSlip = rs.field(1).toText().toLongLong() + 1;
    return true;
}

bool Generator::insertDepartments(QString* error)
{
    data::RecordSet rs = m_db.query(QStringLiteral("select count(*) from 部门"));
    // Any existing row is taken to be the root; only an empty table gets a new root row.
    const bool hasRoot = rs.first() && rs.field(1).toInt() > 0;
    rs.close();
    if (!hasRoot
        && !execute(QStringLiteral("insert into 部门(编号,名称,父索引,图片索引) values('0','<所有部门>',-1,0)"), error))
        return false;

    // Rows go in in tree order, so a row's position in ID order is known as it is written: the root
    // is position 0 and the k-th department of the plan position k.
    const auto& plan = departmentPlan();
    // One entry per open level of the tree. Resizing to d.level drops deeper levels as the plan
    // steps back up, so each plan entry may be at most one level deeper than the one before it.
    std::vector<int> openPosition = {0};   // by level: the position of the latest department
    std::vector<QString> openCode = {QString()};
    std::vector<int> childCount = {0};
    for (qsizetype k = 0; k < qsizetype(plan.size()); ++k) {
        const DepartmentPlan& d = plan[k];
        const int position = int(k) + 1;
        openPosition.resize(d.level);
        openCode.resize(d.level);
        // Starts the new department's own child count at zero, so its first child gets 01.
        childCount.resize(d.level + 1, 0);
        childCount[d.level] = 0;
        const int number = ++childCount[d.level - 1];
        // Appends a two-digit child number to the parent's code: the first top-level department
        // gets "01" and its second child "0102".
        const QString code = openCode[d.level - 1] + QStringLiteral("%1").arg(number, 2, 10, QChar(u'0'));
        // The parent is identified by its position in ID order. Top-level departments point at the
        // root, position 0.
        const int parent = openPosition[d.level - 1];
        // Picture index 1 for top-level departments and 2 below them.
        const int picture = d.level == 1 ? 1 : 2;
        if (!execute(QStringLiteral("insert into 部门(编号,名称,父索引,图片索引) values(%1,%2,%3,%4)")
                         .arg(sqlQuote(code), sqlQuote(d.name), QString::number(parent), QString::number(picture)),
                     error))
            return false;
        openPosition.push_back(position);
        openCode.push_back(code);
        m_departments.push_back({code, d.name, &d});
    }

    // Staff mostly sit in the leaves; the heads of a branch sit in the branch itself.
    QHash<QString, int> weights;
    QStringList names;
    for (qsizetype k = 0; k < qsizetype(plan.size()); ++k) {
        // A department is a leaf when it is the last of the plan or the next entry is not deeper.
        // Leaves get their kind's weight from byKind; branches get 1.
        const bool leaf = k + 1 == qsizetype(plan.size()) || plan[k + 1].level <= plan[k].level;
        int weight = 1;
        if (leaf) {
            static const int byKind[7] = {4, 4, 8, 14, 6, 5, 12};
            weight = byKind[int(plan[k].kind)];
        }
        // The chooser works on strings, so departments are keyed by their index as text;
        // makeEmployee turns the pick back into an index with toInt().
        names.append(QString::number(k));
        weights.insert(QString::number(k), weight);
    }
    m_departmentChooser = Chooser(names, [&](const QString& k) { return weights.value(k); });
    return true;
}

void Generator::prepareChoosers()
{
    QStringList surnameTexts;
    for (const Weighted& w : surnames())
        surnameTexts.append(w.text);
    // Surnames come from a fixed weighted table, not from the database lists.
    m_surnames = Chooser(surnameTexts, [](const QString& s) { return weightOf(surnames(), s); });

    // The other choosers take their values from the database lists and their weights from code. A
    // value missing from a weight table gets 0 and is left out, unless the whole list would be
    // left out.
    m_nations = Chooser(m_lists.value(u"民族"_qs), [](const QString& n) {
        if (n == u"汉族")
            return 920;
        if (n == u"回族" || n == u"蒙古族" || n == u"满族")
            return 15;
        return 1;
    });
    static const std::vector<Weighted> bankWeights = {
        {u"中国工商银行"_qs, 20}, {u"中国农业银行"_qs, 15}, {u"中国银行"_qs, 10}, {u"中国建设银行"_qs, 20},
        {u"交通银行"_qs, 5}, {u"中国邮政储蓄银行"_qs, 8}, {u"招商银行"_qs, 5}, {u"农村商业银行"_qs, 5}};
    // Listed banks without a weight still count 2, so any bank the user has added can be drawn.
    m_banks = Chooser(m_lists.value(u"银行名称"_qs), [](const QString& b) { return std::max(2, weightOf(bankWeights, b)); });
    static const std::vector<Weighted> situations = {
        {u"在岗"_qs, 90}, {u"待岗"_qs, 2}, {u"借调"_qs, 2}, {u"挂职"_qs, 1}, {u"病休"_qs, 2}};
    m_postSituations = Chooser(m_lists.value(u"岗位情况"_qs), [](const QString& s) { return weightOf(situations, s); });
    // Adds 离岗退养 with weight 10 for the older staff; fillJob uses this chooser from age 55.
    m_oldPostSituations = Chooser(m_lists.value(u"岗位情况"_qs), [](const QString& s) {
        return s == u"离岗退养" ? 10 : weightOf(situations, s);
    });

    const QStringList educations = m_lists.value(u"学历"_qs);
    for (int k = 0; k < 7; ++k)
        m_schooling.emplace_back(educations, [k](const QString& e) { return schoolingWeight(Kind(k), schoolingOf(e)); });

    static const std::vector<Weighted> companyPosts = {
        {u"总监"_qs, 1}, {u"部门经理"_qs, 3}, {u"部门副经理"_qs, 4}, {u"主管"_qs, 8}, {u"组长"_qs, 8}, {u"职员"_qs, 76}};
    static const std::vector<Weighted> schoolPosts = {
        {u"教务主任"_qs, 2}, {u"教研组长"_qs, 6}, {u"班主任"_qs, 20}, {u"教师"_qs, 72}};
    const QStringList posts = m_lists.value(u"职务"_qs);
    m_companyPosts = Chooser(posts, [](const QString& p) { return weightOf(companyPosts, p); });
    m_schoolPosts = Chooser(posts, [](const QString& p) { return weightOf(schoolPosts, p); });

    const QStringList subjects = m_lists.value(u"任教学科"_qs);
    for (const QString& section : {u"小学"_qs, u"初中"_qs, u"高中"_qs}) {
        // 语文, 数学 and 英语 weigh 6, other subjects 1, and subjects outside the section weigh 0.
        // fillJob looks the chooser up by section text, and a section missing from the hash yields
        // an empty chooser.
        m_subjects.insert(section, Chooser(subjects, [section](const QString& s) {
                              if (!teachesInSection(s, section))
                                  return 0;
                              return s == u"语文" || s == u"数学" || s == u"英语" ? 6 : 1;
                          }));
    }

    const QStringList categories = m_lists.value(u"员工类别"_qs);
    for (int k = 0; k < 7; ++k) {
        const Kind kind = Kind(k);
        m_categories[k] = Chooser(categories, [kind](const QString& c) {
            // Agency and temporary staff mostly belong to production and services; the other kinds
            // get fewer of them, or none.
            const bool labour = kind == Kind::Production || kind == Kind::Services;
            if (c == u"正式员工")
                return 60;
            if (c == u"合同制员工")
                return 25;
            if (c == u"劳务派遣")
                return labour ? 10 : 2;
            if (c == u"临时工")
                return labour ? 6 : 0;
            if (c == u"实习生")
                return kind == Kind::Technology || kind == Kind::Sales ? 4 : 1;
            if (c == u"退休返聘")
                return kind == Kind::School || kind == Kind::Technology ? 2 : 1;
            return 0;   // 试用员工 follows from the hiring date
        });
    }
}

QString Generator::givenName(bool male)
{
    // Three name shapes. In 30 of 100 cases a single character from the sex's list. Otherwise two
    // characters: the first drawn from the shared list 25% of the time, else from the sex's list,
    // and the second always from the sex's list.
    const QStringList& own = male ? maleGivenCharacters() : femaleGivenCharacters();
    auto one = [&]() { return m_random.chance(0.25) ? m_random.pick(sharedGivenCharacters()) : m_random.pick(own); };
    if (m_random.chance(0.3))
        return m_random.pick(own);
    QString first = one();
    QString second = m_random.pick(own);
    // A repeated character is redrawn once with probability 0.7, so doubled names stay possible
    // but rarer.
    if (second == first && m_random.chance(0.7))
        second = m_random.pick(own);
    return first + second;
}

QString Generator::personName(bool male, const QString& surname)
{
    // An empty surname draws one from the weighted surnames.
    return (surname.isEmpty() ? m_surnames.pick(m_random) : surname) + givenName(male);
}

QString Generator::pinyinOf(const QString& text) const
{
    QString out;
    for (const QChar c : text)
        out += text::pinyinReading(c.unicode());
    return out;
}

QString Generator::politicsFor(int age)
{
    // r runs from 1 to 100. Up to age 28: 1–35 共青团员, 36–43 中共党员, 44–45 中共预备党员, the rest 群众. Older
    // employees: 1–2 a smaller party or 无党派人士, then 中共党员 up to 32 when older than 35, otherwise up
    // to 25.
    const int r = int(m_random.between(1, 100));
    QString wanted = u"群众"_qs;
    if (age <= 28) {
        if (r <= 35)
            wanted = u"共青团员"_qs;
        else if (r <= 43)
            wanted = u"中共党员"_qs;
        else if (r <= 45)
            wanted = u"中共预备党员"_qs;
    } else if (r <= 2) {
        wanted = m_random.pick(QStringList{u"民盟盟员"_qs, u"民进会员"_qs, u"九三学社社员"_qs, u"无党派人士"_qs});
    } else if (r <= (age > 35 ? 32 : 25)) {
        wanted = u"中共党员"_qs;
    }
    const QStringList values = m_lists.value(u"政治面貌"_qs);
    // A wanted value missing from the 政治面貌 list gives way to a random listed one. An empty list
    // keeps the wanted text.
    if (values.contains(wanted) || values.isEmpty())
        return wanted;
    return m_random.pick(values);
}

Employee Generator::makeEmployee(int index)
{
    Employee e;
    // The first few are the heads of the company and of the school.
    static const QString specialDepartments[6] = {u"总经理办公室"_qs, u"总经理办公室"_qs, u"总经理办公室"_qs,
                                                  u"总经理办公室"_qs, u"教务处"_qs, u"教务处"_qs};
    e.department = -1;
    // Indices 0 to 5 go to the named departments when the plan has them. The last department with
    // that name wins; otherwise the weighted department chooser decides.
    if (index < 6) {
        for (int k = 0; k < int(m_departments.size()); ++k) {
            if (m_departments[k].name == specialDepartments[index])
                e.department = k;
        }
    }
    if (e.department < 0)
        e.department = m_departmentChooser.pick(m_random).toInt();
    const DepartmentPlan& plan = *m_departments[e.department].plan;

    // Prefix "E", first number 1 and width 4 give index 9 the number "E0010".
    e.number = m_numberPrefix + QStringLiteral("%1").arg(m_firstNumber + index, m_numberWidth, 10, QChar(u'0'));
    e.category = index < 6 ? list(u"员工类别"_qs, u"正式员工"_qs) : m_categories[int(plan.kind)].pick(m_random);
    const double maleShare = plan.kind == Kind::School ? 0.35 : plan.kind == Kind::Production ? 0.7 : 0.52;
    e.male = m_random.chance(maleShare);
    e.sex = e.male ? u"男"_qs : u"女"_qs;
    e.surname = m_surnames.pick(m_random);
    e.name = e.surname + givenName(e.male);
    e.shortCode = employees::makeShortCode(e.name);

    const bool intern = e.category == u"实习生";
    const bool rehired = e.category == u"退休返聘";
    e.education = intern ? m_random.pick(QStringList{u"大学本科"_qs, u"大学专科"_qs})
                         : m_schooling[int(plan.kind)].pick(m_random);
    // An intern's fixed schooling text may be missing from the 学历 list; then the kind's chooser is
    // drawn again.
    if (!m_lists.value(u"学历"_qs).contains(e.education))
        e.education = m_schooling[int(plan.kind)].pick(m_random);
    e.schooling = schoolingOf(e.education);
    const int gradAge = graduationAge(e.schooling);
    if (rehired) {
        e.age = int(m_random.between(60, 64));
    } else if (intern) {
        e.age = int(m_random.between(std::max(gradAge, 20), gradAge + 1));
    } else {
        // Averaging two uniform draws peaks the ages in the middle. A bachelor (graduation age 22)
        // gets low 23 and span 36, so ages run from 23 to 59 and cluster near 41; the heads start
        // at 45.
        const int low = std::max(index < 6 ? 45 : gradAge + 1, 20);
        const int span = 59 - low;
        e.age = low + int((m_random.between(0, span) + m_random.between(0, span)) / 2);
    }
    // Subtracting up to 364 more days keeps the drawn age as the employee's age today.
    e.birth = m_today.addYears(-e.age).addDays(-m_random.between(0, 364));

    // The card of the county the employee was born in: mostly around the company.
    const int r = int(m_random.between(1, 100));
    // Falls back through the other pools when the preferred one is empty; loadRegions has already
    // made sure one is not.
    const std::vector<Region>& pool = r <= 40 && !m_shuozhou.empty() ? m_shuozhou
                                      : r <= 70 && !m_shanxi.empty() ? m_shanxi
                                      : !m_elsewhere.empty()         ? m_elsewhere
                                      : !m_shanxi.empty()            ? m_shanxi
                                                                     : m_shuozhou;
    Region region;
    for (;;) {
        region = m_random.pick(pool);
        // Sequences from 0 to 998 in steps of 2, plus 1 for men, so the sequence's parity carries
        // the sex; it is printed with three digits.
        const int sequence = int(m_random.between(0, 499)) * 2 + (e.male ? 1 : 0);
        const QString first17 = region.code + e.birth.toString(u"yyyyMMdd") + QStringLiteral("%1").arg(sequence, 3, 10, QChar(u'0'));
        e.idCard = first17 + idCardChecksum(first17);
        if (!m_idCards.contains(e.idCard))
            break;
    }
    m_idCards.insert(e.idCard);
    e.nativePlace = region.name;
    // What the employee editor writes when it looks the card's region up.
    e.remark = QStringLiteral("【邮政编码】:") + region.postcode + QStringLiteral("；【区号】:") + region.areaCode;
    e.nation = m_nations.pick(m_random);
    e.politics = politicsFor(e.age);
    const double married = e.age >= 30 ? 0.9 : e.age >= 25 ? 0.5 : 0.1;
    e.marriage = m_random.chance(married) ? u"已婚"_qs : u"未婚"_qs;

    // The order matters. fillDates needs birth, schooling and category; fillJob needs the dates
    // and the reference day; fillContract needs joined, birth and category; fillContacts needs
    // name, number and ID card.
    fillDates(e, index);
    fillJob(e, index);
    fillContract(e);
    fillContacts(e);
    e.showcase = index == 0;
    if (e.showcase || m_random.chance(1.0 / 3))
        e.photo = int(m_random.between(0, 5));
    return e;
}

void Generator::fillDates(Employee& e, int index)
{
    // 1 July of the graduation year, moved by −12 to +10 days, then pushed back a year at a time
    // until it lies at least 20 days before today.
    e.graduated = QDate(e.birth.year() + graduationAge(e.schooling), 7, 1).addDays(m_random.between(-12, 10));
    while (e.graduated > m_today.addDays(-20))
        e.graduated = e.graduated.addYears(-1);
    e.startedWork = std::min(e.graduated.addDays(m_random.between(20, 90)), m_today);

    const bool intern = e.category == u"实习生";
    if (intern) {
        // An intern joins between 10 and 300 days ago, but never sooner than 10 days after
        // graduating, and starts work on that day.
        e.joined = std::max(e.graduated.addDays(10), m_today.addDays(-m_random.between(10, 300)));
        e.startedWork = e.joined;
    } else if (index >= 6 && m_random.chance(0.04)) {
        e.joined = std::max(e.startedWork, m_today.addDays(-m_random.between(5, 170)));   // a recent hire
    } else if (m_random.chance(0.4)) {
        e.joined = e.startedWork;
    } else {
        // For the remaining 60% of cases, any day from starting work to 200 days ago; when that
        // range is reversed, dateBetween returns the start of work.
        e.joined = m_random.dateBetween(e.startedWork, m_today.addDays(-200));
    }
    if (e.joined > m_today)
        e.joined = m_today;

    const bool hiredLately = e.joined > m_today.addMonths(-6);
    const bool regular = e.category == u"正式员工" || e.category == u"合同制员工";
    e.status = u"在职"_qs;
    e.reference = m_today;
    // About 7 in 100 established staff outside the heads have left. Their reference becomes the
    // leaving day, at least 90 days after joining, and every later record is dated against it.
    if (index >= 6 && !hiredLately && m_random.chance(0.07)) {
        e.status = u"离职"_qs;
        e.reference = m_random.dateBetween(e.joined.addDays(90), m_today.addDays(-1));
    } else if (hiredLately && regular) {
        const QString probation = list(u"员工类别"_qs, u"试用员工"_qs);
        if (probation == u"试用员工")
            e.category = probation;
    }
    // Probation: running for the recent hires, over for the other regular staff, none for the rest.
    if (hiredLately && (regular || e.category == u"试用员工") && e.status == u"在职") {
        // A six-month probation running from the joining day, e.g. joined 2024-03-15 gives
        // 2024-03-15 to 2024-09-14.
        e.onProbation = true;
        e.probationStart = e.joined;
        e.probationEnd = e.joined.addMonths(6).addDays(-1);
    } else if (regular) {
        // Regular staff hired longer ago show a finished three-month probation with the flag left
        // off; other categories keep the empty dates.
        e.probationStart = e.joined;
        e.probationEnd = e.joined.addMonths(3).addDays(-1);
    }
}

void Generator::fillJob(Employee& e, int index)
{
    const DepartmentPlan& plan = *m_departments[e.department].plan;
    const bool school = plan.kind == Kind::School;
    static const QString specialPosts[6] = {u"董事长"_qs, u"总经理"_qs, u"副总经理"_qs,
                                            u"副总经理"_qs, u"校长"_qs, u"副校长"_qs};
    const QStringList posts = m_lists.value(u"职务"_qs);
    // The heads get their fixed posts only when the 职务 list holds them; otherwise they draw like
    // everyone else.
    if (index < 6 && posts.contains(specialPosts[index]))
        e.post = specialPosts[index];
    else
        e.post = school ? m_schoolPosts.pick(m_random) : m_companyPosts.pick(m_random);

    // Title: a step up every few years of work, in the department's series.
    const int years = yearsBetween(e.startedWork, e.reference);
    const bool lowSchooling = e.schooling <= Schooling::High;
    const QString none = u"无"_qs;   // the editor's text for "none"
    e.title = none;
    // No title for interns, in the first year of work, or, 85 times in 100, for schooling up to
    // high school.
    if (years >= 1 && e.category != u"实习生" && !(lowSchooling && m_random.chance(0.85))) {
        // Senior titles are few and need a degree.
        int target = years < 3 ? 0 : years < 10 ? 1 : years < 20 ? 2 : m_random.chance(0.4) ? 3 : 2;
        if (years >= 25 && m_random.chance(0.05))
            target = 4;
        const int ceiling = e.schooling <= Schooling::Vocational ? 1 : e.schooling == Schooling::College ? 2 : 4;
        target = std::min(target, ceiling);
        QStringList series;
        for (const QString& t : m_lists.value(u"职称"_qs)) {
            if (inTitleSeries(plan.kind, t))
                series.append(t);
        }
        if (series.isEmpty())
            series = m_lists.value(u"职称"_qs);
        // Keeps all titles at the smallest rank distance from the target, so ties are drawn at
        // random; a series with rank 3 as its top serves a target of 4 with rank 3.
        int best = 99;
        QStringList closest;
        for (const QString& t : series) {
            const int distance = std::abs(titleRank(t) - target);
            if (distance < best) {
                best = distance;
                closest.clear();
            }
            if (distance == best)
                closest.append(t);
        }
        if (!closest.isEmpty()) {
            e.title = m_random.pick(closest);
            e.titleRank = titleRank(e.title);
            // Minimum years of work for each rank. Rank 2 needs 8 years, so the title date falls
            // from 2920 days after starting work to the reference. A shorter career makes the
            // lower bound the span itself.
            static const int yearsNeeded[5] = {1, 3, 8, 15, 20};
            const qint64 span = e.startedWork.daysTo(e.reference);
            e.titled = e.startedWork.addDays(m_random.between(std::min<qint64>(yearsNeeded[e.titleRank] * 365, span), span));
        }
    }

    const QString company = u"民营企业"_qs, schoolUnit = u"民办学校"_qs;
    e.unitCategory = list(u"单位类别"_qs, school ? schoolUnit : company);
    e.postSituation = e.age >= 55 ? m_oldPostSituations.pick(m_random) : m_postSituations.pick(m_random);

    static const QString payByKind[7] = {u"管理人员"_qs, u"管理人员"_qs, u"技术人员"_qs, u"生产人员"_qs,
                                         u"销售人员"_qs, u"后勤人员"_qs, u"教师"_qs};
    const QStringList pay = m_lists.value(u"工资类别"_qs);
    // The kind's pay category is used when it is listed or the list is empty; otherwise a random
    // listed one.
    e.payCategory = pay.contains(payByKind[int(plan.kind)]) || pay.isEmpty() ? payByKind[int(plan.kind)]
                                                                               : m_random.pick(pay);

    // Schooling, and for the school's staff what and where they teach.
    QString schoolMajor;
    if (school) {
        // The department plan's section, or a random one when the plan leaves it empty.
        e.section = plan.section.isEmpty() ? m_random.pick(QStringList{u"小学"_qs, u"初中"_qs, u"高中"_qs}) : plan.section;
        const QStringList grades = m_lists.value(u"年级"_qs);
        QStringList ours;
        for (const QString& g : sectionGrades(e.section)) {
            if (grades.contains(g))
                ours.append(g);
        }
        e.grade = ours.isEmpty() ? (grades.isEmpty() ? QString() : m_random.pick(grades)) : m_random.pick(ours);
        // Looked up by the plan's section text before it is matched against the 学段 list below.
        e.subject = m_subjects.value(e.section).pick(m_random);
        schoolMajor = majorForSubject(e.subject);
        if (!m_lists.value(u"学段"_qs).contains(e.section))
            e.section = list(u"学段"_qs, e.section);
        const QStringList qualifications = m_lists.value(u"教师资格"_qs);
        const QString wanted = teacherQualification(e.section);
        e.qualification = qualifications.contains(wanted) || qualifications.isEmpty() ? wanted : m_random.pick(qualifications);
        // Qualification between 30 and 400 days after graduating, but not after the reference day.
        e.qualified = std::min(e.graduated.addDays(m_random.between(30, 400)), e.reference);
    } else {
        e.qualification = none;
    }

    switch (e.schooling) {
    case Schooling::Doctor:
    case Schooling::Master:
    case Schooling::Bachelor:
        e.school = m_random.pick(universities());
        break;
    case Schooling::College:
        e.school = m_random.pick(colleges());
        break;
    case Schooling::Vocational:
        e.school = m_random.pick(vocationalSchools());
        break;
    case Schooling::High:
        e.school = m_random.pick(highSchools());
        break;
    default:
        // Primary and junior schooling both draw from the junior schools.
        e.school = m_random.pick(juniorSchools());
        break;
    }
    // Teachers with college or higher schooling get the major that fits their subject;
    // majorForSubject may return an empty major, and then the kind's majors are drawn from.
    if (e.schooling >= Schooling::College)
        e.major = schoolMajor.isEmpty() ? m_random.pick(majors(plan.kind)) : schoolMajor;
    else if (e.schooling == Schooling::Vocational)
        e.major = m_random.pick(vocationalMajors());
    else
        e.major = none;
}

void Generator::fillContract(Employee& e)
{
    const DepartmentPlan& plan = *m_departments[e.department].plan;
    auto named = [&](const QString& wanted) { return list(u"合同类别"_qs, wanted); };
    // Default term of three years; the categories below shorten it.
    int termMonths = 36;
    if (e.category == u"实习生") {
        e.contract = named(u"实习协议"_qs);
        termMonths = 6;
    } else if (e.category == u"劳务派遣" || e.category == u"退休返聘") {
        e.contract = named(u"劳务合同"_qs);
        termMonths = 12;
    } else if (e.category == u"临时工") {
        e.contract = named(u"以完成一定工作任务为期限的劳动合同"_qs);
        termMonths = int(m_random.between(3, 12));
    } else if (plan.kind == Kind::School) {
        e.contract = named(u"聘用合同"_qs);
    } else if (e.category == u"正式员工" && yearsBetween(e.joined, e.reference) >= 10) {
        // After two fixed terms the contract runs until retirement.
        e.contract = named(u"无固定期限劳动合同"_qs);
        e.contractStart = e.joined.addYears(6);
        e.contractEnd = e.birth.addYears(60);
        return;
    } else {
        e.contract = named(u"固定期限劳动合同"_qs);
    }
    // The current term: renewed for the same length since joining.
    const int elapsed = int(e.joined.daysTo(e.reference) / 30.44);
    const int terms = std::max(0, elapsed / termMonths);
    e.contractStart = e.joined.addMonths(terms * termMonths);
    // Guards against the day-based month count overshooting; the term then starts at the joining
    // day.
    if (e.contractStart > e.reference)
        e.contractStart = e.joined;
    e.contractEnd = e.contractStart.addMonths(termMonths).addDays(-1);
    // Advances whole terms when the approximation falls short, so the term always covers the
    // reference day.
    while (e.contractEnd < e.reference) {
        e.contractStart = e.contractStart.addMonths(termMonths);
        e.contractEnd = e.contractStart.addMonths(termMonths).addDays(-1);
    }
}

void Generator::fillContacts(Employee& e)
{
    // Phones and address come from the city named by the department's plan, so everyone in a
    // department shares an area code.
    const City& city = cities()[m_departments[e.department].plan->city];
    // The office number starts with the city's exchange prefix and is padded with random digits to
    // the city's local length.
    e.officePhone = city.areaCode + u'-' + city.officeExchange
                    + m_random.digits(city.localDigits - int(city.officeExchange.size()));
    // A home number's first local digit is 2 to 8.
    e.homePhone = city.areaCode + u'-' + QString::number(m_random.between(2, 8)) + m_random.digits(city.localDigits - 1);
    e.mobile = mobilePhone();
    if (m_random.chance(0.3))
        e.email = QString::number(m_random.between(10000000, 2999999999LL)) + QStringLiteral("@qq.com");
    else
        e.email = pinyinOf(e.name) + (m_random.chance(0.5) ? QString::number(m_random.between(1, 999)) : QString())
                  + u'@' + m_random.pick(mailDomains());
    e.address = m_random.pick(city.districts) + m_random.pick(city.streets) + QString::number(m_random.between(1, 299))
                + u"号"_qs;
    if (m_random.chance(0.8)) {
        e.address += QString::number(m_random.between(1, 30)) + u"号楼"_qs + QString::number(m_random.between(1, 6))
                     + u"单元"_qs + QString::number(m_random.between(1, 18) * 100 + m_random.between(1, 4)) + u"室"_qs;
    }
    e.homepage = QStringLiteral("https://www.shuolan.cn/staff/") + e.number.toLower();

    e.bank = m_banks.pick(m_random);
    QString prefix = bankCardPrefix(e.bank);
    if (prefix.isEmpty())
        prefix = u"62"_qs + m_random.digits(4);
    // 18 digits before the check digit, so accounts have 19 digits. A bank without a known prefix
    // gets "62" and four random digits.
    e.bankAccount = luhnCompleted(prefix + m_random.digits(18 - int(prefix.size())));
    e.pension = u"1406"_qs + m_random.digits(8);
    e.medical = e.idCard;   // the medical insurance card carries the ID-card number
    e.unemployment = u"14060"_qs + m_random.digits(7);
    e.housingFund = u"2106"_qs + m_random.digits(8);
}

bool Generator::insertEmployees(const std::vector<Employee>& chunk, QString* error)
{
    QStringList names;
    for (const ColumnValue* value : filledColumns())
        names << QString::fromUtf16(value->column.data(), qsizetype(value->column.size()));
    // A chunk holds at most kRowsPerStatement employees, so it is written as one statement; the
    // photo is the last bound value.
    Batch batch(u"insert into 员工列表(" + names.join(u',') + u",照片)"_s);
    const PictureSet& pictures = pictureSet();
    for (const Employee& e : chunk) {
        const Department& department = m_departments[e.department];
        QVariantList row;
        row.reserve(qsizetype(filledColumns().size()) + 1);
        for (const ColumnValue* value : filledColumns())
            row << valueOf(value->source, e, department);
        QByteArray photo;
        // An employee without a photo binds an empty byte array.
        if (e.photo >= 0) {
            photo = (e.male ? pictures.malePhotos : pictures.femalePhotos)[size_t(e.photo)];
            ++m_photos;
        }
        row << photo;
        batch.add(row);
    }
    if (!flush(batch, error))
        return false;

    // The IDs the rows received, checked against their numbers, for 固定工资.员工ID.
    data::RecordSet rs = m_db.query(QStringLiteral("select ID,编号 from 员工列表 where ID>%1 order by ID").arg(m_lastEmployeeId));
    std::vector<qint64> ids;
    for (rs.first(); !rs.atEnd(); rs.next()) {
        if (ids.size() < chunk.size() && rs.field(2).toText() != chunk[ids.size()].number)
            break;
        ids.push_back(rs.field(1).toInt());
    }
    rs.close();
    // Any mismatch or missing row fails the run, because 固定工资 needs each employee's exact ID.
    if (ids.size() != chunk.size()) {
        *error = QStringLiteral("the new employees' IDs could not be read back");
        return false;
    }
    m_lastEmployeeId = ids.back();

    for (size_t k = 0; k < chunk.size(); ++k) {
        const Employee& e = chunk[k];
        double basePay = 0;
        // Every employee gets exactly one salary row; run's summary relies on that count.
        if (!insertSalary(ids[k], e, &basePay, error))
            return false;
        // The first employee has every kind, so that each page of his editor shows some.
        auto some = [&](double share) { return e.showcase || m_random.chance(share); };
        if (some(0.45) && !insertFamily(e, error))
            return false;
        if (some(0.35) && !insertTraining(e, error))
            return false;
        if (some(0.35) && !insertCertificates(e, error))
            return false;
        // A departure record is written for every departed employee, not by chance.
        if (e.status == u"离职" && !insertDeparture(e, error))
            return false;
        if (some(0.6) && !insertWorkHistory(e, error))
            return false;
        if (some(0.25) && !insertRewards(e, error))
            return false;
        // Whoever holds more than the first post of the ladder got there by job changes.
        PayHistory pay(basePay, e.reference);
        if (!insertJobChanges(e, pay, error))
            return false;
        if (some(0.15) && !insertTransfers(e, pay, error))
            return false;
        if (some(0.6) && !insertReviews(e, error))
            return false;
        if (some(0.4) && !insertSkills(e, error))
            return false;
        if (some(0.1) && !insertPictures(e, error))
            return false;
    }
    return true;
}

bool Generator::flushAll(QString* error)
{
    // Writes the partial batches left at the end; it must run before commit or their rows are
    // lost.
    for (Batch* batch : {&m_salaries, &m_family, &m_training, &m_certificates, &m_departures, &m_workHistory,
                         &m_rewards, &m_jobChanges, &m_transfers, &m_reviews, &m_skills, &m_pictures}) {
        if (!flush(*batch, error))
            return false;
    }
    return true;
}

// The template items of the seed (岗位工资 a02, 职务津贴 a06, 交通补贴 a07, 通讯补贴 a08, 伙食补贴 a09) by
// 工资类别, so a month generated from the demo data pays what such staff are paid. Templates that
// hold amounts already are left as they are.
bool Generator::fillTemplates(QString* error)
{
    static const QHash<QString, std::array<int, 5>> byClass = {
        {u"管理人员"_qs, {1500, 800, 300, 200, 400}}, {u"技术人员"_qs, {1200, 400, 250, 150, 400}},
        {u"销售人员"_qs, {800, 200, 400, 300, 400}},  {u"生产人员"_qs, {900, 100, 200, 50, 450}},
        {u"教师"_qs, {1100, 300, 200, 100, 400}},     {u"后勤人员"_qs, {600, 100, 200, 50, 400}}};
    static const std::array<int, 5> otherClass = {700, 100, 200, 100, 400};
    QList<QPair<qint64, QString>> templates;
    // Picks only templates whose five items are all zero or null.
    data::RecordSet rs = m_db.query(QStringLiteral(
        "select ID,名称 from 工资模板 where Nz(a02,0)=0 and Nz(a06,0)=0 and Nz(a07,0)=0 and Nz(a08,0)=0 and Nz(a09,0)=0"));
    for (; !rs.atEnd(); rs.next())
        templates.append({rs.field(1).toInt(), rs.field(2).toText()});
    // The IDs are collected and the record set closed before the updates run.
    rs.close();
    for (const auto& [id, name] : templates) {
        // Matched by the template's name against 工资类别 texts; any other name gets otherClass.
        const std::array<int, 5> amounts = byClass.value(name, otherClass);
        const QVariantList values = {amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], id};
        if (!m_db.execute(QStringLiteral("update 工资模板 set a02=?,a06=?,a07=?,a08=?,a09=? where ID=?"), values)) {
            *error = m_db.lastError() + QStringLiteral(" — in: filling the salary templates");
            return false;
        }
    }
    return true;
}

bool Generator::insertSalary(qint64 id, const Employee& e, double* basePay, QString* error)
{
    static const QHash<QString, double> pay = {
        {u"董事长"_qs, 20000}, {u"总经理"_qs, 18000}, {u"副总经理"_qs, 14000}, {u"总监"_qs, 11000},
        {u"部门经理"_qs, 8500}, {u"部门副经理"_qs, 7000}, {u"主管"_qs, 5800}, {u"组长"_qs, 4800},
        {u"职员"_qs, 3600}, {u"校长"_qs, 9000}, {u"副校长"_qs, 7500}, {u"教务主任"_qs, 6000},
        {u"教研组长"_qs, 5000}, {u"班主任"_qs, 4600}, {u"教师"_qs, 4200}};
    // Post pay times 0.90–1.10, rounded to tens: 职员 3600 times 1.05 gives 3780. A post missing
    // from the table starts at 4000.
    const double base = std::round(pay.value(e.post, 4000) * (0.9 + m_random.between(0, 20) / 100.0) / 10) * 10;
    *basePay = base;
    static const double byRank[5] = {150, 300, 600, 1000, 1500};
    // A title allowance by rank, scaled and rounded the same way; no title pays 0.
    const double scale = e.titleRank < 0 ? 0 : std::round(byRank[e.titleRank] * (0.9 + m_random.between(0, 20) / 100.0) / 10) * 10;
    const int years = yearsBetween(e.startedWork, e.reference);
    // Level 10 + 8 per rank + one per three years up to 7, step years mod 3 + 1. Rank 1 with 7
    // years gives "20级2档"; an untitled employee is counted as rank 0.
    const QString step = QStringLiteral("%1级%2档").arg(10 + std::max(0, e.titleRank) * 8 + std::min(years / 3, 7)).arg(years % 3 + 1);
    const double seniority = years * 30.0;
    // Base 3780, scale 300 and 7 years of seniority (210) give 4290. The deductions below are then
    // 343.2, 88.8, 21.45 and 429.
    const double insured = base + scale + seniority;
    // The values follow m_salaries' column order: 员工ID, 员工编号, a01, a03, a04, a05, a31 to a34.
    const QVariantList values = {
        id, e.number, base, scale, step,
        seniority, money(insured * 0.08), money(insured * 0.02 + 3),
        money(insured * 0.005), std::round(insured * 0.10)};
    return add(m_salaries, values, error);
}

bool Generator::insertFamily(const Employee& e, QString* error)
{
    struct Member {
        QString name, relation;
        QDate birth;
        QString health, employer, job, politics, phone;
    };
    std::vector<Member> members;
    // Draws a phone, health from age (older than 70 may be less than healthy), and employer and
    // job. Parents from 60 are retired or farming.
    auto adult = [&](QString name, QString relation, QDate birth, bool elderly) {
        Member m{std::move(name), std::move(relation), birth, {}, {}, {}, {}, mobilePhone()};
        const int age = yearsBetween(birth, m_today);
        m.health = age >= 70 ? m_random.pick(QStringList{u"良好"_qs, u"一般"_qs, u"较差"_qs}) : u"健康"_qs;
        if (elderly && age >= 60) {
            m.employer = m_random.chance(0.3) ? u"务农"_qs : u"退休"_qs;
            m.job = u"无"_qs;
        } else {
            m.employer = m_random.pick(spouseEmployers());
            m.job = m.employer == u"无" || m.employer == u"个体经营" ? u"无"_qs : m_random.pick(familyJobs());
        }
        m.politics = m_random.chance(0.2) ? u"中共党员"_qs : u"群众"_qs;
        return m;
    };
    // Parents are listed only for employees under 55. The father shares the employee's surname and
    // the mother draws her own.
    if (e.age < 55) {
        members.push_back(adult(personName(true, e.surname), u"父亲"_qs,
                                e.birth.addYears(-int(m_random.between(24, 32))).addDays(m_random.between(-150, 150)), true));
        members.push_back(adult(personName(false), u"母亲"_qs,
                                e.birth.addYears(-int(m_random.between(22, 30))).addDays(m_random.between(-150, 150)), true));
    }
    if (e.marriage == u"已婚") {
        const QString spouseSurname = m_surnames.pick(m_random);
        members.push_back(adult(personName(!e.male, spouseSurname), e.male ? u"妻子"_qs : u"丈夫"_qs,
                                e.birth.addYears(int(m_random.between(-4, 4))).addDays(m_random.between(-150, 150)),
                                false));
        // Married employees from 26 have one or two children. A child takes the father's surname:
        // the employee's for a man, the spouse's for a woman.
        const int children = e.age >= 26 ? int(m_random.between(1, 2)) : 0;
        for (int c = 0; c < children; ++c) {
            // Born when the parent was 24 to 36, but at least 30 days before today.
            const QDate birth = std::min(e.birth.addYears(int(m_random.between(24, 36))).addDays(m_random.between(0, 300)),
                                         m_today.addDays(-30));
            const bool son = m_random.chance(0.5);
            const int age = yearsBetween(birth, m_today);
            Member child{personName(son, e.male ? e.surname : spouseSurname), son ? u"儿子"_qs : u"女儿"_qs, birth,
                         u"健康"_qs, {}, u"学生"_qs, age >= 14 && age <= 28 ? u"共青团员"_qs : u"群众"_qs,
                         age >= 16 ? mobilePhone() : QString()};
            // School or employer by age: under 6 preschool, under 12 primary, under 18 secondary,
            // under 22 university, then a job.
            if (age < 6) {
                child.employer = u"学龄前"_qs;
                child.job = u"无"_qs;
            } else if (age < 12) {
                child.employer = u"朔州市实验小学"_qs;
            } else if (age < 18) {
                child.employer = u"朔州市第一中学"_qs;
            } else if (age < 22) {
                child.employer = m_random.pick(universities());
            } else {
                child.employer = m_random.pick(spouseEmployers());
                child.job = m_random.pick(familyJobs());
            }
            members.push_back(child);
        }
    }
    if (members.empty())
        return true;
    // One to three of them, in the usual order.
    const int wanted = int(m_random.between(1, std::min<qint64>(3, members.size())));
    const qsizetype first = qsizetype(m_random.between(0, qint64(members.size()) - wanted));
    for (qsizetype k = first; k < first + wanted; ++k) {
        const Member& m = members[k];
        const QVariantList values = {e.number, m.name, m.relation, m.birth,
                                     m.health, m.employer.left(20), m.job,
                                     m.politics, m.phone};
        if (!add(m_family, values, error))
            return false;
        ++m_subRecords;
    }
    return true;
}

bool Generator::insertTraining(const Employee& e, QString* error)
{
    const bool school = m_departments[e.department].plan->kind == Kind::School;
    auto insert = [&](const QString& kind, const QString& subject, QDate start, QDate end, const QString& provider,
                      const QString& cost, const QString& result) {
        const QVariantList values = {e.number, kind, subject, start,
                                     end, provider.left(50), cost, result};
        ++m_subRecords;
        return add(m_training, values, error);
    };
    // Further study towards a degree, started a year or more after school and finished by now.
    const QDate studyFrom = e.graduated.addYears(1);
    const QDate studyTo = e.reference.addMonths(-30);
    if (e.schooling >= Schooling::College && studyFrom < studyTo && m_random.chance(0.4)) {
        // Starts on 1 September and ends on 1 July two or three years later; a course ending after
        // the reference day is dropped.
        const QDate start = QDate(m_random.dateBetween(studyFrom, studyTo).year(), 9, 1);
        const QDate end = QDate(start.year() + int(m_random.between(2, 3)), 7, 1);
        if (end <= e.reference
            && !insert(u"进修"_qs, e.major == u"无" ? m_random.pick(majors(Kind::Management)) : e.major, start, end,
                       m_random.pick(universities()),
                       m_random.pick(QStringList{u"单位承担"_qs, u"个人承担"_qs, u"单位报销一半"_qs}),
                       m_random.chance(0.9) ? u"毕业"_qs : u"结业"_qs))
            return false;
    }
    static const QStringList schoolTopics = {u"教师继续教育"_qs, u"新课程标准培训"_qs, u"班主任工作培训"_qs};
    static const QStringList schoolProviders = {u"朔州市教育局"_qs, u"山西省教育厅"_qs, u"山西师范大学继续教育学院"_qs};
    const int courses = int(m_random.between(1, 2));
    for (int c = 0; c < courses; ++c) {
        // Each course starts between joining and 15 days before the reference day, and lasts 1 to
        // 14 days, never past the reference.
        const QDate start = std::min(m_random.dateBetween(e.joined, e.reference.addDays(-15)), e.reference);
        if (!insert(u"培训"_qs, school ? m_random.pick(schoolTopics) : m_random.pick(trainingTopics()), start,
                    std::min(start.addDays(m_random.between(1, 14)), e.reference),
                    school ? m_random.pick(schoolProviders) : m_random.pick(trainingProviders()),
                    m_random.chance(0.6) ? u"单位承担"_qs : QString::number(m_random.between(3, 30) * 100) + u"元"_qs,
                    m_random.pick(QStringList{u"合格"_qs, u"合格"_qs, u"优秀"_qs, u"结业"_qs})))
            return false;
    }
    return true;
}

bool Generator::insertCertificates(const Employee& e, QString* error)
{
    const QStringList names = m_lists.value(u"证件资料"_qs);
    QStringList candidates;
    // Offers a certificate only when its condition holds and the 证件资料 list holds its name.
    auto offer = [&](const QString& name, bool when) {
        if (when && names.contains(name))
            candidates.append(name);
    };
    const bool teacher = m_departments[e.department].plan->kind == Kind::School;
    offer(u"居民身份证"_qs, true);
    offer(u"毕业证书"_qs, e.schooling >= Schooling::Vocational);
    offer(u"学位证书"_qs, e.schooling >= Schooling::Bachelor);
    offer(u"职称证书"_qs, e.titleRank >= 0);
    offer(u"教师资格证"_qs, teacher);
    offer(u"普通话水平测试等级证书"_qs, teacher);
    offer(u"机动车驾驶证"_qs, e.age >= 20);
    offer(u"计算机等级证书"_qs, e.schooling >= Schooling::College);
    offer(u"英语等级证书"_qs, e.schooling >= Schooling::Bachelor);
    offer(u"健康证"_qs, m_departments[e.department].name == u"职工食堂");
    offer(u"护照"_qs, m_random.chance(0.1));
    if (candidates.isEmpty())
        return true;
    const int wanted = int(m_random.between(1, std::min<qint64>(2, candidates.size())));
    for (int k = 0; k < wanted; ++k) {
        // Removes each pick from the candidates, so the one or two certificates differ.
        const QString name = candidates.takeAt(qsizetype(m_random.between(0, candidates.size() - 1)));
        QString number, issuer, remark;
        QDate issued, validUntil = kEmptyDate;
        if (name == u"居民身份证") {
            number = e.idCard;
            issuer = e.nativePlace.left(46) + u"公安局"_qs;
            // Issued after the 16th birthday and within the last 19 years; valid for 10 years when
            // the holder was under 26 at issue, otherwise 20.
            issued = m_random.dateBetween(std::max(e.birth.addYears(16), m_today.addYears(-19)), m_today.addDays(-30));
            validUntil = issued.addYears(yearsBetween(e.birth, issued) < 26 ? 10 : 20);
        } else if (name == u"毕业证书" || name == u"学位证书") {
            const QString school = m_random.digits(5);
            const QString year = QString::number(e.graduated.year());
            // Both start with five random digits and the graduation year. A degree certificate
            // puts a 2 before the year and has three fewer random digits.
            number = name == u"毕业证书" ? QString(school + year + m_random.digits(9))
                                         : QString(school + u'2' + year + m_random.digits(6));
            issuer = e.school;
            issued = e.graduated;
            remark = e.education;
        } else if (name == u"职称证书") {
            number = u"晋职"_qs + QString::number(e.titled.year()) + m_random.digits(6);
            issuer = u"山西省人力资源和社会保障厅"_qs;
            issued = e.titled;
            remark = e.title;
        } else if (name == u"教师资格证") {
            number = QString::number(e.qualified.year()) + u"14"_qs + m_random.digits(11);
            issuer = u"朔州市教育局"_qs;
            issued = e.qualified;
            remark = e.qualification;
        } else if (name == u"普通话水平测试等级证书") {
            number = u"14"_qs + m_random.digits(13);
            issuer = u"山西省语言文字工作委员会"_qs;
            issued = m_random.dateBetween(e.graduated.addYears(-2), e.reference);
            remark = m_random.pick(QStringList{u"一级乙等"_qs, u"二级甲等"_qs, u"二级甲等"_qs, u"二级乙等"_qs});
        } else if (name == u"机动车驾驶证") {
            number = e.idCard;
            issuer = u"朔州市公安局交通警察支队"_qs;
            issued = m_random.dateBetween(e.birth.addYears(18), m_today.addDays(-30));
            validUntil = issued.addYears(6);
            // A first licence of 6 years, then 10-year renewals until it has not yet expired.
            while (validUntil < m_today)
                validUntil = validUntil.addYears(10);
            remark = u"准驾车型C1"_qs;
        } else if (name == u"计算机等级证书") {
            number = m_random.digits(15);
            issuer = u"教育部教育考试院"_qs;
            issued = m_random.dateBetween(e.graduated.addYears(-3), e.graduated);
            remark = u"全国计算机等级考试二级"_qs;
        } else if (name == u"英语等级证书") {
            number = m_random.digits(15);
            issuer = u"全国大学英语四、六级考试委员会"_qs;
            issued = m_random.dateBetween(e.graduated.addYears(-3), e.graduated);
            remark = m_random.chance(0.6) ? u"大学英语四级"_qs : u"大学英语六级"_qs;
        } else if (name == u"健康证") {
            number = u"SZ"_qs + QString::number(m_today.year()) + m_random.digits(6);
            issuer = u"朔州市疾病预防控制中心"_qs;
            issued = m_random.dateBetween(m_today.addYears(-1), m_today.addDays(-1));
            validUntil = issued.addYears(1);
        } else {
            number = u"E"_qs + m_random.digits(8);
            issuer = u"国家移民管理局"_qs;
            issued = m_random.dateBetween(m_today.addYears(-9), m_today.addDays(-30));
            validUntil = issued.addYears(10);
        }
        // The issuer is cut to 50 characters.
        const QVariantList values = {e.number, name, number, issuer.left(50),
                                     issued, validUntil, remark};
        if (!add(m_certificates, values, error))
            return false;
        ++m_subRecords;
    }
    return true;
}

bool Generator::insertDeparture(const Employee& e, QString* error)
{
    static const std::vector<Weighted> kinds = {{u"请辞"_qs, 60}, {u"外调"_qs, 10}, {u"自动离职"_qs, 10},
                                               {u"停薪留职"_qs, 5}, {u"病退"_qs, 3}, {u"其他"_qs, 5}};
    static const QHash<QString, QStringList> reasons = {
        {u"请辞"_qs, {u"个人发展原因"_qs, u"家庭原因，需照顾老人"_qs, u"另谋高就"_qs, u"继续深造"_qs, u"身体原因"_qs}},
        {u"外调"_qs, {u"调往集团其他单位"_qs}},
        {u"自动离职"_qs, {u"连续旷工，按自动离职处理"_qs}},
        {u"停薪留职"_qs, {u"本人申请停薪留职"_qs}},
        {u"病退"_qs, {u"因病提前退休"_qs}},
        {u"其他"_qs, {u"其他原因"_qs}},
        {u"退休"_qs, {u"达到法定退休年龄"_qs}}};
    QString kind;
    // At 57 or older on the leaving day the departure is a retirement; otherwise the kind is drawn
    // by weight.
    if (yearsBetween(e.birth, e.reference) >= 57) {
        kind = u"退休"_qs;
    } else {
        QStringList names;
        for (const Weighted& w : kinds)
            names.append(w.text);
        kind = Chooser(names, [](const QString& k) { return weightOf(kinds, k); }).pick(m_random);
    }
    // Leaving and pay-stop dates are both the reference day. The slip is the next number padded to
    // 8 digits, e.g. 00000042.
    const QVariantList values = {kind, e.reference, e.reference,
                                 m_random.pick(reasons.value(kind)),
                                 QStringLiteral("%1").arg(m_nextDepartureSlip++, 8, 10, QChar(u'0')),
                                 e.number};
    ++m_subRecords;
    return add(m_departures, values, error);
}

// Fewer than count dates come back when draws coincide, because duplicates are removed after
// sorting.
std::vector<QDate> Generator::datesBetween(int count, const QDate& from, const QDate& to)
{
    std::vector<QDate> dates;
    for (int k = 0; k < count; ++k)
        dates.push_back(m_random.dateBetween(from, to));
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

// Schooling, then the jobs before this one, oldest first and without overlaps.
bool Generator::insertWorkHistory(const Employee& e, QString* error)
{
    const Kind kind = m_departments[e.department].plan->kind;
    auto insert = [&](const QDate& start, const QDate& end, const QString& unit, const QString& trade,
                      const QString& post) {
        const QVariantList values = {e.number, start, end, unit.left(20),
                                     trade.left(20), post, personName(m_random.chance(0.5))};
        ++m_subRecords;
        return add(m_workHistory, values, error);
    };
    int studyYears = 3;
    // Years of study before graduation: 6 for primary, 4 for a bachelor, 2 or 3 for master or
    // doctor, 3 otherwise.
    switch (e.schooling) {
    case Schooling::Primary: studyYears = 6; break;
    case Schooling::Bachelor: studyYears = 4; break;
    case Schooling::Doctor:
    case Schooling::Master: studyYears = int(m_random.between(2, 3)); break;
    default: break;
    }
    // The schooling row runs from 1 September of the start year to graduation; a major of 无 is
    // written as empty.
    if (!insert(QDate(e.graduated.year() - studyYears, 9, 1), e.graduated, e.school,
                e.major == u"无" ? QString() : e.major, u"毕业"_s))
        return false;

    QDate from = e.startedWork;
    const QDate until = e.joined.addDays(-1);
    // Earlier jobs are written only when at least a year passed between starting work and joining.
    if (from.daysTo(until) < 365)
        return true;
    // Two jobs are possible only when that gap exceeds six years.
    const int jobs = from.daysTo(until) > 6 * 365 ? int(m_random.between(1, 2)) : 1;
    QString employer;
    for (int k = 0; k < jobs; ++k) {
        // The last job ends 0 to 30 days before joining; an earlier one ends at least a year after
        // it began and a year before joining.
        const QDate to = k + 1 == jobs ? until.addDays(-m_random.between(0, 30))
                                       : m_random.dateBetween(from.addDays(365), until.addDays(-365));
        if (to <= from)
            break;
        QString next = m_random.pick(previousEmployers());
        // Consecutive jobs never repeat an employer.
        while (next == employer)
            next = m_random.pick(previousEmployers());
        employer = next;
        const QString post = kind == Kind::School ? u"教师"_s : m_random.chance(0.8) ? u"职员"_s : u"组长"_s;
        if (!insert(from, to, employer, m_random.pick(previousTrades(kind)), post))
            return false;
        // The next job starts 1 to 30 days after the previous one ends.
        from = to.addDays(m_random.between(1, 30));
    }
    return true;
}

bool Generator::insertRewards(const Employee& e, QString* error)
{
    // Rewards and penalties start three months after joining.
    const QDate from = e.joined.addMonths(3);
    if (from >= e.reference)
        return true;
    // Walks the weights down: weights 5, 3, 2 with a draw of 7 return the second entry.
    auto weighted = [&](const std::vector<Sanction>& list) -> const Sanction& {
        int total = 0;
        for (const Sanction& s : list)
            total += s.weight;
        int at = int(m_random.between(1, total));
        for (const Sanction& s : list) {
            at -= s.weight;
            if (at <= 0)
                return s;
        }
        return list.back();
    };
    const std::vector<QDate> dates = datesBetween(int(m_random.between(1, 2)), from, e.reference);
    for (size_t k = 0; k < dates.size(); ++k) {
        // The first employee shows both kinds.
        const bool reward = e.showcase ? k == 0 : m_random.chance(0.75);
        const Sanction& s = weighted(reward ? rewards() : penalties());
        QDate lifted = kEmptyDate;   // the empty date: never lifted
        QString liftReason;
        if (s.liftable && (e.showcase || m_random.chance(0.7))) {
            // Lifted 6 to 12 months later, and only if that day is not past the reference;
            // otherwise the empty date is kept.
            const QDate when = dates[k].addMonths(int(m_random.between(6, 12)));
            if (when <= e.reference) {
                lifted = when;
                liftReason = m_random.chance(0.7) ? u"处分期满，表现良好"_s : u"受处分后表现突出，提前解除"_s;
            }
        }
        const QVariantList values = {e.number, reward ? u"奖励"_s : u"惩处"_s, s.measure,
                                     dates[k], m_random.pick(s.reasons), lifted,
                                     liftReason};
        ++m_subRecords;
        if (!add(m_rewards, values, error))
            return false;
    }
    return true;
}

// The steps that led to the employee's present post.
bool Generator::insertJobChanges(const Employee& e, PayHistory& pay, QString* error)
{
    static const QStringList company = {u"职员"_s, u"组长"_s, u"主管"_s, u"部门副经理"_s, u"部门经理"_s,
                                        u"总监"_s, u"副总经理"_s, u"总经理"_s, u"董事长"_s};
    static const QStringList school = {u"教师"_s, u"班主任"_s, u"教研组长"_s, u"教务主任"_s, u"副校长"_s, u"校长"_s};
    const bool teaching = m_departments[e.department].plan->kind == Kind::School;
    const QStringList posts = m_lists.value(u"职务"_s);
    QStringList ladder;
    // The ladder keeps the fixed order of posts, filtered to the posts the 职务 list holds.
    for (const QString& post : teaching ? school : company) {
        if (posts.contains(post))
            ladder.append(post);
    }
    const qsizetype at = ladder.indexOf(e.post);
    const QDate from = e.joined.addMonths(6);
    const QDate to = e.reference.addDays(-30);
    // Nothing is written when the post is at the bottom of the ladder or not on it (index 0 or
    // −1), or when there is no room between six months after joining and 30 days before the
    // reference.
    if (at <= 0 || from >= to)
        return true;
    const std::vector<QDate> dates = datesBetween(int(m_random.between(1, std::min<qint64>(3, at))), from, to);
    static const QStringList reasons = {u"工作需要，提拔任用"_s, u"竞聘上岗"_s, u"年度考核优秀，晋升"_s,
                                        u"组织考察任命"_s};
    // All promotions are registered before any row is written, so each row's wages include the
    // rises of later steps.
    for (const QDate& date : dates)
        pay.promote(date, 1.1 + m_random.between(0, 15) / 100.0);
    for (size_t k = 0; k < dates.size(); ++k) {
        // Steps climb to the present post: with the post at index 4 and two dates, the rows go
        // from ladder[2] to ladder[3] and from ladder[3] to ladder[4].
        const qsizetype before = at - qsizetype(dates.size() - k);
        const QVariantList values = {e.number, dates[k], m_random.pick(reasons),
                                     ladder[before], ladder[before + 1],
                                     pay.on(dates[k].addDays(-1)), pay.on(dates[k])};
        ++m_subRecords;
        if (!add(m_jobChanges, values, error))
            return false;
    }
    return true;
}

// Moves between departments of the same line of work that end in the employee's present one; the
// pay goes with the person.
bool Generator::insertTransfers(const Employee& e, const PayHistory& pay, QString* error)
{
    const Kind kind = m_departments[e.department].plan->kind;
    // Candidate departments share the employee's kind and exclude the present one.
    std::vector<int> alike;
    for (int d = 0; d < int(m_departments.size()); ++d) {
        if (d != e.department && m_departments[d].plan->kind == kind)
            alike.push_back(d);
    }
    const QDate from = e.joined.addMonths(3);
    const QDate to = e.reference.addDays(-30);
    if (alike.empty() || from >= to)
        return true;
    const std::vector<QDate> dates = datesBetween(int(m_random.between(1, 2)), from, to);
    // Departments from the last move back: each differs from the one it led to.
    std::vector<int> path(dates.size() + 1);
    // The path is filled from its end. The last move leads into the present department; each
    // earlier department is redrawn until it differs from the next one.
    path.back() = e.department;
    for (size_t k = dates.size(); k > 0; --k) {
        int d = m_random.pick(alike);
        while (d == path[k])
            d = m_random.pick(alike);
        path[k - 1] = d;
    }
    static const QStringList reasons = {u"工作需要"_s, u"本人申请"_s, u"部门调整"_s, u"轮岗交流"_s};
    for (size_t k = 0; k < dates.size(); ++k) {
        // A transfer keeps the pay, so old and new wage are both the pay on the day.
        const double wage = pay.on(dates[k]);
        const QVariantList values = {e.number, dates[k], m_random.pick(reasons),
                                     departmentText(path[k]), departmentText(path[k + 1]),
                                     wage, wage};
        ++m_subRecords;
        if (!add(m_transfers, values, error))
            return false;
    }
    return true;
}

// The yearly appraisals of the last few years, and the last quarter's for the sales and the shop floor.
bool Generator::insertReviews(const Employee& e, QString* error)
{
    auto insert = [&](const QString& type, const QString& grade, const QDate& date, const QString& remark) {
        const QVariantList values = {e.number, type, grade, date, remark};
        ++m_subRecords;
        return add(m_reviews, values, error);
    };
    // One appraisal per year from the joining year, at most the last four years before the
    // reference year plus that year itself.
    for (int year = std::max(e.joined.year(), e.reference.year() - 4); year < e.reference.year() + 1; ++year) {
        const QDate date(year, 12, int(m_random.between(20, 31)));
        // A 20–31 December date is skipped when it lies after the reference day or before joining.
        if (date > e.reference || date < e.joined)
            continue;
        QString grade, remark;
        // Joined after 1 July that year: 不定等次. Otherwise 1–15 in 100 优秀, 16–97 合格, the rest 不合格.
        if (e.joined > QDate(year, 7, 1)) {
            grade = u"不定等次"_s;
            remark = u"入职不满半年"_s;
        } else {
            const int r = int(m_random.between(1, 100));
            grade = r <= 15 ? u"优秀"_s : r <= 97 ? u"合格"_s : u"不合格"_s;
            remark = grade == u"优秀" ? u"评为年度优秀员工"_s : grade == u"不合格" ? u"未完成年度工作任务"_s : QString();
        }
        if (!insert(u"年度考核"_s, grade, date, remark))
            return false;
    }
    const Kind kind = m_departments[e.department].plan->kind;
    if (kind == Kind::Sales || kind == Kind::Production || e.showcase) {
        // The end of the last quarter that has ended.
        const QDate quarterEnd = QDate(e.reference.year(), (e.reference.month() - 1) / 3 * 3 + 1, 1).addDays(-1);
        if (quarterEnd >= e.joined.addMonths(3)) {
            const int r = int(m_random.between(1, 100));
            if (!insert(u"季度考核"_s, r <= 20 ? u"优秀"_s : r <= 95 ? u"合格"_s : u"不合格"_s, quarterEnd,
                        QStringLiteral("%1年第%2季度").arg(quarterEnd.year()).arg((quarterEnd.month() + 2) / 3)))
                return false;
        }
    }
    return true;
}

bool Generator::insertSkills(const Employee& e, QString* error)
{
    // The kind's skills followed by the common ones; each drawn skill is removed, so one
    // employee's one or two skills differ.
    std::vector<const Skill*> offered;
    for (const Skill& s : skills(m_departments[e.department].plan->kind))
        offered.push_back(&s);
    for (const Skill& s : commonSkills())
        offered.push_back(&s);
    const int years = yearsBetween(e.startedWork, e.reference);
    const int wanted = int(m_random.between(1, 2));
    for (int k = 0; k < wanted; ++k) {
        const size_t at = size_t(m_random.between(0, qint64(offered.size()) - 1));
        const Skill& skill = *offered[at];
        offered.erase(offered.begin() + qsizetype(at));
        // Higher grades come with the years.
        const int level = std::min<int>(int(skill.levels.size()) - 1, years / 8 + int(m_random.between(0, 1)));
        // Some skills were never certified: the empty date.
        const QDate obtained = m_random.chance(0.2) ? kEmptyDate
                                                    : m_random.dateBetween(std::min(e.graduated, e.reference), e.reference);
        const QVariantList values = {e.number, skill.name, skill.levels[level],
                                     obtained, skill.remark};
        ++m_subRecords;
        if (!add(m_skills, values, error))
            return false;
    }
    return true;
}

bool Generator::insertPictures(const Employee& e, QString* error)
{
    const PictureSet& set = pictureSet();
    struct Type {
        QString name;
        const std::vector<QByteArray>* images;
    };
    const Type types[] = {{u"员工证照"_s, &set.papers}, {u"宣传图片"_s, &set.publicity}, {u"其他图片"_s, &set.other}};
    std::vector<int> chosen;
    // The showcase employee gets one picture of each type; others draw one or two types at 60, 20
    // and 20 in 100.
    if (e.showcase) {
        chosen = {0, 1, 2};
    } else {
        for (int k = int(m_random.between(1, 2)); k > 0; --k) {
            const int r = int(m_random.between(1, 10));
            chosen.push_back(r <= 6 ? 0 : r <= 8 ? 1 : 2);
        }
    }
    QSet<QString> named;
    for (const int t : chosen) {
        const PictureText& text = m_random.pick(pictureTexts(types[t].name));
        // A picture name already used for this employee is skipped, so a second draw may add
        // nothing.
        if (named.contains(text.name))
            continue;
        named.insert(text.name);
        const QVariantList values = {e.number, text.name, types[t].name, m_random.dateBetween(e.joined, e.reference),
                                      text.description, m_random.pick(*types[t].images)};
        ++m_subRecords;
        if (!add(m_pictures, values, error))
            return false;
    }
    return true;
}

bool Generator::run(Summary* summary, QString* error)
{
    // Lists, regions and choosers are read before the transaction opens; a failure here leaves the
    // database untouched.
    if (!loadLists(error) || !loadRegions(error))
        return false;
    prepareChoosers();
    if (!m_db.beginTransaction()) {
        *error = m_db.lastError();
        return false;
    }
    // Every failure after the transaction opens rolls back all writes of the run, including
    // departments, numbering and templates.
    auto fail = [&]() {
        m_db.rollback();
        return false;
    };
    if (!prepareNumbering(error) || !insertDepartments(error) || !fillTemplates(error))
        return fail();

    // IDs above this value belong to this run's employees; insertEmployees relies on it to read
    // them back.
    data::RecordSet last = m_db.query(QStringLiteral("select max(ID) from 员工列表"));
    m_lastEmployeeId = last.first() ? last.field(1).toInt() : 0;
    last.close();

    int departed = 0;
    // Each chunk is made and written before the next one, so sub-record batches fill across chunks
    // and flush whenever they reach kRowsPerStatement rows.
    for (int start = 0; start < m_options.employees; start += kRowsPerStatement) {
        std::vector<Employee> chunk;
        for (int i = start; i < std::min(start + kRowsPerStatement, m_options.employees); ++i) {
            chunk.push_back(makeEmployee(i));
            departed += chunk.back().status == u"离职" ? 1 : 0;
        }
        if (!insertEmployees(chunk, error))
            return fail();
    }
    if (!flushAll(error))
        return fail();
    if (!m_db.commit()) {
        *error = m_db.lastError();
        return fail();
    }
    summary->departments = int(m_departments.size());
    summary->employees = m_options.employees;
    summary->departed = departed;
    // One salary row per employee, as insertEmployees writes.
    summary->salaryRows = m_options.employees;
    summary->subRecords = m_subRecords;
    summary->photos = m_photos;
    return true;
}

bool removeDatabase(const QString& path, QString* error)
{
    // Removes the database file and the side files the database engine may leave next to it,
    // stopping at the first one that cannot be removed.
    for (const QString& suffix : {QString(), u"-wal"_qs, u"-shm"_qs, u"-journal"_qs}) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file) && !QFile::remove(file)) {
            *error = QStringLiteral("cannot remove ") + file;
            return false;
        }
    }
    return true;
}

}  // namespace

bool generate(const Options& options, Summary* summary, QString* error)
{
    QElapsedTimer timer;
    timer.start();
    // Rejects the count before touching any file.
    if (options.employees < 1 || options.employees > kMaxEmployees) {
        *error = QStringLiteral("the number of employees must lie between 1 and %1").arg(kMaxEmployees);
        return false;
    }
    const data::ProgramDirectory home(options.home);
    const QString path = home.databasePath();
    summary->databasePath = path;
    // With force an existing database is deleted. Without it, the file must open and both tables
    // must be countable; it is then accepted only when it holds no employees and at most the root
    // department.
    if (QFileInfo::exists(path)) {
        if (options.force) {
            if (!removeDatabase(path, error))
                return false;
        } else {
            data::MainDb probe;
            if (!probe.open(path)) {
                *error = path + QStringLiteral(" is not a database of this program (--force replaces it)");
                return false;
            }
            auto count = [&](const QString& table) {
                data::RecordSet rs = probe.query(QStringLiteral("select count(*) from ") + table);
                // −1 marks a table that could not be counted.
                return rs.first() ? rs.field(1).toInt() : qint64(-1);
            };
            const qint64 employees = count(u"员工列表"_qs);
            const qint64 departments = count(u"部门"_qs);
            if (employees < 0 || departments < 0) {
                *error = path + QStringLiteral(" is not a database of this program (--force replaces it)");
                return false;
            }
            if (employees > 0 || departments > 1) {
                *error = path + QStringLiteral(" already holds %1 employees and %2 departments; --force replaces it")
                                    .arg(employees)
                                    .arg(std::max<qint64>(0, departments - 1));
                return false;
            }
        }
    }
    // Lays out the program directory before the database is opened or created in it.
    if (!home.layOut(error))
        return false;
    data::MainDb db;
    if (!db.open(path)) {
        *error = db.lastError();
        return false;
    }
    Generator generator(db, options);
    const bool ok = generator.run(summary, error);
    // The database is closed whether the run succeeded or not; the elapsed time covers checks,
    // generation and commit.
    db.close();
    summary->milliseconds = timer.elapsed();
    return ok;
}

}  // namespace demodata
