/*
 * Helpers shared by the report tests. pdfPages runs pdftotext in layout mode and turns its output
 * into pages of simplified, non-blank lines; pdfLines joins those pages in order. FakeSource
 * answers only the statements registered with it, either with a fixed table or filtered by a
 * parameter, and records every call.
 */
#include "ReportSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace reporttest {

std::vector<QStringList> pdfPages(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends every page with a form feed.
    if (text.endsWith(QLatin1Char('\f')))
        text.chop(1);
    std::vector<QStringList> pages;
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            // simplified() turns the column gaps into single spaces, so tests can compare whole
            // rows as plain text.
            const QString simple = line.simplified();
            if (!simple.isEmpty())
                lines << simple;
        }
        pages.push_back(lines);
    }
    return pages;
}

QStringList pdfLines(const QString& pdf)
{
    QStringList all;
    for (const QStringList& page : pdfPages(pdf))
        all << page;
    return all;
}

QStringList words(const QString& line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::optional<report::Table> FakeSource::run(const QString& sql, const QVariantMap& parameters)
{
    // The call is recorded before the lookup, so calls() also counts statements that fail.
    m_calls.push_back({sql, parameters});
    const auto it = m_tables.find(sql);
    if (it == m_tables.end())
        return std::nullopt;
    const Answer& answer = it->second;
    if (answer.column.isEmpty())
        return answer.table;
    report::Table out{answer.table.columns, {}};
    const int column = answer.table.column(answer.column);
    // A keyed answer keeps only matching rows: with parameter id = 1, only rows whose 父ID is 1 are
    // returned.
    for (const QVariantList& row : answer.table.rows)
        if (row.value(column) == parameters.value(answer.parameter))
            out.rows.push_back(row);
    return out;
}

}  // namespace reporttest
