/*
 * Finds a table column by name case-insensitively, where the first match wins, and keeps the
 * default data source in a single file-scope pointer that starts out null.
 */
#include "platform/report/DataSource.h"

namespace report {

namespace {
DataSource* g_defaultSource = nullptr;
}

int Table::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void setDefaultDataSource(DataSource* source)
{
    g_defaultSource = source;
}

DataSource* defaultDataSource()
{
    return g_defaultSource;
}

}  // namespace report
