// The Debian package made by cpack -G DEB from the build folder, into a scratch folder: what it
// holds and what it declares, as dpkg-deb reads them.

#include "../Processes.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using installcheck::Outcome;
using installcheck::run;

// cpack strips the programs and asks dpkg-shlibdeps for their libraries: minutes on a busy machine.
constexpr int kPackTimeoutMs = 600000;

// cpack is run from the build tree's own config, with its output sent to a scratch folder; the
// single .deb it makes must be named shuolan-hr_ followed by the version and an underscore.
TEST(DebianPackage, HoldsTheProgramsAndDesktopFilesAndDeclaresItsDependencies)
{
    QTemporaryDir scratch;
    const Outcome pack = run(QStringLiteral(CPACK_BINARY), {u"-G"_s, u"DEB"_s, u"--config"_s,
                                                         QStringLiteral(SHUOLAN_BUILD_TREE "/CPackConfig.cmake"),
                                                         u"-B"_s, scratch.path()},
                         QProcessEnvironment::systemEnvironment(), {}, kPackTimeoutMs);
    ASSERT_EQ(pack.status, 0) << pack.text();
    const QStringList debs = QDir(scratch.path()).entryList({u"*.deb"_s}, QDir::Files);
    // Exactly one package is expected; a second .deb would mean a second component or a leftover.
    ASSERT_EQ(debs.size(), 1) << debs.join(u' ').toStdString();
    EXPECT_TRUE(debs[0].startsWith(u"shuolan-hr_" SHUOLAN_VERSION "_"_s)) << debs[0].toStdString();
    const QString deb = scratch.filePath(debs[0]);

    const Outcome contents = run(u"dpkg-deb"_s, {u"--contents"_s, deb});
    ASSERT_EQ(contents.status, 0) << contents.err.toStdString();
    QStringList paths;
    // dpkg-deb lists entries in a tar-like form with the path as the last blank-separated field,
    // which section(u' ', -1) takes, for example ./usr/bin/shuolan-hr.
    for (const QString& line : contents.out.split(u'\n', Qt::SkipEmptyParts))
        paths << line.section(u' ', -1);
    QStringList expected = {u"./usr/bin/shuolan-hr"_s,
                            u"./usr/bin/shuolan-sql"_s,
                            u"./usr/share/applications/io.github.shuolan.hr.desktop"_s,
                            u"./usr/share/metainfo/io.github.shuolan.hr.metainfo.xml"_s,
                            u"./usr/share/icons/hicolor/scalable/apps/shuolan-hr.svg"_s,
                            u"./usr/share/doc/shuolan-hr/copyright"_s};
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        expected << u"./usr/share/icons/hicolor/%1x%1/apps/shuolan-hr.png"_s.arg(size);
    // Each expected path only has to be present; other files may sit in the package too.
    for (const QString& path : expected)
        EXPECT_TRUE(paths.contains(path)) << path.toStdString() << " not in\n" << contents.out.toStdString();
    // The regular expression needs one more character after the slash, so the ./usr/bin/ directory
    // entry itself is not caught, and only the two programs may follow.
    EXPECT_EQ(paths.filter(QRegularExpression(u"^\\./usr/bin/."_s)),
              (QStringList{u"./usr/bin/shuolan-hr"_s, u"./usr/bin/shuolan-sql"_s}));

    // The libraries found by dpkg-shlibdeps, and the Chinese font loaded by name.
    const Outcome fields = run(u"dpkg-deb"_s, {u"--field"_s, deb, u"Package"_s, u"Version"_s, u"Depends"_s});
    ASSERT_EQ(fields.status, 0) << fields.err.toStdString();
    EXPECT_TRUE(fields.out.contains(u"Package: shuolan-hr\n"_s)) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains(u"Version: " SHUOLAN_VERSION "\n"_s)) << fields.out.toStdString();
    // These are substring checks on the Depends field, so version constraints written next to the
    // names do not matter.
    for (const QString& dependency : {u"fonts-noto-cjk"_s, u"libqt6widgets6"_s, u"libqt6gui6"_s, u"libsqlite3-0"_s})
        EXPECT_TRUE(fields.out.contains(dependency)) << dependency.toStdString() << " not in\n" << fields.out.toStdString();

    // The programs are packed without their debugging information.
    QTemporaryDir unpacked;
    // The package is unpacked so that readelf can read the program's section headers; an
    // unstripped program would still have .debug_info.
    ASSERT_EQ(run(u"dpkg-deb"_s, {u"--extract"_s, deb, unpacked.path()}).status, 0);
    const Outcome sections = run(u"readelf"_s, {u"--section-headers"_s, unpacked.filePath(u"usr/bin/shuolan-hr"_s)});
    ASSERT_EQ(sections.status, 0) << sections.err.toStdString();
    EXPECT_FALSE(sections.out.contains(u".debug_info"_s));
}

}  // namespace
