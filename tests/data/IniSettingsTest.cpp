/*
 * Tests the workstation settings file. WorkstationSettings answers each section and key from an
 * IniFile, falling back to a built-in default when the file or the key is missing. It turns colour
 * numbers into QColor with red in the low byte, and saves its changes back as UTF-8. IniFile is
 * also tested on its own: it keeps comments, blank lines and unknown lines in place across a load
 * and a save. Each test gets its own temporary directory. The only thing shared between tests is
 * WorkstationSettings::current(), which one test points at its file and then resets.
 */
#include "data/IniFile.h"
#include "data/WorkstationSettings.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable colours in failure messages (found by argument-dependent lookup).
static void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name().toStdString();
}

using data::IniFile;
using data::WorkstationSettings;

namespace {

// Each test gets a fresh temporary directory, removed with the fixture. path() names a file in it
// that exists only after write() or save().
class IniSettings : public ::testing::Test {
protected:
    // Without the directory every path would be unusable, so the test stops here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(u"系统设置.ini"_qs); }

    void write(const QByteArray& bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives empty bytes when the file cannot be opened, for example when it was never written.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(IniSettings, AMissingFileGivesEveryDefault)
{
    // The full default table. Its last row shows that an unknown key reads as an empty string.
    const struct {
        QString section, key, value;
    } defaults[] = {
        {u"列表视图"_qs, u"表格线显示方式"_qs, u"3"_qs},
        {u"列表视图"_qs, u"行高"_qs, u"20"_qs},
        {u"列表视图"_qs, u"表头背景颜色"_qs, u"12632256"_qs},
        {u"列表视图"_qs, u"表头文本色"_qs, u"16746496"_qs},
        {u"列表视图"_qs, u"内容背景色"_qs, u"16777215"_qs},
        {u"列表视图"_qs, u"内容文本色"_qs, u"6316128"_qs},
        {u"列表视图"_qs, u"选中背景色"_qs, u"15527148"_qs},
        {u"列表视图"_qs, u"选中文本色"_qs, u"255"_qs},
        {u"列表视图"_qs, u"表格线颜色"_qs, u"8429696"_qs},
        {u"列表视图"_qs, u"显示默认值"_qs, u"y"_qs},
        {u"数据选项"_qs, u"显示类别"_qs, u"在职"_qs},
        {u"日志信息"_qs, u"保存天数"_qs, u"100000"_qs},
        {u"工资单打印信息"_qs, u"标题字体"_qs, u"黑体,22"_qs},
        {u"工资单打印信息"_qs, u"内容字体大小"_qs, u"40"_qs},
        {u"工资单打印信息"_qs, u"行高"_qs, u"100"_qs},
        {u"工资单打印信息"_qs, u"列宽"_qs, u"160"_qs},
        {u"工资单打印信息"_qs, u"纸型"_qs, u"1"_qs},
        {u"工资单打印信息"_qs, u"打印方向"_qs, u"1"_qs},
        {u"工资单打印信息"_qs, u"显示列"_qs, u"nnnnnnnn"_qs},
        {u"电子邮件"_qs, u"SMTP地址"_qs, QString()},
        {u"电子邮件"_qs, u"SMTP端口"_qs, u"25"_qs},
        {u"电子邮件"_qs, u"用户名"_qs, QString()},
        {u"电子邮件"_qs, u"发件人地址"_qs, QString()},
        {u"电子邮件"_qs, u"密码"_qs, QString()},
        {u"列表视图"_qs, u"没有这个键"_qs, QString()},
    };
    const WorkstationSettings settings(path());
    for (const auto& d : defaults) {
        EXPECT_EQ(settings.value(d.section, d.key), d.value) << d.section.toStdString() << '/' << d.key.toStdString();
        EXPECT_EQ(WorkstationSettings::defaultValue(d.section, d.key), d.value);
    }
    // The typed getters parse those same defaults. 12632256 is 0xC0C0C0, giving grey 192,192,192,
    // and 16746496 is 0xFF8800, giving red 0, green 136, blue 255.
    EXPECT_EQ(settings.gridLineStyle(), 3);
    EXPECT_EQ(settings.rowHeight(), 20);
    EXPECT_EQ(settings.headerBackground(), QColor(192, 192, 192));
    EXPECT_EQ(settings.headerText(), QColor(0, 136, 255));
    EXPECT_EQ(settings.cellBackground(), QColor(255, 255, 255));
    EXPECT_EQ(settings.cellText(), QColor(96, 96, 96));
    EXPECT_EQ(settings.selectionBackground(), QColor(236, 236, 236));
    EXPECT_EQ(settings.selectionText(), QColor(255, 0, 0));
    EXPECT_EQ(settings.gridLineColour(), QColor(128, 160, 128));
    EXPECT_EQ(settings.statusShown(), u"在职");
    EXPECT_FALSE(QFile::exists(path())) << "reading must not create the file";
}

TEST_F(IniSettings, ColourNumbersPutRedInTheLowByteAndAnythingElseIsBlack)
{
    // 1193046 is 0x123456, so red is 0x56, green 0x34 and blue 0x12. Surrounding blanks are
    // allowed. Text, trailing letters, fractions, negative numbers and anything above 0xFFFFFF
    // give black.
    const struct {
        QString text;
        QColor colour;
    } cases[] = {
        {u"255"_qs, QColor(255, 0, 0)},
        {u"65280"_qs, QColor(0, 255, 0)},
        {u"16711680"_qs, QColor(0, 0, 255)},
        {u"1193046"_qs, QColor(0x56, 0x34, 0x12)},
        {u" 16777215 "_qs, QColor(255, 255, 255)},
        {u"0"_qs, QColor(0, 0, 0)},
        {u"红色"_qs, Qt::black},
        {u"255abc"_qs, Qt::black},
        {u"1.5"_qs, Qt::black},
        {u"-1"_qs, Qt::black},
        {u"16777216"_qs, Qt::black},
        {QString(), Qt::black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkstationSettings::colourFromNumber(c.text), c.colour) << c.text.toStdString();

    // Converting a colour to a number and back gives the same colour.
    for (const QColor& colour : {QColor(0x56, 0x34, 0x12), QColor(0, 136, 255), QColor(Qt::white), QColor(Qt::black)})
        EXPECT_EQ(WorkstationSettings::colourFromNumber(WorkstationSettings::numberFromColour(colour)), colour);
    EXPECT_EQ(WorkstationSettings::numberFromColour(QColor(0x56, 0x34, 0x12)), u"1193046");

    // Damaged values in the file fall back: colours to black, numbers to their defaults.
    write("[列表视图]\n表头背景颜色=蓝色\n表格线颜色=99999999\n行高=高\n表格线显示方式=7\n[数据选项]\n显示类别=某些\n");
    // The colour that is not a number and the one that is too large both read as black, while the
    // unset header text keeps its default. A row height that is not a number and a grid style of 7
    // fall back to their defaults, and an unknown 显示类别 reads as 在职.
    const WorkstationSettings settings(path());
    EXPECT_EQ(settings.headerBackground(), QColor(Qt::black));
    EXPECT_EQ(settings.gridLineColour(), QColor(Qt::black));
    EXPECT_EQ(settings.headerText(), QColor(0, 136, 255));
    EXPECT_EQ(settings.rowHeight(), 20);
    EXPECT_EQ(settings.gridLineStyle(), 3);
    EXPECT_EQ(settings.statusShown(), u"在职");
}

TEST_F(IniSettings, SavedValuesAreReadableUtf8AndReadBackByAnotherInstance)
{
    {
        // Scoped, so the writer is gone before the file is read back.
        WorkstationSettings settings(path());
        settings.setValue(u"列表视图"_qs, u"行高"_qs, u"24"_qs);
        settings.setValue(u"列表视图"_qs, u"表头背景颜色"_qs, WorkstationSettings::numberFromColour(QColor(0, 0, 255)));
        settings.setValue(u"数据选项"_qs, u"显示类别"_qs, u"全部"_qs);
        settings.setValue(u"工资单打印信息"_qs, u"标题字体"_qs, u"宋体,18"_qs);
        settings.setValue(u"电子邮件"_qs, u"SMTP地址"_qs, u"smtp=mail.example.cn"_qs);
        ASSERT_TRUE(settings.save());
    }
    // The file has no byte-order mark and uses bare \n line ends. Sections appear in the order
    // they were first set, with a blank line between them, and only keys that were set are
    // written. A value may itself contain '='.
    const QByteArray written = bytes();
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(written.contains('\r'));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(written);
    EXPECT_FALSE(utf8.hasError());
    EXPECT_EQ(text,
              u"[列表视图]\n行高=24\n表头背景颜色=16711680\n"
              u"\n[数据选项]\n显示类别=全部\n"
              u"\n[工资单打印信息]\n标题字体=宋体,18\n"
              u"\n[电子邮件]\nSMTP地址=smtp=mail.example.cn\n");

    // current() reads from the path set here. The path is reset at the end so no other test sees
    // this file.
    WorkstationSettings::setCurrentPath(path());
    const WorkstationSettings& again = WorkstationSettings::current();
    EXPECT_EQ(again.rowHeight(), 24);
    EXPECT_EQ(again.headerBackground(), QColor(0, 0, 255));
    EXPECT_EQ(again.statusShown(), u"全部");
    EXPECT_EQ(again.value(u"工资单打印信息"_qs, u"标题字体"_qs), u"宋体,18");
    EXPECT_EQ(again.value(u"电子邮件"_qs, u"SMTP地址"_qs), u"smtp=mail.example.cn");
    // A key never set still reads its default.
    EXPECT_EQ(again.value(u"列表视图"_qs, u"选中文本色"_qs), u"255");
    WorkstationSettings::setCurrentPath(QString());
}

TEST_F(IniSettings, CommentsAndUnknownLinesSurviveALoadSaveRoundTrip)
{
    // The file starts with a byte-order mark and uses CRLF line ends. It has comments in both ';'
    // and '#' forms, a padded key and value, a value containing '=', a line with no '=' and a line
    // with an empty key.
    write("\xEF\xBB\xBF; 朔岚人事 工作站设置\r\n"
          "[列表视图]\r\n"
          "# 手工调过\r\n"
          "  行高 =  30  \r\n"
          "公式=a=b\r\n"
          "这一行不是设置\r\n"
          "=没有键\r\n"
          "\r\n"
          "[自定义]\r\n"
          "作者=王五\r\n");
    IniFile file(path());
    file.load();
    // The key and value are trimmed, and only the first '=' splits the line.
    EXPECT_EQ(file.value(u"列表视图"_qs, u"行高"_qs), u"30");
    EXPECT_EQ(file.value(u"列表视图"_qs, u"公式"_qs), u"a=b");
    EXPECT_EQ(file.value(u"自定义"_qs, u"作者"_qs), u"王五");
    // Lookups are per section. The third argument of value() is the fallback.
    EXPECT_FALSE(file.contains(u"自定义"_qs, u"行高"_qs));
    EXPECT_EQ(file.value(u"自定义"_qs, u"行高"_qs, u"默认"_qs), u"默认");

    file.setValue(u"列表视图"_qs, u"行高"_qs, u"28"_qs);
    file.setValue(u"列表视图"_qs, u"显示默认值"_qs, u"n"_qs);   // new key: after the section's last entry
    file.setValue(u"日志信息"_qs, u"保存天数"_qs, u"30"_qs);    // new section: at the end
    file.remove(u"自定义"_qs, u"作者"_qs);
    ASSERT_TRUE(file.save());

    // After the save, the mark and the CRs are gone, and the comments and odd lines stay where
    // they were. The changed value is rewritten without padding, and the new key follows 公式.
    // Removing the only key leaves the section empty, and the new section comes last after a blank
    // line.
    EXPECT_EQ(QString::fromUtf8(bytes()),
              u"; 朔岚人事 工作站设置\n"
              u"[列表视图]\n"
              u"# 手工调过\n"
              u"行高=28\n"
              u"公式=a=b\n"
              u"显示默认值=n\n"
              u"这一行不是设置\n"
              u"=没有键\n"
              u"\n"
              u"[自定义]\n"
              u"\n"
              u"[日志信息]\n"
              u"保存天数=30\n");

    const WorkstationSettings settings(path());
    EXPECT_EQ(settings.rowHeight(), 28);
    EXPECT_EQ(settings.value(u"列表视图"_qs, u"显示默认值"_qs), u"n");
    EXPECT_EQ(settings.value(u"日志信息"_qs, u"保存天数"_qs), u"30");
}

TEST_F(IniSettings, TheMailPasswordIsNeverWrittenAndIgnoredWhenPresent)
{
    write("[电子邮件]\nSMTP地址=smtp.example.cn\n密码=旧口令123\n用户名=hr\n");
    WorkstationSettings settings(path());
    // A password already in the file reads as empty.
    EXPECT_EQ(settings.value(u"电子邮件"_qs, u"密码"_qs), QString());
    EXPECT_EQ(settings.value(u"电子邮件"_qs, u"SMTP地址"_qs), u"smtp.example.cn");

    // Setting it is ignored as well.
    settings.setValue(u"电子邮件"_qs, u"密码"_qs, u"新口令"_qs);
    EXPECT_EQ(settings.value(u"电子邮件"_qs, u"密码"_qs), QString());
    // Even put there behind the settings' back.
    settings.file().setValue(u"电子邮件"_qs, u"密码"_qs, u"后门"_qs);
    settings.setValue(u"电子邮件"_qs, u"SMTP端口"_qs, u"465"_qs);
    // The saved file drops the password line, both the one read from disk and the one set through
    // file(), and keeps the other keys in order.
    ASSERT_TRUE(settings.save());

    const QString text = QString::fromUtf8(bytes());
    EXPECT_EQ(text, u"[电子邮件]\nSMTP地址=smtp.example.cn\n用户名=hr\nSMTP端口=465\n");
    EXPECT_FALSE(text.contains(u"口令") || text.contains(u"后门"));
}

}  // namespace
