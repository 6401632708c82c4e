/*
 * Wraps an expression in zh_sort_key: "姓名" gives "zh_sort_key(姓名)".
 */
#include "data/ChineseOrder.h"

namespace data {

QString chineseOrder(const QString& expression)
{
    return u"zh_sort_key(" + expression + u')';
}

}  // namespace data
