/*
 * Reads and writes the one-row 编号设置 table in the main database: reading yields its two columns as
 * text, and writing updates both columns in place.
 */
#include "organization/Numbering.h"

#include "data/MainDb.h"

using namespace Qt::StringLiterals;

namespace organization {

std::optional<NumberingSettings> readNumberingSettings()
{
    data::RecordSet rs = data::mainDb().query(u"select 前缀,起始号 FROM 编号设置"_s);
    if (!rs.isValid())
        return std::nullopt;
    NumberingSettings settings;
    rs.first();
    if (!rs.atEnd()) {
        // The fields are read at 1 and 2, following the order of the two columns in the select.
        settings.prefix = rs.field(1).toText();
        settings.start = rs.field(2).toText();
    }
    rs.close();
    return settings;
}

bool saveNumberingSettings(const NumberingSettings& settings)
{
    // The table holds one row, so the update has no condition.
    data::MainDb& db = data::mainDb();
    return db.execute(u"update 编号设置 set 前缀=?,起始号=?"_s, QVariantList{settings.prefix, settings.start})
        && db.changes() > 0;
}

}  // namespace organization
