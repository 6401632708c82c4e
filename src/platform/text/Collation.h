#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace text {

// The order people expect of Chinese lists: Han characters by their pinyin reading (阿, 李, 王, 张,
// 赵), not by code point. It is ICU's collation for "zh", whose default is pinyin. Each thread gets its
// own collator, so the functions are safe to call from several threads.

// Negative, zero or positive as a sorts before, with or after b.
int compareChinese(QStringView a, QStringView b);

// Bytes whose plain byte order (memcmp, SQLite's order of blobs) is the order of compareChinese.
QByteArray chineseSortKey(QStringView text);

}  // namespace text
