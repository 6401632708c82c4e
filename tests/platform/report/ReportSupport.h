#pragma once

#include "platform/report/DataSource.h"

#include <QString>
#include <QStringList>
#include <map>
#include <ostream>
#include <vector>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace reporttest {

// The pages of a PDF as `pdftotext -layout` reads them, each as its non-blank lines with runs of
// blanks made one.
std::vector<QStringList> pdfPages(const QString& pdf);
// All pages' lines in order.
QStringList pdfLines(const QString& pdf);
// A line's words.
QStringList words(const QString& line);

// Answers the statements it was given, records every call, and fails any other statement.
class FakeSource : public report::DataSource {
public:
    struct Call {
        QString sql;
        QVariantMap parameters;
    };
    void add(const QString& sql, report::Table table) { m_tables[sql] = {std::move(table), {}, {}}; }
    // Answers with the rows whose `column` equals the value of the statement's `parameter`.
    void addKeyed(const QString& sql, report::Table table, const QString& column, const QString& parameter)
    {
        m_tables[sql] = {std::move(table), column, parameter};
    }
    std::optional<report::Table> run(const QString& sql, const QVariantMap& parameters) override;
    QString lastError() const override { return QStringLiteral("no such statement"); }
    const std::vector<Call>& calls() const { return m_calls; }

private:
    struct Answer {
        report::Table table;
        QString column;
        QString parameter;
    };
    std::map<QString, Answer> m_tables;
    std::vector<Call> m_calls;
};

}  // namespace reporttest
