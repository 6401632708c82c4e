// The program as cmake --install lays it out: the files in their places, the installed programs
// running from them alone, and the desktop entry and metadata as the desktop's tools read them.

#include "Application.h"
#include "Processes.h"

#include "app/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using installcheck::Outcome;
using installcheck::run;

const QString kAppId = u"io.github.shuolan.hr"_s;
const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The value of a key of the desktop entry's main group.
QString desktopValue(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The texts of every element of that name in the metainfo, or an attribute of it when one is named.
QStringList metainfoValues(const QString& path, const QString& element, const QString& attribute = {})
{
    QFile file(path);
    QStringList values;
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == element)
            values << (attribute.isEmpty() ? xml.readElementText() : xml.attributes().value(attribute).toString());
    }
    return values;
}

// One installation per test program, with DESTDIR under a scratch folder and the prefix a package
// uses, so the tree is the one the package holds.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = std::make_unique<QTemporaryDir>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DESTDIR"_s, s_root->path());
        const Outcome install = run(QStringLiteral(CMAKE_BINARY),
                                {u"--install"_s, QStringLiteral(SHUOLAN_BUILD_TREE), u"--prefix"_s, u"/usr"_s}, environment);
        s_failure = install.status == 0 ? QString() : QString(install.out + install.err);
    }
    static void TearDownTestSuite() { s_root.reset(); }

    void SetUp() override { ASSERT_TRUE(s_failure.isEmpty()) << s_failure.toStdString(); }

    static QString root() { return s_root->path(); }
    static QString installed(const QString& relative) { return s_root->path() + u"/usr/"_s + relative; }
    static QString desktopFile() { return installed(u"share/applications/"_s + kAppId + u".desktop"_s); }
    static QString metainfoFile() { return installed(u"share/metainfo/"_s + kAppId + u".metainfo.xml"_s); }

    // A program directory of its own, and a working directory away from the build tree.
    QTemporaryDir m_home;
    QTemporaryDir m_cwd;

private:
    static inline std::unique_ptr<QTemporaryDir> s_root;
    static inline QString s_failure;
};

TEST_F(Installed, ProgramsDesktopFilesAndIconsGoToTheirPlaces)
{
    for (const QString& program : {u"bin/shuolan-hr"_s, u"bin/shuolan-sql"_s}) {
        const QFileInfo info(installed(program));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program.toStdString();
        // The linked libraries are the system's: nothing is looked for in the build tree.
        const Outcome dynamic = run(u"readelf"_s, {u"--dynamic"_s, info.filePath()});
        ASSERT_EQ(dynamic.status, 0) << dynamic.err.toStdString();
        EXPECT_FALSE(dynamic.out.contains(QStringLiteral(SHUOLAN_BUILD_TREE))) << dynamic.out.toStdString();
    }
    // Tests, benchmarks and tools stay in the build tree.
    EXPECT_EQ(QDir(installed(u"bin"_s)).entryList(QDir::Files), (QStringList{u"shuolan-hr"_s, u"shuolan-sql"_s}));

    EXPECT_TRUE(QFileInfo::exists(desktopFile()));
    EXPECT_TRUE(QFileInfo::exists(metainfoFile()));
    EXPECT_TRUE(QFileInfo::exists(installed(u"share/doc/shuolan-hr/copyright"_s)));
    EXPECT_TRUE(QFileInfo::exists(installed(u"share/icons/hicolor/scalable/apps/shuolan-hr.svg"_s)));
    for (const int size : kIconSizes) {
        const QString path = installed(u"share/icons/hicolor/%1x%1/apps/shuolan-hr.png"_s.arg(size));
        const QImage image(path);
        EXPECT_EQ(image.size(), QSize(size, size)) << path.toStdString();
    }
}

TEST_F(Installed, SqlConsoleAnswersFromTheInstalledFilesAlone)
{
    // A new program directory is laid out with the schema and seed rows the program carries.
    const Outcome answer = run(installed(u"bin/shuolan-sql"_s),
                           {u"--home"_s, m_home.path(), u"select count(*) from 员工列表"_s,
                            u"select 名称 from 部门 where 编号='0'"_s},
                           QProcessEnvironment::systemEnvironment(), m_cwd.path());
    ASSERT_EQ(answer.status, 0) << answer.err.toStdString();
    const QStringList lines = answer.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << answer.out.toStdString();
    EXPECT_EQ(lines[1], u"0");
    EXPECT_EQ(lines[3], u"<所有部门>");
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath(u"data/zuvi.mdb"_s)));
}

TEST_F(Installed, ProgramStartsOffscreenAndShowsItsLoginWindow)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"SHUOLAN_REPORT_LOGIN_SHOWN"_s, u"1"_s);
    environment.remove(u"SHUOLAN_HOME"_s);
    const Outcome start = run(installed(u"bin/shuolan-hr"_s), {u"--home"_s, m_home.path()}, environment, m_cwd.path());
    EXPECT_EQ(start.status, 0) << start.err.toStdString();
    EXPECT_EQ(start.out, u"shown: 朔岚人事管理系统\n") << start.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath(u"data/zuvi.mdb"_s)));
}

TEST_F(Installed, DesktopEntryAndMetadataPassTheirValidatorsAndAgree)
{
    const Outcome desktop = run(u"desktop-file-validate"_s, {desktopFile()});
    EXPECT_EQ(desktop.status, 0) << desktop.text();
    EXPECT_TRUE(desktop.out.isEmpty()) << desktop.out.toStdString();
    const Outcome metainfo = run(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, u"--pedantic"_s, metainfoFile()});
    EXPECT_EQ(metainfo.status, 0) << metainfo.text();
    // The installed tree as a software centre reads it: metadata, its desktop entry and its icon.
    const Outcome tree = run(u"appstreamcli"_s, {u"validate-tree"_s, u"--no-net"_s, root()});
    EXPECT_EQ(tree.status, 0) << tree.text();

    // The entry starts an installed program and names an installed icon; the metadata launches
    // this entry and carries the version being installed as its newest release.
    EXPECT_TRUE(QFileInfo(installed(u"bin/"_s + desktopValue(desktopFile(), u"Exec"_s))).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(
        installed(u"share/icons/hicolor/scalable/apps/"_s + desktopValue(desktopFile(), u"Icon"_s) + u".svg"_s)));
    EXPECT_EQ(metainfoValues(metainfoFile(), u"id"_s), QStringList{kAppId});
    EXPECT_EQ(metainfoValues(metainfoFile(), u"launchable"_s), QStringList{QFileInfo(desktopFile()).fileName()});
    const QStringList releases = metainfoValues(metainfoFile(), u"release"_s, u"version"_s);
    ASSERT_FALSE(releases.isEmpty());
    EXPECT_EQ(releases.first(), QStringLiteral(SHUOLAN_VERSION));
}

// The program's windows carry its icon, and name the desktop entry it is installed under.
TEST(ProgramIcon, TheApplicationSetUpGivesTheIconInEverySizeAndNamesTheDesktopEntry)
{
    testsupport::ensureApplication();
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(application);
    const QFont font = QApplication::font();
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    const QString name = QCoreApplication::applicationName();
    app::setUpApplication(*application);
    const QIcon icon = QApplication::windowIcon();
    for (const int size : kIconSizes) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
    }
    EXPECT_EQ(QGuiApplication::desktopFileName(), kAppId);
    QCoreApplication::setApplicationName(name);
    QApplication::setFont(font);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    QApplication::setWindowIcon({});
    QGuiApplication::setDesktopFileName({});
}

}  // namespace
