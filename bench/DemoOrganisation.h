#pragma once

#include "DemoData.h"

#include <QDate>
#include <QString>

#include <cstdio>
#include <optional>

// The demo organisation a benchmark measures on, made in `home` once per run, as of a fixed day so
// runs compare; nothing (after saying why on stderr) when it cannot be made.
inline std::optional<demodata::Summary> makeDemoOrganisation(const QString& home, int employees,
                                                             const QDate& today = QDate(2026, 6, 30))
{
    demodata::Options options;
    options.home = home;
    options.employees = employees;
    options.today = today;
    demodata::Summary summary;
    QString error;
    if (!demodata::generate(options, &summary, &error)) {
        std::fprintf(stderr, "cannot make the demo organisation: %s\n", qPrintable(error));
        return std::nullopt;
    }
    return summary;
}
