#pragma once

#include <QString>
#include <optional>

namespace organization {

// The single row of 编号设置 from which the employee editor makes new employee numbers.
struct NumberingSettings {
    QString prefix;   // 前缀
    QString start;    // 起始号, as typed: the editor checks it when it makes a number
};

// The stored settings, empty texts when the row is missing; nullopt when the table cannot be read.
std::optional<NumberingSettings> readNumberingSettings();
// Stores both texts as they are; false when the update failed or found no row to write.
bool saveNumberingSettings(const NumberingSettings& settings);

}  // namespace organization
