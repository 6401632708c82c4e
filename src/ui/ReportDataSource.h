#pragma once

#include "platform/report/DataSource.h"

namespace ui {

// Feeds reports from the program's database session: the statements are Jet SQL, dates come as
// QDate (QDateTime when they have a time), yes/no as bool, pictures as bytes.
class ReportDataSource : public report::DataSource {
public:
    std::optional<report::Table> run(const QString& sql, const QVariantMap& parameters) override;
    QString lastError() const override { return m_lastError; }

    // Makes one instance the default source of every report (at start-up, and in tests).
    static void install();

private:
    QString m_lastError;
};

}  // namespace ui
