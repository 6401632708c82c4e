#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

struct sqlite3;

namespace jet {

// Registers the Jet function library on the connection as jet_<name>, plus the helpers the translator
// uses for Jet's operators and date columns: jet_add ('+'), jet_amp ('&'), jet_div ('/'), jet_intdiv ('\'),
// jet_mod (Mod), jet_pow ('^') and jet_to_date (every write into a date column). jet_add, jet_amp and
// jet_div take two operands or more and fold them from the left. Returns false on failure.
bool registerFunctions(sqlite3* db);

// Lower-case Jet names that the translator rewrites to "jet_" + name, e.g. "datediff" → jet_datediff(...).
// The '$' forms Jet also accepts ("left$", "mid$", …) are included and registered under those names.
const QSet<QString>& jetFunctionNames();

struct FunctionArity {
    int min;
    int max;
};

// How many arguments a Jet function takes, by its name in any case; nullopt when Jet SQL has no such
// function here. IIf, Switch and IsNull, which the translator writes out itself, are included.
std::optional<FunctionArity> functionArity(QStringView name);

} // namespace jet
