/*
 * Parses the command line of a tool that fills a program directory with generated data, checks
 * each value and passes them in a demodata::Options to demodata::generate. The directory does not
 * come from the parser: data::ProgramDirectory::resolve gets the whole argument list, and --home
 * is only declared so that it is accepted and shown in the help. A bad --employees, --seed or
 * --date value ends with exit code 2 before generate runs. A failing generate ends with 1 and its
 * error text, and success prints the Summary's counts, database path and time.
 */
#include "DemoData.h"

#include "data/ProgramDirectory.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The application object has to exist before the parser can process it and before
    // QCoreApplication::arguments is read.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-data"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Fills a program directory with a made-up organisation: departments, employees, fixed "
                       "salaries, records of every kind for some of them and photos."));
    parser.addHelpOption();
    const QCommandLineOption homeOption(u"home"_qs,
                                        u"The program directory (else $SHUOLAN_HOME, else ~/.local/share/shuolan-hr)."_qs,
                                        u"DIR"_qs);
    const QCommandLineOption employeesOption(u"employees"_qs, u"How many employees, 1 to 100000 (500)."_qs, u"N"_qs,
                                             u"500"_qs);
    const QCommandLineOption seedOption(u"seed"_qs, u"Random seed; the same seed and date give the same data."_qs,
                                        u"S"_qs, u"20061211"_qs);
    const QCommandLineOption dateOption(u"date"_qs, u"The day the data is made as of, YYYY-MM-DD (today)."_qs,
                                        u"DATE"_qs);
    const QCommandLineOption forceOption(u"force"_qs,
                                         u"Replace a database that already holds employees or departments."_qs);
    parser.addOptions({homeOption, employeesOption, seedOption, dateOption, forceOption});
    // process prints the help and exits for --help, and reports an unknown option and exits, so
    // the code below only sees options that are known.
    parser.process(application);

    demodata::Options options;
    options.home = data::ProgramDirectory::resolve(QCoreApplication::arguments());
    bool ok = false;
    // toInt clears ok for text such as "abc", and the range check rejects "0" or anything above
    // kMaxEmployees, so both end with exit code 2.
    options.employees = parser.value(employeesOption).toInt(&ok);
    if (!ok || options.employees < 1 || options.employees > demodata::kMaxEmployees) {
        err << "demo-data: --employees takes a number from 1 to " << demodata::kMaxEmployees << "\n";
        return 2;
    }
    // The seed is read as an unsigned 64-bit number. Text that is not a whole number leaves ok
    // false.
    options.seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok) {
        err << "demo-data: --seed takes a whole number\n";
        return 2;
    }
    // An unset --date means today. A set but malformed value such as "2026-13-01" gives an invalid
    // QDate, which the check below rejects.
    options.today = parser.isSet(dateOption) ? QDate::fromString(parser.value(dateOption), Qt::ISODate)
                                             : QDate::currentDate();
    if (!options.today.isValid()) {
        err << "demo-data: --date takes a date as YYYY-MM-DD\n";
        return 2;
    }
    options.force = parser.isSet(forceOption);

    demodata::Summary summary;
    QString error;
    if (!demodata::generate(options, &summary, &error)) {
        err << "demo-data: " << error << "\n";
        return 1;
    }
    // Milliseconds are shown as seconds with one decimal: 12345 ms prints as "12.3 s".
    out << "demo-data: " << summary.employees << " employees (" << summary.departed << " 离职) in "
        << summary.departments << " departments, " << summary.salaryRows << " 固定工资 rows, " << summary.subRecords
        << " sub-records, " << summary.photos << " photos → " << summary.databasePath << " in " << QString::number(summary.milliseconds / 1000.0, 'f', 1)
        << " s\n";
    return 0;
}
