// The source tree keeps its layers: platform ← data ← ui ← subsystems ← app ← main; windows leave
// their SQL to the non-window units of their subsystem, and those hold no widgets; a subsystem
// borrows no other subsystem's windows.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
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

bool isSubsystem(const QString& folder)
{
    return layerOf(folder) == 3;
}

QString withoutComments(QString text)
{
    static const QRegularExpression block(uR"(/\*.*?\*/)"_s, QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(uR"(//[^\n]*)"_s);
    return text.remove(block).remove(line);
}

// What Qt's widget module offers: the names of its headers (<QComboBox>, …) and the classes that
// derive from QWidget, read from its own headers.
struct QtWidgets {
    // File names that start with 'Q' and have no extension, such as "QComboBox".
    QSet<QString> headers;
    // QWidget, plus every class whose chain of bases reaches QWidget in the module's own headers.
    QSet<QString> widgetClasses;
};

const QtWidgets& qtWidgets()
{
    // Built once, on the first call, and kept for the whole test run.
    static const QtWidgets known = [] {
        QtWidgets result;
        const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + u"/QtWidgets"_s);
        // Only exported classes are matched, and only their first public base is captured.
        static const QRegularExpression declaration(
            uR"(class\s+Q_WIDGETS_EXPORT\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))"_s);
        QMap<QString, QString> baseOf;
        for (const QString& name : dir.entryList(QDir::Files)) {
            if (name.startsWith(u'Q') && !name.contains(u'.'))
                result.headers << name;
            if (!name.endsWith(u".h"))
                continue;
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = declaration.globalMatch(text); match.hasNext();) {
                const auto m = match.next();
                // A class declared in two headers keeps the base of the last header read.
                baseOf.insert(m.captured(1), m.captured(2));
            }
        }
        result.widgetClasses << u"QWidget"_s;
        // The loop repeats until a pass adds nothing, so the depth of inheritance and the map
        // order don't matter. Example: QAbstractScrollArea : QFrame sorts before QFrame : QWidget,
        // so pass one adds QFrame, pass two adds QAbstractScrollArea, and pass three ends the
        // loop.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
                if (!result.widgetClasses.contains(it.key()) && result.widgetClasses.contains(it.value())) {
                    result.widgetClasses << it.key();
                    grew = true;
                }
            }
        }
        return result;
    }();
    return known;
}

struct SourceFile {
    QString folder;
    QString text;   // without comments
    QStringList ownIncludes;   // "folder/Name.h" of the program
    QStringList qtIncludes;    // <Name>
};

// The windows and widget headers of the tree, and every breach of the rules, one line each.
class Tree {
public:
    explicit Tree(const QString& sourceRoot);
    QStringList violations() const;

private:
    bool isWindowSource(const QString& relative) const;
    QStringList widgetHeadersOf(const SourceFile& file) const;

    // Keys look like "employees/EmployeeList.cpp", the same form as the quoted includes, so
    // includes can be looked up directly.
    QMap<QString, SourceFile> m_files;   // by path relative to src
    // The first path segment of each file read; includes into any other folder are ignored.
    QSet<QString> m_folders;
    // Headers of the tree that declare at least one class reaching a Qt widget class through its
    // bases.
    QSet<QString> m_windowHeaders;
    // Window headers, plus headers that use Qt's widget module directly or through other headers
    // of the tree.
    QSet<QString> m_widgetHeaders;
};

Tree::Tree(const QString& sourceRoot)
{
    // Spaces are allowed around '#', so "  # include \"app/Shell.h\"" is still found.
    static const QRegularExpression ownInclude(uR"re(^\s*#\s*include\s*"([^"]+)")re"_s,
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression qtInclude(uR"(^\s*#\s*include\s*<([^>]+)>)"_s, QRegularExpression::MultilineOption);
    // Only the first base after the colon is captured; the namespace is stripped further down.
    static const QRegularExpression derived(uR"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*(?:public|protected|private)\s+((?:\w+::)*\w+))"_s);
    // Any word beginning with Q, to be compared with the module's header names.
    static const QRegularExpression identifier(uR"(\bQ\w+)"_s);
    const QDir root(sourceRoot);
    QDirIterator it(sourceRoot, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        SourceFile source;
        const QString relative = root.relativeFilePath(path);
        // A file lying directly in src gets its own file name as its folder, and so counts as a
        // subsystem.
        source.folder = relative.section(u'/', 0, 0);
        m_folders << source.folder;
        source.text = withoutComments(QString::fromUtf8(file.readAll()));
        for (auto match = ownInclude.globalMatch(source.text); match.hasNext();)
            source.ownIncludes << match.next().captured(1);
        for (auto match = qtInclude.globalMatch(source.text); match.hasNext();)
            source.qtIncludes << match.next().captured(1);
        m_files.insert(relative, source);
    }

    // Window classes: those deriving from a Qt widget or from a window class of the tree.
    const QtWidgets& qt = qtWidgets();
    // Seeded with Qt's widget classes; the tree's own window classes are added by name.
    QSet<QString> windowClasses = qt.widgetClasses;
    QMap<QString, QList<QPair<QString, QString>>> classesOf;   // header → (class, base)
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        if (!it.key().endsWith(u".h"))
            continue;
        for (auto match = derived.globalMatch(it->text); match.hasNext();) {
            const auto m = match.next();
            // "ui::PictureBox" becomes "PictureBox", so classes are matched by their unqualified
            // name only.
            classesOf[it.key()].append({m.captured(1), m.captured(2).section(u"::"_s, -1)});
        }
    }
    // Again repeated until nothing grows. Example: "employees/PhotoView.h" sorts before
    // "ui/PictureBox.h", so pass one marks PictureBox (: QLabel), pass two PhotoView (:
    // PictureBox), and pass three ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = classesOf.cbegin(); it != classesOf.cend(); ++it) {
            for (const auto& [name, base] : *it) {
                if (windowClasses.contains(base) && !m_windowHeaders.contains(it.key())) {
                    windowClasses << name;
                    m_windowHeaders << it.key();
                    grew = true;
                }
            }
        }
    }

    // Widget headers: windows, and headers that include Qt's widget headers, name a class of
    // Qt's widget module or include another widget header of the tree.
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        if (!it.key().endsWith(u".h"))
            continue;
        bool widgets = m_windowHeaders.contains(it.key());
        for (const QString& header : it->qtIncludes)
            widgets = widgets || qt.headers.contains(header) || header.startsWith(u"QtWidgets");
        // Naming a widget class is enough, even in a forward declaration. ui/Messages.h only
        // writes "class QWidget;" and still counts, while ui/RowSource.h names only QString, which
        // is not a widget header.
        for (auto match = identifier.globalMatch(it->text); !widgets && match.hasNext();)
            widgets = qt.headers.contains(match.next().captured(0));
        if (widgets)
            m_widgetHeaders << it.key();
    }
    // Spreads through quoted includes until a pass adds nothing. Includes must be written from
    // src, as "ui/Messages.h", to be matched.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
            if (!it.key().endsWith(u".h") || m_widgetHeaders.contains(it.key()))
                continue;
            for (const QString& header : it->ownIncludes) {
                if (m_widgetHeaders.contains(header)) {
                    m_widgetHeaders << it.key();
                    grew = true;
                    break;
                }
            }
        }
    }
}

// A window's source: named as one, or the source of a window header.
bool Tree::isWindowSource(const QString& relative) const
{
    // Matches on the end of the path, so only the file name decides.
    static const QRegularExpression named(u"(Dialog|Page|Window)\\.cpp$"_s);
    if (!relative.endsWith(u".cpp"))
        return false;
    // "employees/EmployeePicker.cpp" becomes "employees/EmployeePicker.h"; if that is a window
    // header, the source is a window's.
    return named.match(relative).hasMatch() || m_windowHeaders.contains(relative.chopped(4) + u".h"_s);
}

// Lists Qt widget headers, in angle brackets, before the tree's own widget headers, each in the
// order the file includes them; the list feeds the violation text.
QStringList Tree::widgetHeadersOf(const SourceFile& file) const
{
    const QtWidgets& qt = qtWidgets();
    QStringList found;
    for (const QString& header : file.qtIncludes)
        if (qt.headers.contains(header) || header.startsWith(u"QtWidgets"))
            found << u'<' + header + u'>';
    for (const QString& header : file.ownIncludes)
        if (m_widgetHeaders.contains(header))
            found << header;
    return found;
}

QStringList Tree::violations() const
{
    // Whitespace is allowed inside the call, so "mainDb ( )" matches; a bare "mainDb" with no
    // parentheses does not.
    static const QRegularExpression dbCall(uR"(\bmainDb\s*\(\s*\))"_s);
    QStringList violations;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        const QString& relative = it.key();
        const SourceFile& file = *it;
        for (const QString& header : file.ownIncludes) {
            const QString target = header.section(u'/', 0, 0);
            // Skips includes with no folder, such as "sqlite3.h", and folders absent from the
            // tree; whether the included file exists is never checked.
            if (!header.contains(u'/') || !m_folders.contains(target))
                continue;
            // A higher layer may not be included (employees at 3 including app/Shell.h at 4).
            // Otherwise, one subsystem may include another's non-window headers but not its window
            // headers: employees/Photos.h passes, employees/EmployeePicker.h does not.
            if (layerOf(target) > layerOf(file.folder))
                violations << relative + u" includes "_s + target + u"/"_s;
            else if (isSubsystem(file.folder) && isSubsystem(target) && target != file.folder
                     && m_windowHeaders.contains(header))
                violations << relative + u" includes "_s + header + u", a window of another subsystem"_s;
        }
        // One call is enough; a file is reported once however often it calls.
        const bool callsDb = dbCall.match(file.text).hasMatch();
        if (!callsDb)
            continue;
        const int layer = layerOf(file.folder);
        // In subsystems and app, window sources may not call mainDb() at all. Every other caller,
        // whatever its layer, is reported only if it includes widget headers: app/Shell.cpp is
        // allowed, organization/Departments.cpp is not.
        if (layer >= 3 && layer <= 4 && isWindowSource(relative))
            violations << relative + u" runs SQL through mainDb()"_s;
        else if (const QStringList widgets = widgetHeadersOf(file); !widgets.isEmpty())
            violations << relative + u" calls mainDb() beside widget headers: "_s + widgets.join(u", "_s);
    }
    // Sorted, so the expected list can be written in path order.
    violations.sort();
    return violations;
}

QStringList layeringViolations(const QString& sourceRoot)
{
    return Tree(sourceRoot).violations();
}

void write(const QString& path, const QByteArray& text)
{
    // Creates the missing folders of the path first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failing ASSERT only leaves write(); the test that called it keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(Layering, SourceTreeKeepsItsLayers)
{
    // Without Qt's headers only QWidget would be known, and most windows would go undetected, so
    // the test stops here.
    ASSERT_TRUE(qtWidgets().widgetClasses.contains(u"QDialog"_s)) << "Qt's widget headers were not found";
    // The root of the checked tree comes from the SHUOLAN_SOURCE_TREE macro.
    const QString source = QString::fromUtf8(SHUOLAN_SOURCE_TREE);
    const QString src = QDir(source).filePath(u"src"_s);
    // A wrong root would yield no files and so no violations; requiring src/data turns that into a
    // failure.
    ASSERT_TRUE(QDir(src).exists(u"data"_s));
    const QStringList violations = layeringViolations(src);
    // One breach per line in the failure message.
    EXPECT_TRUE(violations.isEmpty()) << violations.join(u'\n').toStdString();
}

TEST(Layering, FindsWhatBreaksTheRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.filePath(u"src"_s);
    // The layers and the windows named as such.
    write(src + u"/platform/jet/Parser.cpp"_s, "#include \"platform/jet/Nodes.h\"\n#include \"data/MainDb.h\"\n");
    write(src + u"/data/MainDb.cpp"_s, "#include \"data/MainDb.h\"\n#include \"platform/jet/Parser.h\"\n");
    // ui (2) including a subsystem (3) is reported.
    write(src + u"/ui/Grid.cpp"_s, "#include \"employees/EmployeeList.h\"\n");
    // The organization include is at the same layer and is allowed. The spaced "# include" of app
    // is reported. The mainDb() call passes, since the file is no window and includes no widgets.
    write(src + u"/employees/EmployeeList.cpp"_s,
          "#include \"organization/Departments.h\"\n  # include \"app/Shell.h\"\nauto rs = data::mainDb().query(q);\n");
    // Named as a window, so its spaced mainDb call is reported.
    write(src + u"/employees/ContractsDialog.cpp"_s, "#include \"ui/Grid.h\"\nvoid f() { data::mainDb ( ).execute(s); }\n");
    // The mainDb() here sits in a comment and is never seen.
    write(src + u"/organization/DepartmentPicker.cpp"_s, "// mainDb() belongs in Departments.cpp\n#include \"data/SqlText.h\"\n");
    // A window by name in app, the layer above the subsystems.
    write(src + u"/app/LoginDialog.cpp"_s, "rs = data::mainDb().query(u\"select 名称 from 用户管理\"_s);\n");
    // Not a window and no widget headers, so its call is allowed.
    write(src + u"/app/Shell.cpp"_s, "#include \"employees/EmployeeCommands.h\"\ndata::mainDb().close();\n");
    // main (5) may include app (4).
    write(src + u"/main/shuolan-hr.cpp"_s, "#include \"app/Shell.h\"\n");

    // Windows known by what they are: a picker deriving from QLineEdit, a photo deriving from the
    // tree's own picture widget, a header that only names QWidget, a store with no widgets.
    write(src + u"/ui/PictureBox.h"_s, "#include <QLabel>\nnamespace ui {\nclass PictureBox : public QLabel {};\n}\n");
    // A widget header only because it names QWidget.
    write(src + u"/ui/Messages.h"_s, "class QWidget;\nnamespace ui {\nstruct Messages { static void hint(QWidget*); };\n}\n");
    // Names only QString, so not a widget header.
    write(src + u"/ui/RowSource.h"_s, "#include <QString>\nclass RowSource {};\n");
    write(src + u"/employees/EmployeePicker.h"_s,
          "#include <QLineEdit>\nnamespace employees {\nclass EmployeePicker final : public QLineEdit {};\n}\n");
    // A window source through its header, which derives from QLineEdit.
    write(src + u"/employees/EmployeePicker.cpp"_s, "#include \"employees/EmployeePicker.h\"\nrs = data::mainDb().query(s);\n");
    write(src + u"/employees/PhotoView.h"_s, "#include \"ui/PictureBox.h\"\nclass PhotoView : public ui::PictureBox {};\n");
    // A window source two steps away: PhotoView → PictureBox → QLabel.
    write(src + u"/employees/PhotoView.cpp"_s, "#include \"employees/PhotoView.h\"\nvoid f() { data::mainDb().execute(s); }\n");
    // Not a window, so another subsystem may include it.
    write(src + u"/employees/Photos.h"_s, "#include <QString>\nstruct Photos {};\n");
    // Another subsystem's window, and its store (allowed).
    write(src + u"/attendance/AbsenceYearReportDialog.cpp"_s,
          "#include \"employees/EmployeePicker.h\"\n#include \"employees/Photos.h\"\n");
    // Stores: with a Qt widget header, with the tree's widget header, with neither (allowed).
    write(src + u"/organization/Departments.cpp"_s,
          "#include <QTreeWidget>\n#include <QString>\nauto rs = data::mainDb().query(s);\n");
    // Reported through ui/Messages.h, a widget header of the tree.
    write(src + u"/payroll/PaySheet.cpp"_s, "#include \"ui/Messages.h\"\nauto rs = data::mainDb().query(s);\n");
    // Neither include is a widget header, so the call passes.
    write(src + u"/ui/ReportSource.cpp"_s,
          "#include \"ui/RowSource.h\"\n#include <QStringList>\nauto rs = data::mainDb().query(s);\n");

    // Exactly ten breaches, in sorted order.
    EXPECT_EQ(layeringViolations(src),
              (QStringList{
                  u"app/LoginDialog.cpp runs SQL through mainDb()"_s,
                  u"attendance/AbsenceYearReportDialog.cpp includes employees/EmployeePicker.h, a window of another subsystem"_s,
                  u"employees/ContractsDialog.cpp runs SQL through mainDb()"_s,
                  u"employees/EmployeeList.cpp includes app/"_s,
                  u"employees/EmployeePicker.cpp runs SQL through mainDb()"_s,
                  u"employees/PhotoView.cpp runs SQL through mainDb()"_s,
                  u"organization/Departments.cpp calls mainDb() beside widget headers: <QTreeWidget>"_s,
                  u"payroll/PaySheet.cpp calls mainDb() beside widget headers: ui/Messages.h"_s,
                  u"platform/jet/Parser.cpp includes data/"_s,
                  u"ui/Grid.cpp includes employees/"_s,
              }));
}

}  // namespace
