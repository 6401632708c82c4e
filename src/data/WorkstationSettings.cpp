/*
 * Reads and writes the workstation's settings file through one IniFile. Every lookup is answered
 * from the file or, when the file lacks the key, from the built-in table of defaults. The mail
 * password is kept out at every step: reload drops it from what was read, value and setValue
 * ignore it, and save writes a copy without it. One shared instance serves the whole program; it
 * is created on first use or replaced by setCurrentPath. The typed accessors turn the stored texts
 * into numbers, colours and a status word, and each falls back to its default when the text is
 * unusable.
 */
#include "data/WorkstationSettings.h"

#include <memory>

namespace data {

namespace {

// One default entry. The views point at string literals, which live for the whole run, so the
// table never dangles.
struct Default {
    QStringView section;
    QStringView key;
    QStringView value;
};

// defaultValue searches these rows in order, and the first row whose section and key match wins.
const Default kDefaults[] = {
    {u"列表视图", u"表格线显示方式", u"3"},
    {u"列表视图", u"行高", u"20"},
    {u"列表视图", u"表头背景颜色", u"12632256"},
    {u"列表视图", u"表头文本色", u"16746496"},
    {u"列表视图", u"内容背景色", u"16777215"},
    {u"列表视图", u"内容文本色", u"6316128"},
    {u"列表视图", u"选中背景色", u"15527148"},
    {u"列表视图", u"选中文本色", u"255"},
    {u"列表视图", u"表格线颜色", u"8429696"},
    {u"列表视图", u"显示默认值", u"y"},
    {u"数据选项", u"显示类别", u"在职"},
    {u"日志信息", u"保存天数", u"100000"},
    {u"工资单打印信息", u"标题字体", u"黑体,22"},
    {u"工资单打印信息", u"内容字体大小", u"40"},
    {u"工资单打印信息", u"行高", u"100"},
    {u"工资单打印信息", u"列宽", u"160"},
    {u"工资单打印信息", u"纸型", u"1"},
    {u"工资单打印信息", u"打印方向", u"1"},
    {u"工资单打印信息", u"显示列", u"nnnnnnnn"},
    {u"电子邮件", u"SMTP地址", u""},
    {u"电子邮件", u"SMTP端口", u"25"},
    {u"电子邮件", u"用户名", u""},
    {u"电子邮件", u"发件人地址", u""},
};

const QString kMail = QStringLiteral("电子邮件");
const QString kMailPassword = QStringLiteral("密码");

// The mail password lives in the desktop keyring; this file is plain text anyone can read.
bool isMailPassword(const QString& section, const QString& key)
{
    // Blanks at both ends and letter case are ignored, so a hand-written variant of the section or
    // key is still caught.
    return section.trimmed().compare(kMail, Qt::CaseInsensitive) == 0
        && key.trimmed().compare(kMailPassword, Qt::CaseInsensitive) == 0;
}

std::unique_ptr<WorkstationSettings>& currentInstance()
{
    // Starts empty on first call. current() fills it lazily and setCurrentPath replaces it.
    static std::unique_ptr<WorkstationSettings> instance;
    return instance;
}

}  // namespace

WorkstationSettings::WorkstationSettings(const QString& path) : m_file(path)
{
    // The constructor reads the file at once, so a new object already holds its values without the
    // password.
    reload();
}

void WorkstationSettings::reload()
{
    // Whatever load() keeps, the password entry is removed afterwards, so the file in memory never
    // holds it after a reload.
    m_file.load();
    // A password left by hand (or by an older version) goes with the next save.
    m_file.remove(kMail, kMailPassword);
}

bool WorkstationSettings::save() const
{
    // file() hands the IniFile out directly, so a password can still get in that way. When it has,
    // a copy without it is written and the file in memory is left as it is.
    if (!m_file.contains(kMail, kMailPassword))
        return m_file.save();
    IniFile copy = m_file;
    copy.remove(kMail, kMailPassword);
    return copy.save();
}

QString WorkstationSettings::saveFailedText()
{
    return QStringLiteral("保存系统设置文件失败，请查找原因。");
}

WorkstationSettings& WorkstationSettings::current()
{
    std::unique_ptr<WorkstationSettings>& instance = currentInstance();
    // Made on first use with an empty path when setCurrentPath has not run yet.
    if (!instance)
        instance = std::make_unique<WorkstationSettings>(QString());
    return *instance;
}

void WorkstationSettings::setCurrentPath(const QString& path)
{
    // The new object reads its file through the constructor, and from then on current() returns
    // it.
    currentInstance() = std::make_unique<WorkstationSettings>(path);
}

QString WorkstationSettings::value(const QString& section, const QString& key) const
{
    // The password always reads as empty, whatever the file holds.
    if (isMailPassword(section, key))
        return {};
    // A key present in the file wins even when its text is empty; only a missing key falls back to
    // the table.
    if (m_file.contains(section, key))
        return m_file.value(section, key);
    return defaultValue(section, key);
}

void WorkstationSettings::setValue(const QString& section, const QString& key, const QString& value)
{
    // Writing the password is silently ignored.
    if (isMailPassword(section, key))
        return;
    m_file.setValue(section, key, value);
}

QString WorkstationSettings::defaultValue(const QString& section, const QString& key)
{
    // A linear search of the table; an unknown section or key gives an empty string.
    for (const Default& d : kDefaults) {
        if (d.section.compare(section.trimmed(), Qt::CaseInsensitive) == 0
            && d.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return d.value.toString();
    }
    return {};
}

QColor WorkstationSettings::colourFromNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Anything outside 0 to 0xFFFFFF, or text that is not a number, gives black. For example,
    // "65280" gives green 255 with red and blue 0.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return QColor(Qt::black);
    return windowsColour(n);
}

QString WorkstationSettings::numberFromColour(const QColor& colour)
{
    // An invalid colour is stored as 0, which colourFromNumber reads back as black.
    if (!colour.isValid())
        return QStringLiteral("0");
    const QColor rgb = colour.toRgb();
    // Red goes into the low byte: red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
    return QString::number(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

namespace {

int wholeNumber(const QString& text, int fallback, int low, int high)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Unreadable or out-of-range text yields the fallback; for example, rowHeight given "0" gets
    // the table's 20.
    return ok && n >= low && n <= high ? n : fallback;
}

}  // namespace

int WorkstationSettings::gridLineStyle() const
{
    const QString key = QStringLiteral("表格线显示方式");
    // The allowed range is 0 to 3; a stored "7" falls back to the table's 3.
    return wholeNumber(value(QStringLiteral("列表视图"), key), defaultValue(QStringLiteral("列表视图"), key).toInt(), 0, 3);
}

int WorkstationSettings::rowHeight() const
{
    const QString key = QStringLiteral("行高");
    return wholeNumber(value(QStringLiteral("列表视图"), key), defaultValue(QStringLiteral("列表视图"), key).toInt(), 1, 1000);
}

QColor WorkstationSettings::headerBackground() const
{
    return colourFromNumber(value(QStringLiteral("列表视图"), QStringLiteral("表头背景颜色")));
}

QColor WorkstationSettings::headerText() const
{
    return colourFromNumber(value(QStringLiteral("列表视图"), QStringLiteral("表头文本色")));
}

QColor WorkstationSettings::cellBackground() const
{
    return colourFromNumber(value(QStringLiteral("列表视图"), QStringLiteral("内容背景色")));
}

QColor WorkstationSettings::cellText() const
{
    return colourFromNumber(value(QStringLiteral("列表视图"), QStringLiteral("内容文本色")));
}

QColor WorkstationSettings::selectionBackground() const
{
    return colourFromNumber(value(QStringLiteral("列表视图"), QStringLiteral("选中背景色")));
}

QColor WorkstationSettings::selectionText() const
{
    return colourFromNumber(value(QStringLiteral("列表视图"), QStringLiteral("选中文本色")));
}

QColor WorkstationSettings::gridLineColour() const
{
    return colourFromNumber(value(QStringLiteral("列表视图"), QStringLiteral("表格线颜色")));
}

QString WorkstationSettings::statusShown() const
{
    const QString key = QStringLiteral("显示类别");
    const QString shown = value(QStringLiteral("数据选项"), key).trimmed();
    // Only these three words pass. Any other text, even one the file holds, gives the table's
    // default.
    if (shown == u"在职" || shown == u"离职" || shown == u"全部")
        return shown;
    return defaultValue(QStringLiteral("数据选项"), key);
}

}  // namespace data
