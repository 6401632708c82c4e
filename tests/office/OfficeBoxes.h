#pragma once

// The message boxes the office windows show, as the scripted messages record them.

#include "ui/Messages.h"

#include <QString>

namespace officetest {

inline ui::Messages::Box info(const QString& text, const QString& title)
{
    return {text, title, ui::Messages::Icon::Information, ui::Messages::Buttons::Ok};
}

inline ui::Messages::Box failure(const QString& text)
{
    return {text, QStringLiteral("失败"), ui::Messages::Icon::Error, ui::Messages::Buttons::Ok};
}

// 确认真的删除[…]…吗？ with OK and Cancel.
inline ui::Messages::Box deleteQuestion(const QString& text)
{
    return {text, QStringLiteral("删除提示"), ui::Messages::Icon::None, ui::Messages::Buttons::OkCancel};
}

}  // namespace officetest
