#pragma once

#include <QString>

namespace data {

// An expression to order texts by in the Chinese (pinyin) order of a grid's heading sort:
// "order by " + chineseOrder(u"姓名") lists 阿, 李, 王, 张, 赵. The function behind it is registered on
// every connection MainDb opens.
QString chineseOrder(const QString& expression);

}  // namespace data
