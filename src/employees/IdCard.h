#pragma once

#include <QString>
#include <optional>

namespace employees {

// What the identity-card number gives the employee editor. Unset fields are left as they are.
struct IdCardResult {
    QString birthDate;                    // SQL date text, or the current text when a check failed
    std::optional<QString> sex;           // 男 or 女
    std::optional<QString> nativePlace;   // 籍贯, from the region table
    std::optional<QString> remark;        // 备注, replaced by the region's postal and area codes
    std::optional<QString> warning;       // shown by the caller with the warning icon, no title
};

// Checks a 15- or 18-character identity-card number and derives the birth date from it; the sex
// and the region are derived whatever the check's outcome. Reads the region table 身份证号.
IdCardResult checkIdCard(const QString& idText, const QString& currentBirthText);

}  // namespace employees
