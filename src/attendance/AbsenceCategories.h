#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace attendance {

// The absence categories 缺勤类别. Each category owns two columns of the monthly absence summary
// 考勤汇总, named by its code: the summed amount (KQ_001) and the number of registrations
// (KQ_001cs). They are added and dropped in the same transaction as the category's row, so one
// never exists without the other. A code read from the data names a column only after it was
// checked against the KQ_nnn form and the summary's columns.

enum class AbsenceUnit { Day, Hour, Minute };
// "天", "小时", "分钟".
QString unitText(AbsenceUnit unit);
// The unit a stored or chosen text names; nullopt for any other text.
std::optional<AbsenceUnit> unitFromText(const QString& text);

// "KQ_" followed by exactly three ASCII digits.
bool isCategoryCode(const QString& code);
// The count column of a category: the code followed by "cs".
QString countColumn(const QString& code);

struct AbsenceCategory {
    qint64 id = 0;
    QString code;        // 编号, never changed after the category was added
    QString name;        // 名称
    QString unitName;    // 计时单位 as stored
    bool deductsPay = false;   // 是否扣薪
};

// All categories in ID order; nullopt when they cannot be read.
std::optional<QList<AbsenceCategory>> readCategories();
// One category by its ID or by its name; nullopt when it cannot be read or there is none.
std::optional<AbsenceCategory> categoryById(qint64 id);
std::optional<AbsenceCategory> categoryByName(const QString& name);
// The codes of the categories that may name summary columns: of the KQ_nnn form with both
// columns present in 考勤汇总, in code order; nullopt when they cannot be read.
std::optional<QStringList> summaryCodes();

struct NextCode {
    enum class Step {
        Made,
        ReadFailed,   // the codes could not be read
        Exhausted,    // KQ_999 is taken; no code is left
    };
    Step step = Step::ReadFailed;
    QString code;   // the code for the next category when made
};
// The highest code plus one, KQ_001 for the first; codes of another form are passed over.
NextCode nextCategoryCode();

struct NewCategory {
    QString code;   // as proposed by nextCategoryCode
    QString name;
    AbsenceUnit unit = AbsenceUnit::Day;
    bool deductsPay = false;
};

struct CategoryAddition {
    enum class Step {
        Added,
        NameTaken,             // another category has the name; nothing ran
        NameEmpty,             // nothing ran
        BadCode,               // not of the KQ_nnn form, or a category has it; nothing ran
        ReadFailed,            // the name or the code could not be checked; nothing ran
        InsertFailed,          // the category's row (or the transaction's start); nothing changed
        AmountColumnFailed,    // the code's column of 考勤汇总 (there already, say); nothing changed
        CountColumnFailed,     // the code's cs column (or the commit); nothing changed
        LogFailed,             // the program log's entry; nothing changed
    };
    Step step = Step::ReadFailed;
    qint64 id = 0;   // the new category's ID when added
};
CategoryAddition addCategory(const NewCategory& category);

struct CategoryChange {
    enum class Step {
        Changed,
        NameTaken,      // another category has the name; nothing ran
        NameEmpty,      // nothing ran
        ReadFailed,     // the category or its use could not be read, or it is gone; nothing ran
        UnitInUse,      // the unit differs and registrations use the category; nothing ran
        UpdateFailed,   // the row was not written (or the commit); nothing changed
        LogFailed,      // the program log's entry; nothing changed
    };
    Step step = Step::ReadFailed;
};
// The name, the unit and the pay flag of a category; its code stays. The unit of a category that
// registrations use stays too, since their amounts are counted in it.
CategoryChange changeCategory(qint64 id, const QString& name, AbsenceUnit unit, bool deductsPay);

// Whether registrations use the category with this code; nullopt when it cannot be told. Asked
// before a deletion is confirmed; deleteCategory asks again inside its own steps.
std::optional<bool> categoryInUse(const QString& code);

struct CategoryDeletion {
    enum class Step {
        Deleted,
        ReadFailed,            // the category or its use could not be read, or it is gone
        InUse,                 // registrations use it; nothing ran
        DeleteFailed,          // the row (or the transaction's start); nothing changed
        AmountColumnFailed,    // the code's column could not be dropped (or the code cannot name one)
        CountColumnFailed,     // the code's cs column (or the commit); nothing changed
        LogFailed,             // the program log's entry; nothing changed
    };
    Step step = Step::ReadFailed;
    QString code;   // the category's code once read
};
// Removes the category and both of its summary columns, with the summary history they hold.
CategoryDeletion deleteCategory(qint64 id);

}  // namespace attendance
