// The source tree keeps its layers: platform ← data ← ui ← subsystems ← app ← main, and windows
// leave their SQL to the non-window units of their subsystem.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The layer of a folder under src/; subsystems share one layer and may use each other.
int layerOf(const QString& folder)
{
    if (folder == u"platform")
        return 0;
    if (folder == u"data")
        return 1;
    if (folder == u"ui")
        return 2;
    if (folder == u"app")
        return 4;
    if (folder == u"main")
        return 5;
    return 3;
}

bool isWindowSource(const QString& fileName)
{
    static const QRegularExpression window(u"(Dialog|Page|Window)\\.cpp$"_s);
    return window.match(fileName).hasMatch();
}

// Every breach of the rules under `sourceRoot` (the src folder), one line each.
QStringList layeringViolations(const QString& sourceRoot)
{
    static const QRegularExpression include(uR"(^\s*#\s*include\s*"([^/"]+)/)"_s,
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression dbCall(uR"(\bmainDb\s*\(\s*\))"_s);
    static const QRegularExpression lineComment(uR"(//[^\n]*)"_s);
    QStringList violations;
    const QDir root(sourceRoot);
    QDirIterator it(sourceRoot, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        const QString folder = relative.section(u'/', 0, 0);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = include.globalMatch(text); match.hasNext();) {
            const QString target = match.next().captured(1);
            if (root.exists(target) && layerOf(target) > layerOf(folder))
                violations << relative + u" includes "_s + target + u"/"_s;
        }
        if (layerOf(folder) >= 3 && layerOf(folder) <= 4 && isWindowSource(QFileInfo(path).fileName())
            && dbCall.match(QString(text).remove(lineComment)).hasMatch())
            violations << relative + u" runs SQL through mainDb()"_s;
    }
    violations.sort();
    return violations;
}

void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(Layering, SourceTreeKeepsItsLayers)
{
    const QString source = QString::fromUtf8(SHUOLAN_SOURCE_TREE);
    const QString src = QDir(source).filePath(u"src"_s);
    ASSERT_TRUE(QDir(src).exists(u"data"_s));
    const QStringList violations = layeringViolations(src);
    EXPECT_TRUE(violations.isEmpty()) << violations.join(u'\n').toStdString();
}

TEST(Layering, FindsWhatBreaksTheRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.filePath(u"src"_s);
    write(src + u"/platform/jet/Parser.cpp"_s, "#include \"platform/jet/Nodes.h\"\n#include \"data/MainDb.h\"\n");
    write(src + u"/data/MainDb.cpp"_s, "#include \"data/MainDb.h\"\n#include \"platform/jet/Parser.h\"\n");
    write(src + u"/ui/Grid.cpp"_s, "#include \"employees/EmployeeList.h\"\n");
    write(src + u"/employees/EmployeeList.cpp"_s,
          "#include \"organization/Departments.h\"\n  # include \"app/Shell.h\"\nauto rs = data::mainDb().query(q);\n");
    write(src + u"/employees/ContractsDialog.cpp"_s, "#include \"ui/Grid.h\"\nvoid f() { data::mainDb ( ).execute(s); }\n");
    write(src + u"/organization/DepartmentPicker.cpp"_s, "// mainDb() belongs in Departments.cpp\n#include \"data/SqlText.h\"\n");
    write(src + u"/app/LoginDialog.cpp"_s, "rs = data::mainDb().query(u\"select 名称 from 用户管理\"_s);\n");
    write(src + u"/app/Shell.cpp"_s, "#include \"employees/EmployeeCommands.h\"\ndata::mainDb().close();\n");
    write(src + u"/main/shuolan-hr.cpp"_s, "#include \"app/Shell.h\"\n");

    EXPECT_EQ(layeringViolations(src),
              (QStringList{u"app/LoginDialog.cpp runs SQL through mainDb()"_s,
                           u"employees/ContractsDialog.cpp runs SQL through mainDb()"_s,
                           u"employees/EmployeeList.cpp includes app/"_s,
                           u"platform/jet/Parser.cpp includes data/"_s, u"ui/Grid.cpp includes employees/"_s}));
}

}  // namespace
