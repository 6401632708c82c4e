#pragma once

#include "data/IniFile.h"

#include <QtGui/QColor>   // by module path: shuolan_data is built without the QtGui include folder
#include <QString>

namespace data {

// A colour as Windows numbers it: red in the low byte, green in the middle, blue in the high byte.
inline QColor windowsColour(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The workstation's settings in 系统设置.ini beside the database: every section and key with its
// default. Values are texts in the file; the accessors below read them with their defaults.
class WorkstationSettings {
public:
    explicit WorkstationSettings(const QString& path);

    // The settings file of the program directory the program runs on (set at start-up).
    static WorkstationSettings& current();
    static void setCurrentPath(const QString& path);

    void reload();
    bool save() const;
    // What the user is told when save() fails: "保存系统设置文件失败，请查找原因。" (error icon, 失败).
    static QString saveFailedText();
    IniFile& file() { return m_file; }

    // Any key, with the default of the table of keys when the file lacks it.
    QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    static QString defaultValue(const QString& section, const QString& key);

    // A Windows colour number (red in the low byte); text that is not a number gives black.
    static QColor colourFromNumber(const QString& text);
    static QString numberFromColour(const QColor& colour);

    // 列表视图
    int gridLineStyle() const;            // 表格线显示方式: 0 none, 1 horizontal, 2 vertical, 3 both
    int rowHeight() const;                // 行高
    QColor headerBackground() const;      // 表头背景颜色
    QColor headerText() const;            // 表头文本色
    QColor cellBackground() const;        // 内容背景色
    QColor cellText() const;              // 内容文本色
    QColor selectionBackground() const;   // 选中背景色
    QColor selectionText() const;         // 选中文本色
    QColor gridLineColour() const;        // 表格线颜色
    // 数据选项
    QString statusShown() const;          // 显示类别: 在职, 离职 or 全部

private:
    IniFile m_file;
};

}  // namespace data
