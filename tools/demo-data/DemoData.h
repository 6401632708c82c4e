#pragma once

#include <QDate>
#include <QString>

namespace demodata {

struct Options {
    QString home;              // the program directory
    int employees = 500;
    quint64 seed = 20061211;   // the same seed and date give the same data
    QDate today;               // every generated date lies on or before it (contracts may run past it)
    bool force = false;        // replace a database that holds employees or departments
};

inline constexpr int kMaxEmployees = 100000;

struct Summary {
    QString databasePath;
    int departments = 0;       // without the root
    int employees = 0;
    int departed = 0;          // 状态 离职
    int salaryRows = 0;
    int subRecords = 0;        // rows of the employees' record tables, 员工离职 among them
    int photos = 0;            // employees with a 照片
    qint64 milliseconds = 0;
};

// Lays the directory out and fills its database with a department tree and the employees with
// their fixed salaries, records of every kind for some of them and photos for about a third. Refuses (false, reason in *error) a database that
// already holds employees or departments below the root unless options.force, which starts from a
// new database file.
bool generate(const Options& options, Summary* summary, QString* error);

}  // namespace demodata
