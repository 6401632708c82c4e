#pragma once

#include "platform/report/Definition.h"

#include <QStringList>
#include <QVariant>

// Value texts and query parameters, shared by printing and the workbook export.
namespace report::values {

bool isNumber(const QVariant& value);
// Decimals a number format asks for; -1 for none (numbers are written as they are).
int decimals(const QString& format);
QString formatNumber(double value, const QString& format);
// The program's empty date: stored as 1900-01-01 and read as 100-01-01 when Null, or one of
// those written as text in a date field. It prints and exports as nothing.
bool isEmptyDate(const QVariant& value, const Field* field);
// The text a value prints as, by its field's type and format (field may be null); empty for the
// empty date.
QString text(const QVariant& value, const Field* field);
// The :name parameters a statement names, in order, each once; literals and [names] are skipped.
QStringList parameterNames(const QString& sql);

}  // namespace report::values
