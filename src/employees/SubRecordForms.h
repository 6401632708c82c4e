#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace employees {

// How the record window lets the user enter one kind of sub-record: which of its eight
// label/input places each column takes, what kind of input it is, what must be filled, and what
// the window says.
enum class InputType {
    Text,
    Date,
    Decimal,        // a number typed as text
    List,           // a drop-down that also takes typed text
    ReleaseDate,    // a date whose label is a check box that enables it and the next input
};

struct FormInput {
    int place;             // 1 … 8: odd places down the left column, even ones down the right
    QString label;
    QString column;
    InputType type = InputType::Text;
    QString listName;      // C1 or C2 for drop-downs
    QStringList items;     // fixed entries of a drop-down
    QString category;      // a 基本设置 category, or 部门 for the department list
    bool preselectFirst = false;
};

struct RequiredCheck {
    QStringList columns;   // each must be filled
    QString message;
};

struct SubRecordForm {
    int kind;
    QList<FormInput> inputs;
    QList<RequiredCheck> required;
    bool picture = false;   // kind 8 carries a picture beside its inputs
    QString addOk, addFailed, changeOk, changeFailed;
    QString deleteQuestion, deleteOk, deleteFailed;

    const FormInput* input(const QString& column) const;
};

// The form of a kind; null for a number that is not a kind.
const SubRecordForm* subRecordForm(int kind);

// The department list's entries are code + ">>" + name.
inline constexpr char16_t kDepartmentList[] = u"部门";

}  // namespace employees
